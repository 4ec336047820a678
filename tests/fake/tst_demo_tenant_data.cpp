#include "DemoCatalogue.h"
#include "DemoTenant.h"
#include "FakeBackOffice.h"

#include <QtTest>
#include <httplib.h>

#include <cmath>
#include <memory>

// The demo tenant as the client meets it, over HTTP: what one screen saves, the others show.
class TestDemoTenantData : public QObject {
    Q_OBJECT
    using Json = FakeBackOffice::Json;

    std::unique_ptr<FakeBackOffice> server;
    std::string token;

    // A server of its own with a fresh demo and a signed-in session.
    void signIn()
    {
        server = std::make_unique<FakeBackOffice>();
        DemoTenant::install(*server);
        QVERIFY(server->start() > 0);
        const Json answer = call("POST", "/m/zorvApp/login/login",
                                 Json {{"loginName", DemoTenant::loginName}, {"pwd", DemoTenant::password}});
        QVERIFY(answer.is_object());
        token = answer["data"]["token"].get<std::string>();
    }

    Json call(const char* method, const std::string& path, const Json& body = Json())
    {
        httplib::Client client("127.0.0.1", server->port());
        const httplib::Headers headers {{"token", token}};
        const auto res = std::string(method) == "GET" ? client.Get(path, headers)
                                                      : client.Post(path, headers, body.dump(), "application/json");
        if (!res)
            return Json();
        return Json::parse(res->body, nullptr, false);
    }
    Json data(const char* method, const std::string& path, const Json& body = Json())
    {
        const Json answer = call(method, path, body);
        return answer.is_object() && answer.value("code", 0) == 200 ? answer["data"] : Json();
    }

    // A stock-kept goods item of the item stock list with a single SKU.
    static const DemoCatalogue::Goods& singleSkuBestSeller()
    {
        static const DemoCatalogue::Goods goods = [] {
            for (const DemoCatalogue::Goods& g : DemoCatalogue::bestSellers())
                if (g.stockTracked && g.type != 2 && g.skus.size() == 1)
                    return g;
            return DemoCatalogue::Goods {};
        }();
        return goods;
    }

    // The stock of a SKU in a shop as each screen reads it.
    struct Figures {
        Json itemList, receiptPicker, countPicker, productionLookup;
    };
    Figures figures(long long shopId, long long goodsId, long long skuId)
    {
        Figures f;
        for (const Json& row : data("POST", "/m/zorvApp/skuStock/skuStock", Json {{"shopId", shopId}, {"search", ""}}))
            if (row["goodsId"] == goodsId)
                f.itemList = row["stock"];
        const std::string shop = "?shopId=" + std::to_string(shopId);
        for (const Json& row : data("GET", "/m/app/stockChange/listSku" + shop))
            if (row["goodsSkuId"] == skuId)
                f.receiptPicker = row["stockNum"];
        for (const Json& row : data("GET", "/m/app/stockCheck/listSku" + shop))
            if (row["goodsSkuId"] == skuId)
                f.countPicker = row["stockNum"];
        for (const Json& row : data("POST", "/m/app/stockProduce/skuStock", Json {{"shopId", shopId}, {"goodsSkuIds", Json::array({skuId})}}))
            f.productionLookup = row["stock"];
        return f;
    }

