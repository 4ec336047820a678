/*
 * Runs the demo behind a local HTTP server and compares the answers of its endpoints with one
 * another. Each slot first calls start(), which creates the server, installs the demo, signs in
 * and stores the token; call() and data() need both the server and the token. Expected figures
 * mostly come from a second endpoint or from the catalogue, so they follow the demo when its
 * numbers change. After each row cleanup() drops the server, so a delivery booked by one row is
 * not seen by the next.
 */
#include "DemoCatalogue.h"
#include "DemoGoods.h"
#include "DemoTenant.h"
#include "FakeBackOffice.h"

#include <QtTest>
#include <httplib.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>

// The demo's figures checked against each other over HTTP, as a newcomer compares the screens:
// the statistics against the paid orders, each page's footer against its rows, a shift's payments
// against its sales, the stock list against the catalogue, the purchase editor's "On the way"
// against the open orders, the documents' SKU codes against the catalogue; and the demo's
// messages in the language of the sign-in.
class TestDemoFigures : public QObject {
    Q_OBJECT
    using Json = FakeBackOffice::Json;

    // Set by start() and released by cleanup(). It is null between rows, so nothing may be
    // requested before start().
    std::unique_ptr<FakeBackOffice> server;
    // Sent with each request made through call(). One test overwrites it on purpose to play an
    // expired session.
    std::string token;

    // Returns the whole answer, so a refused sign-in can be inspected too. It does not store the
    // new token; start() does that for the session it opens.
    Json signInAs(const std::string& password, const std::string& language)
    {
        Json body {{"loginName", DemoTenant::loginName}, {"pwd", password}, {"deviceId", "test"}};
        // With an empty language the field is left out altogether, not sent as an empty text.
        if (!language.empty())
            body["sysLanguageCode"] = language;
        return call("POST", "/m/zorvApp/login/login", body);
    }

    // A server of its own with a fresh demo and a session signed in with `language`.
    void start(const std::string& language = "en_GB")
    {
        // The demo is installed before the server starts listening, and call() asks for the port
        // only after that.
        server = std::make_unique<FakeBackOffice>();
        DemoTenant::install(*server);
        QVERIFY(server->start() > 0);
        const Json answer = signInAs(DemoTenant::password, language);
        QVERIFY(answer.is_object() && answer.value("code", 0) == 200);
        token = answer["data"]["token"].get<std::string>();
    }

    // Returns the full envelope with its code, message and data. The result is null when no
    // response arrives, and a discarded value when the body is not JSON, because parsing runs with
    // exceptions off. The body is used for POST only.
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
    // Unwraps the data of an answer with code 200 and gives null for anything else. Callers check
    // is_object() or is_array() before they rely on the content; use call() where the code or
    // message matters.
    Json data(const char* method, const std::string& path, const Json& body = Json())
    {
        const Json answer = call(method, path, body);
        return answer.is_object() && answer.value("code", 0) == 200 ? answer["data"] : Json();
    }

    // Amounts compared in whole cents, as the screens show them.
    static long long cents(const Json& amount) { return amount.is_number() ? std::llround(amount.get<double>() * 100) : -1; }

    // Local midnight `daysAgo` days before today, and the end of today, in epoch seconds.
    static long long dayStart(int daysAgo)
    {
        // Steps back by calendar days and not by multiples of 86400 seconds, so the result stays
        // at local midnight across a clock change. With todayEnd() as the other end, daysAgo = 6
        // spans seven days, today included.
        return QDateTime(QDate::currentDate().addDays(-daysAgo), QTime(0, 0)).toSecsSinceEpoch();
    }
    static long long todayEnd() { return QDateTime(QDate::currentDate(), QTime(23, 59, 59)).toSecsSinceEpoch(); }

    Json period(long long shopId, long long from, long long to, const char* groupDate = "DAY")
    {
        return Json {{"shopId", shopId}, {"startTime", from}, {"endTime", to}, {"groupDate", groupDate}, {"sysTenantId", DemoTenant::tenantId}};
    }

    // The periods of the statistics' presets that the tables below compare: today, the last seven days, the last four weeks.
    static void shopsAndPeriods()
    {
        QTest::addColumn<long long>("shopId");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("groupDate");
        // Three shops by three spans give nine rows. The days column counts back from today: 0 is
        // today alone, 6 is seven days and 27 is twenty-eight. Slots that don't group by time
        // simply don't fetch groupDate.
        for (const auto& [name, shopId] : std::vector<std::pair<const char*, long long>> {{"Harbour Street", 11}, {"Market Hall", 12}, {"Old Mill", 21}}) {
            QTest::newRow((std::string(name) + ", today").c_str()) << shopId << 0 << "HOURS";
            QTest::newRow((std::string(name) + ", a week").c_str()) << shopId << 6 << "DAY";
            QTest::newRow((std::string(name) + ", four weeks").c_str()) << shopId << 27 << "WEEK";
        }
    }

