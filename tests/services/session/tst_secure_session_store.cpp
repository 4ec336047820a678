/*
 * Checks where session secrets are kept and what happens when storage misbehaves. The static
 * SecureSessionStore queues operations under a time limit and passes them to a backend: here the
 * file storage in a temporary folder, or a MemoryBackend that can hang, spoil writes or refuse
 * deletes. Legacy plain preferences entries are a second source, moved over when read. As store,
 * folders and preferences are shared by the whole process, init() points them at a fresh folder
 * before each test, and a test that needs a misbehaving backend swaps it in afterwards.
 */
#include "services/session/PreferencesStore.h"
#include "services/session/PreferencesUtil.h"
#include "services/session/SecureFileStorage.h"
#include "services/session/SecureSessionStore.h"
#include "services/session/VelmoraStorageFolders.h"
#include "support/SessionTestSupport.h"

#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

#include <map>

using namespace testsupport;
using namespace std::chrono_literals;

namespace {
// A store in memory whose calls can hang or whose writes can come back changed.
class MemoryBackend : public SecureStorageBackend {
public:
    std::map<QString, QString> values;
    // Looked at when a call begins, so switching it off later does not release a call that already
    // hangs. remove and deleteAll do not look at it.
    bool hang = false;
    // Writes still report success but keep the value with a ~ added, T becoming T~, so only
    // reading back can reveal the damage.
    bool garbleWrites = false;
    int commits = 0;  // changes made by writeAll
    QStringList removed;  // the keys asked to be deleted, in order
    std::map<QString, QString> removeOutcome;  // key -> "hang" (never answers) or "fail"

    Future<QString> read(const QString& key) override
    {
        // Nobody keeps the promise, so this future is never answered, neither with a value nor
        // with an error.
        if (hang)
            return Promise<QString>().future();
        auto it = values.find(key);
        return Future<QString>::ready(it == values.end() ? QString() : it->second);
    }
    Future<Done> write(const QString& key, const QString& value) override
    {
        if (hang)
            return Promise<Done>().future();
        values[key] = garbleWrites ? value + "~" : value;
        return Future<Done>::ready(Done {});
    }
    Future<Done> writeAll(const std::vector<std::pair<QString, QString>>& many) override
    {
        if (hang)
            return Promise<Done>().future();
        // Counted once per batch however many pairs it holds; a single write is not counted, which
        // lets a test tell one joint commit from two writes.
        ++commits;
        for (const auto& [key, value] : many)
            values[key] = garbleWrites ? value + "~" : value;
        return Future<Done>::ready(Done {});
    }
    Future<Done> remove(const QString& key) override
    {
        // Noted before the outcome is chosen, so deletes that hang or fail are listed too, while
        // their values stay in place.
        removed << key;
        const QString outcome = removeOutcome.count(key) ? removeOutcome.at(key) : QString();
        if (outcome == QLatin1String("hang"))
            return Promise<Done>().future();
        if (outcome == QLatin1String("fail"))
            return Future<Done>::failed(std::make_exception_ptr(std::runtime_error("the store refused the delete")));
        values.erase(key);
        return Future<Done>::ready(Done {});
    }
    Future<Done> deleteAll() override
    {
        values.clear();
        return Future<Done>::ready(Done {});
    }
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Execute bits count as well, because the same mask is used on folders, where they grant entry.
QFile::Permissions othersAndGroup()
{
    return QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
}

// A file that cannot be opened reads as no bytes; storedValuesAreNotInClear therefore checks for
// emptiness before it looks for absent text.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

class TestSecureSessionStore : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> dir;
    std::shared_ptr<SecureFileStorage> files;

    QString pref(const QString& key) { return *valueOf(PreferencesUtil::getStringData(key)); }

private slots:
    // Qt Test calls this before each test and each table row. The folders are overridden before
    // the preferences are reset and the file storage is made, so that both start from the new
    // folder. The limit is put back because some tests lower it to 100 ms or raise it to an hour.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        VelmoraStorageFolders::overrideForTests(dir->filePath("data"), dir->filePath("config"));
        PreferencesStore::instance().resetForTests();
        files = std::make_shared<SecureFileStorage>(SecureFileStorage::KeyMode::KeyFileOnly);
        SecureSessionStore::setBackend(files);
        SecureSessionStore::setOperationLimit(8000ms);
    }

