/*
 * Drives the customer-service agent screens of the settings pages through simulated taps and keys
 * and compares what they show, where they lead and what they send to a fake back office. Before
 * each test the server's scripts and request log are cleared and default answers set, with an
 * agent bound and no reviews; a test overrides an answer before the step that asks for it. Helpers
 * then walk from the account page to the agent page, the review editor or the add screen, waiting
 * for each route. From there the tests read controllers and widgets, the navigator's stack, the
 * logged requests, or pixels of a window grab. Answers arrive asynchronously, so most steps wait
 * for a state before the next input.
 */
#include "AccountScreenWorld.h"
#include "constant/Messages.h"
#include "modules/settingPage/account/AccountController.h"
#include "modules/settingPage/service/ServiceController.h"
#include "modules/settingPage/serviceAddOrChange/ServiceAddOrChangeController.h"
#include "modules/settingPage/serviceComment/ServiceCommentController.h"
#include "modules/settingPage/serviceCommentAdd/ServiceCommentAddController.h"
#include "support/DisplayLanguage.h"
#include "support/FlakyProxy.h"
#include "support/FocusMarks.h"
#include "support/LineBreaks.h"
#include "support/ScreenCheck.h"
#include "support/Screenshots.h"
#include "toolkit/IconButton.h"
#include "toolkit/PageFrame.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "widget/AppImage.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace testsupport;

namespace {

// The agent that is bound by default. Tests compare against its fields: id 901 is what the unbind
// and bind requests carry, and the city ends in a space while the address is expected as "London
// 12 Harbour Street", with a single space before the street.
const Json kAgent = {{"id", 901}, {"code", "1001"}, {"username", "Mara Quill"}, {"email", "mara@support.example"},
                     {"telephone", "2079460101"}, {"city", "London "}, {"street", "12 Harbour Street"}};

// Finds a button by object name among the visible ones only. The name alone is not enough:
// "commentRow" names both the row on the agent page and a row in the list of reviews. Returns null
// when no visible button matches, so tests can poll it until a dialog's button appears.
QAbstractButton* buttonNamed(QWidget* root, const char* name)
{
    for (auto* b : root->findChildren<QAbstractButton*>(QString::fromLatin1(name)))
        if (b->isVisible())
            return b;
    return nullptr;
}

// Whether `c` is brand blue 0x24459D laid over white at some opacity, as the soft edges of a
// tinted picture are.
bool agentBrandOverWhite(QRgb c)
{
    // The opacity is worked out from red, the channel in which the brand colour lies furthest from
    // white, and green and blue must then agree with it within 14. For red 146, t is 109 / 219,
    // about 0.5, so green should be near 162 and blue near 206.
    const double t = (255.0 - qRed(c)) / (255.0 - 0x24);
    const auto near = [t](int channel, int brand) { return qAbs(channel - (255.0 - t * (255.0 - brand))) <= 14; };
    // Full red gives t = 0, which is no tint at all; without this condition plain white would
    // count as brand blue.
    return t > 0 && near(qGreen(c), 0x45) && near(qBlue(c), 0x9D);
}

}  // namespace

// Qt Test runs the private slots as tests, once for each row of the matching _data slot, with
// init() before each run. The server is a member, so it lives through all of them, while each test
// that needs a window builds its own AccountScreenWorld.
class TestServiceAgent : public QObject {
    Q_OBJECT

    FakeBackOffice server;