    // The SKU of the catalogue with that id, or nullptr.
    static const DemoCatalogue::Sku* catalogueSku(long long goodsSkuId)
    {
        for (const DemoCatalogue::Goods& g : DemoCatalogue::goods())
            for (const DemoCatalogue::Sku& s : g.skus)
                if (s.id == goodsSkuId)
                    return &s;
        return nullptr;
    }

private slots:
    // Qt Test calls this after each row, also after a failed one, so the next start() meets no
    // running server.
    void cleanup() { server.reset(); }

    void summaryCountsThePaidOrders_data() { shopsAndPeriods(); }
    // Recounts the orders from the paid list and expects the summary to agree in number and
    // amount. The buckets of saleList must then add up to the same two figures.
    void summaryCountsThePaidOrders()
    {
        QFETCH(long long, shopId);
        QFETCH(int, days);
        QFETCH(QString, groupDate);
        start();
        const long long from = dayStart(days);
        const long long to = todayEnd();
        const Json summary = data("POST", "/m/zorvApp/sale/getZorvSell", period(shopId, from, to, groupDate.toUtf8().constData()));
        QVERIFY(summary.is_object());
        // The request carries no time range, so the loop below filters by time itself. The large
        // page size is there to get the orders in one answer.
        const Json paid = call("POST", "/m/zorvApp/paid/list", Json {{"shopId", shopId}, {"type", 0}, {"queryText", ""}, {"pageNum", 1}, {"pageSize", 5000}});
        QCOMPARE(paid.value("code", 0), 200);
        long long listed = 0;
        long long listedCents = 0;
        for (const Json& row : paid["data"]) {
            long long at = row["createTime"].get<long long>();
            // The limit tells the two units apart: read as seconds it lies beyond the year 5000,
            // read as milliseconds it is in 1973. A present-day time in seconds stays below it and
            // one in milliseconds is above.
            if (at > 100000000000LL)
                at /= 1000;  // a till that sends milliseconds
            if (at >= from && at <= to) {
                // A refunded receipt still counts as an order but adds no money. Receipts of 5.00
                // and 3.00 with the second refunded give listed = 2 and listedCents = 500.
                ++listed;
                if (row["type"] != 2)  // a refunded receipt leaves nothing with the shop
                    listedCents += cents(row["totalAmount"]);
            }
        }
        // Without an order in the period the comparisons below could pass as zero against zero.
        QVERIFY(listed > 0);
        QCOMPARE(summary["num"].get<long long>(), listed);
        QCOMPARE(cents(summary["amount"]), listedCents);
        // Comparing the totals over the buckets shows orders lost or counted twice where one
        // bucket ends and the next begins.
        long long bucketed = 0;
        long long bucketCents = 0;
        for (const Json& row : summary["saleList"]) {
            bucketed += row["num"].get<long long>();
            bucketCents += cents(row["amount"]);
        }
        QCOMPARE(bucketed, listed);
        QCOMPARE(bucketCents, listedCents);
    }

    void categoriesAreTheSumOfTheirGoods_data() { shopsAndPeriods(); }
    // Adds the goods rows up by the catalogue's category and expects the category rows to show the
    // same sums. Goods without a category gather under typeId 0 like any other group.
    void categoriesAreTheSumOfTheirGoods()
    {
        QFETCH(long long, shopId);
        QFETCH(int, days);
        start();
        const Json all = data("POST", "/m/zorvApp/sale/getZorvSellBreakdown", period(shopId, dayStart(days), todayEnd()));
        QVERIFY(all.is_object() && !all["Goods"].empty());
        std::map<long long, long long> sold, refunded, amount;
        for (const Json& row : all["Goods"]) {
            // The rows are matched to the catalogue by name, which supplies the typeId to add them
            // under. A row whose name the catalogue lacks fails the test and is printed.
            const DemoCatalogue::Goods* goods = nullptr;
            for (const DemoCatalogue::Goods& g : DemoCatalogue::goods())
                if (g.name == row["goodsName"])
                    goods = &g;
            QVERIFY2(goods, row.dump().c_str());
            sold[goods->typeId] += row["num"].get<long long>();
            refunded[goods->typeId] += row["refundNum"].get<long long>();
            amount[goods->typeId] += cents(row["amount"]);
        }
        // Compared before the loop, because sold[typeId] below would insert a zero entry for an
        // unknown category and change the size.
        QCOMPARE(all["Type"].size(), sold.size());
        for (const Json& row : all["Type"]) {
            const long long typeId = row["typeId"].get<long long>();
            QCOMPARE(row["num"].get<long long>(), sold[typeId]);
            QCOMPARE(row["refundNum"].get<long long>(), refunded[typeId]);
            QCOMPARE(cents(row["amount"]), amount[typeId]);
        }
    }