    // A new purchase order of the shop with one line per [SKU, quantity]; gives the order as its detail answers it.
    Json newOrder(long long shopId, const std::vector<std::pair<long long, double>>& lines)
    {
        Json detailList = Json::array();
        for (const auto& [skuId, quantity] : lines)
            detailList.push_back(Json {{"goodsSkuId", skuId}, {"totalNum", quantity}, {"cost", 2.0}});
        const Json body {{"shopId", shopId}, {"supplierId", 1}, {"supplierName", "Oak Dairy"}, {"memo", ""}, {"detailList", detailList}};
        if (call("POST", "/m/app/stockPurchase/add", body).value("code", 0) != 200)
            return Json();
        const Json page = data("POST", "/m/app/stockPurchase/list", Json {{"shopIds", Json::array({shopId})}, {"pageSize", 1}});
        if (!page.is_object() || page["list"].empty())
            return Json();
        return data("GET", "/m/app/stockPurchase/getOne?id=" + std::to_string(page["list"][0]["id"].get<long long>()));
    }
    // Receives the given quantity of each order line as the receiving page sends it (quantities as
    // text with two decimals; a zero line is left out); gives the order afterwards.
    Json deliver(const Json& order, const std::vector<double>& quantities)
    {
        Json lines = Json::array();
        for (size_t i = 0; i < quantities.size(); ++i) {
            if (quantities[i] == 0)
                continue;
            const Json& line = order["detailList"][i];
            lines.push_back(Json {{"goodsId", line["goodsId"]}, {"goodsSkuId", line["goodsSkuId"]}, {"goodsName", line["goodsName"]},
                                  {"goodsSkuName", line["goodsSkuName"]}, {"sku", line["sku"]},
                                  {"num", QString::number(quantities[i], 'f', 2).toStdString()}, {"cost", line["cost"]},
                                  {"unit", line["unit"]}, {"purchaseDetailId", line["id"]}, {"stockPurchaseReId", line["id"]},
                                  {"totalAmount", quantities[i] * line["cost"].get<double>()}});
        }
        const Json body {{"detailList", lines}, {"parentId", order["id"]}, {"purchaseId", order["id"]}, {"shopId", order["shopId"]},
                         {"memo", "At the back door"}, {"type", 1}, {"userId", DemoTenant::ownerId}, {"userName", "Demo Owner"}};
        if (call("POST", "/m/app/stockPurchase/addRe", body).value("code", 0) != 200)
            return Json();
        return data("GET", "/m/app/stockPurchase/getOne?id=" + std::to_string(order["id"].get<long long>()));
    }
    // Sends `quantity` of the order's first line back from its latest delivery, as the return page does.
    bool sendBack(const Json& order, double quantity)
    {
        const Json& line = order["detailList"][0];
        const Json body {{"detailList", Json::array({Json {{"goodsId", line["goodsId"]}, {"unit", line["unit"]},
                                                           {"goodsSkuId", line["goodsSkuId"]}, {"num", quantity},
                                                           {"returnNum", quantity}, {"purchaseDetailId", line["id"]},
                                                           {"totalAmount", quantity * line["cost"].get<double>()}}})},
                         {"memo", ""}, {"parentId", order["reList"].back()["id"]}, {"purchaseId", order["id"]},
                         {"shopId", order["shopId"]}, {"type", 2}, {"userId", DemoTenant::ownerId}, {"userName", "Demo Owner"}};
        return call("POST", "/m/app/stockPurchase/addRe", body).value("code", 0) == 200;
    }
    // The goods receipts of a shop, newest first, as the receipt list asks for them.
    Json goodsReceipts(long long shopId)
    {
        return data("POST", "/m/app/stockChange/list",
                    Json {{"pageNum", 1}, {"pageSize", 500}, {"search", ""}, {"shopIds", Json::array({shopId})}, {"type", 1}})["list"];
    }

    // A table with a row per shop of the tenant.
    static void everyShop()
    {
        QTest::addColumn<long long>("shopId");
        QTest::newRow("Harbour Street") << 11LL;
        QTest::newRow("Market Hall") << 12LL;
        QTest::newRow("Old Mill") << 21LL;
    }

private slots:
    void cleanup() { server.reset(); }

    // A list answers one page; it holds the newest documents, so one just saved is on it even
    // after more saves than the page holds.
    void newestDocumentListedAfterManySaves_data()
    {
        QTest::addColumn<QString>("family");
        QTest::newRow("stock counts") << "count";
        QTest::newRow("production") << "production";
        QTest::newRow("disassembly") << "disassembly";
    }
    void newestDocumentListedAfterManySaves()
    {
        QFETCH(QString, family);
        signIn();
        const bool count = family == QLatin1String("count");
        const int type = family == QLatin1String("disassembly") ? 2 : 1;
        const long long shopId = 12;
        const Json sku = data("GET", "/m/app/stockCheck/listSku?shopId=12").at(0);
        const int saves = 101;
        for (int i = 1; i <= saves; ++i) {
            const std::string memo = "save " + std::to_string(i);
            const Json line = Json {{"goodsSkuId", sku["goodsSkuId"]}, {"checkNum", 5.0}, {"totalNum", 1.0}, {"cost", 2.0}};
            const Json body = count ? Json {{"shopId", shopId}, {"memo", memo}, {"detailList", Json::array({line})}}
                                    : Json {{"shopId", shopId}, {"type", type}, {"memo", memo}, {"detailList", Json::array({line})}};
            QCOMPARE(call("POST", count ? "/m/app/stockCheck/add" : "/m/app/stockProduce/add", body).value("code", 0), 200);
        }
        const Json listBody = count ? Json {{"shopIds", Json::array({shopId})}, {"pageSize", 100}}
                                    : Json {{"pageNum", 1}, {"pageSize", 100}, {"shopIds", Json::array({shopId})}, {"type", type}};
        const Json page = data("POST", count ? "/m/app/stockCheck/list" : "/m/app/stockProduce/list", listBody);
        QCOMPARE(page["list"].size(), size_t(100));
        QVERIFY(page["total"].get<long long>() > saves);
        int newest = 0;
        for (const Json& doc : page["list"])
            newest += doc["memo"] == "save " + std::to_string(saves);
        QCOMPARE(newest, 1);
    }

