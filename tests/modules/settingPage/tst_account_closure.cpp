/*
 * Runs the account page and its closure dialog against a scripted back office, from the form of
 * the idempotency key to what is wiped after an accepted closure. init() clears the shared server
 * and scripts both code requests; a page case then builds an AccountScreenWorld, calls openAccount
 * and, where it needs a completed form, openAndFill. After a submit the cases wait for the
 * controller's submitting() to fall or for the requests to end, then read the requests, the toast,
 * the stores or the navigator. The display language outlasts a world, so cases that change it put
 * English back.
 */
#include "AccountScreenWorld.h"
#include "constant/FontStyleConstant.h"
#include "constant/Messages.h"
#include "constant/countryMap.h"
#include "modules/settingPage/account/AccountClosureDialog.h"
#include "modules/settingPage/account/AccountController.h"
#include "modules/settingPage/account/AccountItem.h"
#include "modules/settingPage/account/QrCodeView.h"
#include "services/account/ZorvAccountClosureService.h"
#include "support/DisplayLanguage.h"
#include "support/FocusMarks.h"
#include "support/DrawnText.h"
#include "support/PasswordToggle.h"
#include "support/ScreenCheck.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/Translations.h"
#include "utils/input/DoubleTapGuard.h"

#include <QAccessible>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <map>
#include <set>

using namespace testsupport;

namespace {

// A submit posts to the first; the second is called when the first answers 20028.
const char* kClosure = "/m/account/closure";
const char* kRecover = "/m/account/closure/recover";

// The two ids differ, 7001 for e-mail and 8001 for the phone, so a body that swapped them would be
// noticed. The agent's answer is empty unless a case scripts its own.
void scriptCodes(FakeBackOffice& server)
{
    server.onEnvelope("GET", "/m/app/set/getClientMsg", 200, "success", Json::object());
    server.onEnvelope("GET", "/m/app/set/getEmailCodeById", 200, "success", Json {{"emailCodeId", 7001}});
    server.onEnvelope("GET", "/m/app/set/getPhoneCodeById", 200, "success", Json {{"codeId", 8001}});
}

// Looks a field up by the name a screen reader hears, which is translated, so callers pass the
// tr_() text. Hidden fields are passed over, and null comes back when none fits.
QLineEdit* fieldNamed(QWidget* root, const QString& name)
{
    for (auto* e : root->findChildren<QLineEdit*>())
        if (e->accessibleName() == name && e->isVisible())
            return e;
    return nullptr;
}

}  // namespace

class TestAccountClosure : public QObject {
    Q_OBJECT

    FakeBackOffice server;

    // Opens the dialog from the page, asks for both codes and fills the form.
    AccountClosureDialog* openAndFill(AccountScreenWorld& world)
    {
        // Needs the account page to be open. A step that fails returns null instead of failing the
        // case here, as QVERIFY can only leave a function that returns void; callers therefore
        // check the result.
        auto* close = world.find<QPushButton>("closeAccountButton");
        if (!close)
            return nullptr;
        QTest::mouseClick(close, Qt::LeftButton);
        (void)QTest::qWaitFor([&world] { return world.find<AccountClosureDialog>("accountClosureDialog") != nullptr; }, testsupport::waitMs(5000));
        auto* dialog = world.find<AccountClosureDialog>("accountClosureDialog");
        if (!dialog)
            return nullptr;
        QTest::mouseClick(dialog->emailCodeButton(), Qt::LeftButton);
        QTest::mouseClick(dialog->phoneCodeButton(), Qt::LeftButton);
        auto* c = toolkit::find<AccountController>();
        // Both ids must have arrived before the caller submits, or the submit would stop at the
        // check that a code was asked for.
        if (!QTest::qWaitFor([c] { return c->emailCodeId == 7001 && c->codeId == 8001; }, testsupport::waitMs(5000)))
            return nullptr;
        QTest::keyClicks(fieldNamed(dialog, tr_(QStringLiteral("邮箱验证码"))), QStringLiteral("111111"));
        QTest::keyClicks(fieldNamed(dialog, tr_(QStringLiteral("手机验证码"))), QStringLiteral("222222"));
        QTest::keyClicks(fieldNamed(dialog, tr_(QStringLiteral("密码"))), QStringLiteral("Secret#1"));
        return dialog;
    }

    // The key tells a retry (same key) from a new attempt (another key) in the cases below.
    static QString keyOf(const FakeBackOffice::Request& r) { return QString::fromStdString(r.header("idempotency-key")); }

private slots:
    void initTestCase() { QVERIFY(server.start() > 0); }
    void init()
    {
        // Closure answers are not scripted here; each case that submits sets the one it is about.
        server.clearScripts();
        server.clearRequests();
        scriptCodes(server);
    }

    void idempotencyKeysAreRandomVersion4()
    {
        // The 4 that opens the third group is the UUID version, and 8, 9, a or b opening the
        // fourth is its variant. With the dashes the text is 36 characters long, in lower case.
        const QRegularExpression shape(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
        QSet<QString> seen;
        for (int i = 0; i < 200; ++i) {
            const QString key = ZorvAccountClosureService::newIdempotencyKey();
            QVERIFY2(shape.match(key).hasMatch(), qPrintable(key));
            seen.insert(key);
        }
        // The set drops repeats, so 200 entries mean that no two keys were alike.
        QCOMPARE(seen.size(), 200);
    }

    // A stored token decides when there is one: "closed" in the store means no newer session even
    // though the holder says "fresh". With an empty store the holder's token decides, and when
    // both are empty there is no session that could be newer.
    void newerSessionIsRecognised_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("newer");
        QTest::newRow("stored differs") << "closed" << "fresh" << true;
        QTest::newRow("stored is the closed one") << "fresh" << "closed" << false;
        QTest::newRow("nothing stored, holder newer") << "fresh" << "" << true;
        QTest::newRow("nothing stored, holder closed") << "closed" << "" << false;
        QTest::newRow("nothing anywhere") << "" << "" << false;
    }
    void newerSessionIsRecognised()
    {
        QFETCH(QString, current);
        QFETCH(QString, stored);
        QFETCH(bool, newer);
        QCOMPARE(ZorvAccountClosureService::hasNewSession(current, stored, QStringLiteral("closed")), newer);
    }