    void operationsRunInOrder()
    {
        QStringList order;
        auto note = [&](const QString& what) { order << what; };
        // None of the five is waited for before the next is started, so the result rests on the
        // queue alone: the read gives T1, the clear without a token answers true, and the restore
        // finds both texts empty.
        SecureSessionStore::setToken("T1").then(nullptr, [&](const Done&) { note("setToken"); });
        SecureSessionStore::getToken().then(nullptr, [&](const QString& t) { note("getToken " + t); });
        SecureSessionStore::setLoginInfo(R"({"id":7})").then(nullptr, [&](const Done&) { note("setLoginInfo"); });
        SecureSessionStore::clearSession().then(nullptr, [&](const bool& b) { note(b ? "cleared" : "kept"); });
        auto last = SecureSessionStore::readSessionForRestore();
        last.then(nullptr, [&](const SessionRestoreSnapshot& s) { note("restore [" + s.token + "][" + s.loginInfo + "]"); });
        QVERIFY(waitFor(last));
        QTRY_COMPARE(order.size(), 5);
        QCOMPARE(order, QStringList({"setToken", "getToken T1", "setLoginInfo", "cleared", "restore [][]"}));
    }

    void storedValuesAreNotInClear()
    {
        QVERIFY(valueOf(SecureSessionStore::setToken("tok-SECRET-123")));
        QVERIFY(valueOf(SecureSessionStore::setPassword("Pa55-word!")));
        // Reads the token back first, so that its absence from the raw bytes means it was sealed
        // and not that it was lost.
        QCOMPARE(*valueOf(SecureSessionStore::getToken()), QString("tok-SECRET-123"));
        const QByteArray bytes = fileBytes(files->filePath());
        QVERIFY(!bytes.isEmpty());
        QVERIFY(!bytes.contains("tok-SECRET-123"));
        QVERIFY(!bytes.contains("Pa55-word!"));
        QVERIFY(!bytes.contains("zorv_token"));
        const auto perms = QFile::permissions(files->keyFilePath());
        QVERIFY(perms & QFile::ReadOwner);
        QCOMPARE(perms & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOwner), 0);
    }

    void unreadableFileIsDroppedAndFails()
    {
        QVERIFY(valueOf(SecureSessionStore::setToken("T")));
        // Opening for writing alone empties the file, so only the garbage is left. The next read
        // fails once and removes the file; the one after it finds no file and gives empty text, so
        // the damage does not last.
        QFile f(files->filePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("QZV1 not really sealed, just garbage of some length");
        f.close();
        QVERIFY(!errorOf(SecureSessionStore::getToken()).isEmpty());
        QVERIFY(!QFile::exists(files->filePath()));
        QCOMPARE(*valueOf(SecureSessionStore::getToken()), QString());
    }

    void migratesLegacyPreferences()
    {
        QVERIFY(*valueOf(PreferencesUtil::setStringData("token", "OLD-T")));
        QVERIFY(*valueOf(PreferencesUtil::setStringData("LoginInfo", R"({"id":3})")));
        QVERIFY(*valueOf(PreferencesUtil::setStringData("PassWord", "old-pass")));
        // One restore moves both old entries: each value is written to the secure store and its
        // plain entry is emptied.
        const auto snapshot = valueOf(SecureSessionStore::readSessionForRestore());
        QVERIFY(snapshot);
        QCOMPARE(snapshot->token, QString("OLD-T"));
        QCOMPARE(snapshot->loginInfo, QString(R"({"id":3})"));
        QCOMPARE(pref("token"), QString());
        QCOMPARE(pref("LoginInfo"), QString());
        // Asks the file storage directly, past the session store, which might otherwise take the
        // value from the preferences again.
        QCOMPARE(*valueOf(files->read(SecureSessionStore::tokenKey)), QString("OLD-T"));
        QCOMPARE(*valueOf(SecureSessionStore::getPassword()), QString("old-pass"));
        QCOMPARE(pref("PassWord"), QString());
        QVERIFY(!fileBytes(PreferencesStore::instance().filePath()).contains("OLD-T"));
    }

    void emptyEverywhereGivesEmptySnapshot()
    {
        const auto snapshot = valueOf(SecureSessionStore::readSessionForRestore());
        QVERIFY(snapshot);
        QCOMPARE(snapshot->token, QString());
        QCOMPARE(snapshot->loginInfo, QString());
    }

    void verifiedWriteFailure()
    {
        auto memory = std::make_shared<MemoryBackend>();
        // T is kept as T~, so the comparison after the write fails. The spoilt value is then
        // deleted and does not stay as a wrong token.
        memory->garbleWrites = true;
        SecureSessionStore::setBackend(memory);
        QCOMPARE(errorOf(SecureSessionStore::setToken("T")), QString("Velmora secure storage verification failed"));
        QVERIFY(memory->values.empty());
        // A migration that cannot be verified leaves the legacy value for the next try.
        QVERIFY(*valueOf(PreferencesUtil::setStringData("token", "OLD")));
        QCOMPARE(errorOf(SecureSessionStore::getToken()), QString("Velmora secure storage verification failed"));
        QCOMPARE(pref("token"), QString("OLD"));
    }

    void clearSession_data()
    {
        QTest::addColumn<QString>("given");  // "<none>" = no token
        QTest::addColumn<bool>("cleared");
        QTest::newRow("no token always clears") << "<none>" << true;
        QTest::newRow("empty token always clears") << "" << true;
        QTest::newRow("the stored token clears") << "STORED" << true;
        // A late clear for an earlier token must not end the session that replaced it: nothing is
        // deleted and the answer is false.
        QTest::newRow("an older token leaves the newer session") << "OLDER" << false;
    }
    void clearSession()
    {
        QFETCH(QString, given);
        QFETCH(bool, cleared);
        QVERIFY(valueOf(SecureSessionStore::setToken("STORED")));
        QVERIFY(valueOf(SecureSessionStore::setLoginInfo("{}")));
        // The marker becomes a missing optional, so that no token and an empty token stay two
        // separate cases.
        const auto token = given == "<none>" ? std::nullopt : std::optional<QString>(given);
        QCOMPARE(*valueOf(SecureSessionStore::clearSession(token)), cleared);
        QCOMPARE(*valueOf(SecureSessionStore::getToken()), cleared ? QString() : QString("STORED"));
        QCOMPARE(*valueOf(SecureSessionStore::getLoginInfo()), cleared ? QString() : QString("{}"));
    }

    void sessionIsOneVerifiedCommit()
    {
        auto memory = std::make_shared<MemoryBackend>();
        SecureSessionStore::setBackend(memory);
        QVERIFY(*valueOf(PreferencesUtil::setStringData("token", "OLD")));
        QVERIFY(valueOf(SecureSessionStore::setSession("T1", R"({"id":1})")));
        // Token and login info go down in one writeAll, so no state with just one of them is
        // written.
        QCOMPARE(memory->commits, 1);
        QCOMPARE(memory->values.at(SecureSessionStore::tokenKey), QString("T1"));
        QCOMPARE(memory->values.at(SecureSessionStore::loginInfoKey), QString(R"({"id":1})"));
        QCOMPARE(pref("token"), QString());

        memory->garbleWrites = true;
        QCOMPARE(errorOf(SecureSessionStore::setSession("T2", "{}")), QString("Velmora secure storage verification failed"));
        // A spoilt second write leaves neither key, so the earlier session T1 is gone as well
        // rather than half replaced.
        QVERIFY(memory->values.empty());
    }

    void tokenWithoutItsUserIsRemovedAtStart_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("loginInfo");
        QTest::addColumn<bool>("kept");
        // A token with no login info does not tell whose session it is, so the restore drops it
        // from the answer and from the store. Login info without a token is left alone.
        QTest::newRow("token alone goes") << "ORPHAN" << "" << false;
        QTest::newRow("token with its user stays") << "T1" << R"({"id":1})" << true;
        QTest::newRow("user alone stays") << "" << R"({"id":1})" << true;
    }
    void tokenWithoutItsUserIsRemovedAtStart()
    {
        QFETCH(QString, token);
        QFETCH(QString, loginInfo);
        QFETCH(bool, kept);
        if (!token.isEmpty())
            QVERIFY(valueOf(SecureSessionStore::setToken(token)));
        if (!loginInfo.isEmpty())
            QVERIFY(valueOf(SecureSessionStore::setLoginInfo(loginInfo)));
        const auto snapshot = valueOf(SecureSessionStore::readSessionForRestore());
        QVERIFY(snapshot);
        QCOMPARE(snapshot->token, kept ? token : QString());
        QCOMPARE(snapshot->loginInfo, loginInfo);
        QCOMPARE(*valueOf(SecureSessionStore::getToken()), kept ? token : QString());
    }

    void strayTemporaryCopiesAreRemoved_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("at start") << "start";
        QTest::newRow("when the session is cleared") << "clear";
        QTest::newRow("when the store is dropped") << "force";
    }
    void strayTemporaryCopiesAreRemoved()
    {
        QFETCH(QString, when);
        QVERIFY(valueOf(SecureSessionStore::setSession("T1", "{}")));
        QVERIFY(*valueOf(PreferencesUtil::setStringData("UserName", "a@b.c")));
        const QString store = files->filePath();
        const QString prefs = PreferencesStore::instance().filePath();
        // A stray is the name of one of the files followed by .tmp, by .tmp- and six letters or
        // digits, or by a dot and six letters or digits.
        const QStringList strays {store + ".tmp-Ab12Cd", store + ".xY3zQ9", store + ".tmp", prefs + ".tmp-Zz99aa", prefs + ".Qw8rTy",
                                  files->keyFilePath() + ".tmp"};
        // Near misses that must survive: five or seven characters in place of six, a hyphen or
        // underscore in the wrong place, another base name, .tmpx.
        const QStringList kept {store + ".notes", QFileInfo(store).absolutePath() + "/other.tmp-Ab12Cd", store + ".tmp-Ab12C",
                                store + ".tmp-Ab12Cd7", store + ".tmpx", store + ".Ab12C", store + ".Ab-2Cd", store + ".tmp_Ab12Cd"};
        for (const QString& path : strays + kept)
            writeFile(path, "older secrets");
        if (when == "start") {
            // The next run: fresh store objects over the same folders.
            PreferencesStore::instance().resetForTests();
            files = std::make_shared<SecureFileStorage>(SecureFileStorage::KeyMode::KeyFileOnly);
            SecureSessionStore::setBackend(files);
            const auto snapshot = valueOf(SecureSessionStore::readSessionForRestore());
            QVERIFY(snapshot);
            QCOMPARE(snapshot->token, QString("T1"));
            QCOMPARE(pref("UserName"), QString("a@b.c"));
        } else if (when == "clear") {
            QCOMPARE(*valueOf(SecureSessionStore::clearSession()), true);
        } else {
            QVERIFY(valueOf(SecureSessionStore::forceClearLocalSession()));
        }
        for (const QString& path : strays) {
            if (when != "start" && !path.startsWith(store))
                continue;  // a clear tidies the store's own folder entries only
            QVERIFY2(!QFile::exists(path), qPrintable(path));
        }
        for (const QString& path : kept)
            QVERIFY2(QFile::exists(path), qPrintable(path));
    }

    void storedFilesAreOwnerOnly()
    {
        // An older build left a readable preferences file in a readable folder.
        const QString prefs = PreferencesStore::instance().filePath();
        writeFile(prefs, R"({"velmora.UserName":"a@b.c"})");
        // Adds rights for others to file and folder, so that the owner-only result at the end must
        // come from the stores and not from the way the files were created.
        QFile::setPermissions(prefs, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        QFile::setPermissions(QFileInfo(prefs).absolutePath(), QFile::permissions(QFileInfo(prefs).absolutePath()) | QFile::ReadOther | QFile::ExeOther);
        QCOMPARE(pref("UserName"), QString("a@b.c"));
        QVERIFY(valueOf(SecureSessionStore::setSession("T1", "{}")));
        QVERIFY(*valueOf(PreferencesUtil::setStringData("UserName", "b@b.c")));
        for (const QString& file : {files->filePath(), files->keyFilePath(), prefs}) {
            QVERIFY2(QFile::permissions(file) & QFile::ReadOwner, qPrintable(file));
            QVERIFY2(!(QFile::permissions(file) & othersAndGroup()), qPrintable(file));
        }
        for (const QString& folder : {VelmoraStorageFolders::dataFolder(), VelmoraStorageFolders::configFolder()})
            QVERIFY2(!(QFile::permissions(folder) & othersAndGroup()), qPrintable(folder));
    }

    void emptyPasswordDeletesIt()
    {
        QVERIFY(valueOf(SecureSessionStore::setPassword("secret1!")));
        QCOMPARE(*valueOf(SecureSessionStore::getPassword()), QString("secret1!"));
        QVERIFY(valueOf(SecureSessionStore::setPassword("")));
        QCOMPARE(*valueOf(SecureSessionStore::getPassword()), QString());
    }

    void hangingOperationTimesOutAndFreesTheQueue()
    {
        auto memory = std::make_shared<MemoryBackend>();
        memory->hang = true;
        SecureSessionStore::setBackend(memory);
        SecureSessionStore::setOperationLimit(150ms);
        // The read starts while hang is set, so it stays unanswered even after the flag is
        // switched off below; the 150 ms limit is what ends the wait.
        const auto stuck = SecureSessionStore::getToken();
        QCOMPARE(errorOf(stuck), QString("SecureSessionStore operation timed out"));
        memory->hang = false;
        memory->values[SecureSessionStore::passwordKey] = "pw";
        // The stuck read never ends, so an operation queued behind it would never run; and with a
        // limit of an hour, none can end by running out of time: only the freed queue answers.
        SecureSessionStore::setOperationLimit(std::chrono::hours(1));
        QCOMPARE(valueOf(SecureSessionStore::getPassword()).value_or(QString("<no answer>")), QString("pw"));
    }

    void lateWriteNeverRestoresAClearedToken()
    {
        SecureSessionStore::setOperationLimit(100ms);
        QSemaphore release;
        // The semaphore starts with no permit, so this job blocks the storage's queue and what
        // comes after it waits until release().
        files->enqueue([&release] { release.acquire(); });  // the disk is slow
        const auto write = SecureSessionStore::setToken("LATE");
        QCOMPARE(errorOf(write), QString("SecureSessionStore operation timed out"));
        // Started while the write is still held up: the write was given up by its caller but may
        // yet reach the disk, and the clear has to win whichever way they finish.
        const auto clear = SecureSessionStore::clearToken();
        release.release();
        // Only waited for, not checked: under the 100 ms limit the clear may itself run out of
        // time, and what counts is the token found afterwards.
        waitFor(clear);
        SecureSessionStore::setOperationLimit(8000ms);
        QVERIFY(waitFor(files->enqueue([] {})));  // everything that was started has finished
        QCOMPARE(*valueOf(SecureSessionStore::getToken()), QString());
    }

    void abandonedMigrationChangesNothingMore()
    {
        QVERIFY(*valueOf(PreferencesUtil::setStringData("token", "OLD")));
        SecureSessionStore::setOperationLimit(100ms);
        QSemaphore release;
        files->enqueue([&release] { release.acquire(); });
        // The migration of OLD is held up behind the blocked job, and its caller gives up.
        QCOMPARE(errorOf(SecureSessionStore::getToken()), QString("SecureSessionStore operation timed out"));
        const auto clear = SecureSessionStore::clearSession();
        release.release();
        waitFor(clear);
        // The store runs its work in order: once this marker has run, so has the abandoned work.
        QVERIFY(waitFor(files->enqueue([] {})));
        SecureSessionStore::setOperationLimit(8000ms);
        // This read would also migrate, so empty text means that OLD is gone from the preferences
        // as well as from the secure store.
        QCOMPARE(*valueOf(SecureSessionStore::getToken()), QString());
    }

    void forceClearRemovesEverything()
    {
        QVERIFY(valueOf(SecureSessionStore::setToken("T")));
        QVERIFY(valueOf(SecureSessionStore::setLoginInfo("{}")));
        QVERIFY(valueOf(SecureSessionStore::setPassword("pw123456")));
        QVERIFY(*valueOf(PreferencesUtil::setStringData("dutyAreaId", "4")));
        QVERIFY(*valueOf(PreferencesUtil::setStringData("UserName", "a@b.c")));
        QVERIFY(valueOf(SecureSessionStore::forceClearLocalSession()));
        QCOMPARE(*valueOf(SecureSessionStore::getToken()), QString());
        QCOMPARE(*valueOf(SecureSessionStore::getLoginInfo()), QString());
        QCOMPARE(*valueOf(SecureSessionStore::getPassword()), QString());
        QCOMPARE(pref("dutyAreaId"), QString());
        // The user name does not belong to the session: the forced clear takes password and duty
        // area but leaves it.
        QCOMPARE(pref("UserName"), QString("a@b.c"));
    }

    void forceClearDoesNotWaitForAStuckQueue()
    {
        auto memory = std::make_shared<MemoryBackend>();
        memory->values[SecureSessionStore::tokenKey] = "T";
        memory->hang = true;
        SecureSessionStore::setBackend(memory);
        SecureSessionStore::getToken();  // stuck for 8 s
        memory->hang = false;
        // One second is well below the 8 second limit, so success means the clear did not queue
        // behind the stuck read. The next read answers within a second too, so the queue is free
        // again.
        QVERIFY(valueOf(SecureSessionStore::forceClearLocalSession(), 1000));
        QCOMPARE(*valueOf(SecureSessionStore::getToken(), 1000), QString());
    }

    // The forced clear deletes the token, then the user record, each waited for at most the
    // store's limit: a token delete that does not answer in time is no reason to skip the second
    // delete; one that fails ends the deletes. The preferences go either way.
    void forceClearGoesOnAfterASlowDelete_data()
    {
        QTest::addColumn<QString>("tokenDelete");
        QTest::addColumn<QStringList>("removed");
        const QStringList both {SecureSessionStore::tokenKey, SecureSessionStore::loginInfoKey};
        QTest::newRow("answers") << QString() << both;
        QTest::newRow("does not answer in time") << QStringLiteral("hang") << both;
        QTest::newRow("fails") << QStringLiteral("fail") << QStringList {SecureSessionStore::tokenKey};
    }
    void forceClearGoesOnAfterASlowDelete()
    {
        QFETCH(QString, tokenDelete);
        QFETCH(QStringList, removed);
        auto memory = std::make_shared<MemoryBackend>();
        if (!tokenDelete.isEmpty())
            memory->removeOutcome[SecureSessionStore::tokenKey] = tokenDelete;
        SecureSessionStore::setBackend(memory);
        SecureSessionStore::setOperationLimit(100ms);
        QVERIFY(*valueOf(PreferencesUtil::setStringData("token", "OLD")));
        QVERIFY(*valueOf(PreferencesUtil::setStringData("dutyAreaId", "4")));
        // Succeeds in all three rows, even when the token delete fails; the difference shows only
        // in the list of deletes, whose order counts too.
        QVERIFY(valueOf(SecureSessionStore::forceClearLocalSession()));
        QCOMPARE(memory->removed, removed);
        QCOMPARE(pref("token"), QString());
        QCOMPARE(pref("dutyAreaId"), QString());
    }

    void preferences()
    {
        QCOMPARE(pref("never"), QString());
        // A flag that was never set is an empty optional, distinct from a stored false; an unset
        // text is just empty text.
        QCOMPARE(*valueOf(PreferencesUtil::getBoolData("agreeTerms")), std::optional<bool>());
        QVERIFY(*valueOf(PreferencesUtil::setBoolData("agreeTerms", true)));
        QCOMPARE(*valueOf(PreferencesUtil::getBoolData("agreeTerms")), std::optional<bool>(true));
        // The entry holds a bool, and asking for it as text fails instead of converting it.
        QVERIFY(!errorOf(PreferencesUtil::getStringData("agreeTerms")).isEmpty());
        QVERIFY(*valueOf(PreferencesUtil::setStringData("UserName", "a@b.c")));
        // Read back from the file by a fresh store.
        PreferencesStore::instance().resetForTests();
        QCOMPARE(pref("UserName"), QString("a@b.c"));
        const Json onDisk = JsonUtil::parse(fileBytes(PreferencesStore::instance().filePath()));
        // On disk the key carries the prefix velmora., which callers leave out.
        QCOMPARE(onDisk["velmora.UserName"], Json("a@b.c"));
    }

    void brokenPreferencesFileDoesNotStopTheProgram()
    {
        QDir().mkpath(VelmoraStorageFolders::dataFolder());
        QFile f(PreferencesStore::instance().filePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Ends inside a string, so the file is not valid JSON. The read answers empty text instead
        // of failing, and the write that follows works.
        f.write("{\"velmora.UserName\": \"cut off");
        f.close();
        QCOMPARE(pref("UserName"), QString());
        QVERIFY(*valueOf(PreferencesUtil::setStringData("UserName", "new@b.c")));
        // The unreadable file is kept under a new name, once: the read and the write after it
        // leave one copy between them.
        const QStringList aside = QDir(VelmoraStorageFolders::dataFolder()).entryList({"preferences.json.broken-*"});
        QCOMPARE(aside.size(), 1);
        PreferencesStore::instance().resetForTests();
        QCOMPARE(pref("UserName"), QString("new@b.c"));
    }
};

QTEST_MAIN(TestSecureSessionStore)
#include "tst_secure_session_store.moc"
