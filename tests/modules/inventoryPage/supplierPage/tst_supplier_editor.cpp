/*
 * Drives the supplier editor through its widgets against an in-process fake back office, and
 * checks what the page shows, where the keyboard goes and what is posted. Most tests call
 * openEditor(), which builds a fresh SupplierWorld and reaches the editor from the list, then type
 * into fields found by label key, choose from the two menus and press Save. The fake server is
 * shared by the whole run, while the world, its scripts and the display language are set up and
 * undone around each test. Requests recorded by the server are the evidence: tests clear them
 * before the step they measure, then count them or read the body sent.
 */
#include "SupplierTestWorld.h"
#include "support/DisplayLanguage.h"
#include "support/DrawnText.h"
#include "support/FocusMarks.h"
#include "support/OpenList.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

using namespace suppliertest;
using namespace testsupport;

namespace {

// The reply for an accepted save: an envelope with code 200. Tests of a refusal build their own
// envelope with another code, since the code in the body is what tells the two apart.
FakeBackOffice::Response saved(int delayMs = 0)
{
    return FakeBackOffice::json(FakeBackOffice::envelope(200, "success"), delayMs);
}

}  // namespace

// Qt Test calls init() and cleanup() around each test function and again around each data row, so
// no row may rely on a page or a scripted reply left by the row before.
class TestSupplierEditor : public QObject {
    Q_OBJECT
private:
    // Declared before world, so it is destroyed after it: members go in reverse order, and the
    // world is built on this server.
    FakeBackOffice server;
    // Null between tests. openEditor() or the test itself fills it, and cleanup() empties it.
    std::unique_ptr<SupplierWorld> world;
    // Set before a test switches the display language, not after, so that cleanup() goes back to
    // English even when the switch itself fails halfway.
    bool languageChanged = false;

    // Looked up at each call, so no pointer to a controller is carried from one world to the next.
    SupplierAddController* c() { return toolkit::find<SupplierAddController>(); }
    // Goes the way a user does, through the list and its add button. The list must have finished
    // its first load before the click, or that request could still arrive later and be counted by
    // a test that watches for reloads.
    void openEditor()
    {
        world = std::make_unique<SupplierWorld>(server);
        QTRY_VERIFY(!toolkit::find<SupplierController>()->isLoading());
        QVERIFY(world->settled());
        world->click("addSupplier");
        QTRY_COMPARE(world->screen.route(), QStringLiteral("/supplier-add"));
        QVERIFY(world->settled());
    }
    // Name, manager and telephone as typed by the user.
    void fillRequired()
    {
        // Label keys name the fields, not the translated labels, so the same calls work in each
        // display language. The dialling code and the country are needed for a save as well, but
        // are left out here: the tests choose them, or leave one open on purpose.
        world->type("供应商3", QStringLiteral("Harbour Dairy"));
        world->type("经理", QStringLiteral("Ada Brooks"));
        world->type("电话1", QStringLiteral("2079460123"));
    }
    // Holds the save requests recorded since the last clearRequests(), in a fresh copy of the list
    // at each call, so it can be polled by QTRY_COMPARE.
    std::vector<FakeBackOffice::Request> saves() const { return server.requestsTo(savePath); }

private slots:
    // Runs once. If the server does not start, the failure here makes Qt Test skip all the test
    // functions instead of letting each one time out.
    void initTestCase()
    {
        installEnglish();
        QVERIFY(server.start() > 0);
    }
    // Drops replies scripted by the test before, then scripts the supplier list again, which the
    // start page loads. A test that needs a reply to the save must script it itself.
    void init()
    {
        server.clearScripts();
        scriptList(server);
    }
    // Runs after failed tests too. Requests are left to end while the world that issued them still
    // exists, and the language changes back only once no page is left to follow it.
    void cleanup()
    {
        QVERIFY(testsupport::waitForRequestsToEnd());
        world.reset();
        // Cleared before the check because a failing QVERIFY leaves the function at once, and the
        // flag would then carry over to the next test.
        if (languageChanged) {
            languageChanged = false;
            QVERIFY(useDisplayLanguage(QStringLiteral("en")));
        }
        // Called whether or not the flag is set, which covers clipString(): that test switches the
        // locale directly and leaves the flag alone.
        installEnglish();
    }