    // Just the value 1 counts as the owner; 0, 2 and a missing field all leave the button out.
    void closeButtonOnlyForTheOwner_data()
    {
        QTest::addColumn<int>("isBoss");  // -1: missing
        QTest::addColumn<bool>("shown");
        QTest::newRow("owner") << 1 << true;
        QTest::newRow("staff 0") << 0 << false;
        QTest::newRow("staff 2") << 2 << false;
        QTest::newRow("missing") << -1 << false;
    }
    void closeButtonOnlyForTheOwner()
    {
        QFETCH(int, isBoss);
        QFETCH(bool, shown);
        // -1 becomes a null Json, the table's way of saying that the field is missing.
        AccountScreenWorld world(server, ownerJson(17, isBoss < 0 ? Json() : Json(isBoss)));
        world.openAccount();
        QCOMPARE(world.find<QPushButton>("closeAccountButton") != nullptr, shown);
    }

    // The eye beside the closure password is a toggle named by what it does, whole in the display
    // language, ticked while the password shows.
    void passwordToggleReadsWhole_data()
    {
        addPasswordToggleNameRows();
    }
    void passwordToggleReadsWhole()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        // The names come from the message tables, as in the shipped client.
        Messages::install();
        // A destructor does this because a failed check returns from the case at once; without it
        // the cases after a failure would run in the wrong language.
        struct EnglishAfter {
            ~EnglishAfter() { useDisplayLanguage(QStringLiteral("en")); }
        } englishAfter;
        QVERIFY(useDisplayLanguage(language));
        // Every tap a second after the one before, whatever the machine's pace.
        const auto clockBefore = DoubleTapGuard::clockMs();
        qint64 tapClock = QDateTime::currentMSecsSinceEpoch();
        // Each reading is 1000 ms after the last, so three quick clicks in the test look like
        // three separate taps to the guard.
        DoubleTapGuard::clockMs() = [&tapClock] { return tapClock += 1000; };
        // The clock function refers to the local tapClock, so the old one must be back before this
        // case returns, failed or not. Being declared after tapClock, this object is destroyed
        // before it.
        struct ClockBack {
            std::function<qint64()> before;
            ~ClockBack() { DoubleTapGuard::clockMs() = before; }
        } clockBack {clockBefore};

        AccountScreenWorld world(server, ownerJson());
        world.openAccount();
        QTest::mouseClick(world.find<QPushButton>("closeAccountButton"), Qt::LeftButton);
        QTRY_VERIFY(world.find<AccountClosureDialog>("accountClosureDialog"));
        auto* dialog = world.find<AccountClosureDialog>("accountClosureDialog");
        auto* eye = dialog->findChild<QPushButton*>(QStringLiteral("passwordEye"));
        QVERIFY(eye);
        QLineEdit* password = fieldNamed(dialog, tr_(QStringLiteral("密码")));
        QVERIFY(password);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(eye);
        QVERIFY(node);
        // Checked hidden, shown and hidden again, with the same name each time: the ticked state
        // tells the two apart, not the wording.
        QVERIFY(passwordToggleReads(eye, password, name, false));

