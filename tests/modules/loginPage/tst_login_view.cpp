/*
 * Drives the sign-in page through its real widgets against a fake back office, then checks what
 * was sent, which routes are open, which messages show and what the stores hold. The helpers
 * follow a person's steps: open the page, wait for its start-up, type, tick the terms, press the
 * button. Answers and stored values that a test needs are put in place before the page opens,
 * because the page reads the stores as it starts. The server, the clock and the client's world
 * come from the fixture. Since answers arrive later, results are polled for, and a check that
 * nothing was sent first lets the traffic end.
 */
#include "DemoTenant.h"
#include "LoginTestSupport.h"
#include "constant/HttpsCodeMap.h"
#include "modules/loginPage/layouts/VelmoraAuthPageScaffold.h"
#include "utils/requests/ZorvRequestResult.h"
#include "support/Screenshots.h"
#include "support/SignInFixture.h"
#include "widget/forms/ZorvTermsAgreementField.h"

#include <QCheckBox>
#include <QAccessible>
#include <QApplication>
#include <QSemaphore>
#include <QtTest>

using namespace testsupport;
using namespace logintest;
using toolkit::Navigator;

namespace {
// Picks out the recorded sign-in requests and also names the handler that some tests replace, so
// both uses have to match the path the client posts to.
const std::string kLoginViewLogin = "/m/zorvApp/login/login";
// Gives a JSON string without its quotes and any other value as its JSON text: "abc" comes back as
// abc, the number 5 as 5. A number and a string with the same digits therefore look alike here; a
// test that cares about the type has to check it separately.
QString loginViewText(const nlohmann::ordered_json& value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString::fromStdString(value.dump());
}
}  // namespace

class TestLoginView : public QObject, private SignInFixture {
    Q_OBJECT
private:
    // Without an argument the page opens in the split layout; false gives the compact one.
    void openLogin(bool wide = true) { QVERIFY(showSignIn(wide)); }
    // Looks the controller up on each call instead of keeping a pointer, which lets the resize
    // test compare the one before with the one after.
    LoginController* controller() { return toolkit::Registry::instance().find<LoginController>(); }
    // Start-up can fill the name and the password from the stores, so the tests that type wait for
    // it first; otherwise stored text could arrive in the middle of theirs.
    void waitForStartUp() { QVERIFY(signInStartedUp()); }
    void tickTerms()
    {
        auto* terms = named<ZorvTermsAgreementField>(QStringLiteral("termsAgreement"));
        QVERIFY(terms);
        // A click toggles, so a box that is already ticked is left alone; clicking it would take
        // the consent away.
        if (!terms->checkBox()->isChecked())
            QTest::mouseClick(terms->checkBox(), Qt::LeftButton);
    }
    // The fields are looked up by their English captions, so this works only while the page is
    // shown in English.
    void typeCredentials(const QString& name, const QString& password)
    {
        QLineEdit* email = field("Email");
        QLineEdit* pwd = field("Password");
        // keyClicks adds to what a field already holds, so a prefilled name or password has to go
        // first.
        email->clear();
        pwd->clear();
        QTest::keyClicks(email, name);
        QTest::keyClicks(pwd, password);
    }
    void pressSignIn()
    {
        // The clock moves on before the click, so two presses made through this helper never carry
        // the same time. The helper does not wait for an answer; the caller polls for the outcome
        // it expects.
        clock += 10'000;
        auto* button = named<QAbstractButton>(QStringLiteral("signInButton"));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }

private slots:
    void initTestCase() { QVERIFY(startService()); }
    // QtTest runs init and cleanup around every data row, not just every test function, so the
    // rows of one test do not share a client. The service is started once for all of them.
    void init() { freshClient(); }
    void cleanup() { dropClient(); }

