/*
 * Keeps one loaded stock count as a shared document and works out its figures from the JSON lines.
 * readDocument takes in the answer and, unless the count has status 2, recomputes the differences;
 * lineCount, lineValue and getTotalNum then read those same lines. Completing passes through
 * canFinish and recalcDiff before the POST, and the held document turns to status 2 only once the
 * service has accepted. refreshPage toggles isLoaded so that its observers run again, after
 * completing as well as after a result from the editor.
 */
#include "modules/inventoryPage/stocktakingPage/stocktakingDetail/StocktakingDetailController.h"

#include "http/HttpsClient.h"
#include "toolkit/Debouncer.h"
#include "toolkit/Decimal.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/Translations.h"
#include "utils/feedback/WindowToast.h"
#include "utils/input/DoubleTapGuard.h"
#include "utils/json/JsonMembers.h"
#include "utils/numbers/AmountText.h"
#include "utils/requests/ZorvRequestResult.h"

#include <QPointer>

namespace {

std::optional<double> realOf(const Json& line, const char* key)
{
    return JsonRead::real(line, key);
}

}  // namespace

const InventoryDetailKind StocktakingDetailController::pageKind {
    .getOnePath = "/m/app/stockCheck/getOne",
    .idKey = "stockId",
    .titleKey = "盘点详情",
    .dateKey = "日期7",
    .shopKey = "店铺4",
    .operatorKey = "操作员6",
    .memoKey = "备注15",
    .totalKey = "总额5",
};

StocktakingDetailController::StocktakingDetailController(const QVariant& arguments, QObject* parent)
    : InventoryDetailController(pageKind, arguments, parent)
{
    // With arguments of another type shopDetail stays an empty object, so showsMenu finds no shop
    // to match and the menu stays hidden.
    if (arguments.canConvert<StocktakingDetailArgs>()) {
        const auto args = arguments.value<StocktakingDetailArgs>();
        id = args.stockId;
        userDetail = args.userDetail;
        shopDetail = args.shopDetail;
    }
}

Future<Done> StocktakingDetailController::getStockDetail()
{
    return getDetail();
}

void StocktakingDetailController::readDocument(const Json& data)
{
    auto doc = std::make_shared<StockDetailModel>(StockDetailModel::fromJson(data));
    // The lines are kept as sent; what this screen reads of them must have its kind.
    for (const Json& line : doc->detailList.value_or(Json::array())) {
        if (!line.is_object())
            throw JsonRead::ParseError("not a map: detailList entry");
        // The values are dropped: the calls are made for their type check, so a wrong kind fails
        // the load here and not later while the page is being built.
        for (const char* key : {"price", "oldNum", "checkNum", "checkDiffNum", "lossAmount"})
            realOf(line, key);
        JsonRead::text(line, "goodsName");
        JsonRead::text(line, "goodsSkuName");
    }
    // Replaced only after the lines have passed, so an answer that throws above leaves the earlier
    // document in place.
    stockDetail = std::move(doc);
    // A completed count keeps the figures it was sent with; any other gets them recomputed from
    // its counts.
    if (stockDetail->status != 2 && stockDetail->detailList)
        recalcDiff();
}

bool StocktakingDetailController::showsMenu() const
{
    if (!isLoaded() || !stockDetail || stockDetail->status != 1 || !stockDetail->shopId)
        return false;
    // Only a JSON integer matches: a shop id held as text hides the menu even when its digits are
    // the same.
    const Json& shop = JsonMembers::member(shopDetail, "shopId");
    return shop.is_number_integer() && shop.get<long long>() == *stockDetail->shopId;
}

void StocktakingDetailController::recalcDiff()
{
    if (!stockDetail || !stockDetail->detailList)
        return;
    for (Json& line : *stockDetail->detailList) {
        // A line lacking either number is skipped and keeps whatever difference and loss it
        // already had.
        const auto checkNum = realOf(line, "checkNum");
        const auto oldNum = realOf(line, "oldNum");
        if (!checkNum || !oldNum)
            continue;
        // Every digit, in decimal: a binary difference or product would travel as 1.2999999999999998.
        const Decimal diff = Decimal::of(*checkNum) - Decimal::of(*oldNum);
        // Counted minus expected, so a shortage is negative: 5 counted against 7 expected gives
        // -2, and at a price of 2.5 a lossAmount of -5.
        line["checkDiffNum"] = diff.toDouble();
        if (const auto price = realOf(line, "price"))
            line["lossAmount"] = (diff * Decimal::of(*price)).toDouble();
    }
}

