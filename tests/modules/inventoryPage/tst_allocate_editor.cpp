/*
 * Qt Test cases that drive the controller behind the /allocate-add page against a fake back
 * office, checking both the controller's state and the requests the server recorded. Each test
 * starts with open(), which builds a fresh world, pushes the editor route and by default waits for
 * its load; setLines() and fillForm() then supply goods, shop and date. The server is shared by
 * the whole class, so answers scripted by one test must be taken out again in cleanup() before the
 * next test or data row runs.
 */
#include "AllocateTestWorld.h"

#include "constant/HttpsCodeMap.h"

#include <QPushButton>

using namespace allocatetest;
using namespace inventorytest;
using namespace inventorytest::ui;
using namespace testsupport;

namespace {

const std::string stockPath = "/m/app/stockInOut/skuStock";
const std::string addPath = "/m/app/stockInOut/add";

}  // namespace

// The transfer editor's controller over the demo transfer family: destinations, stock, checks
// and both kinds of submission.
class TestAllocateEditor : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    // Built anew by open() and dropped in cleanup(). Declared after the server it uses, so it is
    // also destroyed before it.
    std::unique_ptr<InventoryWorld> world;
    std::optional<QVariant> result;

    AllocateAddController* c() { return toolkit::find<AllocateAddController>(); }

    // Opens the editor from a blank list page on shop `shopId`; `loaded` waits for the destinations.
    void open(long long shopId = 7, bool loaded = true)
    {
        std::vector<toolkit::RouteEntry> routes = allocateRoutes();
        world = std::make_unique<InventoryWorld>(server, routes, QStringLiteral("/sale"), shop(shopId));
        result.reset();
        // Read only now because the world above must exist first: it is what receives the source
        // shop.
        InventoryEditorArgs args {ScreenWorld::home()->userDetail, ScreenWorld::home()->saleShop};
        toolkit::Navigator::instance().toNamed(QStringLiteral("/allocate-add"), QVariant::fromValue(args)).then(
            world->page(), [this](const QVariant& value) { result = value; });
        QVERIFY(c());
        if (loaded)
            QTRY_VERIFY(c()->isLoaded());
    }
    // Lines of the demo's SKUs with these quantities, as the goods picker hands them back.
    void setLines(const QStringList& quantities)
    {
        // The two lists of the result run in parallel: quantity i belongs to demo SKU i. More
        // quantities than the demo has SKUs makes at() throw, and an empty list applies a result
        // without lines.
        GoodsPickerResult picked;
        size_t index = 0;
        for (const QString& q : quantities) {
            picked.selectGoods.push_back(PurchaseGoodModel::fromJson(DemoInventory::skuLines().at(index++)));
            picked.numController.push_back(std::make_shared<toolkit::TextEditingController>(q));
        }
        c()->applyPickerResult(picked);
    }
    // Leaves nothing for checkData() to object to, provided the quantities themselves are valid.
    void fillForm(long long destination, const QStringList& quantities)
    {
        c()->chooseShop(destination);
        c()->chooseDate(QDate::currentDate());
        setLines(quantities);
    }
    QString toast() const { return world->toast(); }
    static long long sku(size_t index = 0) { return DemoInventory::skuLines().at(index)["goodsSkuId"].get<long long>(); }