    // One stock figure per SKU and shop on every screen, before and after documents change it.
    void oneStockFigureOnEveryScreen_data()
    {
        QTest::addColumn<long long>("shopId");
        QTest::addColumn<QString>("change");
        QTest::addColumn<double>("delta");  // for a count: the counted figure
        QTest::newRow("as seeded, Harbour Street") << 11LL << "" << 0.0;
        QTest::newRow("as seeded, Old Mill") << 21LL << "" << 0.0;
        QTest::newRow("production adds") << 11LL << "production" << 3.0;
        QTest::newRow("disassembly takes away") << 12LL << "disassembly" << -2.0;
        QTest::newRow("a loss takes away") << 12LL << "loss" << -1.5;
        QTest::newRow("a goods receipt adds") << 21LL << "receipt" << 4.0;
        QTest::newRow("a count sets") << 21LL << "count" << 7.0;
        QTest::newRow("a purchase order delivery adds") << 11LL << "delivery" << 4.0;
        QTest::newRow("a purchase return takes away") << 12LL << "return" << -1.5;
        QTest::newRow("a damage report takes away") << 21LL << "damage" << -2.0;
    }
    void oneStockFigureOnEveryScreen()
    {
        QFETCH(long long, shopId);
        QFETCH(QString, change);
        QFETCH(double, delta);
        signIn();
        const DemoCatalogue::Goods& goods = singleSkuBestSeller();
        QVERIFY(goods.id != 0);
        const long long skuId = goods.skus.front().id;
        // Goods go back to the supplier from a delivery received in full.
        const Json received = change == QLatin1String("return") ? deliver(newOrder(shopId, {{skuId, 5.0}}), {5.0}) : Json();
        QCOMPARE(received.is_null(), change != QLatin1String("return"));
        const Figures before = figures(shopId, goods.id, skuId);
        QVERIFY(before.itemList.is_number());
        const double start = before.itemList.get<double>();

        const Json line {{"goodsSkuId", skuId}, {"totalNum", std::abs(delta)}, {"changeNum", std::abs(delta)},
                         {"checkNum", delta}, {"cost", 1.0}, {"price", 1.0}};
        Json answer = Json::object({{"code", 200}});
        if (change == QLatin1String("production") || change == QLatin1String("disassembly"))
            answer = call("POST", "/m/app/stockProduce/add",
                          Json {{"shopId", shopId}, {"type", delta > 0 ? 1 : 2}, {"memo", ""}, {"detailList", Json::array({line})}});
        else if (change == QLatin1String("loss") || change == QLatin1String("receipt"))
            answer = call("POST", "/m/app/stockChange/add",
                          Json {{"shopId", shopId}, {"type", delta > 0 ? 1 : 2}, {"memo", ""}, {"changeDetails", Json::array({line})}});
        else if (change == QLatin1String("count"))
            answer = call("POST", "/m/app/stockCheck/add", Json {{"shopId", shopId}, {"memo", ""}, {"detailList", Json::array({line})}});
        else if (change == QLatin1String("damage"))
            answer = call("POST", "/m/app/stockDamage/add",
                          Json {{"detailDtos", Json::array({Json {{"cost", 1.0}, {"goodsId", goods.id}, {"goodsSkuId", skuId},
                                                                  {"lossAmount", 3.0}, {"price", 2.0}, {"rebatePrice", 0.5},
                                                                  {"stockNum", -delta}, {"picList", Json::array()}}})},
                                {"memo", "cracked"}, {"shopId", shopId}, {"userName", "Demo Owner"}});
        QCOMPARE(answer.value("code", 0), 200);
        if (change == QLatin1String("delivery")) {
            QVERIFY(!deliver(newOrder(shopId, {{skuId, 10.0}}), {delta}).is_null());
        } else if (change == QLatin1String("return")) {
            QVERIFY(sendBack(received, -delta));
        }

        const double expected = change == QLatin1String("count") ? delta : start + delta;
        const Figures after = figures(shopId, goods.id, skuId);
        for (const Json* figure : {&after.itemList, &after.receiptPicker, &after.countPicker, &after.productionLookup}) {
            QVERIFY(figure->is_number());
            QCOMPARE(figure->get<double>(), expected);
        }
    }

