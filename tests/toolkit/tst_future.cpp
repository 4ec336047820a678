/*
 * Checks that continuations on a Promise and Future pair are freed when nothing can settle them
 * any more, and that a settled chain still runs once its handles are gone. Both tests are
 * data-driven: the _data slot fills the rows and the slot of the same name runs once for each. The
 * first watches a captured shared_ptr through a weak_ptr; the second lets its promise and futures
 * leave scope before it waits for the result.
 */
#include "toolkit/Future.h"

#include <QtTest>

#include <memory>

// What a chain keeps alive: a request that is never answered must not keep its continuations
// (and the answers and objects they captured) for the rest of the run.
class TestFuture : public QObject {
    Q_OBJECT
private slots:
    void neverSettledChainsAreReleased_data()
    {
        QTest::addColumn<QString>("chain");
        QTest::newRow("then") << "then";
        QTest::newRow("then then") << "then then";
        QTest::newRow("onError") << "onError";
        QTest::newRow("forward") << "forward";
        QTest::newRow("flattened inner future") << "inner";
    }
    void neverSettledChainsAreReleased()
    {
        QFETCH(QString, chain);
        auto captured = std::make_shared<int>(7);
        // The continuations hold copies of captured, so watch expires only when the last of those
        // copies is destroyed.
        const std::weak_ptr<int> watch = captured;
        {
            Promise<int> never;
            Future<int> f = never.future();
            if (chain == "then") {
                f.then(nullptr, [captured](const int&) {});
            } else if (chain == "then then") {
                f.then(nullptr, [captured](const int& v) { return v; }).then(nullptr, [captured](const int&) {});
            } else if (chain == "onError") {
                f.onError(nullptr, [captured](std::exception_ptr) {});
            } else if (chain == "forward") {
                Promise<int> next;
                next.future().then(nullptr, [captured](const int&) {});
                f.forward(next);
            } else {
                Promise<int> outer;
                bool chained = false;
                // Returning f makes the chain wait on it. The flag is captured by reference, so
                // the wait below must see this step run before the block ends.
                outer.future().then(nullptr, [f, captured, &chained](const int&) {
                    chained = true;
                    return f;
                });
                outer.resolve(1);
                // Once the step has run, the inner future is waited on, and never settles.
                QVERIFY(QTest::qWaitFor([&chained] { return chained; }, testsupport::waitMs(20000)));
            }
        }
        // The test's own reference has to go first, or watch could not expire.
        captured.reset();
        // Delivers events already queued, so that a copy held by one of them is not taken for a
        // leak.
        QCoreApplication::sendPostedEvents();
        QVERIFY(watch.expired());
    }

    void settledChainsStillRun_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("value") << false;
        QTest::newRow("error") << true;
    }
    void settledChainsStillRun()
    {
        QFETCH(bool, fails);
        int seen = 0;
        bool errorSeen = false;
        {
            Promise<int> p;
            // 21 becomes 42 here. On a rejection the doubling is skipped and the error travels on
            // to the handler on chained.
            Future<int> chained = p.future().then(nullptr, [](const int& v) { return v * 2; });
            chained.then(nullptr, [&seen](const int& v) { seen = v; });
            chained.onError(nullptr, [&errorSeen](std::exception_ptr) { errorSeen = true; });
            if (fails)
                p.reject(std::make_exception_ptr(std::runtime_error("x")));
            else
                p.resolve(21);
        }
        // Nothing but the event loop holds the chain now.
        QTRY_VERIFY(seen == 42 || errorSeen);
        // The wait above accepts either outcome; these two lines pin the right one.
        QCOMPARE(seen, fails ? 0 : 42);
        QCOMPARE(errorSeen, fails);
    }
};

QTEST_MAIN(TestFuture)
#include "tst_future.moc"
