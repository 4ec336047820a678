#pragma once

#include "FakeBackOffice.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

// The stock of the demo tenant: one figure per shop and SKU, which every screen reads (the item
// stock list, the goods pickers, stock counts, production) and every saved stock document
// changes (receipts, purchase order deliveries and returns, losses, damage reports, transfers,
// counts, production). The families installed on one server share one ledger, so a figure
// changed on one screen is the figure of every other.
namespace DemoStock {

class Ledger {
public:
    // The shop's stock of the SKU: the opening figure until a document changes it; none while
    // the shop has no stock record of the SKU (the service then lists the SKU without a figure).
    std::optional<double> record(long long shopId, long long goodsSkuId);
    // The figure documents reckon with: 0 where there is no record yet.
    double of(long long shopId, long long goodsSkuId);
    // The figure as a listing carries it: a number, or null without a record.
    FakeBackOffice::Json figure(long long shopId, long long goodsSkuId);
    // Setting or changing a figure makes the record.
    void set(long long shopId, long long goodsSkuId, double stock);
    // Adds `change` (a negative one takes stock away) and gives the figure from before it.
    double add(long long shopId, long long goodsSkuId, double change);

private:
    double& entry(long long shopId, long long goodsSkuId);

    std::mutex m_mutex;
    std::map<std::pair<long long, long long>, double> m_stock;
};

// The ledger of the families installed on `server`.
std::shared_ptr<Ledger> ledger(FakeBackOffice& server);

// Whether the shop holds a stock record of the SKU when the demo starts: every shop keeps one
// for each stock-kept SKU but a newly listed one, which no document has touched yet.
bool recordedAtStart(long long shopId, long long goodsSkuId);
// The stock a shop holds of a SKU when the demo starts (0 for a SKU without a record).
double openingStock(long long shopId, long long goodsSkuId);

}  // namespace DemoStock
