#pragma once

#include "FakeBackOffice.h"

#include <string>
#include <vector>

// The stock family of the demo tenant: the goods SKUs with their cost price and the stock of
// each shop (`DemoStock`), goods types, and a few weeks of goods receipts per shop. Saving a receipt
// raises the shop's stock. Quantities, prices and stock are sent as JSON reals, as the service does.
namespace DemoInventory {

void install(FakeBackOffice& server);

// The SKU lines as "listSku" answers them (every SKU of the catalogue whose stock is kept) …
FakeBackOffice::Json skuLines();
// … and with the stock-kept goods items made on `server` after them.
FakeBackOffice::Json skuLines(FakeBackOffice& server);
// The goods types: [{id, name}].
FakeBackOffice::Json goodsTypes();

// Goods taken into a shop's stock on another screen: a purchase order's delivery.
struct Receipt {
    struct Line {
        long long goodsSkuId = 0;
        double quantity = 0;
        double price = 0;  // the unit price paid
    };
    long long shopId = 0;
    std::string code;  // the delivery's own number, which the receipt list shows
    long long createTime = 0;
    std::string memo;
    std::string userName;
    std::vector<Line> lines;
};
// Raises the shop's stock of every line and lists the delivery with the goods receipts of the
// family installed last on `server` (with none installed, only the stock changes).
void addReceipt(FakeBackOffice& server, const Receipt& receipt);

}  // namespace DemoInventory
