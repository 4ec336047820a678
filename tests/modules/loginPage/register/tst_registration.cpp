/*
 * Runs the registration, phone, country picker and password-reset screens inside a whole client
 * against a scripted back office, and checks the requests sent, the routes left on the stack and
 * the pixels drawn. A typical case scripts its replies, builds a world whose first route is
 * sign-in, reaches the phone step through the shared account-step helper, and then acts on widgets
 * or on the controller found in the registry. The single fake server is shared by the cases; its
 * scripts and recorded requests are wiped before each case and data row, so replies must be set
 * inside the case, before the action that needs them. Screens change after the click that causes
 * it, so checks either poll or wait for the window to come to rest.
 */
#include "modules/loginPage/checkPhone/CheckPhoneBinding.h"
#include "modules/loginPage/checkPhone/CheckPhoneController.h"
#include "modules/loginPage/checkPhone/CheckPhoneView.h"
#include "modules/loginPage/register/RegisterBinding.h"
#include "modules/loginPage/register/RegisterController.h"
#include "modules/loginPage/register/RegisterView.h"
#include "modules/loginPage/resetPassword/ResetPasswordBinding.h"
#include "modules/loginPage/resetPassword/ResetPasswordController.h"
#include "modules/loginPage/resetPassword/ResetPasswordView.h"
#include "modules/loginPage/selectCountry/SelectCountryBinding.h"
#include "modules/loginPage/selectCountry/SelectCountryController.h"
#include "modules/loginPage/selectCountry/SelectCountryView.h"
#include "widget/PickerRow.h"
#include "modules/settingPage/AccountScreenWorld.h"
#include "constant/countryMap.h"
#include "constant/currencyMap.h"
#include "platform/VelmoraAppLocale.h"
#include "support/DisplayLanguage.h"
#include "support/DrawnText.h"
#include "support/FocusMarks.h"
#include "support/ScreenCheck.h"
#include "toolkit/DropDown.h"
#include "toolkit/MultiLineElidedLabel.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "utils/input/InputFormatters.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

using namespace testsupport;

namespace {

// The screens under test come with their real bindings. Sign-in, first login and sale are blank,
// because the cases only ask whether those routes were reached, not what they show.
std::vector<toolkit::RouteEntry> signUpRoutes()
{
    return {blankScreen("/login"),
            blankScreen("/first-login"),
            blankScreen("/sale"),
            screen<RegisterBinding, RegisterView>("/register"),
            screen<CheckPhoneBinding, CheckPhoneView>("/check-phone"),
            screen<SelectCountryBinding, SelectCountryView>("/select-country"),
            screen<ResetPasswordBinding, ResetPasswordView>("/reset-password")};
}

// Finds an edit by the name a screen reader gets, which is the translated label, so callers pass
// tr_ of the key rather than an object name.
QLineEdit* field(QWidget* root, const QString& name)
{
    // Hidden edits are passed over, so a field of the same label that is not on show cannot catch
    // the typing.
    for (auto* e : root->findChildren<QLineEdit*>())
        if (e->isVisible() && e->accessibleName() == name)
            return e;
    // Null means that no visible field carries the label, for example because the expected screen
    // has not opened yet.
    return nullptr;
}

// The named button, scrolled into view: the form scrolls in a short window.
QPushButton* button(QWidget* root, const char* name)
{
    // The search matches the object name through the whole tree below the root and skips hidden
    // buttons, so of two buttons with one name the first visible one is taken.
    for (auto* b : root->findChildren<QPushButton*>(QString::fromLatin1(name))) {
        if (!b->isVisible())
            continue;
        // The walk goes on up to the top, so nested scroll areas each bring the button into view.
        // Looking a button up can therefore move the form: positions measured before the call may
        // no longer hold after it.
        for (QWidget* w = b->parentWidget(); w; w = w->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(w))
                scroll->ensureWidgetVisible(b);
        return b;
    }
    // Cases also use this result to show that a button is absent, as the compact "Already
    // registered?" check does.
    return nullptr;
}

// Whether `w` shows whole: inside every widget around it up to its window, each of which cuts
// off what lies outside it (the scroll view above all).
bool shownWhole(const QWidget* w)
{
    // The widget's rectangle is mapped into each ancestor in turn, and the walk stops after the
    // window. For example, a button 40 high at y=280 in a viewport 300 high covers 280 to 319,
    // past the last row 299, and does not count as whole.
    for (const QWidget* around = w->parentWidget(); around; around = around->isWindow() ? nullptr : around->parentWidget())
        if (!around->rect().contains(QRect(w->mapTo(around, QPoint(0, 0)), w->size())))
            return false;
    // Reached when no ancestor cuts the widget. Siblings lying on top of it are not looked at, and
    // neither is its visibility.
    return true;
}

}  // namespace

// The server is a member and the worlds are locals of the cases, so a world and its screens are
// gone before the next case starts while the server runs on.
class TestRegistration : public QObject {
    Q_OBJECT

    FakeBackOffice server;

