#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <typeindex>
#include <vector>

namespace toolkit {

// The service registry. Permanent services live for the whole run; everything else belongs to
// the route instance that was being opened when it was registered and is released (close step
// run, object deleted) when that route instance leaves the stack — not when it is merely covered.
//
// Several registrations of one type may coexist (an old "/login" closing while a new one opens):
// a lookup returns the newest, and releasing a route removes only what that route registered.
class Registry : public QObject {
    Q_OBJECT
public:
    static Registry& instance();

    // The route instance that owns what is registered now (0: none, i.e. permanent).
    void setCurrentOwner(int routeInstance) { m_owner = routeInstance; }
    int currentOwner() const { return m_owner; }

    template <class T>
    T* put(T* object, bool permanent = false)
    {
        Entry e;
        e.object = object;
        e.owner = permanent ? 0 : m_owner;
        e.permanent = permanent;
        const int owner = e.owner;
        m_entries[typeid(T)].push_back(std::move(e));
        initialise(object, owner);
        return object;
    }

    // Created at first lookup. With `fenix`, the factory survives the release of its instance so
    // that the next lookup creates a fresh one.
    //
    // `owner` is the route instance whose release closes it; by default the one being built now.
    // A registration made outside a route build (a screen's controller registering the controller
    // of a pane it shows) must name its route, or it would belong to none and never be released.
    template <class T>
    void lazyPut(std::function<T*()> factory, bool fenix = false, std::optional<int> owner = std::nullopt)
    {
        auto& list = m_entries[typeid(T)];
        if (fenix)
            std::erase_if(list, [](const Entry& old) { return old.fenix && !old.object; });
        Entry e;
        e.factory = [factory]() -> QObject* { return factory(); };
        e.owner = owner.value_or(m_owner);
        e.fenix = fenix;
        list.push_back(std::move(e));
    }

    // Discards the live instance of the newest registration of T (close step run, object deleted)
    // so that the next lookup builds a fresh one from its factory; a registration without a
    // factory (put) is dropped. False when T has no live instance.
    template <class T>
    bool remove()
    {
        return discard(typeid(T));
    }

    template <class T>
    T* find()
    {
        QObject* o = lookup(typeid(T));
        if (!o)
            throw std::runtime_error(std::string("not registered: ") + typeid(T).name());
        return static_cast<T*>(o);
    }

    template <class T>
    T* tryFind()
    {
        return static_cast<T*>(lookup(typeid(T)));
    }

    template <class T>
    bool isRegistered() const
    {
        auto it = m_entries.find(typeid(T));
        return it != m_entries.end() && !it->second.empty();
    }

    // Releases everything the route instance registered.
    void releaseRoute(int routeInstance);
    // Drops every non-permanent registration (used by tests between cases).
    void resetForTests();

signals:
    void released(QObject* object);

private:
    struct Entry {
        QPointer<QObject> object;
        std::function<QObject*()> factory;
        int owner = 0;
        bool permanent = false;
        bool fenix = false;
    };

    QObject* lookup(std::type_index type);
    bool discard(std::type_index type);
    // Runs the init steps of a new object that route instance `owner` holds, and writes down
    // the owner on it (`Controller::routeInstance`).
    void initialise(QObject* object, int owner);
    void close(QObject* object);

    std::map<std::type_index, std::vector<Entry>> m_entries;
    int m_owner = 0;
};

template <class T>
T* find()
{
    return Registry::instance().find<T>();
}

}  // namespace toolkit
