/*
 * Runs the shop check of the sale screens against a scripted back office and looks at what it
 * leaves behind: the current shop in the home state, the stored SelectStore preferences and the
 * memo that spares repeated requests. A test builds a ScreenWorld on the shared server, scripts
 * the answer, then runs checkExistShop, or ensure when no shop is held yet. The member given to
 * the check decides which list ensure asks, whether names are kept, and whether an unusable answer
 * fails or is passed over. The id tests cover the exact comparison needed to tell a listed shop
 * from a vanished one.
 */
#include "services/session/ZorvShopCheck.h"
#include "support/ScreenWorld.h"
#include "utils/json/JsonMembers.h"

#include <QtTest>

using testsupport::ScreenWorld;

namespace {
const char* kShopCheckPath = "/m/zorvApp/sale/getSetAreaShop";
// The list ensure asks for paidOrders. Areas and shops both carry a plain id here, and the shops
// sit under shopList instead of zorvShopList.
const char* kFlat = "/m/zorvApp/skuStock/shopList";

// The order matters: 1/11 is the first listed pair, so it is the replacement for a vanished shop.
// A stored 2/21 is still listed, while a stored 2/11 is not, because shop 11 belongs to area 1.
Json zorvShopCheckAreas()
{
    return Json::parse(R"([
        {"setAreaId":1,"setAreaName":"City centre","zorvShopList":[{"shopId":11,"shopName":"Harbour Street"},{"shopId":12,"shopName":"Market Hall"}]},
        {"setAreaId":2,"setAreaName":"Riverside","zorvShopList":[{"shopId":21,"shopName":"Old Mill"}]}])");
}
}  // namespace

class TestZorvShopCheck : public QObject {
    Q_OBJECT
    FakeBackOffice server;
    // Passed to the checks as their context object. As a member it outlives the ScreenWorld that a
    // test keeps on its stack.
    QObject context;

private slots:
    void initTestCase() { QVERIFY(server.start() > 0); }
    // Runs before each data row as well, so the request counts compared below start from zero and
    // no answer scripted by an earlier row is left.
    void init()
    {
        server.clearScripts();
        server.clearRequests();
    }

    void confirmedCheckIsSparedFor45Seconds()
    {
        ScreenWorld world(server, testsupport::ownerJson());
        world.useShop(2, 21);
        server.onEnvelope("GET", kShopCheckPath, 200, "ok", zorvShopCheckAreas());
        QDateTime now = QDateTime::currentDateTime();
        ZorvShopExistCache::clock() = [&now] { return now; };
        ZorvShopCheck check(world.home(), ZorvShopCheckMember::paidOrders);
        QVERIFY(testsupport::valueOf(check.checkExistShop(&context)));
        // Same instant as the check before: it still yields true, but from the memo, so the count
        // below stays at one.
        QVERIFY(testsupport::valueOf(check.checkExistShop(&context)));
        QCOMPARE(server.requestsTo(kShopCheckPath).size(), size_t(1));
        // The tenant 5 and user 17 of the signed-in owner go out with the request; the same pair
        // is what shouldSkip is asked about in the later tests.
        QCOMPARE(server.requestsTo(kShopCheckPath).front().params.at("sysTenantId"), std::string("5"));
        QCOMPARE(server.requestsTo(kShopCheckPath).front().params.at("userId"), std::string("17"));
        // The memo spares a check only while it is younger than 45 seconds; at exactly 45 the list
        // is asked for again.
        now = now.addSecs(45);
        QVERIFY(testsupport::valueOf(check.checkExistShop(&context)));
        QCOMPARE(server.requestsTo(kShopCheckPath).size(), size_t(2));
        // A picked shop forgets the memo: the next load checks at once.
        world.home()->setAreaIdAndShopId(Json {{"setAreaId", 1}, {"shopId", 12}});
        // The clock has not moved since the second request, so the memo would still spare this
        // check had picking a shop not cleared it.
        QVERIFY(testsupport::valueOf(check.checkExistShop(&context)));
        QCOMPARE(server.requestsTo(kShopCheckPath).size(), size_t(3));
    }

