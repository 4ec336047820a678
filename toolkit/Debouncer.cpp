/*
 * Puts off an action until a burst of calls has gone quiet, and hands out futures that settle
 * after a pause. poke() sets a deadline on clockMs() and starts the timer, and wake() checks that
 * deadline before it runs the action. Live debouncers and waiting delays are kept in
 * function-local statics without a lock, so use them from one thread.
 */
#include "toolkit/Debouncer.h"

#include "toolkit/TextEditingController.h"

#include <QElapsedTimer>

#include <algorithm>
#include <set>

namespace toolkit {

namespace {
std::set<const Debouncer*>& liveDebouncers()
{
    static std::set<const Debouncer*> live;
    return live;
}
int& delayedCount()
{
    static int count = 0;
    return count;
}
}  // namespace

std::function<qint64()>& Debouncer::clockMs()
{
    static std::function<qint64()> clock = [] {
        static QElapsedTimer started;
        if (!started.isValid())
            started.start();
        return started.elapsed();
    };
    return clock;
}

Debouncer::Debouncer(int ms, std::function<void()> action, QObject* parent)
    : QObject(parent), m_action(std::move(action)), m_ms(ms)
{
    // Single shot, so the timer is already inactive when the action runs: isPending() is false by
    // then, and the action may poke() again.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &Debouncer::wake);
    liveDebouncers().insert(this);
}

Debouncer::~Debouncer()
{
    liveDebouncers().erase(this);
}

bool Debouncer::anyPending()
{
    const auto& live = liveDebouncers();
    return std::any_of(live.begin(), live.end(), [](const Debouncer* d) { return d->isPending(); });
}

void Debouncer::poke()
{
    m_deadline = clockMs()() + m_ms;
    m_timer.start(m_ms);
}

void Debouncer::wake()
{
    // The timer can fire before the clock reaches the deadline: with a deadline of 500 and a clock
    // at 300, it waits another 200 ms.
    const qint64 left = m_deadline - clockMs()();
    if (left > 0) {
        m_timer.start(int(left));
        return;
    }
    if (m_action)
        m_action();
}

qint64 Debouncer::dueInMs() const
{
    return m_timer.isActive() ? std::max<qint64>(0, m_deadline - clockMs()()) : 0;
}

void Debouncer::cancel()
{
    m_timer.stop();
}

Debouncer* Debouncer::onChanges(TextEditingController* text, int ms, std::function<void()> action, QObject* parent)
{
    auto* d = new Debouncer(ms, std::move(action), parent);
    QObject::connect(text, &TextEditingController::changed, d, &Debouncer::poke);
    return d;
}

Future<Done> delayed(QObject* context, int ms)
{
    Promise<Done> done;
    // The count drops when the time is up or when the context goes first (the timer is then dropped).
    auto* counted = new QObject(context);
    ++delayedCount();
    QObject::connect(counted, &QObject::destroyed, [] { --delayedCount(); });
    QTimer::singleShot(ms, counted, [done, counted]() mutable {
        // Deleting first lowers the count, so whatever the future sets off no longer finds this
        // delay in delaysPending().
        delete counted;
        done.resolve(Done {});
    });
    return done.future();
}

int delaysPending()
{
    return delayedCount();
}

}  // namespace toolkit
