#pragma once

#include "model/UserDetail.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"

#include <QString>

#include <optional>
#include <vector>

// The shop picker: the areas of the user's tenant with their shops; the chosen shop becomes the
// current shop of its scope and is the route's result.
class SelectShopController : public toolkit::Controller {
    Q_OBJECT
public:
    // Reads "shop" (a map, may be empty) and "type" from the route arguments (a Json object).
    explicit SelectShopController(const QVariant& arguments, QObject* parent = nullptr);

    // One list per area, one flag per shop of its "zorvShopList".
    Rx<std::vector<std::vector<bool>>> selected;
    Json data = Json::array();
    std::optional<UserDetail> userDetail;
    RxBool loaded {false};
    Json shop = Json::object();
    QString type;

    void onInit() override;
    Future<Done> _loadShops();
    Future<Done> getUser();
    // Fails when no user is known.
    Future<Done> getShop();
    void initShopController();
    void selectShop(int areaIndex, int shopIndex);
    Future<Done> storeSelectId();

    // A tap on a shop row: none when the shop is already the marked one; otherwise the shop is
    // marked, stored (without waiting) and the route result {"shop": …} is returned.
    std::optional<Json> chooseShop(int areaIndex, int shopIndex);
};
