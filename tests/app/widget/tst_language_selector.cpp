#include "constant/Messages.h"
#include "services/locale/LanguagePreference.h"
#include "services/locale/VelmoraLocaleResolver.h"
#include "services/locale/VelmoraLocaleService.h"
#include "services/session/HomeController.h"
#include "support/AccessibleItems.h"
#include "support/EventQueue.h"
#include "toolkit/Label.h"
#include "toolkit/Registry.h"
#include "toolkit/Translations.h"
#include "utils/input/DoubleTapGuard.h"
#include "widget/VelmoraLanguageMenu.h"
#include "widget/VelmoraLanguageSelector.h"

#include <QAccessible>
#include <QListWidget>
#include <algorithm>
#include <QtTest>

using toolkit::LocaleTag;

namespace {
QString stored;
qint64 nowMs = 0;
}  // namespace

class TestLanguageSelector : public QObject {
    Q_OBJECT
private:
    VelmoraLocaleService* service = nullptr;

    // A click on the entry, scrolled into view first as the user would.
    static void clickEntry(VelmoraLanguageMenu* menu, const QString& key)
    {
        QListWidget* list = menu->list();
        QListWidgetItem* item = list->item(int(menu->keys().indexOf(key)));
        QVERIFY(item);
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }

    // The entry `entry` as the menu draws it on opening while `inUse` is the language in use,
    // scrolled to the top of the list; a null image when the menu did not show.
    QImage entryOnOpening(VelmoraLanguageSelector& selector, const QString& inUse, const QString& entry)
    {
        nowMs += 1000;
        selector.choose(inUse);
        if (!QTest::qWaitFor([&] { return service->currentCanonicalKey() == inUse; }))
            return {};
        VelmoraLanguageMenu* menu = selector.openMenu();
        if (!menu || !QTest::qWaitForWindowExposed(menu))
            return {};
        QListWidget* list = menu->list();
        list->scrollToItem(list->item(int(menu->keys().indexOf(entry))), QAbstractItemView::PositionAtTop);
        const QImage shot = menu->grab().toImage();
        const QRect drawn = menu->entryRect(entry);
        menu->close();
        return drawn.isValid() ? shot.copy(drawn) : QImage();
    }

private slots:
    // Runs first: the locale service does not exist yet.
    void withoutServiceTakesNoSpace()
    {
        QWidget header;
        auto* row = new QHBoxLayout(&header);
        auto* selector = new VelmoraLanguageSelector(QColor(0xFF24459D), &header);
        row->addWidget(selector);
        header.show();
        QCOMPARE(selector->sizeHint(), QSize(0, 0));
        QCOMPARE(selector->size(), QSize(0, 0));
        QCOMPARE(selector->focusPolicy(), Qt::NoFocus);
    }

    void bootstrapTheService()
    {
        Messages::install();
        // The double-tap guard keeps its last tap in the session holder.
        toolkit::Registry::instance().put(new HomeController, /*permanent=*/true);
        nowMs = QDateTime::currentMSecsSinceEpoch() + 10'000;
        DoubleTapGuard::clockMs() = [] { return nowMs; };
        auto& pref = LanguagePreference::current();
        pref.read = [] { return Future<QString>::ready(stored); };
        pref.write = [](const QString& text) {
            stored = text;
            return Future<bool>::ready(true);
        };
        toolkit::Translations::systemLocaleSource() = [] { return LocaleTag::fromName(QStringLiteral("en-GB")); };
        auto f = VelmoraLocaleService::bootstrap();
        QTRY_VERIFY(f.isReady());
        service = f.result();
        QVERIFY(service);
    }

    void faceNamesTheCurrentLanguage()
    {
        VelmoraLanguageSelector selector(QColor(0xFF24459D));
        QCOMPARE(selector.text(), QStringLiteral("English"));
        QCOMPARE(selector.accessibleName(), QStringLiteral("English"));
        QCOMPARE(selector.objectName(), QStringLiteral("velmora-windows-language-selector"));
        QCOMPARE(toolkit::plainToolTip(&selector), QStringLiteral("Language"));
        QVERIFY(selector.sizeHint().width() > 8 + 22 + 4 + 22 + 8);
    }