    // Every delivery of a purchase order is a goods receipt: the receipt list holds it under the
    // delivery's number, newest first, and its detail holds what was received.
    void purchaseDeliveriesAreGoodsReceipts_data()
    {
        QTest::addColumn<long long>("shopId");
        QTest::addColumn<QList<double>>("received");  // per line of a new two-line order; none: the seeded orders only
        QTest::newRow("as seeded, Harbour Street") << 11LL << QList<double>();
        QTest::newRow("as seeded, Old Mill") << 21LL << QList<double>();
        QTest::newRow("part of one line") << 12LL << QList<double> {2.5, 0};
        QTest::newRow("both lines in full") << 21LL << QList<double> {10, 6};
    }
    void purchaseDeliveriesAreGoodsReceipts()
    {
        QFETCH(long long, shopId);
        QFETCH(QList<double>, received);
        signIn();
        std::string newest;
        if (!received.isEmpty()) {
            const Json skus = data("GET", "/m/app/stockPurchase/listSku");
            const Json order = newOrder(shopId, {{skus[0]["goodsSkuId"].get<long long>(), 10.0}, {skus[1]["goodsSkuId"].get<long long>(), 6.0}});
            QVERIFY(order.is_object());
            const Json delivered = deliver(order, {received[0], received[1]});
            QVERIFY(delivered.is_object());
            newest = delivered["reList"].back()["code"].get<std::string>();
        }

        const Json receipts = goodsReceipts(shopId);
        QVERIFY(receipts.is_array() && !receipts.empty());
        if (!newest.empty())
            QCOMPARE(receipts[0]["code"].get<std::string>(), newest);
        const Json orders = data("POST", "/m/app/stockPurchase/list", Json {{"shopIds", Json::array({shopId})}, {"pageSize", 1000}})["list"];
        int deliveries = 0;
        for (const Json& row : orders) {
            const Json order = data("GET", "/m/app/stockPurchase/getOne?id=" + std::to_string(row["id"].get<long long>()));
            for (const Json& delivery : order["reList"]) {
                if (delivery["type"] != 1)
                    continue;
                ++deliveries;
                const Json* listed = nullptr;
                for (const Json& receipt : receipts)
                    if (receipt["code"] == delivery["code"])
                        listed = &receipt;
                QVERIFY2(listed, delivery["code"].get<std::string>().c_str());
                const Json detail = data("GET", "/m/app/stockChange/getOne?id=" + std::to_string((*listed)["id"].get<long long>()));
                QCOMPARE(detail["createTime"], delivery["createTime"]);
                QCOMPARE(detail["changeDetails"].size(), delivery["stockPurchaseReDetailDtos"].size());
                double total = 0;
                for (size_t i = 0; i < detail["changeDetails"].size(); ++i) {
                    const Json& line = detail["changeDetails"][i];
                    const Json& delivered = delivery["stockPurchaseReDetailDtos"][i];
                    QCOMPARE(line["goodsSkuId"], delivered["goodsSkuId"]);
                    QCOMPARE(line["goodsName"], delivered["goodsName"]);
                    QCOMPARE(line["changeNum"].get<double>(), delivered["num"].get<double>());
                    total += delivered["num"].get<double>();
                }
                QCOMPARE(detail["totalNum"].get<double>(), total);
            }
        }
        QVERIFY(deliveries > 0);
    }

