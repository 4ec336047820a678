/*
 * Tests the page frame: its title bar, leading button, side drawer, body and what a screen reader
 * finds. Some tests open frames as routes of the Navigator in a phone-sized host, because the back
 * and menu buttons act through it; others build a frame alone and measure geometry or grabbed
 * pixels. init() and cleanup() renew the host and reset the singletons around each test.
 */
#include "support/AccessibleItems.h"
#include "toolkit/IconButton.h"
#include "toolkit/Navigator.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/TextButton.h"
#include "toolkit/Translations.h"

#include <QAccessible>
#include <QLabel>
#include <QSignalSpy>
#include <QLibraryInfo>
#include <QTranslator>
#include <QtTest>

using toolkit::Navigator;
using toolkit::PageFrame;

namespace {

// Its hint of 240 by 400 separates the two sizes: the drawer test expects the width of 240 to be
// kept and the height to be stretched to the host's 800.
class DrawerStub : public QWidget {
public:
    DrawerStub() { setObjectName(QStringLiteral("drawer")); }
    QSize sizeHint() const override { return {240, 400}; }
};

// Makes a route whose page is a PageFrame titled with the route's own name. With a drawer the
// frame shows a menu button; without one, and with a page below it, a back button.
toolkit::RouteEntry pageFrameRoute(const char* name, bool withDrawer)
{
    toolkit::RouteEntry page;
    page.name = QString::fromLatin1(name);
    // Without a transition the page stands in its final place at once, so positions can be
    // measured right after opening.
    page.transition = toolkit::Transition::None;
    // Captures by value, since the factory runs when the route is opened, long after the local
    // page entry is gone.
    page.page = [withDrawer, title = page.name] {
        auto* frame = new PageFrame;
        frame->setTitle(title);
        if (withDrawer)
            frame->setDrawer([] { return new DrawerStub; });
        frame->setBody(new QLabel(QStringLiteral("body")));
        return frame;
    };
    return page;
}

// Keeps the square of a progress indicator and no more.
class FixedSquare : public QWidget {
public:
    FixedSquare() { setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); }
    QSize sizeHint() const override { return {36, 36}; }
};

}  // namespace

class TestPageFrame : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QWidget> host;

    // Null when there is no current page or when it is not a PageFrame. It has to be called again
    // after each navigation, as the page changes.
    PageFrame* current() { return qobject_cast<PageFrame*>(Navigator::instance().currentPage()); }

