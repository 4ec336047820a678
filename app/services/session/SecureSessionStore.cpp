/*
 * Runs the session operations as jobs on one shared queue, each with the epoch that was current
 * when it started. The helpers check that epoch before they change something, so a time-out or a
 * forced clear, which both move it, cuts a late job off. New values go to the backend first, and
 * the old preference copy is dropped only once that step has succeeded. forceClearLocalSession is
 * the exception: it skips the queue and deletes with time limits of its own.
 */
#include "services/session/SecureSessionStore.h"

#include "services/session/FifoQueue.h"
#include "services/session/PreferencesUtil.h"
#include "services/session/SecureFileStorage.h"

#include <QCoreApplication>
#include <QTimer>

namespace {
const QString kLegacyToken = QStringLiteral("token");
const QString kLegacyLoginInfo = QStringLiteral("LoginInfo");
const QString kLegacyPassword = QStringLiteral("PassWord");

std::shared_ptr<SecureStorageBackend> g_backend;
std::chrono::milliseconds g_limit {8000};

FifoQueue& queue()
{
    static FifoQueue q;
    return q;
}

// Moves on whenever the queue gives up on what is running.
int g_epoch = 0;

// A change by an operation the queue has given up on could undo a later one (a late migration
// bringing back a cleared token): such an operation stops at its next change.
void ensureCurrent(int epoch)
{
    if (epoch != g_epoch)
        throw std::runtime_error("SecureSessionStore operation was abandoned");
}

// The check comes first, so a job that was given up fails here and leaves the preference to
// whatever runs after it.
Future<bool> removeLegacy(const QString& key, int epoch)
{
    ensureCurrent(epoch);
    return PreferencesUtil::removeData(key);
}

// How a step that is waited for at most a limit ended.
enum class Settled { Done, Failed, TimedOut };

// Settles with how `f` ended, or TimedOut when `limit` passes first.
Future<Settled> settledWithin(const Future<Done>& f, std::chrono::milliseconds limit)
{
    // The timer is not stopped when `f` ends first, so `out` may be resolved twice; this relies on
    // the first result being the one that counts. A time-out does not cancel `f`, which may still
    // finish later.
    Promise<Settled> out;
    QTimer::singleShot(limit, QCoreApplication::instance(), [out] { out.resolve(Settled::TimedOut); });
    f.then(nullptr, [out](const Done&) { out.resolve(Settled::Done); }).onError(nullptr, [out](std::exception_ptr) {
        out.resolve(Settled::Failed);
    });
    return out.future();
}
}  // namespace

void SecureSessionStore::setBackend(std::shared_ptr<SecureStorageBackend> backend)
{
    g_backend = std::move(backend);
}

std::shared_ptr<SecureStorageBackend> SecureSessionStore::backend()
{
    // Made at first use, so a backend set beforehand is used instead; after a null one is set, the
    // next call makes a new file storage.
    if (!g_backend)
        g_backend = std::make_shared<SecureFileStorage>();
    return g_backend;
}

void SecureSessionStore::setOperationLimit(std::chrono::milliseconds limit)
{
    g_limit = limit;
}

std::chrono::milliseconds SecureSessionStore::operationLimit()
{
    return g_limit;
}

template <class T>
Future<T> SecureSessionStore::_exclusive(std::function<Future<T>(int epoch)> operation)
{
    // The epoch is read when the operation starts, not when it is queued. One that started at
    // epoch 3 and ran out of time still holds 3 when the epoch is 4, so its next ensureCurrent
    // throws; one that starts afterwards gets 4 and passes.
    FifoQueue::Limit limit;
    limit.onGiveUp = [] { ++g_epoch; };
    limit.duration = g_limit;
    limit.timeoutError = [duration = g_limit] { return std::make_exception_ptr(SecureStoreTimeout(duration)); };
    // The error has to be rethrown to learn its type. Only a time-out answers true; a failed
    // verification, for example, concerns just its own operation.
    limit.emptiesQueue = [](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const SecureStoreTimeout&) {
            return true;
        } catch (...) {
            return false;
        }
    };
    return queue().run<T>([operation] { return operation(g_epoch); }, limit);
}

