#pragma once

#include <QObject>
#include <QVariant>

namespace toolkit {

// Base of every screen controller. The registry runs onInit() right after creating it,
// onReady() one event-loop turn later (after the view is built), and onClose() when the route
// that registered it leaves the stack. Timers owned by a controller are stopped in onClose().
class Controller : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Controller() override = default;

    virtual void onInit() {}
    virtual void onReady() {}
    virtual void onClose() {}

    bool isClosed() const { return property("toolkit_closed").toBool(); }
    // The route instance whose page this controller belongs to (0: none, a permanent one): what
    // a request of it closes when it ends (`Navigator::closeRoute`).
    int routeInstance() const { return property("toolkit_route").toInt(); }
};

}  // namespace toolkit