    // A vanished shop is replaced by the first listed one, with names only for members that keep them.
    void vanishedShopIsReplacedAndStored_data()
    {
        QTest::addColumn<bool>("withNames");
        QTest::newRow("paid orders") << false;
        QTest::newRow("exceptional invoices") << true;
    }
    void vanishedShopIsReplacedAndStored()
    {
        QFETCH(bool, withNames);
        ScreenWorld world(server, testsupport::ownerJson());
        world.useShop(2, 11);  // shop 11 listed under another area counts as vanished
        server.onEnvelope("GET", kShopCheckPath, 200, "ok", zorvShopCheckAreas());
        ZorvShopCheck check(world.home(), withNames ? ZorvShopCheckMember::exceptionalInvoices : ZorvShopCheckMember::paidOrders);
        QVERIFY(testsupport::valueOf(check.checkExistShop(&context)));
        const Json& shop = world.home()->saleShop;
        // The shop id is 11 before and after, so it is the area, 2 turned into 1, that shows the
        // replacement took place.
        QCOMPARE(shop["setAreaId"], Json(1));
        QCOMPARE(shop["shopId"], Json(11));
        QCOMPARE(shop["shopName"].is_string(), withNames);
        // Polled, as the write may land after the check has ended. The choice is stored twice,
        // under the plain key and under one ending in the user's id.
        QTRY_VERIFY(world.pref("SelectStore").contains("\"shopId\":11"));
        QTRY_VERIFY(world.pref("SelectStore_17").contains("\"shopId\":11"));
        // A replacement counts as a confirmed shop too, so the next check within the window is
        // spared.
        QVERIFY(ZorvShopExistCache::shouldSkip(5, 17));
    }

    // The code of the list screens' check is not looked at: a list of areas decides, whatever
    // code comes with it.
    void listDecidesWhateverTheCode_data()
    {
        QTest::addColumn<int>("shop");   // the stored shop, of area 2
        QTest::addColumn<int>("after");  // the current shop after the check
        QTest::newRow("still listed") << 21 << 21;
        QTest::newRow("vanished") << 11 << 11;  // shop 11 is listed under area 1 only
    }
    void listDecidesWhateverTheCode()
    {
        QFETCH(int, shop);
        QFETCH(int, after);
        ScreenWorld world(server, testsupport::ownerJson());
        world.useShop(2, shop);
        // For paidOrders the list is acted on despite code 500. The sales overview and the item
        // list pass over the same answer, as their own table below shows.
        server.onEnvelope("GET", kShopCheckPath, 500, "busy", zorvShopCheckAreas());
        ZorvShopCheck check(world.home(), ZorvShopCheckMember::paidOrders);
        QVERIFY(testsupport::valueOf(check.checkExistShop(&context)));
        QCOMPARE(world.home()->saleShop["shopId"], Json(after));
        QVERIFY(ZorvShopExistCache::shouldSkip(5, 17));
    }