        QTest::mouseClick(eye, Qt::LeftButton);
        QTRY_VERIFY(node->state().checked);
        QVERIFY(passwordToggleReads(eye, password, name, true));
        QTest::mouseClick(eye, Qt::LeftButton);
        QTRY_VERIFY(!node->state().checked);
        QVERIFY(passwordToggleReads(eye, password, name, false));
    }

    void pageShowsProfileAndQrPayload()
    {
        AccountScreenWorld world(server, ownerJson());
        world.openAccount();
        auto* c = toolkit::find<AccountController>();
        QCOMPARE(c->companyController->text(), QStringLiteral("Quilmar Demo Ltd"));
        // The expected text is put together from the country table, the name followed by the
        // dialling code in brackets, so the case does not depend on the table's wording.
        const Json country = countryMap().getCountryMap(44);
        QCOMPARE(c->countryController->text(), JsonUtil::string(country, "name") + "(" + JsonUtil::string(country, "areaCode") + ")");
        auto* qr = world.find<QrCodeView>("accountQrCode");
        QVERIFY(qr);
        // The payload is compared as exact text: the id is a number, the code a string, with no
        // spaces between.
        QCOMPARE(qr->text(), QStringLiteral("{\"id\":17,\"code\":\"U0017\"}"));
        // An empty result would mean that the text could not be turned into a QR pattern.
        QVERIFY(!QrCodeView::modules(qr->text()).empty());
    }

    // A screen reader hears the QR code as a picture named in the display language with the
    // user's code, never the text it encodes; every row is named by what it shows, its caption
    // and its value, and says the value only there (readers speak a name, and the caption alone
    // left the value unheard); a row that only shows a value reads as a text, the value also its
    // value, and takes no Tab stop; the agent row, which opens a page, stays a button, named by
    // its caption and the agent it shows once the agent has come.
    void pageReadsAsTextsAndAPicture_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("German") << "de";
        QTest::newRow("Arabic") << "ar";
    }
    void pageReadsAsTextsAndAPicture()
    {
        QFETCH(QString, language);
        // Replaces the empty answer from init(), as the loop below requires every row, the agent's
        // included, to show a value.
        server.onEnvelope("GET", "/m/app/set/getClientMsg", 200, "success", Json {{"id", 901}, {"username", "Mara Quill"}});
        // The captions come from the message tables, as in the shipped client.
        Messages::install();
        struct EnglishAfter {
            ~EnglishAfter() { useDisplayLanguage(QStringLiteral("en")); }
        } englishAfter;
        QVERIFY(useDisplayLanguage(language));
        // Arabic joins caption and value with its own comma, U+060C; the other two languages use
        // the Latin one.
        const QString separator = language == QLatin1String("ar") ? QStringLiteral(u"\u060C ") : QStringLiteral(", ");
        AccountScreenWorld world(server, ownerJson());
        world.openAccount();
        // The agent's name comes with a later answer, and the agent row is named by it, so nothing
        // is read before it is there.
        QTRY_COMPARE(toolkit::find<AccountController>()->serviceNameController->text(), QStringLiteral("Mara Quill"));
        auto* qr = world.find<QrCodeView>("accountQrCode");
        QVERIFY(qr);
        QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(qr);
        QVERIFY(picture);
        QCOMPARE(picture->role(), QAccessible::Graphic);
        QCOMPARE(picture->text(QAccessible::Name), tr_(QStringLiteral("代码")));
        QVERIFY(!picture->text(QAccessible::Name).contains(QLatin1Char('{')));
        QCOMPARE(picture->text(QAccessible::Description), QStringLiteral("U0017"));

        const auto items = world.page()->findChildren<AccountItem*>();
        // Without a lower bound the loop would pass on a page that had no rows.
        QVERIFY(items.size() >= 7);
        int buttons = 0;
        for (AccountItem* item : items) {
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(item);
            QVERIFY(node);
            QVERIFY2(!item->shownText().isEmpty(), qPrintable(item->text()));
            // The expected name for the company row in English is "Business, Quilmar Demo Ltd":
            // caption, separator, then the value in its spoken form.
            QCOMPARE(node->text(QAccessible::Name), item->text() + separator + toolkit::spokenText(item->shownText()));
            QCOMPARE(node->text(QAccessible::Description), QString());
            // A tappable row is checked as a button with a Tab stop and then left; the checks
            // after this block hold for rows that just show a value.
            if (item->isTappable()) {
                ++buttons;
                QCOMPARE(node->role(), QAccessible::Button);
                QVERIFY(item->focusPolicy() & Qt::TabFocus);
                continue;
            }
            QCOMPARE(node->role(), QAccessible::StaticText);
            QCOMPARE(node->text(QAccessible::Value), item->shownText());
            QVERIFY(!(item->focusPolicy() & Qt::TabFocus));
        }
        QCOMPARE(buttons, 1);
        auto* company = QAccessible::queryAccessibleInterface(items.first());
        // The English words are written out, because comparing tr_() with itself would pass even
        // if the table were not loaded. For the other languages the next check asks that the text
        // is no longer the Chinese key.
        const QString business = language == QLatin1String("en") ? QStringLiteral("Business") : tr_(QStringLiteral("公司"));
        QVERIFY(business != QStringLiteral("公司"));
        QCOMPARE(company->text(QAccessible::Name), business + separator + QStringLiteral("Quilmar Demo Ltd"));
        QCOMPARE(company->text(QAccessible::Value), QStringLiteral("Quilmar Demo Ltd"));
        QWidget* agent = world.find<QWidget>("agentRow");
        QVERIFY(agent);
        const QString agentCaption = language == QLatin1String("en") ? QStringLiteral("Customer Service") : tr_(QStringLiteral("客服"));
        QCOMPARE(QAccessible::queryAccessibleInterface(agent)->text(QAccessible::Name), agentCaption + separator + QStringLiteral("Mara Quill"));

        // Tab from the top of the page meets the agent row and no shown-only row.
        world.page()->setFocus(Qt::OtherFocusReason);
        bool metAgent = false;
        for (int i = 0; i < 20 && !metAgent; ++i) {
            // With nothing focused the key goes to the window, so the first Tab has somewhere to
            // land.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &world.window, Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            QVERIFY(now);
            auto* row = qobject_cast<AccountItem*>(now);
            // Widgets that are not rows are let through; a row that takes the focus must be the
            // tappable kind.
            QVERIFY2(!row || row->isTappable(), qPrintable(row ? row->text() : QString()));
            metAgent = now == agent;
        }
        QVERIFY(metAgent);
        QVERIFY(useDisplayLanguage(QStringLiteral("en")));
    }

    // Tabbed to, the agent row marks the keyboard's place with a ring that stands out at 3:1 from
    // the white around it, all along its edge, in English and in Arabic, on a phone and wide.
    void agentRowFocusMarkStandsOut_data() { hintsAreNotElided_data(); }
    // Takes its rows from the hints table, reading language and window and leaving the wraps
    // column alone, so a row added there runs here too.
    void agentRowFocusMarkStandsOut()
    {
        QFETCH(QString, language);
        QFETCH(QSize, window);
        struct EnglishAfter {
            ~EnglishAfter() { useDisplayLanguage(QStringLiteral("en")); }
        } englishAfter;
        QVERIFY(useDisplayLanguage(language));
        AccountScreenWorld world(server, ownerJson());
        // Window and page host are both resized before the page opens, so that it is laid out at
        // the size under test.
        world.window.resize(window);
        world.pageHost->resize(window);
        world.openAccount();
        QWidget* agent = nullptr;
        QTRY_VERIFY((agent = world.find<QWidget>("agentRow")));
        // Both pictures are taken when nothing is moving; otherwise a page still sliding in would
        // be counted as part of the ring.
        QVERIFY(waitForStillness(world.window));
        world.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world.window));
        const QImage before = shownPixels(agent);
        world.page()->setFocus(Qt::OtherFocusReason);
        for (int i = 0; i < 20 && QApplication::focusWidget() != agent; ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &world.window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), agent);
        QVERIFY(waitForStillness(world.window));
        // Empty text means that the ring is as it should be; anything else says what is wrong and
        // becomes the failure message.
        const QString fault = rowRingFault(before, shownPixels(agent));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // On a phone every profile value is read whole, in English and in Arabic, where the country's
    // name with its dialling code is longer than its half of the phone row: what the rows draw
    // holds every character of their values, nothing cut off and no ellipsis in place of the rest.
    void profileValuesShowWhole_data() { hintsAreNotElided_data(); }
    // Of the shared table just the language is read. The window stays at 430 by 800, so table rows
    // with the same language repeat the same check.
    void profileValuesShowWhole()
    {
        QFETCH(QString, language);
        QVERIFY(useDisplayLanguage(language));
        AccountScreenWorld world(server, ownerJson());
        world.window.resize(430, 800);
        world.pageHost->resize(430, 800);
        world.openAccount();
        QTRY_VERIFY(!world.page()->findChildren<AccountItem*>().isEmpty());
        QVERIFY(waitForStillness(world.window));
        // Sorting makes the comparison blind to how the text was split into runs, and spaces and
        // direction marks are dropped. "(+1)" drawn as ")", "1" and "(+" still gives "()+1", while
        // a character that was not drawn is missed.
        auto letters = [](const QString& text) {
            QString kept;
            for (const QChar ch : text)
                if (ch.isLetterOrNumber() || ch.isPunct() || ch.isSymbol())
                    kept += ch;
            std::sort(kept.begin(), kept.end());
            return kept;
        };
        const auto items = world.page()->findChildren<AccountItem*>();
        QVERIFY(items.size() >= 7);
        for (AccountItem* item : items) {
            QString drawn;
            for (const DrawnText& run : drawnTexts(item)) {
                // Cut ink and an ellipsis are two ways of losing text: the first draws the letters
                // and clips them, the second replaces them, so each has its own check.
                QVERIFY2(!inkCut(run), qPrintable(QStringLiteral("\"%1\" is cut").arg(run.text)));
                drawn += run.text;
            }
            QVERIFY2(!drawn.contains(QChar(0x2026)), qPrintable(QStringLiteral("\"%1\" ends in an ellipsis").arg(item->shownText())));
            // Caption and value together must account for everything that was drawn in the row.
            QCOMPARE(letters(drawn), letters(item->text() + item->shownText()));
        }
        QVERIFY(useDisplayLanguage(QStringLiteral("en")));
    }

    // The dialling code after the country's name reads "(+1)" in Arabic too, never "(1+)".
    void diallingCodeReadsPlusFirst_data()
    {
        // The ids 2, 4 and 7 pick countries whose codes have one and three digits, since a longer
        // number could be turned round differently from a single digit.
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("country");
        QTest::newRow("en +1") << "en" << 2;
        QTest::newRow("ar +1") << "ar" << 2;
        QTest::newRow("ar +7") << "ar" << 4;
        QTest::newRow("ar +880") << "ar" << 7;
    }
    void diallingCodeReadsPlusFirst()
    {
        QFETCH(QString, language);
        QFETCH(int, country);
        QVERIFY(useDisplayLanguage(language));
        Json user = ownerJson();
        user["sysCountryId"] = country;
        AccountScreenWorld world(server, user);
        world.window.resize(430, 800);
        world.pageHost->resize(430, 800);
        world.openAccount();
        AccountItem* row = nullptr;
        // The lambda runs anew on each poll, until a row with the dialling code's caption exists,
        // and the row it finds is kept for the checks that follow.
        QTRY_VERIFY((row = [&world]() -> AccountItem* {
            for (AccountItem* item : world.page()->findChildren<AccountItem*>())
                if (item->text() == tr_(QStringLiteral("区号")))
                    return item;
            return nullptr;
        }()));
        QVERIFY(waitForStillness(world.window));
        const QString value = row->shownText();
        // Makes sure that the text has the plus sign and the closing bracket at its end; without
        // them the picture check would prove nothing.
        QVERIFY2(value.endsWith(QLatin1Char(')')) && value.contains(QLatin1Char('+')), qPrintable(value));
        // The value's line: the runs drawn lowest in the row, under the caption.
        QRect line;
        // Two passes: the first finds the lowest centre of any run, the second joins every run
        // whose box crosses that height. With a caption centred at y 10 and value runs at 30, the
        // height is 30 and the caption stays out.
        int lowest = -1;
        for (const DrawnText& run : drawnTexts(row))
            lowest = std::max(lowest, run.box.center().y());
        for (const DrawnText& run : drawnTexts(row))
            if (run.box.top() <= lowest && run.box.bottom() >= lowest)
                line |= run.box;
        QVERIFY(!line.isEmpty());
        // Two pixels more on each side, so that strokes at the very edge of the line are not cut
        // from the picture.
        const QImage shown = row->grab().toImage().copy(line.adjusted(-2, 0, 2, 0));
        const bool rtl = row->layoutDirection() == Qt::RightToLeft;
        const QFont font = FontStyleConstant::fontStylew400_16();
        const Qt::Edge start = rtl ? Qt::RightEdge : Qt::LeftEdge;
        // Compares pixels and not strings, because the order of sign and digits on screen is
        // settled when the text is laid out.
        QVERIFY2(drawnAt(shown, plusBeforeDigits(value), font, start), qPrintable(value));
        // In right to left the unprepared text must not match as well; if it did, the check above
        // could not tell "(+1)" from "(1+)".
        if (rtl)
            QVERIFY2(!drawnAt(shown, value, font, start), qPrintable(value));
        QVERIFY(useDisplayLanguage(QStringLiteral("en")));
    }

    // Id 1 names a country; 0, 240 and no id at all give an empty text instead of a wrong country.
    void countryRowNeedsAKnownId_data()
    {
        QTest::addColumn<Json>("id");
        QTest::addColumn<bool>("empty");
        QTest::newRow("first") << Json(1) << false;
        QTest::newRow("zero") << Json(0) << true;
        QTest::newRow("past the end") << Json(240) << true;
        QTest::newRow("missing") << Json() << true;
    }
    void countryRowNeedsAKnownId()
    {
        QFETCH(Json, id);
        QFETCH(bool, empty);
        // A null Json becomes an empty optional, which is how the controller is told that the user
        // has no country.
        const QString text = AccountController::countryText(id.is_null() ? std::nullopt : std::optional<long long>(id.get<long long>()));
        QCOMPARE(text.isEmpty(), empty);
    }

    // The code fields' hints are read whole in a portrait window, in English and in Arabic.
    void hintsAreNotElided_data()
    {
        // This table also feeds the focus mark and the profile value cases, so a change to its
        // rows or column names reaches them too.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("window");
        // Whether the code buttons' words take more than one line: 1 yes, 0 no, -1 as the room says.
        QTest::addColumn<int>("wraps");
        QTest::newRow("en") << "en" << QSize(375, 720) << -1;
        QTest::newRow("ar") << "ar" << QSize(375, 720) << -1;
        QTest::newRow("en 430") << "en" << QSize(430, 800) << -1;
        QTest::newRow("de 430") << "de" << QSize(430, 800) << -1;
        QTest::newRow("id 430") << "id" << QSize(430, 800) << 1;  // "Dapatkan kode verifikasi"
        QTest::newRow("en wide") << "en" << QSize(1000, 620) << 0;
    }
    // The code fields' hints and the words of their buttons show whole, each button beside its
    // field at every width; where its words do not fit on one line there, they wrap inside it.
    void hintsAreNotElided()
    {
        QFETCH(QString, language);
        QFETCH(QSize, window);
        QFETCH(int, wraps);
        // The words come from the message tables, as in the shipped client.
        Messages::install();
        struct EnglishAfter {
            ~EnglishAfter() { useDisplayLanguage(QStringLiteral("en")); }
        } englishAfter;
        QVERIFY(useDisplayLanguage(language));
        AccountScreenWorld world(server, ownerJson());
        world.window.resize(window);
        world.pageHost->resize(window);
        world.openAccount();
        QTest::mouseClick(world.find<QPushButton>("closeAccountButton"), Qt::LeftButton);
        QTRY_VERIFY(world.find<AccountClosureDialog>("accountClosureDialog"));
        auto* dialog = world.find<AccountClosureDialog>("accountClosureDialog");
        QVERIFY(dialog);
        // The whole dialog must lie inside the window, compared in the window's own coordinates.
        QVERIFY(QRect(QPoint(0, 0), world.window.size()).contains(QRect(dialog->mapTo(&world.window, QPoint(0, 0)), dialog->size())));
        for (const char* key : {"邮箱验证码", "手机验证码"}) {
            QLineEdit* field = fieldNamed(dialog, tr_(QString::fromUtf8(key)));
            QVERIFY(field);
            // The hint's width is measured in the field's own font, with 8 pixels held back: a
            // field 200 wide may carry a hint of up to 192.
            const int needs = field->fontMetrics().horizontalAdvance(field->placeholderText());
            QVERIFY2(needs <= field->width() - 8, qPrintable(QStringLiteral("%1 needs %2 of %3").arg(field->placeholderText()).arg(needs).arg(field->width())));
        }
        QVERIFY(waitForStillness(world.window));
        int buttonRuns = 0;
        // Runs on one line share a top, so the size of the set is the number of lines: one top is
        // a single line, two or more mean that the words wrapped.
        std::map<QWidget*, std::set<int>> lineTops;  // the code buttons' lines of words
        for (const DrawnText& run : drawnTexts(dialog)) {
            if (!qobject_cast<QPushButton*>(run.widget))
                continue;
            ++buttonRuns;
            QVERIFY2(!inkCut(run), qPrintable(QStringLiteral("\"%1\" is cut").arg(run.text)));
            // Inside its own button, not only inside the dialog.
            const QRect button(run.widget->mapTo(dialog, QPoint(0, 0)), run.widget->size());
            QVERIFY2(button.contains(run.ink), qPrintable(QStringLiteral("\"%1\" leaves its button").arg(run.text)));
            // The object names of both code buttons end this way, which keeps Cancel and Delete
            // out of the line count.
            if (run.widget->objectName().endsWith(QLatin1String("CodeButton")))
                lineTops[run.widget].insert(run.box.top());
        }
        QVERIFY(buttonRuns >= 4);  // the two code buttons, Cancel and Delete
        QCOMPARE(lineTops.size(), size_t(2));
        for (const char* key : {"邮箱验证码", "手机验证码"}) {
            QLineEdit* field = fieldNamed(dialog, tr_(QString::fromUtf8(key)));
            auto* button = world.find<QPushButton>(QString::fromUtf8(key) == QStringLiteral("邮箱验证码") ? "emailCodeButton" : "phoneCodeButton");
            // Field and button are both mapped to the dialog, as their own positions may be
            // relative to different parents.
            const QRect f(field->mapTo(dialog, QPoint(0, 0)), field->size());
            const QRect b(button->mapTo(dialog, QPoint(0, 0)), button->size());
            // Beside: on the field's line, after it in the reading direction.
            QVERIFY2(b.top() < f.bottom() && f.top() < b.bottom(), qPrintable(QStringLiteral("%1 not beside its field").arg(button->objectName())));
            // "After" means to the left of the field in Arabic and to its right otherwise, with no
            // overlap allowed.
            QVERIFY(dialog->isRightToLeft() ? b.right() < f.left() : b.left() > f.right());
            // Rows with -1 leave the line count open; a 1 demands more than one line and a 0
            // exactly one.
            if (wraps >= 0)
                QCOMPARE(lineTops[button].size() > 1, wraps == 1);
        }

        // Reached by Tab, each code button is ringed at 3:1 against what lay there before.
        world.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world.window));
        for (const char* name : {"emailCodeButton", "phoneCodeButton"}) {
            auto* button = world.find<QPushButton>(name);
            // Grabbed from the window, so the picture holds what lies behind the button as well,
            // and turned into one pixel format so that the two pictures can be compared.
            const auto shown = [&world, button] {
                const QRect box(button->mapTo(&world.window, QPoint(0, 0)), button->size());
                return world.window.grab(box).toImage().convertToFormat(QImage::Format_RGB32);
            };
            const QImage plain = shown();
            QVERIFY(tabUntil(&world.window, [button](QWidget* w) { return w == button; }));
            const QImage rung = shown();
            const FocusMark mark = focusMark(plain, rung);
            // The changed pixels must number at least twice the picture's width, about a line
            // along the top and one along the bottom: 240 for a button 120 pixels wide.
            QVERIFY2(pixelsStandingOut(plain, rung) >= 2 * plain.width() && mark.contrast >= 3,
                     qPrintable(QStringLiteral("%1: %2 pixels, %3 on %4").arg(QLatin1String(name)).arg(mark.pixels).arg(mark.ring.name(), mark.around.name())));
        }
    }

    void codeFieldKeepsSixDigits()
    {
        AccountScreenWorld world(server, ownerJson());
        world.openAccount();
        QTest::mouseClick(world.find<QPushButton>("closeAccountButton"), Qt::LeftButton);
        QTRY_VERIFY(world.find<AccountClosureDialog>("accountClosureDialog"));
        auto* dialog = world.find<AccountClosureDialog>("accountClosureDialog");
        QVERIFY(dialog);
        QLineEdit* email = fieldNamed(dialog, tr_(QStringLiteral("邮箱验证码")));
        email->setFocus();
        // The text goes in at once, as with a paste: the letter is dropped and the digits stop at
        // six, so 123a4567 leaves 123456.
        email->insert(QStringLiteral("123a4567"));
        QCOMPARE(email->text(), QStringLiteral("123456"));
        QLineEdit* password = fieldNamed(dialog, tr_(QStringLiteral("密码")));
        // The password takes no space, neither as the first character nor after others.
        QTest::keyClicks(password, QStringLiteral(" "));
        QCOMPARE(password->text(), QString());
        QTest::keyClicks(password, QStringLiteral("ab "));
        QCOMPARE(password->text(), QStringLiteral("ab"));
    }

    // The checks run in the order of the rows: codes typed, password typed, e-mail code asked for,
    // phone code asked for. The third row lacks both requests and still expects the e-mail
    // message, which shows that e-mail is looked at before the phone.
    void submitChecksInOrder_data()
    {
        QTest::addColumn<bool>("codesTyped");
        QTest::addColumn<bool>("passwordTyped");
        QTest::addColumn<bool>("emailRequested");
        QTest::addColumn<bool>("phoneRequested");
        QTest::addColumn<QString>("toastKey");
        QTest::newRow("no codes") << false << true << true << true << QStringLiteral("请输入验证码");
        QTest::newRow("no password") << true << false << true << true << QStringLiteral("请输入密码");
        QTest::newRow("no e-mail code asked") << true << true << false << false << QStringLiteral("请先获取邮箱验证码");
        QTest::newRow("no phone code asked") << true << true << true << false << QStringLiteral("请先获取手机验证码");
    }
    void submitChecksInOrder()
    {
        QFETCH(bool, codesTyped);
        QFETCH(bool, passwordTyped);
        QFETCH(bool, emailRequested);
        QFETCH(bool, phoneRequested);
        QFETCH(QString, toastKey);
        AccountScreenWorld world(server, ownerJson());
        world.openAccount();
        QTest::mouseClick(world.find<QPushButton>("closeAccountButton"), Qt::LeftButton);
        QTRY_VERIFY(world.find<AccountClosureDialog>("accountClosureDialog"));
        auto* dialog = world.find<AccountClosureDialog>("accountClosureDialog");
        auto* c = toolkit::find<AccountController>();
        if (emailRequested)
            QTest::mouseClick(dialog->emailCodeButton(), Qt::LeftButton);
        if (phoneRequested)
            QTest::mouseClick(dialog->phoneCodeButton(), Qt::LeftButton);
        // An id of 0 means that no code was asked for. Where a button was tapped this waits for
        // the answer; where none was, it holds at once.
        QTRY_VERIFY((c->emailCodeId != 0) == emailRequested && (c->codeId != 0) == phoneRequested);
        if (codesTyped) {
            // One digit is enough to get past the check for empty codes, as the last two rows show
            // by reaching the later messages.
            QTest::keyClicks(fieldNamed(dialog, tr_(QStringLiteral("邮箱验证码"))), QStringLiteral("1"));
            QTest::keyClicks(fieldNamed(dialog, tr_(QStringLiteral("手机验证码"))), QStringLiteral("2"));
        }
        if (passwordTyped)
            QTest::keyClicks(fieldNamed(dialog, tr_(QStringLiteral("密码"))), QStringLiteral("pw"));
        QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
        QCOMPARE(world.toast(), tr_(toastKey));
        QVERIFY(waitForRequestsToEnd());  // a closure the tap had started would have been sent by now
        QVERIFY(server.requestsTo(kClosure).empty());
    }

    // The ticks are called by hand so that the case need not wait for a minute to pass. The first
    // turns the caption into 59, 59 more bring it to 0, and one further restores the caption and
    // allows a new request.
    void codeButtonCountsDownAndRefusesMeanwhile()
    {
        AccountScreenWorld world(server, ownerJson());
        world.openAccount();
        auto* c = toolkit::find<AccountController>();
        auto* dialog = openAndFill(world);
        QVERIFY(dialog);
        QCOMPARE(dialog->emailCodeButton()->text(), tr_(QStringLiteral("获取验证码1")));
        c->emailTick();
        QCOMPARE(dialog->emailCodeButton()->text(), QStringLiteral("59"));
        // A tap during the countdown is answered with a toast and sends nothing, so the request
        // count below stays at one.
        QTest::mouseClick(dialog->emailCodeButton(), Qt::LeftButton);
        QCOMPARE(world.toast(), tr_(QStringLiteral("验证码已发送，请注意查收")));
        QVERIFY(waitForRequestsToEnd());  // a second code asked for would have been sent by now
        QCOMPARE(server.requestsTo("/m/app/set/getEmailCodeById").size(), size_t(1));
        for (int i = 0; i < 59; ++i)
            c->emailTick();
        QCOMPARE(dialog->emailCodeButton()->text(), QStringLiteral("0"));
        c->emailTick();
        QCOMPARE(dialog->emailCodeButton()->text(), tr_(QStringLiteral("获取验证码1")));
        QVERIFY(c->canRequestEmailCode);
    }

    // An idempotency key stands for one attempt: submitting again from the same dialog keeps it,
    // while cancelling and opening the dialog anew brings another.
    void refusedSubmitRetriesWithTheSameKey()
    {
        server.onEnvelope("POST", kClosure, 20029, "verification code error");
        AccountScreenWorld world(server, ownerJson());
        world.openAccount();
        auto* dialog = openAndFill(world);
        QVERIFY(dialog);
        QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
        QTRY_COMPARE(server.requestsTo(kClosure).size(), size_t(1));
        auto* c = toolkit::find<AccountController>();
        // The second tap has to wait for this, since a tap while a closure is under way is not a
        // retry.
        QTRY_VERIFY(!c->submitting());
        QVERIFY(world.toast().endsWith(tr_(QStringLiteral("错误码")) + QStringLiteral(":20029")));
        QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
        QTRY_COMPARE(server.requestsTo(kClosure).size(), size_t(2));
        const auto sent = server.requestsTo(kClosure);
        QCOMPARE(keyOf(sent[0]), keyOf(sent[1]));
        QCOMPARE(keyOf(sent[0]).size(), 36);
        const Json body = sent[0].json();
        QStringList keys;
        for (auto it = body.begin(); it != body.end(); ++it)
            keys << QString::fromStdString(it.key());
        // Pins the names and the order of the fields in the body; the ids come from the scripted
        // answers and the codes from what openAndFill typed.
        QCOMPARE(keys, QStringList({"pwd", "emailCodeId", "emailCode", "telephoneCodeId", "telephoneCode"}));
        QCOMPARE(body["emailCodeId"].get<int>(), 7001);
        QCOMPARE(body["telephoneCode"].get<std::string>(), std::string("222222"));

        // Cancel, then a new attempt from the page gets a new key.
        QTRY_VERIFY(!c->submitting());
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!world.find<AccountClosureDialog>("accountClosureDialog"));
        QTest::mouseClick(world.find<QPushButton>("closeAccountButton"), Qt::LeftButton);
        QTRY_VERIFY(world.find<AccountClosureDialog>("accountClosureDialog"));
        auto* again = world.find<AccountClosureDialog>("accountClosureDialog");
        QVERIFY(again);
        // Nothing is typed this time: the dialog kept its fields and the controller its code ids,
        // so the form can be sent as it stands.
        QTest::mouseClick(again->submitButton(), Qt::LeftButton);
        QTRY_COMPARE(server.requestsTo(kClosure).size(), size_t(3));
        QVERIFY(keyOf(server.requestsTo(kClosure)[2]) != keyOf(sent[0]));
    }

    // On 20028 the client asks once for recovery, with the closure's key in the header and no
    // body, as the key alone says which closure is meant. A refused recovery is not tried again.
    void code20028RecoversOnceWithTheSameKey()
    {
        server.onEnvelope("POST", kClosure, 20028, "closure in progress");
        server.onEnvelope("POST", kRecover, 20030, "no such closure");
        AccountScreenWorld world(server, ownerJson());
        world.openAccount();
        auto* dialog = openAndFill(world);
        QVERIFY(dialog);
        QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
        auto* c = toolkit::find<AccountController>();
        // submitting() has to cover the recovery as well, because the recovery's requests are read
        // straight after it falls.
        QTRY_VERIFY(!c->submitting());
        const auto recover = server.requestsTo(kRecover);
        QCOMPARE(recover.size(), size_t(1));
        QCOMPARE(recover[0].method, std::string("POST"));
        QVERIFY(recover[0].body.empty());
        QCOMPARE(keyOf(recover[0]), keyOf(server.requestsTo(kClosure)[0]));
        // The recovery's answer decides what the user sees.
        QVERIFY(world.toast().endsWith(QStringLiteral(":20030")));
        // A failed recovery leaves the user signed in on the account page.
        QCOMPARE(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/account"));
    }

    void acceptedClosureForgetsTheAccount()
    {
        server.onEnvelope("POST", kClosure, 200, "success", Json {{"status", "ACCEPTED"}});
        AccountScreenWorld world(server, ownerJson(17));
        // The stored token equals the one the holder was built with, so no newer session stands in
        // the way of the wipe.
        QVERIFY(valueOf(SecureSessionStore::setToken(QStringLiteral("tok-17"))).has_value());
        QVERIFY(valueOf(SecureSessionStore::setPassword(QStringLiteral("Secret#1"))).has_value());
        // The keys ending in _17 belong to the user whose account is closed and go together with
        // the plain ones; the two in the next list must come through unchanged.
        const QStringList wiped = {"SelectStore", "itemStore", "SelectStore_17", "itemStore_17", "UserName", "dutyAreaId"};
        const QStringList kept = {"agreeTerms", "sharedLanguageCode"};
        // Each value is made from its own key, so a kept entry that was overwritten with another's
        // value would be noticed.
        for (const QString& key : wiped + kept)
            QVERIFY(valueOf(PreferencesUtil::setStringData(key, QStringLiteral("v-") + key)).value_or(false));
        world.openAccount();
        auto* dialog = openAndFill(world);
        QVERIFY(dialog);
        QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
        // The stack holds "/login" and nothing else, so there is no way back to a page of the
        // closed account. The wipe is checked after this.
        QTRY_COMPARE(toolkit::Navigator::instance().stack(), QStringList({"/login"}));
        for (const QString& key : wiped)
            QCOMPARE(AccountScreenWorld::pref(key), QString());
        for (const QString& key : kept)
            QCOMPARE(AccountScreenWorld::pref(key), QStringLiteral("v-") + key);
        // A read that fails gives "<error>", not an empty text, so a broken store cannot pass for
        // a wiped one.
        QCOMPARE(valueOf(SecureSessionStore::getToken()).value_or(QStringLiteral("<error>")), QString());
        QCOMPARE(valueOf(SecureSessionStore::getPassword()).value_or(QStringLiteral("<error>")), QString());
        QVERIFY(AccountScreenWorld::home()->token.isEmpty());
    }

    // The counterpart of the case before: the closure succeeds, but another session has taken over
    // in the meantime, so the store, the holder and the open page must stay as they are.
    void acceptedClosureLeavesANewerSessionAlone()
    {
        server.onEnvelope("POST", kClosure, 200, "success", Json {{"status", "COMPLETED"}});
        // The server keeps its answer back until release, which fixes the order: submit, new
        // sign-in, then the closure's answer.
        server.hold(kClosure);
        AccountScreenWorld world(server, ownerJson(17));
        QVERIFY(valueOf(SecureSessionStore::setToken(QStringLiteral("tok-17"))).has_value());
        QVERIFY(valueOf(PreferencesUtil::setStringData(QStringLiteral("SelectStore_17"), QStringLiteral("kept"))).value_or(false));
        world.openAccount();
        auto* dialog = openAndFill(world);
        QVERIFY(dialog);
        QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
        // A new sign-in replaces the session while the closure is on its way.
        QVERIFY(valueOf(SecureSessionStore::setToken(QStringLiteral("tok-new"))).has_value());
        // Holder and store both get the new token, as a real sign-in would leave them.
        AccountScreenWorld::home()->setToken(QStringLiteral("tok-new"));
        QTRY_COMPARE(server.requestsTo(kClosure).size(), size_t(1));
        server.release(kClosure);  // the closure answers after the new sign-in
        // The closure's answer, and what it sets off in the store, have run.
        QVERIFY(waitForRequestsToEnd());
        QVERIFY(waitFor(SecureSessionStore::getToken()));  // the store works in order: what came before has run
        // Waits a second time, for requests that the work in the store may have set off.
        QVERIFY(waitForRequestsToEnd());
        // The accepted closure above wipes this very key; here its value must survive.
        QCOMPARE(AccountScreenWorld::pref(QStringLiteral("SelectStore_17")), QStringLiteral("kept"));
        QCOMPARE(AccountScreenWorld::home()->token, QStringLiteral("tok-new"));
        QVERIFY(toolkit::Navigator::instance().stack().contains(QStringLiteral("/account")));
    }

    // By keys alone: Return on the page's button opens the dialog, which a screen reader meets as
    // a dialog named by its title, its warning as the description, and whose two code buttons
    // are told apart by the field each fills, whether they offer a code or count down. Esc then
    // does what Cancel does: nothing while a closure is under way, else it closes the dialog,
    // keeps what was typed for the next opening and gives the keyboard back to the button that
    // opened it.
    void escCancelsLikeCancel_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("underWay");
        QTest::newRow("idle, English") << "en" << false;
        QTest::newRow("idle, Arabic") << "ar" << false;
        QTest::newRow("closure under way") << "en" << true;
    }
    void escCancelsLikeCancel()
    {
        QFETCH(QString, language);
        QFETCH(bool, underWay);
        struct EnglishAfter {
            ~EnglishAfter() { useDisplayLanguage(QStringLiteral("en")); }
        } englishAfter;
        QVERIFY(useDisplayLanguage(language));
        // A refusal ends the closure with the dialog still open, so the case can go on to close it
        // with Esc.
        server.onEnvelope("POST", kClosure, 20029, "verification code error");
        AccountScreenWorld world(server, ownerJson());
        // Key presses and focusWidget() depend on the window being active, so this comes before
        // the first key.
        world.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world.window));
        world.openAccount();
        auto* opener = world.find<QPushButton>("closeAccountButton");
        QVERIFY(opener);
        opener->setFocus(Qt::TabFocusReason);
        QTest::keyClick(opener, Qt::Key_Return);
        QTRY_VERIFY(world.find<AccountClosureDialog>("accountClosureDialog"));
        auto* dialog = world.find<AccountClosureDialog>("accountClosureDialog");
        QVERIFY(dialog->isAncestorOf(QApplication::focusWidget()));

        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(dialog);
        QVERIFY(node);
        QCOMPARE(node->role(), QAccessible::Dialog);
        QCOMPARE(node->text(QAccessible::Name), tr_(QStringLiteral("注销账号")));
        QCOMPARE(node->text(QAccessible::Description), tr_(QStringLiteral("您将永久删除账户及所有数据，确定想要注销账号吗？")));
        // Reads both names on each call, because they change once the countdown starts.
        const auto buttonNames = [dialog] {
            return QStringList({QAccessible::queryAccessibleInterface(dialog->emailCodeButton())->text(QAccessible::Name),
                                QAccessible::queryAccessibleInterface(dialog->phoneCodeButton())->text(QAccessible::Name)});
        };
        const QString caption = tr_(QStringLiteral("获取验证码1"));
        QCOMPARE(buttonNames(), QStringList({toolkit::spokenJoin({tr_(QStringLiteral("邮箱验证码")), caption}),
                                             toolkit::spokenJoin({tr_(QStringLiteral("手机验证码")), caption})}));

        // Both codes asked for with the keyboard: the buttons count down and still differ.
        auto* c = toolkit::find<AccountController>();
        for (QPushButton* button : {dialog->emailCodeButton(), dialog->phoneCodeButton()}) {
            button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button, Qt::Key_Space);
        }
        QTRY_VERIFY(c->emailCodeId == 7001 && c->codeId == 8001);
        c->emailTick();
        c->phoneTick();
        // If a caption had not changed, the comparison of names below would only repeat the one
        // made before the countdown.
        QVERIFY(dialog->emailCodeButton()->text() != caption && dialog->phoneCodeButton()->text() != caption);
        QCOMPARE(buttonNames(), QStringList({toolkit::spokenJoin({tr_(QStringLiteral("邮箱验证码")), dialog->emailCodeButton()->text()}),
                                             toolkit::spokenJoin({tr_(QStringLiteral("手机验证码")), dialog->phoneCodeButton()->text()})}));

        QLineEdit* email = fieldNamed(dialog, tr_(QStringLiteral("邮箱验证码")));
        QTest::keyClicks(email, QStringLiteral("111111"));
        QTest::keyClicks(fieldNamed(dialog, tr_(QStringLiteral("手机验证码"))), QStringLiteral("222222"));
        QLineEdit* password = fieldNamed(dialog, tr_(QStringLiteral("密码")));
        QTest::keyClicks(password, QStringLiteral("Secret#1"));
        if (underWay) {
            server.hold(kClosure);
            dialog->submitButton()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(dialog->submitButton(), Qt::Key_Return);
            // Esc must arrive while the closure is truly under way, so the case waits until the
            // server has the request in hand.
            QTRY_VERIFY(server.heldCount(kClosure) > 0);
            QVERIFY(c->submitting());
            // Sent to whichever widget has the focus at this moment, since starting the closure
            // may have moved it from the button.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY(toolkit::Navigator::instance().isPopupOpen());
            // The same pointer as before: the dialog stayed, and was not closed and opened again.
            QCOMPARE(world.find<AccountClosureDialog>("accountClosureDialog"), dialog);
            server.release(kClosure);
            QTRY_VERIFY(!c->submitting());
            // The refusal's toast has gone: the closure is over and the dialog is as before.
            QTRY_VERIFY_WITH_TIMEOUT(!world.overlay->isShowingToast(), testsupport::waitMs(20000));
            // Puts the keyboard back in the password field, so that the Esc below starts from the
            // same place in both variants.
            password->setFocus(Qt::TabFocusReason);
        }
        QTest::keyClick(password, Qt::Key_Escape);
        QTRY_VERIFY(!toolkit::Navigator::instance().isPopupOpen());
        // The focus returns to the button that opened the dialog, not to the top of the page, so
        // the next Return opens it again.
        QCOMPARE(QApplication::focusWidget(), opener);
        QCOMPARE(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/account"));

        // Opened again, the dialog holds what was typed.
        QTest::keyClick(opener, Qt::Key_Return);
        QTRY_VERIFY(world.find<AccountClosureDialog>("accountClosureDialog"));
        // Looked up anew, since the earlier pointer belongs to the dialog that Esc closed.
        auto* again = world.find<AccountClosureDialog>("accountClosureDialog");
        QCOMPARE(fieldNamed(again, tr_(QStringLiteral("邮箱验证码")))->text(), QStringLiteral("111111"));
        QCOMPARE(fieldNamed(again, tr_(QStringLiteral("密码")))->text(), QStringLiteral("Secret#1"));
    }

    // An envelope of 200 is not enough: the status inside decides. ACCEPTED clears the account in
    // the case above, whereas REJECTED leaves the dialog open and the user signed in.
    void unknownStatusKeepsTheDialogOpen()
    {
        server.onEnvelope("POST", kClosure, 200, "success", Json {{"status", "REJECTED"}});
        AccountScreenWorld world(server, ownerJson());
        world.openAccount();
        auto* dialog = openAndFill(world);
        QVERIFY(dialog);
        QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
        auto* c = toolkit::find<AccountController>();
        // Waits for the request first; submitting() is also false before a closure starts, so on
        // its own it would not show that the answer had been handled.
        QTRY_COMPARE(server.requestsTo(kClosure).size(), size_t(1));
        QTRY_VERIFY(!c->submitting());
        QVERIFY(world.find<AccountClosureDialog>("accountClosureDialog"));
        QVERIFY(!AccountScreenWorld::home()->token.isEmpty());
    }
};

QTEST_MAIN(TestAccountClosure)
#include "tst_account_closure.moc"
