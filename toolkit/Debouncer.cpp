#include "toolkit/Debouncer.h"

#include "toolkit/TextEditingController.h"

namespace toolkit {

Debouncer::Debouncer(int ms, std::function<void()> action, QObject* parent) : QObject(parent), m_action(std::move(action))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(ms);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_action)
            m_action();
    });
}

void Debouncer::poke()
{
    m_timer.start();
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
    QTimer::singleShot(ms, context, [done]() mutable { done.resolve(Done {}); });
    return done.future();
}

}  // namespace toolkit
