/*
 * Puts a PagedListView through its page loads, pulls and row changes, reading the outcome from its
 * inner list and its gate. The test hands over its loading and failed flags by address and its
 * work as callbacks, so those locals are declared before the view and outlive it. What a call
 * starts is checked at once, while what follows a settled future is waited for. The last test
 * needs no paging and presses a row in a bare ListContainer.
 */
#include "support/EventQueue.h"
#include "toolkit/Debouncer.h"
#include "toolkit/ListContainer.h"
#include "widget/EmptyInbox.h"
#include "widget/ListPageLoadGate.h"
#include "widget/PagedListView.h"

#include <QLabel>
#include <QtTest>

class TestPagedListView : public QObject {
    Q_OBJECT

    static toolkit::ListContainer::RowDelegate rows()
    {
        toolkit::ListContainer::RowDelegate d;
        d.create = [](int) -> QWidget* {
            auto* l = new QLabel;
            // Twenty such rows make 800 px, twice the height of the 400 px view, so the list in
            // the paging test has something to scroll.
            l->setFixedHeight(40);
            return l;
        };
        // The text is set here and not in create, so a label that is bound again takes the text of
        // its new row. The cast holds because create returns nothing but a QLabel.
        d.bind = [](QWidget* w, int row) { static_cast<QLabel*>(w)->setText(QStringLiteral("row %1").arg(row)); };
        return d;
    }

private slots:
    void furtherPageKeepsTheRowsWhileItsOwnFlagIsSet()
    {
        RxBool loading(false), failed(false);
        // Stays unresolved until the test says so, which holds the view in its loading state
        // without any timing.
        Promise<Done> page;
        int asked = 0;
        PagedListView::Options o;
        o.loading = &loading;
        o.failed = &failed;
        o.loadMore = [&] { ++asked; return page.future(); };
        o.loadThreshold = 0;
        PagedListView view(o);
        view.resize(300, 400);
        view.setDelegate(rows());
        view.showRows(20);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.list()->loadMore();
        QCOMPARE(asked, 1);
        QVERIFY(view.isLoadingMore());
        // The page's loading flag is still false here: a further page is tracked by isLoadingMore
        // alone, so the gate keeps the rows on show.
        QCOMPARE(view.gate()->showing(), ListPageLoadGate::Showing::Content);
        view.list()->loadMore();  // nothing while one runs
        QCOMPARE(asked, 1);
        page.resolve(Done {});
        QTRY_VERIFY(!view.isLoadingMore());
        QTRY_COMPARE(view.list()->footerState(), toolkit::ListContainer::FooterState::Idle);
    }

    void emptyListShowsTheInboxAndPullStillWorks()
    {
        RxBool loading(false), failed(false);
        int refreshed = 0;
        PagedListView::Options o;
        o.loading = &loading;
        o.failed = &failed;
        o.refresh = [&] { ++refreshed; return Future<Done>::ready(Done {}); };
        PagedListView view(o);
        view.resize(300, 400);
        view.setDelegate(rows());
        view.showRows(0);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto* inbox = view.findChild<EmptyInbox*>();
        QVERIFY(inbox && inbox->isVisible());
        view.list()->refresh();
        QCOMPARE(refreshed, 1);
        QTRY_VERIFY(!view.list()->isRefreshing());  // at once by default
    }

    void pullEndsAfterTheFixedTime()
    {
        RxBool loading(false), failed(false);
        PagedListView::Options o;
        o.loading = &loading;
        o.failed = &failed;
        o.refresh = [] { return Future<Done>::ready(Done {}); };
        o.pullEnd = PagedListView::PullEnd::AfterFixedTime;
        o.pullMs = 150;
        PagedListView view(o);
        view.setDelegate(rows());
        view.show();
        view.list()->refresh();
        QVERIFY(view.list()->isRefreshing());
        // The refresh has settled (only queued events run, no timer): the indicator turns on for
        // its fixed time, then stops.
        testsupport::sendQueuedEventsOnly();
        // The future was ready from the start, so the one delay pending is the fixed time itself.
        // The count belongs to no particular view, so a delay left over from elsewhere would show
        // up here too.
        QCOMPARE(toolkit::delaysPending(), 1);
        QVERIFY(view.list()->isRefreshing());
        QTRY_VERIFY(!view.list()->isRefreshing());
        QCOMPARE(toolkit::delaysPending(), 0);
    }

    void changedRowsAreBoundAgainAndAppendedOnesAdded()
    {
        RxBool loading(false), failed(false);
        PagedListView::Options o;
        o.loading = &loading;
        o.failed = &failed;
        PagedListView view(o);
        view.resize(300, 400);
        view.setDelegate(rows());
        view.showRows(3);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.showRows(5, 5);
        QCOMPARE(view.list()->rowCount(), 5);
        // The first argument is the new total, not an addition: (5, 5) over 3 rows gives 5, and
        // (6, 1) then gives 6.
        view.showRows(6, 1);
        QCOMPARE(view.list()->rowCount(), 6);
        view.showRows(0);
        QCOMPARE(view.list()->rowCount(), 0);
    }

    void pressedRowIsShadedUntilRelease()
    {
        toolkit::ListContainer list;
        list.resize(300, 400);
        list.setDelegate(rows());
        list.setRowCount(5);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QWidget* row = list.rowWidget(1);
        QVERIFY(row);
        // geometry() is relative to the row's parent, and the point is used as it is on the
        // viewport, so the two must share an origin.
        const QPoint at = row->geometry().center();
        QTest::mousePress(list.viewport(), Qt::LeftButton, {}, at);
        QVERIFY(list.isPressHighlightShown());
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, at);
        QVERIFY(!list.isPressHighlightShown());
    }
};

QTEST_MAIN(TestPagedListView)
#include "tst_paged_list_view.moc"