    // The pages differ in the key that holds their rows, so the table names it beside the path.
    // Discounts use "Type" like the categories, and tips by kind use "FeeType".
    void footersAreTheSumOfTheirRows_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("rowsKey");
        QTest::addColumn<int>("days");
        // Seven pages over three spans make 21 rows, and the test asks for three shops in each.
        for (int days : {0, 6, 27}) {
            const std::string span = days == 0 ? ", today" : days == 6 ? ", a week" : ", four weeks";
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
        start();
        for (long long shopId : {11LL, 12LL, 21LL}) {
            const Json page = data("POST", path.toStdString(), period(shopId, dayStart(days), todayEnd()));
            QVERIFY(page.is_object());
            long long sum = 0;
            for (const Json& row : page[rowsKey.toStdString()])
                sum += cents(row["amount"]);
            // A page without rows must still send a total of zero. A total that is null reads as
            // -1 in cents() and would not match the empty sum.
            QCOMPARE(cents(page["total"]), sum);
        }
    }

    // Goods, fees and discounts make the net sales of the summary; so does the staff page.
    void pagesAddUpToTheSummary_data() { shopsAndPeriods(); }
    void pagesAddUpToTheSummary()
    {
        QFETCH(long long, shopId);
        QFETCH(int, days);
        start();
        const Json range = period(shopId, dayStart(days), todayEnd());
        // When a request fails, data() is null and so is its "amount"; cents() then gives -1 and
        // the check that net is positive fails.
        const long long net = cents(data("POST", "/m/zorvApp/sale/getZorvSell", range)["amount"]);
        const long long goods = cents(data("POST", "/m/zorvApp/sale/getGoodsSell", range)["total"]);
        const long long fees = cents(data("POST", "/m/zorvApp/sale/getFeeSell", range)["total"]);
        const long long discounts = cents(data("POST", "/m/zorvApp/sale/getDiscount", range)["total"]);
        const long long staff = cents(data("POST", "/m/zorvApp/sale/getUserSell", range)["total"]);
        QVERIFY(net > 0);
        // The discount total is added with its own sign. Goods of 10000 cents, fees of 500 and
        // discounts of -1000 would have to meet a net of 9500.
        QCOMPARE(goods + fees + discounts, net);
        QCOMPARE(staff, net);
    }

