/*
 * Loads one goods line of an open order, checks the discount entered for it and posts the edited
 * line. The route's goodDetail supplies the ids for getGoods(), whose answer fills goodDetailModel
 * and maxAmount; then loaded turns true and fillFields() copies the model into the text
 * controllers. save() runs checkData() against the two limits, and editOrder() sends what
 * editBody() gathers from the model, the route object and the fields. A save answered with 200
 * reloads the list and asks for the page to close.
 */
#include "modules/noPayOrderPage/noPayGoodDetail/NoPayGoodDetailController.h"

#include "http/ApiResult.h"
#include "http/HttpsClient.h"
#include "modules/noPayOrderPage/noPayOrderList/NoPayOrderListController.h"
#include "services/session/HomeController.h"
#include "toolkit/NumberText.h"
#include "toolkit/Registry.h"
#include "toolkit/Translations.h"
#include "utils/feedback/WindowToast.h"
#include "utils/navigation/RouteArguments.h"
#include "utils/numbers/AmountText.h"
#include "utils/requests/OrderDetailRequest.h"
#include "utils/requests/ZorvRequestResult.h"

#include <QDebug>

#include <cmath>

namespace {
const QString kRoute = QStringLiteral("/no-pay-good-detail");

double noPayReadNumber(const QString& text)
{
    return text.isEmpty() ? 0.0 : text.toDouble();
}
}  // namespace

NoPayGoodDetailController::NoPayGoodDetailController(const QVariant& arguments, QObject* parent)
    : toolkit::Controller(parent), homeController(toolkit::find<HomeController>())
{
    goodDetail = objectMember(routeArgumentsObject(arguments), "goodDetail");
}

// True without user details or with a menu list that is no array or is empty. getGoods() then sets
// maxAmount to 0, so no discount above 0 passes the check.
bool NoPayGoodDetailController::menuTreeEmpty() const
{
    const auto& user = homeController->userDetail;
    return !user || !user->menuDtoList.is_array() || user->menuDtoList.empty();
}

void NoPayGoodDetailController::onInit()
{
    if (!menuTreeEmpty()) {
        for (const Json& entry : homeController->userDetail->menuDtoList) {
            // Without this entry maxPercent stays 0, and checkData() refuses a percent above 0.
            if (entry.is_object() && JsonUtil::integer(entry, "id", -1) == 125) {
                maxPercent = JsonUtil::number(entry, "dataValue", 0);
                break;
            }
        }
    }
    // 1000000 becomes 999999, which is not above the limit, so the change made here does not set
    // the text again.
    connect(&quantityText, &toolkit::TextEditingController::changed, this, [this] {
        if (noPayReadNumber(quantityText.text()) > 999999)
            quantityText.setText(QStringLiteral("999999"));
    });
    // getGoods() also completes after a failed answer, so loaded is tested before fillFields()
    // dereferences the model.
    getGoods().then(this, [this](const Done&) {
        if (loaded())
            fillFields();
    });
}

Future<Done> NoPayGoodDetailController::getGoods()
{
    Json query = Json::object();
    query["id"] = goodDetail.value("id", Json());
    query["skuId"] = goodDetail.value("goodsSkuId", Json());
    return HttpsClient::get(HttpsClient::address(QStringLiteral("/m/zorvApp/receipt/getGoods")), query).then(this, [this](const Json& answer) {
        const long long code = ApiResultDetail::readCode(answer);
        if (code == 200) {
            try {
                goodDetailModel = GoodDetailModel::fromJson(answer.value("data", Json()));
            } catch (const std::exception& e) {
                qDebug() << "goods line not readable:" << e.what();
                return;  // the spinner stays
            }
            const double price = goodDetailModel->skuPrice.value_or(0);
            // A price of 12.50 with a bottom price of 10 allows 2.50 off. A bottom price above the
            // price makes the limit negative, which checkData() refuses.
            maxAmount = menuTreeEmpty() ? 0 : price - goodDetailModel->bottomPrice.value_or(0);
            // Set last: the form built on loaded reads both the model and maxAmount.
            loaded = true;
            return;
        }
        ZorvRequestResult::toastFailure(answer);
        if (code == 20067)
            OrderDetailRequest::closeIfOnTop(this, kRoute, QStringLiteral("noExistOrder"));
    });
}

