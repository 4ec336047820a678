/*
 * Holds one memo for the whole process, so a successful check for one tenant and user pair
 * replaces the memo of the pair before it.
 */
#include "utils/requests/ZorvShopExistCache.h"

#include <optional>

namespace {
struct Memo {
    std::optional<QDateTime> at;
    long long tenantId = 0;
    long long userId = 0;
};
Memo g_memo;
constexpr qint64 kLifetimeMs = 45000;
}  // namespace

std::function<QDateTime()>& ZorvShopExistCache::clock()
{
    static std::function<QDateTime()> c = [] { return QDateTime::currentDateTime(); };
    return c;
}

bool ZorvShopExistCache::shouldSkip(long long tenantId, long long userId)
{
    if (!g_memo.at || g_memo.tenantId != tenantId || g_memo.userId != userId)
        return false;
    // An age of 44999 ms still skips the check; 45000 ms no longer does.
    return g_memo.at->msecsTo(clock()()) < kLifetimeMs;
}

void ZorvShopExistCache::markOk(long long tenantId, long long userId)
{
    g_memo = {clock()(), tenantId, userId};
}

void ZorvShopExistCache::forget()
{
    g_memo.at.reset();
}