    // The owner signs in from either layout and lands on the first screen the menu grants.
    void signInSendsTheRequestAndLands_data()
    {
        QTest::addColumn<bool>("wide");
        QTest::newRow("split layout") << true;
        QTest::newRow("compact layout") << false;
    }
    void signInSendsTheRequestAndLands()
    {
        QFETCH(bool, wide);
        openLogin(wide);
        // Makes sure the row really runs in the layout it names; otherwise both rows could pass on
        // the same one.
        QCOMPARE(Navigator::instance().currentPage()->findChild<VelmoraAuthPageScaffold*>()->isSplit(), wide);
        waitForStartUp();
        typeCredentials(DemoTenant::loginName, DemoTenant::password);
        tickTerms();
        pressSignIn();

        // Landing comes after the answer has been handled, so the request and the saved session
        // can be read below without further waiting.
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/sale"));
        const auto sent = server.requestsTo(kLoginViewLogin);
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(sent[0].method, std::string("POST"));
        // There is no session yet, so the request must not carry a token header.
        QVERIFY(!sent[0].hasHeader("token"));
        const auto body = sent[0].json();
        // Compares the names and their order. It also has to come before the lookups below: body
        // is const, and operator[] on a const JSON object requires the key to exist.
        QCOMPARE(keysOf(body), QStringList({"loginName", "pwd", "deviceId", "sysLanguageCode"}));
        QCOMPARE(loginViewText(body["loginName"]), QString(DemoTenant::loginName));
        QCOMPARE(loginViewText(body["pwd"]), QString(DemoTenant::password));
        QCOMPARE(loginViewText(body["deviceId"]), QStringLiteral("machine-42"));
        QCOMPARE(loginViewText(body["sysLanguageCode"]), QStringLiteral("en_GB"));

        // Only the beginning is compared, so the rest of the token is free to differ between
        // sign-ins.
        QVERIFY(SessionWorld::home()->token.startsWith("demo-session-"));
        QCOMPARE(SessionWorld::pref("UserName"), QString(DemoTenant::loginName));
        // The stored value is itself an optional, which keeps a choice that was never saved apart
        // from a saved false.
        QCOMPARE(*valueOf(PreferencesUtil::getBoolData("agreeTerms")), std::optional<bool>(true));
        // The remember box was not ticked: nothing is remembered.
        QCOMPARE(*valueOf(SecureSessionStore::getPassword()), QString());
    }

