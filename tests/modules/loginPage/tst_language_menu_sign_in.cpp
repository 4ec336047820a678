// The language menu of the wide sign-in page at the sign-in window's own size (1000 x 620), on a
// desktop screen 1000 pixels high: below the window there is room on the screen for the whole
// list, so a menu that kept to the screen would run past the window's bottom edge. The menu keeps
// to the window, scrolls with the keys and the wheel, marks the entry the user is on, and a
// language far down the list is chosen with the keyboard alone.
#include "DemoTenant.h"
#include "LoginTestSupport.h"
#include "VelmoraRootApp.h"
#include "services/locale/VelmoraLocaleService.h"
#include "support/DisplayLanguage.h"
#include "support/Screenshots.h"
#include "toolkit/FocusChain.h"
#include "widget/VelmoraLanguageMenu.h"
#include "widget/VelmoraLanguageSelector.h"

#include <QAccessible>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace testsupport;
using namespace logintest;
using toolkit::Navigator;

namespace {

// Relative luminance and contrast ratio of two opaque colours, as accessibility guidelines define
// them.
double signInMenuLuminance(const QColor& c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double signInMenuContrast(const QColor& a, const QColor& b)
{
    const double la = signInMenuLuminance(a);
    const double lb = signInMenuLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool hasArabicLetter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; });
}

}  // namespace

class TestLanguageMenuSignIn : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    qint64 clock = QDateTime::currentMSecsSinceEpoch();
    std::unique_ptr<SessionWorld> world;

    QRect windowArea() const { return QRect(world->window.mapToGlobal(QPoint(0, 0)), world->window.size()); }
    VelmoraLanguageSelector* selector() const
    {
        QWidget* page = Navigator::instance().currentPage();
        auto* found = page ? page->findChild<VelmoraLanguageSelector*>() : nullptr;
        return found && found->isVisible() ? found : nullptr;
    }
    static QWidget* keyboardTarget() { return QApplication::focusWidget(); }

    // The widgets a screen reader reaches from the window, walking the shown nodes.
    QSet<QObject*> readNodes() const
    {
        QSet<QObject*> seen;
        QList<QAccessibleInterface*> todo {QAccessible::queryAccessibleInterface(&world->window)};
        while (!todo.isEmpty()) {
            QAccessibleInterface* node = todo.takeLast();
            if (!node || node->state().invisible)
                continue;
            if (node->object())
                seen << node->object();
            for (int i = 0; i < node->childCount(); ++i)
                todo << node->child(i);
        }
        return seen;
    }
    // Alerts in the tree that say nothing, shown or not, by the class of their widget.
    QStringList emptyAlerts() const
    {
        QStringList found;
        QList<QAccessibleInterface*> todo {QAccessible::queryAccessibleInterface(&world->window)};
        while (!todo.isEmpty()) {
            QAccessibleInterface* node = todo.takeLast();
            if (!node)
                continue;
            if (node->role() == QAccessible::AlertMessage && node->text(QAccessible::Name).trimmed().isEmpty())
                found << QString::fromLatin1(node->object() ? node->object()->metaObject()->className() : "?");
            for (int i = 0; i < node->childCount(); ++i)
                todo << node->child(i);
        }
        return found;
    }

    // The entry is drawn whole inside the menu, and the menu inside the window.
    bool shownWhole(const VelmoraLanguageMenu* menu, const QString& key) const
    {
        const QRect entry = menu->entryRect(key);
        return entry.height() == VelmoraLanguageMenu::rowHeight && menu->rect().contains(entry)
            && windowArea().contains(QRect(menu->mapToGlobal(entry.topLeft()), entry.size()));
    }

    void openSignIn()
    {
        world.reset();
        world = std::make_unique<SessionWorld>(server);
        QVERIFY(useDisplayLanguage(QStringLiteral("en")));
        useWindow(*world, true);
        world->window.move(0, 0);
        configureNavigator(world->pageHost);
        Navigator::instance().offAllNamed(QStringLiteral("/login"));
        QTRY_VERIFY(selector());
        // A screen reader finds the page's controls once they are on screen, the page slid in.
        QVERIFY(waitForStillness(world->window));
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
    }

    void expectArabicSignInPage()
    {
        QTRY_COMPARE(VelmoraLocaleService::to()->currentCanonicalKey(), QStringLiteral("ar"));
        QCOMPARE(SessionWorld::pref(QStringLiteral("sharedLanguageCode")), QStringLiteral("ar"));
        // The rebuilt page speaks Arabic, right to left, and its selector names Arabic.
        QTRY_VERIFY(selector() && selector()->text() == QStringLiteral("العربية"));
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
        auto* logIn = named<QAbstractButton>(tr_(QStringLiteral("登录")));
        QVERIFY(logIn);
        QVERIFY2(hasArabicLetter(logIn->accessibleName()), qPrintable(logIn->accessibleName()));
    }

