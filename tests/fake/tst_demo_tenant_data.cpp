/*
 * Drives a fake back office over loopback HTTP and checks that its separate answers agree with one
 * another and with the DemoCatalogue data. A case first calls signIn or startIn, which builds a
 * server, installs the demo in it and keeps the session's token; call then sends that token with
 * each request, and data unwraps the answers with code 200. On top of these, newOrder, deliver,
 * sendBack and newGoodsItem change the tenant as a screen would, while figures, readings and
 * goodsReceipts read the result back. The server and the token are shared members, so signing in
 * has to come before other requests that need a session. Most amounts are compared as whole cents,
 * so sums do not depend on binary fractions.
 */
#include "DemoCatalogue.h"
#include "DemoGoods.h"
#include "DemoKit.h"
#include "DemoTenant.h"
#include "FakeBackOffice.h"

#include <QtTest>
#include <httplib.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>

// The demo tenant as the client meets it, over HTTP: what one screen saves, the others show; the
// figures of one screen agree with those of the others (the statistics with the paid orders, each
// page's footer with its rows, a shift's payments with its sales, the stock list with the
// catalogue, "On the way" with the open orders, the documents' SKU codes with the catalogue, one
// reading of an item's stock in every answer); a goods item made in the editor can be bought and
// received, a registered account signs in; and the demo's messages come in the language of the
// sign-in.
class TestDemoTenantData : public QObject {
    Q_OBJECT
    using Json = FakeBackOffice::Json;

    // Replaced by each sign-in helper and dropped by cleanup, so a data row talks to a server that
    // was installed for it and not to one an earlier row has changed.
    std::unique_ptr<FakeBackOffice> server;
    // Sent as the "token" header by call. The test object lives through the whole run and cleanup
    // leaves this member alone, so a case that must begin without a session has to clear it
    // itself, as registeredAccountSignsIn does.
    std::string token;

    // A server of its own with a fresh demo and a signed-in session.
    void signIn()
    {
        // The demo is installed before start(), so the first request already meets the tenant.
        // QVERIFY leaves the function it stands in with a plain return, which is why this helper
        // and startIn are void and store the token in the member instead of returning it.
        server = std::make_unique<FakeBackOffice>();
        DemoTenant::install(*server);
        QVERIFY(server->start() > 0);
        // Sends neither a language nor a device id, unlike signInAs; cases that depend on the
        // language of the messages use startIn instead.
        const Json answer = call("POST", "/m/zorvApp/login/login",
                                 Json {{"loginName", DemoTenant::loginName}, {"pwd", DemoTenant::password}});
        // call gives null when no reply comes, and indexing a const null Json by key throws, so
        // the answer has to be known as an object before the token is read.
        QVERIFY(answer.is_object());
        token = answer["data"]["token"].get<std::string>();
    }

    // Gives the whole answer whatever its code and leaves the token member untouched, so a case
    // can look at a refused sign-in, or sign in a second time, while its own session goes on.
    Json signInAs(const std::string& password, const std::string& language)
    {
        Json body {{"loginName", DemoTenant::loginName}, {"pwd", password}, {"deviceId", "test"}};
        // An empty language leaves the key out altogether instead of sending an empty text.
        if (!language.empty())
            body["sysLanguageCode"] = language;
        return call("POST", "/m/zorvApp/login/login", body);
    }

    // A server of its own with a fresh demo and a session signed in with `language`.
    void startIn(const std::string& language = "en_GB")
    {
        server = std::make_unique<FakeBackOffice>();
        DemoTenant::install(*server);
        QVERIFY(server->start() > 0);
        const Json answer = signInAs(DemoTenant::password, language);
        // value() throws on anything but an object, so is_object() has to be asked first. The
        // default 0 makes an answer without a code count as a refusal.
        QVERIFY(answer.is_object() && answer.value("code", 0) == 200);
        token = answer["data"]["token"].get<std::string>();
    }

    // Sends one request with a client of its own and gives the parsed answer: null when no reply
    // came, a discarded value when the body is not JSON. Neither is an object, so a caller that
    // chains value("code", 0) directly gets an exception in those cases and not a code.
    Json call(const char* method, const std::string& path, const Json& body = Json())
    {
        httplib::Client client("127.0.0.1", server->port());
        const httplib::Headers headers {{"token", token}};
        // The method is wrapped in std::string so that == compares text and not pointers. Anything
        // other than "GET" goes out as a POST, and a POST without a body argument sends the JSON
        // text null. A GET ignores the body, so its parameters belong in the path.
        const auto res = std::string(method) == "GET" ? client.Get(path, headers)
                                                      : client.Post(path, headers, body.dump(), "application/json");
        if (!res)
            return Json();
        return Json::parse(res->body, nullptr, false);
    }
    // Gives null for a refusal as well as for a missing reply. A loop over null runs zero times
    // without complaint, so a test that loops over this result needs a check of its own that
    // something was there.
    Json data(const char* method, const std::string& path, const Json& body = Json())
    {
        const Json answer = call(method, path, body);
        // A case that is about a particular refusal code has to use call, because the code is lost
        // here.
        return answer.is_object() && answer.value("code", 0) == 200 ? answer["data"] : Json();
    }

    // A stock-kept goods item of the item stock list with a single SKU.
    static const DemoCatalogue::Goods& singleSkuBestSeller()
    {
        // Worked out once, on the first call, and copied into the static, so the returned
        // reference stays good for the whole run. Type 2 is what newGoodsItem saves for goods with
        // several SKUs; such goods have no single figure to compare.
        static const DemoCatalogue::Goods goods = [] {
            for (const DemoCatalogue::Goods& g : DemoCatalogue::bestSellers())
                if (g.stockTracked && g.type != 2 && g.skus.size() == 1)
                    return g;
            // The empty item stands for "none found"; the cases that use the result check for id 0
            // before they read its SKU.
            return DemoCatalogue::Goods {};
        }();
        return goods;
    }

    // The stock of a SKU in a shop as each screen reads it.
    struct Figures {
        // A field stays null when the screen does not list the SKU, or lists it without a figure,
        // so callers test is_number() before they compare.
        Json itemList, receiptPicker, countPicker, productionLookup;
    };
    // Asks four endpoints for the same stock. The item stock list is searched by goods id and the
    // pickers by SKU id, so the four can only be expected to match for goods with a single SKU.
    Figures figures(long long shopId, long long goodsId, long long skuId)
    {
        Figures f;
        // This list has one row per goods item, so the figure taken is that of the goods as a
        // whole.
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
        // Only one SKU is asked for, so its row is taken without comparing ids.
        for (const Json& row : data("POST", "/m/app/stockProduce/skuStock", Json {{"shopId", shopId}, {"goodsSkuIds", Json::array({skuId})}}))
            f.productionLookup = row["stock"];
        return f;
    }

    // A new purchase order of the shop with one line per [SKU, quantity]; gives the order as its detail answers it.
    Json newOrder(long long shopId, const std::vector<std::pair<long long, double>>& lines)
    {
        // Each line gets the same cost of 2.0; the cases built on this order compare quantities,
        // not the order's value.
        Json detailList = Json::array();
        for (const auto& [skuId, quantity] : lines)
            detailList.push_back(Json {{"goodsSkuId", skuId}, {"totalNum", quantity}, {"cost", 2.0}});
        const Json body {{"shopId", shopId}, {"supplierId", 1}, {"supplierName", "Oak Dairy"}, {"memo", ""}, {"detailList", detailList}};
        if (call("POST", "/m/app/stockPurchase/add", body).value("code", 0) != 200)
            return Json();
        // The new order's id is not taken from the answer to the save. The first row of a one-row
        // page for the shop is used instead, which is the order just saved only as long as the
        // list answers newest first.
        const Json page = data("POST", "/m/app/stockPurchase/list", Json {{"shopIds", Json::array({shopId})}, {"pageSize", 1}});
        if (!page.is_object() || page["list"].empty())
            return Json();
        // The detail is read back because deliver and sendBack need the line ids and names that
        // the back office gave the lines.
        return data("GET", "/m/app/stockPurchase/getOne?id=" + std::to_string(page["list"][0]["id"].get<long long>()));
    }
    // Receives the given quantity of each order line as the receiving page sends it (quantities as
    // text with two decimals; a zero line is left out); gives the order afterwards.
    Json deliver(const Json& order, const std::vector<double>& quantities)
    {
        // Quantities belong to the order's lines by position, so there must not be more of them
        // than the order has lines. {2.5, 0} on a two-line order sends one line, with "num" as the
        // text 2.50.
        Json lines = Json::array();
        for (size_t i = 0; i < quantities.size(); ++i) {
            if (quantities[i] == 0)
                continue;
            const Json& line = order["detailList"][i];
            // Names, SKU code, unit and cost are copied from the order's own line, and both
            // purchaseDetailId and stockPurchaseReId carry that line's id. The amount is quantity
            // times cost: 4 at a cost of 2.0 is sent as 8.0.
            lines.push_back(Json {{"goodsId", line["goodsId"]}, {"goodsSkuId", line["goodsSkuId"]}, {"goodsName", line["goodsName"]},
                                  {"goodsSkuName", line["goodsSkuName"]}, {"sku", line["sku"]},
                                  {"num", QString::number(quantities[i], 'f', 2).toStdString()}, {"cost", line["cost"]},
                                  {"unit", line["unit"]}, {"purchaseDetailId", line["id"]}, {"stockPurchaseReId", line["id"]},
                                  {"totalAmount", quantities[i] * line["cost"].get<double>()}});
        }
        // Type 1 marks a delivery, and its parent is the order itself. A return goes to the same
        // address with type 2 and a delivery as its parent, see sendBack.
        const Json body {{"detailList", lines}, {"parentId", order["id"]}, {"purchaseId", order["id"]}, {"shopId", order["shopId"]},
                         {"memo", "At the back door"}, {"type", 1}, {"userId", DemoTenant::ownerId}, {"userName", "Demo Owner"}};
        if (call("POST", "/m/app/stockPurchase/addRe", body).value("code", 0) != 200)
            return Json();
        // Read again after the save so that reList holds the new delivery; callers take it from
        // the end of that list.
        return data("GET", "/m/app/stockPurchase/getOne?id=" + std::to_string(order["id"].get<long long>()));
    }
    // Sends `quantity` of the order's first line back from its latest delivery, as the return page does.
    bool sendBack(const Json& order, double quantity)
    {
        // Takes the order as deliver gave it back. There has to be at least one delivery in
        // reList, since back() on an empty array is undefined.
        const Json& line = order["detailList"][0];
        // The quantity goes out as a positive number in both num and returnNum; it is type 2 that
        // makes it a return. parentId names the delivery the goods came with, while purchaseId
        // still names the order.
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
        // On a refusal data gives null, and indexing that temporary by key gives null again
        // instead of throwing, so callers can check the result with is_array().
        return data("POST", "/m/app/stockChange/list",
                    Json {{"pageNum", 1}, {"pageSize", 500}, {"search", ""}, {"shopIds", Json::array({shopId})}, {"type", 1}})["list"];
    }

