/*
 * Finds the token for a request: first from the registered host, then from a stored-token reader
 * that runs at most once until the flag is reset. Host, reader and flag share one process-wide
 * state without a lock, and a stored token that is found is passed to the host, so later requests
 * take it from there.
 */
#include "http/ZorvSessionToken.h"

namespace {
struct State {
    ZorvSessionTokenHost* host = nullptr;
    std::function<Future<QString>()> reader;
    bool lookedUp = false;
};
State& state()
{
    static State s;
    return s;
}
}  // namespace

void ZorvSessionToken::registerHost(ZorvSessionTokenHost* host)
{
    state().host = host;
}

void ZorvSessionToken::unregisterHost(ZorvSessionTokenHost* host)
{
    // If B registered after A, a late call from A leaves B in place.
    if (state().host == host)
        state().host = nullptr;
}

ZorvSessionTokenHost* ZorvSessionToken::host()
{
    return state().host;
}

void ZorvSessionToken::setStoredTokenReader(std::function<Future<QString>()> reader)
{
    state().reader = std::move(reader);
}

bool ZorvSessionToken::lookedUp()
{
    return state().lookedUp;
}

void ZorvSessionToken::setLookedUp(bool value)
{
    state().lookedUp = value;
}

Future<QString> ZorvSessionToken::bearerForRequest()
{
    State& s = state();
    if (s.host && !s.host->sessionToken().isEmpty())
        return Future<QString>::ready(s.host->sessionToken());
    if (s.lookedUp || !s.reader)
        return Future<QString>::ready(QString());
    // Set before the reader runs, so a second request made during the lookup gets an empty token
    // instead of starting another lookup. A failed lookup leaves it set too, until
    // setLookedUp(false).
    s.lookedUp = true;
    return s.reader().then(nullptr, [](const QString& stored) {
        // The host is read afresh, since it may have been replaced or unregistered while the
        // lookup ran.
        if (!stored.isEmpty() && state().host)
            state().host->setSessionToken(stored);
        return stored;
    });
}
