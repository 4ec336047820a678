/*
 * Holds the rows and total of one breakdown page and fetches them again for a changed period. The
 * constructor takes the first rows from the route arguments; reload() later replaces them with the
 * answer to a request that the range host builds. Rows and total are plain fields, so a change
 * reaches the view through `loaded`, which is refreshed after they are set. The query guard's
 * generation ties an answer to the reload that asked for it.
 */
#include "widget/statistics/SaleBreakdownController.h"

#include "http/ApiResult.h"
#include "http/HttpsClient.h"
#include "services/session/HomeController.h"
#include "toolkit/Decimal.h"
#include "toolkit/NumberText.h"
#include "toolkit/Registry.h"
#include "utils/requests/ZorvRequestResult.h"
#include "widget/statistics/StatisticsRangeHost.h"

#include <cmath>

SaleBreakdownController::SaleBreakdownController(const SaleBreakdownKind& k, const QVariant& arguments, StatisticsRangeHost* openOverview,
                                                 QObject* parent)
    : toolkit::Controller(parent), kind(k)
{
    const QVariantMap args = arguments.toMap();
    const QVariant given = args.value(QString::fromLatin1(kind.argumentKey));
    // Anything but an array leaves the default empty array in place, so the loops over `rows` need
    // no type check.
    if (given.canConvert<Json>() && given.value<Json>().is_array())
        rows = given.value<Json>();
    // A missing or differently typed argument gives null and falls back to the page's own text, so
    // `selectDate` can be dereferenced without a check from here on.
    selectDate = dynamic_cast<Rx<QString>*>(args.value(QStringLiteral("selectDate")).value<QObject*>());
    if (!selectDate)
        selectDate = &m_ownSelectDate;
    rangeHost = dynamic_cast<StatisticsRangeHost*>(args.value(QStringLiteral("rangeHost")).value<QObject*>());
    if (!rangeHost)
        rangeHost = openOverview;
    homeController = toolkit::find<HomeController>();
}

QVariant SaleBreakdownController::routeArguments(const char* listKey, const Json& rows, Rx<QString>* selectDate, QObject* host)
{
    // The keys must match those the constructor reads, and `listKey` the page's `argumentKey`. The
    // two pointers are passed without ownership, so both objects must outlive the page.
    QVariantMap args;
    args.insert(QString::fromLatin1(listKey), QVariant::fromValue(rows));
    args.insert(QStringLiteral("selectDate"), QVariant::fromValue<QObject*>(selectDate));
    args.insert(QStringLiteral("rangeHost"), QVariant::fromValue<QObject*>(host));
    return args;
}

Json SaleBreakdownController::getSaleData() const
{
    return rangeHost ? rangeHost->breakdownRequest(kind.path, kind.dataKey, kind.fallbackKey).body : Json::object();
}

void SaleBreakdownController::clearRows()
{
    rows = Json::array();
    total = 0;
}

void SaleBreakdownController::cancelInFlight()
{
    // Leaves `rows` and `loaded` untouched; before the first reload there is no token and nothing
    // happens.
    if (cancelToken)
        cancelToken->cancel();
}

void SaleBreakdownController::leftOrRightTimeSelect(const QString& direction)
{
    // Moves the period without fetching: SalePeriodSelector calls its own reload() right after
    // this step.
    clearRows();
    if (rangeHost)
        rangeHost->stepRange(direction, *selectDate);
    loaded.refresh();
}

Future<Done> SaleBreakdownController::reload()
{
    const int generation = queryGuard.begin();
    cancelToken = queryGuard.cancelToken;
    // Emptied before the refresh, so the view redraws without rows of the old period; a failed
    // answer then leaves the page empty too.
    clearRows();
    loaded = false;
    loaded.refresh();
    if (homeController->saleShop.empty() || !rangeHost)
        return Future<Done>::ready(Done {});
    const StatisticsRangeHost::BreakdownRequest request = rangeHost->breakdownRequest(kind.path, kind.dataKey, kind.fallbackKey);
    PostOptions options;
    options.data = request.body;
    options.cancelToken = cancelToken;
    return HttpsClient::post(request.path, std::move(options)).then(this, [this, generation, request](const Json& answer) {
            // A later reload has taken over: this answer must not touch its rows or end its
            // loading state.
            if (!queryGuard.isCurrent(generation))
                return;
            const long long code = ApiResultDetail::readCode(answer);
            if (!answer.is_null() && code == 200) {
                // Read tolerantly on every page: a list that is not a list, or a total that is no
                // number, counts as empty, and the loading indicator always ends.
                const Json data = answer.contains("data") ? answer["data"] : Json();
                // Null means "no such list", which includes a null key. An empty array is not
                // null, so it counts as found and the fallback key is not read.
                auto listUnder = [&data](const char* key) {
                    return key && data.is_object() && data.contains(key) && data[key].is_array() ? data[key] : Json();
                };
                Json list = listUnder(request.listKey);
                if (list.is_null())
                    list = listUnder(request.fallbackKey);
                rows = list.is_array() ? list : Json::array();
                total = JsonUtil::number(data, "total");
            } else if (kind.reportEveryFailure || (!answer.is_null() && code == -1)) {
                ZorvRequestResult::toastFailure(answer);
            }
            loaded = true;
            loaded.refresh();
        });
}

QString SaleBreakdownController::getTotalPrice() const
{
    if (total != 0)
        return NumberText::fixed(total, 2);
    // Each amount stands for its shortest decimal text; added in decimal, so that a sum of
    // cents is never a hair below its half cent.
    Decimal sum;
    // Amounts 0.1 and 0.2 add up to 0.3 here, where doubles would give 0.30000000000000004.
    for (const Json& row : rows)
        sum += Decimal::of(JsonUtil::number(row, "amount"));
    return sum.toFixed(2);
}
