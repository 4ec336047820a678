#pragma once

#include <QDateTime>

#include <functional>

// A 45 s memo of a successful check that the selected shop still belongs to the user, so that
// screens opened one after another do not ask the service again each time.
class ZorvShopExistCache {
public:
    static bool shouldSkip(long long tenantId, long long userId);
    static void markOk(long long tenantId, long long userId);
    static void forget();

    // The clock the memo reads; tests replace it.
    static std::function<QDateTime()>& clock();
};
