/*
 * Builds the title bar's shop button and the chain behind its tap: read the current shop, open the
 * picker, apply a picked shop to HomeController, then call onPicked. Both overloads share that
 * chain.
 */
#include "widget/ShopTitleAction.h"

#include "services/session/HomeController.h"
#include "toolkit/IconButton.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "widget/AppImage.h"
#include "widget/ShopPickerRoute.h"

#include <QIcon>
#include <QPointer>

namespace ShopTitleAction {

toolkit::IconButton* create(QObject* context, std::function<Json()> currentShop, std::function<void(const Json& shop)> onPicked)
{
    // If the context is destroyed before the button, this pointer turns null and a tap does
    // nothing.
    QPointer<QObject> owner(context);
    auto pick = [owner, currentShop = std::move(currentShop), onPicked = std::move(onPicked)] {
        if (!owner)
            return;
        ShopPickerRoute::pickSaleShop(owner, currentShop()).then(owner, [onPicked](const std::optional<Json>& shop) {
            if (!shop)
                return;
            // Applied before the callback, so a reload in onPicked runs with the new shop in
            // place.
            toolkit::find<HomeController>()->setAreaIdAndShopId(*shop);
            onPicked(*shop);
        });
    };
    auto* button = new toolkit::IconButton(
        QIcon(AppImage::pixmap(QStringLiteral("./images/3.0x/shop_icon3x.png"), QSize(toolkit::scaledWidth(24), toolkit::scaledWidth(24)), 2.0)),
        tr_(QStringLiteral("店铺")), std::move(pick));
    button->setIconEdge(toolkit::scaledWidth(24));
    button->setObjectName(QStringLiteral("shopIcon"));
    return button;
}

toolkit::IconButton* create(QObject* context, std::function<void(const Json& shop)> onPicked)
{
    // saleShop is read at each tap, not when the button is made.
    return create(context, [] { return toolkit::find<HomeController>()->saleShop; }, std::move(onPicked));
}

}  // namespace ShopTitleAction