    // Each limit is tested at its last whole length and one above. English keeps 15 characters and
    // cuts 16 to the first 12 plus three dots, again 15 in all. Chinese keeps 9 and cuts 10 to 6
    // plus three dots, again 9. The German row shows that the shorter limit is not special to
    // Chinese.
    void clipString_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("en 16") << "en" << "ABCDEFGHIJKLMNOP" << "ABCDEFGHIJKL···";
        QTest::newRow("en 15") << "en" << "ABCDEFGHIJKLMNO" << "ABCDEFGHIJKLMNO";
        QTest::newRow("zh 10") << "zh_CN" << "1234567890" << "123456···";
        QTest::newRow("zh 9") << "zh_CN" << "123456789" << "123456789";
        QTest::newRow("de 10") << "de" << "1234567890" << "123456···";
    }
    void clipString()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        // clipString() is static and takes its limit from the current locale, so no world is
        // needed but the locale must be set first: "1234567890" is cut in Chinese and would be
        // under the limit in English.
        toolkit::Translations::instance().setLocale(toolkit::LocaleTag::fromName(language));
        QTEST(SupplierAddController::clipString(text), "shown");
    }

    // On a phone, in English and in Arabic, the chosen dialling code shows whole at the end of its
    // box, "+" before the digits, after a country name the box may shorten; the box stays inside
    // the window.
    void chosenDiallingCodeShowsWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("nth");  // among the entries with the code +1: Canada, then the United States
        QTest::newRow("English, short name") << "en" << 0;
        QTest::newRow("English, long name") << "en" << 1;
        QTest::newRow("Arabic, short name") << "ar" << 0;
        QTest::newRow("Arabic, long name") << "ar" << 1;
    }
    void chosenDiallingCodeShowsWhole()
    {
        QFETCH(QString, language);
        QFETCH(int, nth);
        languageChanged = true;
        QVERIFY(useDisplayLanguage(language));
        openEditor();
        // At 430 wide the editor has its phone layout, which applies up to 600, so the box is at
        // its tightest.
        world->resizeTo(430, 800);
        QVERIFY(world->settled());
        auto* menu = world->find<toolkit::DropDown>("areaCodeMenu");
        QVERIFY(menu);
        // Labels are read from the menu itself because country names change with the language.
        // Both brackets are part of the match, so a longer code that merely starts with 1 is not
        // collected.
        QStringList plusOne;
        for (int i = 0; i < menu->count(); ++i)
            if (menu->itemData(i).toString().endsWith(QStringLiteral("(+1)")))
                plusOne << menu->itemData(i).toString();
        // Guards the index below: with fewer than nth + 1 matches the row fails here instead of
        // reading past the list.
        QVERIFY(plusOne.size() > nth);
        SupplierWorld::choose(menu, plusOne[nth]);
        QVERIFY(world->settled());
        // A screen reader gets the full label even where the box paints a shortened name.
        QCOMPARE(QAccessible::queryAccessibleInterface(menu)->text(QAccessible::Value), plusOne[nth]);
        // The box's rectangle is moved into window coordinates first, as its own start at 0,0
        // whatever its place on the page.
        QVERIFY(world->screen.window.rect().contains(QRect(menu->mapTo(&world->screen.window, QPoint()), menu->size())));
        // The text of the box, without its arrow and its underline.
        const bool rtl = menu->layoutDirection() == Qt::RightToLeft;
        // Cuts 30 pixels off the arrow's side and 3 off the bottom. visualRect() mirrors the
        // rectangle in right-to-left layouts: in a box 200 wide, columns 0 to 169 are kept in
        // English and 30 to 199 in Arabic.
        const QRect text = QStyle::visualRect(menu->layoutDirection(), menu->rect(), QRect(0, 0, menu->width() - 30, menu->height() - 3));
        const QImage shown = drawn(menu).copy(text);
        world->shot(QStringLiteral("supplier-dialling-code-%1-%2").arg(language).arg(nth));
        // In left-to-right text it is enough to find the code at the right edge; how far the name
        // before it was shortened does not matter.
        if (!rtl) {
            QVERIFY2(drawnAt(shown, QStringLiteral("(+1)"), menu->font(), Qt::RightEdge), qPrintable(plusOne[nth]));
            return;
        }
        // In an Arabic line the code's marks come from the Arabic font: the whole line is
        // compared, the name as the box may shorten it (six letters and "···") and the code with
        // its "+" before its digits, and not with the digits before the "+".
        const QString name = plusOne[nth].chopped(4);
        // The 4 added back is the length of the code, so the limit of 9 is on the whole label. A
        // name of 5 letters gives 9 and stays whole; one of 8 gives 12 and becomes its first six
        // letters and the dots. This is the same limit that clipString_data() expects outside
        // English.
        const QString shortName = name.size() + 4 > 9 ? name.left(6) + QStringLiteral("···") : name;
        // U+2068 and U+2069 isolate the code from the Arabic text around it. Neither "+" nor a
        // digit has a strong direction, so the isolated run falls back to left-to-right and the
        // "+" stays ahead of the digit.
        const QString plusFirst = QChar(0x2068) + QStringLiteral("+1") + QChar(0x2069);
        QVERIFY2(drawnAt(shown, shortName + QLatin1Char('(') + plusFirst + QLatin1Char(')'), menu->font(), Qt::RightEdge),
                 qPrintable(plusOne[nth]));
        // The same line without the isolates must not match. This also proves that the image
        // comparison can tell the two orders apart, without which the check above would mean
        // little.
        QVERIFY(!drawnAt(shown, shortName + QStringLiteral("(+1)"), menu->font(), Qt::RightEdge));
    }

    // A click on the dialling code opens its list below the box, not over the window's top.
    void diallingCodeListDropsBelowItsBox_data() { testsupport::addLanguageRowsOf({"en", "ar"}); }
    void diallingCodeListDropsBelowItsBox()
    {
        QFETCH(QString, language);
        languageChanged = true;
        QVERIFY(useDisplayLanguage(language));
        openEditor();
        world->resizeTo(430, 800);
        QVERIFY(world->settled());
        // The list is a popup opened by a real mouse click, so the window is made active before
        // the click is sent.
        world->screen.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->screen.window));
        auto* menu = world->find<toolkit::DropDown>("areaCodeMenu");
        QVERIFY(menu);
        QTest::mouseClick(menu, Qt::LeftButton);
        // The popup is a top-level window of its own, so the visibility of the view's window is
        // awaited, not that of the page.
        QTRY_VERIFY(menu->view()->window()->isVisible());
        // Returns a description of what is wrong with the list's place, and an empty string when
        // it is right, so the text doubles as the failure message.
        const QString misplaced = testsupport::listBesideItsBox(menu);
        QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));
        // Closes the popup while its box still exists, before cleanup() destroys the world.
        menu->hidePopup();
    }

    // The country menu is compared with the sorted table position by position; the dialling code
    // menu is checked by its size and by one label.
    void menusFollowTheCountryTableInDiallingCodeOrder()
    {
        openEditor();
        QCOMPARE(int(c()->areaCodeMenu.size()), 239);
        QCOMPARE(int(c()->countryMenu.size()), 239);
        QVERIFY(std::any_of(c()->areaCodeMenu.begin(), c()->areaCodeMenu.end(),
                            [](const toolkit::DropDownItem& e) { return e.label == QStringLiteral("Canada(+1)"); }));
        const countryMap table;
        const auto sorted = table.sortByAreaCodeList();
        for (size_t i = 0; i < sorted.size(); ++i)
            QCOMPARE(c()->countryMenu[i].label, QString::fromStdString(sorted[i]["name"].get<std::string>()));
        // The first row in menu order wins for a repeated entry: "+1" is Canada (id 2) before the US.
        SupplierWorld::choose(world->find<toolkit::DropDown>("areaCodeMenu"), QStringLiteral("Canada(+1)"));
        QCOMPARE(c()->sysZoneId, std::optional<long long>(2));
        QCOMPARE(c()->areaCodeLabel(), QStringLiteral("Canada(+1)"));
        // The two menus feed separate ids: the dialling code sets sysZoneId and the country sets
        // sysCountryId, so choosing one does not stand in for the other.
        SupplierWorld::choose(world->find<toolkit::DropDown>("countryMenu"), QStringLiteral("Germany"));
        QCOMPARE(c()->sysCountryId, std::optional<long long>(110));
    }

    // The steps add up: each row fills one entry more than the row before, so the expected toast
    // moves on to the next check. Row 2, for example, has a name and a manager and is stopped at
    // the telephone.
    void checksInOrder_data()
    {
        QTest::addColumn<int>("filled");  // 0 nothing, 1 name, 2 +manager, 3 +phone, 4 +prefix
        QTest::addColumn<QString>("toastKey");
        QTest::newRow("empty form") << 0 << "请填写供应商名字";
        QTest::newRow("name only") << 1 << "请填写经理名字";
        QTest::newRow("no telephone") << 2 << "请填写电话号码";
        QTest::newRow("no prefix") << 3 << "请选择手机区号或国家";
        QTest::newRow("no country") << 4 << "请选择国家";
    }
    void checksInOrder()
    {
        QFETCH(int, filled);
        QFETCH(QString, toastKey);
        openEditor();
        const char* keys[] = {"供应商3", "经理", "电话1"};
        const QString values[] = {QStringLiteral("Harbour Dairy"), QStringLiteral("Ada"), QStringLiteral("123")};
        // Only the first three steps are text fields. With filled at 4 the loop still stops after
        // the telephone, and the fourth step is the menu choice below.
        for (int i = 0; i < std::min(filled, 3); ++i)
            world->type(keys[i], values[i]);
        if (filled >= 4)
            SupplierWorld::choose(world->find<toolkit::DropDown>("areaCodeMenu"), QStringLiteral("Germany(+49)"));
        world->click("saveSupplier");
        QTRY_COMPARE(world->toast(), T(toastKey.toUtf8().constData()));
        QVERIFY(waitUntilQuiet());  // a save the tap had started would have been sent by now
        QVERIFY(saves().empty());
    }

    // A toast that names a missing entry puts the keyboard in that field, and while the toast
    // shows, the user types there and moves on with Tab; the save then carries what was typed.
    void missingEntryToastLeadsTheKeyboard()
    {
        // Scripted at the start although the first two taps are refused by the form itself; only
        // the last one reaches the server.
        server.on("POST", savePath, [](const FakeBackOffice::Request&) { return saved(); });
        openEditor();
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // focus checks below depend on this.
        world->screen.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->screen.window));
        world->click("saveSupplier");
        QCOMPARE(world->toast(), T("请填写供应商名字"));
        QCOMPARE(QApplication::focusWidget(), world->field("供应商3"));
        // Keys go to whatever widget has the focus, not to a named field. The field texts compared
        // afterwards therefore prove where the keyboard was.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Harbour Dairy"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ada Brooks"));
        QCOMPARE(world->field("供应商3")->text(), QStringLiteral("Harbour Dairy"));
        QCOMPARE(world->field("经理")->text(), QStringLiteral("Ada Brooks"));
        // Coming back with Backtab selects the whole text of a line edit. End drops that
        // selection, so " Ltd" is appended; without it the typed text would replace the name.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" Ltd"));
        QCOMPARE(world->field("供应商3")->text(), QStringLiteral("Harbour Dairy Ltd"));

        QTRY_VERIFY(world->toast().isEmpty());  // a tap on Save waits for the toast to go
        world->click("saveSupplier");
        // Name and manager are now filled, so the check moves on to the telephone and the focus
        // goes there.
        QCOMPARE(world->toast(), T("请填写电话号码"));
        QCOMPARE(QApplication::focusWidget(), world->field("电话1"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2079460123"));
        SupplierWorld::choose(world->find<toolkit::DropDown>("areaCodeMenu"), QStringLiteral("U.K.(+44)"));
        SupplierWorld::choose(world->find<toolkit::DropDown>("countryMenu"), QStringLiteral("U.K."));
        QTRY_VERIFY(world->toast().isEmpty());
        // Emptied just before the complete save, so saves() can hold nothing but this request.
        server.clearRequests();
        world->click("saveSupplier");
        QTRY_COMPARE(saves().size(), size_t(1));
        const Json body = saves()[0].json();
        QCOMPARE(body["name"], Json("Harbour Dairy Ltd"));
        QCOMPARE(body["contact"], Json("Ada Brooks"));
        QCOMPARE(body["telephone"], Json("2079460123"));
    }

    // Apply by keys over an empty required field: besides the toast (an alert a reader hears),
    // the field that takes the keyboard is described by the same message until the user types
    // there, in either layout and direction of writing; nothing is added on screen.
    void missingEntryDescribesTheField_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("English, wide") << "en" << 1000 << 620;
        QTest::newRow("Arabic, phone") << "ar" << 430 << 800;
    }
    void missingEntryDescribesTheField()
    {
        QFETCH(QString, language);
        QFETCH(int, width);
        QFETCH(int, height);
        languageChanged = true;
        QVERIFY(useDisplayLanguage(language));
        openEditor();
        world->resizeTo(width, height);
        QVERIFY(world->settled());
        world->screen.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->screen.window));
        server.clearRequests();
        // Puts the focus on the button first, as a keyboard user would by tabbing to it. The focus
        // must then leave the button for the field, which the checks after each call wait for.
        const auto applyByReturn = [this] {
            auto* apply = world->find<QPushButton>("saveSupplier");
            QVERIFY(apply);
            apply->setFocus(Qt::TabFocusReason);
            QTest::keyClick(apply, Qt::Key_Return);
        };

        applyByReturn();
        QTRY_COMPARE(world->toast(), T("请填写供应商名字"));
        toolkit::TextField* name = world->field("供应商3");
        // The cast gives QCOMPARE two operands of the same pointer type.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(name));
        // Kept for the whole test: its text is asked for afresh at each check, so the same node
        // shows the description appear and later vanish.
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(name);
        QVERIFY(node->state().focused);
        QCOMPARE(node->text(QAccessible::Description), T("请填写供应商名字"));
        // The toast is exposed through the overlay as an alert whose name is the message. The
        // focused field repeats it as a description, so it can be heard again after the alert has
        // passed.
        QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(world->screen.overlay);
        QCOMPARE(alert->role(), QAccessible::AlertMessage);
        QCOMPARE(alert->text(QAccessible::Name), T("请填写供应商名字"));
        QVERIFY(!name->noticeLabel());  // the toast is the one message on screen

        // Typing into the field is enough to take the description away; no new press on Apply is
        // needed.
        QTest::keyClicks(name, QStringLiteral("Harbour Dairy"));
        QCOMPARE(node->text(QAccessible::Description), QString());

        QTRY_VERIFY(world->toast().isEmpty());
        applyByReturn();
        QTRY_COMPARE(world->toast(), T("请填写经理名字"));
        toolkit::TextField* manager = world->field("经理");
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(manager));
        QCOMPARE(QAccessible::queryAccessibleInterface(manager)->text(QAccessible::Description), T("请填写经理名字"));
        // The second refusal describes the manager only. The name field, now filled, must not get
        // a description back.
        QCOMPARE(node->text(QAccessible::Description), QString());
        QVERIFY(waitUntilQuiet());
        QVERIFY(saves().empty());
    }

    // In the wide editor, Apply pressed with Return over a menu not chosen says what is missing,
    // marks that menu (a red underline and the refusal as its description) and gives it the
    // keyboard, which shows there as a ring; Return opens its list, the mark goes with the
    // choice, and the next Apply saves once.
    void menuNotChosenIsMarkedAndTakesTheKeyboard_data()
    {
        // The flag says which menu is filled in, and the menu column names the other one, the one
        // the refusal must mark. With false the country is chosen and the dialling code is
        // missing.
        QTest::addColumn<bool>("areaCodeChosen");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("toastKey");
        QTest::newRow("dialling code") << false << "areaCodeMenu" << "请选择手机区号或国家";
        QTest::newRow("country") << true << "countryMenu" << "请选择国家";
    }
    void menuNotChosenIsMarkedAndTakesTheKeyboard()
    {
        QFETCH(bool, areaCodeChosen);
        QFETCH(QString, menu);
        QFETCH(QString, toastKey);
        server.on("POST", savePath, [](const FakeBackOffice::Request&) { return saved(); });
        openEditor();
        world->resizeTo(1000, 620);
        QTRY_VERIFY(world->find("supplierAddWide"));
        QVERIFY(world->settled());
        world->screen.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->screen.window));
        fillRequired();
        if (areaCodeChosen)
            SupplierWorld::choose(world->find<toolkit::DropDown>("areaCodeMenu"), QStringLiteral("U.K.(+44)"));
        else
            SupplierWorld::choose(world->find<toolkit::DropDown>("countryMenu"), QStringLiteral("U.K."));
        // Looked up after the resize, because widening the page can replace its menus with new
        // widgets.
        auto* box = world->find<toolkit::DropDown>(menu.toLatin1().constData());
        QVERIFY(box);
        // Taken before the refusal, to show later that the red underline was not there from the
        // start.
        const QImage before = box->grab().toImage();
        server.clearRequests();
        auto* apply = world->find<QPushButton>("saveSupplier");
        apply->setFocus(Qt::TabFocusReason);
        QTest::keyClick(apply, Qt::Key_Return);
        QTRY_COMPARE(world->toast(), T(toastKey.toUtf8().constData()));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
        QCOMPARE(box->accessibleDescription(), T(toastKey.toUtf8().constData()));
        const QImage marked = box->grab().toImage();
        // Samples the middle of the bottom pixel row, where the underline runs. High red with
        // green under 140 rules out white and light grey, in which both are high.
        const QColor line = marked.pixelColor(marked.width() / 2, marked.height() - 1);
        QVERIFY2(line.red() > 200 && line.green() < 140, qPrintable(line.name()));
        QVERIFY(before.pixelColor(before.width() / 2, before.height() - 1) != line);

        QTRY_VERIFY(world->toast().isEmpty());  // keys reach the page again
        // The keyboard on the refused menu shows as a ring over its red underline, at 3:1.
        const auto look = [box] { return box->grab().toImage().convertToFormat(QImage::Format_RGB32); };
        // The focused look is taken first, then Backtab moves the keyboard away for the second.
        // Both show the red underline, so what differs between them is the focus ring.
        const QImage focusedLook = look();
        QTest::keyClick(box, Qt::Key_Backtab);
        QTRY_VERIFY(!box->hasFocus());
        const FocusMark mark = focusMark(look(), focusedLook);
        // The ring must change at least as many pixels as the box's shorter side is long, so a few
        // stray pixels do not pass for a focus mark.
        QVERIFY2(mark.pixels >= std::min(box->width(), box->height()), qPrintable(QString::number(mark.pixels)));
        QVERIFY2(mark.contrast >= 3, qPrintable(mark.ring.name() + QStringLiteral(" on ") + mark.around.name()));
        // Leaving the menu does not clear the refusal; only a choice does.
        QCOMPARE(box->accessibleDescription(), T(toastKey.toUtf8().constData()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(box->hasFocus());
        // Return opens its list as Space does; the choice made there takes the mark away.
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_VERIFY(box->view()->isVisible());
        QCOMPARE(box->accessibleDescription(), T(toastKey.toUtf8().constData()));
        // Once the list is open its keys go to the view: Down moves to an entry and Return picks
        // it.
        QTest::keyClick(box->view(), Qt::Key_Down);
        QTest::keyClick(box->view(), Qt::Key_Return);
        QTRY_VERIFY(!box->view()->isVisible());
        QVERIFY(box->value().isValid());
        QVERIFY(box->accessibleDescription().isEmpty());
        QVERIFY(waitUntilQuiet());
        // Return on the menu opened the list and picked an entry without submitting the form,
        // although everything needed was filled in by then.
        QVERIFY(saves().empty());
        apply->setFocus(Qt::TabFocusReason);
        QTest::keyClick(apply, Qt::Key_Return);
        QTRY_COMPARE(saves().size(), size_t(1));
        QVERIFY(!saves()[0].json()["sysCountryId"].is_null());
        QVERIFY(!saves()[0].json()["sysZoneId"].is_null());
    }

    void goodSaveSendsTheFormInOrderAndTheListReloads()
    {
        server.on("POST", savePath, [](const FakeBackOffice::Request&) { return saved(); });
        openEditor();
        fillRequired();
        world->type("网址", QStringLiteral("www.dairy.example"));
        world->type("地址1", QStringLiteral("3 Quay"));
        world->type("城市", QStringLiteral("Bristol"));
        world->type("邮编", QStringLiteral("4851"));
        world->type("州", QStringLiteral("Avon"));
        world->type("备注17", QStringLiteral("Mornings only"));
        SupplierWorld::choose(world->find<toolkit::DropDown>("areaCodeMenu"), QStringLiteral("U.K.(+44)"));
        SupplierWorld::choose(world->find<toolkit::DropDown>("countryMenu"), QStringLiteral("U.K."));
        world->shot(QStringLiteral("supplier-add-narrow"));
        auto* save = world->find<QPushButton>("saveSupplier");
        // The button must be at least as wide as its text, and below, its far corner must lie
        // within the window, so the label is neither cut nor pushed off the page.
        QVERIFY(save && save->width() >= save->fontMetrics().horizontalAdvance(save->text()));
        QVERIFY(world->screen.window.rect().contains(save->mapTo(&world->screen.window, save->rect().bottomRight())));
        server.clearRequests();
        world->click("saveSupplier");
        QTRY_COMPARE(world->screen.route(), QStringLiteral("/supplier"));
        QCOMPARE(saves().size(), size_t(1));
        // Both sides are passed through dump(), so the line breaks in the expected text do not
        // count, while the types do: ids are numbers, post code and telephone are strings. Both
        // menus were set to the U.K., hence 198 twice.
        QCOMPARE(saves()[0].json().dump(),
                 Json::parse(R"({"city":"Bristol","contact":"Ada Brooks","memo":"Mornings only","name":"Harbour Dairy",
                    "postCode":"4851","province":"Avon","street":"3 Quay","sysCountryId":198,"sysTenantId":11,
                    "sysZoneId":198,"telephone":"2079460123","webSite":"www.dairy.example"})")
                     .dump());
        // The log was cleared before the save, so this one request is the reload on return, and
        // not the load made when the world was built.
        QTRY_COMPARE(server.requestsTo(listPath).size(), size_t(1));
        QCOMPARE(server.requestsTo(listPath)[0].params.at("pageNum"), std::string("1"));
    }

    // Saved from a list scrolled down: the list loads its first page again and shows its top,
    // where a new supplier stands.
    void listShowsItsTopAfterASave()
    {
        // Replaces the list scripted by init() with one of 20 rows. It has to come before the
        // world is built, as that starts the first load. openEditor() is not used because the list
        // must be scrolled between its load and the click.
        scriptList(server, 20);
        server.on("POST", savePath, [](const FakeBackOffice::Request&) { return saved(); });
        world = std::make_unique<SupplierWorld>(server);
        QTRY_VERIFY(!toolkit::find<SupplierController>()->isLoading());
        QVERIFY(world->settled());
        auto* rows = world->find<toolkit::ListContainer>("pagedList");
        QTRY_COMPARE(rows->rowCount(), 20);
        rows->verticalScrollBar()->setValue(rows->verticalScrollBar()->maximum());
        // Proves that 20 rows overflow the view. If they all fitted, the check for 0 at the end
        // would pass without any scrolling back.
        QVERIFY(rows->verticalScrollBar()->value() > 0);
        world->click("addSupplier");
        QTRY_COMPARE(world->screen.route(), QStringLiteral("/supplier-add"));
        QVERIFY(world->settled());
        fillRequired();
        SupplierWorld::choose(world->find<toolkit::DropDown>("areaCodeMenu"), QStringLiteral("U.K.(+44)"));
        SupplierWorld::choose(world->find<toolkit::DropDown>("countryMenu"), QStringLiteral("U.K."));
        server.clearRequests();
        world->click("saveSupplier");
        QTRY_COMPARE(world->screen.route(), QStringLiteral("/supplier"));
        QTRY_COMPARE(server.requestsTo(listPath).size(), size_t(1));
        // The request is recorded before its reply is shown, so the end of loading is awaited
        // before the scroll position is read.
        QTRY_VERIFY(!toolkit::find<SupplierController>()->isLoading());
        // Looked up again after the route has changed twice, instead of trusting the pointer from
        // before the editor opened.
        rows = world->find<toolkit::ListContainer>("pagedList");
        QTRY_COMPARE(rows->verticalScrollBar()->value(), 0);
        QWidget* first = rows->rowWidget(0);
        QVERIFY(first && rows->viewport()->rect().contains(first->geometry().topLeft()));
    }

    void refusedSaveKeepsTheFormAndAllowsAnother()
    {
        server.on("POST", savePath, [](const FakeBackOffice::Request&) {
            return FakeBackOffice::json(FakeBackOffice::envelope(987654, "supplier exists"));
        });
        // Keeps the request unanswered until release(), which gives the test a stretch of time in
        // which the save is surely under way.
        server.hold(savePath);
        openEditor();
        fillRequired();
        SupplierWorld::choose(world->find<toolkit::DropDown>("areaCodeMenu"), QStringLiteral("Germany(+49)"));
        SupplierWorld::choose(world->find<toolkit::DropDown>("countryMenu"), QStringLiteral("Germany"));
        world->click("saveSupplier");
        QTRY_COMPARE(server.heldCount(savePath), 1);
        // Moves the screen's clock on between the two clicks, so they do not count as given at the
        // same moment and the pending request is what has to stop the second.
        world->screen.now += 1000;
        world->click("saveSupplier");  // in flight: nothing more is sent
        server.release(savePath);
        QTRY_VERIFY(world->toast().contains(QStringLiteral("987654")));
        // The toast starts with the server's message and a space, and also carries the translated
        // word for the error code and the code itself.
        QVERIFY(world->toast().startsWith(QStringLiteral("supplier exists ")));
        QVERIFY(world->toast().contains(T("错误码")));
        QCOMPARE(saves().size(), size_t(1));
        QCOMPARE(world->screen.route(), QStringLiteral("/supplier-add"));
        QCOMPARE(c()->nameController.text(), QStringLiteral("Harbour Dairy"));
        // With the busy state gone and the form still filled, the user can correct the entry and
        // save again.
        QVERIFY(!c()->isBusy());
    }

    // Saved by Return and refused: the save button stays as it is while the request runs and keeps
    // the keyboard, where a second Return sends nothing more; a key typed there after the refusal
    // reaches no field.
    void refusedSaveKeepsTheKeyboardOnTheButton()
    {
        server.on("POST", savePath, [](const FakeBackOffice::Request&) {
            return FakeBackOffice::json(FakeBackOffice::envelope(500, "Duplicate supplier name"));
        });
        server.hold(savePath);
        openEditor();
        fillRequired();
        SupplierWorld::choose(world->find<toolkit::DropDown>("areaCodeMenu"), QStringLiteral("U.K.(+44)"));
        SupplierWorld::choose(world->find<toolkit::DropDown>("countryMenu"), QStringLiteral("U.K."));
        auto* save = world->find<QPushButton>("saveSupplier");
        save->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(save));
        QTest::keyClick(save, Qt::Key_Return);
        QTRY_COMPARE(server.heldCount(savePath), 1);
        // Qt takes the focus away from a widget that is disabled, so disabling the button during
        // the save would lose the keyboard.
        QVERIFY(save->isEnabled());
        QVERIFY(!world->spinnerShown());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(save));
        world->screen.now += 1000;
        QTest::keyClick(save, Qt::Key_Return);  // in flight: nothing more is sent
        server.release(savePath);
        QTRY_VERIFY(!world->toast().isEmpty());
        QVERIFY(testsupport::waitForRequestsToEnd());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(save));
        // The button has the focus and ignores the letter. Had the refusal moved the keyboard to
        // the name field, the name would have changed.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
        QCOMPARE(c()->nameController.text(), QStringLiteral("Harbour Dairy"));
        QCOMPARE(saves().size(), size_t(1));
    }

    // While the save is under way the form takes no input, as its button takes no tap: what the
    // user types or picks then is refused, so the form shows, and the page closes on, exactly what
    // was sent.
    void inputDuringASaveIsRefused_data()
    {
        QTest::addColumn<QString>("control");  // a field's label key, or a menu's name
        QTest::addColumn<QString>("member");   // what the body holds of it
        QTest::newRow("remark") << "备注17" << "memo";
        QTest::newRow("name") << "供应商3" << "name";
        QTest::newRow("telephone") << "电话1" << "telephone";
        QTest::newRow("country menu by keys") << "countryMenu" << "sysCountryId";
        QTest::newRow("dialling code menu by keys") << "areaCodeMenu" << "sysZoneId";
    }
    void inputDuringASaveIsRefused()
    {
        QFETCH(QString, control);
        QFETCH(QString, member);
        server.on("POST", savePath, [](const FakeBackOffice::Request&) { return saved(); });
        server.hold(savePath);
        openEditor();
        fillRequired();
        // Gives the remark a text of its own, so the row for that field has something to alter or
        // lose.
        world->type("备注17", QStringLiteral("v1"));
        SupplierWorld::choose(world->find<toolkit::DropDown>("areaCodeMenu"), QStringLiteral("U.K.(+44)"));
        SupplierWorld::choose(world->find<toolkit::DropDown>("countryMenu"), QStringLiteral("U.K."));
        // Menus are given by widget name, which ends in "Menu"; anything else is a label key and
        // is looked up as a text field.
        const bool menu = control.endsWith(QLatin1String("Menu"));
        QWidget* target = menu ? world->find(control.toLatin1().constData()) : world->field(control.toUtf8().constData());
        QVERIFY(target);
        const auto shown = [menu, target] {
            return menu ? static_cast<toolkit::DropDown*>(target)->currentText() : static_cast<QLineEdit*>(target)->text();
        };
        // Read before the save starts; it is both what must still show during the save and what
        // the text rows expect in the body.
        const QString before = shown();
        server.clearRequests();
        world->click("saveSupplier");
        QTRY_COMPARE(server.heldCount(savePath), 1);
        if (menu) {
            // Down on a closed combo box steps to another entry without opening the list, so the
            // keys are tried as well as the mouse click.
            target->setFocus(Qt::TabFocusReason);
            QTest::keyClick(target, Qt::Key_Down);
            QTest::keyClick(target, Qt::Key_Down);
            QTest::mouseClick(target, Qt::LeftButton);
            QVERIFY(!static_cast<toolkit::DropDown*>(target)->view()->isVisible());
        } else {
            // Keys are sent straight to the field, whether or not it kept the focus. Typing and
            // deleting are both tried: a remark that took them would go from "v1" to "v122" and
            // then "v12".
            QTest::mouseClick(target, Qt::LeftButton);
            QTest::keyClick(target, Qt::Key_End);
            QTest::keyClicks(target, QStringLiteral("22"));
            QTest::keyClick(target, Qt::Key_Backspace);
        }
        QCOMPARE(shown(), before);
        server.release(savePath);
        QTRY_COMPARE(world->screen.route(), QStringLiteral("/supplier"));
        QCOMPARE(saves().size(), size_t(1));
        const Json body = saves()[0].json();
        const Json sent = body[member.toStdString()];
        if (menu)
            QCOMPARE(sent, Json(198));  // the U.K., as chosen before the save
        else
            QCOMPARE(QString::fromStdString(sent.get<std::string>()), before);
    }

    // Characters over a limit or of the wrong kind are dropped one by one while the rest are kept:
    // "12a345678" loses its letter, then its eighth digit, and leaves "1234567".
    void inputRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("leading blank refused") << "供应商3" << " Oak Mill" << "Oak Mill";
        QTest::newRow("inner blank kept") << "供应商3" << "Oak Mill" << "Oak Mill";
        QTest::newRow("post code: 7 digits, no letters") << "邮编" << "12a345678" << "1234567";
        QTest::newRow("telephone: 15 digits") << "电话1" << "1234567890123456" << "123456789012345";
        QTest::newRow("city: 20 characters") << "城市" << "Abcdefghijklmnopqrstuvwxyz" << "Abcdefghijklmnopqrst";
    }
    void inputRules()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        openEditor();
        world->type(field.toUtf8().constData(), typed);
        QTEST(world->field(field.toUtf8().constData())->text(), "kept");
    }

    // Checks both sides of the switch: 600 is the last width with the phone layout and 601 the
    // first with the wide one. The old layout must also be gone, so that lookups by name cannot
    // find its widgets.
    void layoutFollowsTheWidthAndKeepsTypedValues()
    {
        openEditor();
        world->type("供应商3", QStringLiteral("Copper Packaging"));
        SupplierWorld::choose(world->find<toolkit::DropDown>("areaCodeMenu"), QStringLiteral("Canada(+1)"));
        world->resizeTo(600);
        QTRY_VERIFY(world->find("supplierAddPhone"));
        QTRY_VERIFY(!world->find("supplierAddWide"));
        world->resizeTo(601);
        QTRY_VERIFY(world->find("supplierAddWide"));
        QTRY_VERIFY(!world->find("supplierAddPhone"));
        QVERIFY(world->settled());
        QCOMPARE(world->field("供应商3")->text(), QStringLiteral("Copper Packaging"));
        auto* menu = world->find<toolkit::DropDown>("areaCodeMenu");
        QCOMPARE(menu->currentText(), QStringLiteral("Canada(+1)"));
        world->resizeTo(1000, 620);
        // At 1000 wide the box is a new widget, so the wait is for another address. The old
        // pointer is only compared here, not used, and is replaced on the next line.
        QTRY_VERIFY(world->find<toolkit::DropDown>("areaCodeMenu") && world->find<toolkit::DropDown>("areaCodeMenu") != menu);
        menu = world->find<toolkit::DropDown>("areaCodeMenu");
        // The whole label and the arrow fit the box in the wide layout too.
        QVERIFY(menu->fontMetrics().horizontalAdvance(menu->currentText()) + 34 <= menu->width());
        QVERIFY(world->settled());
        QVERIFY(world->find("cancelSupplier"));
        world->shot(QStringLiteral("supplier-add-wide"));
    }

    // Both ways out, the cancel button and the Esc key, must have the same effect.
    void wideEditorIsLeftWithoutAResult_data()
    {
        QTest::addColumn<bool>("byEsc");
        QTest::newRow("取消3") << false;
        QTest::newRow("Esc") << true;
    }
    void wideEditorIsLeftWithoutAResult()
    {
        QFETCH(bool, byEsc);
        openEditor();
        world->resizeTo(1000, 620);
        QTRY_VERIFY(world->find("supplierAddWide"));
        QVERIFY(world->settled());
        // Forgets the list request made when the world was built; any list request found at the
        // end would come from the return.
        server.clearRequests();
        if (byEsc) {
            // Esc is pressed inside a text field, the usual place of the keyboard in this form, so
            // it must work from there too.
            world->field("供应商3")->setFocus();
            QTest::keyClick(world->field("供应商3"), Qt::Key_Escape);
        } else {
            world->click("cancelSupplier");
        }
        QTRY_COMPARE(world->screen.route(), QStringLiteral("/supplier"));
        QVERIFY(waitUntilQuiet());  // a reload the return had started would have been sent by now
        // Leaving without a save must not reload the list, unlike the return after a good save,
        // which asks for page 1 once.
        QVERIFY(server.requestsTo(listPath).empty());
    }
};

// Supplies main() with a QApplication, which the widgets need. The class with Q_OBJECT is declared
// in a source file, not a header, so its moc file has to be included after it.
QTEST_MAIN(TestSupplierEditor)
#include "tst_supplier_editor.moc"