    // A SKU the shop keeps no stock record of is listed by the stock count picker without a
    // figure, so it can be counted; the count makes the record that every screen then shows.
    void skuWithoutStockRecordCanBeCounted_data() { everyShop(); }
    void skuWithoutStockRecordCanBeCounted()
    {
        QFETCH(long long, shopId);
        signIn();
        const std::string shop = "?search=&shopId=" + std::to_string(shopId);
        const Json listed = data("GET", "/m/app/stockCheck/listSku" + shop);
        QVERIFY(listed.is_array());
        Json unrecorded;
        for (const Json& row : listed)
            if (!row.contains("stockNum") && unrecorded.is_null())
                unrecorded = row;
        QVERIFY(unrecorded.is_object());
        QVERIFY(unrecorded["goodsName"].is_string());
        const long long skuId = unrecorded["goodsSkuId"].get<long long>();
        auto expected = [&] {
            return data("POST", "/m/app/stockCheck/skuStock",
                        Json {{"goodsSkuIds", Json::array({skuId})}, {"shopId", shopId}})[0]["stock"];
        };
        auto inReceiptPicker = [&] {
            for (const Json& row : data("GET", "/m/app/stockChange/listSku" + shop))
                if (row["goodsSkuId"] == skuId)
                    return row.value("stockNum", Json());
            return Json("not listed");
        };
        QVERIFY(expected().is_null());
        QVERIFY(inReceiptPicker().is_null());

        const Json line {{"goodsSkuId", skuId}, {"checkNum", 3.0}, {"oldNum", nullptr}, {"price", 1.0}};
        QCOMPARE(call("POST", "/m/app/stockCheck/add", Json {{"shopId", shopId}, {"memo", ""}, {"status", 2}, {"detailList", Json::array({line})}})
                     .value("code", 0),
                 200);
        QCOMPARE(expected(), Json(3.0));
        QCOMPARE(inReceiptPicker(), Json(3.0));
        for (const Json& row : data("GET", "/m/app/stockCheck/listSku" + shop))
            if (row["goodsSkuId"] == skuId)
                QCOMPARE(row.value("stockNum", Json()), Json(3.0));
    }

    // A receipt's lines, fees, discounts and tips add up to its total, which is the amount its
    // list row shows and what its payments come to.
    void receiptsAddUp_data() { everyShop(); }
    void receiptsAddUp()
    {
        QFETCH(long long, shopId);
        signIn();
        auto cents = [](const Json& v) {
            return std::llround((v.is_string() ? std::stod(v.get<std::string>()) : v.get<double>()) * 100);
        };
        const Json paid = data("POST", "/m/zorvApp/paid/list", Json {{"shopId", shopId}, {"pageNum", 1}, {"pageSize", 30}, {"type", 0}});
        QVERIFY(paid.size() >= 10);
        for (const Json& row : paid) {
            const Json d = data("GET", "/m/zorvApp/paid/getOne?ordersId=" + row["ordersId"].get<std::string>());
            long long sum = 0;
            for (const Json& line : d["detailReceipts"]) {
                QCOMPARE(cents(line["amount"]), cents(line["strAmount"]) * line["totalNum"].get<long long>());
                sum += cents(line["amount"]);
            }
            for (const Json& fee : d["ordersFeeTypes"])
                sum += cents(fee["amount"]);
            for (const Json& discount : d["orderDiscountList"])
                sum -= cents(discount["amount"]);
            QCOMPARE(sum, cents(d["totalAmount"]));
            QCOMPARE(cents(row["totalAmount"]), cents(d["totalAmount"]));
            long long payments = 0;
            for (const Json& batch : d["ordersPayBatchs"])
                for (const Json& pay : batch["ordersPays"])
                    payments += cents(pay["amount"]);
            QCOMPARE(payments, cents(d["totalAmount"]));
        }

        const Json days = data("POST", "/m/zorvApp/receipt/unpaid", Json {{"shopId", shopId}, {"pageNum", 1}, {"pageSize", 30}});
        int tickets = 0;
        for (const Json& day : days)
            for (const Json& row : day["zorvReceiptList"]) {
                const Json d = data("GET", "/m/zorvApp/receipt/getOne?ordersId=" + row["ordersId"].get<std::string>());
                long long subtotal = 0;
                for (const Json& line : d["detailReceipts"])
                    subtotal += cents(line["amount"]);
                for (const Json& fee : d["ordersFeeTypes"])
                    subtotal += cents(fee["amount"]);
                QCOMPARE(subtotal, cents(d["originalAmount"]));
                long long total = subtotal;
                for (const Json& tax : d["ordersDetailTaxs"])
                    total += tax["taxType"] == 2 ? cents(tax["amount"]) : 0;
                QCOMPARE(total, cents(d["totalAmount"]));
                QCOMPARE(cents(row["amount"]), cents(d["totalAmount"]));
                ++tickets;
            }
        QVERIFY(tickets > 0);
    }
};

QTEST_MAIN(TestDemoTenantData)
#include "tst_demo_tenant_data.moc"
