#include "DemoTenant.h"
#include "modules/loginPage/LoginTestSupport.h"
#include "services/session/HomeController.h"
#include "services/session/PreferencesStore.h"
#include "services/session/SecureFileStorage.h"
#include "services/session/SecureSessionStore.h"
#include "services/session/VelmoraStorageFolders.h"
#include "services/session/ZorvSessionService.h"
#include "support/PrivateKeyring.h"
#include "support/SessionTestSupport.h"
#include "toolkit/Navigator.h"
#include "toolkit/OnDemandLibrary.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <openssl/evp.h>
#include <openssl/rand.h>

// The secure store with its key in the Secret Service: a test keyring on a private session bus,
// reached through the real client library, fails, stops answering, stays locked or is not there.

using namespace testsupport;
using namespace std::chrono_literals;

namespace {
const QString kUser = QStringLiteral(R"({"id":7,"name":"Ana"})");
const char* const kDyingChild = "VELMORA_KEYRING_DYING_CHILD";

// Runs in a child of this test: starts a keyring of its own, tells its process ids and dies at
// once, as a test killed for running out of time does, with no destructor run.
[[noreturn]] void runDyingChild()
{
    auto* keyring = new PrivateKeyring;
    const QString failed = keyring->startBus().isEmpty() ? keyring->startService() : QStringLiteral("no bus");
    std::printf("%s %lld %lld\n", failed.isEmpty() ? "started" : qPrintable(failed), keyring->busProcessId(),
                keyring->serviceProcessId());
    std::fflush(stdout);
    ::kill(::getpid(), SIGKILL);
    std::abort();
}

// Whether the process `pid` has ended (gone, or a zombie that nobody has collected yet).
bool processEnded(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const int afterName = line.lastIndexOf(')');
    return afterName < 0 || line.mid(afterName + 2, 1) == "Z";
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A file as builds before this one sealed it: "QZV1", nonce, AES-256-GCM cipher text, tag; the
// key's source not named.
QByteArray olderBuildsFile(const QByteArray& key, const QByteArray& plain)
{
    static toolkit::OnDemandLibrary library(QStringLiteral("crypto"), 3);
    decltype(&RAND_bytes) random = nullptr;
    decltype(&EVP_aes_256_gcm) gcm = nullptr;
    decltype(&EVP_CIPHER_CTX_new) create = nullptr;
    decltype(&EVP_CIPHER_CTX_free) release = nullptr;
    decltype(&EVP_CIPHER_CTX_ctrl) control = nullptr;
    decltype(&EVP_EncryptInit_ex) init = nullptr;
    decltype(&EVP_EncryptUpdate) update = nullptr;
    decltype(&EVP_EncryptFinal_ex) finish = nullptr;
    if (!(library.resolve(random, "RAND_bytes") && library.resolve(gcm, "EVP_aes_256_gcm") && library.resolve(create, "EVP_CIPHER_CTX_new")
          && library.resolve(release, "EVP_CIPHER_CTX_free") && library.resolve(control, "EVP_CIPHER_CTX_ctrl")
          && library.resolve(init, "EVP_EncryptInit_ex") && library.resolve(update, "EVP_EncryptUpdate")
          && library.resolve(finish, "EVP_EncryptFinal_ex")))
        return {};
    QByteArray nonce(12, '\0');
    random(reinterpret_cast<unsigned char*>(nonce.data()), 12);
    QByteArray cipher(plain.size(), '\0');
    QByteArray tag(16, '\0');
    EVP_CIPHER_CTX* ctx = create();
    int len = 0;
    init(ctx, gcm(), nullptr, nullptr, nullptr);
    control(ctx, EVP_CTRL_GCM_SET_IVLEN, 12, nullptr);
    init(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()), reinterpret_cast<const unsigned char*>(nonce.constData()));
    update(ctx, reinterpret_cast<unsigned char*>(cipher.data()), &len, reinterpret_cast<const unsigned char*>(plain.constData()), int(plain.size()));
    finish(ctx, reinterpret_cast<unsigned char*>(cipher.data()) + len, &len);
    control(ctx, EVP_CTRL_GCM_GET_TAG, 16, tag.data());
    release(ctx);
    return "QZV1" + nonce + cipher + tag;
}
}  // namespace

class TestSecureStoreKeyring : public QObject {
    Q_OBJECT
private:
    PrivateKeyring keyring;
    FakeBackOffice service;  // the demo tenant, for a sign-in through the screen
    qint64 tapClock = QDateTime::currentMSecsSinceEpoch();
    std::unique_ptr<QTemporaryDir> dir;
    std::shared_ptr<SecureFileStorage> files;

