#pragma once

#include "toolkit/Future.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

// Runs asynchronous operations strictly one after another, in the order they were asked for.
// One operation's error does not stop the ones behind it. With a limit, an operation that runs
// past it fails for its caller at once and the queue is emptied, so later operations do not wait
// for the stuck one (the operation itself is not stopped).
class FifoQueue {
public:
    struct Limit {
        std::chrono::milliseconds duration;
        std::function<std::exception_ptr()> timeoutError;
        // An error of the operation's own that should empty the queue too.
        std::function<bool(std::exception_ptr)> emptiesQueue;
        // Called when the queue gives up on an operation.
        std::function<void()> onGiveUp;
    };

    template <class T>
    Future<T> run(std::function<Future<T>()> operation, std::optional<Limit> limit = std::nullopt)
    {
        Promise<T> result;
        Promise<Done> step;
        const Future<Done> previous = m_tail;
        m_tail = step.future();
        previous.then(nullptr, [this, result, step, operation, limit](const Done&) {
            if (limit) {
                QTimer::singleShot(limit->duration, QCoreApplication::instance(), [this, result, step, limit] {
                    if (result.reject(limit->timeoutError())) {
                        if (limit->onGiveUp)
                            limit->onGiveUp();
                        clear();
                        step.resolve(Done {});
                    }
                });
            }
            Future<T> running;
            try {
                running = operation();
            } catch (...) {
                result.reject(std::current_exception());
                step.resolve(Done {});
                return;
            }
            running
                .then(nullptr, [result, step](const T& value) {
                    result.resolve(value);
                    step.resolve(Done {});
                })
                .onError(nullptr, [this, result, step, limit](std::exception_ptr e) {
                    if (limit && limit->emptiesQueue && limit->emptiesQueue(e))
                        clear();
                    result.reject(e);
                    step.resolve(Done {});
                });
        });
        return result.future();
    }

    // Forgets what is queued or stuck: the next operation starts at once.
    void clear() { m_tail = Future<Done>::ready(Done {}); }

private:
    Future<Done> m_tail = Future<Done>::ready(Done {});
};