    // Saves a new stock-kept goods item as the goods editor sends it, one SKU per name (a single
    // SKU named after the goods: single goods); gives its detail as the editor then reads it.
    Json newGoodsItem(const std::string& name, const std::vector<std::string>& skuNames)
    {
        // Prices, costs and stock go out as text here, and ids as null because nothing has been
        // saved yet. The SKU codes count up from 30001, so two variants get 30001 and 30002.
        Json skus = Json::array();
        for (size_t i = 0; i < skuNames.size(); ++i)
            skus.push_back(Json {{"barCode", ""}, {"cost", "1.20"}, {"goodsId", nullptr}, {"id", nullptr}, {"name", skuNames[i]},
                                 {"price", "3.50"}, {"sku", std::to_string(30001 + i)}, {"minNum", "2"}, {"stockNum", "0"},
                                 {"isSall", 1}, {"shopId", 11}});
        // More than one name makes goods of type 2, with variants; a single name makes type 1.
        // isStock 1 asks for stock to be kept, which the pickers and the item stock list need in
        // order to list the item.
        const Json body {{"name", name}, {"type", skuNames.size() > 1 ? 2 : 1}, {"unit", 1}, {"showType", 1}, {"color", 3},
                         {"goodsTypeId", 0}, {"memo", ""}, {"isStock", 1}, {"skuList", skus}};
        if (call("POST", "/m/app/goods/addGoods", body).value("code", 0) != 200)
            return Json();
        // The item is found by searching for its name, and the rows are compared with the full
        // name as well, because a search can also bring up goods that merely contain the text.
        for (const Json& row : data("POST", "/m/app/goods/goodsList", Json {{"pageNum", 1}, {"pageSize", 40}, {"queryText", name}, {"shopId", 11}}))
            if (row["name"] == name)
                return data("POST", "/m/app/goods/getGoodsDetail", Json {{"goodsId", row["id"]}, {"shopId", 11}});
        // Null stands for a refused save as well as for an item that the list does not show
        // afterwards; callers check for an object.
        return Json();
    }

    // Every reading of one SKU's stock in a shop that the demo answers, by where it is read:
    // null where an answer gives no figure, "not listed" where the SKU is missing from it. The
    // goods list and the item stock list read the goods item as a whole (a single-SKU item).
    std::vector<std::pair<std::string, Json>> readings(long long shopId, const std::string& goodsName, long long skuId)
    {
        // A text can equal neither null nor a number, so "missing from the answer" stays apart
        // from "listed without a figure" when the readings are compared.
        const Json missing("not listed");
        std::vector<std::pair<std::string, Json>> out;
        // Looks for one row by the given key and records its figure under the name of the place.
        // Null rows, as after a refusal, leave the reading at "not listed", and a row without the
        // figure's key reads as null.
        auto find = [&](const std::string& where, const Json& rows, const char* idKey, const Json& id, const char* figure) {
            Json reading = missing;
            if (rows.is_array())
                for (const Json& row : rows)
                    if (row.value(idKey, Json()) == id)
                        reading = row.value(figure, Json());
            out.push_back({where, reading});
        };
        const std::string shop = std::to_string(shopId);
        // The goods list has to stay first: oneReadingOfAnItemsStock takes the first entry as the
        // one the others are measured against and names it in its failure text.
        find("goods list", data("POST", "/m/app/goods/goodsList", Json {{"pageNum", 1}, {"pageSize", 40}, {"queryText", goodsName}, {"shopId", shopId}}),
             "name", goodsName, "stockNum");
        find("item stock list", data("POST", "/m/zorvApp/skuStock/skuStock", Json {{"pageNum", 1}, {"pageSize", 100}, {"search", goodsName}, {"shopId", shopId}}),
             "goodsName", goodsName, "stock");
        // From here on rows are found by SKU id, while the two lists above are found by goods
        // name. That is why the item passed in must have exactly one SKU.
        find("goods receipt picker", data("GET", "/m/app/stockChange/listSku?search=&shopId=" + shop), "goodsSkuId", skuId, "stockNum");
        find("goods receipt stock", data("POST", "/m/app/stockProduce/skuStock", Json {{"goodsSkuIds", Json::array({skuId})}, {"shopId", shopId}}),
             "goodsSkuId", skuId, "stock");
        find("purchase stock", data("POST", "/m/app/stockPurchase/skuDetail", Json {{"goodsSkuIds", Json::array({skuId})}, {"shopId", shopId}}),
             "goodsSkuId", skuId, "stock");
        find("stock count picker", data("GET", "/m/app/stockCheck/listSku?search=&shopId=" + shop), "goodsSkuId", skuId, "stockNum");
        return out;
    }

    // A table with a row per shop of the tenant.
    static void everyShop()
    {
        // Shared by the table functions that need one row per shop and no other column. The ids
        // are written out, so a shop added to the tenant needs a row here to be covered.
        QTest::addColumn<long long>("shopId");
        QTest::newRow("Harbour Street") << 11LL;
        QTest::newRow("Market Hall") << 12LL;
        QTest::newRow("Old Mill") << 21LL;
    }

    // Amounts compared in whole cents, as the screens show them.
    static long long cents(const Json& amount) { return amount.is_number() ? std::llround(amount.get<double>() * 100) : -1; }

    // Local midnight `daysAgo` days before today, and the end of today, in epoch seconds.
    static long long dayStart(int daysAgo)
    {
        // Counts back in calendar days and then takes local midnight, instead of subtracting 86400
        // seconds per day. Across a clock change a day has 23 or 25 hours, and the subtraction
        // would land an hour off.
        return QDateTime(QDate::currentDate().addDays(-daysAgo), QTime(0, 0)).toSecsSinceEpoch();
    }
    // The last second of today, because the periods below include both of their ends.
    static long long todayEnd() { return QDateTime(QDate::currentDate(), QTime(23, 59, 59)).toSecsSinceEpoch(); }

    // Builds the request body shared by the statistics pages. groupDate chooses the steps of the
    // summary's sale list; the cases that only read totals leave it at DAY.
    Json period(long long shopId, long long from, long long to, const char* groupDate = "DAY")
    {
        return Json {{"shopId", shopId}, {"startTime", from}, {"endTime", to}, {"groupDate", groupDate}, {"sysTenantId", DemoTenant::tenantId}};
    }

    // The periods of the statistics' presets that the tables below compare: one day by the hour,
    // the last seven days, the last four weeks. The day is yesterday, a whole trading day: the
    // demo's shops open at nine, so today holds no receipt yet when the suite runs in the night.
    static void shopsAndPeriods()
    {
        // Three tests share this table. Only summaryCountsThePaidOrders fetches groupDate; the
        // other two use the shop and the bounds and leave that column unread.
        QTest::addColumn<long long>("shopId");
        QTest::addColumn<long long>("from");
        QTest::addColumn<long long>("to");
        QTest::addColumn<QString>("groupDate");
        // Periods that reach today end now: the demo shows a receipt of today once its time has come,
        // so a receipt falling due between two requests of a case would count in one page and not
        // in the other.
        const long long now = std::min(todayEnd(), QDateTime::currentSecsSinceEpoch());
        // Three shops times three periods give nine rows. The shop's name is part of the row name,
        // so a failure tells both the shop and the period.
        for (const auto& [name, shopId] : std::vector<std::pair<const char*, long long>> {{"Harbour Street", 11}, {"Market Hall", 12}, {"Old Mill", 21}}) {
            // Both ends of a period count, so yesterday stops one second before today's midnight;
            // ending on midnight itself would let in a receipt of today.
            QTest::newRow((std::string(name) + ", yesterday").c_str()) << shopId << dayStart(1) << dayStart(0) - 1 << "HOURS";
            // Today is one of the seven days, so the start lies six midnights back. In the same
            // way the four weeks below start 27 days back, which makes 28 days.
            QTest::newRow((std::string(name) + ", a week").c_str()) << shopId << dayStart(6) << now << "DAY";
            QTest::newRow((std::string(name) + ", four weeks").c_str()) << shopId << dayStart(27) << now << "WEEK";
        }
    }