// Needs goodDetailModel to be set. A value the answer left out does not touch its field.
void NoPayGoodDetailController::fillFields()
{
    const GoodDetailModel& m = *goodDetailModel;
    if (m.number)
        quantityText.setText(AmountText::format(*m.number));
    if (m.rebateAmount)
        amountText.setText(NumberText::shortest(*m.rebateAmount));
    if (m.memo)
        memoText.setText(*m.memo);
    if (m.rebatePerAmount)
        percentText.setText(NumberText::shortest(*m.rebatePerAmount) + QLatin1Char('%'));
    // Taken after the amount is filled in, so hasUnsavedEntries() compares with the loaded text;
    // until then it reports false.
    m_openedAmount = amountText.text();
}

// Values equal to a limit pass. A percent or amount above its limit is refused with a toast; a
// negative maxAmount or a quantity that is empty or 0 is refused without one.
bool NoPayGoodDetailController::checkData()
{
    QString percent = percentText.text();
    percent.remove(QLatin1Char('%'));
    if (noPayReadNumber(percent) > maxPercent) {
        WindowToast::show(tr_(QStringLiteral("折扣错误")));
        return false;
    }
    // Rounding to two decimals removes the residue of the subtraction: 0.3 - 0.1 gives slightly
    // less than 0.2, and an entered 0.2 would otherwise be refused.
    const double roundedMax = std::round(maxAmount * 100) / 100;
    if (noPayReadNumber(amountText.text()) > roundedMax) {
        WindowToast::show(tr_(QStringLiteral("折扣错误")));
        return false;
    }
    if (maxAmount < 0 || quantityText.text().isEmpty())
        return false;
    return noPayReadNumber(quantityText.text()) != 0;
}

Json NoPayGoodDetailController::editBody() const
{
    // Without a loaded model, its optional values go out as null; the keys stay in the body either
    // way.
    const GoodDetailModel m = goodDetailModel.value_or(GoodDetailModel {});
    auto opt = [](const auto& v) { return v ? Json(*v) : Json(); };
    auto optText = [](const std::optional<QString>& v) { return v ? Json(v->toStdString()) : Json(); };
    QString percent = percentText.text();
    percent.remove(QLatin1Char('%'));
    Json body = Json::object();
    body["batchingCarList"] = m.batchingCarList;
    body["memo"] = memoText.text().toStdString();
    body["number"] = noPayReadNumber(quantityText.text());
    body["ordersId"] = goodDetail.value("ordersId", Json());
    body["orderDetailId"] = optText(m.orderDetailId);
    body["rebateAmount"] = noPayReadNumber(amountText.text());
    body["rebatePerAmount"] = noPayReadNumber(percent);
    body["skuName"] = optText(m.skuName);
    body["skuPrice"] = opt(m.skuPrice);
    body["type"] = opt(m.type);
    return body;
}

void NoPayGoodDetailController::save()
{
    // Every tap that passes the check sends its own save: no busy state holds a second one back.
    if (!checkData())
        return;
    editOrder();
}

Future<Done> NoPayGoodDetailController::editOrder()
{
    PostOptions options;
    // One body serves both the post and its key, so the key belongs to exactly what is sent.
    const Json body = editBody();
    options.data = body;
    options.idempotencyKey = saveKey.key(body);
    return HttpsClient::post(HttpsClient::address(QStringLiteral("/m/zorvApp/receipt/updateGoods")), std::move(options))
        .then(this, [this](const Json& answer) {
            if (ApiResultDetail::readCode(answer) != 200) {
                if (!answer.is_null())
                    ZorvRequestResult::toastFailure(answer);
                return;
            }
            // The list below reloads its first page; the editor closes only while it is still open.
            if (auto* list = toolkit::Registry::instance().tryFind<NoPayOrderListController>())
                list->getNoPayOrder();
            OrderDetailRequest::closeIfOnTop(this, kRoute, QStringLiteral("refreshPage"));
        });
}
