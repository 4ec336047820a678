/*
 * Opens the shop picker by its named route and turns its untyped answer into an optional shop.
 */
#include "widget/ShopPickerRoute.h"

#include "toolkit/Navigator.h"

#include <QVariant>

namespace ShopPickerRoute {

Future<std::optional<Json>> pickSaleShop(QObject* context, const Json& currentShop)
{
    Json args = Json::object();
    args["shop"] = currentShop;
    args["type"] = "sale";
    return toolkit::Navigator::instance()
        .toNamed(QStringLiteral("/select-shop"), QVariant::fromValue(args))
        .then(context, [](const QVariant& result) -> std::optional<Json> {
            // A picker left without a result, an answer of another type and an object lacking
            // "shop" all end as nullopt.
            if (!result.isValid() || !result.canConvert<Json>())
                return std::nullopt;
            const Json answer = result.value<Json>();
            if (!answer.is_object() || !answer.contains("shop"))
                return std::nullopt;
            return answer["shop"];
        });
}

}  // namespace ShopPickerRoute
