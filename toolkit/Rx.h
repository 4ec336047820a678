#pragma once

#include <QObject>

#include <concepts>
#include <functional>
#include <initializer_list>
#include <utility>

// Observable values. A controller holds them as members; a view subscribes the parts that read
// a value with observe(), which rebuilds exactly those parts when the value changes.

class RxNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Tells readers that the value changed even when it compares equal (in-place edits).
    void refresh() { emit changed(); }
signals:
    void changed();
};

template <class T>
class Rx : public RxNotifier {
public:
    Rx() = default;
    explicit Rx(T initial) : m_value(std::move(initial)) {}

    const T& value() const { return m_value; }
    const T& operator()() const { return m_value; }

    // Whole-value change: readers rebuild only when the value differs.
    void set(T next)
    {
        if constexpr (std::equality_comparable<T>) {
            if (next == m_value)
                return;
        }
        m_value = std::move(next);
        emit changed();
    }
    Rx& operator=(T next)
    {
        set(std::move(next));
        return *this;
    }

    // In-place change of a list or map; readers always rebuild.
    template <class F>
    void update(F&& edit)
    {
        std::forward<F>(edit)(m_value);
        emit changed();
    }

private:
    T m_value {};
};

using RxBool = Rx<bool>;
using RxInt = Rx<int>;

namespace toolkit {

// Calls `rebuild` now and whenever one of `sources` changes, for as long as `owner` lives.
inline void observe(QObject* owner, std::initializer_list<const RxNotifier*> sources, std::function<void()> rebuild)
{
    for (const RxNotifier* s : sources)
        QObject::connect(s, &RxNotifier::changed, owner, rebuild);
    rebuild();
}

}  // namespace toolkit
