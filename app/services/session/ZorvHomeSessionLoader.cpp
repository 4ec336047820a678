/*
 * Puts a stored or prefetched session into the holder through a chain of futures. One snapshot
 * supplies user and token, then come the shops, the duty area and the update check, each started
 * from the continuation of the one before. The caller's check is asked between steps, and a stop
 * undoes nothing: whatever was already set in the holder stays.
 */
#include "services/session/ZorvHomeSessionLoader.h"

#include "services/session/HomeController.h"
#include "services/session/PreferencesUtil.h"
#include "services/session/ZorvSessionService.h"
#include "services/session/ZorvShopSelection.h"
#include "services/update/ZorvVelmoraUpdateState.h"
#include "toolkit/Registry.h"

#include <stdexcept>

ZorvHomeSessionLoader::ZorvHomeSessionLoader(HomeController* holder, std::optional<SessionRestoreSnapshot> prefetchedSession,
                                             std::function<std::optional<bool>()> shouldContinueRestore)
    : m_holder(holder), m_prefetched(std::move(prefetchedSession)), m_shouldContinue(std::move(shouldContinueRestore))
{
}

Future<Done> ZorvHomeSessionLoader::restore()
{
    // Holds its own copy of the callback, and the continuations below capture no `this`, so the
    // chain does not need the loader to stay alive.
    const auto proceed = [check = m_shouldContinue] { return !check || check().value_or(true); };
    // A stopped restore ends in the same Done as a full one, so the result alone does not tell
    // them apart.
    const auto stop = [] { return Future<Done>::ready(Done {}); };
    QPointer<HomeController> holder = m_holder;
    // A session signed in for this run only is in memory, not in the store (which may hold an
    // older one, or not open now).
    if (!m_prefetched)
        m_prefetched = ZorvSessionService::sessionForThisRunOnly();
    // Taken after the fallback above, so a session held for this run only also counts as
    // prefetched.
    const bool prefetched = m_prefetched.has_value();
    const Future<SessionRestoreSnapshot> snapshot =
        prefetched ? Future<SessionRestoreSnapshot>::ready(*m_prefetched) : SecureSessionStore::readSessionForRestore();

    return snapshot.then(holder, [holder, prefetched, proceed, stop](const SessionRestoreSnapshot& s) -> Future<Done> {
        // Asked only after a store read; a snapshot already at hand is applied first and meets its
        // first check after the token.
        if (!prefetched && !proceed())
            return stop();
        if (!s.loginInfo.isEmpty()) {
            const Json info = JsonUtil::parse(s.loginInfo);
            // Comes before the token is set, so a malformed user record does not leave its token
            // in the holder.
            if (!info.is_object())
                throw std::runtime_error("stored login info is not a JSON object");
            holder->userDetail = UserDetail::fromJson(info);
        }
        if (!s.token.isEmpty()) {
            holder->setToken(s.token);
            ZorvSessionToken::setLookedUp(true);
        }
        if (!proceed())
            return stop();
        return ZorvShopSelection(holder).restorePersistedShops().then(holder, [holder, proceed, stop](const Done&) -> Future<Done> {
            if (!proceed())
                return stop();
            return PreferencesUtil::getStringData(QStringLiteral("dutyAreaId")).then(holder, [holder, proceed, stop](const QString& text) -> Future<Done> {
                if (!text.isEmpty()) {
                    // The whole text must be a number that fits: "42" gives 42, while "42x" leaves
                    // ok false and throws. An empty text skips this and leaves the holder's duty
                    // area alone.
                    bool ok = false;
                    const long long id = text.toLongLong(&ok, 10);
                    if (!ok)
                        throw std::runtime_error("stored dutyAreaId is not a decimal integer");
                    holder->setDutyAreaId(id);
                }
                if (!proceed())
                    return stop();
                return toolkit::find<ZorvVelmoraUpdateState>()->checkAfterSessionRestore();
            });
        });
    });
}
