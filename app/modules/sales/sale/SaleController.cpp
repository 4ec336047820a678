/*
 * Loads the sales overview in steps: getSale checks the shop, getSaleInfo fetches the summary, and
 * _loadSaleBreakdowns then asks for all lists at once, falling back to separate requests if that
 * fails. Each full load takes a number from _beginQuery, and the callbacks compare it with
 * queryGeneration so that answers of an older load are dropped. A list's visibility state is 0
 * while it loads or has nothing to show, 1 when it has amounts and 2 when its own request failed.
 */
#include "modules/sales/sale/SaleController.h"

#include "constant/HttpsCodeMap.h"
#include "http/ApiResult.h"
#include "http/HttpsClient.h"
#include "services/session/HomeController.h"
#include "toolkit/Registry.h"
#include "toolkit/Translations.h"
#include "utils/feedback/WindowToast.h"
#include "utils/json/JsonMembers.h"

#include <cmath>
#include <memory>

namespace {

QString salePath(const char* p)
{
    return HttpsClient::address(QString::fromLatin1(p));
}

using JsonMembers::member;

}  // namespace

SaleController::SaleController(QObject* parent)
    : toolkit::Controller(parent), StatisticsOverviewHost(toolkit::find<HomeController>()),
      m_shopCheck(homeController, ZorvShopCheckMember::salesOverview)
{
}

void SaleController::onInit()
{
    startOverview();
}

qint64 SaleController::_beginQuery()
{
    // Cancelling stops the requests of the previous load, and the raised number catches any answer
    // that still arrives. Later requests of the new load share the new token.
    if (cancelToken)
        cancelToken->cancel();
    cancelToken = CancelToken();
    return ++queryGeneration;
}

void SaleController::clearAll()
{
    // The loading state is set before the shop check, so the old figures are gone while that check
    // still runs.
    summaryLoading = true;
    summaryFailed = false;
    summary.update([](Json& s) { s = Json::object(); });
    for (Rx<Json>* rows : {&feeRows, &goodsRows, &typeRows, &userRows, &discountRows})
        rows->set(Json::array());
    for (RxInt* state : {&itemsVisibility, &categoryVisibility, &discountVisibility, &staffVisibility})
        state->set(0);
}

Future<Done> SaleController::getSale()
{
    const qint64 generation = _beginQuery();
    clearAll();
    m_shopStepFailed = false;
    // A check that cannot be acted on keeps the stored shop and the day's figures are asked for
    // with it. Only when no shop is stored and none can be found does nothing follow: the failed
    // state (no toast) stands in for a spinner that would turn for good, and its retry icon starts
    // the whole load over.
    auto fail = [this, generation] {
        // A failure of an overtaken load must not put the newer one into the failed state.
        if (queryGeneration != generation)
            return;
        m_shopStepFailed = true;
        summaryFailed = true;
        summaryLoading = false;
    };
    Future<Done> done = m_shopCheck.ensure(this).then(this, [this, generation, fail](ZorvShopCheck::Outcome outcome) -> Future<Done> {
        if (outcome == ZorvShopCheck::Outcome::NoShop) {
            fail();
            return Future<Done>::ready(Done {});
        }
        // A newer load may have begun during the shop check; this one then ends without asking for
        // figures.
        if (queryGeneration != generation)
            return Future<Done>::ready(Done {});
        // The nested call raises queryGeneration, which makes the present load stale, and
        // returning its future lets the caller wait for the new load.
        if (outcome == ZorvShopCheck::Outcome::FirstShopTaken)
            return getSale();  // the new load checks the stored first shop once more
        return getSaleInfo(generation).then(this, [this, generation](const Done&) {
            // The breakdowns follow only a summary that did not fail. Their future is not
            // returned, so the load counts as done once the summary is in.
            if (queryGeneration == generation && !summaryFailed())
                _loadSaleBreakdowns(generation);
        });
    });
    done.onError(this, [fail](std::exception_ptr) { fail(); });
    return toolkit::settled(this, done);
}