    // Ids run past 2^53, where a double no longer tells neighbours apart: two integers compare as
    // integers, an integer and a real by value, a number never equals a text.
    void idsCompareExactly_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        // 9007199254740993 is 2^53 + 1, which rounds to 9007199254740992 as a double; a comparison
        // through double would call the two equal.
        QTest::newRow("neighbours above 2^53") << "9007199254740993" << "9007199254740992" << false;
        QTest::newRow("one id above 2^53") << "9007199254740993" << "9007199254740993" << true;
        QTest::newRow("largest ids apart") << "9223372036854775807" << "9223372036854775806" << false;
        QTest::newRow("beyond signed, as sent") << "18446744073709551615" << "18446744073709551615" << true;
        // The first value is 2^64 - 1. Cast to a signed 64-bit integer it would turn into -1 and
        // match, so the sign has to be looked at before any cast.
        QTest::newRow("beyond signed and -1") << "18446744073709551615" << "-1" << false;
        // Turning the integer into a double would round it onto the real and give a false match.
        QTest::newRow("above 2^53 and its rounded real") << "9007199254740993" << "9007199254740992.0" << false;
        QTest::newRow("2^53 and its real") << "9007199254740992" << "9007199254740992.0" << true;
        QTest::newRow("integer and its real") << "2" << "2.0" << true;
        QTest::newRow("negative and its real") << "-5" << "-5.0" << true;
        QTest::newRow("integer and a fraction") << "2" << "2.5" << false;
        // 1e300 is outside the range of a 64-bit integer, and converting it to one is undefined in
        // C++, so the range must be settled first.
        QTest::newRow("integer and a huge real") << "9223372036854775807" << "1e300" << false;
        QTest::newRow("two reals") << "0.5" << "0.5" << true;
        QTest::newRow("number and text") << "5" << R"("5")" << false;
        QTest::newRow("two nulls") << "null" << "null" << true;
    }
    void idsCompareExactly()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        // Parsing from text lets the parser choose between signed, unsigned and real, just as it
        // does for ids in an answer.
        const Json left = Json::parse(a.toStdString());
        const Json right = Json::parse(b.toStdString());
        QCOMPARE(JsonMembers::sameValue(left, right), same);
        // Asked both ways round, since the mixed kinds could otherwise pass in one order and fail
        // in the other.
        QCOMPARE(JsonMembers::sameValue(right, left), same);
    }
    // The held shop's neighbour above 2^53 is another shop: the held one has vanished.
    void neighbourIdIsAnotherShop()
    {
        ScreenWorld world(server, testsupport::ownerJson());
        // Held is 2^53 + 1, listed is 2^53. Were the ids compared as doubles, the held shop would
        // seem present and stay in place.
        world.useShop(1, 9007199254740993LL);
        server.onEnvelope("GET", kShopCheckPath, 200, "ok",
                          Json::parse(R"([{"setAreaId":1,"setAreaName":"City centre","zorvShopList":[{"shopId":9007199254740992,"shopName":"Harbour Street"}]}])"));
        ZorvShopCheck check(world.home(), ZorvShopCheckMember::paidOrders);
        QVERIFY(testsupport::valueOf(check.checkExistShop(&context)));
        QCOMPARE(world.home()->saleShop["shopId"], Json(9007199254740992LL));
        QTRY_VERIFY(world.pref("SelectStore").contains("\"shopId\":9007199254740992"));
    }

    // A list screen's check without a list of shops to walk fails, keeps the shop and the memo unset.
    void unusableAnswerKeepsTheShopAndFails_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("data");
        QTest::newRow("network failure") << -1 << "null";
        QTest::newRow("no list") << 200 << "{}";
        QTest::newRow("empty area list") << 200 << "[]";
        QTest::newRow("areas without shops") << 200 << R"([{"setAreaId":1,"zorvShopList":[]}])";
        QTest::newRow("area without its list") << 200 << R"([{"setAreaId":1}])";
    }
    void unusableAnswerKeepsTheShopAndFails()
    {
        QFETCH(int, code);
        QFETCH(QString, data);
        ScreenWorld world(server, testsupport::ownerJson());
        world.useShop(2, 21);
        server.onEnvelope("GET", kShopCheckPath, code, "bad", Json::parse(data.toStdString()));
        // unpaidOrders is one of the members that report an unusable answer as an error instead of
        // going on.
        ZorvShopCheck check(world.home(), ZorvShopCheckMember::unpaidOrders);
        const auto done = check.checkExistShop(&context);
        QVERIFY(!testsupport::errorOf(done).isEmpty());
        QCOMPARE(world.home()->saleShop["shopId"], Json(21));
        // With the memo unset, the next load asks again rather than being spared on the strength
        // of a failed check.
        QVERIFY(!ZorvShopExistCache::shouldSkip(5, 17));
        QCOMPARE(world.pref("SelectStore"), QString());
    }

    // The sales overview's and the item list's check go on with the stored shop when the answer
    // cannot be acted on: nothing is replaced, stored or failed.
    void unusableAnswerKeepsTheShopAndGoesOn_data()
    {
        QTest::addColumn<bool>("items");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("data");
        // Both members run through the same answers; the name in front of each row tells which one
        // failed.
        for (bool items : {false, true}) {
            const char* who = items ? "item list" : "sales overview";
            QTest::addRow("%s: network failure", who) << items << -1 << "null";
            QTest::addRow("%s: code 500 with areas", who) << items << 500 << QString::fromStdString(zorvShopCheckAreas().dump());
            QTest::addRow("%s: no list", who) << items << 200 << "{}";
            QTest::addRow("%s: empty area list", who) << items << 200 << "[]";
            QTest::addRow("%s: areas without shops", who) << items << 200 << R"([{"setAreaId":1,"zorvShopList":[]}])";
            // Three broken shapes in one answer: an area lacking its list, an area that is a text,
            // and a shop that is a number. The walk has to step over all of them and end up with
            // no shop.
            QTest::addRow("%s: area without its list", who) << items << 200 << R"([{"setAreaId":1},"x",{"setAreaId":3,"zorvShopList":[7]}])";
        }
    }
    void unusableAnswerKeepsTheShopAndGoesOn()
    {
        QFETCH(bool, items);
        QFETCH(int, code);
        QFETCH(QString, data);
        ScreenWorld world(server, testsupport::ownerJson());
        world.useShop(2, 21);
        server.onEnvelope("GET", kShopCheckPath, code, "bad", Json::parse(data.toStdString()));
        ZorvShopCheck check(world.home(), items ? ZorvShopCheckMember::itemList : ZorvShopCheckMember::salesOverview);
        // The check yields true here although nothing was confirmed, so the screen loads with the
        // shop it had.
        QVERIFY(testsupport::valueOf(check.checkExistShop(&context)));
        QCOMPARE(world.home()->saleShop["setAreaId"], Json(2));
        QCOMPARE(world.home()->saleShop["shopId"], Json(21));
        // A write could still be on its way when the check ends; looking at the preference before
        // the requests are over might miss it.
        QVERIFY(testsupport::waitForRequestsToEnd());
        QCOMPARE(world.pref("SelectStore"), QString());
    }

    void firstShopComesFromTheMembersList_data()
    {
        QTest::addColumn<bool>("flat");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("shopId");  // 0: none taken
        QTest::newRow("flat list skips empty areas") << true << 200 << R"([{"id":1,"shopList":[]},{"id":2,"shopList":[{"id":21}]}])" << 21;
        QTest::newRow("flat list without shops") << true << 200 << R"([{"id":1,"shopList":[]}])" << 0;
        // Unlike checkExistShop for the same member, taking a first shop from the flat list does
        // depend on the code: this data with code 200 would give 21.
        QTest::newRow("flat list code 500") << true << 500 << R"([{"id":2,"shopList":[{"id":21}]}])" << 0;
        QTest::newRow("area list") << false << 200 << QString::fromStdString(zorvShopCheckAreas().dump()) << 11;
    }
    void firstShopComesFromTheMembersList()
    {
        QFETCH(bool, flat);
        QFETCH(int, code);
        QFETCH(QString, data);
        QFETCH(int, shopId);
        // No useShop here: ensure starts without a current shop and has to pick one.
        ScreenWorld world(server, testsupport::ownerJson());
        server.onEnvelope("GET", flat ? kFlat : kShopCheckPath, code, "", Json::parse(data.toStdString()));
        ZorvShopCheck check(world.home(), flat ? ZorvShopCheckMember::paidOrders : ZorvShopCheckMember::tips);
        const auto outcome = testsupport::valueOf(check.ensure(&context));
        QVERIFY(outcome);
        // Finding no shop is an outcome of its own, not an error, so the future still carries a
        // value.
        QCOMPARE(*outcome, shopId ? ZorvShopCheck::Outcome::FirstShopTaken : ZorvShopCheck::Outcome::NoShop);
        if (shopId) {
            QCOMPARE(world.home()->saleShop["shopId"], Json(shopId));
            // No name is kept for either member, even though the area list sends "Harbour Street"
            // with shop 11.
            QVERIFY(world.home()->saleShop.value("shopName", Json()).is_null());
            QTRY_VERIFY(world.pref("SelectStore").contains(QStringLiteral("\"shopId\":%1").arg(shopId)));
        } else {
            QVERIFY(world.home()->saleShop.empty());
        }
    }
};

QTEST_MAIN(TestZorvShopCheck)
#include "tst_zorv_shop_check.moc"