// A value in the store wins, and the legacy copy is then removed as stale. Otherwise the legacy
// value is written and verified before its preference goes, so a failed migration leaves it there
// for the next read. With nothing stored and "abc" in the preference, the result is "abc", now
// held by the store alone.
Future<QString> SecureSessionStore::_readMigrating(const QString& key, const QString& legacyKey, int epoch)
{
    auto store = backend();
    return store->read(key).then(nullptr, [key, legacyKey, epoch](const QString& value) -> Future<QString> {
        if (!value.isEmpty())
            return removeLegacy(legacyKey, epoch).then(nullptr, [value](const bool&) { return value; });
        return PreferencesUtil::getStringData(legacyKey).then(nullptr, [key, legacyKey, epoch](const QString& legacy) -> Future<QString> {
            if (legacy.isEmpty())
                return Future<QString>::ready(QString());
            return _writeVerified(key, legacy, epoch).then(nullptr, [legacyKey, legacy, epoch](const Done&) {
                return removeLegacy(legacyKey, epoch).then(nullptr, [legacy](const bool&) { return legacy; });
            });
        });
    });
}

// On a mismatch the key is removed before the error is raised, so a value that did not survive the
// write is not read as a good one later. An empty value passes, since the backend reads a missing
// key as "" too.
Future<Done> SecureSessionStore::_writeVerified(const QString& key, const QString& value, int epoch)
{
    ensureCurrent(epoch);
    auto store = backend();
    return store->write(key, value)
        .then(nullptr, [store, key](const Done&) { return store->read(key); })
        .then(nullptr, [store, key, value](const QString& back) -> Future<Done> {
            if (back == value)
                return Future<Done>::ready(Done {});
            return store->remove(key).then(nullptr, [](const Done&) -> Done {
                throw std::runtime_error("Velmora secure storage verification failed");
            });
        });
}

// Both copies have to go: were the preference left, the next _readMigrating would find the store
// empty and bring the old value back. If the backend's removal fails, the preference is not
// touched.
Future<Done> SecureSessionStore::_clear(const QString& key, const QString& legacyKey, int epoch)
{
    ensureCurrent(epoch);
    return backend()->remove(key).then(nullptr, [legacyKey, epoch](const Done&) {
        return removeLegacy(legacyKey, epoch).then(nullptr, [](const bool&) { return Done {}; });
    });
}

namespace {
// A verified write of the key, then the legacy preference goes.
Future<Done> store(const QString& key, const QString& value, const QString& legacyKey, int epoch)
{
    return SecureSessionStore::_writeVerified(key, value, epoch).then(nullptr, [legacyKey, epoch](const Done&) {
        return removeLegacy(legacyKey, epoch).then(nullptr, [](const bool&) { return Done {}; });
    });
}
}  // namespace

Future<QString> SecureSessionStore::getToken()
{
    return _exclusive<QString>([](int epoch) { return _readMigrating(tokenKey, kLegacyToken, epoch); });
}

Future<Done> SecureSessionStore::setToken(const QString& token)
{
    return _exclusive<Done>([token](int epoch) { return store(tokenKey, token, kLegacyToken, epoch); });
}

Future<Done> SecureSessionStore::clearToken()
{
    return _exclusive<Done>([](int epoch) { return _clear(tokenKey, kLegacyToken, epoch); });
}

Future<QString> SecureSessionStore::getLoginInfo()
{
    return _exclusive<QString>([](int epoch) { return _readMigrating(loginInfoKey, kLegacyLoginInfo, epoch); });
}

Future<Done> SecureSessionStore::setLoginInfo(const QString& json)
{
    return _exclusive<Done>([json](int epoch) { return store(loginInfoKey, json, kLegacyLoginInfo, epoch); });
}

Future<Done> SecureSessionStore::setSession(const QString& token, const QString& loginInfo)
{
    return _exclusive<Done>([token, loginInfo](int epoch) {
        ensureCurrent(epoch);
        auto store = backend();
        return store->writeAll({{tokenKey, token}, {loginInfoKey, loginInfo}})
            .then(nullptr, [store](const Done&) { return store->read(tokenKey); })
            .then(nullptr, [store](const QString& storedToken) {
                return store->read(loginInfoKey).then(nullptr, [storedToken](const QString& storedInfo) {
                    return std::make_pair(storedToken, storedInfo);
                });
            })
            .then(nullptr, [store, token, loginInfo](const std::pair<QString, QString>& back) -> Future<Done> {
                if (back.first == token && back.second == loginInfo)
                    return Future<Done>::ready(Done {});
                // One wrong value takes both keys away, so no half of a session stays behind. The
                // throw also skips the legacy removals below, which are meant only for a session
                // that compared equal.
                return store->remove(tokenKey)
                    .then(nullptr, [store](const Done&) { return store->remove(loginInfoKey); })
                    .then(nullptr, [](const Done&) -> Done { throw std::runtime_error("Velmora secure storage verification failed"); });
            })
            .then(nullptr, [epoch](const Done&) { return removeLegacy(kLegacyToken, epoch); })
            .then(nullptr, [epoch](const bool&) { return removeLegacy(kLegacyLoginInfo, epoch); })
            .then(nullptr, [](const bool&) { return Done {}; });
    });
}