    // Each row pairs an area with a user who has shifts there, as the history is asked for by
    // both.
    void shiftPaymentsAreNetSales_data()
    {
        QTest::addColumn<long long>("areaId");
        QTest::addColumn<long long>("userId");
        QTest::newRow("manager, City centre") << 1LL << 101LL;
        QTest::newRow("cashier, City centre") << 1LL << 102LL;
        QTest::newRow("barista, Riverside") << 2LL << 201LL;
        QTest::newRow("cashier, Riverside") << 2LL << 203LL;
    }
    // Reads up to eight shifts of the user from the history, then fetches each by id, because the
    // payments and the cash figures are taken from the single shift.
    void shiftPaymentsAreNetSales()
    {
        QFETCH(long long, areaId);
        QFETCH(long long, userId);
        start();
        const Json shifts = data("GET", "/m/zorvApp/employeeFlow/history?setAreaId=" + std::to_string(areaId) + "&userId="
                                            + std::to_string(userId) + "&pageNum=1&pageSize=8");
        QVERIFY(shifts.is_object() && !shifts["list"].empty());
        // Shifts without sales are allowed and must balance at zero. The counter makes sure that
        // at least one shift put real amounts through the checks.
        int withSales = 0;
        for (const Json& row : shifts["list"]) {
            const Json shift = data("GET", "/m/zorvApp/employeeFlow/getOne?userDutyId=" + std::to_string(row["id"].get<long long>()));
            QVERIFY(shift.is_object());
            const Json& summary = shift["salesSummary"];
            long long payments = 0;
            for (const Json& line : summary["list"])
                payments += cents(line["valueAmount"]);
            const long long net = cents(summary["netProfit"]);
            // Sales of 200.00 with a rebate of 10.00 and a refund of 5.00 must give a net of
            // 185.00. Rebate and refund are therefore sent as positive amounts here, unlike the
            // cash lines below.
            QCOMPARE(net, cents(summary["totalSales"]) - cents(summary["totalRebateAmount"]) - cents(summary["refund"]));
            QCOMPARE(payments, net);
            // In spite of its name, payType holds an amount here.
            QCOMPARE(cents(summary["payType"]), net);
            // The drawer holds the starting cash, the cash taken less the cash paid back, pay-ins
            // less pay-outs and remittances.
            const Json& cash = shift["currencyList"];
            long long drawer = 0;
            // All six groups are added, so money leaving the drawer has to arrive with a minus
            // sign: 100.00 at the start, 50.00 taken, -5.00 paid back and -20.00 remitted make
            // 125.00. Lines under "bAmount" keep their amount in a field of that same name, the
            // others in "amount".
            for (const char* key : {"bAmount", "cashPayment", "cashRefund", "cashReceipts", "cashDisbursements", "cashRemittance"})
                for (const Json& line : cash[key])
                    drawer += cents(line[std::string(key) == "bAmount" ? "bAmount" : "amount"]);
            QCOMPARE(cents(cash["pAmount"][0]["pAmount"]), drawer);
            if (cents(summary["totalSales"]) > 0)
                ++withSales;
        }
        QVERIFY(withSales > 0);
    }

    void stockListHoldsEveryStockKeptGoods()
    {
        start();
        // The page has to hold the whole list. A goods item left for a second page would look like
        // a missing one below.
        const Json rows = data("POST", "/m/zorvApp/skuStock/skuStock",
                               Json {{"pageNum", 1}, {"pageSize", 100}, {"search", ""}, {"setAreaId", 1}, {"shopId", 11}});
        QVERIFY(rows.is_array());
        std::set<std::string> listed;
        for (const Json& row : rows)
            listed.insert(row["goodsName"].get<std::string>());
        // The count in a set is 0 or 1, and stockTracked turns into the same numbers. So goods
        // whose stock is kept must be listed and the others must not.
        for (const DemoCatalogue::Goods& g : DemoCatalogue::goods())
            QVERIFY2(listed.count(g.name) == size_t(g.stockTracked), g.name.c_str());
        // The newly listed goods item has no stock record: it is listed without a figure.
        for (const Json& row : rows)
            if (row["goodsName"] == "Oat milk carton")
                QVERIFY(row["stock"].is_null());
    }

