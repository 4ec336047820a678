#pragma once

#include <QtGlobal>

#include <functional>

// The application-wide double-tap guard: a second tap that comes too soon after the last one,
// on any control, does nothing.
class DoubleTapGuard {
public:
    // True when more than `intervalMs` passed since the last guarded tap anywhere. Every call,
    // refused or not, becomes the latest tap.
    static bool allows(int intervalMs = 200);
    // The clock the guard reads; tests replace it.
    static std::function<qint64()>& clockMs();
};