    // Fills the account step with valid entries and presses Next: the phone step opens.
    void fillAccountStep(AccountScreenWorld& world)
    {
        // Needs a world whose current route can open the register page, and leaves the stack at
        // sign-in, register and phone step. Cases that compare the full stack rely on exactly that
        // order.
        toolkit::Navigator::instance().toNamed(QStringLiteral("/register"));
        // The fields are looked up by visibility, so the opened page has to be in place before the
        // first one is searched for.
        QVERIFY(testsupport::waitForStillness(world.window));
        QWidget* page = &world.window;
        QTest::keyClicks(field(page, tr_(QStringLiteral("电子邮件"))), QStringLiteral("new@shop.example"));
        QTest::keyClicks(field(page, tr_(QStringLiteral("设置密码"))), QStringLiteral("Secret#123"));
        QTest::keyClicks(field(page, tr_(QStringLiteral("确认密码"))), QStringLiteral("Secret#123"));
        // The blanks around the name are deliberate: registrationBodyInOrder expects "New Shop" in
        // the request, which shows that they are trimmed on the way.
        QTest::keyClicks(field(page, tr_(QStringLiteral("公司名称"))), QStringLiteral("  New Shop  "));
        auto* c = toolkit::find<RegisterController>();
        // The currency and the terms are set on the controller instead of through their widgets.
        // Both are needed: nextRefusesInOrder shows Next holding back for a missing currency and
        // for unticked terms. The 3 comes back as sysCurrencyId in the request body.
        c->selectedCurrencyId = 3;
        c->onChanged(true);
        QTest::mouseClick(button(page, "nextButton"), Qt::LeftButton);
        // Polled, since the phone step need not be open yet when the click returns. Callers look
        // up CheckPhoneController right after this helper and depend on the route being there.
        QTRY_COMPARE(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/check-phone"));
    }

    // The phone step in a window of `size`, then the country picker opened from it.
    void openCountryPicker(AccountScreenWorld& world, const QSize& size)
    {
        // The size is set before any screen opens, so the account step, the phone step and the
        // picker are all built for the same layout.
        world.useWindowSize(size.width(), size.height());
        fillAccountStep(world);
        QTest::mouseClick(button(&world.window, "countryField"), Qt::LeftButton);
        QTRY_COMPARE(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/select-country"));
        // Callers measure widgets and send keys straight away, so the picker has to be at rest
        // before they go on.
        QVERIFY(waitForStillness(world.window));
    }

private slots:
    void initTestCase()
    {
        // Started once for the whole run; init() resets what it has been told and what it has
        // recorded, not the server itself.
        server.start();
        // A static setting, so it holds for every case that follows. It keeps the pause after
        // typing short while still leaving room for a run of simulated keys to fall inside one
        // pause.
        RegisterController::emailCheckDelayMs = 100;
        // Stands in for the dialog after a successful registration with an answer that is ready at
        // once. Without it the flow would wait for a tap that no case makes, and the sign-in after
        // registration would not start.
        CheckPhoneController::registerSuccessDialog = [] { return Future<bool>::ready(true); };
    }
    void init()
    {
        // Qt Test calls init() before each data row too, so a reply scripted for one row cannot
        // answer the next.
        server.clearScripts();
        // Cases compare request counts with 1 or 2 and read entry 0, which works only when
        // counting starts from nothing.
        server.clearRequests();
        // Set after the scripts are cleared, or it would be wiped with them. It lets a typed
        // address pass as free; a case that needs another answer, such as
        // staleEmailAnswerIsDropped, scripts the same path again.
        server.onEnvelope("POST", "/m/app/login/checkEmail", 200, "success");
    }

    void registrationBodyInOrder()
    {
        server.onEnvelope("POST", "/m/app/login/register", 200, "success");
        // A successful registration is followed by a sign-in. This reply refuses it, so the case
        // needs no session data and can concentrate on the registration request.
        server.onEnvelope("POST", "/m/zorvApp/login/login", 20027, "refused");
        AccountScreenWorld world(server, signUpRoutes(), QStringLiteral("/login"));
        fillAccountStep(world);
        auto* c = toolkit::find<CheckPhoneController>();
        // The row is fetched by id 44, and the same 44 has to appear in both sysCountryId and
        // sysCountryId1 below.
        const Json china = countryMap().getCountryMap(44);
        c->applyCountry(china);
        // Typed with a leading zero on purpose: 013800138000 goes in, and the body must carry
        // 13800138000.
        QTest::keyClicks(field(&world.window, tr_(QStringLiteral("请输入手机号"))), QStringLiteral("013800138000"));
        QTest::mouseClick(button(&world.window, "confirmRegistration"), Qt::LeftButton);
        // Waits for exactly one request, so a tap that registered twice would not settle here.
        QTRY_COMPARE(server.requestsTo("/m/app/login/register").size(), size_t(1));
        const Json body = server.requestsTo("/m/app/login/register")[0].json();
        // The names are gathered in the order they stand in the body, because the list comparison
        // below checks order as well as content.
        QStringList keys;
        for (auto it = body.begin(); it != body.end(); ++it)
            keys << QString::fromStdString(it.key());
        // A field added, dropped, renamed or moved fails here, even when the values checked
        // afterwards are right.
        QCOMPARE(keys, QStringList({"email", "pwd", "rePwd", "company", "sysCurrencyId", "sysCountryId", "sysCountryId1", "sysCountryName",
                                    "areaCode", "telephone", "source", "sysLanguageCode"}));
        QCOMPARE(body["email"].get<std::string>(), std::string("new@shop.example"));
        QCOMPARE(body["company"].get<std::string>(), std::string("New Shop"));
        QCOMPARE(body["sysCurrencyId"].get<int>(), 3);
        QCOMPARE(body["sysCountryId"].get<int>(), 44);
        QCOMPARE(body["sysCountryId1"].get<int>(), 44);
        // Compared with the row's own area code instead of a literal, so a change in the country
        // table does not break the case.
        QCOMPARE(QString::fromStdString(body["areaCode"].get<std::string>()), JsonUtil::string(china, "areaCode"));
        QCOMPARE(body["telephone"].get<std::string>(), std::string("13800138000"));
        QCOMPARE(body["source"].get<int>(), 3);
        QCOMPARE(QString::fromStdString(body["sysLanguageCode"].get<std::string>()), VelmoraAppLocale::sysLanguageCode());
    }

    // A row with a toast key expects that toast and no request; a row with an empty key expects a
    // request carrying the number in "sent".
    void phoneChecks_data()
    {
        QTest::addColumn<bool>("country");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("toastKey");  // empty: sent
        QTest::addColumn<QString>("sent");
        QTest::newRow("no country") << false << QStringLiteral("13800138000") << QStringLiteral("请选择国家/地区") << QString();
        QTest::newRow("no number") << true << QString() << QStringLiteral("请输入手机号") << QString();
        // Leading zeros are dropped before the number is judged: "0000" leaves nothing, so it gets
        // the same toast as an empty field.
        QTest::newRow("only zeros") << true << QStringLiteral("0000") << QStringLiteral("请输入手机号") << QString();
        // Without a leading zero all 17 digits count, which is one more than the longest number
        // that the next row shows being accepted.
        QTest::newRow("17 digits") << true << QStringLiteral("12345678901234567") << QStringLiteral("请输入正确的手机号") << QString();
        // The other side of the same limit: 17 characters are typed, the leading zero goes, and
        // the remaining 16 digits are sent as 1234567890123456.
        QTest::newRow("0 and 16 digits") << true << QStringLiteral("01234567890123456") << QString() << QStringLiteral("1234567890123456");
    }
    void phoneChecks()
    {
        QFETCH(bool, country);
        QFETCH(QString, phone);
        QFETCH(QString, toastKey);
        QFETCH(QString, sent);
        // The row that does send gets a refusal, so the client stays on the phone step, where the
        // busy flag and the route can be checked.
        server.onEnvelope("POST", "/m/app/login/register", 20010, "refused");
        AccountScreenWorld world(server, signUpRoutes(), QStringLiteral("/login"));
        fillAccountStep(world);
        auto* c = toolkit::find<CheckPhoneController>();
        // The "no country" row skips this step. Its number is valid, so the toast can only come
        // from the missing country.
        if (country)
            c->applyCountry(countryMap().getCountryMap(44));
        QTest::keyClicks(field(&world.window, tr_(QStringLiteral("请输入手机号"))), phone);
        QTest::mouseClick(button(&world.window, "confirmRegistration"), Qt::LeftButton);
        // The rows that refuse locally check the toast without polling, since it must be up by the
        // time the click returns.
        if (!toastKey.isEmpty()) {
            QCOMPARE(world.toast(), tr_(toastKey));
            QVERIFY(waitForRequestsToEnd());  // a registration the tap had started would have been sent by now
            QVERIFY(server.requestsTo("/m/app/login/register").empty());
        } else {
            QTRY_COMPARE(server.requestsTo("/m/app/login/register").size(), size_t(1));
            QCOMPARE(QString::fromStdString(server.requestsTo("/m/app/login/register")[0].json()["telephone"].get<std::string>()), sent);
            // A refused registration keeps the screen and clears the busy state.
            QTRY_VERIFY(world.toast().endsWith(QStringLiteral(":20010")));
            QVERIFY(!c->isBusy);
            QCOMPARE(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/check-phone"));
        }
    }

    // Registration runs without a session. A plain refusal shows its code and keeps the phone
    // step with every entry. A kick-coded one, with nobody signed in and away from sign-in, ends
    // what is stored like any kick: its own toast, then sign-in in place of every screen.
    void refusedRegistration_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("kickToast");  // empty: no kick
        QTest::newRow("plain refusal") << 20010 << QString();
        // This toast is built from parts: the server's message "refused", a blank, the translated
        // word for the error code, and ": 20016". The row for 234 expects a fixed text that holds
        // neither the message nor the code.
        QTest::newRow("token expired") << 20016 << QStringLiteral("refused ") + tr_(QStringLiteral("错误码")) + QStringLiteral(": 20016");
        QTest::newRow("signed in elsewhere") << 234 << tr_(QStringLiteral("账号异地登录"));
    }
    void refusedRegistration()
    {
        QFETCH(int, code);
        QFETCH(QString, kickToast);
        server.onEnvelope("POST", "/m/app/login/register", code, "refused");
        AccountScreenWorld world(server, signUpRoutes(), QStringLiteral("/login"));
        fillAccountStep(world);
        auto* c = toolkit::find<CheckPhoneController>();
        c->applyCountry(countryMap().getCountryMap(44));
        // The pointer is kept so that the check after the refusal reads the very field that was
        // typed into, not one built anew with the same label.
        QLineEdit* phone = field(&world.window, tr_(QStringLiteral("请输入手机号")));
        QTest::keyClicks(phone, QStringLiteral("2079460000"));
        QTest::mouseClick(button(&world.window, "confirmRegistration"), Qt::LeftButton);
        // A kick empties the stack down to sign-in, so the phone step's field and controller are
        // not touched again on this path; the case returns before the checks that use them.
        if (!kickToast.isEmpty()) {
            QTRY_COMPARE(toolkit::Navigator::instance().stack(), QStringList({"/login"}));
            QCOMPARE(world.toast(), kickToast);
            return;
        }
        // A plain refusal ends its toast in a colon and the code, ":20010" here, which is a
        // different form from the kick's.
        QTRY_VERIFY(world.toast().endsWith(QStringLiteral(":%1").arg(code)));
        QTRY_VERIFY(!c->isBusy);
        QVERIFY(waitForRequestsToEnd());  // the answer and all it set off have run
        // The whole stack is compared, not just the top, so a register page lost underneath the
        // phone step would show.
        QCOMPARE(toolkit::Navigator::instance().stack(), QStringList({"/login", "/register", "/check-phone"}));
        QCOMPARE(phone->text(), QStringLiteral("2079460000"));
        // The same controller instance means the screen was kept, rather than closed and opened
        // again with the entries copied over.
        QCOMPARE(toolkit::find<CheckPhoneController>(), c);
    }

    // Only the latest availability check counts: a slow "taken" answer to an older address
    // arrives after the newer address was found free and changes nothing.
    void staleEmailAnswerIsDropped()
    {
        // Replaces the default reply from init(). The answer depends on the address: the first one
        // is "taken" with 20010, any other is free, so a late first answer that was taken in would
        // leave an error to see.
        server.on("POST", "/m/app/login/checkEmail", [](const FakeBackOffice::Request& r) {
            const bool first = r.params.at("email") == "first@shop.example";
            return FakeBackOffice::json(FakeBackOffice::envelope(first ? 20010 : 200, first ? "taken" : "success"));
        });
        // Keeps back the answer to the first address only. The second check passes it, which
        // produces the out-of-order arrival the case is about.
        server.hold("/m/app/login/checkEmail", [](const FakeBackOffice::Request& r) { return r.params.at("email") == "first@shop.example"; });
        AccountScreenWorld world(server, signUpRoutes(), QStringLiteral("/login"));
        toolkit::Navigator::instance().toNamed(QStringLiteral("/register"));
        QVERIFY(testsupport::waitForStillness(world.window));
        auto* c = toolkit::find<RegisterController>();
        QLineEdit* email = field(&world.window, tr_(QStringLiteral("电子邮件")));
        QTest::keyClicks(email, QStringLiteral("first@shop.example"));
        // The first check has to be on its way before the text changes. Typing on within the pause
        // would merge both addresses into one check, and there would be no older answer to drop.
        QTRY_COMPARE(server.requestsTo("/m/app/login/checkEmail").size(), size_t(1));
        // With the text selected, the first key replaces the old address instead of adding to it.
        email->selectAll();
        QTest::keyClicks(email, QStringLiteral("second@shop.example"));
        QTRY_COMPARE(server.requestsTo("/m/app/login/checkEmail").size(), size_t(2));
        // The newer check's answer has been taken in while the first one's is still held back.
        QTRY_VERIFY(testsupport::requestsUnderWayCount() <= 1);
        // An ended request may still have its handler queued. Running the queue makes sure that
        // the free answer is taken in before the older one is let go.
        testsupport::runQueuedEvents();
        server.release("/m/app/login/checkEmail");
        QVERIFY(testsupport::waitForRequestsToEnd());  // the first, late answer has come back
        // No error for the address is left, although the last answer to arrive said "taken".
        QVERIFY(!c->emailAvailabilityError().has_value());
        QCOMPARE(c->emailTipIndex(), 0);
        // Two checks were started, one for each address, and the late answer has not started
        // another.
        QCOMPARE(c->emailCheckSeq, 2);
    }

    // Typing comes in two parts: a lone "a" has to show the format error at once, without waiting
    // for the pause, and the remaining 13 keys complete the address.
    void typingSendsOneCheckAfterThePause()
    {
        AccountScreenWorld world(server, signUpRoutes(), QStringLiteral("/login"));
        toolkit::Navigator::instance().toNamed(QStringLiteral("/register"));
        QVERIFY(testsupport::waitForStillness(world.window));
        auto* c = toolkit::find<RegisterController>();
        QLineEdit* email = field(&world.window, tr_(QStringLiteral("电子邮件")));
        QTest::keyClicks(email, QStringLiteral("a"));
        QCOMPARE(c->emailInlineError(), tr_(QStringLiteral("邮箱格式错误")));
        QTest::keyClicks(email, QStringLiteral("@shop.example"));
        // Every key would have sent at once; the pause sends one check.
        QTRY_COMPARE(server.requestsTo("/m/app/login/checkEmail").size(), size_t(1));
        QCOMPARE(server.requestsTo("/m/app/login/checkEmail")[0].params.at("email"), std::string("a@shop.example"));
    }

    // Next reports one missing entry at a time: company first, then currency, then terms. Each
    // step fills in what the last message asked for. Email and passwords are filled together with
    // the company, so their place in the order is not covered.
    void nextRefusesInOrder()
    {
        AccountScreenWorld world(server, signUpRoutes(), QStringLiteral("/login"));
        toolkit::Navigator::instance().toNamed(QStringLiteral("/register"));
        // tryFind can be polled while the page's controller is not registered yet; the find on the
        // next line then relies on it being there.
        QTRY_VERIFY(toolkit::Registry::instance().tryFind<RegisterController>());
        auto* c = toolkit::find<RegisterController>();
        QTest::mouseClick(button(&world.window, "nextButton"), Qt::LeftButton);
        QCOMPARE(world.toast(), tr_(QStringLiteral("请输入公司名称")));
        world.overlay->dismiss();  // a toast takes the clicks while it shows
        // Lets the dismissal take effect before the next keys and click are sent.
        runQueuedEvents();
        QTest::keyClicks(field(&world.window, tr_(QStringLiteral("公司名称"))), QStringLiteral("Shop"));
        QTest::keyClicks(field(&world.window, tr_(QStringLiteral("电子邮件"))), QStringLiteral("new@shop.example"));
        QTest::keyClicks(field(&world.window, tr_(QStringLiteral("设置密码"))), QStringLiteral("Secret#123"));
        QTest::keyClicks(field(&world.window, tr_(QStringLiteral("确认密码"))), QStringLiteral("Secret#123"));
        QTest::mouseClick(button(&world.window, "nextButton"), Qt::LeftButton);
        QTRY_COMPARE(world.toast(), tr_(QStringLiteral("请选择货币")));
        world.overlay->dismiss();
        runQueuedEvents();
        // With the currency set, the terms are the one entry still missing.
        c->selectedCurrencyId = 3;
        QTest::mouseClick(button(&world.window, "nextButton"), Qt::LeftButton);
        // Unlike the two refusals before it, this one is read from the controller as an error
        // belonging to the terms, not from a toast.
        QTRY_COMPARE(c->termsError(), std::optional<QString>(tr_(QStringLiteral("请勾选条款和隐私政策"))));
        // None of the three refused taps has left the register page.
        QCOMPARE(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/register"));
    }

    // When a kick has already replaced every route by "/login", going back to sign-in after a
    // failed first sign-in must not close that last route.
    void backToSignInAfterAKickKeepsTheSignInScreen()
    {
        AccountScreenWorld world(server, signUpRoutes(), QStringLiteral("/login"));
        fillAccountStep(world);
        // Plays the part of the kick: register and phone step go, and a single sign-in route
        // remains.
        toolkit::Navigator::instance().offAllNamed(QStringLiteral("/login"));
        // A controller built by hand takes the place of one whose flow is still finishing after
        // its route has gone. The extra parentheses around QVariant() matter: without them C++
        // reads the line as the declaration of a function.
        CheckPhoneController late((QVariant()));
        late.goToLoginPage();
        QCOMPARE(toolkit::Navigator::instance().stack(), QStringList({"/login"}));
        // The stack lists names; this also makes sure that a page is still there to show.
        QVERIFY(toolkit::Navigator::instance().currentPage());
    }

    // Here the registration itself succeeds and just the sign-in after it is refused. The account
    // exists by then, so the client drops the register and phone steps and leaves the user at
    // sign-in.
    void refusedFirstSignInReturnsToSignIn()
    {
        server.onEnvelope("POST", "/m/app/login/register", 200, "success");
        server.onEnvelope("POST", "/m/zorvApp/login/login", 20027, "refused");
        AccountScreenWorld world(server, signUpRoutes(), QStringLiteral("/login"));
        fillAccountStep(world);
        toolkit::find<CheckPhoneController>()->applyCountry(countryMap().getCountryMap(44));
        QTest::keyClicks(field(&world.window, tr_(QStringLiteral("请输入手机号"))), QStringLiteral("2079460000"));
        QTest::mouseClick(button(&world.window, "confirmRegistration"), Qt::LeftButton);
        QTRY_COMPARE(toolkit::Navigator::instance().stack(), QStringList({"/login"}));
    }

    // The sign-in reply marks the account with isFirst 1, which leads to first login instead of
    // the sale page. That route must stand alone, with no sign-up step left to go back to.
    void firstLoginAccountLandsAlone()
    {
        server.onEnvelope("POST", "/m/app/login/register", 200, "success");
        server.onEnvelope("POST", "/m/zorvApp/login/login", 200, "success",
                          Json {{"token", "tok-new"}, {"loginReturnData", {{"id", 31}, {"isFirst", 1}}}});
        AccountScreenWorld world(server, signUpRoutes(), QStringLiteral("/login"));
        fillAccountStep(world);
        toolkit::find<CheckPhoneController>()->applyCountry(countryMap().getCountryMap(44));
        QTest::keyClicks(field(&world.window, tr_(QStringLiteral("请输入手机号"))), QStringLiteral("2079460000"));
        QTest::mouseClick(button(&world.window, "confirmRegistration"), Qt::LeftButton);
        QTRY_COMPARE(toolkit::Navigator::instance().stack(), QStringList({"/first-login"}));
        // The route's arguments travel as Json inside a QVariant. The name is the address typed in
        // the account step, while the id 31 and the token come from the sign-in reply.
        const Json args = toolkit::Navigator::instance().arguments().value<Json>();
        QCOMPARE(args["name"].get<std::string>(), std::string("new@shop.example"));
        QCOMPARE(args["id"].get<int>(), 31);
        QCOMPARE(args["sessionToken"].get<std::string>(), std::string("tok-new"));
    }

    // The phone step as drawn, before a country is chosen. Compact: Confirm filled in its own
    // blue with a large white label; split: the country box shows its label in grey with the
    // brand's drop-down arrow. Both: the country box ends in an arrow, and "Already registered?"
    // is grey before its link in the link colour.
    void phoneStepLooks_data()
    {
        // The link colour differs between the two layouts, so it is part of the row; the grey of
        // the question is shared.
        QTest::addColumn<bool>("split");
        QTest::addColumn<QColor>("link");
        QTest::newRow("compact") << false << QColor(0x18, 0x67, 0xC4);
        QTest::newRow("split") << true << QColor(0x24, 0x45, 0x9D);
    }
    void phoneStepLooks()
    {
        QFETCH(bool, split);
        QFETCH(QColor, link);
        AccountScreenWorld world(server, signUpRoutes(), QStringLiteral("/login"));
        world.useWindowSize(split ? 1000 : 430, split ? 620 : 800);
        fillAccountStep(world);
        // Pixels are read at fixed places below, so the page must have reached the window's corner
        // and stopped moving.
        QTRY_COMPARE(world.page()->pos(), QPoint(0, 0));
        QVERIFY(waitForStillness(world.window));
        // The image is read with widget coordinates, which match its pixels at a device pixel
        // ratio of 1.
        const QImage image = world.window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Compares channel by channel, to allow for softened letter edges. With the grey 0x94,
        // which is 148, a tolerance of 24 accepts 124 to 172 in red, green and blue alike.
        auto near = [](QRgb c, const QColor& want, int tolerance) {
            return qAbs(qRed(c) - want.red()) <= tolerance && qAbs(qGreen(c) - want.green()) <= tolerance && qAbs(qBlue(c) - want.blue()) <= tolerance;
        };
        // The box of the pixels of `box` that `match` accepts.
        auto marks = [&image](const QRect& box, const std::function<bool(QRgb)>& match) {
            // Starts as a null rectangle and grows by one pixel at a time. If nothing matches it
            // stays null, so isValid() tells whether the colour occurs at all.
            QRect found;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    if (match(image.pixel(x, y)))
                        found |= QRect(x, y, 1, 1);
            return found;
        };
        // Gives the button's place in window coordinates, or a null rectangle when it is missing.
        // The picture is already taken, and button() may scroll, so the places fit the picture as
        // long as the form has nothing to scroll in these window sizes.
        auto placed = [&world](const char* name) {
            QPushButton* b = button(&world.window, name);
            return b ? QRect(b->mapTo(&world.window, QPoint(0, 0)), b->size()) : QRect();
        };
        const QColor grey(0x94, 0x94, 0x94);

        const QRect line = placed("alreadyRegistered");
        const QRect question = marks(line, [&](QRgb c) { return near(c, grey, 24); });
        // The blue-minus-red test keeps the grey out whatever the tolerance: a grey gives 0, the
        // compact link 0xC4 - 0x18 = 172 and the split link 0x9D - 0x24 = 121.
        const QRect login = marks(line, [&](QRgb c) { return near(c, link, 40) && qBlue(c) - qRed(c) > 80; });
        QVERIFY2(question.isValid() && login.isValid(), "the line is not grey and link-coloured");
        // Allows two columns of overlap for soft edges: if the question ends at x=200, the link
        // may begin at 199 but not at 198.
        QVERIFY2(login.left() > question.right() - 2, "the link does not follow the question");

        const QRect country = placed("countryField");
        // The strip at the right end of the box, 40 wide. The lowest rows are left out, so a line
        // along the foot of the box cannot pass for the arrow.
        const QRect arrowEnd(country.right() - 40, country.top(), 40, country.height() - 3);
        const QColor arrow = split ? QColor(0x24, 0x45, 0x9D) : grey;
        QVERIFY2(marks(arrowEnd, [&](QRgb c) { return near(c, arrow, 30); }).isValid(), "the country box has no drop-down arrow");
        // The label's grey has a brightness of 148, well above the limit of 80, so a dark pixel
        // here means that the label is drawn like a chosen value.
        if (split) {
            const QRect text(country.left(), country.top(), country.width() - 40, country.height() - 3);
            QVERIFY2(!marks(text, [](QRgb c) { return qGray(c) < 80; }).isValid(), "the label stands in the box like an entry");
            QVERIFY(marks(text, [&](QRgb c) { return near(c, grey, 24); }).isValid());
        } else {
            const QRect confirm = placed("confirmRegistration");
            // Taken 8 pixels in from the left edge at mid height and compared exactly, as this
            // spot should be plain fill.
            QCOMPARE(QColor(image.pixel(confirm.left() + 8, confirm.center().y())), QColor(0x39, 0x63, 0xBC));
            // The search area is drawn in from the button's edges, so light pixels around its
            // outline are not measured as part of the white label.
            const QRect label = marks(confirm.adjusted(8, 2, -8, -2), [](QRgb c) { return qGray(c) > 240; });
            QVERIFY2(label.height() >= 15, qPrintable(QStringLiteral("Confirm's label is %1 px high").arg(label.height())));
        }
    }

    // The window crossing from the phone to the wide shape while the number is typed: the field
    // keeps the keyboard, and the next digit lands after the others.
    void phoneKeepsTheKeyboardAcrossTheResize()
    {
        AccountScreenWorld world(server, signUpRoutes(), QStringLiteral("/login"));
        world.useWindowSize(430, 800);
        fillAccountStep(world);
        QTRY_COMPARE(world.page()->pos(), QPoint(0, 0));
        // The same object name is looked up again after the resize, so both layouts must give the
        // number field this name.
        auto* phone = world.find<QLineEdit>("desktop-register-phone");
        QVERIFY(phone);
        QTest::mouseClick(phone, Qt::LeftButton);
        // The keys go to whatever holds the focus rather than to the field itself, which also
        // proves that the click gave it the keyboard.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0412345678"));
        world.useWindowSize(1280, 800);
        // Asks for the rebuild right away. From here on the old pointer is not used, since the
        // wide layout may have its own field.
        toolkit::Navigator::instance().rebuildAll();
        QVERIFY(waitForStillness(world.window));
        QVERIFY2(QApplication::focusWidget(), "the typing has nowhere to go");
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
        QVERIFY(waitForStillness(world.window));
        QStringList drawn;
        // Reads what is painted instead of the field's text(), so a field that holds the digits
        // but shows something else is caught. The ten digits typed before and the 9 must appear as
        // one run, 04123456789.
        for (const DrawnText& run : drawnTexts(world.find<QLineEdit>("desktop-register-phone")))
            drawn << run.text;
        QVERIFY2(drawn.contains(QStringLiteral("04123456789")), qPrintable(drawn.join(QStringLiteral(" | "))));
    }

    // On a phone "Already registered?" is plain text and only the link after it goes back to
    // sign-in; in the wide form the two are one text button, the question going back too.
    void alreadyRegisteredLine_data()
    {
        // The wide form has no row of its own for the link: question and link are one button
        // there, and the question is the part that behaves differently from the phone form.
        QTest::addColumn<bool>("split");
        QTest::addColumn<QString>("tapped");  // "question" or "link"
        QTest::addColumn<bool>("goesBack");
        QTest::newRow("phone, the question") << false << "question" << false;
        QTest::newRow("phone, the link") << false << "link" << true;
        QTest::newRow("wide, the question") << true << "question" << true;
    }
    void alreadyRegisteredLine()
    {
        QFETCH(bool, split);
        QFETCH(QString, tapped);
        QFETCH(bool, goesBack);
        AccountScreenWorld world(server, signUpRoutes(), QStringLiteral("/login"));
        world.useWindowSize(split ? 1000 : 430, split ? 620 : 800);
        toolkit::Navigator::instance().toNamed(QStringLiteral("/register"));
        QVERIFY(waitForStillness(world.window));
        QWidget* target = nullptr;
        QPoint at;
        if (split) {
            target = button(&world.window, "alreadyRegistered");
            QVERIFY(target);
            // A separate question label beside the button would mean that the compact line had
            // been built in the wide form.
            QVERIFY(!world.find<QLabel>("alreadyRegisteredText"));
            at = QPoint(12, target->height() / 2);  // on the question's first letters
        } else {
            QVERIFY2(!button(&world.window, "alreadyRegistered"), "the whole line is one button");
            // The cast gives both branches a common type, since a QPushButton pointer and a QLabel
            // pointer do not convert to each other.
            target = tapped == QLatin1String("link") ? static_cast<QWidget*>(button(&world.window, "signInLink"))
                                                     : world.find<QLabel>("alreadyRegisteredText");
            QVERIFY(target);
            // button() has already scrolled for the link, but the question is a plain label found
            // by other means, so it needs the same scrolling here.
            for (QWidget* w = target->parentWidget(); w; w = w->parentWidget())
                if (auto* scroll = qobject_cast<QScrollArea*>(w))
                    scroll->ensureWidgetVisible(target);
            at = target->rect().center();
        }
        QVERIFY(waitForStillness(world.window));
        // Qt Test hands a click straight to the widget, so a target cut off by the scroll area
        // would react as well. This check makes sure that a user could reach it.
        QVERIFY(shownWhole(target));
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        if (goesBack) {
            QTRY_COMPARE(toolkit::Navigator::instance().stack(), QStringList({"/login"}));
            return;
        }
        runQueuedEvents();  // the way back is taken on the next turn of the event loop
        QVERIFY(waitForStillness(world.window));
        QCOMPARE(toolkit::Navigator::instance().stack(), QStringList({"/login", "/register"}));
    }

    // The phone step in a window too short for its form: the column scrolls, so the Confirm
    // button and the way back to sign-in can be brought into sight whole and used.
    void phoneStepScrollsInAShortWindow()
    {
        AccountScreenWorld world(server, signUpRoutes(), QStringLiteral("/login"));
        // 300 pixels of height is less than the form needs; the scroll bar check below confirms
        // it.
        world.useWindowSize(430, 300);
        fillAccountStep(world);
        QTRY_COMPARE(world.page()->pos(), QPoint(0, 0));
        QVERIFY(waitForStillness(world.window));
        auto* scroll = world.find<QScrollArea>("phoneStepScroll");
        QVERIFY(scroll);
        QVERIFY2(scroll->verticalScrollBar()->maximum() > 0, "the form fits the window: the case shows nothing");
        // Looking the button up is also what scrolls it into view; the wait that follows lets the
        // scrolling settle before it is measured.
        QPushButton* confirm = button(&world.window, "confirmRegistration");
        QVERIFY(confirm);
        QVERIFY(waitForStillness(world.window));
        QVERIFY(shownWhole(confirm));
        // This lookup scrolls the column again and may push Confirm out of sight, which is why
        // each button is checked before the next one is fetched.
        QPushButton* line = button(&world.window, "alreadyRegistered");
        QVERIFY(line);
        QVERIFY(waitForStillness(world.window));
        QVERIFY(shownWhole(line));
        QTest::mouseClick(line, Qt::LeftButton);
        QTRY_COMPARE(toolkit::Navigator::instance().stack(), QStringList({"/login"}));
    }

    // The clear icon stands inside the rounded search box, after the field, in both layouts; it
    // empties the search and brings back the whole list while the search stays open.
    void clearIconSitsInTheSearchBox_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("compact") << QSize(430, 800);
        QTest::newRow("split") << QSize(1000, 620);
    }
    void clearIconSitsInTheSearchBox()
    {
        QFETCH(QSize, size);
        AccountScreenWorld world(server, signUpRoutes(), QStringLiteral("/login"));
        openCountryPicker(world, size);
        // The size of the unfiltered list, taken before the search opens, is what clearing must
        // bring back.
        const size_t all = toolkit::find<SelectCountryController>()->shownCountries().size();
        QAbstractButton* start = nullptr;
        // The assignment stands inside the polled condition, so the pointer is fetched afresh on
        // each try until the button exists. The extra parentheses mark it as intended.
        QTRY_VERIFY((start = world.find<QAbstractButton>("startSearch")));
        QTest::mouseClick(start, Qt::LeftButton);
        QLineEdit* search = nullptr;
        // The search field appears once the search has been started, so it is polled for in the
        // same way.
        QTRY_VERIFY((search = world.find<QLineEdit>("countrySearch")));
        QVERIFY(waitForStillness(world.window));
        auto* box = world.find<QWidget>("countrySearchBox");
        auto* clear = world.find<QAbstractButton>("clearSearch");
        QVERIFY(box && clear);
        // The three rectangles are mapped into the window, because box, field and icon may have
        // different parents and could not be compared in their own coordinates.
        const QRect boxRect(box->mapTo(&world.window, QPoint(0, 0)), box->size());
        const QRect clearRect(clear->mapTo(&world.window, QPoint(0, 0)), clear->size());
        const QRect fieldRect(search->mapTo(&world.window, QPoint(0, 0)), search->size());
        QVERIFY2(boxRect.contains(clearRect), "the clear icon stands outside the search box");
        // QRect::right() is the last column inside the field, so an icon placed directly behind it
        // starts one further on; the check lets the two share that one column.
        QVERIFY2(clearRect.left() >= fieldRect.right(), "the clear icon does not follow the field");
        QTest::keyClicks(search, QStringLiteral("+86"));
        // The list has to shrink first, or the full count after clearing would prove nothing.
        QTRY_VERIFY(toolkit::find<SelectCountryController>()->shownCountries().size() < all);
        QTest::mouseClick(clear, Qt::LeftButton);
        QTRY_COMPARE(toolkit::find<SelectCountryController>()->shownCountries().size(), all);
        QCOMPARE(search->text(), QString());
        // The field still exists, so clearing has emptied the search without closing it.
        QVERIFY(world.find<QLineEdit>("countrySearch"));
        QCOMPARE(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/select-country"));
    }

    void countrySearch_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("mustContain");
        QTest::addColumn<bool>("all");
        QTest::newRow("dialling code") << QStringLiteral("+86") << QStringLiteral("+86") << false;
        QTest::newRow("blanks only") << QStringLiteral("   ") << QString() << true;
    }
    // Works on the controller alone, with no world and no view. A row with "all" set expects the
    // untouched list; otherwise every row left must match the query.
    void countrySearch()
    {
        QFETCH(QString, query);
        QFETCH(QString, mustContain);
        QFETCH(bool, all);
        Json rows = Json::array();
        for (const Json& row : countryMap().sortByAreaCodeList())
            rows.push_back(row);
        // The rows go in as the route argument would. No route is involved, so onInit() has to be
        // called by hand before the list can be read.
        SelectCountryController c(QVariant::fromValue(rows));
        c.onInit();
        QCOMPARE(c.shownCountries().size(), rows.size());
        c.filterCountries(query);
        if (all) {
            // Compares the rows themselves, so a query of blanks must also keep their order.
            QCOMPARE(c.shownCountries(), rows);
            return;
        }
        QVERIFY(!c.shownCountries().empty());
        // A row may match through its calling code or its name. The name is lowered before the
        // comparison, so an expected text with letters has to be given in lower case.
        for (const Json& row : c.shownCountries())
            QVERIFY(JsonUtil::string(row, "areaCode").contains(mustContain) || JsonUtil::string(row, "name").toLower().contains(mustContain));
        // Stricter than the loop above: for a full calling code every row must have exactly "+86",
        // so a longer code that merely contains it would fail.
        c.filterCountries(QStringLiteral("+86"));
        for (const Json& row : c.shownCountries())
            QCOMPARE(JsonUtil::string(row, "areaCode"), QStringLiteral("+86"));
    }

    // The country list keeps its names and codes clear of the window's edges and of its scroll
    // bar, which is the application's slim one (no arrow buttons at its ends), also mirrored.
    void countryListKeepsClearOfTheEdges_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("rtl");
        QTest::newRow("compact") << QSize(430, 800) << false;
        QTest::newRow("compact mirrored") << QSize(430, 800) << true;
        QTest::newRow("split") << QSize(1000, 620) << false;
    }
    void countryListKeepsClearOfTheEdges()
    {
        QFETCH(QSize, size);
        QFETCH(bool, rtl);
        // The direction belongs to the whole application and must be set before the screens are
        // built. The guard below puts it back even when a failed check leaves the case early, so
        // later cases do not run mirrored.
        qApp->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        auto restore = qScopeGuard([] { qApp->setLayoutDirection(Qt::LeftToRight); });
        AccountScreenWorld world(server, signUpRoutes(), QStringLiteral("/login"));
        world.useWindowSize(size.width(), size.height());
        fillAccountStep(world);
        QTest::mouseClick(button(&world.window, "countryField"), Qt::LeftButton);
        QTRY_COMPARE(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/select-country"));
        QTRY_COMPARE(world.page()->pos(), QPoint(0, 0));
        QVERIFY(waitForStillness(world.window));
        auto* list = world.find<QScrollArea>("countryList");
        QVERIFY(list);
        const QRect box(list->mapTo(&world.window, QPoint(0, 0)), list->size());
        const QImage image = world.window.grab(box).toImage().convertToFormat(QImage::Format_RGB32);
        QRect ink;
        // Collects the box around everything darker than 110. Names and codes count, while light
        // lines and backgrounds do not.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 110)
                    ink |= QRect(x, y, 1, 1);
        // Without dark pixels the rectangle is null, and its edges would say nothing about
        // margins.
        QVERIFY(ink.isValid());
        // Both sides need ten clear columns. In a list 430 wide the dark pixels may reach from
        // x=10 to x=419, since 430 - 1 - 419 = 10.
        QVERIFY2(ink.left() >= 10 && image.width() - 1 - ink.right() >= 10,
                 qPrintable(QStringLiteral("marks from x=%1 to x=%2 of %3").arg(ink.left()).arg(ink.right()).arg(image.width())));
    }

    void pickerReturnsTheTappedRow()
    {
        AccountScreenWorld world(server, signUpRoutes(), QStringLiteral("/login"));
        fillAccountStep(world);
        QTest::mouseClick(button(&world.window, "countryField"), Qt::LeftButton);
        QTRY_COMPARE(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/select-country"));
        // value(0) gives null for an empty list instead of reading past its end, so a picker
        // without rows fails at the next check.
        auto* first = world.window.findChildren<QAbstractButton*>(QStringLiteral("countryRow")).value(0);
        QVERIFY(first);
        // The row shows the name and, at its end, the calling code; both are read out.
        auto* shown = qobject_cast<PickerRow*>(first);
        QVERIFY(shown && shown->trailingText().startsWith(QLatin1Char('+')));
        // For a row with text and code the spoken name is the two joined by a comma and a blank,
        // so the code is not lost to someone who cannot see the row.
        QCOMPARE(first->accessibleName(), first->text() + QStringLiteral(", ") + shown->trailingText());
        world.saveScreenshot(QStringLiteral("select-country"));
        QTest::mouseClick(first, Qt::LeftButton);
        QTRY_COMPARE(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/check-phone"));
        auto* c = toolkit::find<CheckPhoneController>();
        // Being back on the phone step does not yet mean that the picked row has been taken in, so
        // the entry is polled for before it is read.
        QTRY_VERIFY(c->registrationBody.contains("sysCountryId"));
        // Whichever row is first in the list, its id must fill both country fields.
        QCOMPARE(c->registrationBody["sysCountryId"], c->registrationBody["sysCountryId1"]);
    }

    // The country box opens the picker on Return and keypad Enter as on Space. A reader hears the
    // button and its caption, without the blank the caption ends in on screen, and not the arrow
    // beside it, which only draws the box as one that opens a list.
    void countryBoxByKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers();
        QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
        // Keypad Enter is a key code of its own and comes with the keypad modifier, so it is sent
        // that way to match a real key press.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    }
    void countryBoxByKeys()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        AccountScreenWorld world(server, signUpRoutes(), QStringLiteral("/login"));
        world.useWindowSize(430, 800);
        fillAccountStep(world);
        QVERIFY(waitForStillness(world.window));
        QPushButton* box = button(&world.window, "countryField");
        QVERIFY(box);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(box);
        QVERIFY(node);
        QCOMPARE(node->text(QAccessible::Name), tr_(QStringLiteral("国家/地区/代码")));
        // Each child a reader can reach is noted as "name|description". The one expected entry is
        // the caption followed by an empty description; an arrow exposed to readers would add a
        // second entry.
        QStringList heard;
        for (int i = 0; i < node->childCount(); ++i)
            if (QAccessibleInterface* child = node->child(i); child && !child->state().invisible)
                heard << child->text(QAccessible::Name) + QLatin1Char('|') + child->text(QAccessible::Description);
        QCOMPARE(heard, QStringList {tr_(QStringLiteral("国家/地区/代码")) + QLatin1Char('|')});

        // Gets to the box by Tab, so the case fails if the keyboard cannot reach it, before any
        // opening key is tried.
        QVERIFY(testsupport::tabUntil(&world.window, [box](QWidget* w) { return w == box; }));
        QTest::keyClick(box, Qt::Key(key), modifiers);
        QTRY_COMPARE(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/select-country"));
    }

    // Page Down and Page Up take the keys through the long country list a view at a time, to a
    // row shown whole, without choosing it; the arrows go on from there, and the pages end on the
    // list's last and first rows.
    void countryListPagesByKeys_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("compact") << QSize(430, 800);
        QTest::newRow("split") << QSize(1000, 620);
    }
    void countryListPagesByKeys()
    {
        QFETCH(QSize, size);
        AccountScreenWorld world(server, signUpRoutes(), QStringLiteral("/login"));
        openCountryPicker(world, size);
        // Row numbers below are positions in this list, so the case relies on the rows being found
        // in the order they are shown.
        const QList<PickerRow*> rows = world.window.findChildren<PickerRow*>(QStringLiteral("countryRow"));
        // Enough rows for two pages down to stay clear of the end; with a short list the steps
        // below would run into the last row.
        QVERIFY(rows.size() > 40);
        // Gives -1 when the focus is on something other than a row, so losing the focus fails the
        // comparisons that follow.
        auto focusedRow = [&rows] { return int(rows.indexOf(qobject_cast<PickerRow*>(QApplication::focusWidget()))); };
        QVERIFY(testsupport::tabUntil(&world.window, [&rows](QWidget* w) { return rows.contains(qobject_cast<PickerRow*>(w)); }));
        // Tab enters the list at its first row, the starting point for the page counts.
        QCOMPARE(focusedRow(), 0);

        int before = focusedRow();
        for (int page = 0; page < 2; ++page) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
            QTRY_VERIFY(focusedRow() > before);
            // About a view further: past every row that showed whole before the key.
            QVERIFY2(!shownWhole(rows.at(before)), qPrintable(QString::number(focusedRow())));
            // The row that gets the keys has to be scrolled fully into view, not just given the
            // focus.
            QVERIFY2(shownWhole(rows.at(focusedRow())), qPrintable(rows.at(focusedRow())->accessibleName()));
            before = focusedRow();
        }
        // The arrow must continue from the row the page key reached: from row n to n+1, not from
        // where the list was entered.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTRY_COMPARE(focusedRow(), before + 1);
        QVERIFY(shownWhole(rows.at(before + 1)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
        QTRY_VERIFY(focusedRow() < before + 1);
        QVERIFY(shownWhole(rows.at(focusedRow())));
        // Still on the picker, so moving the focus has not chosen a row.
        QCOMPARE(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/select-country"));

        // The pages run out on the last row going down and on the first going up.
        for (int page = 0; page < rows.size() && focusedRow() != rows.size() - 1; ++page)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        // The loop above allows at most one press for each row. Paging that got stuck would end it
        // and fail here instead of running forever.
        QCOMPARE(focusedRow(), int(rows.size()) - 1);
        QVERIFY(shownWhole(rows.last()));
        for (int page = 0; page < rows.size() && focusedRow() != 0; ++page)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
        // The way back up is bounded in the same manner and has to end on the first row.
        QCOMPARE(focusedRow(), 0);
        QVERIFY(shownWhole(rows.first()));
        QCOMPARE(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/select-country"));
    }

    void resetMail_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("compact") << QSize(430, 800);
        QTest::newRow("split") << QSize(1280, 800);
    }
    void resetMail()
    {
        QFETCH(QSize, size);
        server.onEnvelope("POST", "/m/zorvApp/login/sendEmail", 200, "success");
        AccountScreenWorld world(server, signUpRoutes(), QStringLiteral("/login"));
        world.useWindowSize(size.width(), size.height());
        toolkit::Navigator::instance().toNamed(QStringLiteral("/reset-password"));
        QVERIFY(testsupport::waitForStillness(world.window));
        auto* c = toolkit::find<ResetPasswordController>();
        QLineEdit* email = field(&world.window, tr_(QStringLiteral("电子邮箱")));
        // A malformed address is tried first: it has to raise the error and one shake. That it
        // sends nothing is shown later, when the server is found to have had a single request.
        QTest::keyClicks(email, QStringLiteral("abc"));
        QTest::mouseClick(button(&world.window, "sendButton"), Qt::LeftButton);
        QCOMPARE(c->emailError(), std::optional<QString>(tr_(QStringLiteral("邮箱格式错误"))));
        QCOMPARE(c->fieldShakeCount(), 1);
        email->clear();
        QTest::keyClicks(email, QStringLiteral("  owner@shop.example "));
        QTest::mouseClick(button(&world.window, "sendButton"), Qt::LeftButton);
        QTRY_VERIFY(c->emailSent());
        const auto sent = server.requestsTo("/m/zorvApp/login/sendEmail");
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(sent[0].params.at("email"), std::string("owner@shop.example"));
        QCOMPARE(QString::fromStdString(sent[0].params.at("languageCode")), VelmoraAppLocale::sysLanguageCode());
        // The button belongs to the confirmation, so its appearance shows that the screen has
        // switched over.
        QTRY_VERIFY(button(&world.window, "returnButton"));
        // The confirmation and the way back are whole: no line of the text and no part of the
        // button is cut off by the form around them.
        QVERIFY(waitForStillness(world.window));
        // lookAt reports several kinds of findings as text; this case picks out those that mention
        // something being cut.
        const QStringList faults = lookAt(&world.window, world.page(), {});
        QVERIFY2(!faults.join(u'\n').contains(QStringLiteral("cut")), qPrintable(faults.join(u'\n')));
        QPushButton* back = button(&world.window, "returnButton");
        const QRect placed(back->mapTo(&world.window, QPoint(0, 0)), back->size());
        const QImage shot = world.window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The sample near the top edge is the reference for the button's colour. It is first
        // checked to be blue, as otherwise an undrawn button would match the page around it all
        // the way down.
        const QRgb fill = shot.pixel(placed.center().x(), placed.top() + 4);
        QVERIFY2(qBlue(fill) - qRed(fill) > 80, "the button is not drawn");
        // Goes down a column 12 pixels in from the left edge, away from the caption in the middle.
        // If the form cut the button's lower part off, the colour would change before the bottom.
        for (int y = placed.top() + 4; y <= placed.bottom() - 4; ++y)
            QVERIFY2(shot.pixel(placed.left() + 12, y) == fill,
                     qPrintable(QStringLiteral("the button's box stops at y=%1 of %2").arg(y - placed.top()).arg(placed.height())));
        QTest::mouseClick(button(&world.window, "returnButton"), Qt::LeftButton);
        // The stack was sign-in and reset. The button puts a new sign-in in place of the reset
        // page, so two sign-in routes stand there instead of one.
        QTRY_COMPARE(toolkit::Navigator::instance().stack(), QStringList({"/login", "/login"}));
    }

    // The confirmation once the mail is sent shows each of its lines whole in a long, a tall and
    // a right-to-left script, on a phone and in the wide form: no line's foot or head lies past
    // the label or any box around it.
    void sentConfirmationIsWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        // Gives six rows, every language in both window shapes, tagged for example "my split".
        for (const char* language : {"en", "my", "ar"}) {
            QTest::addRow("%s compact", language) << QString::fromLatin1(language) << QSize(430, 800);
            QTest::addRow("%s split", language) << QString::fromLatin1(language) << QSize(1280, 800);
        }
    }
    void sentConfirmationIsWhole()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        // The tables' texts, not their keys: the keys' Chinese takes fewer lines than any of them.
        Messages::install();
        // Its destructor sets English again on every way out, a failed check included. It is
        // declared before the world, so the world with its screens is destroyed first and the
        // language changes afterwards.
        struct EnglishAfter {
            ~EnglishAfter() { useDisplayLanguage(QStringLiteral("en")); }
        } englishAfter;
        // The language is chosen before the world is built, so the screens are laid out with the
        // final texts.
        QVERIFY(useDisplayLanguage(language));
        server.onEnvelope("POST", "/m/zorvApp/login/sendEmail", 200, "success");
        AccountScreenWorld world(server, signUpRoutes(), QStringLiteral("/login"));
        world.useWindowSize(size.width(), size.height());
        toolkit::Navigator::instance().toNamed(QStringLiteral("/reset-password"));
        QVERIFY(waitForStillness(world.window));
        QTest::keyClicks(field(&world.window, tr_(QStringLiteral("电子邮箱"))), QStringLiteral("owner@shop.example"));
        QTest::mouseClick(button(&world.window, "sendButton"), Qt::LeftButton);
        QTRY_VERIFY(button(&world.window, "returnButton"));
        QVERIFY(waitForStillness(world.window));

        const QString key = QStringLiteral("我们已经发送重置密码链接倒你的电子邮箱,请按照步骤重置密码");
        // An untranslated key would come back unchanged, and the case would then measure the key's
        // text instead of the language's. The key has to match the tables letter for letter.
        QVERIFY(tr_(key) != key);
        auto* text = world.find<QLabel>("resetText");
        QVERIFY(text);
        QCOMPARE(text->text(), tr_(key));
        // Collects the painted pieces of the confirmation, to be compared with the whole text at
        // the end.
        QString drawn;
        for (const DrawnText& run : drawnTexts(&world.window)) {
            if (run.widget != text)
                continue;
            drawn += run.text;
            const QRect ink = run.ink.adjusted(1, 1, -1, -1);  // a pixel of rounding is no cut
            // Checks the piece against the label and then against each box around it, as a line
            // can lie inside its label and still be cut by the form further out.
            for (QWidget* box = text; box && box != &world.window; box = box->parentWidget()) {
                const QRect placed(box->mapTo(&world.window, QPoint(0, 0)), box->size());
                QVERIFY2(placed.contains(ink), qPrintable(QStringLiteral("\"%1\" reaches past its %2 \"%3\"")
                                                              .arg(run.text, QString::fromLatin1(box->metaObject()->className()), box->objectName())));
            }
        }
        // Every character is drawn: no line is left out or elided.
        static const QRegularExpression blanks(QStringLiteral("\\s"));
        // Blanks are removed on both sides because wrapping can swallow the one at a line break.
        // The label's text is copied first, since remove() changes the string it is called on.
        QCOMPARE(drawn.remove(blanks), QString(text->text()).remove(blanks));
    }

    // The chosen country's dialling code reads "+7" in the country box and before the number, in
    // Arabic too, never "7+".
    void diallingCodeReadsPlusFirst_data()
    {
        // The country ids stand for the codes named in the tags: 4 has +7 and 7 has +880. A
        // one-digit and a three-digit code are both tried in Arabic.
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("country");
        QTest::newRow("en +7") << "en" << 4;
        QTest::newRow("ar +7") << "ar" << 4;
        QTest::newRow("ar +880") << "ar" << 7;
    }
    void diallingCodeReadsPlusFirst()
    {
        QFETCH(QString, language);
        QFETCH(int, country);
        // Last of the file's cases; the language the run began with comes back all the same.
        const auto before = toolkit::Translations::instance().localeTag();
        QVERIFY(useDisplayLanguage(language));
        {
            // The inner block ends the world's life before the language is switched back, so no
            // open screen has to follow that change.
            AccountScreenWorld world(server, signUpRoutes(), QStringLiteral("/login"));
            world.useWindowSize(430, 800);
            fillAccountStep(world);
            const Json row = countryMap().getCountryMap(country);
            toolkit::find<CheckPhoneController>()->applyCountry(row);
            const QString name = QString::fromStdString(row["name"].get<std::string>());
            const QString code = QString::fromStdString(row["areaCode"].get<std::string>());
            QLabel* prefix = nullptr;
            // The label before the number is waited for, as it may not be up yet when the country
            // has just been applied.
            QTRY_VERIFY((prefix = world.find<QLabel>("phonePrefix")));
            auto* countryName = world.find<QLabel>("countryName");
            QVERIFY(countryName);
            QVERIFY(waitForStillness(world.window));
            // The expected side is taken from the page's real direction, not from the row's
            // language: text starts at the right edge when the page is mirrored.
            const bool rtl = world.page()->layoutDirection() == Qt::RightToLeft;
            const Qt::Edge start = rtl ? Qt::RightEdge : Qt::LeftEdge;
            const QString chosen = name + QLatin1Char(' ') + code;
            // Looks at the painted text, compared with the same string forced to put the plus
            // before the digits, because the order of sign and digits is decided when the line is
            // drawn.
            QVERIFY2(drawnAt(drawn(countryName), plusBeforeDigits(chosen), countryName->font(), start), qPrintable(chosen));
            QVERIFY2(drawnAt(drawn(prefix), plusBeforeDigits(code), prefix->font(), start), qPrintable(code));
            // Not as a bare right-to-left line draws it.
            if (rtl)
                QVERIFY(!drawnAt(drawn(prefix), QChar(0x200F) + code, prefix->font(), start));
            // Read as it is, without the marks that steer its drawing.
            QCOMPARE(QAccessible::queryAccessibleInterface(prefix)->text(QAccessible::Name), code);
            // The name and the code are read out joined by one blank, just as they were put
            // together above.
            QCOMPARE(QAccessible::queryAccessibleInterface(countryName)->text(QAccessible::Name), chosen);
        }
        QVERIFY(useDisplayLanguage(QStringLiteral("en")));
        // The saved locale is set last, so it wins over the English chosen on the line before.
        toolkit::Translations::instance().setLocale(before);
    }
};

// Provides a main() with a QApplication, which the widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestRegistration)
#include "tst_registration.moc"
