#pragma once

// Waiting for what is already queued, without waiting for time.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>

namespace testsupport {

// Runs what the event loop has to do right now (queued events and what they queue in turn,
// timers already due) until a pass finds nothing to do. Timers not yet due are not waited for,
// so this proves only that an action did nothing at once or through queued events.
inline void runQueuedEvents()
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (int pass = 0; pass < 10000; ++pass) {
        QCoreApplication::sendPostedEvents();
        // As a turn of the event loop (and QTest::qWait) does: what was let go is deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!dispatcher || !dispatcher->processEvents(QEventLoop::AllEvents))
            return;
    }
}

// Delivers only the queued events (and what they queue in turn), never a timer: a check right
// after sees the state between an answer and any pause that follows it.
inline void sendQueuedEventsOnly()
{
    for (int pass = 0; pass < 100; ++pass)
        QCoreApplication::sendPostedEvents();
}

}  // namespace testsupport