    void menuListsEveryLanguageInItsOwnScript()
    {
        VelmoraLanguageSelector selector(QColor(0xFF24459D));
        VelmoraLanguageMenu* menu = selector.openMenu();
        QVERIFY(menu);
        QListWidget* list = menu->list();
        QCOMPARE(list->count(), 18);
        const QStringList expected {"English", "简体中文", "繁體中文", "Español", "Français", "Português",
                                    "Bahasa Indonesia", "Deutsch", "Italiano", "Polski", "Русский", "Tiếng Việt",
                                    "ไทย", "العربية", "日本語", "한국어", "မြန်မာ", "ភាសាខ្មែរ"};
        QCOMPARE(menu->keys(), VelmoraLocaleResolver::canonicalKeys());
        for (int i = 0; i < 18; ++i)
            QCOMPARE(list->item(i)->text(), expected[i]);
        // No entry is picked out when it opens; the first arrow key goes to the first entry.
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QCOMPARE(menu->activeKey(), QString());
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(menu->activeKey(), QStringLiteral("en"));
        menu->close();
    }

    // The menu marks no language as the one in use: on opening, the entry of the language in use
    // is drawn exactly as it is while another language is in use (no tick, no heavier type, no
    // fill), and no entry is filled.
    void menuMarksNoLanguageAsInUse_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("th") << QStringLiteral("th");
        QTest::newRow("en") << QStringLiteral("en");
    }
    void menuMarksNoLanguageAsInUse()
    {
        QFETCH(QString, language);
        VelmoraLanguageSelector selector(QColor(0xFF24459D));
        const QImage asAnother = entryOnOpening(selector, QStringLiteral("de"), language);
        const QImage asInUse = entryOnOpening(selector, language, language);
        QVERIFY(!asAnother.isNull());
        QVERIFY(!asInUse.isNull());
        QVERIFY2(asInUse == asAnother, "the entry of the language in use is drawn apart");
        // Its row is the menu's white from end to end, as every row in sight.
        for (int x = 0; x < asInUse.width(); ++x)
            QCOMPARE(asInUse.pixelColor(x, 2), QColor(Qt::white));
    }

    void keyboardOpensTheMenu_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("enter") << int(Qt::Key_Enter);
    }
    void keyboardOpensTheMenu()
    {
        QFETCH(int, key);
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        auto* selector = new VelmoraLanguageSelector(QColor(0xFF24459D), &window);
        row->addWidget(selector);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        selector->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_VERIFY(selector->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QTRY_VERIFY(selector->menu() && selector->menu()->isVisible());
        QCOMPARE(QApplication::focusWidget(), selector->menu()->list());
        selector->menu()->close();
    }

    // A desktop window lower than the list of languages (a wide sign-in page, the selector at its
    // top end): the menu opens inside the window and every language is reached.
    void menuKeepsInsideALowWindow_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    void menuKeepsInsideALowWindow()
    {
        QFETCH(bool, rightToLeft);
        QWidget window;
        window.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        window.resize(700, 400);
        auto* row = new QHBoxLayout(&window);
        row->addStretch();
        auto* selector = new VelmoraLanguageSelector(QColor(0xFF24459D), &window);
        row->addWidget(selector, 0, Qt::AlignTop);
        window.move(20, 20);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        VelmoraLanguageMenu* menu = selector->openMenu();
        QTRY_VERIFY(menu->isVisible());
        const QRect inside(window.mapToGlobal(QPoint(0, 0)), window.size());
        QVERIFY2(inside.contains(menu->geometry()), qPrintable(QStringLiteral("window at %5,%6 %7x%8, menu at %1,%2 %3x%4")
                     .arg(menu->x()).arg(menu->y()).arg(menu->width()).arg(menu->height()).arg(inside.x()).arg(inside.y()).arg(inside.width()).arg(inside.height())));
        // Right under the selector, its start edge as near the selector's start as the window allows
        // (the selector stands at the window's far end here).
        const QRect under(selector->mapToGlobal(QPoint(0, 0)), selector->size());
        QCOMPARE(menu->y(), under.bottom() + 1);
        const int start = rightToLeft ? under.right() + 1 - menu->width() : under.left();
        QCOMPARE(menu->x(), std::clamp(start, inside.left(), inside.right() + 1 - menu->width()));
        QVERIFY(menu->width() > under.width());
        // The last language is reached with the keyboard and drawn inside the menu.
        const QString last = menu->keys().back();
        for (int i = 0; i < menu->keys().size(); ++i)  // the first Down picks out the first entry
            QTest::keyClick(menu->list(), Qt::Key_Down);
        QCOMPARE(menu->activeKey(), last);
        QCOMPARE(menu->entryRect(last).height(), VelmoraLanguageMenu::rowHeight);
        QVERIFY(menu->rect().contains(menu->entryRect(last)));
        menu->close();
    }

    // The page around the button is rebuilt (a resize across the layouts, a language applied)
    // while its menu is open: the menu closes with the page and nothing reads the button as one.
    void pageGoesWhileTheMenuIsOpen()
    {
        auto* window = new QWidget;
        window->resize(700, 400);
        auto* row = new QHBoxLayout(window);
        auto* selector = new VelmoraLanguageSelector(QColor(0xFF24459D), window);
        row->addWidget(selector, 0, Qt::AlignTop);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QPointer<VelmoraLanguageMenu> menu = selector->openMenu();
        QTRY_VERIFY(menu && menu->isVisible());
        window->deleteLater();
        QTRY_VERIFY(!menu);
    }

    void choosingThaiStoresItAndRelabels()
    {
        VelmoraLanguageSelector selector(QColor(0xFF24459D));
        VelmoraLanguageMenu* menu = selector.openMenu();
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        nowMs += 1000;
        clickEntry(menu, QStringLiteral("th"));
        QVERIFY(!menu->isVisible());
        QTRY_COMPARE(selector.text(), QStringLiteral("ไทย"));
        // The face follows the language; the tooltip is not translated.
        QCOMPARE(selector.accessibleName(), QStringLiteral("ไทย"));
        QCOMPARE(toolkit::plainToolTip(&selector), QStringLiteral("Language"));
        QCOMPARE(stored, QStringLiteral("th"));
        QCOMPARE(service->currentCanonicalKey(), QStringLiteral("th"));
        QCOMPARE(service->sysLanguageCode(), QStringLiteral("th_TH"));
    }

    void choiceRightAfterAnotherTapIsIgnored()
    {
        VelmoraLanguageSelector selector(QColor(0xFF24459D));
        nowMs += 1000;
        QVERIFY(DoubleTapGuard::allows());  // some other guarded tap
        nowMs += 150;
        VelmoraLanguageMenu* menu = selector.openMenu();
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        clickEntry(menu, QStringLiteral("de"));
        QVERIFY(!menu->isVisible());  // the menu closes all the same
        testsupport::runQueuedEvents();  // what the choice set off has run
        QCOMPARE(service->currentCanonicalKey(), QStringLiteral("th"));
        QCOMPARE(stored, QStringLiteral("th"));
        QCOMPARE(selector.text(), QStringLiteral("ไทย"));
    }

    void choosingTheShownLanguageRebuildsWithoutChangingTheFace()
    {
        VelmoraLanguageSelector selector(QColor(0xFF24459D));
        QSignalSpy rebuilt(&toolkit::Translations::instance(), &toolkit::Translations::localeChanged);
        stored.clear();
        nowMs += 1000;
        selector.choose(QStringLiteral("th"));
        QTRY_COMPARE(rebuilt.count(), 1);
        QCOMPARE(stored, QStringLiteral("th"));
        QCOMPARE(selector.text(), QStringLiteral("ไทย"));
    }

    void arabicFaceMirrors()
    {
        VelmoraLanguageSelector selector(QColor(0xFF24459D));
        nowMs += 1000;
        selector.choose(QStringLiteral("ar"));
        QTRY_COMPARE(selector.text(), QStringLiteral("العربية"));
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);  // only the translations changed here
        selector.setLayoutDirection(Qt::RightToLeft);
        selector.resize(selector.sizeHint());
        QImage image(selector.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        selector.render(&image);
        // The globe sits at the right end in a right-to-left layout.
        auto inkIn = [&](int x0, int x1) {
            int ink = 0;
            for (int x = x0; x < x1; ++x)
                for (int y = 0; y < image.height(); ++y)
                    ink += qGray(image.pixel(x, y)) < 200;
            return ink;
        };
        QVERIFY(inkIn(image.width() - 30, image.width() - 8) > 0);
        QVERIFY(inkIn(8, 30) > 0);
    }

    // Open, the menu is in the tree under its selector: a menu named as the selector is, holding
    // the languages as list items named in their own script, none of them checked or checkable
    // (the language in use is not marked), and the entry of the arrow keys selected.
    void openMenuReadsAsAMenu_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << QStringLiteral("en");
        QTest::newRow("ar") << QStringLiteral("ar");
    }
    void openMenuReadsAsAMenu()
    {
        QFETCH(QString, language);
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        auto* selector = new VelmoraLanguageSelector(QColor(0xFF24459D), &window);
        row->addWidget(selector);
        nowMs += 1000;
        selector->choose(language);
        QTRY_COMPARE(service->currentCanonicalKey(), language);
        QTRY_COMPARE(selector->text(), VelmoraLanguageSelector::labelFor(language));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        selector->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_VERIFY(selector->hasFocus());
        // The pointer rests away from where the menu opens, so only the keys pick out its entries.
        QTest::mouseMove(&window, QPoint(1, 1));
        QTest::keyClick(selector, Qt::Key_Space);
        QTRY_VERIFY(selector->menu() && selector->menu()->isVisible());
        VelmoraLanguageMenu* menu = selector->menu();

        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(selector);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(menu);
        QCOMPARE(button->role(), QAccessible::ButtonMenu);
        QCOMPARE(node->role(), QAccessible::PopupMenu);
        QCOMPARE(node->text(QAccessible::Name), VelmoraLanguageSelector::labelFor(language));
        QVERIFY(node->parent());
        QCOMPARE(node->parent()->object(), selector);
        QVERIFY(button->indexOfChild(node) >= 0);
        QCOMPARE(button->child(button->indexOfChild(node))->object(), menu);

        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(menu->list());
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->parent()->object(), menu);
        QStringList names;
        QStringList checked;
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface* item = list->child(i);
            if (item->role() != QAccessible::ListItem)
                continue;
            names << item->text(QAccessible::Name);
            if (item->state().checkable || item->state().checked)
                checked << item->text(QAccessible::Name);
        }
        QStringList expected;
        for (const QString& key : menu->keys())
            expected << VelmoraLanguageSelector::labelFor(key);
        QCOMPARE(names, expected);
        QCOMPARE(checked, QStringList());

        // Down picks out the first entry, and only that one is selected; none is checked.
        QCOMPARE(menu->activeKey(), QString());
        QTest::keyClick(menu->list(), Qt::Key_Down);
        const int active = int(menu->keys().indexOf(menu->activeKey()));
        QCOMPARE(active, 0);
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface* item = list->child(i);
            QCOMPARE(bool(item->state().selected), i == active);
            QVERIFY(!item->state().checked);
        }
        // The entry the keys are on is the one focused node, not the list around it as well.
        const QList<QAccessibleInterface*> reported = testsupport::focusedNodesUnder(QAccessible::queryAccessibleInterface(&window));
        QVERIFY2(reported.size() == 1, qPrintable(testsupport::describedNodes(reported)));
        QCOMPARE(reported.first(), list->child(active));
        QVERIFY(list->state().focusable);
        // The list shows a few of the languages at a time: the others are read as not showing,
        // at the top as at the end.
        const QRect port(menu->list()->viewport()->mapToGlobal(QPoint(0, 0)), menu->list()->viewport()->size());
        for (const Qt::Key key : {Qt::Key_Home, Qt::Key_End}) {
            QTest::keyClick(menu->list(), key);
            const int inSight = testsupport::itemsInSightOf(list, port);
            QVERIFY(inSight > 0);
            QVERIFY(inSight < int(menu->keys().size()));
            QCOMPARE(testsupport::focusedNodesUnder(QAccessible::queryAccessibleInterface(&window)).size(), 1);
        }
        QTest::keyClick(menu->list(), Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(service->currentCanonicalKey(), language);
    }
};

QTEST_MAIN(TestLanguageSelector)
#include "tst_language_selector.moc"
