/*
 * Holds a stock document while it is being written and posts it when the user saves. The user and
 * shop come from the route's arguments or, without them, from the list's controller. Goods and
 * quantities go to the picker through pickerHandOff and come back through applyPickerResult.
 * selectGoods and numController run in parallel, entry i of one belonging to entry i of the other,
 * and most methods lean on that. submit checks the entries, builds the body, posts it and then
 * either ends at once or reloads the list first.
 */
#include "modules/inventoryPage/kit/InventoryEditorController.h"

#include "http/HttpsClient.h"
#include "modules/inventoryPage/kit/InventoryListController.h"
#include "toolkit/Debouncer.h"
#include "toolkit/Decimal.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/Translations.h"
#include "utils/feedback/WindowToast.h"
#include "utils/input/DoubleTapGuard.h"
#include "utils/json/JsonMembers.h"
#include "utils/requests/ListReloadOnLeave.h"
#include "utils/requests/ZorvRequestResult.h"

#include <cmath>

using JsonMembers::orNull;

namespace {

using JsonMembers::member;

}  // namespace

// Reads a typed quantity, with nothing returned for text that is no number: "12.5" gives 12.5 and
// "abc" gives none. Empty text is 0 for sums and none for checks, as the caller asks.
std::optional<double> InventoryEditorController::quantityOf(const QString& text, bool emptyIsZero)
{
    if (text.isEmpty())
        return emptyIsZero ? std::optional<double>(0) : std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

InventoryEditorController::InventoryEditorController(const InventoryEditorKind& kind, const QVariant& arguments,
                                                     QObject* parent)
    : toolkit::Controller(parent), kind(kind)
{
    if (arguments.canConvert<InventoryEditorArgs>()) {
        const auto args = arguments.value<InventoryEditorArgs>();
        userDetail = args.userDetail;
        shopDetail = args.shopDetail;
    } else {
        // Remembered for onInit, because the list's controller, the other source of user and shop,
        // is looked up only there.
        setProperty("inventory_no_arguments", true);
    }
}

void InventoryEditorController::onInit()
{
    listController = kind.listController ? kind.listController() : nullptr;
    // The list's user and shop are used only when no arguments came. Arguments that did come are
    // kept even if they hold no user.
    if (property("inventory_no_arguments").toBool() && listController) {
        userDetail = listController->userDetail;
        shopDetail = listController->shop;
    }
}

void InventoryEditorController::onReady()
{
    // Keeps the entries as the page opened, in the form entries() gives, so that a later call can
    // be compared with them.
    m_openedWith = entries();
}

// Flattens the draft into texts, the memo first and then one "id:quantity" for each line. Memo "x"
// and 3 pieces of SKU 7 give "x" and "7:3". A line without a field gives an empty quantity.
QStringList InventoryEditorController::entries() const
{
    QStringList out {memoController.text()};
    for (size_t i = 0; i < selectGoods.size(); ++i) {
        const auto& sku = selectGoods[i].goodsSkuId;
        out << (sku ? QString::number(*sku) : QString()) + QLatin1Char(':')
                   + (i < numController.size() && numController[i] ? numController[i]->text() : QString());
    }
    return out;
}

GoodsPickerHandOff InventoryEditorController::pickerHandOff() const
{
    GoodsPickerHandOff handOff;
    handOff.userDetail = userDetail;
    handOff.shopDetail = shopDetail;
    handOff.selectGoods = selectGoods;
    // The vector is copied but its fields are shared pointers, so a text changed through the
    // hand-off changes in this editor too.
    handOff.numController = numController;
    handOff.lineExtras = lineExtras;
    handOff.goodStock = goodStock;
    handOff.goodPrice = goodPrice;
    return handOff;
}

// Without a result the lines stay as they were, and only the field setup and the redraw run.
void InventoryEditorController::applyPickerResult(const std::optional<GoodsPickerResult>& result)
{
    if (result) {
        selectGoods = result->selectGoods;
        numController = result->numController;
        lineExtras = result->lineExtras;
        // Restores the pairing with selectGoods: surplus fields are dropped and missing ones come
        // in as null. The loop then fills these, since the sums and checks use each field without
        // a null test.
        numController.resize(selectGoods.size());
        for (auto& field : numController)
            if (!field)
                field = std::make_shared<toolkit::TextEditingController>();
    }
    initNumController();
    refreshPage();
}

void InventoryEditorController::initNumController()
{
    for (const auto& field : numController) {
        // Fields come back from the picker time and again. The mark on the field itself keeps it
        // from being connected twice.
        if (field->property("inventory_capped").toBool())
            continue;
        field->setProperty("inventory_capped", true);
        // The lambda holds a plain pointer on purpose: a shared one, stored in the field's own
        // connection, would keep the field alive for good. The connection ends with the field, so
        // the pointer cannot outlive it.
        toolkit::TextEditingController* raw = field.get();
        connect(raw, &toolkit::TextEditingController::changed, this, [this, raw] { capQuantity(raw); });
    }
}

void InventoryEditorController::capQuantity(toolkit::TextEditingController* field)
{
    const auto value = quantityOf(field->text(), true);
    if (!value || *value <= quantityCap)
        return;
    // This text must not exceed quantityCap. If setText emits changed, this method runs again, and
    // a larger value would be capped without end.
    field->setText(QStringLiteral("999999"));
    field->showNotice(tr_(QString::fromUtf8(kind.capKey)));
    WindowToast::show(tr_(QString::fromUtf8(kind.capKey)));
}

void InventoryEditorController::refreshPage()
{
    // Going through false makes the next assignment a real change even when the lines were already
    // shown.
    linesShown = false;
    linesShown = true;
    linesShown.refresh();
}

double InventoryEditorController::getTotalNum() const
{
    // Added in decimal: 0.1 + 0.2 is sent as 0.3, not 0.30000000000000004.
    Decimal total;
    // Empty and unreadable fields add 0 here, whereas countTotal gives up on an empty one.
    for (const auto& field : numController)
        total += Decimal::of(quantityOf(field->text(), true).value_or(0));
    return total.toDouble();
}

// The total as text with two decimals: "1.5" and "2" give "3.50". One empty field makes the whole
// result empty, and no fields at all give "0.00".
QString InventoryEditorController::countTotal() const
{
    Decimal total;
    for (const auto& field : numController) {
        if (field->text().isEmpty())
            return QString();
        total += Decimal::of(quantityOf(field->text(), true).value_or(0));
    }
    return total.toFixed(2);
}

// Multiplied in decimal for the same reason as the sums: 3 × 0.1 gives 0.3 and not
// 0.30000000000000004.
double InventoryEditorController::amountOf(double quantity, double price)
{
    return (Decimal::of(quantity) * Decimal::of(price)).toDouble();
}

bool InventoryEditorController::checkData()
{
    if (selectGoods.empty()) {
        WindowToast::show(tr_(QString::fromUtf8(kind.noLinesKey)));
        return false;
    }
    bool passed = true;
    for (const auto& field : numController) {
        // Asked with false, so that an empty field counts as a bad line, just like 0 or unreadable
        // text.
        const auto value = quantityOf(field->text(), false);
        if (!value || *value == 0) {
            WindowToast::show(tr_(QString::fromUtf8(kind.badLineKey)));
            passed = false;
            if (field->text().isEmpty())
                return false;  // an empty quantity ends the checks: the total cannot be read
            break;
        }
    }
    // The total is checked after a zero line too, and its toast is the one left showing.
    if (countTotal().toDouble() > quantityCap) {
        WindowToast::show(tr_(QString::fromUtf8(kind.sumKey)));
        return false;
    }
    // Still false when a line was bad but the total fits. With "0" and then an empty field, the
    // loop stops at the first, countTotal gives an empty text, that reads as 0, and the result is
    // this false.
    return passed;
}

// Gives nothing as soon as a required part is missing: the user, a field for each line, a readable
// quantity, a SKU id or a price. submit then shows the kind's unloadedKey. A missing stock figure
// does not stop it.
std::optional<Json> InventoryEditorController::buildBody() const
{
    if (!userDetail || numController.size() != selectGoods.size())
        return std::nullopt;
    Json lines = Json::array();
    for (size_t i = 0; i < selectGoods.size(); ++i) {
        const PurchaseGoodModel& line = selectGoods[i];
        const auto changeNum = quantityOf(numController[i]->text(), false);
        if (!changeNum || !line.goodsSkuId)
            return std::nullopt;
        const auto price = goodPrice->find(*line.goodsSkuId);
        if (price == goodPrice->end())
            return std::nullopt;
        const auto stock = goodStock->find(*line.goodsSkuId);
        Json values = Json::object();
        values["changeNum"] = *changeNum;
        values["goodsId"] = orNull(line.goodsId);
        values["goodsName"] = orNull(line.goodsName);
        values["goodsSkuId"] = *line.goodsSkuId;
        values["goodsSkuName"] = orNull(line.goodsSkuName);
        values["sku"] = orNull(line.sku);
        values["unit"] = orNull(line.unit);
        // Stock that is not known is sent as null, so that it differs from a stock of 0.
        values["oldNum"] = stock == goodStock->end() ? Json() : Json(stock->second);
        values["price"] = price->second;
        values["totalAmount"] = amountOf(*changeNum, price->second);
        values["type"] = orNull(line.type);
        // The kind's lineKeys choose which values are sent and in which order. A key with no value
        // above is sent as null.
        Json ordered = Json::object();
        for (const char* key : kind.lineKeys)
            ordered[key] = values[key];
        lines.push_back(std::move(ordered));
    }
    return documentBody("changeDetails", std::move(lines), getTotalNum());
}

// resultText must not be null, since its first character is read; an empty one falls back to
// "refreshData".
void InventoryEditorController::reloadListOnLeaveAfter(const Json& answer) const
{
    // The result the list reloads on; an editor that reloads its list itself before closing
    // closes without one, and its list takes any result as a reason to reload.
    const QString result = QString::fromLatin1(*kind.resultText ? kind.resultText : "refreshData");
    ListReloadOnLeave::afterAnswer(answer, routeInstance(), QVariant(result));
}

// Collects all values a body may need, then copies those the kind's bodyKeys name, in their order.
// linesKey has to be one of them, or the lines are left out.
Json InventoryEditorController::documentBody(const char* linesKey, Json lines, double totalNum) const
{
    Json values = Json::object();
    values[linesKey] = std::move(lines);
    values["memo"] = memoController.text().toStdString();
    values["shopId"] = member(shopDetail, "shopId");
    values["shopName"] = member(shopDetail, "shopName");
    values["sysTenantId"] = userDetail ? orNull(userDetail->sysTenantId) : Json();
    values["totalNum"] = totalNum;
    values["type"] = kind.docType;
    values["setAreaId"] = member(shopDetail, "setAreaId");
    values["setAreaName"] = member(shopDetail, "setAreaName");
    values["userDutyId"] = userDetail ? orNull(userDetail->userDutyId) : Json();
    values["userId"] = userDetail ? orNull(userDetail->id) : Json();
    values["userName"] = userDetail ? orNull(userDetail->name) : Json();
    Json body = Json::object();
    for (const char* key : kind.bodyKeys)
        body[key] = values[key];
    return body;
}

Future<bool> InventoryEditorController::submit()
{
    if (ZorvRequestResult::refusesSpentDraft(saveKey))
        return Future<bool>::ready(false);
    // The order matters: the double tap guard is asked last, so a draft that fails its checks, or
    // a save still running, never reaches it.
    if (!checkData() || !canSubmit || !DoubleTapGuard::allows())
        return Future<bool>::ready(false);
    // Closed until the save has failed or ended, so a second call meanwhile returns false. Each
    // failure path has to open it again, or the user could not retry.
    canSubmit = false;
    const std::optional<Json> body = buildBody();
    if (!body) {
        canSubmit = true;
        WindowToast::show(tr_(QString::fromUtf8(kind.unloadedKey)));
        return Future<bool>::ready(false);
    }
    if (auto* overlay = toolkit::LoadingOverlay::instance())
        overlay->showLoading();
    PostOptions options;
    options.data = *body;
    // Asked for once the body is complete, because the key is given the very body that is posted.
    options.idempotencyKey = saveKey.key(*body);
    Promise<bool> done;
    Future<Json> answer = HttpsClient::post(HttpsClient::address(QString::fromLatin1(kind.submitPath)), options);
    answer.then(this, [this, done](const Json& value) {
        if (auto* overlay = toolkit::LoadingOverlay::instance())
            overlay->dismiss();
        if (!ZorvRequestResult::isOk(value)) {
            canSubmit = true;
            if (HttpsClient::isUnknownOutcome(value))
                saveKey.hold();  // the document may exist: an edited draft must not make a second
            saveKey.spendIfRefused(value);
            reloadListOnLeaveAfter(value);
            toastSaveFailure(value);
            done.resolve(false);
            return;
        }
        // Nothing to reload from here: either the kind closes with a result, or there is no list
        // controller.
        if (kind.ending == InventoryEditorKind::Ending::CloseWithResult || !listController) {
            canSubmit = true;
            done.resolve(true);
            return;
        }
        // The list may be destroyed while the reload runs, so it is held by a pointer that turns
        // null and is tested before use.
        QPointer<InventoryListController> list = listController;
        list->getList().then(this, [list, done](const Done&) {
            if (list)
                toolkit::delayed(list, 100).then(list, [list](const Done&) { list->getList(); });
            // Resolved after the first reload, without waiting for the second one 100 ms later.
            // canSubmit stays false on this path, so a saved document is not sent again.
            done.resolve(true);
        });
    });
    answer.onError(this, [this, done](std::exception_ptr) {
        if (auto* overlay = toolkit::LoadingOverlay::instance())
            overlay->dismiss();
        canSubmit = true;
        // There is no answer to show here, so a null value is passed, which toastSaveFailure
        // replaces with the client's own failure where the kind shows messages.
        toastSaveFailure(Json());
        done.resolve(false);
    });
    return done.future();
}

// Shows the answer's own msg only if the kind allows it, the outcome is known, the key was not
// refused, code is -1 and msg is a text that is not empty. Otherwise the general failure toast
// shows, as for a code of 500.
void InventoryEditorController::toastSaveFailure(const Json& answer) const
{
    if (kind.failedRequestShowsMsg && !HttpsClient::isUnknownOutcome(answer) && !HttpsClient::isKeyRefusal(answer)) {
        // No answer at all is the client's own failure: its "网络请求超时".
        const Json failed = answer.is_null() ? HttpsClient::failureValue() : answer;
        // An answer that is not an object gives end() for both lookups, so the test below fails
        // before anything is read from them.
        const auto code = failed.is_object() ? failed.find("code") : failed.end();
        const auto msg = failed.is_object() ? failed.find("msg") : failed.end();
        if (code != failed.end() && code->is_number() && code->get<double>() == -1.0 && msg != failed.end()
            && msg->is_string() && !msg->get<std::string>().empty()) {
            WindowToast::show(QString::fromStdString(msg->get<std::string>()));
            return;
        }
    }
    ZorvRequestResult::toastFailure(answer);
}
