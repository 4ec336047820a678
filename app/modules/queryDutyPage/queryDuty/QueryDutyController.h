#pragma once

#include "model/StaffModel.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"
#include "utils/requests/ZorvQueryGuard.h"

#include <QVariant>

#include <vector>

class HomeController;

// "/query-duty": the roles of the duty area with their employees. The screen chooses the duty
// area: the tenant's first area when none is kept, the first area again when the kept one is
// gone, or the one picked in "/select-area"; it keeps the choice in the session holder and in
// the preference "dutyAreaId".
class QueryDutyController : public toolkit::Controller {
    Q_OBJECT
public:
    explicit QueryDutyController(QObject* parent = nullptr);

    RxBool loading {true};
    RxBool failed {false};
    HomeController* homeController = nullptr;
    // Read by the view when a flag changes; emptied at the start of every load.
    std::vector<StaffModel> staffList;
    // The screen's copy of the duty area (-1: none), read by the area icon and the employee tap.
    long long dutyAreaId = -1;
    ZorvQueryGuard queryGuard;

    void onInit() override;

    // Checks (or first takes) the duty area, then loads its roles.
    Future<Done> getStaff();
    void retryListLoad() { getStaff(); }
    // Resolves true when the area was taken (a new load has started then).
    Future<bool> initGetArea();
    // Falls back to the first area when the kept one is no longer listed.
    Future<Done> checkArea();
    void storeDutyAreaId();

    // Opens the area picker on the current area; a chosen area is kept and loaded.
    Future<Done> selectArea();
    // A result of the area picker: {"setAreaId": id}; nothing (back) changes nothing.
    void applyChosenArea(const QVariant& result);
    // An employee row: without a duty area a toast asks for one, else the shift history opens.
    void openEmployee(const Json& employee);

private:
    Json tenantQuery() const;
};
