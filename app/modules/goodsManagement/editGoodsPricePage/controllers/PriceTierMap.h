#pragma once

#include "modules/goodsManagement/editGoodsPricePage/controllers/PriceRow.h"

#include <map>
#include <memory>
#include <vector>

using PriceList = std::vector<std::unique_ptr<PriceRow>>;

// Tier key -> the tier's rows, one per SKU (the fixed and minimum prices use key 0 only). Keys
// only grow, so the map's order is the order the tiers were made in, and a tier's position is its
// place among the keys. A deleted tier stays, marked through its first row. Notified whenever a
// tier or a row is added.
class PriceTierMap : public RxNotifier {
    Q_OBJECT
public:
    std::map<int, PriceList> tiers;

    bool isEmpty() const { return tiers.empty(); }
    // The rows under `key`, or nothing.
    PriceList* list(int key)
    {
        auto it = tiers.find(key);
        return it == tiers.end() ? nullptr : &it->second;
    }
    // The first row of the tier under `key`, which carries the tier's own data.
    PriceRow* first(int key)
    {
        PriceList* rows = list(key);
        return rows && !rows->empty() ? rows->front().get() : nullptr;
    }
    std::vector<int> keys() const
    {
        std::vector<int> out;
        for (const auto& [key, rows] : tiers)
            out.push_back(key);
        return out;
    }
};
