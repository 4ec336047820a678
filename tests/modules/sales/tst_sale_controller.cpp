/*
 * Tests SaleController without a view, against a fake back office and a fixed clock. A load runs
 * in steps: the shop list settles the selected shop, the sales summary is asked for that shop, and
 * the breakdowns follow once the summary has succeeded. Cases script the answers, may preselect a
 * shop through HomeController, and then open the controller, which starts the load. They wait on
 * its loading flag or its visibility values and compare its state with the request log, the stored
 * preference and the toast. Scripts and selection must therefore be in place before open().
 */
#include "constant/HttpsCodeMap.h"
#include "constant/Messages.h"
#include "modules/sales/sale/SaleController.h"
#include "services/session/HomeController.h"
#include "support/SessionTestSupport.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/Registry.h"
#include "toolkit/Translations.h"

#include <QtTest>

#include <ctime>

using namespace testsupport;
using Envelope = FakeBackOffice;

namespace {

Json saleControllerJson(const char* text)
{
    return Json::parse(text);
}

// The first area has no shops, so the first one that can be picked is shop 21 in area 2. Shop 22
// is there for the case where a stored selection is not the first in the list.
const Json areas = Json::parse(R"([
  {"setAreaId": 1, "setAreaName": "North", "zorvShopList": []},
  {"setAreaId": 2, "setAreaName": "Harbour", "zorvShopList": [
     {"shopId": 21, "shopName": "Pier"}, {"shopId": 22, "shopName": "Dock"}]}])");

const Json summaryData = Json::parse(R"({"num": 12, "amount": 345.5, "aveAmount": 28.79,
  "saleList": [{"date": "2024-05-15 09", "amount": 100, "aveAmount": 10, "num": 10}]})");

// Staff and discount have rows but only zero amounts, so those two sections must stay hidden while
// goods and types show.
const Json breakdownData = Json::parse(R"({
  "Fee": [{"feeName": "Service", "amount": 5}],
  "Goods": [{"goodsName": "Tea", "num": 3, "refundNum": 0, "amount": 30}],
  "Type": [{"typeId": 0, "typeName": "", "num": 3, "amount": 30}],
  "User": [{"userName": "Ann", "amount": 0}],
  "Discount": [{"typeName": "Happy hour", "num": 1, "amount": 0}]})");

}  // namespace

class TestSaleController : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    std::unique_ptr<SessionWorld> world;

    HomeController* home() { return SessionWorld::home(); }

    // The controller goes into the registry, where cleanup() finds it again to cancel its
    // requests. The cases use the returned pointer but do not delete it.
    SaleController* open()
    {
        return toolkit::Registry::instance().put(new SaleController);
    }

    // Cases call this first and then script single paths again; the later script for a path is the
    // one that answers.
    void scriptHappyPath()
    {
        server.onEnvelope("GET", "/m/zorvApp/sale/getSetAreaShop", 200, "ok", areas);
        server.onEnvelope("POST", "/m/zorvApp/sale/getZorvSell", 200, "ok", summaryData);
        server.onEnvelope("POST", "/m/zorvApp/sale/getZorvSellBreakdown", 200, "ok", breakdownData);
    }

    // Returns when loading has ended, whether it succeeded or failed, so callers check
    // summaryFailed() themselves. The loading flag must already be up when this is called, or it
    // returns at once. On a timeout the macro leaves only this function, and the case goes on with
    // its next line.
    static void waitLoaded(SaleController* c) { QTRY_VERIFY_WITH_TIMEOUT(!c->summaryLoading(), testsupport::waitMs(20000)); }

