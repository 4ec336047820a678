#pragma once

#include "services/session/SecureSessionStore.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"

#include <QString>

#include <functional>
#include <optional>

class HomeController;

// Owns the signed-in state as a whole: binds a new session after sign-in and ends one (kick or
// logout) through one first-in-first-out queue, so two ends never interleave and an end never
// clears a session newer than the one it was asked to end.
class ZorvSessionService {
public:
    // Queued: clears the local session of `token`; true when it was cleared.
    static Future<bool> invalidate(const QString& token);
    // Queued: tells the service (without kick handling) and clears the local state.
    static Future<Done> logout();
    // Not queued: holds and stores a newly signed-in session. When the secure store cannot keep
    // it (its keyring stays locked, failing or silent), the session is held for this run only:
    // the user is told it will not be remembered, and nothing of it goes to any other file.
    static Future<Done> bindAuthenticatedSession(const Json& loginData, const QString& token);
    // The session signed in for this run only, while it is held.
    static std::optional<SessionRestoreSnapshot> sessionForThisRunOnly();

    static Future<bool> _clearLocal(const QString& token);
    static HomeController* _home();
    template <class T>
    static Future<T> _exclusive(std::function<Future<T>()> action);
};
