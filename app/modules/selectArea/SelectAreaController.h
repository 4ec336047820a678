#pragma once

#include "services/session/HomeController.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"

#include <optional>
#include <vector>

// The duty-area picker: the tenant's areas; the chosen area's id is the route's result, which
// the caller stores.
class SelectAreaController : public toolkit::Controller {
    Q_OBJECT
public:
    // Reads "setAreaId" (an integer, -1 when none) from the route arguments (a Json object).
    explicit SelectAreaController(const QVariant& arguments, QObject* parent = nullptr);

    RxBool loaded {false};
    Rx<std::vector<bool>> selected;
    HomeController* homeController = nullptr;
    Json data = Json::array();
    long long setAreaId = -1;

    void onInit() override;
    Future<Done> getArea();
    void selectArea(int index);
    // A tap on an area row: none when it is already marked, else the route result {"setAreaId"}.
    std::optional<Json> chooseArea(int index);
};
