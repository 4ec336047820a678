/*
 * Tests the side menu, the dialog, the load gate and the paged list as a user meets them, through
 * real clicks and scrolling. Before each test, init() builds a new host widget and hands it to the
 * shared Navigator with a few stub routes; cleanup() resets the Navigator before that host goes
 * away. One HomeController serves the whole run, so the menu tests set its user before they build
 * a drawer. Time is faked: DoubleTapGuard reads a counter that moves only when the code here adds
 * to it.
 */
#include "services/session/HomeController.h"
#include "support/EventQueue.h"
#include "support/LineBreaks.h"
#include "support/Screenshots.h"
#include "toolkit/ListContainer.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "toolkit/Rx.h"
#include "utils/input/DoubleTapGuard.h"
#include "widget/ListPageLoadGate.h"
#include "widget/LoadRetryIcon.h"
#include "widget/NavigationDrawer.h"
#include "widget/tfDiaLog.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using toolkit::Navigator;
using toolkit::Registry;

namespace {

// Stands in for the controller of each stub route. The count is static because it has to outlive
// the controllers it counts: tests read it after a page is gone to tell whether navigation really
// closed one.
class PageController : public toolkit::Controller {
    Q_OBJECT
public:
    static inline int closed = 0;
    void onClose() override { ++closed; }
};

toolkit::RouteEntry simplePage(const char* name)
{
    toolkit::RouteEntry p;
    p.name = QString::fromLatin1(name);
    p.binding = [] { Registry::instance().lazyPut<PageController>([] { return new PageController; }); };
    p.page = [] {
        auto* w = new QWidget;
        // The binding only registers a factory; this lookup makes the controller exist. Without it
        // there would be nothing to close, and the counts of closed controllers would prove
        // nothing.
        toolkit::find<PageController>();
        return w;
    };
    return p;
}

// Returns the entries' accessible names in the order of the drawer's object tree, so comparing the
// list checks the order of the menu as well as its content.
QStringList entryLabels(QWidget* drawer)
{
    QStringList labels;
    for (QWidget* w : drawer->findChildren<QWidget*>(QStringLiteral("menuEntry")))
        labels << w->accessibleName();
    return labels;
}

}  // namespace