    // The SKU of the catalogue with that id, or nullptr.
    static const DemoCatalogue::Sku* catalogueSku(long long goodsSkuId)
    {
        // The result points into what goods() hands out, so it is usable only while goods() gives
        // a lasting list and not a temporary copy.
        for (const DemoCatalogue::Goods& g : DemoCatalogue::goods())
            for (const DemoCatalogue::Sku& s : g.skus)
                if (s.id == goodsSkuId)
                    return &s;
        return nullptr;
    }

private slots:
    // Qt Test runs this after each data row, failed ones included, so a server does not live on
    // into the next row.
    void cleanup() { server.reset(); }

    // A list answers one page; it holds the newest documents, so one just saved is on it even
    // after more saves than the page holds.
    void newestDocumentListedAfterManySaves_data()
    {
        // Only the family's name is in the table; the test derives address, type and body from it.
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
        // Production and disassembly share one endpoint and differ only in this type, 1 against 2.
        // Stock counts have an endpoint of their own and send no type.
        const int type = family == QLatin1String("disassembly") ? 2 : 1;
        const long long shopId = 12;
        // Any SKU the shop lists will do. at(0) throws on a refusal or an empty list, so the saves
        // below never run with a missing SKU id.
        const Json sku = data("GET", "/m/app/stockCheck/listSku?shopId=12").at(0);
        // One more than the page of 100 asked for below. With a list in oldest-first order the
        // last save would fall off the page, which is the mistake this number is there to catch.
        const int saves = 101;
        for (int i = 1; i <= saves; ++i) {
            const std::string memo = "save " + std::to_string(i);
            // One line serves both bodies: the count reads the counted figure and the production
            // document the quantity, so the keys of both are filled in.
            const Json line = Json {{"goodsSkuId", sku["goodsSkuId"]}, {"checkNum", 5.0}, {"totalNum", 1.0}, {"cost", 2.0}};
            const Json body = count ? Json {{"shopId", shopId}, {"memo", memo}, {"detailList", Json::array({line})}}
                                    : Json {{"shopId", shopId}, {"type", type}, {"memo", memo}, {"detailList", Json::array({line})}};
            QCOMPARE(call("POST", count ? "/m/app/stockCheck/add" : "/m/app/stockProduce/add", body).value("code", 0), 200);
        }
        const Json listBody = count ? Json {{"shopIds", Json::array({shopId})}, {"pageSize", 100}}
                                    : Json {{"pageNum", 1}, {"pageSize", 100}, {"shopIds", Json::array({shopId})}, {"type", type}};
        const Json page = data("POST", count ? "/m/app/stockCheck/list" : "/m/app/stockProduce/list", listBody);
        QCOMPARE(page["list"].size(), size_t(100));
        // The total has to count more than the 101 documents saved here, so it must include those
        // the demo started with and must not stop at the page size.
        QVERIFY(page["total"].get<long long>() > saves);
        // Counting the matches, instead of stopping at the first, also catches a document listed
        // twice.
        int newest = 0;
        for (const Json& doc : page["list"])
            newest += doc["memo"] == "save " + std::to_string(saves);
        QCOMPARE(newest, 1);
    }

    // One stock figure per SKU and shop on every screen, before and after documents change it.
    void oneStockFigureOnEveryScreen_data()
    {
        QTest::addColumn<long long>("shopId");
        // The name of the change picks the branch that makes it. An empty name makes no change, so
        // those rows compare the screens as the demo starts.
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
    // Reads the four figures, makes one change through the endpoint of its own screen, and reads
    // them again. Every screen has to show the same expected figure afterwards.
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
        // Ties the preparation to the row: a null order is right for every change but the return,
        // and a return whose order or delivery was refused stops here.
        QCOMPARE(received.is_null(), change != QLatin1String("return"));
        // Read after the return's full delivery of 5, so start already holds those goods and only
        // the 1.5 sent back is left as the change.
        const Figures before = figures(shopId, goods.id, skuId);
        QVERIFY(before.itemList.is_number());
        const double start = before.itemList.get<double>();

        // One line carries the quantity under the key of each family. Amounts are sent positive
        // and the document's type gives the direction: a delta of -2.0 goes out as 2.0 with type
        // 2. checkNum is the exception, as a count sends the figure itself.
        const Json line {{"goodsSkuId", skuId}, {"totalNum", std::abs(delta)}, {"changeNum", std::abs(delta)},
                         {"checkNum", delta}, {"cost", 1.0}, {"price", 1.0}};
        // Stands in for an answer where no document is posted in the branches below: the seeded
        // rows, and the delivery and return, which check their own outcome further down.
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
            // Ten are ordered and only four received, so the stock must rise by what was delivered
            // and not by what was ordered.
            QVERIFY(!deliver(newOrder(shopId, {{skuId, 10.0}}), {delta}).is_null());
        } else if (change == QLatin1String("return")) {
            // The delta is negative for a return and sendBack wants a positive quantity, hence the
            // sign change.
            QVERIFY(sendBack(received, -delta));
        }

