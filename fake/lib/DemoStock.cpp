#include "DemoStock.h"

#include "DemoKit.h"

#include <algorithm>

namespace DemoStock {

double& Ledger::entry(long long shopId, long long goodsSkuId)
{
    auto it = m_stock.find({shopId, goodsSkuId});
    if (it == m_stock.end())
        it = m_stock.emplace(std::make_pair(shopId, goodsSkuId), openingStock(shopId, goodsSkuId)).first;
    return it->second;
}

std::optional<double> Ledger::record(long long shopId, long long goodsSkuId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Reading makes no record: only a document does.
    const auto it = m_stock.find({shopId, goodsSkuId});
    if (it != m_stock.end())
        return it->second;
    if (!recordedAtStart(shopId, goodsSkuId))
        return std::nullopt;
    return openingStock(shopId, goodsSkuId);
}

double Ledger::of(long long shopId, long long goodsSkuId)
{
    return record(shopId, goodsSkuId).value_or(0.0);
}

FakeBackOffice::Json Ledger::figure(long long shopId, long long goodsSkuId)
{
    const std::optional<double> stock = record(shopId, goodsSkuId);
    return stock ? FakeBackOffice::Json(*stock) : FakeBackOffice::Json();
}

void Ledger::set(long long shopId, long long goodsSkuId, double stock)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    entry(shopId, goodsSkuId) = stock;
}

double Ledger::add(long long shopId, long long goodsSkuId, double change)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    double& stock = entry(shopId, goodsSkuId);
    const double before = stock;
    stock = DemoKit::round2(stock + change);
    return before;
}

std::shared_ptr<Ledger> ledger(FakeBackOffice& server)
{
    return server.shared<Ledger>("demo-stock");
}

namespace {
// On the menu since lately and in no shop's stock yet, so a stock count meets a SKU that has no
// figure. Not a best seller: the sales pages show a figure for each of those.
constexpr const char* newlyListed = "Oat milk carton";
}  // namespace

bool recordedAtStart(long long, long long goodsSkuId)
{
    const DemoKit::SkuRef* s = DemoKit::findSku(DemoKit::trackedSkus(), goodsSkuId);
    return s && s->goods->name != newlyListed;
}

double openingStock(long long shopId, long long goodsSkuId)
{
    if (!recordedAtStart(shopId, goodsSkuId))
        return 0.0;
    const DemoKit::SkuRef* s = DemoKit::findSku(DemoKit::trackedSkus(), goodsSkuId);
    // Kept to the cent as every later figure is: a catalogue stock of 7.9 less 6 is 1.9, not the
    // binary remainder 1.9000000000000004 that a screen would show whole.
    return std::max(0.0, DemoKit::round2(s->sku->stock - double((goodsSkuId + shopId) % 7)));
}

}  // namespace DemoStock
