#pragma once

#include "services/session/SecureStorageBackend.h"
#include "toolkit/Future.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

struct SessionRestoreSnapshot {
    QString token;      // "" when none is stored
    QString loginInfo;  // JSON text of the sign-in answer's user, "" when none is stored
};

// An operation of the secure store that did not finish within its limit.
class SecureStoreTimeout : public std::runtime_error {
public:
    explicit SecureStoreTimeout(std::chrono::milliseconds limit)
        : std::runtime_error("SecureSessionStore operation timed out"), duration(limit)
    {
    }
    std::chrono::milliseconds duration;
};

// The token, the signed-in user and the remembered password, kept in the platform's secure store.
// Operations run one after another in a first-in-first-out queue with a limit of 8 s each; writes
// are verified by reading back; values that older builds kept in the plain preferences ("token",
// "LoginInfo", "PassWord") move here at their first read.
class SecureSessionStore {
public:
    static inline const QString tokenKey = QStringLiteral("zorv_token");
    static inline const QString loginInfoKey = QStringLiteral("zorv_login_info");
    static inline const QString passwordKey = QStringLiteral("zorv_login_password");

    static Future<QString> getToken();
    static Future<Done> setToken(const QString& token);
    static Future<Done> clearToken();
    static Future<QString> getLoginInfo();
    static Future<Done> setLoginInfo(const QString& json);
    // Token and login info in one verified change of the store, then the legacy copies go.
    static Future<Done> setSession(const QString& token, const QString& loginInfo);
    // Both values in one operation; a token stored without its login info is removed and reads as "".
    static Future<SessionRestoreSnapshot> readSessionForRestore();
    // Clears token and login info; with a non-empty token only when it is still the stored one.
    static Future<bool> clearSession(const std::optional<QString>& token = std::nullopt);
    static Future<QString> getPassword();
    static Future<Done> setPassword(const QString& password);
    static Future<Done> clearPassword();
    // Not queued: drops whatever is queued or stuck and removes the whole store.
    static Future<Done> forceClearLocalSession();

    static void setBackend(std::shared_ptr<SecureStorageBackend> backend);
    static std::shared_ptr<SecureStorageBackend> backend();
    static void setOperationLimit(std::chrono::milliseconds limit);  // 8 s
    static std::chrono::milliseconds operationLimit();

    // Each operation gets the queue's epoch; an operation the queue gave up on (time-out, forced
    // clear) makes no further change once the epoch has moved on.
    template <class T>
    static Future<T> _exclusive(std::function<Future<T>(int epoch)> operation);
    static Future<QString> _readMigrating(const QString& key, const QString& legacyKey, int epoch);
    static Future<Done> _writeVerified(const QString& key, const QString& value, int epoch);
    static Future<Done> _clear(const QString& key, const QString& legacyKey, int epoch);
};