private slots:
    // The size of 430 by 800 is relied on below: the drawer must be 800 high, and its right edge
    // in right-to-left layout is derived from the host's width.
    void init()
    {
        host = std::make_unique<QWidget>();
        host->resize(430, 800);
        host->show();
        auto& nav = Navigator::instance();
        nav.setHost(host.get());
        nav.setRoutes({pageFrameRoute("/orders", true), pageFrameRoute("/detail", false)});
    }
    // Pages and controllers are released and their deferred deletions run before the host that
    // contains the pages is destroyed.
    void cleanup()
    {
        Navigator::instance().resetForTests();
        toolkit::Registry::instance().resetForTests();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        host.reset();
    }

    // The title keeps the bar's foreground colour inside a page that has a style sheet of its own.
    void titleKeepsTheBarColourUnderAStyledPage()
    {
        QWidget page;
        page.setObjectName(QStringLiteral("styledPage"));
        page.setStyleSheet(QStringLiteral("#styledPage { background: white; }"));
        auto* frame = new PageFrame(&page);
        // Wide letters with thick strokes give enough fully coloured pixels; thin text might show
        // only blended edge colours.
        frame->setTitle(QStringLiteral("MMMMMMMM"));
        page.resize(375, 200);
        frame->resize(375, 200);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QImage image = frame->titleLabel()->grab().toImage();
        int dark = 0, light = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Lightness runs from 0 to 255. No pixel may be below 40, which dark text would
                // give, and some must be above 220, which shows that light text was drawn at all.
                dark += c.lightness() < 40 ? 1 : 0;
                light += c.lightness() > 220 ? 1 : 0;
            }
        QCOMPARE(dark, 0);
        QVERIFY(light > 0);
    }

    // The back and menu buttons are named in the display language through Qt's own texts.
    void barButtonsAreNamedInTheLanguageShown()
    {
        QTranslator qt;
        QVERIFY(qt.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        // Installed before the pages are built, so names set during construction are already
        // translated. If a check fails and returns early, the destructor of the translator removes
        // it.
        QCoreApplication::installTranslator(&qt);
        auto& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/orders"));
        QCOMPARE(current()->leadingButton()->accessibleName(), QStringLiteral("菜单"));
        nav.toNamed(QStringLiteral("/detail"));
        QCOMPARE(current()->leadingButton()->accessibleName(), QStringLiteral("后退"));
        QCoreApplication::removeTranslator(&qt);
    }

    // Qt's own texts lose their mnemonics and arrows, a bracketed one whole.
    void qtOwnTextDropsMnemonics_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("shown");
        QTest::newRow("arrow before") << QStringLiteral("< &Back") << QStringLiteral("Back");
        QTest::newRow("arrow after") << QStringLiteral("&Next >") << QStringLiteral("Next");
        QTest::newRow("bracketed") << QStringLiteral("取消(&C)") << QStringLiteral("取消");
        // Both bracketed letters go, which leaves "Open " with a space at its end, and that is
        // trimmed as well.
        QTest::newRow("two bracketed") << QStringLiteral("(&O)Open (&F)") << QStringLiteral("Open");
        QTest::newRow("unclosed bracket") << QStringLiteral("Tail (&") << QStringLiteral("Tail (");
        // Only a bracket around a single marked letter is dropped whole. This one holds two
        // letters, so just the ampersand goes and the bracket stays.
        QTest::newRow("longer bracket") << QStringLiteral("Go (&Up)") << QStringLiteral("Go (Up)");
    }
    void qtOwnTextDropsMnemonics()
    {
        QFETCH(QString, source);
        QFETCH(QString, shown);
        // This test installs no translator, so the lookup returns the source text itself and the
        // row shows the clean-up alone.
        QCOMPARE(toolkit::qtOwnText("VelmoraNoSuchContext", source.toUtf8().constData()), shown);
    }

    // The menu button opens the side menu along the leading edge; back() closes it and leaves
    // the page as it was.
    void menuButtonOpensTheDrawerAndBackClosesIt_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("left to right") << Qt::LeftToRight;
        QTest::newRow("right to left") << Qt::RightToLeft;
    }
    void menuButtonOpensTheDrawerAndBackClosesIt()
    {
        QFETCH(Qt::LayoutDirection, direction);
        // Set before the route is opened, so the new page takes the direction from its parent.
        // init() makes a new host for each row, so it does not leak into the next.
        host->setLayoutDirection(direction);
        auto& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/orders"));
        PageFrame* frame = current();
        QVERIFY(frame);
        toolkit::IconButton* menu = frame->leadingButton();
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("menuButton"));
        // The leading button stands at the start of the bar: left, or right in Arabic.
        const int menuX = menu->mapTo(frame, QPoint(0, 0)).x();
        // The host is 430 wide, so the button must start left of 60, or right of 370 in
        // right-to-left layout.
        if (direction == Qt::LeftToRight)
            QVERIFY(menuX < 60);
        else
            QVERIFY(menuX > frame->width() - 60);

        QTest::mouseClick(menu, Qt::LeftButton);
        QVERIFY(nav.isPopupOpen());
        auto* drawer = host->findChild<QWidget*>(QStringLiteral("drawer"));
        QVERIFY(drawer && drawer->isVisible());
        const QRect placed = QRect(drawer->mapTo(host.get(), QPoint(0, 0)), drawer->size());
        QCOMPARE(placed.width(), 240);
        QCOMPARE(placed.height(), 800);
        // QRect::right() is left + width - 1. In right-to-left layout the drawer starts at 190, so
        // its right edge is 190 + 240 - 1 = 429, the host's last column.
        QCOMPARE(direction == Qt::LeftToRight ? placed.left() : placed.right(),
                 direction == Qt::LeftToRight ? 0 : host->width() - 1);

        nav.back();
        QVERIFY(!nav.isPopupOpen());
        QCOMPARE(nav.stack(), QStringList {QStringLiteral("/orders")});
        // The same pointer shows that the page was left alone and not rebuilt when the drawer
        // closed.
        QCOMPARE(current(), frame);
    }

    void keyboardOpensTheDrawer()
    {
        Navigator::instance().offAllNamed(QStringLiteral("/orders"));
        toolkit::IconButton* menu = current()->leadingButton();
        // The policy is a set of flags, so it is masked: other ways of taking focus may be set as
        // well.
        QCOMPARE(menu->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
        QVERIFY(!menu->accessibleName().isEmpty());
        menu->setFocus();
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(Navigator::instance().isPopupOpen());
    }

    void backArrowClosesThePage()
    {
        auto& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/orders"));
        nav.toNamed(QStringLiteral("/detail"));
        toolkit::IconButton* back = current()->leadingButton();
        QCOMPARE(back->objectName(), QStringLiteral("backButton"));
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(nav.currentRoute(), QStringLiteral("/orders"));
    }

    void ownBackActionReplacesTheNavigatorsBack()
    {
        auto& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/orders"));
        nav.toNamed(QStringLiteral("/detail"));
        int asked = 0;
        // Replaces the default action and does not run before it: one click raises asked to 1 and
        // /detail stays open.
        current()->setOnBack([&asked] { ++asked; });
        QTest::mouseClick(current()->leadingButton(), Qt::LeftButton);
        QCOMPARE(asked, 1);
        QCOMPARE(nav.currentRoute(), QStringLiteral("/detail"));
    }

    // The back arrow points to the start of the line: left, or right in Arabic.
    void backArrowMirrorsInRightToLeft()
    {
        PageFrame ltr;
        ltr.setLeading(PageFrame::Leading::Back);
        PageFrame rtl;
        // Set before the leading button is made, so its arrow is created for this direction.
        rtl.setLayoutDirection(Qt::RightToLeft);
        rtl.setLeading(PageFrame::Leading::Back);
        const QImage left = ltr.leadingButton()->icon().pixmap(24).toImage();
        const QImage right = rtl.leadingButton()->icon().pixmap(24).toImage();
        // Guards the next check: a symmetrical or empty picture would equal its own mirror image
        // and pass without any mirroring.
        QVERIFY(left != right);
        QCOMPARE(right, left.mirrored(true, false));
    }

    void leadingCanBeSwitchedOff()
    {
        PageFrame frame;
        frame.setLeading(PageFrame::Leading::None);
        // With no leading button the accessor returns null, so callers must check it. Switching
        // back to Back creates the button again.
        QVERIFY(!frame.leadingButton());
        frame.setLeading(PageFrame::Leading::Back);
        QCOMPARE(frame.leadingButton()->objectName(), QStringLiteral("backButton"));
    }

    // A centred title stands in the middle of the bar even with actions on one side only.
    void centredTitleStandsInTheMiddleOfTheBar()
    {
        PageFrame frame;
        frame.setTitle(QStringLiteral("Receipt"));
        frame.setTitleCentered(true);
        // No leading button and one action make the bar lopsided on purpose; a title centred only
        // in the space left over would stand too far left.
        frame.setLeading(PageFrame::Leading::None);
        auto* save = new toolkit::TextButton(QStringLiteral("Save"));
        frame.addAction(save);
        frame.resize(430, 600);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QLabel* title = frame.titleLabel();
        const int centre = title->mapTo(&frame, title->rect().center()).x();
        // The middle of a 430 wide frame is 215, and 2 pixels either way allow for rounding. The
        // measured centre is printed on failure.
        QVERIFY2(std::abs(centre - frame.width() / 2) <= 2, qPrintable(QString::number(centre)));
        QVERIFY(save->mapTo(&frame, QPoint(0, 0)).x() > frame.width() / 2);
    }

    // A title too long for a phone's bar takes a smaller type before it is cut; a short one keeps
    // the bar's size.
    void longTitleShrinksBeforeItIsCut_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("smaller");
        QTest::newRow("short") << QStringLiteral("Orders") << false;
        QTest::newRow("report name") << QStringLiteral("Отчет о продажах по сотрудникам") << true;
    }
    void longTitleShrinksBeforeItIsCut()
    {
        QFETCH(QString, title);
        QFETCH(bool, smaller);
        host->resize(360, 800);  // a small phone
        Navigator::instance().offAllNamed(QStringLiteral("/detail"));
        PageFrame* frame = current();
        QVERIFY(frame);
        QLabel* label = frame->titleLabel();
        // Read while the title is still the short route name "/detail", so it is the bar's full
        // size against which the new title is compared.
        const int full = label->font().pixelSize();
        frame->setTitle(title);
        QTRY_VERIFY(label->width() > 0);
        QCOMPARE(label->font().pixelSize() < full, smaller);
        // The whole title has to fit at the size chosen, so a smaller type that still cuts the
        // text fails too.
        QVERIFY(label->fontMetrics().horizontalAdvance(title) <= label->contentsRect().width());
        QCOMPARE(frame->title(), title);
    }

    // In a window of another colour the page is white, its bar stays at the top, and a body that
    // cannot grow (a lone indicator) stands in the middle of the room below the bar.
    void pageIsWhiteAndKeepsItsBarOnTop_data()
    {
        QTest::addColumn<bool>("fixedBody");
        QTest::newRow("growing body") << false;
        QTest::newRow("fixed body") << true;
    }
    void pageIsWhiteAndKeepsItsBarOnTop()
    {
        QFETCH(bool, fixedBody);
        QWidget window;
        QPalette grey = window.palette();
        // The window is grey, so white pixels below the bar can come only from the page itself.
        grey.setColor(QPalette::Window, QColor(0xEF, 0xEF, 0xEF));
        window.setPalette(grey);
        window.resize(430, 600);
        auto* frame = new PageFrame(&window);
        frame->resize(430, 600);
        frame->setBarColors(Qt::red, Qt::black);
        // A shade under the bar would tint the pixel tested 5 rows below it.
        frame->setBarElevated(false);
        auto* body = fixedBody ? new FixedSquare : new QWidget;
        if (fixedBody) {
            // A plain widget paints no background of its own unless this is set; without it the
            // blue would not show.
            body->setAutoFillBackground(true);
            QPalette blue = body->palette();
            blue.setColor(QPalette::Window, Qt::blue);
            body->setPalette(blue);
        }
        frame->setBody(body);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage image = window.grab().toImage();
        const int bar = frame->titleBar()->height();
        QCOMPARE(image.pixelColor(200, 0), QColor(Qt::red));
        QCOMPARE(image.pixelColor(200, bar - 1), QColor(Qt::red));
        QCOMPARE(image.pixelColor(5, bar + 5), QColor(Qt::white));
        QCOMPARE(image.pixelColor(425, 595), QColor(Qt::white));
        // The middle of the room below the bar: with a bar of 56 this is (56 + 600) / 2 = 328. A
        // 36 pixel square centred there covers the point; a growing body shows the white page.
        QCOMPARE(image.pixelColor(215, (bar + 600) / 2), fixedBody ? QColor(Qt::blue) : QColor(Qt::white));
    }

    // The shade under the bar is drawn, yet a screen reader walking the page meets no node of
    // it: nothing without a name lies in the strip under the bar.
    void barShadowIsNoNodeOfTheTree()
    {
        auto& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/orders"));
        nav.toNamed(QStringLiteral("/detail"));
        PageFrame* frame = current();
        QVERIFY(frame);
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
        QTRY_COMPARE(frame->mapTo(host.get(), QPoint(0, 0)), QPoint(0, 0));
        const int bar = frame->titleBar()->height();
        const QImage shot = host->grab().toImage();
        // The grabbed image is in device pixels, so the row is scaled: a bar of 56 at ratio 2
        // gives row 112, the first one below the bar. White would be 255, so anything under 250 is
        // a shade.
        QVERIFY2(qGray(shot.pixel(200, qRound(bar * shot.devicePixelRatio()))) < 250, "no shade is drawn under the bar");

        // Accessible nodes report screen coordinates, so the strip of 4 pixels under the bar is
        // mapped to global ones.
        const QRect strip(frame->mapToGlobal(QPoint(0, bar)), QSize(frame->width(), 4));
        const QStringList silent = testsupport::namelessNodesWithin(QAccessible::queryAccessibleInterface(host.get()), strip);
        QVERIFY2(silent.isEmpty(), qPrintable(silent.join(QLatin1Char('\n'))));
    }

    void bodyFillsTheRestBelowTheBar()
    {
        PageFrame frame;
        auto* body = new QLabel(QStringLiteral("body"));
        frame.setBody(body);
        frame.resize(430, 600);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // The body touches the bar and the frame's edges with no margin: its height is 600 less
        // the bar.
        QCOMPARE(body->geometry(), QRect(0, frame.titleBar()->height(), 430, 600 - frame.titleBar()->height()));
        auto* other = new QLabel(QStringLiteral("other"));
        QPointer<QLabel> old(body);
        frame.setBody(other);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // setBody() disposes of the body it replaces, so a caller must not use the old pointer
        // afterwards. The new one gets its height when the layout runs, hence the retried check.
        QVERIFY(old.isNull());
        QTRY_COMPARE(other->height(), 600 - frame.titleBar()->height());
    }
};

// Creates the QApplication that the widgets, fonts and grabbed images in these tests need.
QTEST_MAIN(TestPageFrame)
#include "tst_page_frame.moc"
