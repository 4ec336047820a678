#pragma once

#include "toolkit/Json.h"

#include <functional>

class QObject;
namespace toolkit {
class IconButton;
}

// The shop icon of a top-level screen's title bar: opens the shop picker on the current shop of
// scope "sale"; a picked shop is applied in memory (which also forgets the shop-check memo) and
// handed to `onPicked`, which reloads the screen. Leaving the picker without a choice changes
// nothing. The tap is not guarded against double taps.
namespace ShopTitleAction {

toolkit::IconButton* create(QObject* context, std::function<void(const Json& shop)> onPicked);
// The same icon for a screen that keeps its own copy of the shop: the picker opens on what
// `currentShop` gives at the tap.
toolkit::IconButton* create(QObject* context, std::function<Json()> currentShop, std::function<void(const Json& shop)> onPicked);

}  // namespace ShopTitleAction