Future<Done> SaleController::getSaleInfo(qint64 generation)
{
    // Reset here as well as in clearAll, because retrySaleSummary can come here directly.
    summaryLoading = true;
    summaryFailed = false;
    summary.update([](Json& s) { s = Json::object(); });
    PostOptions options;
    options.data = getSaleData();
    options.cancelToken = cancelToken;
    options.timeout = 30;
    return HttpsClient::post(salePath("/m/zorvApp/sale/getZorvSell"), std::move(options)).then(this, [this, generation](const Json& answer) {
        if (queryGeneration != generation)
            return;
        if (answer.is_null()) {  // cancelled
            // A cancelled request ends loading without a toast and without the failed state.
            summaryLoading = false;
            return;
        }
        const Json& data = member(answer, "data");
        // A success whose data is neither an object nor null cannot be shown: it counts as a
        // failure, with its toast and retry icon, instead of empty tiles.
        if (ApiResultDetail::readCode(answer) == 200 && (data.is_object() || data.is_null())) {
            // Null data in a successful answer means an empty summary, not a failure.
            summary.update([&data](Json& s) { s = data.is_object() ? data : Json::object(); });
        } else {
            summaryFailed = true;
            _toastSaleRequestError(answer);
        }
        summaryLoading = false;
    });
}

QString SaleController::failureText(const Json& answer)
{
    return ApiResultDetail::failureText(HttpsCodeMap().messageFor(answer), ApiResultDetail::readCode(answer));
}

void SaleController::_toastSaleRequestError(const Json& answer)
{
    WindowToast::show(failureText(answer));
}

Future<Done> SaleController::retrySaleSummary()
{
    // Without a shop, or after a failed shop step, repeating the summary alone is not enough, so
    // the whole load runs again.
    if (homeController->saleShop.empty() || m_shopStepFailed)
        return getSale();
    // The retry stays within the current load: it keeps the number and token, and a new getSale
    // still overtakes it.
    const qint64 generation = queryGeneration;
    return getSaleInfo(generation).then(this, [this, generation](const Done&) {
        // Stricter than in getSale: after a retry, an empty summary does not lead to the
        // breakdowns.
        if (queryGeneration == generation && !summaryFailed() && !summary().empty())
            _loadSaleBreakdowns(generation);
    });
}

Json SaleController::_breakdownRows(const Json& value)
{
    return value.is_array() ? value : Json::array();
}

// Tells whether a list has something to show: at least one row object whose amount is other than
// zero. Amounts of null, "0.00" or "abc" do not count, while " 12.5 ", -3 and NaN do. The first
// match ends the search.
bool SaleController::_hasBreakdownRows(const Json& rows)
{
    if (!rows.is_array())
        return false;
    for (const Json& row : rows) {
        if (!row.is_object())
            continue;
        auto it = row.find("amount");
        if (it == row.end() || it->is_null())
            continue;
        double v = 0;
        if (it->is_number()) {
            v = it->get<double>();
        } else {
            bool ok = false;
            // Text amounts are trimmed and have to be numeric as a whole, otherwise the row is
            // skipped.
            v = JsonUtil::displayText(*it).trimmed().toDouble(&ok);
            if (!ok)
                continue;
        }
        if (v != 0 || std::isnan(v))
            return true;
    }
    return false;
}

void SaleController::_applySaleBreakdownData(const Json& data)
{
    // Data that is no object leaves the lists empty and the states at 0, as _loadSaleBreakdowns
    // set them.
    if (!data.is_object())
        return;
    feeRows = _breakdownRows(member(data, "Fee"));
    goodsRows = _breakdownRows(member(data, "Goods"));
    typeRows = _breakdownRows(member(data, "Type"));
    userRows = _breakdownRows(member(data, "User"));
    discountRows = _breakdownRows(member(data, "Discount"));
    // Has to come last, since the flags are worked out from the rows assigned above.
    _syncBreakdownVisibilityFlags();
}

void SaleController::_syncBreakdownVisibilityFlags()
{
    // Fees and goods share one state, so either list with amounts is enough to show the items.
    itemsVisibility = (_hasBreakdownRows(feeRows()) || _hasBreakdownRows(goodsRows())) ? 1 : 0;
    categoryVisibility = _hasBreakdownRows(typeRows()) ? 1 : 0;
    discountVisibility = _hasBreakdownRows(discountRows()) ? 1 : 0;
    staffVisibility = _hasBreakdownRows(userRows()) ? 1 : 0;
}

