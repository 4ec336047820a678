#pragma once

#include "DemoCatalogue.h"
#include "DemoLanguage.h"
#include "DemoLedger.h"
#include "DemoStock.h"
#include "FakeBackOffice.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The sale family of the demo tenant: areas and shops, the sales summary with its buckets and
// the breakdowns, summed from the ledger of paid receipts (DemoLedger), and the item stock.
namespace DemoSales {

void install(FakeBackOffice& server);

// What a receipt counts for in a summary (cents), or nothing when it does not count.
using ReceiptFigure = std::function<std::optional<long long>(const DemoLedger::Receipt&)>;
// Every receipt, for what it leaves with the shop (nothing once refunded).
ReceiptFigure sales();

// The summary "data" of a shop for a range (local-time epoch seconds) and bucket size: each
// bucket counts the receipts of its time and sums their figure. Week labels are written for
// `language` (a server language code).
FakeBackOffice::Json summary(long long shopId, long long startTime, long long endTime, const std::string& groupDate,
                             const std::string& language = DemoLanguage::fallback, const ReceiptFigure& figure = sales());
// The breakdown "data" ({Fee, Goods, Type, User, Discount, total}) of a shop for a range.
FakeBackOffice::Json breakdown(long long shopId, long long startTime, long long endTime);

// Reading request values: a number or decimal text under `key` of a body, else 0.
long long longArg(const FakeBackOffice::Json& body, const char* key);

// The item stock rows ("/m/zorvApp/skuStock/skuStock") whose name holds `search`, with the
// shop's figures from `ledger` (the stock the other screens show): the catalogue's stock-kept
// goods, then `made` (the stock-kept goods items made in the goods editor).
FakeBackOffice::Json stock(DemoStock::Ledger& ledger, long long shopId, const std::string& search,
                           const std::vector<const DemoCatalogue::Goods*>& made = {});

}  // namespace DemoSales