public:
    // Before the application is built: the offscreen platform with the tall desktop screen.
    static void initMain()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VELMORA_SOURCE_DIR "/tests/support/screens/desktop-1600x1000.json");
    }

private slots:

    void initTestCase()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1600, 1000));
        QVERIFY(server.start() > 0);
        DemoTenant::install(server);
        setUpClient(&clock);
    }
    void cleanup()
    {
        world.reset();
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    // The keyboard on the language button when the window turns into a phone's, where the page
    // has no such button: it lands on the page's first control, the address field, which a reader
    // can name, never on the page itself or the stop that scrolls it; and it stays on a control
    // when the window widens again.
    void resizeLeavesTheKeyboardOnANamedControl()
    {
        openSignIn();
        selector()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(selector()->hasFocus());
        for (bool wide : {false, true}) {
            QWidget* before = Navigator::instance().currentPage();
            useWindow(*world, wide);
            Navigator::instance().rebuildAll();
            QTRY_VERIFY(Navigator::instance().currentPage() != before);
            QWidget* page = Navigator::instance().currentPage();
            QTRY_VERIFY(keyboardTarget() && page->isAncestorOf(keyboardTarget()));
            QWidget* focused = keyboardTarget();
            QVERIFY2(toolkit::takesTabFocus(focused, page), focused->metaObject()->className());
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(focused);
            QVERIFY(node);
            QVERIFY2(!node->text(QAccessible::Name).isEmpty(), focused->metaObject()->className());
            QVERIFY(node->state().focused);
            if (!wide)
                QCOMPARE(focused, static_cast<QWidget*>(field(QStringLiteral("Email"))));
        }
    }

    // Return opens the menu, Down walks to Arabic with each entry on the way drawn and marked
    // inside the menu, Return chooses it.
    void keysAloneChooseArabic()
    {
        openSignIn();
        selector()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(selector()->hasFocus());
        QTest::keyClick(keyboardTarget(), Qt::Key_Return);
        QPointer<VelmoraLanguageMenu> menu;
        QTRY_VERIFY((menu = selector()->menu()) && menu->isVisible());
        QVERIFY2(windowArea().contains(menu->geometry()), qPrintable(QStringLiteral("menu %1,%2 %3x%4")
                     .arg(menu->x()).arg(menu->y()).arg(menu->width()).arg(menu->height())));
        // Not all 18 fit under the selector in this window: the list scrolls.
        QVERIFY(menu->height() < 18 * VelmoraLanguageMenu::rowHeight);
        QCOMPARE(keyboardTarget(), menu->list());  // the keys go to the open menu
        QCOMPARE(menu->activeKey(), QString());  // no entry is picked out before the keys move
        const QStringList keys = menu->keys();
        for (int i = 0; i <= keys.indexOf(QStringLiteral("ar")); ++i) {
            QTest::keyClick(keyboardTarget(), Qt::Key_Down);
            QCOMPARE(menu->activeKey(), keys[i]);
            QVERIFY2(shownWhole(menu, keys[i]), qPrintable(keys[i]));
        }
        QVERIFY(!menu->entryRect(QStringLiteral("en")).isValid());  // scrolled away above

        // The entry the keys are on is filled so that it stands out from the others.
        const QImage shot = menu->grab().toImage();
        const QRect arabic = menu->entryRect(QStringLiteral("ar"));
        const QRect thai = menu->entryRect(QStringLiteral("th"));
        QVERIFY(thai.isValid());
        const QColor marked = shot.pixelColor(arabic.left() + 4, arabic.center().y());
        const QColor plain = shot.pixelColor(thai.left() + 4, thai.center().y());
        QVERIFY2(signInMenuContrast(marked, plain) >= 3.0, qPrintable(QStringLiteral("%1 against %2").arg(marked.name(), plain.name())));
        const QString dir = qEnvironmentVariable("VELMORA_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {  // the window with its open menu, for a look by eye
            QPixmap window = world->window.grab();
            QPainter painter(&window);
            painter.drawPixmap(menu->geometry().topLeft() - windowArea().topLeft(), menu->grab());
            painter.end();
            if (!window.save(dir + QStringLiteral("/language-menu-sign-in.png")))
                qWarning("screenshot not written in %s", qPrintable(dir));
        }

        clock += 1000;  // well after any earlier guarded tap
        QTest::keyClick(keyboardTarget(), Qt::Key_Return);
        QTRY_VERIFY(!menu || !menu->isVisible());
        expectArabicSignInPage();
    }

    // While the menu is open a screen reader finds only it and the button it hangs from: the
    // sign-in page under it is out of the tree, and nothing there is an empty alert. Closed (by
    // Escape, or by a click outside it), the page is back and the keyboard on the button again.
    void openMenuCoversThePage_data()
    {
        QTest::addColumn<QString>("closedBy");
        QTest::newRow("escape") << "escape";
        QTest::newRow("tab is kept, then escape") << "tab";
        QTest::newRow("click outside") << "click";
    }
    void openMenuCoversThePage()
    {
        QFETCH(QString, closedBy);
        openSignIn();
        auto* logIn = named<QAbstractButton>(tr_(QStringLiteral("登录")));
        QVERIFY(logIn);
        QVERIFY(readNodes().contains(logIn));
        QCOMPARE(emptyAlerts(), QStringList());
        selector()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(selector()->hasFocus());
        QTest::keyClick(keyboardTarget(), Qt::Key_Return);
        QPointer<VelmoraLanguageMenu> menu;
        QTRY_VERIFY((menu = selector()->menu()) && menu->isVisible());

        const QSet<QObject*> open = readNodes();
        QVERIFY(open.contains(selector()));
        QVERIFY(open.contains(menu.data()));
        QVERIFY(open.contains(menu->list()));
        QVERIFY(!open.contains(logIn));
        for (QWidget* field : Navigator::instance().currentPage()->findChildren<QLineEdit*>())
            QVERIFY2(!open.contains(field), qPrintable(field->objectName()));
        QAccessibleInterface* logInNode = QAccessible::queryAccessibleInterface(logIn);
        bool hidden = false;
        for (QAccessibleInterface* n = logInNode; n && !hidden; n = n->parent())
            hidden = n->state().invisible;
        QVERIFY(hidden);
        QCOMPARE(emptyAlerts(), QStringList());

        if (closedBy == QLatin1String("tab")) {
            QTest::keyClick(keyboardTarget(), Qt::Key_Tab);  // the open list keeps the keyboard
            QCOMPARE(keyboardTarget(), menu->list());
        }
        if (closedBy == QLatin1String("click"))
            QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(-4, -4));  // just beside it
        else
            QTest::keyClick(keyboardTarget(), Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
        QTRY_COMPARE(keyboardTarget(), static_cast<QWidget*>(selector()));
        const QSet<QObject*> closed = readNodes();
        QVERIFY(closed.contains(logIn));
        QVERIFY(!QAccessible::queryAccessibleInterface(logIn)->state().invisible);
        QCOMPARE(emptyAlerts(), QStringList());
    }

    // Enter opens it as Return and Space do; Escape closes it and leaves the language.
    void enterOpensAndEscapeLeaves()
    {
        openSignIn();
        selector()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(selector()->hasFocus());
        QTest::keyClick(keyboardTarget(), Qt::Key_Enter, Qt::KeypadModifier);
        QPointer<VelmoraLanguageMenu> menu;
        QTRY_VERIFY((menu = selector()->menu()) && menu->isVisible());
        QTest::keyClick(keyboardTarget(), Qt::Key_End);
        QCOMPARE(menu->activeKey(), QStringLiteral("km"));
        QVERIFY(shownWhole(menu, QStringLiteral("km")));
        QTest::keyClick(keyboardTarget(), Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(VelmoraLocaleService::to()->currentCanonicalKey(), QStringLiteral("en"));
        QCOMPARE(selector()->text(), QStringLiteral("English"));
    }

    // The wheel brings the last languages into view; the mouse marks the entry it is over, and a
    // click on Arabic chooses it.
    void wheelAndMouseChooseArabic()
    {
        openSignIn();
        QTest::mouseClick(selector(), Qt::LeftButton);
        QPointer<VelmoraLanguageMenu> menu;
        QTRY_VERIFY((menu = selector()->menu()) && menu->isVisible());
        QVERIFY(windowArea().contains(menu->geometry()));
        QWidget* rows = menu->list()->viewport();
        QVERIFY(!menu->entryRect(QStringLiteral("km")).isValid());
        for (int turns = 0; turns < 20 && !shownWhole(menu, QStringLiteral("km")); ++turns) {
            const QPoint at = rows->rect().center();
            QWheelEvent wheel(at, rows->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(rows, &wheel);
        }
        QVERIFY(shownWhole(menu, QStringLiteral("km")));
        QVERIFY(shownWhole(menu, QStringLiteral("ar")));

        const QPoint onArabic = rows->mapFrom(menu, menu->entryRect(QStringLiteral("ar")).center());
        QTest::mouseMove(rows, onArabic);
        QTRY_COMPARE(menu->activeKey(), QStringLiteral("ar"));
        clock += 1000;
        QTest::mouseClick(rows, Qt::LeftButton, {}, onArabic);
        QTRY_VERIFY(!menu || !menu->isVisible());
        expectArabicSignInPage();
    }
};

QTEST_MAIN(TestLanguageMenuSignIn)
#include "tst_language_menu_sign_in.moc"
