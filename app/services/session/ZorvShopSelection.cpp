/*
 * Keeps the holder's two shop selections in step with text preferences. Persisting applies the
 * shop in memory, then writes the resulting map under the plain key and, with a user id, under the
 * user's key. Restoring goes the other way, trying the user's key first and falling back to the
 * plain one. The user id is read once at construction, so an object made before it is known works
 * with plain keys only.
 */
#include "services/session/ZorvShopSelection.h"

#include "services/session/HomeController.h"
#include "services/session/PreferencesUtil.h"

#include <stdexcept>

namespace {
const QString kSale = QStringLiteral("sale");
}

ZorvShopSelection::ZorvShopSelection(HomeController* holder) : m_holder(holder), m_userId(holder ? holder->userId() : std::nullopt) {}

const Json& ZorvShopSelection::current(const QString& scope) const
{
    if (!m_holder)
        throw std::runtime_error("no session holder");
    return scope == kSale ? m_holder->saleShop : m_holder->itemShop;
}

QString ZorvShopSelection::storeKey(const QString& scope)
{
    return scope == kSale ? QStringLiteral("SelectStore") : QStringLiteral("itemStore");
}

QString ZorvShopSelection::persistKey(const QString& key, std::optional<long long> userId)
{
    // Without a user id the key comes back unchanged; _restoreShop relies on this to see that
    // there is no second key to try.
    return userId ? key + QLatin1Char('_') + QString::number(*userId) : key;
}

void ZorvShopSelection::applyShop(const Json& shop, const QString& scope)
{
    // The change is made on a copy, so a shop that is no object throws before the holder is
    // touched, and other keys of the selection survive.
    Json map = current(scope);
    applyShopTo(map, shop, scope);
    setCurrent(scope, map);
}

void ZorvShopSelection::setCurrent(const QString& scope, const Json& map)
{
    // The holder is not checked here: both callers go through current first, which throws when it
    // is gone.
    if (scope == kSale)
        m_holder->setSaleShop(map);
    else
        m_holder->setItemShop(map);
}

Future<Done> ZorvShopSelection::persistSelectedShop(const Json& shop, const QString& scope)
{
    // A throw becomes a failed future, and nothing is written.
    try {
        applyShop(shop, scope);
    } catch (...) {
        return Future<Done>::failed(std::current_exception());
    }
    const QString text = QString::fromUtf8(JsonUtil::dump(current(scope)));
    const QString key = storeKey(scope);
    const std::optional<long long> userId = m_userId;
    return PreferencesUtil::setStringData(key, text).then(nullptr, [key, text, userId](const bool&) {
        if (!userId)
            return Future<Done>::ready(Done {});
        return PreferencesUtil::setStringData(persistKey(key, userId), text).then(nullptr, [](const bool&) { return Done {}; });
    });
}

Future<Done> ZorvShopSelection::restorePersistedShops()
{
    ZorvShopSelection self = *this;
    return _restoreShop(kSale).then(nullptr, [self](const Done&) mutable { return self._restoreShop(QStringLiteral("item")); });
}

Future<Done> ZorvShopSelection::_restoreShop(const QString& scope)
{
    const QString key = storeKey(scope);
    const QString scoped = persistKey(key, m_userId);
    ZorvShopSelection self = *this;
    return PreferencesUtil::getStringData(scoped)
        .then(nullptr, [key, scoped](const QString& text) -> Future<QString> {
            if (!text.isEmpty() || scoped == key)
                return Future<QString>::ready(text);
            return PreferencesUtil::getStringData(key).then(nullptr, [scoped](const QString& plain) -> Future<QString> {
                if (plain.isEmpty())
                    return Future<QString>::ready(plain);
                // The plain selection is copied to the user's key: for user 17, an empty
                // "SelectStore_17" is filled from "SelectStore", and the next restore finds it
                // directly.
                return PreferencesUtil::setStringData(scoped, plain).then(nullptr, [plain](const bool&) { return plain; });
            });
        })
        .then(nullptr, [self, scope](const QString& text) mutable {
            if (text.isEmpty())
                return;
            // A selection that cannot be read is left alone: the screens ask for a shop again.
            try {
                Json map = self.current(scope);
                if (restoreFromText(map, text, scope))
                    self.setCurrent(scope, map);
            } catch (...) {
            }
        });
}

void ZorvShopSelection::clearMemory()
{
    if (!m_holder)
        return;
    // Only memory is emptied; the stored texts stay and can be restored later.
    m_holder->setSaleShop(Json::object());
    m_holder->setItemShop(Json::object());
}
