/*
 * Loads one purchase order and works out the figures the screen draws from it. onInit takes the
 * shop from the home controller and starts the load; a good answer fills the model, then the
 * total, and only then raises isLoaded, so whoever reacts to that flag finds both in place. An
 * accepted cancel, a receipt that brings a result and a closed return page lead back to the same
 * load, which replaces the model as a whole.
 */
#include "modules/inventoryPage/purchasePage/purchaseDetail/PurchaseDetailController.h"

#include "http/HttpsClient.h"
#include "services/session/HomeController.h"
#include "toolkit/Registry.h"
#include "utils/json/JsonMembers.h"
#include "utils/requests/ZorvRequestResult.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>

PurchaseDetailController::PurchaseDetailController(const QVariant& arguments, QObject* parent) : toolkit::Controller(parent)
{
    const PurchaseRouteArgs args = PurchaseRouteArgs::of(arguments);
    purchaseId = args.purchaseId;
    userDetail = args.userDetail;
}

void PurchaseDetailController::onInit()
{
    // Without a registered home controller shopDetail stays an empty object, so there is no shop
    // id to match and no menu.
    if (auto* home = toolkit::Registry::instance().tryFind<HomeController>())
        shopDetail = home->saleShop;
    getPurchaseDetail();
}

Future<Done> PurchaseDetailController::getPurchaseDetail()
{
    Promise<Done> done;
    // Shared by a refused answer, an answer of the wrong shape and a broken request. The future
    // resolves here too, so a caller learns the outcome from isLoaded and loadFailed, not from the
    // future.
    const auto fail = [this, done](const Json& answer) {
        // A reload that fails while the order is shown keeps it, with the toast.
        ZorvRequestResult::toastFailure(answer);
        // afterAccept and afterRefund lower isLoaded first, so a failure after them does raise
        // loadFailed, although the earlier order is still held.
        if (!isLoaded())
            loadFailed = true;
        done.resolve(Done {});
    };
    Future<Json> answer = HttpsClient::get(HttpsClient::address(QStringLiteral("/m/app/stockPurchase/getOne")),
                                           Json {{"id", purchaseId ? Json(*purchaseId) : Json()}});
    answer.then(this, [this, done, fail](const Json& value) {
        if (!ZorvRequestResult::isOk(value))
            return fail(value);
        try {
            // fromJson has to return before the assignment happens, so when it throws the earlier
            // order stays whole.
            purchaseDetailModel = PurchaseDetailModel::fromJson(JsonMembers::member(value, "data"));
        } catch (...) {
            return fail(Json());  // an order of the wrong shape reads as code -1
        }
        getTotalPrice();
        loadFailed = false;
        isLoaded = true;
        isLoaded.refresh();  // a reload behind a shown order draws it anew
        done.resolve(Done {});
    });
    answer.onError(this, [fail](std::exception_ptr) { fail(Json()); });
    return done.future();
}

void PurchaseDetailController::retryLoad()
{
    loadFailed = false;
    getPurchaseDetail();
}

void PurchaseDetailController::getTotalPrice()
{
    // The line amounts as the service wrote them, added in decimal; only the screen rounds it.
    Decimal total;
    // Needs a loaded model: the one caller has just set it. Added as decimals, 0.1 and 0.2 make
    // 0.3, without the stray digits of a binary sum.
    for (const PurchaseOrderLine& line : purchaseDetailModel->detailList)
        total += Decimal::of(line.totalAmount);
    totalPrice = total.toDouble();
}

bool PurchaseDetailController::showsMenu() const
{
    if (!isLoaded() || !purchaseDetailModel)
        return false;
    const Json& shopId = JsonMembers::member(shopDetail, "shopId");
    const auto status = purchaseDetailModel->status;
    // The integer test has to come before get, which throws on a text or a null; a shop id held as
    // text therefore counts as another shop.
    return purchaseDetailModel->shopId && shopId.is_number_integer() && shopId.get<long long>() == *purchaseDetailModel->shopId
        && status != 3 && status != 4;
}

