#include "toolkit/Debouncer.h"
#include "toolkit/TextEditingController.h"

#include <QElapsedTimer>
#include <QtTest>

class TestDebouncer : public QObject {
    Q_OBJECT
private slots:
    void burstOfChangesRunsOnceAfterTheLast()
    {
        QObject owner;
        toolkit::TextEditingController text;
        int runs = 0;
        QString seen;
        toolkit::Debouncer::onChanges(&text, 80, [&] { ++runs; seen = text.text(); }, &owner);
        text.setText(QStringLiteral("a"));
        QTest::qWait(30);
        text.setText(QStringLiteral("ab"));
        QTest::qWait(30);
        text.setText(QStringLiteral("abc"));
        QTest::qWait(40);
        QCOMPARE(runs, 0);
        QTRY_COMPARE(runs, 1);
        QCOMPARE(seen, QStringLiteral("abc"));
        QTest::qWait(150);
        QCOMPARE(runs, 1);
    }

    void caretMoveAlsoCounts()
    {
        QObject owner;
        toolkit::TextEditingController text(QStringLiteral("abc"));
        int runs = 0;
        toolkit::Debouncer::onChanges(&text, 20, [&] { ++runs; }, &owner);
        toolkit::TextEditingValue moved = text.value();
        moved.selectionBase = moved.selectionExtent = 1;
        text.setValue(moved);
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
        QTest::qWait(60);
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
        QTest::qWait(60);
        QVERIFY(!late);
    }
};

QTEST_GUILESS_MAIN(TestDebouncer)
#include "tst_debouncer.moc"
