/*
 * Drives the first-login page against a fake back office and checks what a tap on its apply button
 * sends, shows and leaves on the navigation stack. Before each test the server's scripts and
 * recorded requests are cleared and a fresh world is built. A test may script a different reply,
 * then opens the page over the sign-in screen, fills both password fields and taps. Time is a
 * shared counter that the tests move by hand, so the spacing of taps doesn't depend on how fast
 * they run.
 */
#include "DemoTenant.h"
#include "LoginTestSupport.h"
#include "constant/HttpsCodeMap.h"

#include <QtTest>

using namespace testsupport;
using namespace logintest;
using toolkit::Navigator;

namespace {
const std::string kChange = "/m/zorvApp/login/updatePwdById";
}

class TestFirstLogin : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    // Handed to setUpClient by address, so adding to it here moves the time the client is given.
    qint64 clock = QDateTime::currentMSecsSinceEpoch();
    // Built on server and declared after it, so it is also destroyed first.
    std::unique_ptr<SessionWorld> world;

    // The sign-in screen with a typed password beneath the first-login page.
    void openFirstLogin(const nlohmann::ordered_json& arguments)
    {
        useWindow(*world, true);
        installRoutes();
        auto& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/login"));
        QTRY_VERIFY(field("Password"));
        // Typed so that the return to this screen can show the field being emptied; a field never
        // filled would prove nothing.
        QTest::keyClicks(field("Password"), "initial-pass");
        nav.toNamed(QStringLiteral("/first-login"), QVariant::fromValue(arguments));
        QTRY_VERIFY(field("New Password"));
    }
    static nlohmann::ordered_json arguments(const char* token)
    {
        nlohmann::ordered_json a = nlohmann::ordered_json::object();
        a["name"] = "new@demo.quilmar.example";
        a["id"] = 31;
        // Tests the pointer, not the text: nullptr leaves the key out, while "" adds it with an
        // empty value.
        if (token)
            a["sessionToken"] = token;
        return a;
    }
    void fill(const QString& password, const QString& confirmation)
    {
        QTest::keyClicks(field("New Password"), password);
        QTest::keyClicks(field("Confirm Password"), confirmation);
    }
    void pressApply()
    {
        // Ten seconds pass before each tap, so an earlier one can't cause it to be ignored as a
        // repeat.
        clock += 10'000;
        QTest::mouseClick(named<QAbstractButton>(QStringLiteral("applyButton")), Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.start() > 0);
        setUpClient(&clock);
    }
    void init()
    {
        server.clearScripts();
        server.clearRequests();
        // Comes after clearScripts, so the tenant's replies are in place for the test; the success
        // reply below is the default that some tests script over.
        DemoTenant::install(server);
        server.onEnvelope("POST", kChange, 200, "success");
        world = std::make_unique<SessionWorld>(server);
        clock += 10'000;
    }
    void cleanup()
    {
        world.reset();
        // Runs pending deleteLater calls now, so widgets of this world don't linger into the next
        // test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void changeIsSentWithTheSignInTokenAndReturns()
    {
        openFirstLogin(arguments("first-token"));
        QCOMPARE(field("Email")->text(), QStringLiteral("new@demo.quilmar.example"));
        QVERIFY(!field("Email")->isEnabled());
        fill("Secret-77", "Secret-77");
        pressApply();
        // The stack must hold the one sign-in entry: the page is popped, not covered by a second
        // sign-in screen.
        QTRY_COMPARE(Navigator::instance().stack(), QStringList({"/login"}));
        const auto sent = server.requestsTo(kChange);
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(sent[0].method, std::string("POST"));
        QCOMPARE(sent[0].header("token"), std::string("first-token"));
        const auto body = sent[0].json();
        QCOMPARE(keysOf(body), QStringList({"content", "email", "oldPwd", "pwd", "id", "rePwd", "flag"}));
        // Comparing the dumped text also pins key order and value types: id must be the number 31,
        // not "31", and oldPwd stays empty although a password was typed at sign-in.
        QCOMPARE(body.dump(), std::string(R"({"content":"","email":"new@demo.quilmar.example","oldPwd":"","pwd":"Secret-77","id":31,"rePwd":"Secret-77","flag":1})"));
        // Back on the sign-in screen with its password field emptied.
        QTRY_VERIFY(field("Password"));
        QCOMPARE(field("Password")->text(), QString());
    }

    void missingTokenSendsNothing_data()
    {
        QTest::addColumn<bool>("absent");
        QTest::newRow("absent") << true;
        QTest::newRow("empty") << false;
    }
    void missingTokenSendsNothing()
    {
        QFETCH(bool, absent);
        openFirstLogin(arguments(absent ? nullptr : ""));
        fill("Secret-77", "Secret-77");
        pressApply();
        // Compared without waiting, so the message must already be up when the tap returns.
        QCOMPARE(world->overlay->text(), HttpsCodeMap().text(20086).value() + " Error code:20086");
        QVERIFY(waitForRequestsToEnd());  // a change the tap had started would have been sent by now
        QVERIFY(server.requestsTo(kChange).empty());
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/first-login"));
    }

    void refusedInputShowsUnderTheFields_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("empty") << "" << "" << QStringList({"This field is required"});
        // Seven characters is one below the minimum of 8; both fields match, so only the length
        // message may appear.
        QTest::newRow("7 characters") << "Short-7" << "Short-7" << QStringList({"Password length must be 8-128 characters"});
        QTest::newRow("no confirmation") << "Secret-77" << "" << QStringList({"Passwords do not match"});
        QTest::newRow("differ in case") << "Secret-77" << "secret-77" << QStringList({"Passwords do not match"});
    }
    void refusedInputShowsUnderTheFields()
    {
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QStringList, shown);
        openFirstLogin(arguments("first-token"));
        fill(password, confirmation);
        pressApply();
        // The whole list is compared, so two empty fields must give one message, and an empty
        // confirmation must read as a mismatch, not as a required field.
        QCOMPARE(shownMessages(), shown);
        QVERIFY(waitForRequestsToEnd());  // a change the tap had started would have been sent by now
        QVERIFY(server.requestsTo(kChange).empty());
        // For the empty row only: typing one character must take the required message away.
        if (password.isEmpty()) {
            QTest::keyClicks(field("New Password"), "x");
            QVERIFY(!shownMessages().contains("This field is required"));
        }
    }

    void taps_data()
    {
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<int>("sent");
        QTest::newRow("within 300 ms") << 250 << 1;
        // At 400 ms the tap is past the 300 ms window, so only the unanswered first request can
        // stop it.
        QTest::newRow("while in flight") << 400 << 1;
    }
    void taps()
    {
        QFETCH(int, gapMs);
        QFETCH(int, sent);
        server.onEnvelope("POST", kChange, 20001, "busy");
        server.hold(kChange);  // the first change is still on its way when the second tap comes
        openFirstLogin(arguments("first-token"));
        fill("Secret-77", "Secret-77");
        pressApply();
        // The first request must have reached the server before the second tap, or the in-flight
        // row would not test that state.
        QTRY_COMPARE(server.heldCount(kChange), 1);
        // pressApply adds 10'000 itself, so for a gap of 250 the clock goes back 9'750 and then
        // forward 10'000, a net 250.
        clock += gapMs - 10'000;  // the second tap comes gapMs after the first
        pressApply();
        server.release(kChange);
        QVERIFY(waitForRequestsToEnd());
        QCOMPARE(int(server.requestsTo(kChange).size()), sent);
    }

    // The change runs without kick handling: a kick code is a failure of this change only.
    void kickCodeIsJustAFailure()
    {
        // Another user's session is put in both the secure store and the live token, so the checks
        // at the end can show that the kick code cleared neither.
        QVERIFY(valueOf(SecureSessionStore::setSession("someone-else", R"({"id":17})")));
        SessionWorld::home()->setToken("someone-else");
        server.onEnvelope("POST", kChange, 20016, "token expired");
        openFirstLogin(arguments("first-token"));
        fill("Secret-77", "Secret-77");
        pressApply();
        const QString expected = HttpsCodeMap().messageFor({{"code", 20016}, {"msg", "token expired"}}) + " Error code:20016";
        QTRY_COMPARE(world->overlay->text(), expected);
        QVERIFY(waitForRequestsToEnd());  // a kick would have moved on by now
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/first-login"));
        QCOMPARE(SessionWorld::home()->token, QStringLiteral("someone-else"));
        QCOMPARE(*valueOf(SecureSessionStore::getToken()), QStringLiteral("someone-else"));
        // The typed password survives the failure, so the user can try again without retyping it.
        QCOMPARE(field("New Password")->text(), QStringLiteral("Secret-77"));
    }
};

QTEST_MAIN(TestFirstLogin)
#include "tst_first_login.moc"
