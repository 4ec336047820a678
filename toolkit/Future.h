#pragma once

#include <QCoreApplication>
#include <QVariant>
#include <QMetaObject>
#include <QPointer>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

// A single-threaded promise/future pair for chains of asynchronous steps on the UI thread.
//
// Continuations always run later from the event loop (never inside resolve()), and only while
// their context object is alive and not closed: a late answer never reaches a released
// controller. A controller counts as closed once the registry has run its close step (the
// property "toolkit_closed" is set), even before Qt deletes it.

using Done = std::monostate;

namespace toolkit::detail {
inline bool contextAlive(const QPointer<QObject>& ctx, bool hadContext)
{
    if (!hadContext)
        return true;
    return ctx && !ctx->property("toolkit_closed").toBool();
}
inline void post(QObject* ctx, std::function<void()> fn)
{
    QObject* target = ctx ? ctx : QCoreApplication::instance();
    QMetaObject::invokeMethod(target, std::move(fn), Qt::QueuedConnection);
}
}  // namespace toolkit::detail

template <class T>
class Future;

template <class T>
class Promise;

template <class T>
struct IsFuture : std::false_type {
    using Value = T;
};
template <class T>
struct IsFuture<Future<T>> : std::true_type {
    using Value = T;
};

template <class T>
class Future {
public:
    struct State {
        std::optional<T> value;
        std::exception_ptr error;
        std::vector<std::function<void()>> waiters;
        bool ready() const { return value.has_value() || error != nullptr; }
        void fire()
        {
            auto list = std::move(waiters);
            waiters.clear();
            for (auto& w : list)
                w();
        }
    };

    Future() : m_state(std::make_shared<State>()) {}
    explicit Future(std::shared_ptr<State> s) : m_state(std::move(s)) {}

    static Future ready(T value)
    {
        Future f;
        f.m_state->value = std::move(value);
        return f;
    }
    static Future failed(std::exception_ptr e)
    {
        Future f;
        f.m_state->error = e;
        return f;
    }

    bool isReady() const { return m_state->ready(); }
    bool hasError() const { return m_state->error != nullptr; }
    const T& result() const { return *m_state->value; }
    std::exception_ptr error() const { return m_state->error; }

    // Runs `fn(value)` when the value arrives. Returns a future of fn's result; a continuation
    // that returns a Future is flattened. An error skips fn and travels on.
    template <class F>
    auto then(QObject* context, F fn) const
    {
        using R = std::invoke_result_t<F, const T&>;
        using Out = std::conditional_t<std::is_void_v<R>, Done, typename IsFuture<std::conditional_t<std::is_void_v<R>, Done, R>>::Value>;
        Promise<Out> next;
        QPointer<QObject> ctx(context);
        const bool hadContext = context != nullptr;
        whenReady([weak = std::weak_ptr<State>(m_state), ctx, hadContext, next, fn = std::move(fn)]() mutable {
            auto state = weak.lock();  // alive while it fires its waiters
            if (!state)
                return;
            toolkit::detail::post(ctx.data(), [state, ctx, hadContext, next, fn = std::move(fn)]() mutable {
                if (!toolkit::detail::contextAlive(ctx, hadContext))
                    return;  // the owner is gone: the chain ends here, unseen
                if (state->error) {
                    next.reject(state->error);
                    return;
                }
                try {
                    if constexpr (std::is_void_v<R>) {
                        fn(*state->value);
                        next.resolve(Done {});
                    } else if constexpr (IsFuture<R>::value) {
                        R inner = fn(*state->value);
                        inner.forward(next);
                    } else {
                        next.resolve(fn(*state->value));
                    }
                } catch (...) {
                    next.reject(std::current_exception());
                }
            });
        });
        return next.future();
    }

    // Runs `fn(error)` when the chain fails.
    template <class F>
    void onError(QObject* context, F fn) const
    {
        QPointer<QObject> ctx(context);
        const bool hadContext = context != nullptr;
        whenReady([weak = std::weak_ptr<State>(m_state), ctx, hadContext, fn = std::move(fn)]() mutable {
            auto state = weak.lock();
            if (!state || !state->error)
                return;
            toolkit::detail::post(ctx.data(), [state, ctx, hadContext, fn = std::move(fn)]() mutable {
                if (toolkit::detail::contextAlive(ctx, hadContext))
                    fn(state->error);
            });
        });
    }

    // Hands this future's outcome to `p` as soon as it is known (no extra event-loop turn).
    void forward(Promise<T> p) const
    {
        whenReady([weak = std::weak_ptr<State>(m_state), p]() mutable {
            auto state = weak.lock();
            if (!state)
                return;
            if (state->error)
                p.reject(state->error);
            else
                p.resolve(*state->value);
        });
    }

private:
    // A waiter is kept by the state it waits on, so it holds that state only weakly: a strong
    // hold would be a cycle that keeps every never-settled request (and all its captures) alive.
    void whenReady(std::function<void()> fn) const
    {
        if (m_state->ready())
            fn();
        else
            m_state->waiters.push_back(std::move(fn));
    }

    std::shared_ptr<State> m_state;
    template <class>
    friend class Promise;
};

template <class T>
class Promise {
public:
    Promise() : m_state(std::make_shared<typename Future<T>::State>()) {}

    Future<T> future() const { return Future<T>(m_state); }
    bool isSettled() const { return m_state->ready(); }

    // Settling twice is ignored: the first outcome wins (a time-out racing a late answer).
    bool resolve(T value) const
    {
        if (m_state->ready())
            return false;
        m_state->value = std::move(value);
        m_state->fire();
        return true;
    }
    bool reject(std::exception_ptr e) const
    {
        if (m_state->ready())
            return false;
        m_state->error = e;
        m_state->fire();
        return true;
    }

private:
    std::shared_ptr<typename Future<T>::State> m_state;
};

namespace toolkit {

// A future that settles (with Done) once `future` has settled, whether with a value or an error:
// for callers that only wait for a piece of work to end.
template <class T>
Future<Done> settled(QObject* context, const Future<T>& future)
{
    Promise<Done> ended;
    future.then(context, [ended](const T&) { ended.resolve(Done {}); });
    future.onError(context, [ended](std::exception_ptr) { ended.resolve(Done {}); });
    return ended.future();
}

}  // namespace toolkit