Future<bool> PurchaseDetailController::getCancelGoods()
{
    Promise<bool> done;
    ParamsOptions options;
    // Calls made before the first answer carry the same key, since only an answer with a known
    // outcome renews it.
    options.idempotencyKey = m_cancelKey.key();
    Future<Json> answer = HttpsClient::postParams(HttpsClient::address(QStringLiteral("/m/app/stockPurchase/cancel")),
                                                  Json {{"purchaseId", purchaseId ? Json(*purchaseId) : Json()}}, options);
    answer.then(this, [this, done](const Json& value) {
        // Only a cancel whose outcome is unknown keeps its key: confirming again then asks
        // whether that one went through instead of cancelling a second time.
        if (!HttpsClient::isUnknownOutcome(value))
            m_cancelKey.renew();
        if (!ZorvRequestResult::isOk(value)) {
            ZorvRequestResult::toastFailure(value);
            done.resolve(false);
            return;
        }
        // The order stays on screen until the reload answers (status 4: no menu any more).
        isLoaded = false;
        getPurchaseDetail();
        // Raised again while the reload is still on its way, so a reload that fails finds the
        // order shown and only toasts.
        isLoaded = true;
        done.resolve(true);
    });
    // The key is left alone here: a request that broke off may still have reached the service.
    answer.onError(this, [done](std::exception_ptr) {
        ZorvRequestResult::toastFailure(Json());
        done.resolve(false);
    });
    return done.future();
}

void PurchaseDetailController::afterAccept(const QVariant& result)
{
    if (result.isNull() || !result.isValid())
        return;
    isLoaded = false;
    getPurchaseDetail();
}

void PurchaseDetailController::afterRefund()
{
    isLoaded = false;
    getPurchaseDetail();
}

PurchaseRouteArgs PurchaseDetailController::acceptArgs() const
{
    PurchaseRouteArgs args;
    args.purchaseId = purchaseId;
    args.userDetail = userDetail;
    args.shopDetail = shopDetail;
    return args;
}

PurchaseRouteArgs PurchaseDetailController::refundArgs(const PurchaseRecord& record) const
{
    PurchaseRouteArgs args = acceptArgs();
    // reList carries this one record's object, not the order's whole list.
    args.reList = record.object;
    if (purchaseDetailModel)
        args.detailList = purchaseDetailModel->detailListJson;
    args.stockPurchaseDetailId = record.id;
    return args;
}

QString PurchaseDetailController::takeNum() const
{
    Decimal sum;
    if (purchaseDetailModel)
        for (const PurchaseOrderLine& line : purchaseDetailModel->detailList)
            sum += Decimal::of(line.receiveNum.value_or(0));
    // Lines of 2.5 and 1.25 give "3.75"; with no order loaded the text is "0.00".
    return sum.toFixed(2);
}

int PurchaseDetailController::takePhoneLength(int track) const
{
    const double total = purchaseDetailModel ? purchaseDetailModel->totalNum.value_or(0) : 0;
    // Written as !(total > 0) so that a NaN total is turned away as well, before the division.
    if (!(total > 0) || track <= 0)
        return 0;
    const double share = takeNum().toDouble() / total;
    // With 4 of 10 received on a track of 120, the share 0.4 fills 48 pixels; 12 of 10 is held to
    // the full 120.
    return int(std::lround(std::clamp(share, 0.0, 1.0) * track));
}

QString PurchaseDetailController::countPrice(const PurchaseRecord& record)
{
    Decimal sum;
    for (const PurchaseRecordLine& line : record.lines)
        sum += Decimal::of(line.totalAmount.value_or(0));
    // Three lines of 0.333 add up to 0.999 and give "1.00", where rounding each line first would
    // give 0.99.
    return sum.toFixed(2);
}

Decimal PurchaseDetailController::shownAmount(double amount)
{
    return Decimal::of(amount);
}

QString PurchaseDetailController::changeTime(qint64 seconds, const QString& mode)
{
    // The seconds become local time, so the day shown depends on the device's time zone.
    const QDateTime local = QDateTime::fromSecsSinceEpoch(seconds);
    if (mode == QLatin1String("yearAndDay") || mode == QLatin1String("yearAndDayMax"))
        return local.toString(QStringLiteral("yyyy/MM/dd"));
    return local.toString(QStringLiteral("HH:mm"));
}

QString PurchaseDetailController::totalNumText(double value)
{
    // Whole numbers get one fixed decimal, as the shortest form would write 1000000 with an
    // exponent. Fractions, NaN, infinities and values from 1e15 up fall through to that form.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(value, 'f', 1);
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}
