#include "toolkit/Debouncer.h"
#include "toolkit/TextEditingController.h"

#include <QElapsedTimer>
#include <QtTest>

class TestDebouncer : public QObject {
    Q_OBJECT
private:
    qint64 m_now = 0;

private slots:
    void init()
    {
        m_now = 0;
        toolkit::Debouncer::clockMs() = [this] { return m_now; };
    }
    void cleanup()
    {
        QElapsedTimer started;
        started.start();
        toolkit::Debouncer::clockMs() = [started] { return started.elapsed(); };
    }

    void burstOfChangesRunsOnceAfterTheLast()
    {
        QObject owner;
        toolkit::TextEditingController text;
        int runs = 0;
        QString seen;
        auto* d = toolkit::Debouncer::onChanges(&text, 80, [&] { ++runs; seen = text.text(); }, &owner);
        text.setText(QStringLiteral("a"));
        QCOMPARE(d->dueInMs(), qint64(80));
        m_now = 30;
        QCOMPARE(d->dueInMs(), qint64(50));
        text.setText(QStringLiteral("ab"));
        QCOMPARE(d->dueInMs(), qint64(80));  // the wait starts again
        m_now = 60;
        text.setText(QStringLiteral("abc"));
        m_now = 139;  // 79 ms after the last change: not quiet long enough
        QCOMPARE(d->dueInMs(), qint64(1));
        // Its timer (80 ms) wakes it before this later one (100 ms) fires: it looks at the clock
        // and waits on.
        bool woken = false;
        toolkit::delayed(&owner, 100).then(nullptr, [&](const Done&) { woken = true; });
        QTRY_VERIFY(woken);
        QCOMPARE(runs, 0);
        QVERIFY(d->isPending());
        m_now = 140;
        QTRY_COMPARE(runs, 1);
        QCOMPARE(seen, QStringLiteral("abc"));
        QVERIFY(!d->isPending());  // nothing left that could run it again
        QCOMPARE(d->dueInMs(), qint64(0));
    }

    void caretMoveAlsoCounts()
    {
        QObject owner;
        toolkit::TextEditingController text(QStringLiteral("abc"));
        int runs = 0;
        auto* d = toolkit::Debouncer::onChanges(&text, 20, [&] { ++runs; }, &owner);
        toolkit::TextEditingValue moved = text.value();
        moved.selectionBase = moved.selectionExtent = 1;
        text.setValue(moved);
        QVERIFY(d->isPending());
        m_now = 20;
        QTRY_COMPARE(runs, 1);
    }

    void cancelDropsThePendingRun()
    {
        QObject owner;
        int runs = 0;
        auto* d = new toolkit::Debouncer(20, [&] { ++runs; }, &owner);
        d->poke();
        QVERIFY(d->isPending());
        d->cancel();
        QVERIFY(!d->isPending());  // no timer left to wake it: it can never run
        m_now = 1000;
        // A later poke of another debouncer runs; the cancelled one stays quiet.
        int markerRuns = 0;
        auto* marker = new toolkit::Debouncer(20, [&] { ++markerRuns; }, &owner);
        marker->poke();
        m_now = 2000;
        QTRY_COMPARE(markerRuns, 1);
        QCOMPARE(runs, 0);
    }

    void delayedSettlesLaterAndNotAfterItsContext()
    {
        auto* context = new QObject;
        QElapsedTimer clock;
        clock.start();
        bool settled = false;
        toolkit::delayed(context, 50).then(nullptr, [&](const Done&) { settled = true; });
        QTRY_VERIFY(settled);
        QVERIFY(clock.elapsed() >= 45);
        bool late = false;
        toolkit::delayed(context, 20).then(nullptr, [&](const Done&) { late = true; });
        delete context;
        // A longer delay of a context that lives settles after the dropped one would have.
        QObject survivor;
        bool marker = false;
        toolkit::delayed(&survivor, 40).then(nullptr, [&](const Done&) { marker = true; });
        QTRY_VERIFY(marker);
        QVERIFY(!late);
    }
};

QTEST_GUILESS_MAIN(TestDebouncer)
#include "tst_debouncer.moc"
