#pragma once

#include "toolkit/Future.h"

#include <QObject>
#include <QTimer>

#include <functional>

namespace toolkit {

class TextEditingController;

// Runs an action once a burst of pokes has been quiet for `ms` milliseconds: each poke starts
// the wait again. Stops with its owner; cancel() drops a pending run (a route that closes).
class Debouncer : public QObject {
    Q_OBJECT
public:
    Debouncer(int ms, std::function<void()> action, QObject* parent);

    void poke();
    void cancel();
    bool isPending() const { return m_timer.isActive(); }

    // A debouncer poked by every change of `text`: edits, and caret or selection moves too.
    static Debouncer* onChanges(TextEditingController* text, int ms, std::function<void()> action, QObject* parent);

private:
    QTimer m_timer;
    std::function<void()> m_action;
};

// A future that settles `ms` milliseconds from now, while `context` lives.
Future<Done> delayed(QObject* context, int ms);

}  // namespace toolkit
