/*
 * Checks how the home controller keeps a signed-in session: reading the user record, saving and
 * restoring the chosen shops, the full restore at start, and the reset. A test that needs session
 * state builds a SessionWorld over the one fake server, takes the controller from
 * SessionWorld::home(), seeds memory, preferences or the secure store, makes its call, and
 * compares the controller's fields with what the preferences hold. A slot ending in _data supplies
 * the rows for the slot of the same name.
 */
#include "services/session/HomeController.h"
#include "services/session/ZorvRestoreTimeoutPolicy.h"
#include "services/session/ZorvShopSelection.h"
#include "support/SessionTestSupport.h"
#include "utils/requests/ZorvShopExistCache.h"

#include <QtTest>

using namespace testsupport;

namespace {
Json homeSessionJson(const char* text)
{
    return Json::parse(text);
}
// The star takes out the bool that the write answers, so a refused write fails the test too. A
// QVERIFY in a helper leaves only the helper: the calling test is marked failed but runs on.
void setPref(const QString& key, const QString& value)
{
    QVERIFY(*valueOf(PreferencesUtil::setStringData(key, value)));
}
}  // namespace

class TestHomeSession : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;

private slots:
    // If this first check fails, Qt Test runs none of the test slots, so none of them has to ask
    // whether the server is up.
    void initTestCase() { QVERIFY(server.start() > 0); }

    void userDetail_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("text");  // "" = the parse fails
        QTest::newRow("missing code reads as null")
            << R"({"id":12,"loginName":"a@b.c","menuDtoList":[{"id":1}]})"
            << "UserDetail{id: 12, code: null, email: null, sysCountryId: null, areaCode: null, telephone: null, "
               "sysTenantId: null, name: null, companyName: null, roleName: null, pinCode: null, isPin: null, isBoss: null, "
               "userDutyStatus: null, userDutyId: null, loginName: a@b.c, menuDtoList: [{\"id\":1}]}";
        // Code is a lenient field: the number 12 is taken and printed as text, while a number in
        // email, further down, makes the parse fail.
        QTest::newRow("code 12 reads as text")
            << R"({"code":12,"sysTenantId":5,"isBoss":1,"email":null})"
            << "UserDetail{id: null, code: 12, email: null, sysCountryId: null, areaCode: null, telephone: null, "
               "sysTenantId: 5, name: null, companyName: null, roleName: null, pinCode: null, isPin: null, isBoss: 1, "
               "userDutyStatus: null, userDutyId: null, loginName: null, menuDtoList: null}";
        QTest::newRow("id as text fails") << R"({"id":"12"})" << "";
        QTest::newRow("real where an integer belongs") << R"({"isBoss":1.0})" << "";
        QTest::newRow("number where a text belongs") << R"({"email":5})" << "";
        QTest::newRow("menu tree not a list") << R"({"menuDtoList":{}})" << "";
        QTest::newRow("not an object") << "[1]" << "";
    }
    void userDetail()
    {
        QFETCH(QString, input);
        QFETCH(QString, text);
        // Parsed outside the throwing check, so that a malformed row cannot pass as the expected
        // failure of fromJson.
        const Json j = Json::parse(input.toStdString());
        if (text.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, UserDetail::fromJson(j));
            return;
        }
        QCOMPARE(UserDetail::fromJson(j).toString(), text);
    }

    void persistSaleShop_data()
    {
        QTest::addColumn<bool>("userKnown");
        QTest::newRow("user 17") << true;
        QTest::newRow("no user yet") << false;
    }
    void persistSaleShop()
    {
        QFETCH(bool, userKnown);
        SessionWorld world(server);
        HomeController* home = SessionWorld::home();
        // The per-user key ends in this id, giving SelectStore_17; without a user only the plain
        // SelectStore key is written.
        if (userKnown)
            home->userDetail = UserDetail::fromJson(homeSessionJson(R"({"id":17})"));
        const Json& kept = home->saleShop;  // screens keep this reference
        // The input lacks shopName and has a surplus field. What is stored has four fields in a
        // fixed order: extra is dropped and shopName becomes null, so the text can be compared
        // character by character.
        QVERIFY(valueOf(home->persistSelectedShop(homeSessionJson(R"({"shopId":11,"setAreaId":1,"setAreaName":"City","extra":true})"), "sale")));
        const QString expected = R"({"setAreaId":1,"shopId":11,"setAreaName":"City","shopName":null})";
        QCOMPARE(SessionWorld::pref("SelectStore"), expected);
        QCOMPARE(SessionWorld::pref("SelectStore_17"), userKnown ? expected : QString());
        QCOMPARE(kept["shopId"], Json(11));
        QVERIFY(kept["shopName"].is_null());
    }

    void itemScopeTouchesOnlyIds()
    {
        SessionWorld world(server);
        HomeController* home = SessionWorld::home();
        // The item scope keeps two of the three fields given: shopName is dropped, and the area id
        // comes first although shopId led the input. The sale shop stays empty.
        QVERIFY(valueOf(home->persistSelectedShop(homeSessionJson(R"({"shopId":21,"setAreaId":2,"shopName":"Old Mill"})"), "item")));
        QCOMPARE(home->itemShop, homeSessionJson(R"({"setAreaId":2,"shopId":21})"));
        QVERIFY(home->saleShop.empty());
        QCOMPARE(SessionWorld::pref("itemStore"), QString(R"({"setAreaId":2,"shopId":21})"));
    }

    void restoreShops_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("perUser");
        QTest::addColumn<QString>("expectedShop");  // the saleShop afterwards
        QTest::addColumn<QString>("expectedPerUser");
        const QString a = R"({"setAreaId":1,"shopId":11,"setAreaName":"A","shopName":"a"})";
        const QString b = R"({"setAreaId":2,"shopId":21,"setAreaName":"B","shopName":"b"})";
        QTest::newRow("plain copied to the user") << a << "" << a << a;
        QTest::newRow("user's own wins") << a << b << b << b;
        // The copy to the per-user key does not depend on whether the text is usable: [1,2] ends
        // up under SelectStore_17 although it is no shop and saleShop stays an empty object.
        QTest::newRow("a list is ignored") << "[1,2]" << "" << "{}" << "[1,2]";
        QTest::newRow("not JSON is ignored") << "{cut" << "" << "{}" << "{cut";
        QTest::newRow("nothing stored") << "" << "" << "{}" << "";
    }
    void restoreShops()
    {
        QFETCH(QString, plain);
        QFETCH(QString, perUser);
        QFETCH(QString, expectedShop);
        QFETCH(QString, expectedPerUser);
        SessionWorld world(server);
        HomeController* home = SessionWorld::home();
        // The user must be known before the restore, as the id picks the SelectStore_17 key.
        home->userDetail = UserDetail::fromJson(homeSessionJson(R"({"id":17})"));
        if (!plain.isEmpty())
            setPref("SelectStore", plain);
        if (!perUser.isEmpty())
            setPref("SelectStore_17", perUser);
        QVERIFY(valueOf(ZorvShopSelection(home).restorePersistedShops()));
        QCOMPARE(home->saleShop, Json::parse(expectedShop.toStdString()));
        QCOMPARE(SessionWorld::pref("SelectStore_17"), expectedPerUser);
        QCOMPARE(SessionWorld::pref("SelectStore"), plain);
    }

    void loadDataRestoresEverything()
    {
        SessionWorld world(server);
        HomeController* home = SessionWorld::home();
        QVERIFY(valueOf(SecureSessionStore::setToken("T9")));
        QVERIFY(valueOf(SecureSessionStore::setLoginInfo(R"({"id":17,"sysTenantId":5})")));
        // Only the per-user key is stored here, so shop 11 is found only if the login info has
        // already given user id 17.
        setPref("SelectStore_17", R"({"setAreaId":1,"shopId":11,"setAreaName":"A","shopName":"a"})");
        setPref("itemStore", R"({"setAreaId":2,"shopId":21})");
        setPref("dutyAreaId", "8");
        server.onEnvelope("POST", "/m/version/versionUpload", 200, "ok", homeSessionJson(R"({"buildNumber":1})"));
        QVERIFY(valueOf(home->loadData()));
        QCOMPARE(home->token, QString("T9"));
        QVERIFY(ZorvSessionToken::lookedUp());
        QCOMPARE(home->userId(), std::optional<long long>(17));
        QCOMPARE(home->saleShop["shopId"], Json(11));
        QCOMPARE(home->itemShop["shopId"], Json(21));
        QCOMPARE(home->dutyAreaId, 8LL);
        QCOMPARE(toolkit::find<ZorvVelmoraUpdateState>()->versionLabel(), QString("1.0.48"));
        // Polled, because the upload may still be on its way when loadData is done; exactly one
        // request must arrive.
        QTRY_COMPARE(server.requestsTo("/m/version/versionUpload").size(), size_t(1));
    }

    void loadDataStopsWhenAskedButKeepsTheSnapshot()
    {
        SessionWorld world(server);
        HomeController* home = SessionWorld::home();
        setPref("SelectStore", R"({"setAreaId":1,"shopId":11})");
        // The token and user come from this snapshot; the test puts nothing in the secure store.
        // The callback then answers false, which ends the load before the shops: shop 11 is in the
        // preferences, yet saleShop stays empty.
        const SessionRestoreSnapshot snapshot {"T5", R"({"id":17})"};
        QVERIFY(valueOf(home->loadData(snapshot, [] { return std::optional<bool>(false); })));
        QCOMPARE(home->token, QString("T5"));
        QCOMPARE(home->userId(), std::optional<long long>(17));
        QVERIFY(home->saleShop.empty());
    }

    void loadDataFailures_data()
    {
        QTest::addColumn<QString>("loginInfo");
        QTest::addColumn<QString>("dutyArea");
        QTest::addColumn<bool>("tokenApplied");
        QTest::newRow("login info not an object") << "[1]" << "" << false;
        QTest::newRow("login info of the wrong types") << R"({"id":"17"})" << "" << false;
        // The order of the steps shows here: login info is checked before the token is applied,
        // the duty area only afterwards. So a bad 4a leaves token T5 in place, while bad login
        // info leaves no token.
        QTest::newRow("duty area not decimal") << R"({"id":17})" << "4a" << true;
    }
    void loadDataFailures()
    {
        QFETCH(QString, loginInfo);
        QFETCH(QString, dutyArea);
        QFETCH(bool, tokenApplied);
        SessionWorld world(server);
        HomeController* home = SessionWorld::home();
        if (!dutyArea.isEmpty())
            setPref("dutyAreaId", dutyArea);
        const auto load = home->loadData(SessionRestoreSnapshot {"T5", loginInfo});
        QVERIFY(!errorOf(load).isEmpty());
        QCOMPARE(home->token, tokenApplied ? QString("T5") : QString());
        QCOMPARE(home->dutyAreaId, -1LL);
    }

    void resetKeepsTheUser()
    {
        SessionWorld world(server);
        HomeController* home = SessionWorld::home();
        home->userDetail = UserDetail::fromJson(homeSessionJson(R"({"id":17})"));
        home->setToken("T");
        home->setSaleShop(Json {{"shopId", 1}});
        home->setDutyAreaId(3);
        ZorvSessionToken::setLookedUp(true);
        home->resetSessionMemory();
        QCOMPARE(home->token, QString());
        QVERIFY(home->saleShop.empty());
        QCOMPARE(home->dutyAreaId, -1LL);
        QVERIFY(!ZorvSessionToken::lookedUp());
        // The reset leaves the user record in place: id 17 survives while token, sale shop and
        // duty area go.
        QCOMPARE(home->userId(), std::optional<long long>(17));
    }

    void shopChangeForgetsTheExistenceMemo()
    {
        SessionWorld world(server);
        ZorvShopExistCache::markOk(5, 9);
        QVERIFY(ZorvShopExistCache::shouldSkip(5, 9));
        // The new selection has other ids than the remembered pair 5 and 9, yet that entry must go
        // as well, so the next check for it is not skipped.
        SessionWorld::home()->setAreaIdAndShopId(homeSessionJson(R"({"setAreaId":1,"shopId":11,"setAreaName":"A","shopName":"a"})"));
        QVERIFY(!ZorvShopExistCache::shouldSkip(5, 9));
        QCOMPARE(SessionWorld::home()->saleShop["shopName"], Json("a"));
        QCOMPARE(SessionWorld::pref("SelectStore"), QString());  // memory only
    }

    void restoreTimeoutPolicy_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("secure read") << int(ZorvRestoreStep::secureRead) << "ZorvRestoreTimeoutOutcome.clearSessionAndStop";
        QTest::newRow("local restore") << int(ZorvRestoreStep::localRestore) << "ZorvRestoreTimeoutOutcome.stopKeepSession";
        QTest::newRow("probe") << int(ZorvRestoreStep::probe) << "ZorvRestoreTimeoutOutcome.continueAsAlive";
    }
    void restoreTimeoutPolicy()
    {
        QFETCH(int, step);
        QFETCH(QString, outcome);
        const auto s = ZorvRestoreStep(step);
        QCOMPARE(ZorvRestoreTimeoutPolicy::toString(ZorvRestoreTimeoutPolicy::outcomeOf(s)), outcome);
        // Both predicates are held against the ending of the outcome's name. For the local restore
        // step neither ending matches, so both must be false.
        QCOMPARE(ZorvRestoreTimeoutPolicy::shouldClearSession(s), outcome.endsWith("clearSessionAndStop"));
        QCOMPARE(ZorvRestoreTimeoutPolicy::shouldContinueAsAlive(s), outcome.endsWith("continueAsAlive"));
    }
};

QTEST_MAIN(TestHomeSession)
#include "tst_home_session.moc"
