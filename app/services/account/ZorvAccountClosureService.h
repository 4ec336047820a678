#pragma once

#include "toolkit/Future.h"
#include "toolkit/Json.h"

#include <QString>

#include <optional>

// Closes the signed-in owner account at the service and, once the service has taken the closure
// on, forgets everything this device kept of it: the session, the remembered name and password
// and every stored shop selection. Unlike a logout, nothing of the account stays behind.
class ZorvAccountClosureService {
public:
    struct Outcome {
        Json answer;             // the service's answer map
        bool localWiped = false;  // this device's copy of the account was forgotten: the caller signs out
    };

    // Sends the closure with the attempt's Idempotency-Key and gives the service's answer map
    // (code 234 without a request when no session is held). A code 20028 asks the service once to
    // recover the attempt under the same key; that answer then decides. Navigation is the caller's.
    static Future<Outcome> close(const QString& emailCode, long long emailCodeId, const QString& idempotencyKey,
                              const QString& password, const QString& phoneCode, long long codeId);

    // A random version-4 UUID from the system's cryptographic random source, in lower case.
    static QString newIdempotencyKey();

    // Whether a sign-in newer than the closed session holds the device now.
    static bool hasNewSession(const QString& currentToken, const QString& storedToken, const QString& closedToken);

    static bool isAcceptedStatus(const Json& answer);
    // False when a newer sign-in holds the device, which is then left alone.
    static Future<bool> _wipeLocalAccount(const QString& closedToken, std::optional<long long> userId);
};