    // A new run of the client over the same folders: a store that has not asked for its key yet.
    // Limits short enough for a test that waits them out, long enough for a busy machine.
    void startRun()
    {
        files = std::make_shared<SecureFileStorage>(SecureFileStorage::KeyMode::Automatic,
                                                    SecureFileStorage::KeyringLimits {4000ms, 100ms});
        handOverSecureStore(files);
        PreferencesStore::instance().resetForTests();
    }

    // A signed-in user with a remembered password, sealed under a key in the keyring.
    QByteArray signedInUnderTheKeyring()
    {
        startRun();
        if (!valueOf(SecureSessionStore::setSession("T1", kUser)) || !valueOf(SecureSessionStore::setPassword("pw-1")))
            return {};
        return bytesOf(files->filePath());
    }

    void expectSignedIn(const QString& token, const QString& password)
    {
        const auto snapshot = valueOf(SecureSessionStore::readSessionForRestore());
        QVERIFY(snapshot);
        QCOMPARE(snapshot->token, token);
        QCOMPARE(snapshot->loginInfo, kUser);
        QCOMPARE(*valueOf(SecureSessionStore::getPassword()), password);
    }

    // The store could not be opened now: an error of its own, not the queue's time-out (on which
    // the sign-in screen would clear the store).
    static void expectNotNow(const QString& error)
    {
        QVERIFY2(!error.isEmpty(), "the operation should have failed");
        QVERIFY2(error != QLatin1String("SecureSessionStore operation timed out"), qPrintable(error));
    }

