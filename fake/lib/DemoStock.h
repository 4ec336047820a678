#pragma once

#include "FakeBackOffice.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

// The stock of the demo tenant: one figure per shop and SKU, which every screen reads (the item
// stock list, the goods pickers, stock counts, production) and every saved stock document
// changes (receipts, losses, transfers, counts, production). The families installed on one
// server share one ledger, so a figure changed on one screen is the figure of every other.
namespace DemoStock {

class Ledger {
public:
    // The shop's stock of the SKU: the opening figure until a document changes it.
    double of(long long shopId, long long goodsSkuId);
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

// The stock a shop holds of a SKU when the demo starts (0 for a SKU whose stock is not kept).
double openingStock(long long shopId, long long goodsSkuId);

}  // namespace DemoStock
