#pragma once

#include "toolkit/Future.h"
#include "toolkit/Json.h"

#include <QPointer>
#include <QString>

#include <optional>
#include <stdexcept>

class HomeController;

// Applies, stores and restores the holder's shop selections. Scope "sale" is the shop every
// shop-bound screen works on; any other scope is the "item" selection. Each selection is stored
// under a plain key and under a copy for the user ("SelectStore_17"), which wins when present.
class ZorvShopSelection {
public:
    explicit ZorvShopSelection(HomeController* holder);

    // Sets "setAreaId" and "shopId" (and for "sale" the two names) from the shop; a missing key
    // becomes null. Throws when the shop is not an object.
    void applyShop(const Json& shop, const QString& scope);
    Future<Done> persistSelectedShop(const Json& shop, const QString& scope);
    Future<Done> restorePersistedShops();
    void clearMemory();

    static QString persistKey(const QString& key, std::optional<long long> userId);
    // `applyShop` on a given map.
    static void applyShopTo(Json& map, const Json& shop, const QString& scope);
    // A stored selection's text applied to `map`; false, leaving the map as it was, when the text
    // is not a JSON object.
    static bool restoreFromText(Json& map, const QString& text, const QString& scope);
    static QString storeKey(const QString& scope);

    Future<Done> _restoreShop(const QString& scope);

private:
    const Json& current(const QString& scope) const;
    void setCurrent(const QString& scope, const Json& map);

    QPointer<HomeController> m_holder;
    std::optional<long long> m_userId;
};

// Pure reads of a selection, also used where no holder exists (the stored-state fuzz target).
inline bool ZorvShopSelection::restoreFromText(Json& map, const QString& text, const QString& scope)
{
    const Json decoded = JsonUtil::parse(text);
    if (!decoded.is_object())
        return false;
    applyShopTo(map, decoded, scope);
    return true;
}

inline void ZorvShopSelection::applyShopTo(Json& map, const Json& shop, const QString& scope)
{
    if (!shop.is_object())
        throw std::runtime_error("a shop selection must be an object");
    const auto copy = [&](const char* key) {
        auto it = shop.find(key);
        map[key] = it == shop.end() ? Json() : *it;
    };
    copy("setAreaId");
    copy("shopId");
    if (scope == QLatin1String("sale")) {
        copy("setAreaName");
        copy("shopName");
    }
}