    void stockListSearchIgnoresCase_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("as written") << "House blend" << QStringList {"House blend beans"};
        QTest::newRow("lower case") << "house blend" << QStringList {"House blend beans"};
        QTest::newRow("upper case") << "BEANS" << QStringList {"House blend beans", "Decaf beans"};
        // The search text runs across the space between two words, so the match is on the whole
        // name and not word by word.
        QTest::newRow("mixed, inside a name") << "mILK cA" << QStringList {"Oat milk carton"};
        QTest::newRow("nothing") << "zebra" << QStringList {};
    }
    void stockListSearchIgnoresCase()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, found);
        start();
        const Json rows = data("POST", "/m/zorvApp/skuStock/skuStock",
                               Json {{"pageNum", 1}, {"pageSize", 100}, {"search", search.toStdString()}, {"shopId", 12}});
        QStringList names;
        for (const Json& row : rows)
            names << QString::fromStdString(row["goodsName"].get<std::string>());
        // Comparing the lists also fixes the order of the rows: "BEANS" has to find the house
        // blend before the decaf.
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
    // Adds up what the shop's orders still await for each SKU, compares that with the editor's
    // figures, then books a delivery and looks again.
    void onTheWayIsWhatOpenOrdersAwait()
    {
        QFETCH(long long, shopId);
        start();
        const Json orders = data("POST", "/m/app/stockPurchase/list",
                                 Json {{"pageNum", 1}, {"pageSize", 1000}, {"shopIds", Json::array({shopId})}, {"status", Json::array({1, 2})}});
        QVERIFY(orders.is_object() && !orders["list"].empty());
        std::map<long long, long long> awaited;  // hundredths
        Json open;
        for (const Json& row : orders["list"]) {
            const Json order = data("GET", "/m/app/stockPurchase/getOne?id=" + std::to_string(row["id"].get<long long>()));
            // Several orders may hold the same SKU, so the open quantities are summed. cents()
            // serves for quantities as well: 10.00 ordered and 4.00 received add 600.
            for (const Json& line : order["detailList"])
                awaited[line["goodsSkuId"].get<long long>()] += cents(line["totalNum"]) - cents(line["receiveNum"]);
            // Keeps the first order in full, because the delivery further down needs its id and
            // the id of its first line.
            if (open.is_null())
                open = order;
        }
        Json ids = Json::array();
        for (const auto& [skuId, quantity] : awaited)
            ids.push_back(skuId);
        const Json sku = data("POST", "/m/app/stockPurchase/skuDetail", Json {{"goodsSkuIds", ids}, {"shopId", shopId}, {"sysTenantId", DemoTenant::tenantId}});
        // One entry per requested SKU is expected. With equal sizes, the loop below also covers
        // all of the awaited quantities.
        QCOMPARE(sku.size(), awaited.size());
        bool someOnTheWay = false;
        for (const Json& entry : sku) {
            QCOMPARE(cents(entry["onWay"]), awaited[entry["goodsSkuId"].get<long long>()]);
            someOnTheWay = someOnTheWay || cents(entry["onWay"]) > 0;
        }
        // At least one quantity must be above zero, or the comparison would only have matched
        // zeros.
        QVERIFY(someOnTheWay);

        // Receiving 1 of an open order's first line leaves 1 less on the way.
        const Json& line = open["detailList"][0];
        const long long skuId = line["goodsSkuId"].get<long long>();
        // The quantity goes out as a text, "1.00", and purchaseDetailId names the order line that
        // the delivery belongs to.
        const Json receive {{"detailList", Json::array({Json {{"goodsSkuId", skuId}, {"num", "1.00"}, {"purchaseDetailId", line["id"]}}})},
                            {"purchaseId", open["id"]}, {"shopId", shopId}, {"memo", ""}, {"type", 1}, {"userName", "Demo Owner"}};
        QCOMPARE(call("POST", "/m/app/stockPurchase/addRe", receive).value("code", 0), 200);
        const Json after = data("POST", "/m/app/stockPurchase/skuDetail", Json {{"goodsSkuIds", Json::array({skuId})}, {"shopId", shopId}});
        // awaited still holds the figure from before the delivery, and one piece is 100
        // hundredths.
        QCOMPARE(cents(after[0]["onWay"]), awaited[skuId] - 100);
    }

    // Every SKU code a document or picker carries is the catalogue's code of that SKU.
    void documentSkusAreTheCatalogues()
    {
        start();
        // Collects the pairs from all sources first and checks them in one loop at the end. The
        // text only tells a failure message where a pair came from.
        std::vector<std::pair<std::string, Json>> seen;  // where, {goodsSkuId, sku}
        for (const char* path : {"/m/app/stockChange/listSku?shopId=11", "/m/app/stockPurchase/listSku?shopId=11"})
            for (const Json& row : data("GET", path))
                seen.push_back({path, Json {row["goodsSkuId"], row["goodsSkuSku"]}});
        for (long long type : {1LL, 2LL}) {  // goods receipts and losses
            const Json list = data("POST", "/m/app/stockChange/list",
                                   Json {{"pageNum", 1}, {"pageSize", 5}, {"search", ""}, {"shopIds", Json::array({11, 12, 21})}, {"type", type}});
            QVERIFY(list.is_object() && !list["list"].empty());
            for (const Json& row : list["list"])
                for (const Json& line : data("GET", "/m/app/stockChange/getOne?id=" + std::to_string(row["id"].get<long long>()))["changeDetails"])
                    seen.push_back({"stock document " + std::to_string(type), Json {line["goodsSkuId"], line["sku"]}});
        }
        const Json orders = data("POST", "/m/app/stockPurchase/list", Json {{"pageNum", 1}, {"pageSize", 5}, {"shopIds", Json::array({11})}});
        for (const Json& row : orders["list"])
            for (const Json& line : data("GET", "/m/app/stockPurchase/getOne?id=" + std::to_string(row["id"].get<long long>()))["detailList"])
                seen.push_back({"purchase order", Json {line["goodsSkuId"], line["sku"]}});
        // Guards against passing with few or no pairs, since an empty answer would add nothing to
        // the list.
        QVERIFY(seen.size() > 100);
        for (const auto& [where, pair] : seen) {
            const DemoCatalogue::Sku* sku = catalogueSku(pair[0].get<long long>());
            // The lookup may give nullptr for an unknown id, so this check has to come before
            // sku->sku is read.
            QVERIFY2(sku, (where + " " + pair.dump()).c_str());
            QVERIFY2(pair[1] == sku->sku, (where + " " + pair.dump() + " against " + sku->sku).c_str());
        }
    }

    // The bodies are kept as raw JSON text, which a data column can hold without declaring another
    // type, and are parsed in the test.
    void goodsRefusalsSayTheGoodsIsMissing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("detail") << "/m/app/goods/getGoodsDetail" << QByteArray(R"({"goodsId":999999})");
        QTest::newRow("save") << "/m/app/goods/updateGoods" << QByteArray(R"({"id":999999,"name":"Gone"})");
    }
    void goodsRefusalsSayTheGoodsIsMissing()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        start();
        const Json answer = call("POST", path.toStdString(), Json::parse(body.toStdString()));
        QCOMPARE(answer.value("code", 0), DemoGoods::goodsMissingCode);
        // The constant alone would follow any change of its value. The literal fixes the number
        // that goes over the wire.
        QCOMPARE(answer.value("code", 0), 20075);
        QCOMPARE(QString::fromStdString(answer.value("msg", "")), QStringLiteral("The product does not exist"));
    }

    // The demo answers in the language of the sign-in: a refused sign-in in the language it sent,
    // the end of an expired session and the statistics' week labels in the session's.
    void messagesInTheSignInLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("wrongPassword");
        QTest::addColumn<QString>("expired");
        QTest::addColumn<QString>("weekMark");
        QTest::newRow("English") << "en_GB" << "Account or password error" << "Login has expired, please log in again!" << "–";
        QTest::newRow("German") << "de_DE" << "Konto oder Passwort falsch"
                                << "Die Anmeldung ist abgelaufen, bitte melden Sie sich erneut an!" << "–";
        QTest::newRow("Simplified Chinese") << "zh_CN" << "账号或密码错误" << "登录已过期，请重新登录！" << "至";
        // A language the demo does not know is accepted at sign-in and answered in English.
        QTest::newRow("unknown: English") << "xx_XX" << "Account or password error" << "Login has expired, please log in again!" << "–";
    }
    void messagesInTheSignInLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, wrongPassword);
        QFETCH(QString, expired);
        QFETCH(QString, weekMark);
        start(language.toStdString());
        // Kept because the token is replaced by a stale one further down and the session is needed
        // again after that.
        const std::string live = token;

        // A refused sign-in leaves the stored token alone, so the statistics request that follows
        // still runs in the session opened by start().
        const Json refused = signInAs("not the password", language.toStdString());
        QCOMPARE(refused.value("code", 0), 20027);
        QCOMPARE(QString::fromStdString(refused.value("msg", "")), wrongPassword);

        const Json month = data("POST", "/m/zorvApp/sale/getZorvSell", period(11, dayStart(20), todayEnd(), "WEEK"));
        QVERIFY(month.is_object() && !month["saleList"].empty());
        for (const Json& row : month["saleList"]) {
            // The chart cuts the label at fixed places: one mark between two days.
            const QString label = QString::fromStdString(row["date"].get<std::string>());
            // Two dates of ten characters and one mark make 21, with the mark at index 10. The
            // size is counted on the QString, where the dash and the Chinese character are one
            // unit each; in UTF-8 both take three bytes.
            QCOMPARE(label.size(), 21);
            QCOMPARE(label.mid(10, 1), weekMark);
        }

        // No session belongs to this token, yet the refusal must come in the language of the
        // sign-in. The demo therefore has to remember the language apart from the token.
        token = "stale";
        const Json stale = call("GET", "/m/zorvApp/skuStock/shopList?sysTenantId=5&userId=17");
        QCOMPARE(stale.value("code", 0), DemoTenant::expiredTokenCode);
        QCOMPARE(QString::fromStdString(stale.value("msg", "")), expired);

        // A later sign-in in another language speaks that one.
        token = live;
        // The new token is not stored, because only the change of language matters. The stale
        // token set next must now be refused in French.
        QVERIFY(signInAs(DemoTenant::password, "fr_FR").value("code", 0) == 200);
        token = "stale";
        QCOMPARE(QString::fromStdString(call("GET", "/m/zorvApp/skuStock/shopList").value("msg", "")),
                 QStringLiteral("La connexion a expiré, veuillez vous reconnecter !"));
    }
};

QTEST_MAIN(TestDemoFigures)
#include "tst_demo_figures.moc"
