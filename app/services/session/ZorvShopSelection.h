#pragma once

#include "toolkit/Future.h"
#include "toolkit/Json.h"

#include <QPointer>
#include <QString>

#include <optional>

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
    static QString storeKey(const QString& scope);

    Future<Done> _restoreShop(const QString& scope);

private:
    const Json& current(const QString& scope) const;

    QPointer<HomeController> m_holder;
    std::optional<long long> m_userId;
};
