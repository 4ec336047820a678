/*
 * Checks the bookkeeping behind lists that load page by page. A PagedQuery hands out a ticket from
 * fresh(), next() or reloadAll(), and the caller gives it back to succeeded() or failed(), which
 * settles the page count. DayGroups gathers the rows into day sections and reports from which flat
 * index a view has to be refreshed.
 */
#include "utils/dates/DayGroups.h"
#include "utils/requests/PagedQuery.h"

#include <QtTest>

class TestPagedQuery : public QObject {
    Q_OBJECT
private slots:
    // Pages asked for as the user reaches the end, for a total.
    void asksOnlyWhileBelowTheTotal_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<QList<int>>("pages");
        // A page holds 20 rows. With a total of 45, two pages cover 40, so page 3 is asked for;
        // after it 60 is past the total and next() gives nothing.
        QTest::newRow("45") << 45 << QList<int> {2, 3};
        QTest::newRow("20") << 20 << QList<int> {};
        QTest::newRow("21") << 21 << QList<int> {2};
        QTest::newRow("0") << 0 << QList<int> {};
    }
    void asksOnlyWhileBelowTheTotal()
    {
        QFETCH(int, total);
        QFETCH(QList<int>, pages);
        PagedQuery q;
        const auto first = q.fresh();
        q.succeeded(first, total);
        QList<int> asked;
        while (auto t = q.next()) {
            asked << t->page;
            QCOMPARE(t->generation, first.generation);
            QVERIFY(!t->first);
            q.succeeded(*t, total);
        }
        QCOMPARE(asked, pages);
    }

    void failedFurtherPageIsAskedAgain()
    {
        PagedQuery q;
        q.succeeded(q.fresh(), 45);
        const auto two = *q.next();
        // pageNum() counts loaded pages, so the failure leaves it at 1 and page 2 comes up again.
        q.failed(two);
        QCOMPARE(q.pageNum(), 1);
        QCOMPARE(q.next()->page, 2);
    }

    void freshQueryDropsTheOlderGeneration()
    {
        PagedQuery q;
        q.succeeded(q.fresh(), 45);
        const auto two = *q.next();
        QVERIFY(q.cancelToken());
        const CancelToken twosToken = *q.cancelToken();  // the request of page 2 went out with it
        const auto again = q.fresh();
        QVERIFY(!q.isCurrent(two));
        QVERIFY(q.isCurrent(again));
        QVERIFY(twosToken.isCancelled());  // the older request is ended, not just ignored
        QVERIFY(q.cancelToken() && !(*q.cancelToken() == twosToken));
        QVERIFY(!q.cancelToken()->isCancelled());
        q.failed(two);  // a late failure of the dropped page changes nothing
        QCOMPARE(q.pageNum(), 1);
    }

    void reloadAllAsksEveryLoadedPageAtOnce()
    {
        PagedQuery q;
        q.succeeded(q.fresh(), 100);
        q.succeeded(*q.next(), 100);
        q.succeeded(*q.next(), 100);
        // Three pages are loaded, so one request for page 1 with size 3 x 20 = 60 refreshes them
        // together. Its success has to leave the count at 3, or the next page would not be 4.
        const auto all = q.reloadAll();
        QCOMPARE(all.page, 1);
        QCOMPARE(all.size, 60);
        q.succeeded(all, 100);
        QCOMPARE(q.next()->page, 4);
    }

    void dayGroupsMergeAReappearingDayAndDropRepeats()
    {
        DayGroups<QString> g;
        QVERIFY(g.add("12", "a", "1"));
        QVERIFY(g.add("11", "b", "2"));
        QCOMPARE(g.takeChangedFrom(), 0);  // everything is new after clear
        const int before = g.size();
        QVERIFY(g.add("12", "c", "3"));    // joins the first section
        // The key decides what is a repeat, so this row is refused although its text differs.
        QVERIFY(!g.add("12", "a again", "1"));
        QVERIFY(g.add("13", "d"));         // no key: never de-duplicated
        QVERIFY(g.add("13", "d"));
        QCOMPARE(g.groups().size(), size_t(3));
        QCOMPARE(g.groups()[0].rows, (std::vector<QString> {"a", "c"}));
        // The earlier call reset the mark. The flat rows were #12, a, #11, b, so c went in at
        // index 2, and the later appends do not raise it.
        QCOMPARE(g.takeChangedFrom(), 2);  // header 12, a, then c moved what followed
        QVERIFY(before < g.size());
        QStringList flat;
        for (int i = 0; i < g.size(); ++i)
            flat << (g.entry(i).kind == DayGroups<QString>::Kind::Header ? "#" + g.groupOf(i).day : g.rowAt(i));
        QCOMPARE(flat, (QStringList {"#12", "a", "c", "#11", "b", "#13", "d", "d"}));
        g.add("13", "e");
        QCOMPARE(g.takeChangedFrom(), g.size());  // appended only
    }
};

QTEST_GUILESS_MAIN(TestPagedQuery)
#include "tst_paged_query.moc"
