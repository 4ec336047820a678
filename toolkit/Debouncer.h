#pragma once

#include "toolkit/Future.h"

#include <QObject>
#include <QTimer>

#include <functional>

namespace toolkit {

class TextEditingController;

// Runs an action once a burst of pokes has been quiet for `ms` milliseconds: each poke starts
// the wait again. Stops with its owner; cancel() drops a pending run (a route that closes).
// The quiet time is measured on clockMs(), so a test sets the time instead of sleeping through it;
// the timer only wakes the debouncer up to look at that clock.
class Debouncer : public QObject {
    Q_OBJECT
public:
    Debouncer(int ms, std::function<void()> action, QObject* parent);
    ~Debouncer() override;

    void poke();
    void cancel();
    bool isPending() const { return m_timer.isActive(); }
    // Milliseconds of quiet still needed before the run (by clockMs()); 0 when none is pending.
    qint64 dueInMs() const;

    // Milliseconds on a clock that only goes forward; tests put their own in.
    static std::function<qint64()>& clockMs();
    // Whether any debouncer alive has a run pending: a test waits until none has, so that what
    // a burst of typing would set off has happened before it looks.
    static bool anyPending();

    // A debouncer poked by every change of `text`: edits, and caret or selection moves too.
    static Debouncer* onChanges(TextEditingController* text, int ms, std::function<void()> action, QObject* parent);

private:
    void wake();

    QTimer m_timer;
    std::function<void()> m_action;
    int m_ms = 0;
    qint64 m_deadline = 0;
};

// A future that settles `ms` milliseconds from now, while `context` lives.
Future<Done> delayed(QObject* context, int ms);
// How many delayed() futures are still waiting for their time (their context alive): tests wait
// until none is left instead of sleeping through the pause.
int delaysPending();

}  // namespace toolkit
