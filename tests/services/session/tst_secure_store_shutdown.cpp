#include "services/session/PreferencesStore.h"
#include "services/session/SecureFileStorage.h"
#include "services/session/SecureSessionStore.h"
#include "services/session/VelmoraStorageFolders.h"
#include "support/ChildProcess.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cstdio>
#include <cstdlib>

// The program ends while the secure store is still at work on its worker thread: the user quits
// right after signing in or out. The end of the run must wait for the job under way and drop the
// rest; a job left running while the program tears down the cipher library and Qt crashed in
// libcrypto on the worker. Each case runs this test's program again as a child that queues store
// work and ends at once, many times over, and every child must end cleanly.

namespace {
const char* const kChildScenario = "VELMORA_STORE_SHUTDOWN_CHILD";
const char* const kChildFolder = "VELMORA_STORE_SHUTDOWN_FOLDER";
constexpr int kRunsPerCase = 12;

// Set by the child once the end of its run has reached it: registered before the store exists,
// it runs after whatever the store hooked into the end of the run.
std::atomic<bool> g_ending {false};

void endReached()
{
    g_ending = true;
}

// A job of the store's worker that starts after the end was reached would run while the program
// tears down what it uses: the child ends at once with an exit code that says so.
void markerJob()
{
    if (g_ending) {
        std::fputs("a store job started after the end of the run\n", stderr);
        std::_Exit(3);
    }
}

// The child's work: sign-ins, sign-outs and password writes queued back to back, as a user who
// signs in and out and quits does, only many more of them, so the end finds the worker busy.
void queueStoreWork(SecureFileStorage& files, bool signOut)
{
    for (int i = 0; i < 40; ++i) {
        SecureSessionStore::setSession(QStringLiteral("token-%1").arg(i), QStringLiteral(R"({"id":%1})").arg(i));
        SecureSessionStore::setPassword(QStringLiteral("password-%1").arg(i));
        if (signOut) {
            SecureSessionStore::clearSession();
            SecureSessionStore::forceClearLocalSession();
        }
        files.enqueue(markerJob);
    }
}

// Runs in the child: the store work, then the end of the run the scenario names.
void runChild(const QString& scenario, const QString& folder)
{
    qAddPostRoutine(endReached);
    std::atexit(endReached);
    VelmoraStorageFolders::overrideForTests(folder + QStringLiteral("/data"), folder + QStringLiteral("/config"));
    PreferencesStore::instance().resetForTests();
    auto files = std::make_shared<SecureFileStorage>(SecureFileStorage::KeyMode::KeyFileOnly);
    SecureSessionStore::setBackend(files);
    // The worker opens the cipher library with its first job: let it, so the end meets the library
    // loaded and in use.
    SecureSessionStore::setSession(QStringLiteral("first"), QStringLiteral("{}"));
    if (!QTest::qWaitFor([folder] { return QFileInfo::exists(folder + QStringLiteral("/data/secure_store.bin")); }, testsupport::waitMs(5000)))
        std::_Exit(4);  // the first write never landed: the scenario cannot be run
    queueStoreWork(*files, scenario == QLatin1String("sign-out"));
    if (scenario == QLatin1String("exit"))
        std::exit(0);  // no application object is destroyed: only the exit handlers run
}
}  // namespace

class TestSecureStoreShutdown : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString scenario = qEnvironmentVariable(kChildScenario);
        if (scenario.isEmpty())
            return;
        runChild(scenario, qEnvironmentVariable(kChildFolder));
        // Ends the child's run here: the test program returns from main, its application object
        // goes and the exit handlers run, with the store's work still queued.
        QSKIP("the child's work is queued; the program ends now");
    }

    void quitWhileTheStoreIsAtWork_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::newRow("quit after signing in") << "sign-in";
        QTest::newRow("quit after signing out") << "sign-out";
        QTest::newRow("exit without the application object going") << "exit";
    }
    void quitWhileTheStoreIsAtWork()
    {
        QFETCH(QString, scenario);
        QStringList arguments;
        // A batch program runs the test its first argument names.
        if (QFileInfo(QCoreApplication::applicationFilePath()).fileName().startsWith(QLatin1String("tst_batch_")))
            arguments << QFileInfo(QStringLiteral(__FILE__)).baseName();
        arguments << QStringLiteral("-silent");
        for (int run = 0; run < kRunsPerCase; ++run) {
            QTemporaryDir folder;
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QString::fromLatin1(kChildScenario), scenario);
            environment.insert(QString::fromLatin1(kChildFolder), folder.path());
            child.setProcessEnvironment(environment);
            testsupport::endWithThisProcess(child);
            child.start(QCoreApplication::applicationFilePath(), arguments);
            QVERIFY(child.waitForStarted(10000));
            QVERIFY2(child.waitForFinished(60000), "the child did not end");
            const QString said = QString::fromLocal8Bit(child.readAllStandardError() + child.readAllStandardOutput());
            QVERIFY2(child.exitStatus() == QProcess::NormalExit, qPrintable(QStringLiteral("run %1 crashed: %2").arg(run).arg(said)));
            QCOMPARE(child.exitCode(), 0);
        }
    }
};

QTEST_MAIN(TestSecureStoreShutdown)
#include "tst_secure_store_shutdown.moc"