class TestShellParts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // This pointer is used by the tests for the whole run, so the controller must stay
        // registered between them. A user set by one test is still there in the next unless that
        // test replaces it.
        home = Registry::instance().put(new HomeController, true);
        // The guard's clock is replaced by the test's own counter, so double-tap checks depend on
        // no real delay.
        DoubleTapGuard::clockMs() = [this] { return now; };
    }
    void init()
    {
        // Ten seconds is far beyond the guard's 200 ms, so a tap made at the end of one test
        // cannot cause the first tap of the next to be refused.
        now += 10'000;
        host = std::make_unique<QWidget>();
        host->resize(1000, 700);
        host->show();
        auto& nav = Navigator::instance();
        nav.setHost(host.get());
        nav.setRoutes({simplePage("/login"), simplePage("/sale"), simplePage("/inventroy"), simplePage("/no-pay-order-list"),
                       simplePage("/setting")});
        // Zeroed for each test because the static count would otherwise carry over closings from
        // earlier tests.
        PageController::closed = 0;
    }
    void cleanup()
    {
        // The order matters: the Navigator lets go of its pages first, then objects waiting in
        // deleteLater() are destroyed, and only then the host. The deferred deletes are sent by
        // hand because no event loop is sure to run between tests.
        Navigator::instance().resetForTests();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        host.reset();
    }

    void drawerShowsGrantedEntriesInMenuOrder()
    {
        UserDetail user;
        user.loginName = QStringLiteral("owner@demo");
        // The granted ids sit at different depths: 151 two levels down, 145 three levels down and
        // later in the text. The expected list still puts the entry for 145 first, so the order
        // comes from the menu and not from this data. Ids 1, 2 and 3 only group others and add no
        // entry, and the settings entry appears without any grant.
        user.menuDtoList = Json::parse(R"([{"id":1,"menuDtoList":[{"id":151}]},{"id":2,"menuDtoList":[{"id":3,"menuDtoList":[{"id":145}]}]}])");
        home->userDetail = user;
        NavigationDrawer drawer;
        QCOMPARE(entryLabels(&drawer), QStringList({QStringLiteral("未付款订单"), QStringLiteral("库存管理"), QStringLiteral("设置")}));
        QCOMPARE(drawer.findChild<QLabel*>(QStringLiteral("drawerLoginName"))->accessibleName(), QStringLiteral("owner@demo"));

        // Granted, but this build has no such screen: no entry leads to a blank page.
        user.menuDtoList = Json::parse(R"([{"id":146}])");
        home->userDetail = user;
        NavigationDrawer unbuilt;
        QCOMPARE(entryLabels(&unbuilt), QStringList({QStringLiteral("设置")}));

        // With no user at all the drawer must still build, and it offers the settings entry alone.
        home->userDetail.reset();
        NavigationDrawer empty;
        QCOMPARE(entryLabels(&empty), QStringList({QStringLiteral("设置")}));
    }

    // A login name too long for the header breaks inside the address and ends in "…" on its
    // second line; it is never cut mid-letter at the edge.
    void longLoginNameTakesTwoLinesWithAnEllipsis()
    {
        UserDetail user;
        user.loginName = QStringLiteral("owner.with.a.rather.long.mailbox.name@demo.quilmar.example.and.more.example");
        home->userDetail = user;
        NavigationDrawer drawer;
        // The drawer gets its natural width, since that width decides where the login name breaks.
        drawer.resize(drawer.sizeHint().width(), 700);
        drawer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&drawer));
        auto* name = drawer.findChild<QLabel*>(QStringLiteral("drawerLoginName"));
        // The line break is part of the label's text, so splitting on it gives the lines as laid
        // out. The full name stays available as the accessible name, which is checked last.
        const QStringList lines = name->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].startsWith(QStringLiteral("owner.with")));
        QVERIFY(lines[1].endsWith(QChar(0x2026)));
        for (const QString& line : lines)
            QVERIFY(name->fontMetrics().horizontalAdvance(line) <= name->contentsRect().width());
        // Both lines must fit the label's height as well; the extra 1 allows for a pixel of
        // rounding.
        QVERIFY(name->fontMetrics().lineSpacing() * 2 <= name->contentsRect().height() + 1);
        QCOMPARE(name->accessibleName(), user.loginName);
    }

    // An address that takes two lines in the header breaks before its "@" or a ".", not inside
    // one of its words, and shows whole.
    void loginNameBreaksBeforeItsAt()
    {
        UserDetail user;
        user.loginName = QStringLiteral("owner.account@demo-shop.example.com");
        home->userDetail = user;
        NavigationDrawer drawer;
        drawer.resize(drawer.sizeHint().width(), 700);
        drawer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&drawer));
        auto* name = drawer.findChild<QLabel*>(QStringLiteral("drawerLoginName"));
        QStringList cut;
        const QStringList lines = testsupport::linesDrawnBy(name, &cut);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" / "))));
        QCOMPARE(lines.size(), 2);
        int inside = 0;
        const QStringList faults = testsupport::lineBreakFaults(testsupport::BreakRule::Address, user.loginName, lines, &inside);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n')) + QStringLiteral("\nlines: ") + lines.join(QStringLiteral(" | "))));
        // Two lines have one break between them, and it has to fall inside the address, so the
        // rule check above had a break to judge.
        QCOMPARE(inside, 1);
    }

    void tappingCurrentEntryOnlyClosesTheMenu()
    {
        UserDetail user;
        user.menuDtoList = Json::parse(R"([{"id":144},{"id":151}])");
        home->userDetail = user;
        auto& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/sale"));
        // Kept to compare by pointer: the same widget must still be current after the tap, which a
        // page rebuilt for the same route would fail.
        QWidget* page = nav.currentPage();
        NavigationDrawer::open();
        QVERIFY(nav.isPopupOpen());
        auto* drawer = host->findChild<NavigationDrawer*>();
        auto rows = drawer->findChildren<QWidget*>(QStringLiteral("menuEntry"));
        QTest::mouseClick(rows.at(0), Qt::LeftButton);  // "销售": the current screen
        QVERIFY(!nav.isPopupOpen());
        QCOMPARE(nav.currentPage(), page);
        QCOMPARE(PageController::closed, 0);

        NavigationDrawer::open();
        // The drawer closed above may still be a child of the host until its deferred delete runs,
        // so the newest one is taken from the end of the list.
        drawer = host->findChildren<NavigationDrawer*>().last();
        rows = drawer->findChildren<QWidget*>(QStringLiteral("menuEntry"));
        QTest::mouseClick(rows.at(1), Qt::LeftButton);  // "库存管理"
        // The chosen screen takes the place of the sale page instead of stacking on it, so exactly
        // one controller has closed.
        QCOMPARE(nav.stack(), QStringList {QStringLiteral("/inventroy")});
        QCOMPARE(PageController::closed, 1);
        QVERIFY(!nav.isPopupOpen());
    }

    // With the stack a user really has (the sign-in page beneath the landing screen), a press
    // and its release on the current screen's entry close the menu and nothing else; a press held
    // on any entry keeps the menu open, and its release opens that entry.
    void heldEntriesActOnReleaseOverARealStack_data()
    {
        // Row 0 is the entry of the screen already showing and leaves the stack as it was. Row 1
        // replaces only the top of the stack, so the sign-in page stays beneath it.
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("stackAfter");
        QTest::newRow("current") << 0 << QStringList {QStringLiteral("/login"), QStringLiteral("/sale")};
        QTest::newRow("other") << 1 << QStringList {QStringLiteral("/login"), QStringLiteral("/inventroy")};
    }
    void heldEntriesActOnReleaseOverARealStack()
    {
        QFETCH(int, row);
        QFETCH(QStringList, stackAfter);
        UserDetail user;
        user.menuDtoList = Json::parse(R"([{"id":144},{"id":151}])");
        home->userDetail = user;
        auto& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/login"));
        nav.toNamed(QStringLiteral("/sale"));
        NavigationDrawer::open();
        auto* drawer = host->findChild<NavigationDrawer*>();
        QWidget* entry = drawer->findChildren<QWidget*>(QStringLiteral("menuEntry")).at(row);
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
        const QPoint at = entry->rect().center();
        QTest::mousePress(entry, Qt::LeftButton, {}, at);
        QVERIFY2(nav.isPopupOpen(), "a held press closed the menu");
        // Checked between press and release, because navigation on the press would otherwise look
        // the same as navigation on the release.
        QCOMPARE(nav.stack(), (QStringList {QStringLiteral("/login"), QStringLiteral("/sale")}));
        // The entry is not used after this: releasing closes the menu, which may destroy it.
        QTest::mouseRelease(entry, Qt::LeftButton, {}, at);
        QCOMPARE(nav.stack(), stackAfter);
        QVERIFY(!nav.isPopupOpen());
    }

    void dialogWidth_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("width");
        // The rows fit 88% of the window's width held between 320 and 400: a window of 400 gives
        // 352, one of 300 would give 264 and is raised to 320, and one of 1000 would give 880 and
        // is cut to 400.
        QTest::newRow("300") << 300 << 320;
        QTest::newRow("400") << 400 << 352;
        QTest::newRow("1000") << 1000 << 400;
    }
    void dialogWidth()
    {
        QFETCH(int, window);
        QFETCH(int, width);
        QCOMPARE(tfDiaLog::maxWidthFor(window), width);
    }

    void dialogClosesBeforeItsActionAndGuardsDoubleTaps()
    {
        auto& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/sale"));
        // Starts as true so that the last check fails if the action never runs. The action records
        // whether the dialog was still open at the moment it was called.
        bool popupOpenDuringAction = true;
        int confirmed = 0;
        auto* dialog = new tfDiaLog([&] { popupOpenDuringAction = nav.isPopupOpen(); ++confirmed; }, nullptr,
                                    QStringLiteral("Delete it?"), 1, QStringLiteral("Delete"));
        tfDiaLog::show(dialog);
        QVERIFY(nav.isPopupOpen());
        // A tap outside does not close it.
        QTest::mouseClick(host->findChild<QWidget*>(QStringLiteral("popupBarrier")), Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(nav.isPopupOpen());

        auto buttons = dialog->findChildren<QPushButton*>();
        QPushButton* confirm = nullptr;
        for (auto* b : buttons)
            if (b->text() == QStringLiteral("确定27"))
                confirm = b;
        QVERIFY(confirm);
        now += 100;  // within 200 ms of the previous guarded tap
        // Calling the guard directly counts as a tap at time 0. The clicks follow at 150, 300 and
        // 550 ms. The one at 300 is refused although 300 ms have passed since the first tap,
        // because the refused tap at 150 restarted the wait. Only the last gap, 250 ms, is longer
        // than 200.
        DoubleTapGuard::allows();
        now += 150;
        QTest::mouseClick(confirm, Qt::LeftButton);
        QCOMPARE(confirmed, 0);
        QVERIFY(nav.isPopupOpen());
        now += 150;  // 150 ms after the refused tap: refused again
        QTest::mouseClick(confirm, Qt::LeftButton);
        QCOMPARE(confirmed, 0);
        now += 250;
        QTest::mouseClick(confirm, Qt::LeftButton);
        QCOMPARE(confirmed, 1);
        QVERIFY(!popupOpenDuringAction);
    }

    void typeTwoDialogHasTitleAndOneButton()
    {
        // Type 2 with an empty content string: the dialog has no content label, and a single
        // button is left to close it.
        auto* dialog = new tfDiaLog(nullptr, nullptr, QString(), 2, QStringLiteral("Saved"), QStringLiteral("OK"));
        tfDiaLog::show(dialog);
        QCOMPARE(dialog->findChildren<QPushButton*>().size(), 1);
        QVERIFY(!dialog->findChild<QLabel*>(QStringLiteral("dialogContent")));
        testsupport::saveScreenshot(*host, QStringLiteral("velmora_dialog"));
    }

    // The dialog is as tall as its text: a text that fits shows no scroll bar; one taller than the
    // window scrolls, and its buttons can be scrolled into view.
    void dialogScrollsOnlyWhenItsTextOverflows_data()
    {
        // The first column counts sentences, not drawn lines; how they wrap depends on the
        // window's width.
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("windowHeight");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("one line") << 1 << 700 << false;
        QTest::newRow("two lines, phone") << 2 << 800 << false;
        QTest::newRow("a few lines, phone") << 4 << 800 << false;
        QTest::newRow("taller than the window") << 60 << 700 << true;
    }
    void dialogScrollsOnlyWhenItsTextOverflows()
    {
        QFETCH(int, lines);
        QFETCH(int, windowHeight);
        QFETCH(bool, scrolls);
        // The pages' host inside the window, as the client has it.
        QWidget window;
        // A height of 800 also selects the narrow phone width of 430; the other rows use 1000. A
        // new row with another height therefore gets the wide window.
        window.resize(windowHeight == 800 ? 430 : 1000, windowHeight);
        auto* pages = new QWidget(&window);
        pages->resize(window.size());
        window.show();
        // For this test the host is a child of the window and not a window itself, so the dialog
        // has to take its limits from the host it is given.
        Navigator::instance().setHost(pages);
        QStringList text {QStringLiteral("Are you sure you want to receive items?")};
        for (int i = 1; i < lines; ++i)
            text << QStringLiteral("The inventory of items will be updated.");
        auto* dialog = new tfDiaLog(nullptr, nullptr, text.join(QLatin1Char(' ')), 1, QStringLiteral("Inventory required?"),
                                    QStringLiteral("Save"));
        tfDiaLog::show(dialog);
        testsupport::runQueuedEvents();  // the deferred layout passes
        testsupport::flushLayouts();
        auto* scroll = dialog->findChild<QScrollArea*>();
        QCOMPARE(scroll->verticalScrollBar()->isVisible(), scrolls);
        QVERIFY(dialog->height() <= pages->height());
        auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("dialogConfirm"));
        // When nothing overflows this moves nothing, so the check below then shows that the button
        // was in view from the start. For the long text it shows that scrolling brings the whole
        // button into view.
        scroll->ensureWidgetVisible(confirm);
        const QRect inViewport(confirm->mapTo(scroll->viewport(), QPoint()), confirm->size());
        QVERIFY(scroll->viewport()->rect().contains(inViewport));
        if (!scrolls) {
            // The whole column shows: its width is the dialog's, nothing is hidden below.
            QCOMPARE(scroll->widget()->width(), dialog->width());
            QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
        }
        testsupport::saveScreenshot(window, QStringLiteral("velmora_dialog_") + QString::number(lines));
        // The window and its pages widget are destroyed when this function returns, so the
        // Navigator has to drop them and go back to the shared host first.
        Navigator::instance().resetForTests();
        Navigator::instance().setHost(host.get());
    }

    void loadGateFollowsFlags()
    {
        RxBool loading(true);
        RxBool failed(false);
        int retries = 0;
        // The gate is given pointers to both flags, so they are declared before it and outlive it.
        ListPageLoadGate gate(&loading, &failed, [&] { ++retries; }, new QLabel(QStringLiteral("rows")));
        gate.show();
        QCOMPARE(gate.showing(), ListPageLoadGate::Showing::Loading);
        loading = false;
        // Assigning the flags is enough: the gate must follow at once, with no call to it and no
        // event processing in between.
        failed = true;
        QCOMPARE(gate.showing(), ListPageLoadGate::Showing::Failed);
        auto* retry = gate.findChild<LoadRetryIcon*>();
        // The callback only counts and leaves the failed flag set, so the icon is still there for
        // the second click. The fake clock does not move between the two, so the guard lets just
        // the first one through.
        QTest::mouseClick(retry, Qt::LeftButton);
        QTest::mouseClick(retry, Qt::LeftButton);  // same instant: refused
        QCOMPARE(retries, 1);
        failed = false;
        QCOMPARE(gate.showing(), ListPageLoadGate::Showing::Content);
    }

    // Position alone asks for the next page near the end; a list that fits its window has no
    // end to scroll to and never asks, even when turned or scrolled (the guard under test).
    void scrollNearTheEndAsksForMore()
    {
        int asked = 0;
        auto makeList = [&asked](int rows) {
            auto list = std::make_unique<toolkit::ListContainer>();
            list->resize(200, 300);
            // Turned off so that a request can come only from the scroll position, which is what
            // this test measures.
            list->setLoadWhenPulledPastTheEnd(false);
            toolkit::ListContainer::RowDelegate delegate;
            delegate.create = [](int) -> QWidget* {
                auto* row = new QLabel;
                row->setFixedHeight(40);
                return row;
            };
            delegate.bind = [](QWidget* row, int index) { static_cast<QLabel*>(row)->setText(QString::number(index)); };
            list->setDelegate(delegate);
            // Returns a future that is already finished, so no load is left pending in the list.
            list->setOnLoad([&asked]() -> Future<Done> {
                ++asked;
                return Future<Done>::ready(Done {});
            });
            list->setRowCount(rows);
            list->show();
            return list;
        };

        // 200 rows of 40 pixels make about 8000 in a view of 300. An offset of 10 is far from the
        // end and must not ask, while 100 short of the maximum must ask once.
        auto list = makeList(200);
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        QScrollBar* bar = list->verticalScrollBar();
        bar->setValue(10);
        QCOMPARE(asked, 0);
        bar->setValue(bar->maximum() - 100);
        // Retries for a while, since the request may come from a later pass of the event loop.
        QTRY_COMPARE(asked, 1);

        asked = 0;
        auto small = makeList(1);
        QVERIFY(QTest::qWaitForWindowExposed(small.get()));
        QCOMPARE(small->verticalScrollBar()->maximum(), 0);
        // An angle of -360 is three wheel notches downwards. The single row of 40 pixels fits the
        // view of 300, so the scroll range is 0 and the turn must not count as reaching the end.
        QWheelEvent down(QPointF(50, 20), small->mapToGlobal(QPointF(50, 20)), QPoint(), QPoint(0, -360), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(small->viewport(), &down);
        QCOMPARE(asked, 0);
    }

private:
    std::unique_ptr<QWidget> host;
    HomeController* home = nullptr;
    // Fake time in milliseconds. It is only ever added to, so the guard never sees time run
    // backwards.
    qint64 now = 1'000'000'000;
};

// The moc output is included below because classes with Q_OBJECT are defined in this source file
// and not in a header.
QTEST_MAIN(TestShellParts)
#include "tst_shell_parts.moc"
