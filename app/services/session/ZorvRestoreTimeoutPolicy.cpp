/*
 * Decides what a time-out at each restore step leads to; the two yes/no questions are derived from
 * that one switch, so they cannot disagree with it.
 */
#include "services/session/ZorvRestoreTimeoutPolicy.h"

ZorvRestoreTimeoutOutcome ZorvRestoreTimeoutPolicy::outcomeOf(ZorvRestoreStep step)
{
    switch (step) {
    case ZorvRestoreStep::secureRead:
        return ZorvRestoreTimeoutOutcome::clearSessionAndStop;
    case ZorvRestoreStep::localRestore:
        return ZorvRestoreTimeoutOutcome::stopKeepSession;
    // Leaves the switch for the return below it, which also gives a value outside the listed steps
    // a result.
    case ZorvRestoreStep::probe:
        break;
    }
    return ZorvRestoreTimeoutOutcome::continueAsAlive;
}

bool ZorvRestoreTimeoutPolicy::shouldClearSession(ZorvRestoreStep step)
{
    return outcomeOf(step) == ZorvRestoreTimeoutOutcome::clearSessionAndStop;
}

bool ZorvRestoreTimeoutPolicy::shouldContinueAsAlive(ZorvRestoreStep step)
{
    return outcomeOf(step) == ZorvRestoreTimeoutOutcome::continueAsAlive;
}

QString ZorvRestoreTimeoutPolicy::toString(ZorvRestoreStep step)
{
    // Indexed by the enumerator's number, so the names must keep the declaration order: probe is 2
    // and takes the third.
    static const char* names[] = {"secureRead", "localRestore", "probe"};
    return QStringLiteral("ZorvRestoreStep.") + QLatin1String(names[int(step)]);
}

QString ZorvRestoreTimeoutPolicy::toString(ZorvRestoreTimeoutOutcome outcome)
{
    static const char* names[] = {"clearSessionAndStop", "stopKeepSession", "continueAsAlive"};
    return QStringLiteral("ZorvRestoreTimeoutOutcome.") + QLatin1String(names[int(outcome)]);
}