        // A count replaces the figure and ignores what was there: counting 7 gives 7 whatever the
        // start. Everything else adds its signed delta, so a loss of 1.5 from 12 would give 10.5.
        const double expected = change == QLatin1String("count") ? delta : start + delta;
        const Figures after = figures(shopId, goods.id, skuId);
        // All four are checked against the expected figure and not just against each other, so
        // screens that agree on an unchanged stock still fail.
        for (const Json* figure : {&after.itemList, &after.receiptPicker, &after.countPicker, &after.productionLookup}) {
            QVERIFY(figure->is_number());
            QCOMPARE(figure->get<double>(), expected);
        }
    }

    // A goods item made in the goods editor is listed at 0 in every shop, by the item stock list
    // and the purchase and goods receipt pickers alike, so it can be ordered, received and taken in.
    void newGoodsItemIsOrderedAndReceived_data()
    {
        // Two names make goods with variants and one name makes single goods; the two kinds take
        // different shapes in the item stock list.
        QTest::addColumn<QStringList>("skuNames");
        QTest::addColumn<long long>("shopId");
        QTest::newRow("single goods, Harbour Street") << QStringList {"Spelt crispbread"} << 11LL;
        QTest::newRow("single goods, Old Mill") << QStringList {"Spelt crispbread"} << 21LL;
        QTest::newRow("goods with variants, Market Hall") << QStringList {"Small", "Large"} << 12LL;
    }
    void newGoodsItemIsOrderedAndReceived()
    {
        QFETCH(QStringList, skuNames);
        QFETCH(long long, shopId);
        signIn();
        std::vector<std::string> names;
        for (const QString& n : skuNames)
            names.push_back(n.toStdString());
        // Each later search relies on this name: the item stock list is searched for "Spelt" and
        // takes every row that comes back as belonging to this item.
        const Json detail = newGoodsItem("Spelt crispbread", names);
        QVERIFY(detail.is_object());
        QCOMPARE(detail["skuList"].size(), names.size());
        std::vector<long long> skuIds;
        // The ids are kept in the order of the detail. Below, skuIds[i] is checked against
        // names[i], so the detail has to answer the SKUs in the order they were saved.
        for (const Json& sku : detail["skuList"])
            skuIds.push_back(sku["id"].get<long long>());

        // Gives the SKU's row, or null when it is not listed. value() on that null throws, so a
        // SKU missing from one of the pickers cannot pass for one with a figure of 0.
        auto listedIn = [&](const Json& rows, long long skuId) -> Json {
            for (const Json& row : rows)
                if (row["goodsSkuId"] == skuId)
                    return row;
            return Json();
        };
        // Item stock list: the item's own figure, or its variants' figures by name.
        auto itemList = [&](long long shop) {
            // Gives one figure per name in the order of names, whatever order the list uses for
            // its variants, so the result can be compared with a plain vector.
            std::vector<Json> figures;
            for (const Json& row : data("POST", "/m/zorvApp/skuStock/skuStock", Json {{"pageNum", 1}, {"pageSize", 100}, {"search", "Spelt"}, {"shopId", shop}})) {
                // Only goods with variants carry childList; single goods have their figure on the
                // row itself.
                if (!row.contains("childList")) {
                    figures.push_back(row["stock"]);
                    continue;
                }
                for (const std::string& name : names)
                    for (const Json& child : row["childList"])
                        if (child["goodsSkuName"] == name)
                            figures.push_back(child["stock"]);
            }
            return figures;
        };
        const Json everySku = [&] {
            Json ids = Json::array();
            for (long long id : skuIds)
                ids.push_back(id);
            return ids;
        }();
        // All three shops are checked before anything is ordered, although the item was saved with
        // shop 11 only: a new item belongs to the whole tenant.
        for (long long shop : {11LL, 12LL, 21LL}) {
            const std::string query = "?search=&shopId=" + std::to_string(shop);
            const Json purchasable = data("GET", "/m/app/stockPurchase/listSku" + query);
            const Json receivable = data("GET", "/m/app/stockChange/listSku" + query);
            const Json purchaseStock = data("POST", "/m/app/stockPurchase/skuDetail", Json {{"goodsSkuIds", everySku}, {"shopId", shop}});
            const Json receiptStock = data("POST", "/m/app/stockProduce/skuStock", Json {{"goodsSkuIds", everySku}, {"shopId", shop}});
            for (size_t i = 0; i < skuIds.size(); ++i) {
                const Json line = listedIn(purchasable, skuIds[i]);
                QVERIFY(line.is_object());
                QCOMPARE(line["goodsName"], Json("Spelt crispbread"));
                QCOMPARE(line["goodsSkuName"], Json(names[i]));
                QCOMPARE(line["type"], Json(names.size() > 1 ? 2 : 1));
                // The fallback is null, which is not equal to 0.0. An item that is listed but
                // lacks a figure therefore fails here: new goods have to start at a real zero.
                QCOMPARE(listedIn(receivable, skuIds[i]).value("stockNum", Json()), Json(0.0));
                QCOMPARE(listedIn(purchaseStock, skuIds[i]).value("stock", Json()), Json(0.0));
                QCOMPARE(listedIn(receiptStock, skuIds[i]).value("stock", Json()), Json(0.0));
                // The price on a receipt is the item's cost: newGoodsItem sends a cost of 1.20 and
                // a selling price of 3.50, and it is 1.2 that must come back.
                QCOMPARE(listedIn(receiptStock, skuIds[i]).value("price", Json()), Json(1.2));
            }
            QCOMPARE(itemList(shop), std::vector<Json>(names.size(), Json(0.0)));
        }

        // Ordered, partly delivered, then a goods receipt of the first SKU.
        std::vector<std::pair<long long, double>> ordered;
        // Six of each SKU are ordered and four delivered, so a stock raised by the ordered
        // quantity would show as 6 and not as 4.
        for (long long id : skuIds)
            ordered.push_back({id, 6.0});
        const Json order = newOrder(shopId, ordered);
        QVERIFY(order.is_object());
        QCOMPARE(order["detailList"][0]["goodsName"], Json("Spelt crispbread"));
        const Json delivered = deliver(order, std::vector<double>(skuIds.size(), 4.0));
        QVERIFY(delivered.is_object());
        // The delivery must have become the shop's newest goods receipt, under the same number.
        // This is read before the receipt below is saved, which then takes the first place.
        QCOMPARE(goodsReceipts(shopId)[0]["code"], delivered["reList"].back()["code"]);
        // Only the first SKU is taken in again, so with variants the second one shows whether a
        // receipt touches its own line only.
        const Json receipt {{"shopId", shopId}, {"type", 1}, {"memo", ""},
                            {"changeDetails", Json::array({Json {{"goodsSkuId", skuIds[0]}, {"changeNum", 2.5}, {"price", 1.2}}})}};
        QCOMPARE(call("POST", "/m/app/stockChange/add", receipt).value("code", 0), 200);
        const Json taken = data("GET", "/m/app/stockChange/getOne?id=" + std::to_string(goodsReceipts(shopId)[0]["id"].get<long long>()));
        QCOMPARE(taken["changeDetails"][0]["goodsName"], Json("Spelt crispbread"));
        // oldNum is the stock just before the receipt, so it must already hold the 4 that were
        // delivered.
        QCOMPARE(taken["changeDetails"][0]["oldNum"], Json(4.0));

        // Delivered 4 for each SKU, plus 2.5 for the first: 4.0 + 2.5 = 6.5.
        std::vector<Json> expected(names.size(), Json(4.0));
        expected[0] = Json(6.5);
        QCOMPARE(itemList(shopId), expected);
        const Json now = data("POST", "/m/app/stockPurchase/skuDetail", Json {{"goodsSkuIds", everySku}, {"shopId", shopId}});
        for (size_t i = 0; i < skuIds.size(); ++i)
            QCOMPARE(listedIn(now, skuIds[i]).value("stock", Json()), expected[i]);
        // The other shops received nothing.
        for (long long shop : {11LL, 12LL, 21LL})
            if (shop != shopId)
                QCOMPARE(itemList(shop), std::vector<Json>(names.size(), Json(0.0)));
    }

    // Each answer that carries an item's stock in a shop reads it alike: a figure everywhere, or,
    // where the shop keeps no stock record of it ("Oat milk carton"), a figure nowhere.
    void oneReadingOfAnItemsStock_data()
    {
        QTest::addColumn<QString>("goods");
        QTest::addColumn<long long>("shopId");
        // A value above 0 posts a goods receipt before anything is read, which is how an item
        // without a record comes to have a figure.
        QTest::addColumn<double>("received");  // a goods receipt first; 0: none
        QTest::addColumn<bool>("figure");
        QTest::newRow("no stock record, Harbour Street") << "Oat milk carton" << 11LL << 0.0 << false;
        QTest::newRow("no stock record, Old Mill") << "Oat milk carton" << 21LL << 0.0 << false;
        QTest::newRow("no stock record, then received") << "Oat milk carton" << 12LL << 3.0 << true;
        // An empty name stands for the item singleSkuBestSeller picks, so the row does not depend
        // on a particular name in the catalogue.
        QTest::newRow("a kept item, Market Hall") << "" << 12LL << 0.0 << true;
        QTest::newRow("a new item, Old Mill") << "Spelt crispbread" << 21LL << 0.0 << true;
    }
    void oneReadingOfAnItemsStock()
    {
        QFETCH(QString, goods);
        QFETCH(long long, shopId);
        QFETCH(double, received);
        QFETCH(bool, figure);
        signIn();
        std::string name = goods.toStdString();
        long long skuId = 0;
        // This name is made through the goods editor first; every other name has to be in the
        // catalogue already.
        if (name == "Spelt crispbread") {
            const Json detail = newGoodsItem(name, {name});
            QVERIFY(detail.is_object());
            skuId = detail["skuList"][0]["id"].get<long long>();
        } else {
            // With an empty name the item is set before the loop, and the !item test keeps the
            // loop from replacing it. The name is then filled in from the item, because readings
            // finds some rows by it.
            const DemoCatalogue::Goods* item = name.empty() ? &singleSkuBestSeller() : nullptr;
            for (const DemoCatalogue::Goods& g : DemoCatalogue::goods())
                if (!item && g.name == name)
                    item = &g;
            // A single SKU is required because readings compares figures of whole goods with
            // figures of one SKU.
            QVERIFY(item && item->id != 0 && item->skus.size() == 1);
            name = item->name;
            skuId = item->skus.front().id;
        }
        if (received > 0) {
            const Json receipt {{"shopId", shopId}, {"type", 1}, {"memo", ""},
                                {"changeDetails", Json::array({Json {{"goodsSkuId", skuId}, {"changeNum", received}, {"price", 1.0}}})}};
            QCOMPARE(call("POST", "/m/app/stockChange/add", receipt).value("code", 0), 200);
        }
        const auto read = readings(shopId, name, skuId);
        // The first reading decides what is expected of the rest. Its kind is checked against the
        // table, and after a receipt its value too, since an item without a record must then hold
        // exactly what was received.
        const Json first = read.front().second;
        QCOMPARE(first.is_number(), figure);
        if (received > 0)
            QCOMPARE(first, Json(received));
        // Stops at the first place that differs and prints both readings with the name of the
        // place, so the failing screen can be seen from the output.
        for (const auto& [where, reading] : read)
            QVERIFY2(reading == first, (where + ": " + reading.dump() + ", goods list: " + first.dump()).c_str());
    }

    // Every delivery of a purchase order is a goods receipt: the receipt list holds it under the
    // delivery's number, newest first, and its detail holds what was received.
    void purchaseDeliveriesAreGoodsReceipts_data()
    {
        QTest::addColumn<long long>("shopId");
        // An empty list means no order is made. The other rows are quantities for an order of 10
        // and 6, so {10, 6} receives it in full and {2.5, 0} only part of its first line.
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
            // Any two SKUs on offer will do; the test needs only that the order has two lines.
            const Json skus = data("GET", "/m/app/stockPurchase/listSku");
            const Json order = newOrder(shopId, {{skus[0]["goodsSkuId"].get<long long>(), 10.0}, {skus[1]["goodsSkuId"].get<long long>(), 6.0}});
            QVERIFY(order.is_object());
            // deliver leaves out a zero, so the row with one received line gives a delivery and a
            // receipt of one line each.
            const Json delivered = deliver(order, {received[0], received[1]});
            QVERIFY(delivered.is_object());
            newest = delivered["reList"].back()["code"].get<std::string>();
        }

        const Json receipts = goodsReceipts(shopId);
        QVERIFY(receipts.is_array() && !receipts.empty());
        if (!newest.empty())
            QCOMPARE(receipts[0]["code"].get<std::string>(), newest);
        // The page is large so that the shop's orders fit on it, the seeded ones as well: every
        // delivery is checked, not just the new one.
        const Json orders = data("POST", "/m/app/stockPurchase/list", Json {{"shopIds", Json::array({shopId})}, {"pageSize", 1000}})["list"];
        int deliveries = 0;
        for (const Json& row : orders) {
            const Json order = data("GET", "/m/app/stockPurchase/getOne?id=" + std::to_string(row["id"].get<long long>()));
            for (const Json& delivery : order["reList"]) {
                // reList mixes deliveries with returns, and returns carry type 2. They take goods
                // away and so are not looked for among the receipts.
                if (delivery["type"] != 1)
                    continue;
                ++deliveries;
                // The two documents are matched by their number. The id used for the detail comes
                // from the receipt's own row, not from the delivery.
                const Json* listed = nullptr;
                for (const Json& receipt : receipts)
                    if (receipt["code"] == delivery["code"])
                        listed = &receipt;
                QVERIFY2(listed, delivery["code"].get<std::string>().c_str());
                const Json detail = data("GET", "/m/app/stockChange/getOne?id=" + std::to_string((*listed)["id"].get<long long>()));
                QCOMPARE(detail["createTime"], delivery["createTime"]);
                // Equal line counts are needed before the loop below, which pairs the lines by
                // position and would otherwise read past the shorter list.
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
                // The total is a sum of quantities, not of money: a delivery of 10 and 6 must give
                // 16.
                QCOMPARE(detail["totalNum"].get<double>(), total);
            }
        }
        // Without this the test would pass for a shop whose orders have no delivery at all.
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
        // Takes the first row that lacks the stockNum key. Such a SKU is listed so that it can be
        // counted, but without any figure, not with a zero.
        for (const Json& row : listed)
            if (!row.contains("stockNum") && unrecorded.is_null())
                unrecorded = row;
        QVERIFY(unrecorded.is_object());
        QVERIFY(unrecorded["goodsName"].is_string());
        const long long skuId = unrecorded["goodsSkuId"].get<long long>();
        // The lookup behind the count page, asked again on each call so that the same expression
        // serves before and after the count.
        auto expected = [&] {
            return data("POST", "/m/app/stockCheck/skuStock",
                        Json {{"goodsSkuIds", Json::array({skuId})}, {"shopId", shopId}})[0]["stock"];
        };
        // Null means listed without a figure and the text means not listed, so the is_null() check
        // below also proves that the SKU is in the picker.
        auto inReceiptPicker = [&] {
            for (const Json& row : data("GET", "/m/app/stockChange/listSku" + shop))
                if (row["goodsSkuId"] == skuId)
                    return row.value("stockNum", Json());
            return Json("not listed");
        };
        QVERIFY(expected().is_null());
        QVERIFY(inReceiptPicker().is_null());

        // oldNum is null because there is no earlier figure to count against.
        const Json line {{"goodsSkuId", skuId}, {"checkNum", 3.0}, {"oldNum", nullptr}, {"price", 1.0}};
        QCOMPARE(call("POST", "/m/app/stockCheck/add", Json {{"shopId", shopId}, {"memo", ""}, {"status", 2}, {"detailList", Json::array({line})}})
                     .value("code", 0),
                 200);
        // Three separate answers have to show the counted 3: the count page's lookup, the receipt
        // picker and the count picker, where the SKU had no figure before.
        QCOMPARE(expected(), Json(3.0));
        QCOMPARE(inReceiptPicker(), Json(3.0));
        for (const Json& row : data("GET", "/m/app/stockCheck/listSku" + shop))
            if (row["goodsSkuId"] == skuId)
                QCOMPARE(row.value("stockNum", Json()), Json(3.0));
    }

    // A receipt's lines, fees, discounts and tips add up to its total, which is the amount its
    // list row shows and what its payments and the amount left on credit come to; a fee with a
    // rate is that rate of the goods.
    void receiptsAddUp_data() { everyShop(); }
    void receiptsAddUp()
    {
        QFETCH(long long, shopId);
        signIn();
        // Hides the class's cents on purpose of type: amounts on a receipt can be text, such as
        // "3.50", and here become 350, where the other one would give -1 for any text.
        auto cents = [](const Json& v) {
            return std::llround((v.is_string() ? std::stod(v.get<std::string>()) : v.get<double>()) * 100);
        };
        const Json paid = data("POST", "/m/zorvApp/paid/list", Json {{"shopId", shopId}, {"pageNum", 1}, {"pageSize", 30}, {"type", 0}});
        // Also fails on a refusal, as null has size 0. A minimum is needed because everything else
        // is checked inside the loop.
        QVERIFY(paid.size() >= 10);
        for (const Json& row : paid) {
            const Json d = data("GET", "/m/zorvApp/paid/getOne?ordersId=" + row["ordersId"].get<std::string>());
            long long sum = 0;
            for (const Json& line : d["detailReceipts"]) {
                // The unit price is turned into cents before it is multiplied: 3 at "2.35" is 3
                // times 235, or 705 cents.
                QCOMPARE(cents(line["amount"]), cents(line["strAmount"]) * line["totalNum"].get<long long>());
                sum += cents(line["amount"]);
            }
            // Kept apart before any fee is added, because a rate applies to the goods only and not
            // to the other fees.
            const long long goods = sum;
            for (const Json& fee : d["ordersFeeTypes"]) {
                // The rate is in whole per cent and the result is rounded half up in integers:
                // 1255 cents at 10 gives (12550 + 50) / 100 = 126. Fees without a rate are taken
                // as they are.
                if (fee["taxRate"].get<double>() > 0)
                    QCOMPARE(cents(fee["amount"]), (goods * std::llround(fee["taxRate"].get<double>()) + 50) / 100);
                sum += cents(fee["amount"]);
            }
            // Discounts on a receipt are positive amounts and are subtracted; the statistics page,
            // in contrast, has them as a negative total.
            for (const Json& discount : d["orderDiscountList"])
                sum -= cents(discount["amount"]);
            QCOMPARE(sum, cents(d["totalAmount"]));
            QCOMPARE(cents(row["totalAmount"]), cents(d["totalAmount"]));
            long long payments = 0;
            // A receipt can be paid in several batches with several payments each, so both levels
            // are added up.
            for (const Json& batch : d["ordersPayBatchs"])
                for (const Json& pay : batch["ordersPays"])
                    payments += cents(pay["amount"]);
            // Credit is the part not paid yet, so a total of 2000 cents with 1500 paid must show
            // 500 as credit.
            QCOMPARE(payments + cents(d["credit"]), cents(d["totalAmount"]));
            QCOMPARE(cents(row["credit"]), cents(d["credit"]));
        }

        // Unpaid tickets come grouped by day, each day with its own list, so the number of days
        // says nothing about the number of tickets.
        const Json days = data("POST", "/m/zorvApp/receipt/unpaid", Json {{"shopId", shopId}, {"pageNum", 1}, {"pageSize", 30}});
        int tickets = 0;
        for (const Json& day : days)
            for (const Json& row : day["zorvReceiptList"]) {
                const Json d = data("GET", "/m/zorvApp/receipt/getOne?ordersId=" + row["ordersId"].get<std::string>());
                long long subtotal = 0;
                for (const Json& line : d["detailReceipts"])
                    subtotal += cents(line["amount"]);
                const long long goods = subtotal;
                // Here every fee is held to its rate, with the same half-up rounding as above;
                // there is no exception for fees without one.
                for (const Json& fee : d["ordersFeeTypes"]) {
                    QCOMPARE(cents(fee["amount"]), (goods * std::llround(fee["taxRate"].get<double>()) + 50) / 100);
                    subtotal += cents(fee["amount"]);
                }
                // originalAmount is goods plus fees, before the taxes that the next step adds.
                QCOMPARE(subtotal, cents(d["originalAmount"]));
                long long total = subtotal;
                // Only taxes of type 2 raise the total. The others are listed on the ticket but
                // must not be added, or the total would come out too high.
                for (const Json& tax : d["ordersDetailTaxs"])
                    total += tax["taxType"] == 2 ? cents(tax["amount"]) : 0;
                QCOMPARE(total, cents(d["totalAmount"]));
                QCOMPARE(cents(row["amount"]), cents(d["totalAmount"]));
                ++tickets;
            }
        QVERIFY(tickets > 0);
    }

    void summaryCountsThePaidOrders_data() { shopsAndPeriods(); }
    void summaryCountsThePaidOrders()
    {
        QFETCH(long long, shopId);
        QFETCH(long long, from);
        QFETCH(long long, to);
        QFETCH(QString, groupDate);
        startIn();
        // The receipts counted below are filtered by the same from and to, so the summary and the
        // list have to see the same stretch of time.
        const Json summary = data("POST", "/m/zorvApp/sale/getZorvSell", period(shopId, from, to, groupDate.toUtf8().constData()));
        QVERIFY(summary.is_object());
        // The list takes no period, so a page large enough for all receipts is fetched and the
        // period is applied here. Type 0 brings refunded receipts along with the rest.
        const Json paid = call("POST", "/m/zorvApp/paid/list", Json {{"shopId", shopId}, {"type", 0}, {"queryText", ""}, {"pageNum", 1}, {"pageSize", 5000}});
        QCOMPARE(paid.value("code", 0), 200);
        long long listed = 0;
        long long listedCents = 0;
        for (const Json& row : paid["data"]) {
            long long at = row["createTime"].get<long long>();
            // Seconds of the present are around 1.8 thousand million and milliseconds around a
            // thousand times that, so the bound lies well between them: 1800000000000 is cut to
            // 1800000000, while 1800000000 stays as it is.
            if (at > 100000000000LL)
                at /= 1000;  // a till that sends milliseconds
            if (at >= from && at <= to) {
                // A refunded receipt still counts as a receipt, so it raises the number but not
                // the amount.
                ++listed;
                if (row["type"] != 2)  // a refunded receipt leaves nothing with the shop
                    listedCents += cents(row["totalAmount"]);
            }
        }
        // Makes sure the comparison is not between two empty results.
        QVERIFY(listed > 0);
        QCOMPARE(summary["num"].get<long long>(), listed);
        QCOMPARE(cents(summary["amount"]), listedCents);
        long long bucketed = 0;
        long long bucketCents = 0;
        // The steps of the chart must split the period without gaps or overlaps: a receipt left
        // out, or put in two steps, would make these sums differ from the list.
        for (const Json& row : summary["saleList"]) {
            bucketed += row["num"].get<long long>();
            bucketCents += cents(row["amount"]);
        }
        QCOMPARE(bucketed, listed);
        QCOMPARE(bucketCents, listedCents);
    }

    void categoriesAreTheSumOfTheirGoods_data() { shopsAndPeriods(); }
    void categoriesAreTheSumOfTheirGoods()
    {
        QFETCH(long long, shopId);
        QFETCH(long long, from);
        QFETCH(long long, to);
        startIn();
        const Json all = data("POST", "/m/zorvApp/sale/getZorvSellBreakdown", period(shopId, from, to));
        QVERIFY(all.is_object() && !all["Goods"].empty());
        // Keyed by category id. The amounts are added up in cents so that many small rows cannot
        // drift from the category's own figure.
        std::map<long long, long long> sold, refunded, amount;
        for (const Json& row : all["Goods"]) {
            // A goods row names its goods but not its category, so the category comes from the
            // catalogue, found by name.
            const DemoCatalogue::Goods* goods = nullptr;
            for (const DemoCatalogue::Goods& g : DemoCatalogue::goods())
                if (g.name == row["goodsName"])
                    goods = &g;
            QVERIFY2(goods, row.dump().c_str());
            // A refund takes back what was sold: no goods row shows more refunded than sold.
            QVERIFY2(row["num"].get<long long>() >= row["refundNum"].get<long long>(), row.dump().c_str());
            sold[goods->typeId] += row["num"].get<long long>();
            refunded[goods->typeId] += row["refundNum"].get<long long>();
            amount[goods->typeId] += cents(row["amount"]);
        }
        // The same number of categories on both sides means none is missing. A category without
        // goods rows would find a fresh zero in the maps and fail on any figure that is not zero.
        QCOMPARE(all["Type"].size(), sold.size());
        for (const Json& row : all["Type"]) {
            const long long typeId = row["typeId"].get<long long>();
            QCOMPARE(row["num"].get<long long>(), sold[typeId]);
            QCOMPARE(row["refundNum"].get<long long>(), refunded[typeId]);
            QCOMPARE(cents(row["amount"]), amount[typeId]);
        }
    }

    void footersAreTheSumOfTheirRows_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("rowsKey");
        QTest::addColumn<int>("days");
        // Counts of days before today, so 0, 6 and 27 are one, seven and 28 days. Seven pages
        // times three spans give 21 rows.
        for (int days : {0, 6, 27}) {
            const std::string span = days == 0 ? ", today" : days == 6 ? ", a week" : ", four weeks";
            // Each page keeps its rows under a key of its own, and the key does not always tell
            // the page: categories and discounts both use "Type".
            QTest::newRow(("fees" + span).c_str()) << "/m/zorvApp/sale/getFeeSell" << "Fee" << days;
            QTest::newRow(("goods" + span).c_str()) << "/m/zorvApp/sale/getGoodsSell" << "Goods" << days;
            QTest::newRow(("categories" + span).c_str()) << "/m/zorvApp/sale/getTypeSell" << "Type" << days;
            QTest::newRow(("staff" + span).c_str()) << "/m/zorvApp/sale/getUserSell" << "User" << days;
            QTest::newRow(("discounts" + span).c_str()) << "/m/zorvApp/sale/getDiscount" << "Type" << days;
            QTest::newRow(("tips by staff" + span).c_str()) << "/m/zorvApp/fee/getUserFee" << "User" << days;
            QTest::newRow(("tips by kind" + span).c_str()) << "/m/zorvApp/fee/getTypeFee" << "FeeType" << days;
        }
    }
    void footersAreTheSumOfTheirRows()
    {
        QFETCH(QString, path);
        QFETCH(QString, rowsKey);
        QFETCH(int, days);
        startIn();
        // A page without rows is accepted as long as its footer is 0, since today may hold no sale
        // yet. A footer that is not a number reads as -1 cents and fails.
        for (long long shopId : {11LL, 12LL, 21LL}) {
            const Json page = data("POST", path.toStdString(), period(shopId, dayStart(days), todayEnd()));
            QVERIFY(page.is_object());
            long long sum = 0;
            for (const Json& row : page[rowsKey.toStdString()])
                sum += cents(row["amount"]);
            QCOMPARE(cents(page["total"]), sum);
        }
    }

    // Goods, fees and discounts make the net sales of the summary; so does the staff page.
    void pagesAddUpToTheSummary_data() { shopsAndPeriods(); }
    void pagesAddUpToTheSummary()
    {
        QFETCH(long long, shopId);
        QFETCH(long long, from);
        QFETCH(long long, to);
        startIn();
        // One body for all five pages, so that they answer for the same shop and the same seconds.
        const Json range = period(shopId, from, to);
        const long long net = cents(data("POST", "/m/zorvApp/sale/getZorvSell", range)["amount"]);
        const long long goods = cents(data("POST", "/m/zorvApp/sale/getGoodsSell", range)["total"]);
        const long long fees = cents(data("POST", "/m/zorvApp/sale/getFeeSell", range)["total"]);
        const long long discounts = cents(data("POST", "/m/zorvApp/sale/getDiscount", range)["total"]);
        const long long staff = cents(data("POST", "/m/zorvApp/sale/getUserSell", range)["total"]);
        QVERIFY(net > 0);
        // Discounts are added and not subtracted because their page totals them as a negative
        // amount: 10000 of goods, 500 of fees and -300 of discounts make 10200 cents.
        QCOMPARE(goods + fees + discounts, net);
        QCOMPARE(staff, net);
    }

    void shiftPaymentsAreNetSales_data()
    {
        // The area and the user go together: each person is asked for in the area they work in.
        QTest::addColumn<long long>("areaId");
        QTest::addColumn<long long>("userId");
        QTest::newRow("manager, City centre") << 1LL << 101LL;
        QTest::newRow("cashier, City centre") << 1LL << 102LL;
        QTest::newRow("barista, Riverside") << 2LL << 201LL;
        QTest::newRow("cashier, Riverside") << 2LL << 203LL;
    }
    void shiftPaymentsAreNetSales()
    {
        QFETCH(long long, areaId);
        QFETCH(long long, userId);
        startIn();
        const Json shifts = data("GET", "/m/zorvApp/employeeFlow/history?setAreaId=" + std::to_string(areaId) + "&userId="
                                            + std::to_string(userId) + "&pageNum=1&pageSize=8");
        QVERIFY(shifts.is_object() && !shifts["list"].empty());
        int withSales = 0;
        for (const Json& row : shifts["list"]) {
            // The history row holds only the way to the shift; the row's id is what the detail
            // takes as userDutyId.
            const Json shift = data("GET", "/m/zorvApp/employeeFlow/getOne?userDutyId=" + std::to_string(row["id"].get<long long>()));
            QVERIFY(shift.is_object());
            const Json& summary = shift["salesSummary"];
            long long payments = 0;
            for (const Json& line : summary["list"])
                payments += cents(line["valueAmount"]);
            const long long net = cents(summary["netProfit"]);
            // Net is what was sold less the reductions and the refunds. The two are positive here:
            // 50000 sold, 2000 reduced and 1000 refunded leave 47000 cents.
            QCOMPARE(net, cents(summary["totalSales"]) - cents(summary["totalRebateAmount"]) - cents(summary["refund"]));
            // What is left on credit is part of the net sales but not of what was paid.
            QVERIFY(cents(summary["credit"]) >= 0);
            // Payments alone fall short of net by what was left on credit: 46000 paid and 1000 on
            // credit make a net of 47000 cents.
            QCOMPARE(payments + cents(summary["credit"]), net);
            // payType must repeat the sum of the payment lines, so it is held to the same rule.
            QCOMPARE(cents(summary["payType"]) + cents(summary["credit"]), net);
            // The drawer holds the starting cash, the cash taken less the cash paid back, pay-ins
            // less pay-outs and remittances.
            const Json& cash = shift["currencyList"];
            // The lists are all added, so cash refunds, pay-outs and remittances have to arrive as
            // negative amounts for the drawer to come out right.
            long long drawer = 0;
            // The lists share the key "amount", except for the starting cash, whose amount sits
            // under the same name as its list.
            for (const char* key : {"bAmount", "cashPayment", "cashRefund", "cashReceipts", "cashDisbursements", "cashRemittance"})
                for (const Json& line : cash[key])
                    drawer += cents(line[std::string(key) == "bAmount" ? "bAmount" : "amount"]);
            QCOMPARE(cents(cash["pAmount"][0]["pAmount"]), drawer);
            // A shift may have sold nothing, in which case the sums above are trivially equal; at
            // least one in the history must have real sales.
            if (cents(summary["totalSales"]) > 0)
                ++withSales;
        }
        QVERIFY(withSales > 0);
    }

    void stockListHoldsEveryStockKeptGoods()
    {
        startIn();
        const Json rows = data("POST", "/m/zorvApp/skuStock/skuStock",
                               Json {{"pageNum", 1}, {"pageSize", 100}, {"search", ""}, {"setAreaId", 1}, {"shopId", 11}});
        QVERIFY(rows.is_array());
        std::set<std::string> listed;
        for (const Json& row : rows)
            listed.insert(row["goodsName"].get<std::string>());
        // Checks both directions at once. The set counts a name as 0 or 1 and stockTracked turns
        // into 0 or 1, so kept goods must be listed and all others must not.
        for (const DemoCatalogue::Goods& g : DemoCatalogue::goods())
            QVERIFY2(listed.count(g.name) == size_t(g.stockTracked), g.name.c_str());
        // The newly listed goods item has no stock record: it is listed without a figure.
        for (const Json& row : rows)
            if (row["goodsName"] == "Oat milk carton")
                QVERIFY(row["stock"].is_null());
    }

    // Stock is kept to the cent: no figure of any shop carries a binary remainder (1.9 is sent as
    // 1.9, never 1.9000000000000004, which a screen would show whole).
    void stockFiguresKeepToTheCent()
    {
        startIn();
        for (const long long shopId : DemoKit::shopIds()) {
            const Json rows = data("POST", "/m/zorvApp/skuStock/skuStock",
                                   Json {{"pageNum", 1}, {"pageSize", 100}, {"search", ""}, {"setAreaId", 1}, {"shopId", shopId}});
            QVERIFY(rows.is_array());
            for (const Json& row : rows) {
                // Gathers the row's own figure and those of its variants. A fallback of null
                // covers rows that lack one or the other, and nulls are skipped below.
                std::vector<Json> figures {row.value("stock", Json())};
                for (const Json& child : row.value("childList", Json::array()))
                    figures.push_back(child.value("stock", Json()));
                for (const Json& figure : figures) {
                    if (figure.is_null())
                        continue;
                    // The check is on the JSON text, since that is where a remainder shows: 1.9
                    // has one digit after the point and passes, 1.9000000000000004 has sixteen and
                    // fails. A number written without a point passes as well.
                    const std::string text = figure.dump();
                    const size_t point = text.find('.');
                    QVERIFY2(point == std::string::npos || text.size() - point - 1 <= 2, (row["goodsName"].get<std::string>() + " " + text).c_str());
                }
            }
        }
    }

    void stockListSearchIgnoresCase_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("as written") << "House blend" << QStringList {"House blend beans"};
        QTest::newRow("lower case") << "house blend" << QStringList {"House blend beans"};
        // Two goods match here, and their order counts too, because the whole list of names is
        // compared.
        QTest::newRow("upper case") << "BEANS" << QStringList {"House blend beans", "Decaf beans"};
        QTest::newRow("mixed, inside a name") << "mILK cA" << QStringList {"Oat milk carton"};
        QTest::newRow("nothing") << "zebra" << QStringList {};
    }
    void stockListSearchIgnoresCase()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, found);
        startIn();
        // Asked for a single shop, since the search works on names and not on figures.
        const Json rows = data("POST", "/m/zorvApp/skuStock/skuStock",
                               Json {{"pageNum", 1}, {"pageSize", 100}, {"search", search.toStdString()}, {"shopId", 12}});
        QStringList names;
        for (const Json& row : rows)
            names << QString::fromStdString(row["goodsName"].get<std::string>());
        QCOMPARE(names, found);
    }

    // What the purchase editor shows as "On the way" is what the shop's open orders still await,
    // and a delivery lowers it.
    void onTheWayIsWhatOpenOrdersAwait_data()
    {
        QTest::addColumn<long long>("shopId");
        QTest::newRow("Harbour Street") << 11LL;
        QTest::newRow("Market Hall") << 12LL;
        QTest::newRow("Old Mill") << 21LL;
    }
    void onTheWayIsWhatOpenOrdersAwait()
    {
        QFETCH(long long, shopId);
        startIn();
        // Status 1 and 2 are the orders treated as open here; any others must not add to what is
        // on the way.
        const Json orders = data("POST", "/m/app/stockPurchase/list",
                                 Json {{"pageNum", 1}, {"pageSize", 1000}, {"shopIds", Json::array({shopId})}, {"status", Json::array({1, 2})}});
        QVERIFY(orders.is_object() && !orders["list"].empty());
        std::map<long long, long long> awaited;  // hundredths
        Json open;
        for (const Json& row : orders["list"]) {
            const Json order = data("GET", "/m/app/stockPurchase/getOne?id=" + std::to_string(row["id"].get<long long>()));
            // cents serves for quantities too and keeps two decimals exact: 10 ordered and 2.5
            // received leave 1000 - 250 = 750. A SKU on several orders is added up across all of
            // them.
            for (const Json& line : order["detailList"])
                awaited[line["goodsSkuId"].get<long long>()] += cents(line["totalNum"]) - cents(line["receiveNum"]);
            // The first open order is kept for the delivery made at the end.
            if (open.is_null())
                open = order;
        }
        Json ids = Json::array();
        for (const auto& [skuId, quantity] : awaited)
            ids.push_back(skuId);
        // Asks for exactly the SKUs that appear on open orders; the size check that follows
        // requires an entry for each.
        const Json sku = data("POST", "/m/app/stockPurchase/skuDetail", Json {{"goodsSkuIds", ids}, {"shopId", shopId}, {"sysTenantId", DemoTenant::tenantId}});
        QCOMPARE(sku.size(), awaited.size());
        // Zeros may match zeros line by line, so at least one SKU has to be really awaited.
        bool someOnTheWay = false;
        for (const Json& entry : sku) {
            QCOMPARE(cents(entry["onWay"]), awaited[entry["goodsSkuId"].get<long long>()]);
            someOnTheWay = someOnTheWay || cents(entry["onWay"]) > 0;
        }
        QVERIFY(someOnTheWay);

        // Receiving 1 of an open order's first line leaves 1 less on the way.
        const Json& line = open["detailList"][0];
        const long long skuId = line["goodsSkuId"].get<long long>();
        // Sends only what ties the line to the order and the quantity, as text, without the names
        // and costs that deliver adds.
        const Json receive {{"detailList", Json::array({Json {{"goodsSkuId", skuId}, {"num", "1.00"}, {"purchaseDetailId", line["id"]}}})},
                            {"purchaseId", open["id"]}, {"shopId", shopId}, {"memo", ""}, {"type", 1}, {"userName", "Demo Owner"}};
        QCOMPARE(call("POST", "/m/app/stockPurchase/addRe", receive).value("code", 0), 200);
        const Json after = data("POST", "/m/app/stockPurchase/skuDetail", Json {{"goodsSkuIds", Json::array({skuId})}, {"shopId", shopId}});
        // One unit is 100 hundredths. The figure is compared with the sum over all of the shop's
        // open orders, since the same SKU may be on several.
        QCOMPARE(cents(after[0]["onWay"]), awaited[skuId] - 100);
    }

    // Every SKU code a document or picker carries is the catalogue's code of that SKU.
    void documentSkusAreTheCatalogues()
    {
        startIn();
        // Json {id, code} makes a two-element array, read below as pair[0] and pair[1]. The place
        // is kept beside it to name the source in a failure.
        std::vector<std::pair<std::string, Json>> seen;  // where, {goodsSkuId, sku}
        for (const char* path : {"/m/app/stockChange/listSku?shopId=11", "/m/app/stockPurchase/listSku?shopId=11"})
            for (const Json& row : data("GET", path))
                seen.push_back({path, Json {row["goodsSkuId"], row["goodsSkuSku"]}});
        // A page of five documents of each type is opened, as the codes stand in the detail's
        // lines.
        for (long long type : {1LL, 2LL}) {  // goods receipts and losses
            const Json list = data("POST", "/m/app/stockChange/list",
                                   Json {{"pageNum", 1}, {"pageSize", 5}, {"search", ""}, {"shopIds", Json::array({11, 12, 21})}, {"type", type}});
            QVERIFY(list.is_object() && !list["list"].empty());
            for (const Json& row : list["list"]) {
                const Json document = data("GET", "/m/app/stockChange/getOne?id=" + std::to_string(row["id"].get<long long>()));
                for (const Json& line : document["changeDetails"])
                    seen.push_back({"stock document " + std::to_string(type), Json {line["goodsSkuId"], line["sku"]}});
            }
        }
        const Json orders = data("POST", "/m/app/stockPurchase/list", Json {{"pageNum", 1}, {"pageSize", 5}, {"shopIds", Json::array({11})}});
        for (const Json& row : orders["list"]) {
            const Json order = data("GET", "/m/app/stockPurchase/getOne?id=" + std::to_string(row["id"].get<long long>()));
            for (const Json& line : order["detailList"])
                seen.push_back({"purchase order", Json {line["goodsSkuId"], line["sku"]}});
        }
        // A refused request adds nothing and would go unnoticed in the loops above; a minimum of
        // entries shows that the pickers and documents were really read.
        QVERIFY(seen.size() > 100);
        for (const auto& [where, pair] : seen) {
            // An id unknown to the catalogue gives nullptr and fails on the next line, before the
            // code is read through the pointer.
            const DemoCatalogue::Sku* sku = catalogueSku(pair[0].get<long long>());
            QVERIFY2(sku, (where + " " + pair.dump()).c_str());
            QVERIFY2(pair[1] == sku->sku, (where + " " + pair.dump() + " against " + sku->sku).c_str());
        }
    }

    void goodsRefusalsSayTheGoodsIsMissing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        // The id is one the catalogue does not have. Both reading and saving such goods must be
        // refused with the same code and text.
        QTest::newRow("detail") << "/m/app/goods/getGoodsDetail" << QByteArray(R"({"goodsId":999999})");
        QTest::newRow("save") << "/m/app/goods/updateGoods" << QByteArray(R"({"id":999999,"name":"Gone"})");
    }
    void goodsRefusalsSayTheGoodsIsMissing()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        startIn();
        const Json answer = call("POST", path.toStdString(), Json::parse(body.toStdString()));
        QCOMPARE(answer.value("code", 0), DemoGoods::goodsMissingCode);
        // The number is checked beside the constant on purpose: the client sees the number, so
        // changing the constant alone must fail here.
        QCOMPARE(answer.value("code", 0), 20075);
        QCOMPARE(QString::fromStdString(answer.value("msg", "")), QStringLiteral("The product does not exist"));
    }

    // The demo answers in the language of the sign-in: a refused sign-in in the language it sent,
    // the end of an expired session and the statistics' week labels in the session's.
    // A registration keeps the account: the sign-in the registration screen makes next and every
    // later one work with its address and password (and only with them), the account's own data
    // come back, its session is the demo's, and its address cannot be registered again.
    void registeredAccountSignsIn_data()
    {
        QTest::addColumn<QString>("pwd");
        QTest::addColumn<int>("code");
        QTest::newRow("its password") << "Secret#123" << 200;
        // One character short of the registered password, so a comparison of the beginning only
        // would let it through and fail the row.
        QTest::newRow("another password") << "Secret#12" << 20027;
        // A password that works for another account, so this shows that it counts only together
        // with its own address.
        QTest::newRow("the demo owner's password") << QString::fromLatin1(DemoTenant::password) << 20027;
    }
    void registeredAccountSignsIn()
    {
        QFETCH(QString, pwd);
        QFETCH(int, code);
        // Set up by hand and not through startIn, because registering has to work before anyone
        // has signed in.
        server = std::make_unique<FakeBackOffice>();
        DemoTenant::install(*server);
        QVERIFY(server->start() > 0);
        // The member may still hold the token of an earlier case, and a registration is made
        // without a session.
        token.clear();
        // The body the registration screen sends.
        const Json registration {{"email", "new@shop.example"}, {"pwd", "Secret#123"}, {"rePwd", "Secret#123"}, {"company", "New Shop"},
                                 {"sysCurrencyId", 3}, {"sysCountryId", 44}, {"sysCountryId1", 44}, {"sysCountryName", "China"},
                                 {"areaCode", "+86"}, {"telephone", "13800138000"}, {"source", 3}, {"sysLanguageCode", "en_GB"}};
        // %40 is the @ of the address, encoded for the query. The same question is asked again
        // after the registration and must then give 20010, the code of a second registration.
        QCOMPARE(call("POST", "/m/app/login/checkEmail?email=new%40shop.example").value("code", 0), 200);
        QCOMPARE(call("POST", "/m/app/login/register", registration).value("code", 0), 200);
        QCOMPARE(call("POST", "/m/app/login/register", registration).value("code", 0), 20010);
        QCOMPARE(call("POST", "/m/app/login/checkEmail?email=new%40shop.example").value("code", 0), 20010);

        // The second pass signs in while the token of the first is being sent along, and must get
        // the same answers.
        for (int time = 1; time <= 2; ++time) {  // at once after the registration, and later
            const Json answer = call("POST", "/m/zorvApp/login/login",
                                     Json {{"loginName", "new@shop.example"}, {"pwd", pwd.toStdString()}, {"deviceId", "test"}});
            QCOMPARE(answer.value("code", 0), code);
            // A refused sign-in has no user data or token, so the rest of the pass would have
            // nothing to read.
            if (code != 200)
                continue;
            const Json& user = answer["data"]["loginReturnData"];
            QCOMPARE(user["email"], Json("new@shop.example"));
            QCOMPARE(user["loginName"], Json("new@shop.example"));
            QCOMPARE(user["companyName"], Json("New Shop"));
            QCOMPARE(user["telephone"], Json("13800138000"));
            QCOMPARE(user["isFirst"], Json(0));
            // The account must have an id of its own while sharing the demo's menu, so that its
            // session opens the same screens.
            QVERIFY(user["id"] != Json(DemoTenant::ownerId));
            QCOMPARE(user["menuDtoList"], DemoTenant::menuTree());
            token = answer["data"]["token"].get<std::string>();
            // The token from the answer is put to use at once: a session that signs in but is
            // refused on the next request would fail here.
            QCOMPARE(call("GET", "/m/zorvApp/skuStock/shopList").value("code", 0), 200);
        }
        // The demo owner still signs in as before.
        QCOMPARE(signInAs(DemoTenant::password, "en_GB").value("code", 0), 200);
    }

    void messagesInTheSignInLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("wrongPassword");
        QTest::addColumn<QString>("expired");
        // This text belongs to a request with an unknown token, so the back office has to choose
        // the language without a session to go by.
        QTest::addColumn<QString>("weekMark");
        QTest::newRow("English") << "en_GB" << "Account or password error" << "Login has expired, please log in again!" << "–";
        QTest::newRow("German") << "de_DE" << "Konto oder Passwort falsch"
                                << "Die Anmeldung ist abgelaufen, bitte melden Sie sich erneut an!" << "–";
        QTest::newRow("Simplified Chinese") << "zh_CN" << "账号或密码错误" << "登录已过期，请重新登录！" << "至";
        // A language code the demo does not know still signs in and gets the English texts.
        QTest::newRow("unknown: English") << "xx_XX" << "Account or password error" << "Login has expired, please log in again!" << "–";
    }
    void messagesInTheSignInLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, wrongPassword);
        QFETCH(QString, expired);
        QFETCH(QString, weekMark);
        startIn(language.toStdString());
        // Kept because the member is overwritten with an unknown token below and the real session
        // is needed again later.
        const std::string live = token;

        // signInAs leaves the token alone, so the session from startIn is still in use for the
        // statistics request that follows.
        const Json refused = signInAs("not the password", language.toStdString());
        QCOMPARE(refused.value("code", 0), 20027);
        QCOMPARE(QString::fromStdString(refused.value("msg", "")), wrongPassword);

        // Starts 20 days back, which with today makes three weeks, so the answer holds labels that
        // span a week.
        const Json month = data("POST", "/m/zorvApp/sale/getZorvSell", period(11, dayStart(20), todayEnd(), "WEEK"));
        QVERIFY(month.is_object() && !month["saleList"].empty());
        for (const Json& row : month["saleList"]) {
            // The chart cuts the label at fixed places: one mark between two days.
            const QString label = QString::fromStdString(row["date"].get<std::string>());
            // Two days of ten characters with one mark between them: 10 + 1 + 10 = 21, with the
            // mark at index 10. The size is taken from the QString because the marks need several
            // bytes in UTF-8 and the std::string would be longer.
            QCOMPARE(label.size(), 21);
            QCOMPARE(label.mid(10, 1), weekMark);
        }

        // Any text that no sign-in has given out is treated as an expired session.
        token = "stale";
        const Json stale = call("GET", "/m/zorvApp/skuStock/shopList?sysTenantId=5&userId=17");
        QCOMPARE(stale.value("code", 0), DemoTenant::expiredTokenCode);
        QCOMPARE(QString::fromStdString(stale.value("msg", "")), expired);

        // A later sign-in in another language speaks that one.
        token = live;
        // Only the sign-in itself matters here: its token is not kept, and the next request again
        // goes out with an unknown one. The French answer thus shows that the text follows the
        // latest sign-in.
        QVERIFY(signInAs(DemoTenant::password, "fr_FR").value("code", 0) == 200);
        token = "stale";
        QCOMPARE(QString::fromStdString(call("GET", "/m/zorvApp/skuStock/shopList").value("msg", "")),
                 QStringLiteral("La connexion a expiré, veuillez vous reconnecter !"));
    }
};

// Defines main() and runs the private slots; a slot ending in _data supplies the rows of the slot
// of the same name. The .moc include after it is needed because the Q_OBJECT class is declared in
// a source file and not in a header.
QTEST_MAIN(TestDemoTenantData)
#include "tst_demo_tenant_data.moc"
