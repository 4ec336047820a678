#pragma once

#include <QString>

// The steps of the silent restore, and what a time-out at each of them means.
enum class ZorvRestoreStep { secureRead, localRestore, probe };
enum class ZorvRestoreTimeoutOutcome { clearSessionAndStop, stopKeepSession, continueAsAlive };

class ZorvRestoreTimeoutPolicy {
public:
    static ZorvRestoreTimeoutOutcome outcomeOf(ZorvRestoreStep step);
    static bool shouldClearSession(ZorvRestoreStep step);
    static bool shouldContinueAsAlive(ZorvRestoreStep step);

    static QString toString(ZorvRestoreStep step);               // "ZorvRestoreStep.probe"
    static QString toString(ZorvRestoreTimeoutOutcome outcome);  // "ZorvRestoreTimeoutOutcome.…"
};
