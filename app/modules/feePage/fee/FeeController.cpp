/*
 * Loads the tip summary for the range in force and tells the breakdown pages where to ask for
 * their rows. Each load takes a generation from the query guard, runs the shop check and then
 * posts. The callbacks compare their generation with the guard before they touch summary, loading
 * or failed, so an older load that ends late changes nothing.
 */
#include "modules/feePage/fee/FeeController.h"

#include "http/HttpsClient.h"
#include "services/session/HomeController.h"
#include "toolkit/Registry.h"
#include "utils/json/JsonMembers.h"
#include "utils/requests/ZorvRequestResult.h"
#include "widget/statistics/SaleRowText.h"

using JsonMembers::member;

namespace {
const char* const kTipPath = "/m/zorvApp/fee/getZorvFee";
// The sales item page asks this path; opened from the tips it lists the tip answer's items.
const char* const kSalesItemsPath = "/m/zorvApp/sale/getGoodsSell";
}  // namespace

FeeController::FeeController(QObject* parent)
    : toolkit::Controller(parent), StatisticsOverviewHost(toolkit::find<HomeController>()),
      m_shopCheck(homeController, ZorvShopCheckMember::tips)
{
}

void FeeController::onInit()
{
    startOverview();
}

Future<Done> FeeController::getSale()
{
    // The generation has to be taken first: the callbacks below capture it, and the guard's token
    // is read only afterwards, so that both belong to this load.
    const int generation = queryGuard.begin();
    cancelToken = queryGuard.cancelToken;
    summary.update([](Json& s) { s = Json::object(); });
    loading = true;
    failed = false;
    // A failure without an answer to name (no shop, a failed check, an unreadable answer) shows
    // the retry icon without a toast.
    auto fail = [this, generation] {
        if (!queryGuard.isCurrent(generation))
            return;
        loading = false;
        failed = true;
    };
    Future<Done> done = m_shopCheck.ensure(this).then(this, [this, generation, fail](ZorvShopCheck::Outcome outcome) -> Future<Done> {
        // The check ended by taking a first shop, so the load starts over from the top under a new
        // generation. The future returned here completes without waiting for that second load.
        if (outcome == ZorvShopCheck::Outcome::FirstShopTaken) {
            if (queryGuard.isCurrent(generation))
                getSale();
            return Future<Done>::ready(Done {});
        }
        if (outcome == ZorvShopCheck::Outcome::NoShop) {
            fail();
            return Future<Done>::ready(Done {});
        }
        if (!queryGuard.isCurrent(generation))
            return Future<Done>::ready(Done {});
        PostOptions options;
        options.data = getSaleData();
        options.cancelToken = cancelToken;
        options.timeout = 30;
        return HttpsClient::post(HttpsClient::address(QString::fromLatin1(kTipPath)), std::move(options))
            .then(this, [this, generation, fail](const Json& answer) {
                if (!queryGuard.isCurrent(generation))
                    return;
                if (ZorvRequestResult::isOk(answer)) {
                    // Null data counts as a success with an empty summary; an array, text or
                    // number counts as a failure and leaves the summary emptied at the start.
                    const Json& data = member(answer, "data");
                    if (!data.is_object() && !data.is_null())
                        return fail();
                    summary.update([&data](Json& s) { s = data.is_object() ? data : Json::object(); });
                    failed = false;
                    loading = false;
                    return;
                }
                fail();
                // A cancelled request (null) and a body that is no map have no code to tell.
                if (answer.is_object())
                    ZorvRequestResult::toastFailure(answer);
            });
    });
    // An exception in the check or the request ends here, so the page does not stay on loading.
    done.onError(this, [fail](std::exception_ptr) { fail(); });
    return done;
}

QString FeeController::getPrice(const Json& row)
{
    return SaleRowText::getPrice(row);
}

StatisticsRangeHost::BreakdownRequest FeeController::breakdownRequest(const char* path, const char* listKey, const char* fallbackKey) const
{
    // Compares the text, not the pointers. The sales items path is swapped for the tip path, with
    // goodsList as the list and no fallback key; other paths pass through with the caller's keys.
    if (qstrcmp(path, kSalesItemsPath) == 0)
        return {HttpsClient::address(QString::fromLatin1(kTipPath)), "goodsList", nullptr, getSaleData()};
    return {HttpsClient::address(QString::fromLatin1(path)), listKey, fallbackKey, getSaleData()};
}

StatisticsRangeHost* FeeController::openOverview()
{
    return toolkit::Registry::instance().tryFind<FeeController>();
}