QString StocktakingDetailController::getTotalNum() const
{
    if (!stockDetail || !stockDetail->detailList || stockDetail->detailList->empty())
        return QString();
    const Json& lines = *stockDetail->detailList;
    // Only the first line is tested this way; a later uncounted line is left out of the sum and
    // doesn't blank the total.
    if (!realOf(lines.front(), "checkNum"))
        return QString();
    // The lines' unrounded values added in decimal, rounded once: it can differ by a cent from
    // the sum of the rounded values shown above it.
    Decimal total;
    // Two lines of 0.7 at 0.18 are worth 0.126 each and total 0.252, shown as 0.25, while adding
    // the rounded 0.13 twice would give 0.26.
    for (const Json& line : lines) {
        const auto checkNum = realOf(line, "checkNum");
        if (!checkNum)
            continue;
        const auto price = realOf(line, "price");
        if (!price)
            return QString();  // a counted line without a price has no value: no total either
        total += valueOf(*checkNum, *price);
    }
    return total.toFixed(2);
}

Decimal StocktakingDetailController::valueOf(double checkNum, double price)
{
    return Decimal::of(checkNum) * Decimal::of(price);
}

QString StocktakingDetailController::lineValue(const Json& line)
{
    const auto checkNum = realOf(line, "checkNum");
    if (!checkNum)
        return QStringLiteral("---");
    const auto price = realOf(line, "price");
    return price ? AmountText::format(valueOf(*checkNum, *price)) : QString();
}

QString StocktakingDetailController::lineCount(const Json& line)
{
    const auto checkNum = realOf(line, "checkNum");
    if (!checkNum)
        return QString();
    // A counted line without a price still shows its count and the multiplication sign, with
    // nothing after it.
    const auto price = realOf(line, "price");
    return AmountText::format(*checkNum) + QStringLiteral(" x ") + (price ? AmountText::format(*price) : QString());
}

bool StocktakingDetailController::canFinish() const
{
    // A document without a list, or with an empty one, has no uncounted line and passes; editStock
    // checks for a missing document itself.
    if (!stockDetail || !stockDetail->detailList)
        return true;
    for (const Json& line : *stockDetail->detailList)
        if (!realOf(line, "checkNum"))
            return false;
    return true;
}

Future<bool> StocktakingDetailController::editStock()
{
    if (!stockDetail)
        return Future<bool>::ready(false);
    if (!canFinish()) {
        WindowToast::show(tr_(QStringLiteral("盘点数量不为空")));
        return Future<bool>::ready(false);
    }
    // Must run before toJson, so that the body carries differences that fit the counts being sent.
    recalcDiff();
    if (auto* overlay = toolkit::LoadingOverlay::instance())
        overlay->showLoading();
    Json body = stockDetail->toJson();
    // Set on the body alone: if the send fails, the held document is still in progress and the
    // menu remains available for another try.
    body["status"] = 2;
    body["finishTime"] = DoubleTapGuard::clockMs()() / 1000;
    // A resend of one finish carries the time it was first sent with.
    body = finishKey.repeatOf(body, {"finishTime"});
    // Read back from the body because repeatOf may have put the first send's time there; the
    // document later takes the time that was really sent.
    const long long now = JsonUtil::integer(body, "finishTime");
    PostOptions options;
    // The key has to be taken before the body is moved into the options.
    options.idempotencyKey = finishKey.key(body, {"finishTime"});
    options.data = std::move(body);
    Promise<bool> done;
    // Shared by the answer and the error path, so the spinner is dismissed and the promise
    // resolved whichever way the request ends.
    const auto settle = [this, now, done](const Json& value) {
        if (auto* overlay = toolkit::LoadingOverlay::instance())
            overlay->dismiss();
        if (!ZorvRequestResult::isOk(value)) {
            // A null answer resolves to false without a failure toast.
            if (!value.is_null())
                ZorvRequestResult::toastFailure(value);
            done.resolve(false);
            return;
        }
        stockDetail->status = 2;
        stockDetail->finishTime = now;
        refreshPage();
        done.resolve(true);
    };
    Future<Json> answer = HttpsClient::post(HttpsClient::address(QStringLiteral("/m/app/stockCheck/edit")), options);
    answer.then(this, settle);
    // A request that throws is passed on as an answer with code -1, which takes it down the same
    // path as a refusal by the service.
    answer.onError(this, [settle](std::exception_ptr) { settle(Json {{"code", -1}}); });
    return done.future();
}

void StocktakingDetailController::refreshPage()
{
    // After a failed load with nothing shown there is no page to rebuild, and raising isLoaded
    // would present one as loaded.
    if (loadFailed() && !isLoaded())
        return;
    // Lowered and raised again, since the flag is usually true already and its observers need a
    // change to react to.
    isLoaded = false;
    isLoaded = true;
}

StocktakingEditArgs StocktakingDetailController::editArgs() const
{
    return StocktakingEditArgs {stockDetail, userDetail, shopDetail};
}

void StocktakingDetailController::afterEditor(const QVariant& result)
{
    // Backing out of the editor brings no result, so nothing is reloaded.
    if (result.isNull() || !result.isValid())
        return;
    QPointer<StocktakingDetailController> self(this);
    getDetail().then(this, [self](const Done&) {
        if (self)
            self->refreshPage();
    });
    // A second rebuild follows after a short delay without waiting for the reload; if that is
    // still running, the page is redrawn from the document held so far.
    toolkit::delayed(this, 100).then(this, [this](const Done&) { refreshPage(); });
}