// Both reads are one queued operation, so no other queued change comes between them. Login info
// stored without a token is returned as it is.
Future<SessionRestoreSnapshot> SecureSessionStore::readSessionForRestore()
{
    return _exclusive<SessionRestoreSnapshot>([](int epoch) {
        return _readMigrating(loginInfoKey, kLegacyLoginInfo, epoch).then(nullptr, [epoch](const QString& loginInfo) {
            return _readMigrating(tokenKey, kLegacyToken, epoch).then(nullptr, [epoch, loginInfo](const QString& token) {
                if (token.isEmpty() || !loginInfo.isEmpty())
                    return Future<SessionRestoreSnapshot>::ready(SessionRestoreSnapshot {token, loginInfo});
                // A token without its user (left by a kill in an older build's two-step write) is
                // a session nobody can use or end: it goes.
                return _clear(tokenKey, kLegacyToken, epoch).then(nullptr, [](const Done&) { return SessionRestoreSnapshot {}; });
            });
        });
    });
}

// Gives true when both were cleared, false when another token was found: given "A" with "B"
// stored, nothing is cleared. The stored token is read with migration, so one that is still only
// in the preferences is compared as well.
Future<bool> SecureSessionStore::clearSession(const std::optional<QString>& token)
{
    const QString given = token.value_or(QString());
    return _exclusive<bool>([given](int epoch) {
        const auto clearBoth = [epoch] {
            return _clear(tokenKey, kLegacyToken, epoch).then(nullptr, [epoch](const Done&) {
                return _clear(loginInfoKey, kLegacyLoginInfo, epoch).then(nullptr, [](const Done&) { return true; });
            });
        };
        if (given.isEmpty())
            return clearBoth();
        return _readMigrating(tokenKey, kLegacyToken, epoch).then(nullptr, [given, clearBoth](const QString& stored) -> Future<bool> {
            if (stored != given)
                return Future<bool>::ready(false);  // a newer session is stored: leave it
            return clearBoth();
        });
    });
}

Future<QString> SecureSessionStore::getPassword()
{
    return _exclusive<QString>([](int epoch) { return _readMigrating(passwordKey, kLegacyPassword, epoch); });
}

Future<Done> SecureSessionStore::setPassword(const QString& password)
{
    return _exclusive<Done>([password](int epoch) {
        if (password.isEmpty())
            return _clear(passwordKey, kLegacyPassword, epoch);
        return store(passwordKey, password, kLegacyPassword, epoch);
    });
}

Future<Done> SecureSessionStore::clearPassword()
{
    return _exclusive<Done>([](int epoch) { return _clear(passwordKey, kLegacyPassword, epoch); });
}

Future<Done> SecureSessionStore::forceClearLocalSession()
{
    // Moving the epoch makes the running operation fail at its next ensureCurrent, and clearing
    // the queue drops those waiting, so that neither brings values back after the deletes. Three
    // deletes follow, each waited for up to the limit: with 8 s, about 24 s at worst before the
    // preferences are removed.
    ++g_epoch;
    queue().clear();
    auto store = backend();
    const auto limit = g_limit;
    // The outcome of deleteAll is not looked at, so the token's removal is tried even after it
    // failed.
    return settledWithin(store->deleteAll(), limit)
        .then(nullptr, [store, limit](const Settled&) { return settledWithin(store->remove(tokenKey), limit); })
        .then(nullptr, [store, limit](const Settled& token) {
            // A slow delete is only waited for no longer; an error ends the deletes.
            return token == Settled::Failed ? Future<Settled>::ready(Settled::Failed) : settledWithin(store->remove(loginInfoKey), limit);
        })
        .then(nullptr, [](const Settled&) {
            // Reached whatever became of the deletes, since settledWithin turns errors and
            // time-outs into plain results.
            return PreferencesUtil::removeData(kLegacyToken)
                .then(nullptr, [](const bool&) { return PreferencesUtil::removeData(kLegacyLoginInfo); })
                .then(nullptr, [](const bool&) { return PreferencesUtil::removeData(QStringLiteral("dutyAreaId")); })
                .then(nullptr, [](const bool&) { return Done {}; });
        });
}