private slots:
    void initTestCase()
    {
        // The zone must be set before the first date is converted, as tzset() makes the C library
        // read TZ again. The expected timestamps and the offset header hold for Shanghai only.
        qputenv("TZ", "Asia/Shanghai");
        tzset();
        // Local time in Shanghai, so "today" runs from 1715702400 (midnight) to 1715788799, which
        // is 86399 seconds later. These are the bounds expected in the sales request.
        const QDateTime fixed = QDateTime::fromString(QStringLiteral("2024-05-15 14:30:00"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        StatisticsRange::clock() = [fixed] { return fixed; };
        Messages::install();
        // The expected toast texts are the English ones, such as "Error code:500".
        toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
        QVERIFY(server.start() > 0);
    }

    void init()
    {
        server.clearScripts();
        server.clearRequests();
        world = std::make_unique<SessionWorld>(server);
        // The token and the user's ids must be there before a controller opens: the token goes out
        // as a header, id 17 and tenant 5 as parameters of the shop request.
        home()->setToken(QStringLiteral("tok-1"));
        home()->userDetail = UserDetail::fromJson(saleControllerJson(R"({"id": 17, "sysTenantId": 5})"));
    }
    // Runs after failed cases too, so the controller may be missing and is looked up with tryFind.
    // Requests are cancelled and waited for before the registry and then the world are taken down.
    void cleanup()
    {
        // Nothing of this case may reach the next one's request log.
        if (auto* c = toolkit::Registry::instance().tryFind<SaleController>())
            c->cancelInFlight();
        QVERIFY(waitForRequestsToEnd());
        toolkit::Registry::instance().resetForTests();
        world.reset();
    }

    // The first area with a shop gives the selection; an area before it whose shop list is
    // empty, missing or not a list is passed over.
    void firstStartPicksAndStoresTheFirstShop_data()
    {
        QTest::addColumn<QString>("firstArea");
        QTest::newRow("empty shop list") << R"({"setAreaId": 1, "setAreaName": "North", "zorvShopList": []})";
        QTest::newRow("no shop list") << R"({"setAreaId": 1, "setAreaName": "North"})";
        QTest::newRow("shop list null") << R"({"setAreaId": 1, "setAreaName": "North", "zorvShopList": null})";
        QTest::newRow("shop list a map") << R"({"setAreaId": 1, "setAreaName": "North", "zorvShopList": {"shopId": 11}})";
    }
    void firstStartPicksAndStoresTheFirstShop()
    {
        QFETCH(QString, firstArea);
        scriptHappyPath();
        // Works on a copy, so the shared list keeps its own first area for the other rows and
        // cases.
        Json listed = areas;
        listed[0] = Json::parse(firstArea.toStdString());
        server.onEnvelope("GET", "/m/zorvApp/sale/getSetAreaShop", 200, "ok", listed);
        SaleController* c = open();
        // The goods breakdown comes after the shop and summary steps, so once it shows, both of
        // those have finished and their requests are in the log.
        QTRY_COMPARE_WITH_TIMEOUT(c->itemsVisibility(), 1, testsupport::waitMs(20000));

        // Without a stored shop the list is asked for twice; with one chosen before opening,
        // storedShopIsCheckedAtEveryLoad expects a single request.
        QCOMPARE(server.requestsTo("/m/zorvApp/sale/getSetAreaShop").size(), size_t(2));
        const auto shopAsk = server.requestsTo("/m/zorvApp/sale/getSetAreaShop").front();
        QCOMPARE(shopAsk.params.at("sysTenantId"), std::string("5"));
        QCOMPARE(shopAsk.params.at("userId"), std::string("17"));
        QCOMPARE(home()->saleShop, saleControllerJson(R"({"setAreaId":2,"shopId":21,"setAreaName":"Harbour","shopName":"Pier"})"));
        // This compares the stored text itself, so the order of the keys counts as well.
        QCOMPARE(SessionWorld::pref("SelectStore"), QStringLiteral(R"({"setAreaId":2,"shopId":21,"setAreaName":"Harbour","shopName":"Pier"})"));

        const auto sell = server.requestsTo("/m/zorvApp/sale/getZorvSell");
        QCOMPARE(sell.size(), size_t(1));
        QCOMPARE(sell.front().header("token"), std::string("tok-1"));
        // Shanghai is eight hours ahead of UTC: 8 * 3600 * 1000 = 28800000 milliseconds, sent with
        // a minus sign.
        QCOMPARE(sell.front().header("offset"), std::string("-28800000"));
        // Today in Shanghai, hourly buckets, keys in the service's order.
        QCOMPARE(QString::fromStdString(sell.front().body),
                 QStringLiteral(R"({"endTime":1715788799,"groupDate":"HOURS","setAreaId":2,"shopId":21,"startTime":1715702400,"sysTenantId":5})"));
        QCOMPARE(c->summary(), summaryData);
        QVERIFY(!c->summaryFailed());
        QCOMPARE(c->categoryVisibility(), 1);
        QCOMPARE(c->staffVisibility(), 0);     // only zero amounts
        QCOMPARE(c->discountVisibility(), 0);  // only zero amounts
        QCOMPARE(c->selectDate(), QStringLiteral("05月15日"));
    }

    void storedShopIsCheckedAtEveryLoad_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        // The ids are still listed, so the selection stays on shop 22 and only its names are
        // brought up to date.
        QTest::newRow("listed under a new name") << R"({"setAreaId":2,"shopId":22,"setAreaName":"Old","shopName":"Old"})"
                                                 << R"({"setAreaId":2,"shopId":22,"setAreaName":"Harbour","shopName":"Dock"})";
        // Shop 99 is not in a list that is otherwise usable, so the selection moves to the first
        // listed shop. When the list cannot be used at all, the selection is kept; see
        // unusableShopCheckKeepsSelectStoreAndLoads.
        QTest::newRow("gone: first listed shop") << R"({"setAreaId":9,"shopId":99,"setAreaName":"X","shopName":"Y"})"
                                                 << R"({"setAreaId":2,"shopId":21,"setAreaName":"Harbour","shopName":"Pier"})";
    }
    void storedShopIsCheckedAtEveryLoad()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        scriptHappyPath();
        home()->setSaleShop(Json::parse(stored.toStdString()));
        SaleController* c = open();
        waitLoaded(c);
        QCOMPARE(home()->saleShop, Json::parse(expected.toStdString()));
        // The sales request must carry the shop that came out of the check, not the one stored
        // before it: 21 and not 99 in the second row.
        const Json body = server.requestsTo("/m/zorvApp/sale/getZorvSell").front().json();
        QCOMPARE(body["shopId"], home()->saleShop["shopId"]);
        QCOMPARE(server.requestsTo("/m/zorvApp/sale/getSetAreaShop").size(), size_t(1));
    }

    void tenantWithoutShopsShowsRetry_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("data");
        QTest::newRow("no shop in any area") << 200 << R"([{"setAreaId":1,"zorvShopList":[]}])";
        QTest::newRow("shop request fails") << 500 << "null";
    }
    void tenantWithoutShopsShowsRetry()
    {
        QFETCH(int, code);
        QFETCH(QString, data);
        server.onEnvelope("GET", "/m/zorvApp/sale/getSetAreaShop", code, "x", Json::parse(data.toStdString()));
        SaleController* c = open();
        // Nothing is stored in this case, so there is no earlier shop to fall back on and the load
        // ends as failed.
        QTRY_VERIFY_WITH_TIMEOUT(c->summaryFailed(), testsupport::waitMs(20000));
        QVERIFY(!c->summaryLoading());
        // Without a shop there are no ids to send, so the load must stop before the sales request.
        QVERIFY(server.requestsTo("/m/zorvApp/sale/getZorvSell").empty());
        // The retry icon starts over with the shop step once the service lists a shop.
        scriptHappyPath();
        c->retrySaleSummary();
        // The summary arrives before the breakdowns are asked for, so each gets its own wait.
        QTRY_COMPARE_WITH_TIMEOUT(c->summary(), summaryData, testsupport::waitMs(20000));
        QTRY_COMPARE_WITH_TIMEOUT(c->itemsVisibility(), 1, testsupport::waitMs(20000));
    }

    // A check of the stored shop that cannot be acted on keeps the stored selection (no null ids)
    // and the load goes on with it: the day's figures and breakdowns of that shop, no retry.
    void unusableShopCheckKeepsSelectStoreAndLoads_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("data");
        QTest::newRow("network failure") << -1 << "null";
        // The error code decides, not the data: shop 91 comes with a failed answer and must not be
        // selected.
        QTest::newRow("code 500 with areas") << 500 << R"([{"setAreaId":9,"zorvShopList":[{"shopId":91}]}])";
        QTest::newRow("empty area list") << 200 << "[]";
        QTest::newRow("areas without shops") << 200 << R"([{"setAreaId":1,"zorvShopList":[]}])";
        QTest::newRow("no list") << 200 << "null";
    }
    void unusableShopCheckKeepsSelectStoreAndLoads()
    {
        QFETCH(int, code);
        QFETCH(QString, data);
        const Json stored = saleControllerJson(R"({"setAreaId":2,"shopId":21,"setAreaName":"Harbour","shopName":"Pier"})");
        // This both selects the shop and stores it. The stored text may appear a little later, so
        // it is waited for before it is read as the reference.
        home()->persistSelectedShop(stored, QStringLiteral("sale"));
        QTRY_VERIFY(!SessionWorld::pref("SelectStore").isEmpty());
        const QString before = SessionWorld::pref("SelectStore");
        scriptHappyPath();
        server.onEnvelope("GET", "/m/zorvApp/sale/getSetAreaShop", code, "x", Json::parse(data.toStdString()));
        SaleController* c = open();
        QTRY_COMPARE_WITH_TIMEOUT(c->summary(), summaryData, testsupport::waitMs(20000));
        QTRY_COMPARE_WITH_TIMEOUT(c->itemsVisibility(), 1, testsupport::waitMs(20000));
        QVERIFY(!c->summaryFailed());
        const auto asked = server.requestsTo("/m/zorvApp/sale/getZorvSell");
        QCOMPARE(asked.size(), size_t(1));
        QCOMPARE(asked.front().json()["setAreaId"], Json(2));
        QCOMPARE(asked.front().json()["shopId"], Json(21));
        QCOMPARE(home()->saleShop, stored);
        // A write could still follow the last answer, so the stored text is compared only when no
        // request is left.
        QVERIFY(waitForRequestsToEnd());  // nothing is stored late either
        QCOMPARE(SessionWorld::pref("SelectStore"), before);
        QVERIFY(!world->overlay->isShowingToast());
    }

    void summaryOutcome_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<bool>("breakdownsAsked");
        QTest::newRow("success") << 200 << R"({"num":1})" << false << true;
        // Null data still counts as success, so the breakdowns are asked for; a string in its
        // place is a failure and stops the load there.
        QTest::newRow("null data is an empty summary") << 200 << "null" << false << true;
        QTest::newRow("data not an object is a failure") << 200 << R"("broken")" << true << false;
        QTest::newRow("service error") << 500 << "null" << true << false;
    }
    void summaryOutcome()
    {
        QFETCH(int, code);
        QFETCH(QString, data);
        QFETCH(bool, failed);
        QFETCH(bool, breakdownsAsked);
        scriptHappyPath();
        server.onEnvelope("POST", "/m/zorvApp/sale/getZorvSell", code, "service says no", Json::parse(data.toStdString()));
        // With a listed shop preselected, the shop step passes and the case turns on the summary
        // answer alone.
        home()->setSaleShop(saleControllerJson(R"({"setAreaId":2,"shopId":21,"setAreaName":"Harbour","shopName":"Pier"})"));
        SaleController* c = open();
        waitLoaded(c);
        QCOMPARE(c->summaryFailed(), failed);
        // The breakdown request goes out after the summary is done, so it may not be in the log
        // yet when loading ends.
        if (breakdownsAsked)
            QTRY_COMPARE_WITH_TIMEOUT(server.requestsTo("/m/zorvApp/sale/getZorvSellBreakdown").size(), size_t(1), testsupport::waitMs(20000));
        else
            QVERIFY(server.requestsTo("/m/zorvApp/sale/getZorvSellBreakdown").empty());
        QCOMPARE(world->overlay->isShowingToast(), failed);
    }

    void failureToastText_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("text");
        // A code found in the table takes the table's text, and the service's msg is used only for
        // a code the table lacks. Code -1 gives the timeout text whatever msg says.
        QTest::newRow("table code") << R"({"code":500,"msg":"x"})"
                                    << HttpsCodeMap().text(500).value_or(QStringLiteral("x")) + QStringLiteral(" Error code:500");
        QTest::newRow("transport failure") << R"({"code":-1,"msg":"whatever"})"
                                           << QStringLiteral("Network request timeout Error code:-1");
        QTest::newRow("unknown code uses msg") << R"({"code":987654,"msg":"Shop closed"})"
                                               << QStringLiteral("Shop closed Error code:987654");
    }
    void failureToastText()
    {
        QFETCH(QString, answer);
        // failureText is static and works on the answer alone, so no controller is opened here.
        QTEST(SaleController::failureText(Json::parse(answer.toStdString())), "text");
    }

    void summaryWaitsAtMost30Seconds()
    {
        // One "second" of the overall limit lasts 10 ms here.
        useFakeService(server, 10);
        // At 10 ms a second, the limit of 30 seconds is over after about 300 ms.
        scriptHappyPath();
        server.onEnvelope("POST", "/m/zorvApp/sale/getZorvSell", 200, "ok", summaryData);
        server.hold("/m/zorvApp/sale/getZorvSell");  // answered only after the client has given up
        home()->setSaleShop(saleControllerJson(R"({"setAreaId":2,"shopId":21,"setAreaName":"Harbour","shopName":"Pier"})"));
        // Every text the overlay shows: on a busy machine the page's other loads may show their
        // indicator over the toast before the test looks.
        QStringList shown;
        QObject watching;  // goes first, and the watch with it, whichever way the case ends
        // The lambda refers to the local list, so the connection must end before that list does.
        // Using watching as its context does this, as it is declared later and destroyed earlier.
        // Empty texts are skipped, since they come from states that show no message.
        QObject::connect(world->overlay, &toolkit::LoadingOverlay::stateChanged, &watching, [&shown, this] {
            if (!world->overlay->text().isEmpty())
                shown << world->overlay->text();
        });
        SaleController* c = open();
        waitLoaded(c);
        QVERIFY(c->summaryFailed());
        QTRY_VERIFY(shown.contains(QStringLiteral("Network request timeout Error code:-1")));
        // Lets the held request finish, so that the wait in cleanup() is not left with it.
        server.release("/m/zorvApp/sale/getZorvSell");
    }

    void olderAnswerIsDropped()
    {
        scriptHappyPath();
        // The answer names the range it was asked for; the first one comes late.
        server.on("POST", "/m/zorvApp/sale/getZorvSell", [](const FakeBackOffice::Request& r) {
            const Json body = r.json();
            Json data = Json::object();
            // The start time sent back as num works as a mark: the summary then shows which of the
            // two requests it came from.
            data["num"] = body["startTime"];
            return FakeBackOffice::json(FakeBackOffice::envelope(200, "ok", data));
        });
        // The first (today's, by the hour) answer comes only after the year's.
        server.hold("/m/zorvApp/sale/getZorvSell", [](const FakeBackOffice::Request& r) { return r.json()["groupDate"] == "HOURS"; });
        home()->setSaleShop(saleControllerJson(R"({"setAreaId":2,"shopId":21,"setAreaName":"Harbour","shopName":"Pier"})"));
        SaleController* c = open();
        // The first request must be out before the range changes, or it would carry the year's
        // range itself and there would be no older answer to drop.
        QTRY_COMPARE_WITH_TIMEOUT(server.requestsTo("/m/zorvApp/sale/getZorvSell").size(), size_t(1), testsupport::waitMs(20000));
        c->range.rangeLabel = StatisticsRange::thisYear;
        // The order matters: the label is set first, getTime() derives start, end and grouping
        // from it, and getSale() then sends those values.
        c->getTime();
        c->getSale();
        // Ends with the year's answer. It is grouped by month, so the hold on hourly requests does
        // not touch it, and today's answer is still waiting.
        waitLoaded(c);
        server.release("/m/zorvApp/sale/getZorvSell");
        QVERIFY(waitForRequestsToEnd());
        // Had the late answer been taken, num would be the start of today instead of the start of
        // the year.
        QCOMPARE(c->summary()["num"], Json(c->range.startTime));
        QCOMPARE(c->range.groupDate, QStringLiteral("MONTH"));
    }

    void breakdownFallsBackToSeparateRequests()
    {
        scriptHappyPath();
        // The combined request fails, which makes the controller ask for each breakdown on its
        // own. One of these, goods, fails as well and must not keep the others from showing.
        server.onEnvelope("POST", "/m/zorvApp/sale/getZorvSellBreakdown", 500, "no");
        server.onEnvelope("POST", "/m/zorvApp/sale/getFeeSell", 200, "ok", saleControllerJson(R"({"Fee":[{"feeName":"Tip","amount":4}]})"));
        server.onEnvelope("POST", "/m/zorvApp/sale/getGoodsSell", 500, "no");
        server.onEnvelope("POST", "/m/zorvApp/sale/getTypeSell", 200, "ok", saleControllerJson(R"({"Type":[{"typeId":3,"amount":"12.5"}]})"));
        // The discount answer has its rows under "Type", like the type answer, so the controller
        // has to tell the two apart by the request and not by the key.
        server.onEnvelope("POST", "/m/zorvApp/sale/getDiscount", 200, "ok", saleControllerJson(R"({"Type":[{"typeName":"D","amount":"n/a"}]})"));
        server.onEnvelope("POST", "/m/zorvApp/sale/getUserSell", 200, "ok", saleControllerJson(R"({"User":[{"userName":"Bo","amount":7}]})"));
        home()->setSaleShop(saleControllerJson(R"({"setAreaId":2,"shopId":21,"setAreaName":"Harbour","shopName":"Pier"})"));
        SaleController* c = open();
        // The value is 2 after the failed goods request, against 1 in the cases where goods rows
        // arrived.
        QTRY_COMPARE_WITH_TIMEOUT(c->itemsVisibility(), 2, testsupport::waitMs(20000));
        QTRY_COMPARE_WITH_TIMEOUT(c->staffVisibility(), 1, testsupport::waitMs(20000));
        QCOMPARE(c->categoryVisibility(), 1);  // "12.5" as text counts
        QCOMPARE(c->discountVisibility(), 0);  // a text that is no number does not
        QCOMPARE(c->feeRows().size(), size_t(1));
        std::vector<std::string> order;
        for (const auto& r : server.requests())
            order.push_back(r.path);
        const auto goodsAt = std::find(order.begin(), order.end(), "/m/zorvApp/sale/getGoodsSell");
        const auto feeAt = std::find(order.begin(), order.end(), "/m/zorvApp/sale/getFeeSell");
        QVERIFY(goodsAt != order.end());
        // This also proves that the fee request was sent: a missing one gives end(), which does
        // not come before goodsAt.
        QVERIFY(feeAt < goodsAt);
    }

    void stepClearsSummaryAndRefusesPastToday()
    {
        scriptHappyPath();
        home()->setSaleShop(saleControllerJson(R"({"setAreaId":2,"shopId":21,"setAreaName":"Harbour","shopName":"Pier"})"));
        SaleController* c = open();
        waitLoaded(c);
        // The range is today, and there are no sales to ask for beyond it; one step back makes a
        // step forward possible again.
        QVERIFY(!c->range.canStepForward());
        c->leftOrRightTimeSelect(QStringLiteral("left"));
        // Checked right after the step, with no waiting in between: the old day's figures must be
        // gone before the new answer can arrive.
        QVERIFY(c->summary().empty());
        QCOMPARE(c->selectDate(), QStringLiteral("05月14日"));
        QVERIFY(c->range.canStepForward());
    }

    void quantityAndRows_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<bool>("hasAmounts");
        QTest::newRow("empty") << "[]" << false;
        // Rows alone are not enough to show a section. At least one amount must be a number other
        // than zero, given as a number or as text.
        QTest::newRow("zero amounts") << R"([{"amount":0},{"amount":0.0}])" << false;
        QTest::newRow("missing amounts") << R"([{"num":2}])" << false;
        QTest::newRow("text amount") << R"([{"amount":"12.5"}])" << true;
        QTest::newRow("text no number") << R"([{"amount":"abc"}])" << false;
        // A negative amount counts too, so the test is for "not zero" and not for "above zero";
        // the zero row beside it does not hide it.
        QTest::newRow("one real amount") << R"([{"amount":0},{"amount":-3}])" << true;
    }
    void quantityAndRows()
    {
        QFETCH(QString, rows);
        QTEST(SaleController::_hasBreakdownRows(Json::parse(rows.toStdString())), "hasAmounts");
    }
};

QTEST_MAIN(TestSaleController)
#include "tst_sale_controller.moc"
