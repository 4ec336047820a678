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

double Ledger::of(long long shopId, long long goodsSkuId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return entry(shopId, goodsSkuId);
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

double openingStock(long long shopId, long long goodsSkuId)
{
    const DemoKit::SkuRef* s = DemoKit::findSku(DemoKit::trackedSkus(), goodsSkuId);
    return s ? std::max(0.0, s->sku->stock - double((goodsSkuId + shopId) % 7)) : 0.0;
}

}  // namespace DemoStock