private slots:
    void initTestCase()
    {
        installEnglish();
        useTimeZone("UTC");
        installDemo(server);
        QVERIFY(server.start() > 0);
    }
    void cleanup()
    {
        // Requests still under way are waited out while their world exists, so that none of them
        // runs on into the next test.
        QVERIFY(testsupport::waitForRequestsToEnd());
        world.reset();
        server.clearScripts();
        installDemo(server);
    }

    // Areas in answer order, their shops one area after the other, the source shop nowhere.
    void destinationsLeaveTheSourceOut()
    {
        open(7);
        const auto areaRequests = server.requestsTo("/m/app/common/areaList");
        QCOMPARE(areaRequests.size(), size_t(1));
        QCOMPARE(areaRequests[0].params.at("sysTenantId"), std::string("11"));
        const auto shopRequests = server.requestsTo("/m/app/common/shopList");
        // One shop request goes out for each area of the area answer, here 3 and then 4.
        QCOMPARE(shopRequests.size(), size_t(2));
        QCOMPARE(shopRequests[0].query, std::string("sysTenantId=11&setAreaId=3"));
        QCOMPARE(shopRequests[1].query, std::string("sysTenantId=11&setAreaId=4"));
        QStringList names;
        for (const auto& s : c()->storeMenuList)
            names << s.name + QString::number(s.id);
        // Area 3 holds shops 3 and 7, area 4 holds 9 and 10; with source 7 left out, 3, 9 and 10
        // remain in that order. The id is appended because two shops are called Pier.
        QCOMPARE(names, (QStringList {"Quay3", "Mill9", "Pier10"}));
        QCOMPARE(c()->startStore, (Json {{"id", 7}, {"name", "Pier"}}));
        // The source's own area offers only the other shop of it.
        c()->chooseArea(3);
        QCOMPARE(c()->storeMenuList.size(), size_t(1));
        QCOMPARE(c()->storeMenuList[0].id, 3LL);
        QCOMPARE(c()->endStoreName(), T("请选择目标门店"));
    }

    // A shop chosen from the first menu brings its area; choosing an area afterwards asks for a shop again.
    void shopBringsItsAreaAndAnAreaResetsTheShop()
    {
        open(7);
        c()->chooseShop(9);
        QCOMPARE(c()->endAreaName(), QStringLiteral("South"));
        QCOMPARE(c()->endAreaId, 4LL);
        QCOMPARE(c()->endStoreId, 9LL);
        c()->chooseArea(3);
        QCOMPARE(c()->endStoreName(), T("请选择目标门店"));
        QCOMPARE(c()->endStoreId, 0LL);
        // Date and lines are filled in so that the missing shop is the one thing left for
        // checkData() to refuse.
        c()->chooseDate(QDate::currentDate());
        setLines({"2"});
        world->overlay()->dismiss();
        QVERIFY(!c()->checkData());
        QCOMPARE(toast(), T("请选择目标门店"));
    }

    // The stock request and the submission carry the wire names as the service knows them.
    void submissionBodies_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("confirmed: type 1") << 1;
        QTest::newRow("send and receive: type 2") << 2;
    }
    void submissionBodies()
    {
        QFETCH(int, type);
        open(3);
        c()->memoController.setText(QStringLiteral("For the weekend"));
        // Drops what the load sent, so the requests looked at below come from filling in and
        // submitting the form.
        server.clearRequests();
        fillForm(7, {"5"});
        QTRY_VERIFY(!c()->goodStockList.empty());
        const auto stock = server.requestsTo(stockPath);
        QVERIFY(!stock.empty());
        // Filling the form may ask for stock more than once, so the last request is the one
        // compared. Its keys are spelled eshopId and sshopId, while the submission below uses
        // eShopId and sShopId; the two spellings must not be unified.
        QCOMPARE(stock.back().body, R"({"eshopId":7,"goodsSkuIds":[)" + std::to_string(sku()) + R"(],"sshopId":3})");
        const auto saved = valueOf(c()->allocateAdd(type));
        // The first half checks that the submission delivered a value, the second that this value
        // reports success.
        QVERIFY(saved && *saved);
        QCOMPARE(server.requestsTo(addPath).size(), size_t(1));
        const Json body = server.requestsTo(addPath)[0].json();
        QStringList keys;
        for (auto it = body.begin(); it != body.end(); ++it)
            keys << QString::fromStdString(it.key());
        // The order counts as well as the names: sSetAreaId stands before dSetAreaId, so this is
        // the order of sending and not an alphabetical one.
        QCOMPARE(keys, (QStringList {"changeTime", "eShopId", "eShopName", "memo", "sShopId", "sShopName", "stockInOutDetails",
                                     "sSetAreaId", "sSetAreaName", "dSetAreaId", "dSetAreaName", "sysTenantId", "userDutyId",
                                     "userId", "userName", "type"}));
        QCOMPARE(body["eShopId"], Json(7));
        QCOMPARE(body["sShopId"], Json(3));
        QCOMPARE(body["eShopName"], Json("Pier"));
        QCOMPARE(body["dSetAreaId"], Json(3));
        QCOMPARE(body["memo"], Json("For the weekend"));
        // The chosen day is sent as the seconds of its midnight. In the UTC zone set by
        // initTestCase(), 9 March 2026 would go out as 1773014400.
        QCOMPARE(body["changeTime"], Json(QDateTime(QDate::currentDate(), QTime(0, 0)).toSecsSinceEpoch()));
        QCOMPARE(body["type"], Json(type));
        const Json& line = body["stockInOutDetails"][0];
        // Compared as text because Json treats 0 and 0.0 as equal; only dump() shows that
        // receiveNum is written as an integer and totalNum as a real.
        QCOMPARE(line["receiveNum"].dump(), std::string("0"));
        QCOMPARE(line["totalNum"].dump(), std::string("5.0"));
        QCOMPARE(line["cost"], DemoInventory::skuLines().at(0)["price"]);
        QCOMPARE(line["goodsSkuId"], Json(sku()));
    }

    // Two destination shops named alike in different areas: the one chosen, and its area, are sent.
    void theChosenShopIsSentNotItsName()
    {
        open(7);
        // Shop 10 shares the name Pier with source shop 7 but lies in area 4. A lookup by name
        // could end at shop 7 and area 3.
        fillForm(10, {"1"});
        QVERIFY(c()->checkData());
        c()->allocateAdd(1);
        // The returned value is not awaited here, so the test polls until the request has arrived.
        QTRY_COMPARE(server.requestsTo(addPath).size(), size_t(1));
        const Json body = server.requestsTo(addPath)[0].json();
        QCOMPARE(body["eShopId"], Json(10));
        QCOMPARE(body["dSetAreaId"], Json(4));
        QCOMPARE(body["dSetAreaName"], Json("South"));
    }

    // An empty toast marks a row that checkData() must accept; the others each break one rule.
    void checks_data()
    {
        QTest::addColumn<bool>("shop");
        QTest::addColumn<bool>("date");
        QTest::addColumn<QStringList>("quantities");
        QTest::addColumn<QString>("toast");
        QTest::newRow("no shop") << false << true << QStringList {"1"} << T("请选择目标门店");
        QTest::newRow("no date") << true << false << QStringList {"1"} << T("请选择日期");
        QTest::newRow("no lines") << true << true << QStringList {} << T("请选择商品1");
        QTest::newRow("an empty line") << true << true << QStringList {"1", ""} << T("商品数量不为0或空");
        // Zero is judged by value, not by spelling, and one such line is enough to refuse the form
        // although the other is valid.
        QTest::newRow("a zero line") << true << true << QStringList {"0.00", "2"} << T("商品数量不为0或空");
        // Each line is exactly at its own maximum, but together they make 1999998, which is over
        // the limit for the sum.
        QTest::newRow("two full lines") << true << true << QStringList {"999999", "999999"} << T("商品数量总和不能超过999999");
        QTest::newRow("a trailing point") << true << true << QStringList {"1."} << QString();
    }
    void checks()
    {
        QFETCH(bool, shop);
        QFETCH(bool, date);
        QFETCH(QStringList, quantities);
        QFETCH(QString, toast);
        open(7);
        if (shop)
            c()->chooseShop(3);
        if (date)
            c()->chooseDate(QDate::currentDate());
        setLines(quantities);
        // Clears whatever the steps above may have shown, so that a toast found afterwards comes
        // from checkData().
        world->overlay()->dismiss();
        QCOMPARE(c()->checkData(), toast.isEmpty());
        QCOMPARE(this->toast(), toast);
    }

    void quantityCapAndTotal()
    {
        open(7);
        setLines({"", "2.5"});
        // The empty line adds nothing, and the sum is written with two decimals.
        QCOMPARE(c()->totalNum(), QStringLiteral("2.50"));
        c()->numController[0]->setText(QStringLiteral("1000000"));
        QCOMPARE(c()->numController[0]->text(), QStringLiteral("999999"));
        QCOMPARE(toast(), T("数量最大为999999"));
        // 999999 + 2.5: the cap holds for a single line, not for the displayed total. A sum this
        // large is turned away only by checkData().
        QCOMPARE(c()->totalNum(), QStringLiteral("1000001.50"));
        setLines({});
        // Without lines the total is an empty text, not 0.00.
        QCOMPARE(c()->totalNum(), QString());
    }

    // A refusal shows the standard failure text, except a failed request (-1), which shows its msg
    // alone; the form stays for another try.
    void refusalToastsItsFailureText_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        const QString code = QStringLiteral(" ") + T("错误码") + QStringLiteral(":");
        // The server sends "Stock is locked" for every row. For 500 the text of the code table
        // takes its place, for 4711 the message itself is shown, both followed by the code.
        QTest::newRow("500: the table's text") << 500 << *HttpsCodeMap().text(500) + code + QStringLiteral("500");
        QTest::newRow("4711: the answer's msg") << 4711 << QStringLiteral("Stock is locked") + code + QStringLiteral("4711");
        QTest::newRow("-1: the answer's msg alone") << -1 << QStringLiteral("Stock is locked");
    }
    void refusalToastsItsFailureText()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        open(7);
        server.onEnvelope("POST", addPath, code, "Stock is locked");
        fillForm(3, {"1"});
        const auto saved = valueOf(c()->allocateAdd(1));
        QVERIFY(saved && !*saved);
        QCOMPARE(toast(), text);
        // Submitting must be possible again after a refusal, otherwise the form would stay open
        // but dead.
        QVERIFY(c()->canSubmit);
        QCOMPARE(world->screen.route(), QStringLiteral("/allocate-add"));
    }

    // Only the latest stock answer reaches the lines: a slow answer for an earlier shop is dropped.
    void aLateStockAnswerIsDropped()
    {
        open(7);
        setLines({"1"});
        // The demo's stock answer has to be in before the handler is replaced, so that it cannot
        // be mistaken for one of the two answers compared below.
        QTRY_VERIFY(!c()->goodStockList.empty());
        server.on("POST", stockPath, [](const FakeBackOffice::Request& r) {
            const long long shopId = r.json().value("eshopId", 0LL);
            // The destination stock tells the answers apart: 111.0 can only belong to shop 3,
            // 999.5 to the shop chosen after it.
            const Json entry = {{"goodsSkuId", sku()}, {"cost", 2}, {"sstock", 40.0}, {"estock", shopId == 3 ? 111.0 : 999.5}};
            return FakeBackOffice::json(FakeBackOffice::envelope(200, "ok", Json::array({entry})));
        });
        // Holds back shop 3's request alone; the one for shop 9 passes and is answered first.
        server.hold(stockPath, [](const FakeBackOffice::Request& r) { return r.json().value("eshopId", 0LL) == 3; });
        c()->chooseShop(3);
        // Shop 3's request must have reached the server before the next choice, or the two would
        // not overlap.
        QTRY_COMPARE(server.heldCount(stockPath), 1);
        c()->chooseShop(9);
        QTRY_COMPARE(c()->stockText(sku(), false), QStringLiteral("999.5"));
        server.release(stockPath);  // the shop chosen first answers last
        // Without this wait the next check could pass before the late answer had arrived at all.
        QVERIFY(waitUntilQuiet());
        QCOMPARE(c()->stockText(sku(), false), QStringLiteral("999.5"));
        // The flag selects the side: true reads the source's sstock, false the destination's
        // estock.
        QCOMPARE(c()->stockText(sku(), true), QStringLiteral("40.0"));
        QCOMPARE(c()->goodCostMap.at(sku()), 2.0);  // an integral cost is read as a real
    }

    // A failed shop list keeps nothing of the load; the retry loads everything again.
    void aFailedShopListFailsTheLoad()
    {
        server.onEnvelope("GET", "/m/app/common/shopList", 4712, "Area closed");
        // The failing answer is scripted before opening because the load starts with the page. The
        // wait for isLoaded() is switched off, as this load ends in loadFailed().
        open(7, false);
        QTRY_VERIFY(c()->loadFailed());
        QCOMPARE(toast(), QStringLiteral("Area closed ") + T("错误码") + QStringLiteral(":4712"));
        // The area request itself succeeded, yet its areas are not kept either: the load is all or
        // nothing.
        QVERIFY(c()->endStoreList.empty() && c()->areaList.empty());
        // Removes the failing answer and puts the demo's back, so that the retry meets a working
        // server.
        server.clearScripts();
        installDemo(server);
        world->overlay()->dismiss();
        c()->retryLoad();
        QTRY_VERIFY(c()->isLoaded());
        QCOMPARE(c()->endStoreList.size(), size_t(3));
    }

    void aBadAreaEntryFailsTheLoad()
    {
        // The envelope reports success, but the id is a string where the demo's areas carry a
        // number. The unreadable entry is treated like a failed request, hence the -1 in the
        // toast.
        server.onEnvelope("GET", "/m/app/common/areaList", 200, "ok", json(R"([{"id":"3","name":"North"}])"));
        open(7, false);
        QTRY_VERIFY(c()->loadFailed());
        QCOMPARE(toast(), T("网络请求超时") + QStringLiteral(" ") + T("错误码") + QStringLiteral(":-1"));
    }
};

QTEST_MAIN(TestAllocateEditor)
#include "tst_allocate_editor.moc"
