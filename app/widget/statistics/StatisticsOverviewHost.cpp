/*
 * Shared behaviour of the overviews: the range and session supply the request body, and getSale(),
 * left to the subclass, does the loading.
 */
#include "widget/statistics/StatisticsOverviewHost.h"

#include "services/session/HomeController.h"

StatisticsOverviewHost::StatisticsOverviewHost(HomeController* home) : homeController(home)
{
    selectDate = StatisticsRange::dayText(StatisticsRange::clock()().toSecsSinceEpoch());
}

void StatisticsOverviewHost::startOverview()
{
    getTime();
    getSale();
}

void StatisticsOverviewHost::cancelInFlight()
{
    if (cancelToken)
        cancelToken->cancel();
}

Json StatisticsOverviewHost::getSaleData() const
{
    // Without a user detail or tenant id, the body carries a null sysTenantId.
    const auto tenant = homeController->userDetail ? homeController->userDetail->sysTenantId : std::nullopt;
    return rangeBody(range, homeController->saleShop, tenant ? Json(*tenant) : Json());
}

void StatisticsOverviewHost::leftOrRightTimeSelect(const QString& direction)
{
    summary.update([](Json& s) { s = Json::object(); });
    stepRange(direction, selectDate);
}

void StatisticsOverviewHost::reloadOverview()
{
    // Cancel first: once getSale() has run, the token could belong to the new request.
    cancelInFlight();
    getSale();
}
