/*
 * Holds the rows of one sales breakdown page, first those handed over in the route arguments and
 * later those of its own request. The period belongs to the overview's controller:
 * leftOrRightTimeSelect moves it there, and getSaleData reads it back when reload is called.
 * queryGuard numbers the reloads, so only the answer to the current one is applied. rows and total
 * are plain values, so loaded serves as the signal that they changed.
 */
#include "modules/sales/breakdown/SaleBreakdownController.h"

#include "http/ApiResult.h"
#include "http/HttpsClient.h"
#include "modules/home/HomeController.h"
#include "modules/sales/sale/SaleController.h"
#include "modules/sales/widget/SaleRowText.h"
#include "toolkit/NumberText.h"
#include "toolkit/Registry.h"
#include "utils/MyUtils.h"

#include <cmath>

SaleBreakdownController::SaleBreakdownController(const SaleBreakdownKind& k, const QVariant& arguments, QObject* parent)
    : toolkit::Controller(parent), kind(k)
{
    const QVariantMap args = arguments.toMap();
    // Only a Json array is taken as the first rows; anything else leaves the list empty.
    const QVariant given = args.value(QString::fromLatin1(kind.argumentKey));
    if (given.canConvert<Json>() && given.value<Json>().is_array())
        rows = given.value<Json>();
    // The period text stays owned by whoever passed it. An absent argument or an object of another
    // type gives null, and the page then uses its own text.
    selectDate = dynamic_cast<Rx<QString>*>(args.value(QStringLiteral("selectDate")).value<QObject*>());
    if (!selectDate)
        selectDate = &m_ownSelectDate;
    saleController = toolkit::Registry::instance().tryFind<SaleController>();
    homeController = toolkit::find<HomeController>();
}

Json SaleBreakdownController::getSaleData() const
{
    const Json& shop = homeController->saleShop;
    auto member = [&shop](const char* key) { return shop.is_object() && shop.contains(key) ? shop[key] : Json(); };
    Json body = Json::object();
    // Without an overview there is no range, and both times are sent as 0.
    body["endTime"] = saleController ? saleController->range.endTime : 0;
    body["setAreaId"] = member("setAreaId");
    body["shopId"] = member("shopId");
    body["startTime"] = saleController ? saleController->range.startTime : 0;
    const auto tenant = homeController->userDetail ? homeController->userDetail->sysTenantId : std::nullopt;
    body["sysTenantId"] = tenant ? Json(*tenant) : Json();
    return body;
}

void SaleBreakdownController::clearRows()
{
    rows = Json::array();
    total = 0;
}

void SaleBreakdownController::cancelInFlight()
{
    if (cancelToken)
        cancelToken->cancel();
}

void SaleBreakdownController::leftOrRightTimeSelect(const QString& direction)
{
    clearRows();
    if (saleController)
        saleController->stepRange(direction, *selectDate);
    // The step does not request rows; it only clears them and has the observers of loaded read the
    // emptied list.
    loaded.refresh();
}

Future<Done> SaleBreakdownController::reload()
{
    const int generation = queryGuard.begin();
    // Keeping the guard's token here lets cancelInFlight reach the request of the latest reload.
    cancelToken = queryGuard.cancelToken;
    clearRows();
    loaded = false;
    loaded.refresh();
    if (homeController->saleShop.empty())
        return Future<Done>::ready(Done {});  // reached only from screens with a shop
    PostOptions options;
    options.data = getSaleData();
    options.cancelToken = cancelToken;
    return HttpsClient::post(HttpsClient::address(QString::fromLatin1(kind.path)), std::move(options))
        .then(this, [this, generation](const Json& answer) {
            // An answer that a newer reload has overtaken must not fill rows or end the newer
            // one's loading state.
            if (!queryGuard.isCurrent(generation))
                return;
            const long long code = ApiResultDetail::readCode(answer);
            if (!answer.is_null() && code == 200) {
                // Read tolerantly on every page: a list that is not a list, or a total that is no
                // number, counts as empty, and the loading indicator always ends.
                const Json data = answer.contains("data") ? answer["data"] : Json();
                const Json list = data.is_object() && data.contains(kind.dataKey) ? data[kind.dataKey] : Json();
                rows = list.is_array() ? list : Json::array();
                total = SaleRowText::value(data, "total");
            } else if (!answer.is_null() && code == -1) {
                MyUtils::textToast(SaleController::failureText(answer));
            }
            // Reached for every current answer, whatever its code: one that is neither 200 nor -1
            // ends loading with an empty list and no toast.
            loaded = true;
            loaded.refresh();
        });
}

QString SaleBreakdownController::getTotalPrice() const
{
    // A total of 0 is taken as not given: amounts of 12.5 and 7.25 then show "19.75".
    if (total != 0)
        return NumberText::fixed(total, 2);
    double sum = 0;
    for (const Json& row : rows)
        sum += SaleRowText::value(row, "amount");
    return NumberText::fixed(sum, 2);
}
