#pragma once

#include "toolkit/Future.h"
#include "toolkit/Json.h"

#include <optional>

class QObject;

// Opens the shop picker ("/select-shop") on the current shop of scope "sale"; resolves with the
// chosen shop map, or none when the picker closed without a choice. The picker has stored the
// shop already; the caller applies it in memory and reloads.
namespace ShopPickerRoute {

Future<std::optional<Json>> pickSaleShop(QObject* context, const Json& currentShop);

}  // namespace ShopPickerRoute
