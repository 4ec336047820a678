#pragma once

#include "services/session/SecureSessionStore.h"
#include "toolkit/Future.h"

#include <QPointer>

#include <functional>
#include <optional>

class HomeController;

// Puts a signed-in session back into the holder: user and token, the stored shops, the duty
// area, then the update check. Between the steps `shouldContinueRestore` may stop it (absent, or
// giving nothing, means go on).
class ZorvHomeSessionLoader {
public:
    ZorvHomeSessionLoader(HomeController* holder, std::optional<SessionRestoreSnapshot> prefetchedSession,
                          std::function<std::optional<bool>()> shouldContinueRestore);

    Future<Done> restore();

private:
    QPointer<HomeController> m_holder;
    std::optional<SessionRestoreSnapshot> m_prefetched;
    std::function<std::optional<bool>()> m_shouldContinue;
};