void SaleController::_loadSaleBreakdowns(qint64 generation)
{
    // States and rows are cleared again because a summary retry arrives here without clearAll.
    for (RxInt* state : {&itemsVisibility, &categoryVisibility, &discountVisibility, &staffVisibility})
        state->set(0);
    for (Rx<Json>* rows : {&feeRows, &goodsRows, &typeRows, &userRows, &discountRows})
        rows->set(Json::array());
    PostOptions options;
    options.data = getSaleData();
    options.cancelToken = cancelToken;
    options.timeout = 60;
    HttpsClient::post(salePath("/m/zorvApp/sale/getZorvSellBreakdown"), std::move(options)).then(this, [this, generation](const Json& answer) {
        if (queryGeneration != generation)
            return;
        if (!answer.is_null() && ApiResultDetail::readCode(answer) == 200) {
            _applySaleBreakdownData(member(answer, "data"));
            return;
        }
        // Any other answer, null included, leads to one request per list under the same number, so
        // each list can succeed or fail by itself.
        getGoodsSell(generation);
        getTypeSell(generation);
        saleGetDiscount(generation);
        getUserSell(generation);
    });
}

// Loads one list into rows and its outcome into state. Both are captured by reference and written
// when the answer arrives, so callers have to pass members of this controller, not locals.
Future<Done> SaleController::separateLoad(qint64 generation, const char* requestPath, const char* key, Rx<Json>& rows,
                                          RxInt& state)
{
    state = 0;
    PostOptions options;
    options.data = getSaleData();
    options.cancelToken = cancelToken;
    return HttpsClient::post(salePath(requestPath), std::move(options)).then(this, [this, generation, key, &rows, &state](const Json& answer) {
        if (queryGeneration != generation)
            return;
        if (answer.is_null() || ApiResultDetail::readCode(answer) != 200) {
            // Only the state changes on failure; the rows keep what they held before the request.
            state = 2;
            return;
        }
        rows = _breakdownRows(member(member(answer, "data"), key));
        // An answer without amounts gives 0, the same value as before the request, so 0 alone does
        // not tell loading from empty.
        state = _hasBreakdownRows(rows()) ? 1 : 0;
    });
}

Future<Done> SaleController::getTypeSell(qint64 generation)
{
    return separateLoad(generation, "/m/zorvApp/sale/getTypeSell", "Type", typeRows, categoryVisibility);
}

Future<Done> SaleController::saleGetDiscount(qint64 generation)
{
    // The discount path answers under "Type".
    return separateLoad(generation, "/m/zorvApp/sale/getDiscount", "Type", discountRows, discountVisibility);
}

Future<Done> SaleController::getUserSell(qint64 generation)
{
    return separateLoad(generation, "/m/zorvApp/sale/getUserSell", "User", userRows, staffVisibility);
}

// Loads the two lists behind the items one after the other, fees first and then goods, and sets
// their common state only after the second answer.
Future<Done> SaleController::getGoodsSell(qint64 generation)
{
    itemsVisibility = 0;
    feeRows = Json::array();
    PostOptions fee;
    fee.data = getSaleData();
    fee.cancelToken = cancelToken;
    return HttpsClient::post(salePath("/m/zorvApp/sale/getFeeSell"), std::move(fee)).then(this, [this, generation](const Json& answer) -> Future<Done> {
        if (queryGeneration != generation)
            return Future<Done>::ready(Done {});
        // A failed fee request is tolerated: feeRows stays empty and the goods are still asked
        // for.
        if (!answer.is_null() && ApiResultDetail::readCode(answer) == 200)
            feeRows = _breakdownRows(member(member(answer, "data"), "Fee"));
        PostOptions goods;
        goods.data = getSaleData();
        goods.cancelToken = cancelToken;
        return HttpsClient::post(salePath("/m/zorvApp/sale/getGoodsSell"), std::move(goods)).then(this, [this, generation](const Json& answer) {
            if (queryGeneration != generation)
                return;
            if (answer.is_null() || ApiResultDetail::readCode(answer) != 200) {
                // Only the goods request can set the failed state, even when fee rows have
                // arrived.
                itemsVisibility = 2;
                return;
            }
            goodsRows = _breakdownRows(member(member(answer, "data"), "Goods"));
            itemsVisibility = (_hasBreakdownRows(feeRows()) || _hasBreakdownRows(goodsRows())) ? 1 : 0;
        });
    });
}

StatisticsRangeHost::BreakdownRequest SaleController::breakdownRequest(const char* requestPath, const char* listKey,
                                                                       const char* fallbackKey) const
{
    // Works on its own copy of the request body, so removing the key leaves the overview's
    // requests unchanged; erasing an absent key does nothing.
    Json body = getSaleData();
    body.erase("groupDate");
    return {salePath(requestPath), listKey, fallbackKey, body};
}

StatisticsRangeHost* SaleController::openOverview()
{
    // Gives null when no overview controller is registered, so callers have to allow for that.
    return toolkit::Registry::instance().tryFind<SaleController>();
}
