/*
 * Keeps a list of registrations for each type, newest last, and takes their objects from creation
 * to deletion. Lookup builds a lazy object on first use and initialise starts it; discard,
 * releaseRoute and resetForTests all end in close. An entry lets go of its object before close
 * runs, so a lookup made from onClose no longer returns the object being closed.
 */
#include "toolkit/Registry.h"

#include "toolkit/Controller.h"

#include <QTimer>

namespace toolkit {

Registry& Registry::instance()
{
    // Allocated and never deleted, so the registry outlives static destruction at exit.
    static Registry* registry = new Registry;
    return *registry;
}

QObject* Registry::lookup(std::type_index type)
{
    auto it = m_entries.find(type);
    if (it == m_entries.end() || it->second.empty())
        return nullptr;
    Entry& e = it->second.back();
    if (!e.object && e.factory) {
        QObject* created = e.factory();
        // Stored before initialise, so that a lookup of the same type from onInit finds this
        // object instead of running the factory again.
        e.object = created;
        initialise(created, e.owner);
    }
    return e.object.data();
}

bool Registry::discard(std::type_index type)
{
    auto it = m_entries.find(type);
    if (it == m_entries.end() || it->second.empty() || !it->second.back().object)
        return false;
    Entry& e = it->second.back();
    QObject* object = e.object.data();
    e.object = nullptr;
    if (!e.factory)
        it->second.pop_back();
    close(object);
    return true;
}

void Registry::initialise(QObject* object, int owner)
{
    if (object)
        object->setProperty("toolkit_route", owner);
    if (auto* c = qobject_cast<Controller*>(object)) {
        c->onInit();
        QPointer<Controller> guard(c);
        // onReady waits for the event loop, after the code that asked for the controller has
        // returned; one closed or deleted by then is skipped.
        QTimer::singleShot(0, c, [guard] {
            if (guard && !guard->isClosed())
                guard->onReady();
        });
    }
}

void Registry::close(QObject* object)
{
    if (!object)
        return;
    object->setProperty("toolkit_closed", true);
    if (auto* c = qobject_cast<Controller*>(object))
        c->onClose();
    emit released(object);
    object->deleteLater();
}

void Registry::releaseRoute(int routeInstance)
{
    // 0 means no owner, so it never names a route to release.
    if (routeInstance == 0)
        return;
    std::vector<QObject*> toClose;
    for (auto& [type, list] : m_entries) {
        for (auto it = list.begin(); it != list.end();) {
            if (it->owner != routeInstance || it->permanent) {
                ++it;
                continue;
            }
            if (it->object)
                toClose.push_back(it->object.data());
            if (it->fenix) {
                it->object = nullptr;
                it->owner = 0;
                ++it;
            } else {
                it = list.erase(it);
            }
        }
    }
    // Closing waits until the walk is over, because onClose and the listeners of released may
    // change the lists being iterated.
    for (QObject* o : toClose)
        close(o);
}

void Registry::resetForTests()
{
    std::vector<QObject*> toClose;
    for (auto& [type, list] : m_entries) {
        for (auto it = list.begin(); it != list.end();) {
            if (it->permanent) {
                ++it;
                continue;
            }
            if (it->object)
                toClose.push_back(it->object.data());
            // Fenix entries go too, factory included, unlike in releaseRoute.
            it = list.erase(it);
        }
    }
    for (QObject* o : toClose)
        close(o);
}

}  // namespace toolkit
