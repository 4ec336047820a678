/*
 * Compares each tap with the single time stamp held by the registered HomeController; without one,
 * taps pass.
 */
#include "utils/input/DoubleTapGuard.h"

#include "services/session/HomeController.h"
#include "toolkit/Registry.h"

#include <QDateTime>

std::function<qint64()>& DoubleTapGuard::clockMs()
{
    static std::function<qint64()> clock = [] { return QDateTime::currentMSecsSinceEpoch(); };
    return clock;
}

bool DoubleTapGuard::allows(int intervalMs)
{
    auto* home = toolkit::Registry::instance().tryFind<HomeController>();
    if (!home)
        return true;
    const qint64 now = clockMs()();
    const qint64 elapsedMs = now - home->lastTapTime.toMSecsSinceEpoch();
    home->lastTapTime = QDateTime::fromMSecsSinceEpoch(now);
    // Strictly greater: with 200, a gap of 200 ms is refused and 201 passes.
    return elapsedMs * 1000 > qint64(intervalMs) * 1000;
}
