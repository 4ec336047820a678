// The real quilmar_zorv on a virtual 1920 x 1080 X display: one instance per executable path, a
// second start brings the first forward and exits with 0, and the program finds its data/ folder
// beside itself whatever the working directory.
#include "SingleInstanceGuard.h"
#include "support/ChildProcess.h"

#include <QtTest>

namespace {

const QString kProgram = QStringLiteral(VELMORA_HOST_PROGRAM);

// The client size of the top-level window titled "Quilmar Velmora", from the X server.
QSize windowSizeOnScreen()
{
    QProcess info;
    info.start(QStringLiteral("xwininfo"), {QStringLiteral("-name"), QStringLiteral("Quilmar Velmora")});
    if (!info.waitForFinished(5000) || info.exitCode() != 0)
        return {};
    const QString text = QString::fromLocal8Bit(info.readAllStandardOutput());
    const auto width = QRegularExpression(QStringLiteral("Width: (\\d+)")).match(text);
    const auto height = QRegularExpression(QStringLiteral("Height: (\\d+)")).match(text);
    if (!width.hasMatch() || !height.hasMatch())
        return {};
    return QSize(width.captured(1).toInt(), height.captured(1).toInt());
}

}  // namespace

class tst_second_start : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void secondStartAsksTheFirstAndExitsZero();
    void twoRealStartsFromAnotherFolder();

private:
    QTemporaryDir m_runtime;
    QTemporaryDir m_home;
};

void tst_second_start::initTestCase()
{
    QVERIFY(m_runtime.isValid() && m_home.isValid());
    QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The lock and the socket live in the runtime folder; children inherit this one.
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    qputenv("HOME", m_home.path().toLocal8Bit());
}

void tst_second_start::secondStartAsksTheFirstAndExitsZero()
{
    // This test process plays the first instance of the program's path.
    SingleInstanceGuard first(kProgram);
    QVERIFY(first.holdsMutex());
    QVERIFY(!first.alreadyRunning());
    int raised = 0;
    QVERIFY(first.listen([&raised] { ++raised; }));

    QProcess second;
    testsupport::endWithThisProcess(second);
    second.start(kProgram, {QStringLiteral("--ignored"), QStringLiteral("two words")});
    QVERIFY(second.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 10000);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(raised, 1);
}

void tst_second_start::twoRealStartsFromAnotherFolder()
{
    // A working directory holding a data/app.so that is no library: the program must not look
    // there, since it resolves data/ beside itself.
    QTemporaryDir elsewhere;
    QVERIFY(QDir(elsewhere.path()).mkpath(QStringLiteral("data")));
    QFile decoy(elsewhere.filePath(QStringLiteral("data/app.so")));
    QVERIFY(decoy.open(QIODevice::WriteOnly));
    decoy.write("not a library");
    decoy.close();

    QProcess first;
    first.setWorkingDirectory(elsewhere.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("velmora.host.info=true"));
    first.setProcessEnvironment(env);
    testsupport::endWithThisProcess(first);
    first.start(kProgram, {});
    QVERIFY(first.waitForStarted());
    auto stopFirst = qScopeGuard([&first] {
        first.terminate();
        if (!first.waitForFinished(5000))
            first.kill();
    });

    // Shown on its first frame, in the sign-in layout.
    QTRY_COMPARE_WITH_TIMEOUT(windowSizeOnScreen(), QSize(1000, 620), 20000);
    QCOMPARE(first.state(), QProcess::Running);

    QProcess second;
    second.setWorkingDirectory(elsewhere.path());
    testsupport::endWithThisProcess(second);
    second.start(kProgram, {});
    QVERIFY(second.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 10000);
    QCOMPARE(second.exitCode(), 0);

    QByteArray log;
    QTRY_VERIFY_WITH_TIMEOUT((log += first.readAllStandardError()).contains("another start asked to bring the window to the front"),
                             5000);
    QCOMPARE(first.state(), QProcess::Running);
}

QTEST_MAIN(tst_second_start)
#include "tst_second_start.moc"
