#pragma once

#include "toolkit/Future.h"

#include <QString>

#include <functional>

// Anything that holds the signed-in token in memory; the application's only host is the
// session holder.
class ZorvSessionTokenHost {
public:
    virtual ~ZorvSessionTokenHost() = default;
    virtual QString sessionToken() const = 0;
    virtual void setSessionToken(const QString& token) = 0;
};

// The token of a request: the host's token, else (once per session) the stored token.
class ZorvSessionToken {
public:
    static void registerHost(ZorvSessionTokenHost* host);
    // Only the registered host unregisters itself.
    static void unregisterHost(ZorvSessionTokenHost* host);
    static ZorvSessionTokenHost* host();

    static void setStoredTokenReader(std::function<Future<QString>()> reader);

    // Whether the stored token was already looked up in this session.
    static bool lookedUp();
    static void setLookedUp(bool value);

    // The host's token when it has one; otherwise, the first time in a session, the stored token
    // (which is then also put into the host); otherwise "". A failed lookup is the future's error.
    static Future<QString> bearerForRequest();
};