    // The account page, then the agent page on top of it.
    void openAgentPage(AccountScreenWorld& world)
    {
        // The agent's name must be shown before the row is tapped, because the row's target
        // depends on the loaded record: with a bound agent it opens "/service", with none the add
        // screen.
        world.openAccount();
        auto* agent = buttonNamed(&world.window, "agentRow");
        QTRY_COMPARE(toolkit::find<AccountController>()->serviceNameController->text(), QStringLiteral("Mara Quill"));
        QTest::mouseClick(agent, Qt::LeftButton);
        QTRY_COMPARE(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/service"));
    }

    // The agent page, its reviews once they were asked for, then the editor of a new review.
    void openReviewEditor(AccountScreenWorld& world)
    {
        openAgentPage(world);
        QTest::mouseClick(buttonNamed(&world.window, "commentRow"), Qt::LeftButton);
        QTRY_COMPARE(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/service-comment"));
        // Waiting for the first list request gives later counts a fixed start: a test that expects
        // the list to load again looks for a second request.
        QTRY_COMPARE(server.requestsTo("/m/app/set/getCommentList").size(), size_t(1));
        QTest::mouseClick(buttonNamed(&world.window, "addComment"), Qt::LeftButton);
        QTRY_COMPARE(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/service-comment-add"));
    }

    // With no agent bound: the account page, its agent row to the add screen, and the agent of
    // code 1001 looked up there; null when a step failed (the test has failed then).
    ServiceAddOrChangeController* lookUpWithNoAgentBound(AccountScreenWorld& world)
    {
        // Both answers replace the defaults before the account page opens, so the page already
        // learns from its first request that no agent is bound.
        server.onEnvelope("GET", "/m/app/set/getClientByCode", 200, "success", kAgent);
        server.onEnvelope("GET", "/m/app/set/getClientMsg", 200, "success", Json::object());
        world.openAccount();
        // The QTRY_ macros leave a function with a plain return, which does not compile in one
        // that returns a pointer. This lambda waits up to a scaled five seconds instead, records
        // the failure with QTest::qFail and lets the helper return null, which its callers check.
        const auto reached = [](const std::function<bool()>& step, const char* what) {
            if (QTest::qWaitFor(step, testsupport::waitMs(5000)))
                return true;
            QTest::qFail(what, __FILE__, __LINE__);
            return false;
        };
        if (!reached([] { return toolkit::find<AccountController>()->serviceNameController->text() == tr_(QStringLiteral("添加客服")); },
                     "the account page names no agent"))
            return nullptr;
        QTest::mouseClick(buttonNamed(&world.window, "agentRow"), Qt::LeftButton);
        if (!reached([] { return toolkit::Navigator::instance().currentRoute() == QStringLiteral("/service-add-or-change"); },
                     "the agent row opens the add screen"))
            return nullptr;
        // The look-up is started on the controller itself, without the button; changingTheAgent()
        // covers the tap. The telephone shows that the answer has arrived, since it comes only
        // from the record and not from the code set here.
        auto* c = toolkit::find<ServiceAddOrChangeController>();
        c->codeController->setText(QStringLiteral("1001"));
        c->checkService();
        if (!reached([c] { return c->telephone->text() == QStringLiteral("2079460101"); }, "the agent of code 1001 is shown"))
            return nullptr;
        return c;
    }

    // With no agent bound: the account page, then its agent row to the add screen, at rest.
    void openAddScreenWithNoAgentBound(AccountScreenWorld& world)
    {
        // An empty object as the record means that no agent is bound; it must be set before the
        // account page asks for it.
        server.onEnvelope("GET", "/m/app/set/getClientMsg", 200, "success", Json::object());
        world.useWindowSize(430, 800);
        world.openAccount();
        QTRY_COMPARE(toolkit::find<AccountController>()->serviceNameController->text(), tr_(QStringLiteral("添加客服")));
        QTest::mouseClick(buttonNamed(&world.window, "agentRow"), Qt::LeftButton);
        QTRY_COMPARE(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/service-add-or-change"));
        // The route changes before the page has come to rest. Tests that map widgets to window
        // coordinates and read pixels there need the page at the origin and the drawing finished.
        QTRY_COMPARE(world.page()->pos(), QPoint(0, 0));
        QVERIFY(waitForStillness(world.window));
    }

private slots:
    // One server serves the whole run; a start that yields no positive value fails here, before
    // any test runs.
    void initTestCase() { QVERIFY(server.start() > 0); }
    void init()
    {
        // Scripts and requests left by the previous test or data row are dropped, so that each
        // test counts its requests from zero.
        server.clearScripts();
        server.clearRequests();
        server.onEnvelope("GET", "/m/app/set/getClientMsg", 200, "success", kAgent);
        server.onEnvelope("GET", "/m/app/set/getCommentList", 200, "success", Json::array());
    }

    // Three records for the same row: with a username that name is shown, without one the email,
    // and an empty record shows the text for adding an agent and changes the route.
    void agentRowLeadsToTheRightScreen_data()
    {
        QTest::addColumn<Json>("record");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("route");
        QTest::newRow("bound") << kAgent << QStringLiteral("Mara Quill") << QStringLiteral("/service");
        QTest::newRow("bound, no name") << Json {{"id", 901}, {"email", "mara@support.example"}} << QStringLiteral("mara@support.example")
                                        << QStringLiteral("/service");
        QTest::newRow("none bound") << Json::object() << tr_(QStringLiteral("添加客服")) << QStringLiteral("/service-add-or-change");
    }
    void agentRowLeadsToTheRightScreen()
    {
        QFETCH(Json, record);
        QFETCH(QString, shown);
        QFETCH(QString, route);
        // Takes the place of the record set in init(), before the account page is opened and loads
        // it.
        server.onEnvelope("GET", "/m/app/set/getClientMsg", 200, "success", record);
        AccountScreenWorld world(server, ownerJson());
        world.openAccount();
        QTRY_COMPARE(toolkit::find<AccountController>()->serviceNameController->text(), shown);
        QTest::mouseClick(buttonNamed(&world.window, "agentRow"), Qt::LeftButton);
        QTRY_COMPARE(toolkit::Navigator::instance().currentRoute(), route);
        // The next screen works from the route's arguments. The add screen gets type 1, as opposed
        // to the type 2 that changing a bound agent gives it; the agent page gets the whole record
        // under "serviceData", unchanged.
        const QVariant args = toolkit::Navigator::instance().arguments();
        if (route == QLatin1String("/service-add-or-change"))
            QCOMPARE(args.value<Json>()["type"].get<int>(), 1);
        else
            QCOMPARE(args.value<Json>()["serviceData"], record);
    }

    // The controller's name field holds the agent's code, 1001, while the username is shown by the
    // separate "agentName" label. addressOf() is also tried with a record that has no city, where
    // the street must stand alone without a leading space.
    void agentPageShowsTheRecord()
    {
        AccountScreenWorld world(server, ownerJson());
        openAgentPage(world);
        auto* c = toolkit::find<ServiceController>();
        QCOMPARE(c->name->text(), QStringLiteral("1001"));
        QCOMPARE(c->address->text(), QStringLiteral("London 12 Harbour Street"));
        QCOMPARE(ServiceController::addressOf(Json {{"street", "B"}}), QStringLiteral("B"));
        QCOMPARE(world.find<QLabel>("agentName")->text(), QStringLiteral("Mara Quill"));
    }

    // Taps on Delete while the unbinding is on its way: only the tap guard tells them apart, so
    // a double tap sends one request and a second tap after the guard's 200 ms another; either way
    // the user lands on the account page once, with nothing closed beneath it.
    void unbindingReturnsToTheAccountPageOnce_data()
    {
        // The gap is what the guard's clock sees between the two taps: 100 ms lies inside its 200
        // ms, so one request goes out; 300 ms lies beyond, so two do.
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<int>("requests");
        QTest::newRow("double tap") << 100 << 1;
        QTest::newRow("second tap") << 300 << 2;
    }
    void unbindingReturnsToTheAccountPageOnce()
    {
        QFETCH(int, gapMs);
        QFETCH(int, requests);
        server.onEnvelope("GET", "/m/app/set/unbindClient", 200, "success", Json());
        // With the answers held back, the dialog is still open when the second tap comes; an
        // immediate answer could close it first and leave nothing to tap.
        server.hold("/m/app/set/unbindClient");
        AccountScreenWorld world(server, ownerJson());
        openAgentPage(world);
        QTest::mouseClick(buttonNamed(&world.window, "deleteAgent"), Qt::LeftButton);
        // The dialog opens after the tap, so its button is polled for. It is then looked up once
        // and kept, since both taps must reach the same button.
        QTRY_VERIFY(buttonNamed(&world.window, "confirmDeleteAgent"));
        auto* confirm = buttonNamed(&world.window, "confirmDeleteAgent");
        QVERIFY(confirm);
        // Set only now, after the agent page was reached with the bound record. The account page
        // that is shown again after the unbinding gets the empty one, which the last comparison
        // relies on.
        server.onEnvelope("GET", "/m/app/set/getClientMsg", 200, "success", Json::object());
        // The taps' own clock: the guard sees them `gapMs` apart.
        world.now += 1000;
        // The guard reads a clock that moves only when the test moves it, so the gap is exact
        // however long the test itself takes between the taps.
        DoubleTapGuard::clockMs() = [&world] { return world.now; };
        QTest::mouseClick(confirm, Qt::LeftButton);
        // The first request must have reached the server before the second tap; otherwise the tap
        // would not fall into the time when the unbinding is on its way.
        QTRY_COMPARE(server.heldCount("/m/app/set/unbindClient"), 1);
        world.now += gapMs;
        // The button stays enabled while the request is out, so a swallowed second tap can only be
        // the guard's doing.
        QVERIFY(confirm->isEnabled());
        QTest::mouseClick(confirm, Qt::LeftButton);
        QTRY_COMPARE(server.heldCount("/m/app/set/unbindClient"), requests);
        server.release("/m/app/set/unbindClient");
        QTRY_COMPARE(toolkit::Navigator::instance().stack(), QStringList({"/setting", "/account"}));
        QVERIFY(!toolkit::Navigator::instance().isPopupOpen());
        // For the double tap the held count is already 1 when it is compared, so a late second
        // request would slip by there. Once all requests have ended, the total settles it.
        QVERIFY(waitForRequestsToEnd());
        QCOMPARE(server.requestsTo("/m/app/set/unbindClient").size(), size_t(requests));
        const auto sent = server.requestsTo("/m/app/set/unbindClient")[0];
        QCOMPARE(sent.params.at("sysTenantId"), std::string("5"));
        QCOMPARE(sent.params.at("userId"), std::string("901"));
        // Compared a second time because the second answer may arrive after the first has already
        // led back; it must not close the account page as well.
        QCOMPARE(toolkit::Navigator::instance().stack(), QStringList({"/setting", "/account"}));
        QTRY_COMPARE(toolkit::find<AccountController>()->serviceNameController->text(), tr_(QStringLiteral("添加客服")));
    }

    // Opened by keys, the unbind question is a dialog holding the keyboard: read as a modal dialog
    // named by its title with its question, the keys on Cancel, Tab going round its two buttons
    // and never under it; Esc closes it, nothing sent, the keys back on Delete.
    void unbindDialogHoldsTheKeyboard()
    {
        // The texts come from the message tables, as in the shipped client.
        Messages::install();
        // The dialog's accessible name, its description and the Cancel button are compared with
        // English texts below, so the language is set before any page is built.
        QVERIFY(useDisplayLanguage(QStringLiteral("en")));
        AccountScreenWorld world(server, ownerJson());
        openAgentPage(world);
        // Keyboard focus exists only in the active window; without this
        // QApplication::focusWidget() could stay null and the keys would miss.
        world.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world.window));
        auto* del = buttonNamed(&world.window, "deleteAgent");
        QVERIFY(del);
        // Tabs on until Delete has the focus, at most 30 times, so a button that the Tab order
        // leaves out fails the comparison below instead of looping on. While nothing has the
        // focus, the key goes to the window.
        for (int i = 0; i < 30 && QApplication::focusWidget() != del; ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &world.window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(del));
        server.clearRequests();
        QTest::keyClick(del, Qt::Key_Return);
        QWidget* dialog = nullptr;
        // The assignment inside the condition runs again at each poll, so the pointer is filled as
        // soon as the dialog exists, and the wait ends when it is also visible.
        QTRY_VERIFY((dialog = world.window.findChild<QWidget*>(QStringLiteral("deleteAgentDialog"))) && dialog->isVisible());
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(dialog);
        QVERIFY(node);
        QCOMPARE(node->role(), QAccessible::Dialog);
        QVERIFY(node->state().modal);
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Delete Customer Service"));
        QCOMPARE(node->text(QAccessible::Description), QStringLiteral("Are you sure you want to delete the customer service?"));
        auto* confirm = buttonNamed(dialog, "confirmDeleteAgent");
        QVERIFY(confirm);
        QTRY_VERIFY(QApplication::focusWidget() && dialog->isAncestorOf(QApplication::focusWidget()));
        // Whatever took the focus is treated as Cancel, and the next checks prove it: it is not
        // the confirming button and its accessible name is "Cancel". Opening the dialog with
        // Return therefore does not put the keys on the deleting button.
        QWidget* cancel = QApplication::focusWidget();
        QVERIFY(cancel != confirm);
        QCOMPARE(QAccessible::queryAccessibleInterface(cancel)->text(QAccessible::Name), QStringLiteral("Cancel"));
        // With two buttons, Tab goes from Cancel to confirm and from there round to Cancel again;
        // Shift+Tab from Cancel goes round the other way. A step that left the dialog would show
        // as a different focus widget.
        QTest::keyClick(cancel, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(confirm));
        QTest::keyClick(confirm, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), cancel);
        QTest::keyClick(cancel, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(confirm));
        QTest::keyClick(confirm, Qt::Key_Escape);
        QTRY_VERIFY(!toolkit::Navigator::instance().isPopupOpen());
        // The focus comes back after the dialog has closed, hence the wait. It must be the very
        // button that opened the dialog, so that a keyboard user goes on from the same place.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(del));
        QCOMPARE(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/service"));
        // The request log was cleared just before the dialog was opened, and Esc must not have
        // added an unbinding to it.
        QVERIFY(server.requestsTo("/m/app/set/unbindClient").empty());
    }

    // The unbind question in every language: its title, question and buttons drawn whole inside
    // the card (a Burmese question lost the marks above its first line when the card kept its
    // drawn height), each line ending where a reader of the language sees a break.
    void unbindQuestionShowsWhole_data() { addEveryLanguageRow(); }
    // Runs once for each language row. The window is 430 wide, where long questions have to wrap,
    // and faults are collected so that one failure names all the cut texts and wrong breaks of
    // that language.
    void unbindQuestionShowsWhole()
    {
        QFETCH(QString, language);
        Messages::install();
        QVERIFY(useDisplayLanguage(language));
        AccountScreenWorld world(server, ownerJson());
        world.window.resize(430, 900);
        openAgentPage(world);
        QTest::mouseClick(buttonNamed(&world.window, "deleteAgent"), Qt::LeftButton);
        QWidget* dialog = nullptr;
        QTRY_VERIFY((dialog = world.window.findChild<QWidget*>(QStringLiteral("deleteAgentDialog"))) && dialog->isVisible());
        QApplication::processEvents();
        QWidget* host = toolkit::Navigator::instance().host();
        // The dialog's rectangle is moved into the host's coordinates; a card that is taller or
        // wider than the host would be cut at its edge even if each text fitted the card.
        QVERIFY(host->rect().contains(QRect(dialog->mapTo(host, QPoint()), dialog->size())));
        QStringList faults;
        for (const DrawnText& run : drawnTexts(dialog))
            if (inkCut(run))
                faults << QStringLiteral("\"%1\" is cut").arg(run.text);
        // Not every language has a break rule. Without one the lines are not judged and only the
        // check for cut ink counts.
        const std::optional<BreakRule> rule = breakRuleOf(language);
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (!rule)
                break;
            faults += lineBreakFaults(*rule, label->text(), linesDrawnBy(label));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The server counts a request when it arrives, which is before the client has dealt with the
    // failure. The test therefore waits for the requests to end before it checks that the dialog
    // is still open.
    void failedUnbindingKeepsTheDialog()
    {
        server.onEnvelope("GET", "/m/app/set/unbindClient", 500, "failed");
        AccountScreenWorld world(server, ownerJson());
        openAgentPage(world);
        QTest::mouseClick(buttonNamed(&world.window, "deleteAgent"), Qt::LeftButton);
        QTRY_VERIFY(buttonNamed(&world.window, "confirmDeleteAgent"));
        QTest::mouseClick(buttonNamed(&world.window, "confirmDeleteAgent"), Qt::LeftButton);
        QTRY_COMPARE(server.requestsTo("/m/app/set/unbindClient").size(), size_t(1));
        QVERIFY(waitForRequestsToEnd());
        QVERIFY(toolkit::Navigator::instance().isPopupOpen());
        QCOMPARE(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/service"));
        // The refused unbinding leaves the button as it was: another tap asks again.
        QTest::mouseClick(buttonNamed(&world.window, "confirmDeleteAgent"), Qt::LeftButton);
        QTRY_COMPARE(server.requestsTo("/m/app/set/unbindClient").size(), size_t(2));
    }

    // Walks through the refusals before the success: binding with nothing looked up, then binding
    // the agent that is already bound, and at last a different one. The first two only show a
    // toast, and the request log proves that nothing was sent until the third.
    void changingTheAgent()
    {
        server.onEnvelope("GET", "/m/app/set/getClientByCode", 200, "success", kAgent);
        server.onEnvelope("GET", "/m/app/set/replaceBind", 200, "success");
        AccountScreenWorld world(server, ownerJson());
        openAgentPage(world);
        QTest::mouseClick(buttonNamed(&world.window, "changeAgent"), Qt::LeftButton);
        QTRY_COMPARE(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/service-add-or-change"));
        auto* c = toolkit::find<ServiceAddOrChangeController>();
        // Type 2 means changing a bound agent; the same screen opened from the account page with
        // none bound gets type 1.
        QCOMPARE(c->type, 2);

        // Binding before any lookup is refused without a request.
        QTest::mouseClick(buttonNamed(&world.window, "bindAgent"), Qt::LeftButton);
        QCOMPARE(world.toast(), tr_(QStringLiteral("请先查找客服账号")));

        // The code field has no name to search by, so it is found as the visible line edit that is
        // also enabled. If several matched, the last one would be taken.
        QLineEdit* code = nullptr;
        for (auto* e : world.window.findChildren<QLineEdit*>())
            if (e->isVisible() && e->isEnabled())
                code = e;
        QVERIFY(code);
        code->setFocus();
        // The letter is dropped and the digits on both sides of it are kept, so "10a01" becomes
        // "1001" instead of being refused as a whole.
        code->insert(QStringLiteral("10a01"));
        QCOMPARE(code->text(), QStringLiteral("1001"));
        QTest::mouseClick(buttonNamed(&world.window, "lookUpAgent"), Qt::LeftButton);
        QTRY_COMPARE(c->name->text(), QStringLiteral("Mara Quill"));
        // The same agent as the bound one cannot replace it.
        QTest::mouseClick(buttonNamed(&world.window, "bindAgent"), Qt::LeftButton);
        QCOMPARE(world.toast(), tr_(QStringLiteral("新客服和旧客服不可以相同")));
        QVERIFY(server.requestsTo("/m/app/set/replaceBind").empty());

        // A second agent that differs in id, code and name. The name shows when the new look-up
        // has arrived, and the id is what the bind request must carry.
        Json other = kAgent;
        other["id"] = 902;
        other["code"] = "1002";
        other["username"] = "Tobin Reyes";
        server.onEnvelope("GET", "/m/app/set/getClientByCode", 200, "success", other);
        // Cleared first because insert() adds at the cursor and would otherwise extend the old
        // code.
        code->clear();
        code->insert(QStringLiteral("1002"));
        QTest::mouseClick(buttonNamed(&world.window, "lookUpAgent"), Qt::LeftButton);
        QTRY_COMPARE(c->name->text(), QStringLiteral("Tobin Reyes"));
        QTest::mouseClick(buttonNamed(&world.window, "bindAgent"), Qt::LeftButton);
        // Success closes both the add-or-change screen and the agent page under it, whose record
        // is now outdated, and leaves the account page on top.
        QTRY_COMPARE(toolkit::Navigator::instance().stack(), QStringList({"/setting", "/account"}));
        const auto sent = server.requestsTo("/m/app/set/replaceBind");
        QCOMPARE(sent.size(), size_t(1));
        // The query is compared as a whole string, so the order of the parameters counts too: the
        // new agent is userId 902, the replaced one oldUserId 901.
        QCOMPARE(QString::fromStdString(sent[0].query), QStringLiteral("sysTenantId=5&userId=902&oldUserId=901"));
    }

    // Binding holds no busy state: a second tap while the first binding is on its way sends its
    // own request; both answers lead back to the account page once.
    void bindingTwiceSendsTwice()
    {
        server.onEnvelope("GET", "/m/app/set/replaceBind", 200, "success");
        AccountScreenWorld world(server, ownerJson());
        // A null controller means that the helper has already recorded a failure, so the test just
        // ends.
        auto* c = lookUpWithNoAgentBound(world);
        if (!c)
            return;
        QCOMPARE(c->name->text(), QStringLiteral("Mara Quill"));
        // Holding the answers keeps the screen open for the second tap; the first answer would
        // otherwise close it. Releasing the path then lets both waiting requests be answered.
        server.hold("/m/app/set/replaceBind");
        QTest::mouseClick(buttonNamed(&world.window, "bindAgent"), Qt::LeftButton);
        QTRY_COMPARE(server.heldCount("/m/app/set/replaceBind"), 1);
        QTest::mouseClick(buttonNamed(&world.window, "bindAgent"), Qt::LeftButton);
        QTRY_COMPARE(server.heldCount("/m/app/set/replaceBind"), 2);
        server.release("/m/app/set/replaceBind");
        QTRY_COMPARE(toolkit::Navigator::instance().stack(), QStringList({"/setting", "/account"}));
        QVERIFY(waitForRequestsToEnd());
        // Checked again after the last answer: the later of the two must not close the account
        // page that the earlier one led to.
        QCOMPARE(toolkit::Navigator::instance().stack(), QStringList({"/setting", "/account"}));
        // With no agent to replace, oldUserId is sent as 0 instead of being left out, in both
        // requests.
        for (const auto& sent : server.requestsTo("/m/app/set/replaceBind"))
            QCOMPARE(QString::fromStdString(sent.query), QStringLiteral("sysTenantId=5&userId=901&oldUserId=0"));
    }

    // A successful look-up comes first, so there is a result to empty. Nobody found is a success
    // with an empty object, not an error status; it must clear both the shown name and the stored
    // record, or the former agent could still be bound.
    void lookupThatFindsNobodyEmptiesTheResult()
    {
        AccountScreenWorld world(server, ownerJson());
        auto* c = lookUpWithNoAgentBound(world);
        if (!c)
            return;
        server.onEnvelope("GET", "/m/app/set/getClientByCode", 200, "success", Json::object());
        c->checkService();
        QTRY_COMPARE(world.toast(), tr_(QStringLiteral("客服账号不存在")));
        QCOMPARE(c->name->text(), QString());
        QVERIFY(c->data.empty());
    }

    // Each row lacks one more thing at its front: with nothing filled in, only the missing stars
    // are reported, then the missing topic, then the missing comment. The first row thereby shows
    // that a single toast appears and which check comes first.
    void reviewChecksInOrder_data()
    {
        QTest::addColumn<int>("stars");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("toastKey");
        QTest::newRow("nothing") << 0 << QString() << QString() << QStringLiteral("请进行评分");
        QTest::newRow("no topic") << 3 << QString() << QStringLiteral("fine") << QStringLiteral("请输入主题");
        QTest::newRow("no comment") << 3 << QStringLiteral("Topic") << QString() << QStringLiteral("请进行评价");
    }
    void reviewChecksInOrder()
    {
        QFETCH(int, stars);
        QFETCH(QString, subject);
        QFETCH(QString, content);
        QFETCH(QString, toastKey);
        AccountScreenWorld world(server, ownerJson());
        openReviewEditor(world);
        // Zero stands for no tap on a star, as there is no button for it; the empty texts below
        // likewise type nothing.
        if (stars)
            QTest::mouseClick(buttonNamed(&world.window, qPrintable(QStringLiteral("star%1").arg(stars))), Qt::LeftButton);
        QTest::keyClicks(world.find<QLineEdit>("subjectField"), subject);
        QTest::keyClicks(world.find<QPlainTextEdit>("contentField"), content);
        QTest::mouseClick(buttonNamed(&world.window, "saveComment"), Qt::LeftButton);
        QCOMPARE(world.toast(), tr_(toastKey));
        QVERIFY(waitForRequestsToEnd());  // a save the tap had started would have been sent by now
        QVERIFY(server.requestsTo("/m/app/set/addUpdateComment").empty());
    }

    // A review whose answer was lost may have been stored: going back from the editor, the list
    // of reviews asks the service again, as after a stored review.
    void leavingAfterALostAnswerReloadsTheReviews()
    {
        // The server accepts and logs the save, while the proxy between it and the client drops
        // the answer. The client therefore cannot know the outcome, though the request log shows
        // that the server received it.
        server.onEnvelope("POST", "/m/app/set/addUpdateComment", 200, "success", Json());
        AccountScreenWorld world(server, ownerJson());
        FlakyProxy proxy(server.port());
        useFlakyProxy(proxy, 250);
        openReviewEditor(world);
        QTest::mouseClick(buttonNamed(&world.window, "star4"), Qt::LeftButton);
        QTest::keyClicks(world.find<QLineEdit>("subjectField"), QStringLiteral("Quick"));
        QTest::keyClicks(world.find<QPlainTextEdit>("contentField"), QStringLiteral("Answers within the hour."));
        // The fault is ordered only after the pages have loaded, and for this method and path
        // alone, so the requests before it pass through.
        proxy.failNext("POST", "/m/app/set/addUpdateComment", FlakyProxy::Fault::DropAfterStore);
        QTest::mouseClick(buttonNamed(&world.window, "saveComment"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(world.toast(), tr_(QStringLiteral("保存可能已成功，请查看列表")), testsupport::waitMs(30000));
        // One save although its answer was lost: the client must not send it again by itself,
        // since that could store the same comment twice. The list has also not been asked for
        // again yet; that belongs to the way back.
        QCOMPARE(server.requestsTo("/m/app/set/addUpdateComment").size(), size_t(1));
        QCOMPARE(server.requestsTo("/m/app/set/getCommentList").size(), size_t(1));
        // The toast is dismissed before the tap on the back button, so it is out of the way when
        // the page is left.
        world.overlay->dismiss();
        auto* frame = world.page()->findChild<toolkit::PageFrame*>();
        QVERIFY(frame && frame->leadingButton());
        QTest::mouseClick(frame->leadingButton(), Qt::LeftButton);
        QTRY_COMPARE(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/service-comment"));
        QTRY_COMPARE_WITH_TIMEOUT(server.requestsTo("/m/app/set/getCommentList").size(), size_t(2), testsupport::waitMs(30000));
        QVERIFY(waitForRequestsToEnd());
    }

    // The comment box stands eight lines high on its grey panel, empty or holding more lines than
    // that: it neither starts as one line nor grows with the text.
    void commentBoxStandsEightLinesHigh()
    {
        AccountScreenWorld world(server, ownerJson());
        openReviewEditor(world);
        QVERIFY(waitForStillness(world.window));
        auto* content = world.find<QPlainTextEdit>("contentField");
        QVERIFY(content);
        // The expected height is measured in line spacings of the box's own font, so the test
        // holds whatever font size the screen uses.
        const int line = QFontMetrics(content->font()).lineSpacing();
        // The height of the grey panel as drawn, down a column at three quarters of its width,
        // where the short lines typed below leave no ink.
        const auto panelHeight = [&world, content] {
            // RGB32 has no alpha, so the pixels can be compared with the panel's exact grey. The
            // grab is in device pixels, hence the factor dpr for positions and the division at the
            // end.
            const QImage shot = world.window.grab().toImage().convertToFormat(QImage::Format_RGB32);
            const qreal dpr = shot.devicePixelRatio();
            const QPoint origin = content->mapTo(&world.window, QPoint(content->width() * 3 / 4, 0));
            int top = -1, bottom = -1;
            // The panel reaches beyond the text box, so the search starts 40 px above the box and
            // ends 40 px below it, clamped to the picture so that no pixel outside is read.
            const int from = std::max(0, qRound((origin.y() - 40) * dpr));
            const int to = std::min(shot.height(), qRound((origin.y() + content->height() + 40) * dpr));
            for (int y = from; y < to; ++y) {
                // The first grey row sets the top and the last one the bottom; rows of another
                // colour between them are skipped and do not shorten the panel.
                if (QColor(shot.pixel(qRound(origin.x() * dpr), y)) != QColor(0xF5, 0xF5, 0xF5))
                    continue;
                if (top < 0)
                    top = y;
                bottom = y;
            }
            // Both end rows count, hence the + 1: rows 100 to 299 at a ratio of 2 make 200 device
            // pixels, a height of 100. With no grey found the height is 0, which fails the check
            // below.
            return top < 0 ? 0 : qRound((bottom - top + 1) / dpr);
        };
        const int empty = panelHeight();
        // At least eight lines, and less than nine plus 12 px for padding: with a line spacing of
        // 20, heights from 160 to 191 pass.
        QVERIFY2(empty >= 8 * line && empty < 9 * line + 12, qPrintable(QStringLiteral("%1 for lines of %2").arg(empty).arg(line)));
        // Twelve short lines, more than the eight that fit, so a box that grew with its text would
        // show it.
        for (int i = 1; i <= 12; ++i) {
            QTest::keyClicks(content, QStringLiteral("L%1").arg(i));
            QTest::keyClick(content, Qt::Key_Return);
        }
        // Proves that the box took all twelve line breaks; if some were refused, an unchanged
        // height would say nothing.
        QCOMPARE(content->toPlainText().count(QLatin1Char('\n')), 12);
        QVERIFY(waitForStillness(world.window));
        QCOMPARE(panelHeight(), empty);
    }

    // Two taps on Save while the first save is on its way create one review and close the editor
    // once; the list then loads again.
    void savingAReviewOnce()
    {
        // Follows one comment from the first star to its row in the list: the level's label, the
        // counters, the single request with its body, the reload and the shortened text. The save
        // is held so that the second tap finds the first still unanswered.
        server.onEnvelope("POST", "/m/app/set/addUpdateComment", 200, "success", Json());
        server.hold("/m/app/set/addUpdateComment");  // the first save is on its way when the second tap comes
        AccountScreenWorld world(server, ownerJson());
        openReviewEditor(world);
        QTest::mouseClick(buttonNamed(&world.window, "star3"), Qt::LeftButton);
        QCOMPARE(world.find<QLabel>("levelLabel")->text(), tr_(QStringLiteral("一般")));
        QTest::keyClicks(world.find<QLineEdit>("subjectField"), QStringLiteral("Quick"));
        auto* content = world.find<QPlainTextEdit>("contentField");
        // A space typed into the empty comment is dropped, so a comment cannot begin with a blank;
        // the counter below therefore shows the 14 characters of "Helpful answer" and not 15.
        QTest::keyClicks(content, QStringLiteral(" "));
        QCOMPARE(content->toPlainText(), QString());
        QTest::keyClicks(content, QStringLiteral("Helpful answer"));
        QCOMPARE(world.find<QLabel>("subjectCounter")->text(), QStringLiteral("5/100"));
        QCOMPARE(world.find<QLabel>("contentCounter")->text(), QStringLiteral("14/200"));
        std::string longContent = "Helpful answer, and then a long account of everything that happened on the day the "
                                  "terminal would not print its receipts.";
        // The right side is built from the old value before it is appended, so the text ends up as
        // three copies joined by spaces, far too long for one row.
        longContent += " " + longContent + " " + longContent;
        // The editor was opened from a list that had loaded empty. Only a list loaded after the
        // save can show this entry, so finding one comment later proves the reload.
        server.onEnvelope("GET", "/m/app/set/getCommentList", 200, "success",
                          Json::array({Json {{"id", 1}, {"createTime", 1700000000}, {"level", 3}, {"subject", "Quick"}, {"content", longContent}}}));
        QTest::mouseClick(buttonNamed(&world.window, "saveComment"), Qt::LeftButton);
        QTRY_COMPARE(server.heldCount("/m/app/set/addUpdateComment"), 1);
        QTest::mouseClick(buttonNamed(&world.window, "saveComment"), Qt::LeftButton);
        server.release("/m/app/set/addUpdateComment");
        QTRY_COMPARE(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/service-comment"));
        QTRY_COMPARE(toolkit::find<ServiceCommentController>()->comments().size(), size_t(1));
        QVERIFY(waitForRequestsToEnd());
        // A long comment ends in "…" inside its row instead of being cut mid-letter.
        QLabel* shown = nullptr;
        // The row's label is built after the list has arrived, so it is polled for before its text
        // is measured.
        QTRY_VERIFY((shown = world.find<QLabel>("commentContent")));
        QVERIFY(shown->text().endsWith(QChar(0x2026)));
        // The shortened text, ellipsis included, must fit the label's inner width; an ellipsis
        // alone would not prove that nothing is cut.
        QVERIFY(shown->fontMetrics().horizontalAdvance(shown->text()) <= shown->contentsRect().width());
        QCOMPARE(toolkit::Navigator::instance().stack(), QStringList({"/setting", "/account", "/service", "/service-comment"}));
        const auto saved = server.requestsTo("/m/app/set/addUpdateComment");
        QCOMPARE(saved.size(), size_t(1));
        const Json body = saved[0].json();
        // The keys are compared in the order in which they are sent, which is alphabetical without
        // regard to case: "uEmail" comes before "userId", and "uUserId" after "userName". A new
        // comment carries no "id".
        QStringList keys;
        for (auto it = body.begin(); it != body.end(); ++it)
            keys << QString::fromStdString(it.key());
        QCOMPARE(keys, QStringList({"content", "level", "platformId", "subject", "uEmail", "userId", "userName", "uUserId", "uUserName"}));
        QCOMPARE(body["level"].get<int>(), 3);
        // Here the agent's id goes under "uUserId", while "userId" holds 17. In the unbind and
        // bind requests the agent is the one under "userId", so the two are easy to mix up.
        QCOMPARE(body["uUserId"].get<int>(), 901);
        QCOMPARE(body["userId"].get<int>(), 17);
        QCOMPARE(world.find<QLabel>("commentStars")->text(), QStringLiteral("***"));
    }

    // Typing on after the window crossed between the phone and the wide shape (each crossing
    // builds the page anew) goes on where the caret was: in the one-line topic and in the
    // comment box of several lines alike.
    void typingGoesOnAcrossResizes_data()
    {
        // One row for the single-line topic field and one for the comment box, whose text has a
        // line break, so that the caret stands on the second line when the page is rebuilt.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("topic") << QStringLiteral("subjectField") << QStringLiteral("Fast help");
        QTest::newRow("comment") << QStringLiteral("contentField") << QStringLiteral("Answered within ten minutes.\nSecond line");
    }
    void typingGoesOnAcrossResizes()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        AccountScreenWorld world(server, ownerJson());
        world.useWindowSize(430, 800);
        openReviewEditor(world);
        QTRY_COMPARE(world.page()->pos(), QPoint(0, 0));
        QWidget* box = world.find<QWidget>(qPrintable(field));
        QVERIFY(box);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(10, 10));
        // Return is pressed before each line but the first. The first line is recognised by its
        // text, so the lines of a row must differ from each other.
        for (const QString& line : typed.split(u'\n')) {
            if (line != typed.section(u'\n', 0, 0))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTest::keyClicks(QApplication::focusWidget(), line);
        }
        QString expected = typed;
        // Crosses to the wide shape and back, typing a little after each change: "Fast help"
        // becomes "Fast helpXY" and then "Fast helpXYZ". A caret that jumped to the front would
        // put the new letters in the wrong place.
        for (const auto& [size, more] : {std::pair {QSize(1280, 800), QStringLiteral("XY")}, std::pair {QSize(430, 800), QStringLiteral("Z")}}) {
            world.useWindowSize(size.width(), size.height());
            // The rebuild replaces the page's widgets, so `box` must not be used after this; from
            // here on the field is reached through the keyboard focus.
            toolkit::Navigator::instance().rebuildAll();
            QVERIFY(waitForStillness(world.window));
            QVERIFY2(QApplication::focusWidget(), "the typing has nowhere to go");
            QTest::keyClicks(QApplication::focusWidget(), more);
            expected += more;
        }
        // What the box that has the keyboard draws, line by line.
        QVERIFY(waitForStillness(world.window));
        // The focus must be in the rebuilt field of the same name, not merely somewhere on the
        // page where the keys also land.
        QCOMPARE(QApplication::focusWidget()->objectName(), field);
        QStringList drawn;
        for (const DrawnText& run : drawnTexts(QApplication::focusWidget()))
            drawn << run.text;
        // The last line with the added letters, and below it the first, are looked for in the text
        // as drawn. This also catches a box that holds the text but has scrolled or painted it out
        // of sight.
        QVERIFY2(drawn.join(u'\n').contains(expected.section(u'\n', -1)),
                 qPrintable(QStringLiteral("drawn: ") + drawn.join(QStringLiteral(" | "))));
        QVERIFY2(drawn.join(u'\n').contains(expected.section(u'\n', 0, 0)), qPrintable(drawn.join(QStringLiteral(" | "))));
    }

    void editingSendsTheReviewId()
    {
        const Json review = {{"id", 44}, {"createTime", 1700000000}, {"level", 4}, {"subject", "Old"}, {"content", "Text"}};
        server.onEnvelope("GET", "/m/app/set/getCommentList", 200, "success", Json::array({review}));
        server.onEnvelope("POST", "/m/app/set/addUpdateComment", 200, "success");
        AccountScreenWorld world(server, ownerJson());
        openAgentPage(world);
        QTest::mouseClick(buttonNamed(&world.window, "commentRow"), Qt::LeftButton);
        // The agent page has a "commentRow" of its own, so a visible button of that name is not
        // enough: the route must have changed and the list must be filled before the next tap can
        // mean a review.
        QTRY_VERIFY(buttonNamed(&world.window, "commentRow") && toolkit::Navigator::instance().currentRoute() == QLatin1String("/service-comment")
                    && !toolkit::find<ServiceCommentController>()->comments().empty());
        QTRY_VERIFY(buttonNamed(&world.window, "commentRow"));
        QTest::mouseClick(buttonNamed(&world.window, "commentRow"), Qt::LeftButton);
        QTRY_COMPARE(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/service-comment-add"));
        auto* c = toolkit::find<ServiceCommentAddController>();
        // The same editor serves new and stored comments; opened from a row it has another title
        // and starts with the stored level.
        QCOMPARE(c->title, tr_(QStringLiteral("编辑评价")));
        QCOMPARE(c->level(), 4);
        QTest::mouseClick(buttonNamed(&world.window, "saveComment"), Qt::LeftButton);
        QTRY_COMPARE(server.requestsTo("/m/app/set/addUpdateComment").size(), size_t(1));
        const Json body = server.requestsTo("/m/app/set/addUpdateComment")[0].json();
        // The id tells the service to change the stored comment instead of adding one. Two keys
        // come before it in the body, so it stands in its sorted place and is not appended at the
        // end.
        QCOMPARE(body["id"].get<int>(), 44);
        QCOMPARE(std::distance(body.begin(), body.find("id")), 2);
    }

    // Tabbed to, a review row marks the keyboard's place with a ring that stands out at 3:1 from
    // the white around it, all along its edge, in English and in Arabic.
    void reviewRowFocusMarkStandsOut_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("ar") << "ar";
    }
    void reviewRowFocusMarkStandsOut()
    {
        QFETCH(QString, language);
        // Its destructor puts English back even when a failed check leaves the test early;
        // otherwise the following tests would run in Arabic. Declared before the world, it runs
        // after the window is gone.
        struct EnglishAfter {
            ~EnglishAfter() { useDisplayLanguage(QStringLiteral("en")); }
        } englishAfter;
        QVERIFY(useDisplayLanguage(language));
        const Json review = {{"id", 44}, {"createTime", 1700000000}, {"level", 4}, {"subject", "Old"}, {"content", "Text"}};
        server.onEnvelope("GET", "/m/app/set/getCommentList", 200, "success", Json::array({review}));
        AccountScreenWorld world(server, ownerJson());
        openAgentPage(world);
        QTest::mouseClick(buttonNamed(&world.window, "commentRow"), Qt::LeftButton);
        QTRY_VERIFY(toolkit::Navigator::instance().currentRoute() == QLatin1String("/service-comment")
                    && !toolkit::find<ServiceCommentController>()->comments().empty());
        QWidget* row = nullptr;
        // The stars label occurs only in a review row, unlike the name "commentRow". The condition
        // steps on to its parent, and the loop below climbs until it meets the row itself, however
        // deep the label lies.
        QTRY_VERIFY((row = world.find<QLabel>("commentStars")) && (row = row->parentWidget()));
        while (row && row->objectName() != QLatin1String("commentRow"))
            row = row->parentWidget();
        QVERIFY(row);
        QVERIFY(waitForStillness(world.window));
        world.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world.window));
        // The row without the focus is the reference: the ring is judged by what differs between
        // this picture and the one taken after tabbing, so the window must be at rest for both.
        const QImage before = shownPixels(row);
        for (int i = 0; i < 20 && QApplication::focusWidget() != row; ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &world.window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), row);
        QVERIFY(waitForStillness(world.window));
        const QString fault = rowRingFault(before, shownPixels(row));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void reviewLevelDrawsAtMostFiveStars_data()
    {
        // The level comes from the service and may be any number: 400000000 is cut to 5, -3 is
        // raised to 0, and 1e300, which fits no integer, counts as 0.
        QTest::addColumn<QString>("level");
        QTest::addColumn<int>("stars");
        QTest::newRow("400 million") << "400000000" << 5;
        QTest::newRow("beyond any integer") << "1e300" << 0;
        QTest::newRow("negative") << "-3" << 0;
        QTest::newRow("four") << "4" << 4;
    }
    void reviewLevelDrawsAtMostFiveStars()
    {
        QFETCH(QString, level);
        QFETCH(int, stars);
        // The level is parsed from text, so that 1e300 stays a floating-point number and 400000000
        // an integer, as they would arrive from the service.
        const Json review = {{"id", 44}, {"createTime", 1700000000}, {"level", Json::parse(level.toStdString())}, {"subject", "Old"}, {"content", "Text"}};
        server.onEnvelope("GET", "/m/app/set/getCommentList", 200, "success", Json::array({review}));
        AccountScreenWorld world(server, ownerJson());
        openAgentPage(world);
        QTest::mouseClick(buttonNamed(&world.window, "commentRow"), Qt::LeftButton);
        QTRY_VERIFY(toolkit::Navigator::instance().currentRoute() == QLatin1String("/service-comment")
                    && !toolkit::find<ServiceCommentController>()->comments().empty());
        QTRY_VERIFY(world.find<QLabel>("commentStars"));
        // For 0 the expected text is empty, yet the label must still exist. The editor opened from
        // the row must then start with the same limited level, not with the raw number.
        QCOMPARE(world.find<QLabel>("commentStars")->text(), QString(stars, QLatin1Char('*')));
        QTest::mouseClick(buttonNamed(&world.window, "commentRow"), Qt::LeftButton);
        QTRY_COMPARE(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/service-comment-add"));
        QCOMPARE(toolkit::find<ServiceCommentAddController>()->level(), stars);
    }

    // The review editor on a phone and in a wide window: a white page on which the grey comment
    // panel stands out, its counter right under it, and an empty topic field that shows nothing
    // (its caption stands above it, not again inside).
    void reviewEditorLooks_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QLocale::Language>("language");
        // Two sizes in two languages make four rows, named like "phone zh" and "wide en".
        for (const QLocale::Language language : {QLocale::Chinese, QLocale::English}) {
            const QByteArray name = QLocale::languageToCode(language).toLatin1();
            QTest::addRow("phone %s", name.constData()) << QSize(430, 800) << language;
            QTest::addRow("wide %s", name.constData()) << QSize(1000, 620) << language;
        }
    }
    void reviewEditorLooks()
    {
        QFETCH(QSize, size);
        QFETCH(QLocale::Language, language);
        const QLocale before = toolkit::Translations::instance().locale();
        toolkit::Translations::instance().setLocale(QLocale(language));
        // The former locale comes back however the test ends, so a failed check does not leave the
        // next test in another language.
        auto restore = qScopeGuard([before] { toolkit::Translations::instance().setLocale(before); });
        AccountScreenWorld world(server, ownerJson());
        world.useWindowSize(size.width(), size.height());
        openReviewEditor(world);
        QTRY_COMPARE(world.page()->pos(), QPoint(0, 0));
        waitForStillness(world.window);
        const QImage image = world.window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The panel: the rows mostly of its light grey 0xF5F5F5 (the edges of small text hold a
        // few such pixels too).
        QRect panel;
        // For each pixel row, the span from its first to its last pixel of the panel's grey is
        // taken, and only a span wider than half the window counts, above 215 for the 430 px
        // phone. Scattered grey in text edges is too narrow to pass.
        for (int y = 0; y < image.height(); ++y) {
            QRect row;
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == qRgb(0xF5, 0xF5, 0xF5))
                    row |= QRect(x, y, 1, 1);
            if (row.width() > size.width() / 2)
                panel |= row;
        }
        QVERIFY(panel.isValid());
        // The page beside and below the panel is white.
        QCOMPARE(QColor(image.pixel(panel.left() / 2, panel.center().y())), QColor(Qt::white));
        // Sampled halfway between the window's left edge and the panel, once beside it and once 4
        // px below its last row.
        QCOMPARE(QColor(image.pixel(panel.left() / 2, panel.bottom() + 4)), QColor(Qt::white));
        // The counter: the first grey marks under the panel, at its right end.
        auto inkIn = [&image](const QRect& box) {
            // Ink is anything darker than a grey value of 200, so neither the white page nor the
            // panel's own grey of 245 counts. The result is the box around all such pixels,
            // invalid when there are none.
            QRect ink;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    if (qGray(image.pixel(x, y)) < 200)
                        ink |= QRect(x, y, 1, 1);
            return ink;
        };
        // Only the strip below the last 60 px of the panel's width is searched, down to the
        // window's end. Further ink beneath may stretch the box, but only its top is used, and
        // that is the counter's first mark.
        const QRect counter = inkIn(QRect(QPoint(panel.right() - 60, panel.bottom() + 1), QPoint(panel.right(), image.height() - 1)));
        QVERIFY(counter.isValid());
        QVERIFY2(counter.top() - panel.bottom() <= 12, qPrintable(QStringLiteral("counter %1 px under the panel").arg(counter.top() - panel.bottom())));
        // Inside the empty topic field (inset from its border), nothing is drawn.
        auto* topic = world.find<QLineEdit>("subjectField");
        const QRect field(topic->mapTo(&world.window, QPoint(0, 0)), topic->size());
        // The inset of 4 px keeps the field's border out of the search, which would otherwise
        // count as ink.
        QVERIFY2(!inkIn(field.adjusted(4, 4, -4, -4)).isValid(), "the empty topic field shows a hint");
    }

    // The add-or-change screen before a look-up: each field has its caption above it and shows
    // nothing inside, so no empty field reads as filled in.
    void emptyAgentFieldsShowNothing()
    {
        AccountScreenWorld world(server, ownerJson());
        openAddScreenWithNoAgentBound(world);
        const QImage image = world.window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        int fields = 0;
        for (auto* field : world.page()->findChildren<QLineEdit*>()) {
            if (!field->isVisible())
                continue;
            ++fields;
            // Mapped to the window and drawn in at each side, a pixel more at the bottom, so that
            // the field's own edge is not taken for text.
            const QRect box = QRect(field->mapTo(&world.window, QPoint(0, 0)), field->size()).adjusted(2, 2, -2, -3);
            int ink = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    ink += qGray(image.pixel(x, y)) < 200 ? 1 : 0;
            QVERIFY2(ink == 0, qPrintable(field->accessibleName() + QStringLiteral(" shows a hint")));
        }
        // Guards the loop itself: if no visible field were found, it would pass without having
        // looked at anything.
        QCOMPARE(fields, 4);
    }

    // The agent page's pictures as drawn: the phone picture at the end of its row in brand blue,
    // and the reviews row's edit icon at 20 x 20, the size of the icons of the rows above it.
    void agentPagePictures()
    {
        AccountScreenWorld world(server, ownerJson());
        world.useWindowSize(430, 800);
        openAgentPage(world);
        QTRY_COMPARE(world.page()->pos(), QPoint(0, 0));
        QVERIFY(waitForStillness(world.window));
        const QImage image = world.window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The box of the inked (not white) pixels inside `box`, and whether all of them are blue.
        auto inkOf = [&image](const QRect& box, bool* allBrand) {
            // Near-white pixels, with all three channels above 235, are background. Each other
            // pixel widens the box and must be a tint of the brand colour. With no ink at all
            // `allBrand` stays true, so callers also check that the box is valid.
            QRect ink;
            *allBrand = true;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x) {
                    const QRgb c = image.pixel(x, y);
                    if (qRed(c) > 235 && qGreen(c) > 235 && qBlue(c) > 235)
                        continue;
                    ink |= QRect(x, y, 1, 1);
                    if (!agentBrandOverWhite(c))
                        *allBrand = false;
                }
            return ink;
        };
        auto* phone = world.find<QLabel>("agentPhonePicture");
        QVERIFY(phone);
        bool brand = false;
        const QRect phoneInk = inkOf(QRect(phone->mapTo(&world.window, QPoint(0, 0)), phone->size()), &brand);
        QVERIFY(phoneInk.isValid());
        QVERIFY2(brand, "the phone picture is not brand blue");

        // The edit icon at the row's leading end, against the same picture drawn at 20 x 20.
        auto* row = world.find<QAbstractButton>("commentRow");
        QVERIFY(row);
        const QRect rowBox(row->mapTo(&world.window, QPoint(0, 0)), row->size());
        const int edge = toolkit::scaledWidth(20);
        // The leading strip is 16 + 24 scaled units wide, which holds the 20-unit icon but ends
        // before the rest of the row, and it leaves out the row's two lowest pixel rows.
        const QRect leading(rowBox.left(), rowBox.top(), toolkit::scaledWidth(16) + toolkit::scaledWidth(24), rowBox.height() - 2);
        const QRect editInk = inkOf(leading, &brand);
        QVERIFY(editInk.isValid());
        // The picture has its own transparent margin, so its marks are smaller than 20 x 20.
        // Drawing it alone at that size and measuring its opaque pixels gives the size to expect
        // in the row.
        QImage alone = AppImage::pixmap(QStringLiteral("images/icon_deposit_edit.png"), QSize(edge, edge)).toImage();
        QRect aloneInk;
        for (int y = 0; y < alone.height(); ++y)
            for (int x = 0; x < alone.width(); ++x)
                if (qAlpha(alone.pixel(x, y)) > 20)
                    aloneInk |= QRect(x, y, 1, 1);
        // One pixel of difference is allowed each way, because the faint edge pixels are cut off
        // by opacity in one picture and by whiteness in the other.
        QVERIFY2(qAbs(editInk.width() - aloneInk.width()) <= 1 && qAbs(editInk.height() - aloneInk.height()) <= 1,
                 qPrintable(QStringLiteral("the edit icon is drawn %1 x %2, at 20 x 20 it is %3 x %4")
                                .arg(editInk.width()).arg(editInk.height()).arg(aloneInk.width()).arg(aloneInk.height())));
    }

    // Each review row's edit picture is drawn 16 x 16 in brand blue at the end of its topic line.
    void reviewRowEditPictureIsBrandBlue()
    {
        const Json review = {{"id", 44}, {"createTime", 1700000000}, {"level", 4}, {"subject", "Old"}, {"content", "Text"}};
        server.onEnvelope("GET", "/m/app/set/getCommentList", 200, "success", Json::array({review}));
        AccountScreenWorld world(server, ownerJson());
        world.useWindowSize(430, 800);
        openAgentPage(world);
        QTest::mouseClick(buttonNamed(&world.window, "commentRow"), Qt::LeftButton);
        QLabel* edit = nullptr;
        QTRY_VERIFY((edit = world.find<QLabel>("commentEditPicture")));
        QTRY_COMPARE(world.page()->pos(), QPoint(0, 0));
        QVERIFY(waitForStillness(world.window));
        // Grabs just the picture's rectangle from the window, so it is judged as it appears on
        // screen, over the row's background.
        const QImage image = world.window.grab(QRect(edit->mapTo(&world.window, QPoint(0, 0)), edit->size())).toImage().convertToFormat(QImage::Format_ARGB32);
        QRect ink;
        int blue = 0;
        QStringList other;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                if (qRed(c) > 235 && qGreen(c) > 235 && qBlue(c) > 235)
                    continue;
                ink |= QRect(x, y, 1, 1);
                if (agentBrandOverWhite(c))
                    ++blue;
                else
                    other << QColor(c).name();
            }
        // The marks may be smaller than 16 x 16 because of the picture's margin, but not larger.
        QVERIFY(ink.isValid() && ink.width() <= 16 && ink.height() <= 16);
        // No pixel may have a foreign colour, and more than ten must be blue, so an almost blank
        // picture does not pass. The message lists the other colours found.
        QVERIFY2(other.isEmpty() && blue > 10, qPrintable(QStringLiteral("%1 blue pixels, others: %2").arg(blue).arg(other.join(QLatin1Char(' ')))));
    }

    // The add-or-change screen's bar starts with its own back picture, 20 x 20, in place of the
    // standard arrow; a tap on it, or Esc, goes back to the account page.
    void addOrChangeBackIsItsPicture_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("tap") << false;
        QTest::newRow("Esc") << true;
    }
    void addOrChangeBackIsItsPicture()
    {
        QFETCH(bool, escape);
        AccountScreenWorld world(server, ownerJson());
        openAddScreenWithNoAgentBound(world);
        auto* frame = world.page()->findChild<toolkit::PageFrame*>();
        QVERIFY(frame);
        // The frame's own leading button must be absent, or the bar would show two ways back side
        // by side.
        QVERIFY2(!frame->leadingButton(), "the standard back arrow shows");
        auto* back = world.find<QAbstractButton>("agentPageBack");
        QVERIFY(back);
        // Both rectangles are in window coordinates, so they can be compared directly: the button
        // must lie wholly in the bar and begin in its first quarter.
        const QRect bar(frame->titleBar()->mapTo(&world.window, QPoint(0, 0)), frame->titleBar()->size());
        const QRect placed(back->mapTo(&world.window, QPoint(0, 0)), back->size());
        QVERIFY(bar.contains(placed));
        QVERIFY2(placed.left() - bar.left() < bar.width() / 4, "the picture is not at the bar's start");
        // The picture's dark marks, at most 20 x 20 (scaled), in the middle of the button.
        const QImage image = world.window.grab(placed).toImage().convertToFormat(QImage::Format_RGB32);
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 100)
                    ink |= QRect(x, y, 1, 1);
        const int edge = toolkit::scaledWidth(20);
        QVERIFY(ink.isValid());
        // The upper limits catch a picture drawn too large; the lower one, half the edge in
        // height, catches a mere speck or a picture that did not load.
        QVERIFY2(ink.width() <= edge && ink.height() <= edge && ink.height() >= edge / 2,
                 qPrintable(QStringLiteral("the picture's marks are %1 x %2").arg(ink.width()).arg(ink.height())));
        // Esc goes to whatever has the focus, or to the window when nothing has. Both ways must
        // close only this screen, so the account page below is on top again.
        if (escape)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &world.window, Qt::Key_Escape);
        else
            QTest::mouseClick(back, Qt::LeftButton);
        QTRY_COMPARE(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/account"));
    }

    // 1700000000 is 22:13:20 UTC on 14 November 2023, so the local day is the 14th or, further
    // east, the 15th. The prefix "2023-11-1" holds for both, and the comparison with Qt's local
    // date settles the exact day. The text ends in a space by format.
    void reviewDateIsTheLocalDay()
    {
        const QString text = ServiceCommentController::getTime(1700000000);
        QCOMPARE(text, QDateTime::fromSecsSinceEpoch(1700000000).toString(QStringLiteral("yyyy-MM-dd ")));
        QVERIFY(text.startsWith(QStringLiteral("2023-11-1")));
        QVERIFY(text.endsWith(QLatin1Char(' ')));
    }
};

// Generates main() with a QApplication, which the widgets need. The class with Q_OBJECT is defined
// in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestServiceAgent)
#include "tst_service_agent.moc"