    // Failures the test makes itself rather than the keyring.
    void apply(const QString& command)
    {
        if (command.isEmpty())
            return;
        if (command == QLatin1String("no-bus"))
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        else if (command == QLatin1String("bus"))
            qputenv("DBUS_SESSION_BUS_ADDRESS", keyring.address());
        else if (command == QLatin1String("stop"))
            keyring.stopService();
        else if (command == QLatin1String("start"))
            QCOMPARE(keyring.startService(), QString());
        else
            QCOMPARE(keyring.tell(command), QStringLiteral("ok"));
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsSet(kDyingChild))
            runDyingChild();
        const QString failed = keyring.startBus();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        DemoTenant::install(service);
        QVERIFY(service.start() > 0);
        logintest::setUpClient(&tapClock);
    }

    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        VelmoraStorageFolders::overrideForTests(dir->filePath("data"), dir->filePath("config"));
        SecureSessionStore::setOperationLimit(8000ms);
        qputenv("DBUS_SESSION_BUS_ADDRESS", keyring.address());
        keyring.forgetItems();
        const QString failed = keyring.startService();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }

    void cleanup()
    {
        waitFor(SecureSessionStore::getToken());
        keyring.stopService();
        qputenv("DBUS_SESSION_BUS_ADDRESS", keyring.address());
    }

    // A test program that dies without cleaning up (killed, crashed, aborted by a check) takes
    // its bus and its Secret Service with it: nothing it started is left running.
    void aDyingTestLeavesNoProcessBehind()
    {
        QStringList arguments;
        // A batch program runs the test its first argument names.
        if (QFileInfo(QCoreApplication::applicationFilePath()).fileName().startsWith(QLatin1String("tst_batch_")))
            arguments << QFileInfo(QStringLiteral(__FILE__)).baseName();
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kDyingChild), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        endWithThisProcess(child);
        child.start(QCoreApplication::applicationFilePath(), arguments);
        QVERIFY(child.waitForStarted(10000));
        QVERIFY2(child.waitForFinished(60000), "the child did not end");
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QString said = QString::fromLocal8Bit(child.readAllStandardOutput());
        const auto told = QRegularExpression(QStringLiteral("^started (\\d+) (\\d+)$"), QRegularExpression::MultilineOption).match(said);
        QVERIFY2(told.hasMatch(), qPrintable(said));
        for (const QString& pid : {told.captured(1), told.captured(2)})
            QTRY_VERIFY2(processEnded(pid.toLongLong()), qPrintable(QStringLiteral("process %1 still runs").arg(pid)));
    }

    void theKeyIsKeptInTheKeyring()
    {
        const QByteArray sealed = signedInUnderTheKeyring();
        QVERIFY(sealed.startsWith("QZV2K"));
        QVERIFY(!sealed.contains("T1") && !sealed.contains("pw-1"));
        QCOMPARE(keyring.number("items"), 1);
        QVERIFY(!QFile::exists(files->keyFilePath()));
        startRun();
        expectSignedIn("T1", "pw-1");
    }

    void aMomentsFailureKeepsTheStoredSignIn_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("recovery");
        QTest::addColumn<bool>("opensAtOnce");
        QTest::newRow("one failed answer is asked again") << "fail 1" << "" << true;
        QTest::newRow("every try of a read fails") << "fail 2" << "" << false;
        QTest::newRow("no answer in time") << "hang 1" << "" << false;
        QTest::newRow("locked, and its unlocking dismissed") << "lock" << "unlock" << false;
    }
    void aMomentsFailureKeepsTheStoredSignIn()
    {
        QFETCH(QString, failure);
        QFETCH(QString, recovery);
        QFETCH(bool, opensAtOnce);
        const QByteArray sealed = signedInUnderTheKeyring();
        QVERIFY(!sealed.isEmpty());
        apply(failure);

        startRun();
        const auto first = SecureSessionStore::readSessionForRestore();
        if (opensAtOnce) {
            QVERIFY(valueOf(first));
            QCOMPARE(valueOf(first)->token, QString("T1"));
        } else {
            expectNotNow(errorOf(first));
        }
        QCOMPARE(bytesOf(files->filePath()), sealed);
        QVERIFY(!QFile::exists(files->keyFilePath()));

        // The next try (the next start, or the next read of this run) opens the kept store.
        apply(recovery);
        expectSignedIn("T1", "pw-1");
        QCOMPARE(bytesOf(files->filePath()), sealed);
        QVERIFY(!QFile::exists(files->keyFilePath()));
    }

    void aKeyringThatStaysAwayKeepsTheFileAndAsksForSignIn_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("recovery");
        QTest::newRow("failing") << "fail 100000" << "fail 0";
        QTest::newRow("locked") << "lock" << "unlock";
        QTest::newRow("gone from the bus") << "stop" << "start";
        QTest::newRow("no session bus") << "no-bus" << "bus";
    }
    void aKeyringThatStaysAwayKeepsTheFileAndAsksForSignIn()
    {
        QFETCH(QString, failure);
        QFETCH(QString, recovery);
        const QByteArray sealed = signedInUnderTheKeyring();
        QVERIFY(!sealed.isEmpty());
        apply(failure);

        startRun();
        expectNotNow(errorOf(SecureSessionStore::readSessionForRestore()));
        // The user signs in again: that sign-in cannot be kept now, and it does not replace the
        // stored one nor put a key in a file.
        expectNotNow(errorOf(SecureSessionStore::setSession("T2", kUser)));
        expectNotNow(errorOf(SecureSessionStore::setPassword("pw-2")));
        QCOMPARE(bytesOf(files->filePath()), sealed);
        QVERIFY(!QFile::exists(files->keyFilePath()));

        apply(recovery);
        startRun();
        expectSignedIn("T1", "pw-1");
    }

    // A user signs in while the keyring stays away: the sign-in goes through for this run, the
    // user is told in the display language that it will not be remembered, the stored sign-in
    // of before stays as it was (no key in a file), and signing out ends this run's session.
    void aSignInWhileTheKeyringStaysAwayHoldsForThisRun_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("recovery");
        QTest::newRow("failing") << "fail 100000" << "fail 0";
        QTest::newRow("locked") << "lock" << "unlock";
    }
    void aSignInWhileTheKeyringStaysAwayHoldsForThisRun()
    {
        QFETCH(QString, failure);
        QFETCH(QString, recovery);
        SessionWorld world(service, QStringLiteral("/login"));
        logintest::installRoutes();
        const QByteArray sealed = signedInUnderTheKeyring();
        QVERIFY(!sealed.isEmpty());
        apply(failure);
        startRun();
        QCOMPARE(tr_(QStringLiteral("无法保存登录信息，下次需要重新登录")),
                 QStringLiteral("Your sign-in cannot be saved on this computer: you will need to sign in again next time"));

        toolkit::Navigator::instance().offAllNamed(QStringLiteral("/login"));
        QTRY_VERIFY(logintest::field(QStringLiteral("Email")));
        auto* login = toolkit::Registry::instance().find<LoginController>();
        QVERIFY(waitFor(login->startUp(), 30000));  // the stored sign-in cannot be read: the form stays
        QCOMPARE(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/login"));
        tapClock += 10'000;
        logintest::signInThroughTheForm(QString::fromLatin1(DemoTenant::loginName), QString::fromLatin1(DemoTenant::password));

        QTRY_COMPARE_WITH_TIMEOUT(world.overlay->isShowingToast() ? world.overlay->text() : QString(),
                                  QStringLiteral("Your sign-in cannot be saved on this computer: you will need to sign in again next time"), testsupport::waitMs(30000));
        QTRY_COMPARE_WITH_TIMEOUT(toolkit::Navigator::instance().currentRoute(), QStringLiteral("/sale"), testsupport::waitMs(30000));
        QVERIFY(SessionWorld::home()->token.startsWith(QStringLiteral("demo-session-")));
        QVERIFY(SessionWorld::home()->userDetail.has_value());
        QVERIFY(ZorvSessionService::sessionForThisRunOnly());
        QCOMPARE(bytesOf(files->filePath()), sealed);
        QVERIFY(!QFile::exists(files->keyFilePath()));

        // Signing out ends this run's session at once, keyring or not; the stored one stays.
        QVERIFY(waitFor(ZorvSessionService::logout(), 30000));
        QCOMPARE(SessionWorld::home()->token, QString());
        QVERIFY(!ZorvSessionService::sessionForThisRunOnly());
        QCOMPARE(bytesOf(files->filePath()), sealed);
        QVERIFY(!QFile::exists(files->keyFilePath()));

        apply(recovery);
        startRun();
        expectSignedIn("T1", "pw-1");
    }

    void withoutAnyKeyringTheKeyFileIsUsed_data()
    {
        QTest::addColumn<QString>("absence");
        QTest::addColumn<QString>("presence");
        QTest::newRow("nobody provides the service") << "stop" << "start";
        QTest::newRow("no session bus") << "no-bus" << "bus";
    }
    void withoutAnyKeyringTheKeyFileIsUsed()
    {
        QFETCH(QString, absence);
        QFETCH(QString, presence);
        apply(absence);
        startRun();
        QVERIFY(valueOf(SecureSessionStore::setSession("T1", kUser)));
        QVERIFY(valueOf(SecureSessionStore::setPassword("pw-1")));
        QVERIFY(bytesOf(files->filePath()).startsWith("QZV2F"));
        QVERIFY(QFile::exists(files->keyFilePath()));
        startRun();
        expectSignedIn("T1", "pw-1");

        // A keyring that turns up later changes nothing: the store stays with its key file.
        apply(presence);
        QCOMPARE(keyring.number("items"), 0);
        startRun();
        expectSignedIn("T1", "pw-1");
        QVERIFY(valueOf(SecureSessionStore::setPassword("pw-2")));
        QVERIFY(bytesOf(files->filePath()).startsWith("QZV2F"));
        QCOMPARE(keyring.number("items"), 0);
    }

    void aRestartedKeyringIsFoundAgain()
    {
        const QByteArray sealed = signedInUnderTheKeyring();
        QVERIFY(!sealed.isEmpty());
        apply("stop");
        apply("start");
        startRun();
        expectSignedIn("T1", "pw-1");
        QCOMPARE(bytesOf(files->filePath()), sealed);
        QVERIFY(!QFile::exists(files->keyFilePath()));
    }

    void aKeyTheKeyringNoLongerHoldsStartsAfresh()
    {
        QVERIFY(!signedInUnderTheKeyring().isEmpty());
        apply("forget");
        startRun();
        // The keyring answered and holds no key: this file can never be opened again.
        QVERIFY(!errorOf(SecureSessionStore::readSessionForRestore()).isEmpty());
        QVERIFY(!QFile::exists(files->filePath()));
        QVERIFY(valueOf(SecureSessionStore::setSession("T2", kUser)));
        QVERIFY(bytesOf(files->filePath()).startsWith("QZV2K"));
        QCOMPARE(keyring.number("items"), 1);
        QVERIFY(!QFile::exists(files->keyFilePath()));
        startRun();
        expectSignedIn("T2", "");
    }

    void aStoreOfAnOlderBuildStillOpens_data()
    {
        QTest::addColumn<bool>("keyInKeyring");
        QTest::newRow("key in the keyring") << true;
        QTest::newRow("key in the key file") << false;
    }
    void aStoreOfAnOlderBuildStillOpens()
    {
        QFETCH(bool, keyInKeyring);
        QByteArray key(32, '\0');
        for (int i = 0; i < key.size(); ++i)
            key[i] = char(i * 7 + 3);
        startRun();
        if (keyInKeyring) {
            apply("put " + QString::fromLatin1(key.toBase64()));
        } else {
            QDir().mkpath(QFileInfo(files->keyFilePath()).absolutePath());
            QFile f(files->keyFilePath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(key.toBase64());
        }
        Json content = Json::object();
        content["zorv_token"] = "OLD-T";
        content["zorv_login_info"] = kUser.toStdString();
        content["zorv_login_password"] = "old-pw";
        const QByteArray older = olderBuildsFile(key, JsonUtil::dump(content));
        QVERIFY(!older.isEmpty());
        QDir().mkpath(QFileInfo(files->filePath()).absolutePath());
        QFile f(files->filePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(older);
        f.close();

        expectSignedIn("OLD-T", "old-pw");
        // Written again, the file names the key that opened it.
        QVERIFY(valueOf(SecureSessionStore::setPassword("new-pw")));
        QVERIFY(bytesOf(files->filePath()).startsWith(keyInKeyring ? "QZV2K" : "QZV2F"));
        QCOMPARE(QFile::exists(files->keyFilePath()), !keyInKeyring);
        startRun();
        expectSignedIn("OLD-T", "new-pw");
    }
};

QTEST_MAIN(TestSecureStoreKeyring)
#include "tst_secure_store_keyring.moc"