    // The terms box counts however it is ticked: Space, Return or Enter as on any tick box, or a
    // screen reader's toggle action. A key on the box ticks it and sends nothing; pressed again,
    // it takes the tick away.
    void termsTickedAnyWayLetsSignInGo_data()
    {
        QTest::addColumn<int>("key");  // 0: the screen reader's toggle action
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("enter") << int(Qt::Key_Enter);
        QTest::newRow("accessibility toggle action") << 0;
    }
    void termsTickedAnyWayLetsSignInGo()
    {
        QFETCH(int, key);
        openLogin();
        waitForStartUp();
        typeCredentials(DemoTenant::loginName, DemoTenant::password);
        auto* box = named<ZorvTermsAgreementField>(QStringLiteral("termsAgreement"))->checkBox();
        const auto press = [box, key] {
            // Key_Enter is the key on the number pad, which a keyboard reports with the keypad
            // modifier; Key_Return comes without it.
            QTest::keyClick(box, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        };
        if (key == 0) {
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(box);
            QVERIFY(node && node->actionInterface());
            node->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        } else {
            // Three presses: ticked, unticked, ticked again. The branch ends in the same state as
            // the single toggle action above, so the checks after it serve both.
            box->setFocus();
            press();
            QVERIFY(box->isChecked());
            press();
            QVERIFY(!box->isChecked());
            press();
        }
        QVERIFY(box->isChecked());
        // A sign-in wrongly set off by the key would need time to reach the server, so the empty
        // list means something only after this wait.
        QVERIFY(waitUntilQuiet());
        QVERIFY(server.requestsTo(kLoginViewLogin).empty());
        pressSignIn();
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/sale"));
        QCOMPARE(server.requestsTo(kLoginViewLogin).size(), size_t(1));
    }

    // Text a screen reader sets runs the field's filters and checks like typing.
    void textSetByAScreenReaderIsCheckedLikeTyping()
    {
        openLogin();
        waitForStartUp();
        // Pressing with an empty form brings up three messages: one for each empty field and one
        // for the terms box.
        pressSignIn();
        QCOMPARE(shownMessages().size(), 3);
        QLineEdit* email = field("Email");
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(email);
        QVERIFY(node);
        // The spaces at both ends show that the text went through the field's filter: it has to
        // come out without them.
        node->setText(QAccessible::Value, QStringLiteral(" owner@demo.quilmar.example "));
        QCOMPARE(email->text(), QStringLiteral("owner@demo.quilmar.example"));
        // The e-mail message has gone without another press, leaving the password's and the terms
        // box's.
        QCOMPARE(shownMessages(), QStringList({"This field is required", "Please check the terms and privacy policy"}));
    }

    // The eye is a toggle named by what it does, not as its field; its tick says whether the
    // password shows.
    void passwordEyeHasItsOwnNameAndState()
    {
        openLogin();
        auto* eye = named<QAbstractButton>(QStringLiteral("passwordEye"));
        QVERIFY(eye);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(eye);
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Show password"));
        QVERIFY(node->text(QAccessible::Name) != QAccessible::queryAccessibleInterface(field("Password"))->text(QAccessible::Name));
        QVERIFY(node->state().checkable);
        QVERIFY(!node->state().checked);
        QTest::mouseClick(eye, Qt::LeftButton);
        // The state is asked for again on the same node, so this sees the tick change with the
        // click.
        QVERIFY(node->state().checked);
        QCOMPARE(field("Password")->echoMode(), QLineEdit::Normal);
    }

    // Both agreement titles are links: a screen reader lists and presses them, Tab reaches them.
    void agreementLinksAreReachable()
    {
        openLogin();
        QList<int> opened;
        const auto previous = ZorvTermsAgreementField::agreementOpener();
        // Records the kind of each agreement instead of opening it. Pressing the second title
        // records 1, and Return on the text after Tab has reached it records 2, so the numbers do
        // not follow the order of the titles.
        ZorvTermsAgreementField::agreementOpener() = [&opened](int kind) { opened << kind; };
        auto* terms = named<ZorvTermsAgreementField>(QStringLiteral("termsAgreement"));
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(terms->text());
        QCOMPARE(node->childCount(), 2);
        QCOMPARE(node->child(0)->role(), QAccessible::Link);
        QCOMPARE(node->child(0)->text(QAccessible::Name), tr_(QStringLiteral("《用户协议》")));
        QCOMPARE(node->child(1)->text(QAccessible::Name), tr_(QStringLiteral("《隐私政策》")));
        node->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(opened, QList<int>({1}));

        // Tab moves the focus, and focusWidget() reports it, only while the window is active.
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
        terms->checkBox()->setFocus();
        QTest::keyClick(terms->checkBox(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(terms->text()));
        QTest::keyClick(terms->text(), Qt::Key_Return);
        QCOMPARE(opened, QList<int>({1, 2}));
        // The opener is shared by all fields of this type, and the recorder refers to the local
        // list, so the previous one goes back before the list ends.
        ZorvTermsAgreementField::agreementOpener() = previous;
    }

    // The body's keys keep their order whichever field is filled first (a prefilled e-mail
    // leaves the password as the first one typed).
    void bodyKeysKeepTheirOrder()
    {
        openLogin();
        waitForStartUp();
        // The password is typed first on purpose: a body built in typing order would start with
        // pwd instead of loginName.
        QTest::keyClicks(field("Password"), DemoTenant::password);
        QTest::keyClicks(field("Email"), DemoTenant::loginName);
        tickTerms();
        pressSignIn();
        QTRY_COMPARE(server.requestsTo(kLoginViewLogin).size(), size_t(1));
        QCOMPARE(keysOf(server.requestsTo(kLoginViewLogin)[0].json()), QStringList({"loginName", "pwd", "deviceId", "sysLanguageCode"}));
    }

    // A wrong password gets the refusal code 20027. The page shows that code's text with the
    // number behind it, stays where it is, keeps both fields for another try and holds no token.
    void refusedSignInShowsCodeAndKeepsFields()
    {
        openLogin();
        waitForStartUp();
        typeCredentials(DemoTenant::loginName, "wrong-password");
        tickTerms();
        pressSignIn();
        // The wording is taken from the code table, so the test checks the lookup and the added
        // number, not one particular sentence.
        const QString expected = HttpsCodeMap().text(20027).value() + " Error code:20027";
        QTRY_COMPARE(world->overlay->text(), expected);
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/login"));
        QCOMPARE(field("Email")->text(), QString(DemoTenant::loginName));
        QCOMPARE(field("Password")->text(), QStringLiteral("wrong-password"));
        // The submitting flag may fall after the toast appears, so it is waited for separately.
        QTRY_VERIFY(!controller()->isSubmitting());
        QVERIFY(SessionWorld::home()->token.isEmpty());
    }

    // A sign-in answer without a readable user and token: the failure toast, no session, and the
    // typed password stays. An answer that is no map has the code -1 and shows its table text
    // ("网络请求超时"), the same words.
    void wronglyTypedSuccessShowsTheFailureToast_data()
    {
        QTest::addColumn<QString>("answer");  // the whole answer
        const std::string owner = DemoTenant::owner().dump();
        // Wraps the data in an ordinary success envelope with code 200, so that only the data can
        // be at fault.
        auto success = [](const Json& data) { return QString::fromStdString(FakeBackOffice::envelope(200, "success", data).dump()); };
        // Changes one member of an otherwise valid user, so a failing row points at that member.
        // The value is given as JSON text, which lets a row choose its type: "5.0" becomes a real
        // number, and a 17 with quotes of its own becomes a string.
        auto with = [&owner, &success](const char* key, const char* value) {
            Json user = Json::parse(owner);
            user[key] = Json::parse(value);
            return success(Json {{"token", "tok"}, {"loginReturnData", user}});
        };
        QTest::newRow("id as text") << with("id", R"("17")");
        QTest::newRow("tenant as real") << with("sysTenantId", "5.0");
        // This is 2^64 - 1: it still parses as an unsigned 64-bit number but does not fit a signed
        // one.
        QTest::newRow("id beyond any integer") << with("id", "18446744073709551615");
        QTest::newRow("menus as map") << with("menuDtoList", "{}");
        QTest::newRow("token as number") << success(Json {{"token", 12345}, {"loginReturnData", Json::parse(owner)}});
        QTest::newRow("user as list") << success(Json::parse(R"({"token":"tok","loginReturnData":[1]})"));
        QTest::newRow("data as list") << success(Json::array());
        // Raw text from here on: these rows null the data, leave it out, give it as plain text, or
        // send an answer that is no map at all.
        QTest::newRow("data null") << R"({"code":200,"msg":"success","data":null})";
        QTest::newRow("data missing") << R"({"code":200,"msg":"success"})";
        QTest::newRow("data as text") << R"({"code":200,"msg":"success","data":"tok"})";
        QTest::newRow("answer a list") << R"([{"code":200}])";
        QTest::newRow("answer a number") << "200";
    }
    void wronglyTypedSuccessShowsTheFailureToast()
    {
        QFETCH(QString, answer);
        const std::string sent = answer.toStdString();
        // Set before the page opens. The handler keeps its own copy of the text and sends it back
        // unchanged, whatever was posted.
        server.on("POST", kLoginViewLogin, [sent](const FakeBackOffice::Request&) {
            FakeBackOffice::Response r;
            r.body = sent;
            return r;
        });
        openLogin();
        waitForStartUp();
        typeCredentials(DemoTenant::loginName, DemoTenant::password);
        tickTerms();
        pressSignIn();
        // The first comparison ties the toast to the application's own failure message, the second
        // fixes its words. The number shown is -1 although many of these answers say 200.
        QTRY_COMPARE(world->overlay->text(), ZorvRequestResult::failureMessage(Json {{"code", 200}}));
        QCOMPARE(world->overlay->text(), QStringLiteral("Network request timeout Error code:-1"));
        QTRY_VERIFY(!controller()->isSubmitting());
        // The whole stack is compared, so a page opened above the sign-in page would be noticed as
        // well.
        QCOMPARE(Navigator::instance().stack(), QStringList({"/login"}));
        QVERIFY(SessionWorld::home()->token.isEmpty());
        // Several rows carry a well-formed token beside a bad user; it must not reach the store on
        // its own.
        QCOMPARE(*valueOf(SecureSessionStore::getToken()), QString());
        QCOMPARE(field("Password")->text(), QString(DemoTenant::password));
    }

    // One press on an untouched form reports everything at once and shakes both parts once;
    // nothing goes to the server.
    void emptyFormShowsAllMessagesAndSendsNothing()
    {
        openLogin();
        waitForStartUp();
        pressSignIn();
        QCOMPARE(shownMessages(), QStringList({"This field is required", "This field is required", "Please check the terms and privacy policy"}));
        QCOMPARE(controller()->credentialsShake(), 1);
        QCOMPARE(controller()->termsShake(), 1);
        // A single letter is enough to clear the e-mail message, so this check asks for some text,
        // not for a complete address.
        QTest::keyClicks(field("Email"), "a");
        QCOMPARE(shownMessages(), QStringList({"This field is required", "Please check the terms and privacy policy"}));
        QVERIFY(waitForRequestsToEnd());  // a sign-in the keys had started would have been sent by now
        QVERIFY(server.requestsTo(kLoginViewLogin).empty());
    }

    void firstSignInOpensPasswordChangeAboveSignIn()
    {
        // The answer is the usual owner with isFirst set to 1, so that flag alone makes the
        // difference from an ordinary sign-in.
        server.on("POST", kLoginViewLogin, [](const FakeBackOffice::Request&) {
            FakeBackOffice::Json user = DemoTenant::owner();
            user["isFirst"] = 1;
            return FakeBackOffice::json(FakeBackOffice::envelope(200, "success", {{"token", "first-token"}, {"loginReturnData", user}}));
        });
        openLogin();
        waitForStartUp();
        typeCredentials(DemoTenant::loginName, "initial-pass");
        tickTerms();
        pressSignIn();
        // The password page lies on top of the sign-in page, which stays beneath it.
        QTRY_COMPARE(Navigator::instance().stack(), QStringList({"/login", "/first-login"}));
        // The answer did bring a token, yet neither memory nor the store holds it, and the name is
        // not saved either.
        QVERIFY(SessionWorld::home()->token.isEmpty());
        QVERIFY(!SessionWorld::home()->userDetail);
        QCOMPARE(*valueOf(SecureSessionStore::getToken()), QString());
        QCOMPARE(SessionWorld::pref("UserName"), QString());
    }

    // A later start with the session still alive goes straight to the landing screen; the
    // remembered password and the name are filled in the meantime.
    void silentRestoreGoesStraightThere()
    {
        openLogin();
        waitForStartUp();
        typeCredentials(DemoTenant::loginName, DemoTenant::password);
        tickTerms();
        auto* remember = named<QCheckBox>(QStringLiteral("rememberPassword"));
        // Aims at the tick mark, 6 pixels from the left edge. A plain mouseClick goes to the
        // middle of the widget, and a check box wider than its label does not react there.
        QTest::mouseClick(remember, Qt::LeftButton, {}, QPoint(6, remember->height() / 2));
        QVERIFY(controller()->isRemember());
        pressSignIn();
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/sale"));
        // Unlike in the first test, the remember box is ticked, so the password is kept.
        QCOMPARE(*valueOf(SecureSessionStore::getPassword()), QString(DemoTenant::password));

        // Next run: nothing in memory, everything in the stores.
        SessionWorld::home()->resetSessionMemory();
        SessionWorld::home()->userDetail.reset();
        // Like the resets above it, this clears what the process remembers and leaves the stores
        // as they are, which is the state a new start finds.
        ZorvSessionToken::setLookedUp(false);
        // Drops the first run's sign-in, so that the check for no sign-in request below speaks of
        // the second run alone.
        server.clearRequests();
        Navigator::instance().offAllNamed(QStringLiteral("/login"));
        // Only the landing screen is on the stack: the sign-in page has been replaced, not
        // covered.
        QTRY_COMPARE(Navigator::instance().stack(), QStringList({"/sale"}));
        QVERIFY(server.requestsTo(kLoginViewLogin).empty());
        // The restore shows itself by the shop list request, which stands in place of a new
        // sign-in.
        QVERIFY(!server.requestsTo("/m/zorvApp/skuStock/shopList").empty());
    }

    void prefillAndStaleSessionKeepTheForm()
    {
        // The preference write yields a bool of its own, hence the extra star; for the secure
        // store it is enough that the write came through.
        QVERIFY(*valueOf(PreferencesUtil::setStringData("UserName", "owner@demo.quilmar.example")));
        QVERIFY(valueOf(SecureSessionStore::setPassword("remembered-1")));
        // The server never handed out this token, so a request made with it is refused.
        QVERIFY(valueOf(SecureSessionStore::setToken("stale-token")));
        QVERIFY(valueOf(SecureSessionStore::setLoginInfo(QString::fromStdString(DemoTenant::owner().dump()))));
        openLogin();
        QTRY_COMPARE(field("Password")->text(), QStringLiteral("remembered-1"));
        QCOMPARE(field("Email")->text(), QString(DemoTenant::loginName));
        QTRY_VERIFY(controller()->isRemember());
        // The probe answers with a kick code: no navigation, the form stays.
        QTRY_VERIFY(!server.requestsTo("/m/zorvApp/skuStock/shopList").empty());
        QVERIFY(waitForRequestsToEnd());  // the probe's answer and what it set off have run
        QCOMPARE(Navigator::instance().stack(), QStringList({"/login"}));
        // A refused session does not cost the user the remembered password; the read that times
        // out in the next test does.
        QCOMPARE(*valueOf(SecureSessionStore::getPassword()), QStringLiteral("remembered-1"));
    }

    // A remembered-password read that runs out of time resets the store without waiting for it:
    // the stored session, the remembered password and the duty area go, the form stays empty and
    // nothing is restored.
    void slowPasswordReadClearsTheLocalSession()
    {
        // Has to be set before the page opens, because opening it starts the read that this limit
        // cuts off.
        LoginController::limits().passwordRead = std::chrono::milliseconds(100);
        // All three stored values are put in first, so that finding them empty at the end proves
        // they were removed.
        QVERIFY(valueOf(SecureSessionStore::setPassword("remembered-2")));
        QVERIFY(valueOf(SecureSessionStore::setSession("stale-token", QString::fromStdString(DemoTenant::owner().dump()))));
        QVERIFY(*valueOf(PreferencesUtil::setStringData("dutyAreaId", "4")));
        QSemaphore busy;
        // The semaphore starts at zero, so this job holds up the store's queue and the password
        // read behind it cannot finish within the 100 ms.
        world->files->enqueue([&busy] { busy.acquire(); });  // the store is busy until released
        openLogin();
        // Done while the store is still blocked, which shows that the page did not wait for it.
        // Releasing the store any earlier would let the read succeed.
        QVERIFY(waitFor(controller()->prefill()));  // the read has given up
        busy.release();
        // The store has caught up (it works in order), with the reset queued behind the late read.
        QVERIFY(waitFor(world->files->enqueue([] {})));
        QTRY_COMPARE(SessionWorld::pref("dutyAreaId"), QString());
        QVERIFY(waitForRequestsToEnd());
        // Gives the late password every chance to arrive, so that the empty field below is not
        // just a matter of looking too early.
        runQueuedEvents();
        QCOMPARE(field("Password")->text(), QString());
        QVERIFY(!controller()->isRemember());
        QCOMPARE(*valueOf(SecureSessionStore::getToken()), QString());
        QCOMPARE(*valueOf(SecureSessionStore::getPassword()), QString());
        // No shop list request means that no restore was even tried.
        QVERIFY(server.requestsTo("/m/zorvApp/skuStock/shopList").empty());
        QCOMPARE(Navigator::instance().stack(), QStringList({"/login"}));
    }

    // Crossing the wide-window line switches the layout at once and keeps what was typed.
    void resizeSwitchesLayoutKeepingTheForm()
    {
        openLogin(true);
        waitForStartUp();
        QTest::keyClicks(field("Email"), "someone@shop.example");
        auto* scaffold = Navigator::instance().currentPage()->findChild<VelmoraAuthPageScaffold*>();
        QVERIFY(scaffold->isSplit());
        LoginController* before = controller();
        useWindow(*world, false);
        // Checked without polling, since the switch has to happen within the resize itself.
        QVERIFY(!scaffold->isSplit());
        // The field is looked up again, because the pointer from the wide layout need not outlive
        // the switch.
        QTRY_VERIFY(field("Email"));
        QCOMPARE(field("Email")->text(), QStringLiteral("someone@shop.example"));
        // The same controller carries on, so the new layout has not started the sign-in over.
        QCOMPARE(controller(), before);
    }

    // On a phone the register link stands above the forget-password link, each centred, as the
    // last two items of the form's column.
    void compactLinksStandOneUnderTheOther()
    {
        openLogin(false);
        // A picture taken while the page is still sliding in would show the links in the wrong
        // place.
        QVERIFY(testsupport::waitForStillness(world->window));
        const QImage image = world->window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The box of the link-coloured marks inside a link.
        auto inkOf = [this, &image](const char* name) {
            auto* link = named<QAbstractButton>(QString::fromLatin1(name));
            QRect ink;
            // A missing link gives an empty rectangle, which the isValid() check below turns into
            // a failure.
            if (!link)
                return ink;
            const QRect box(link->mapTo(&world->window, QPoint(0, 0)), link->size());
            // Measures the letters, not the button, so text sitting off centre in a wide button is
            // noticed. A pixel counts when its blue exceeds its red by more than 60: red 40 with
            // blue 220 gives 180 and counts, while white and grey give 0. The result is the
            // smallest rectangle around all such pixels.
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    if (qBlue(image.pixel(x, y)) - qRed(image.pixel(x, y)) > 60)
                        ink |= QRect(x, y, 1, 1);
            return ink;
        };
        const QRect reg = inkOf("registerLink");
        const QRect forgot = inkOf("forgotPassword");
        QVERIFY(reg.isValid() && forgot.isValid());
        // The lower link has to start below the last inked row of the upper one, so the two share
        // no row.
        QVERIFY2(forgot.top() > reg.bottom(), "the links stand side by side");
        const int middle = world->window.width() / 2;
        // Allows 4 pixels either way: in a window 400 wide the centre may lie from 196 to 204.
        QVERIFY(qAbs(reg.center().x() - middle) <= 4 && qAbs(forgot.center().x() - middle) <= 4);
    }

    void pressOutsideTheFieldsTakesTheCaretAway()
    {
        openLogin(true);
        QLineEdit* email = field("Email");
        email->setFocus();
        // Without the caret in the field first, the last check would pass even if the click did
        // nothing.
        QTRY_VERIFY(email->hasFocus());
        QWidget* brand = named<QWidget>(QStringLiteral("velmora-desktop-brand"));
        QTest::mouseClick(brand, Qt::LeftButton);
        QVERIFY(!email->hasFocus());
    }

    // Goes from the form back to the landing buttons and returns to the form again. The landing
    // view takes the form's place, so the e-mail field and the back button are gone while it
    // shows.
    void splitLandingButtons()
    {
        openLogin();
        auto* back = named<QAbstractButton>(QStringLiteral("velmora-desktop-back"));
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        QTRY_VERIFY(named<QAbstractButton>(QStringLiteral("velmora-desktop-register")));
        QVERIFY(!named<QAbstractButton>(QStringLiteral("velmora-desktop-back")));
        QVERIFY(!field("Email"));
        // Register without the terms box ticked only tells why.
        clock += 10'000;
        QTest::mouseClick(named<QAbstractButton>(QStringLiteral("velmora-desktop-register")), Qt::LeftButton);
        // The press is answered by a message alone; the route stays the same, so the log in button
        // can be tried next.
        QCOMPARE(world->overlay->text(), QStringLiteral("Please agree to the User Agreement and Privacy Policy first"));
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/login"));
        // Moved on again, as before the register press, so the two presses do not fall on the same
        // moment.
        clock += 10'000;
        QTest::mouseClick(named<QAbstractButton>(QStringLiteral("velmora-desktop-login")), Qt::LeftButton);
        QTRY_VERIFY(field("Email"));
    }
};

// Supplies main() with a QApplication. The class is declared in this source file, so its generated
// moc code has to be included after it.
QTEST_MAIN(TestLoginView)
#include "tst_login_view.moc"
