/*
 * Gives the store's untyped JSON values a type and wraps them in futures. The store is called
 * before each method returns, so the futures come back already settled, and the bool of a write is
 * the store's own answer.
 */
#include "services/session/PreferencesUtil.h"

#include "services/session/PreferencesStore.h"

#include <stdexcept>

namespace {
// A template because each getter fails with its own future type; the message names the key but
// leaves out the value.
template <class T>
Future<T> wrongType(const QString& key)
{
    return Future<T>::failed(std::make_exception_ptr(
        std::runtime_error("preference \"" + key.toStdString() + "\" holds a value of another type")));
}
}  // namespace

Future<QString> PreferencesUtil::getStringData(const QString& key)
{
    const std::optional<Json> v = PreferencesStore::instance().value(key);
    if (!v)
        return Future<QString>::ready(QString());
    if (!v->is_string())
        return wrongType<QString>(key);
    return Future<QString>::ready(QString::fromStdString(v->get<std::string>()));
}

Future<bool> PreferencesUtil::setStringData(const QString& key, const QString& value)
{
    return Future<bool>::ready(PreferencesStore::instance().setValue(key, value.toStdString()));
}

Future<std::optional<bool>> PreferencesUtil::getBoolData(const QString& key)
{
    const std::optional<Json> v = PreferencesStore::instance().value(key);
    if (!v)
        return Future<std::optional<bool>>::ready(std::nullopt);
    // Nothing is converted: a stored 1 or "true" fails here just as any other type does.
    if (!v->is_boolean())
        return wrongType<std::optional<bool>>(key);
    return Future<std::optional<bool>>::ready(v->get<bool>());
}

Future<bool> PreferencesUtil::setBoolData(const QString& key, bool value)
{
    return Future<bool>::ready(PreferencesStore::instance().setValue(key, value));
}

Future<bool> PreferencesUtil::removeData(const QString& key)
{
    return Future<bool>::ready(PreferencesStore::instance().remove(key));
}
