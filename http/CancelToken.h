#pragma once

#include <QObject>

#include <functional>
#include <memory>

class CancelTokenState : public QObject {
    Q_OBJECT
public:
    bool cancelled = false;
signals:
    void fired();
};

// A handle that ends a request in flight; copies share one state. A request whose token is
// cancelled completes with no answer.
class CancelToken {
public:
    CancelToken() : m_state(std::make_shared<CancelTokenState>()) {}

    void cancel() const
    {
        if (m_state->cancelled)
            return;
        m_state->cancelled = true;
        emit m_state->fired();
    }
    bool isCancelled() const { return m_state->cancelled; }

    // Runs `fn` (in `context`) when the token is cancelled.
    QMetaObject::Connection onCancel(QObject* context, std::function<void()> fn) const
    {
        return QObject::connect(m_state.get(), &CancelTokenState::fired, context, std::move(fn));
    }

    bool operator==(const CancelToken& other) const { return m_state == other.m_state; }

private:
    std::shared_ptr<CancelTokenState> m_state;
};
