/*
 * Collects a new purchase order and builds the body to post. onInit takes shop and user from the
 * session, then loads the suppliers; goods lines arrive through applyPickerResult, which creates
 * their fields before fetching stock figures. selectGoods, priceController, numController and
 * lineAmounts are matched by index, so adding or removing a line must keep all four in step. An
 * edited price or quantity runs countSinglePrice and then countTotalPrice. checkData has to pass
 * before buildBody, which does not check the typed values again.
 */
#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddController.h"

#include "http/HttpsClient.h"
#include "model/JsonRead.h"
#include "modules/inventoryPage/purchasePage/PurchaseRoutes.h"
#include "services/session/HomeController.h"
#include "toolkit/Decimal.h"
#include "toolkit/Registry.h"
#include "toolkit/Translations.h"
#include "utils/feedback/WindowToast.h"
#include "utils/json/JsonMembers.h"
#include "utils/requests/ZorvRequestResult.h"

#include <algorithm>

using JsonMembers::orNull;

namespace {

QString t(const char* key)
{
    return tr_(QString::fromUtf8(key));
}

}  // namespace

const InventoryEditorKind PurchaseAddController::pageKind {
    .pickerRoute = PurchaseRoutes::goodsAdd,
    .submitPath = "/m/app/stockPurchase/add",
    .docType = 1,
    .bodyKeys = bodyKeys,
    .lineKeys = lineKeys,
    .noLinesKey = "请选择商品",
    .badLineKey = "商品数量或价格有误",
    .sumKey = "商品数量总和不能超过999999",
    .capKey = "数量最大为999999",
    .unloadedKey = "请选择商品",
    .ending = InventoryEditorKind::Ending::CloseWithResult,
    .resultText = PurchaseRoutes::refreshData,
    .titleKey = "采购单1",
    .saveKey = "确定3",
    .memoHintKey = "备注1",
    .dialogTitleKey = "是否采购",
    .dialogTextKey = "是否提交采购单",
    .dialogCancelKey = "取消5",
    .dialogConfirmKey = "确定9",
    .dialogDismissible = false,
    .listController = nullptr,
    .saveGuarded = true,
    .cancelGuarded = true,
};

PurchaseAddController::PurchaseAddController(const QVariant& arguments, QObject* parent)
    : InventoryEditorController(pageKind, arguments, parent),
      supplierLabel(t("请选择供应商")),
      purchaseDateLabel(t("请选择采购日期")),
      expectedDateLabel(t("请选择预期日期"))
{
}

void PurchaseAddController::onInit()
{
    InventoryEditorController::onInit();
    if (auto* home = toolkit::Registry::instance().tryFind<HomeController>()) {
        // The order is for the current shop; the user comes with the arguments (else the session's).
        shopDetail = home->saleShop;
        if (!userDetail)
            userDetail = home->userDetail;
    }
    // Comes after the user is settled, because the request carries that user's tenant id.
    getSupplierList();
}

// Asks for a single page of up to 100 suppliers. The future resolves on failure too, so the
// outcome has to be read from suppliersLoaded and loadFailed.
Future<Done> PurchaseAddController::getSupplierList()
{
    Promise<Done> done;
    const auto fail = [this, done](const Json& answer) {
        ZorvRequestResult::toastFailure(answer);
        loadFailed = true;
        done.resolve(Done {});
    };
    const Json params {{"sysTenantId", userDetail ? orNull(userDetail->sysTenantId) : Json()}, {"pageNum", 1}, {"pageSize", 100}};
    Future<Json> answer = HttpsClient::get(HttpsClient::address(QStringLiteral("/m/app/stockSupplier/list")), params);
    answer.then(this, [this, done, fail](const Json& value) {
        if (!ZorvRequestResult::isOk(value))
            return fail(value);
        // Collected apart from supplierItems, so an unreadable entry halfway through leaves the
        // offered list untouched.
        std::vector<Supplier> read;
        try {
            const auto list = JsonRead::list(JsonMembers::member(value, "data"), "list");
            if (!list)
                return fail(Json());
            for (const Json& entry : *list) {
                const auto name = JsonRead::text(entry, "name");
                const auto id = JsonRead::integer(entry, "id");
                if (!name || !id)
                    return fail(Json());  // a supplier without a name or id cannot be offered
                read.push_back({*id, *name});
            }
        } catch (...) {
            return fail(Json());
        }
        // Appends instead of replacing, which is why retryLoad empties the list before it asks
        // again.
        supplierItems.insert(supplierItems.end(), read.begin(), read.end());
        suppliersLoaded = true;
        isLoaded = true;
        done.resolve(Done {});
    });
    answer.onError(this, [fail](std::exception_ptr) { fail(Json()); });
    return done.future();
}

void PurchaseAddController::retryLoad()
{
    loadFailed = false;
    supplierItems.clear();
    getSupplierList();
}

// Extends the base's entries with the supplier, both days and the prices as text. An unset day or
// missing price field still adds an empty string, so later entries keep their positions.
QStringList PurchaseAddController::entries() const
{
    QStringList out = InventoryEditorController::entries();
    out << QString::number(supplierId) << (selectStartTime ? selectStartTime->toString(Qt::ISODate) : QString())
        << (selectFinalTime ? selectFinalTime->toString(Qt::ISODate) : QString());
    for (const auto& price : priceController)
        out << (price ? price->text() : QString());
    return out;
}

// An id that is not among the loaded suppliers leaves the earlier choice and its label as they
// were.
void PurchaseAddController::chooseSupplier(long long id)
{
    for (const Supplier& s : supplierItems) {
        if (s.id == id) {
            supplierId = id;
            supplierLabel = s.name;
            return;
        }
    }
}

// 5 March 2024 becomes 2024年03月05日.
QString PurchaseAddController::dayLabel(const QDate& day)
{
    return day.toString(QStringLiteral("yyyy年MM月dd日"));
}

// An invalid date keeps the earlier choice. A valid one is stored as local midnight, which
// buildBody later converts to seconds.
void PurchaseAddController::setPurchaseDay(const QDate& day)
{
    if (!day.isValid())
        return;
    selectStartTime = QDateTime(day, QTime(0, 0));
    purchaseDateLabel = dayLabel(day);
}

void PurchaseAddController::setExpectedDay(const QDate& day)
{
    if (!day.isValid())
        return;
    selectFinalTime = QDateTime(day, QTime(0, 0));
    expectedDateLabel = dayLabel(day);
}

// Lines without a SKU id are left out of selectId, so it can be shorter than selectGoods and the
// two must not be matched by index.
GoodsPickerHandOff PurchaseAddController::pickerHandOff() const
{
    GoodsPickerHandOff handOff;
    handOff.userDetail = userDetail;
    handOff.shopDetail = shopDetail;
    handOff.selectGoods = selectGoods;
    for (const PurchaseGoodModel& line : selectGoods)
        if (line.goodsSkuId)
            handOff.selectId.push_back(*line.goodsSkuId);
    return handOff;
}

void PurchaseAddController::applyPickerResult(const std::optional<GoodsPickerResult>& result)
{
    // The picker hands back the held lines first, in order, then the new ones: kept lines keep
    // their fields and what was typed in them. An empty result leaves the lines as they were.
    if (result && !result->selectGoods.empty())
        selectGoods = result->selectGoods;
    // Fields are created before the request, so new lines can be edited while their figures load.
    // The recount and refresh follow a failed load as well, since getGoodsStock resolves either
    // way.
    initPriceController();
    getGoodsStock().then(this, [this](const Done&) {
        countSinglePrice();
        refreshPage();
    });
}

// Grows the lists and never shrinks them: with 2 fields and 5 lines it adds 3 and leaves the first
// 2, with their text, alone. Removal is left to deleteLine.
void PurchaseAddController::initPriceController()
{
    while (priceController.size() < selectGoods.size()) {
        auto price = std::make_shared<toolkit::TextEditingController>();
        auto quantity = std::make_shared<toolkit::TextEditingController>();
        // All three lists grow before anything is connected, so a recount triggered by a new field
        // finds its quantity and amount at the same index.
        priceController.push_back(price);
        numController.push_back(quantity);
        lineAmounts.push_back(QString());
        connect(price.get(), &toolkit::TextEditingController::changed, this, [this] { countSinglePrice(); });
        // The cap (connected first by the kit) runs before the amounts.
        initNumController();
        connect(quantity.get(), &toolkit::TextEditingController::changed, this, [this] { countSinglePrice(); });
    }
}

Future<Done> PurchaseAddController::getGoodsStock()
{
    // With no lines there is nothing to ask for: an earlier failure is cleared and the ready
    // future lets the caller go on.
    if (selectGoods.empty()) {
        stockFailed = false;
        return Future<Done>::ready(Done {});
    }
    Json ids = Json::array();
    for (const PurchaseGoodModel& line : selectGoods)
        ids.push_back(orNull(line.goodsSkuId));
    PostOptions options;
    options.data = Json {{"goodsSkuIds", ids}, {"shopId", JsonMembers::member(shopDetail, "shopId")},
                         {"sysTenantId", userDetail ? orNull(userDetail->sysTenantId) : Json()}};
    Promise<Done> done;
    // A failed load keeps every line with what was typed; the lines wait for a retry of their figures.
    const auto fail = [this, done](const Json& answer) {
        ZorvRequestResult::toastFailure(answer);
        stockFailed = true;
        done.resolve(Done {});
    };
    Future<Json> answer = HttpsClient::post(HttpsClient::address(QStringLiteral("/m/app/stockPurchase/skuDetail")), options);
    answer.then(this, [this, done, fail](const Json& value) {
        if (!ZorvRequestResult::isOk(value))
            return fail(value);
        // Gathered separately and merged only once the whole answer has been read, so a bad entry
        // changes no known figures.
        std::map<long long, StockFigures> read;
        try {
            const Json& data = JsonMembers::member(value, "data");
            if (!data.is_array())
                return fail(Json());
            for (const Json& entry : data) {
                if (!entry.is_object())
                    return fail(Json());
                const auto id = JsonRead::integer(entry, "goodsSkuId");
                // An entry without a SKU id is skipped, a missing onWay or stock counts as 0, and
                // the later of two entries for one SKU wins.
                if (id)
                    read[*id] = {JsonRead::real(entry, "onWay").value_or(0), JsonRead::real(entry, "stock").value_or(0)};
            }
        } catch (...) {
            return fail(Json());
        }
        // Merges by SKU, so figures already held for SKUs absent from this answer stay.
        for (const auto& [id, figures] : read)
            goodsStock[id] = figures;
        stockFailed = false;
        done.resolve(Done {});
    });
    answer.onError(this, [fail](std::exception_ptr) { fail(Json()); });
    return done.future();
}

// Gives nothing for an index out of range, a line without a SKU id or figures not yet loaded,
// which keeps "unknown" apart from a real 0.
std::optional<PurchaseAddController::StockFigures> PurchaseAddController::figuresOf(size_t index) const
{
    if (index >= selectGoods.size() || !selectGoods[index].goodsSkuId)
        return std::nullopt;
    const auto it = goodsStock.find(*selectGoods[index].goodsSkuId);
    if (it == goodsStock.end())
        return std::nullopt;
    return it->second;
}

// Erases the same index from all four lists, so later fields move up with their lines: after
// deleting index 1 of three, the line and fields of index 2 sit at 1. Stock figures are keyed by
// SKU and need no shifting.
void PurchaseAddController::deleteLine(size_t index)
{
    if (index >= selectGoods.size())
        return;
    selectGoods.erase(selectGoods.begin() + long(index));
    if (index < numController.size())
        numController.erase(numController.begin() + long(index));
    if (index < priceController.size())
        priceController.erase(priceController.begin() + long(index));
    if (index < lineAmounts.size())
        lineAmounts.erase(lineAmounts.begin() + long(index));
    // The other lines' amounts do not depend on the deleted one, so only the totals are counted
    // again.
    countTotalPrice();
    refreshPage();
}

// Multiplies in decimal and shows two places: "3" at "1.25" gives "3.75". The result is empty, not
// "0.00", while either text is empty or unreadable.
QString PurchaseAddController::lineAmount(const QString& quantity, const QString& price)
{
    if (quantity.isEmpty() || price.isEmpty())
        return QString();
    const auto q = quantityOf(quantity, false);
    const auto p = quantityOf(price, false);
    if (!q || !p)
        return QString();
    return (Decimal::of(*q) * Decimal::of(*p)).toFixed(2);
}

void PurchaseAddController::countSinglePrice()
{
    // The lists can differ in length while fields are still being added, so only the indexes they
    // share are counted.
    const size_t n = std::min({selectGoods.size(), priceController.size(), numController.size(), lineAmounts.size()});
    for (size_t i = 0; i < n; ++i)
        lineAmounts[i] = lineAmount(numController[i]->text(), priceController[i]->text());
    countTotalPrice();
}

void PurchaseAddController::countTotalPrice()
{
    // In decimal, over the shown line amounts: the total is what the lines on the screen add up to.
    Decimal amount;
    Decimal quantity;
    for (size_t i = 0; i < selectGoods.size(); ++i) {
        // Adds the rounded amounts: two lines of 0.37 × 0.36 = 0.1332 each show 0.13 and total
        // 0.26, where the exact products would give 0.27. An empty amount adds 0.
        if (i < lineAmounts.size())
            amount += Decimal::of(quantityOf(lineAmounts[i], true).value_or(0));
        if (i < numController.size())
            quantity += Decimal::of(quantityOf(numController[i]->text(), true).value_or(0));
    }
    totalPrice = amount.toFixed(2);
    totalQuantity = quantity.toDouble();
    // Raised last, so whoever watches it finds the new amounts and totals in place.
    figuresVersion = figuresVersion() + 1;
}

// Returns true when something is wrong: a line lacks a field, its price is empty, or its quantity
// is unreadable or zero. A price of "0" is accepted.
bool PurchaseAddController::checkGoodData() const
{
    for (size_t i = 0; i < selectGoods.size(); ++i) {
        if (i >= priceController.size() || i >= numController.size())
            return true;
        if (priceController[i]->text().isEmpty())
            return true;
        const auto quantity = quantityOf(numController[i]->text(), false);
        if (!quantity || *quantity == 0)
            return true;
    }
    return false;
}

// Stops at the first refusal, taking the header first, then the lines, then the total quantity.
// Header refusals also record the field and message for the screen; line refusals only show a
// toast.
bool PurchaseAddController::checkData()
{
    const auto refuse = [](const char* key) {
        WindowToast::show(t(key));
        return false;
    };
    const auto refuseField = [this](HeaderField field, const char* key) {
        refusedField = field;
        refusal = t(key);
        WindowToast::show(refusal);
        return false;
    };
    // Cleared on each run, so a field corrected since the last attempt is no longer marked.
    refusedField.reset();
    refusal.clear();
    // An id of 0 stands for no supplier chosen.
    if (!supplierId)
        return refuseField(HeaderField::Supplier, "请选择供应商");
    // If both days are missing, the purchase day is marked first; the expected day is marked only
    // once the purchase day is set.
    if (!selectStartTime || !selectFinalTime)
        return refuseField(selectStartTime ? HeaderField::ExpectedDay : HeaderField::PurchaseDay, "请选择采购日期或预期日期");
    // Calendar days: a day lost or gained to daylight saving cannot move the comparison.
    if (selectFinalTime->date() < selectStartTime->date())
        return refuseField(HeaderField::ExpectedDay, "预期日期不能在采购日期之前");
    if (selectGoods.empty())
        return refuse("请选择商品");
    if (checkGoodData())
        return refuse("商品数量或价格有误");
    // A total equal to the cap still passes.
    if (countTotal().toDouble() > quantityCap)
        return refuse("商品数量总和不能超过999999");
    return true;
}

std::optional<Json> PurchaseAddController::buildBody() const
{
    // The user and both days are dereferenced below and the fields are indexed per line, so a gap
    // in any of them yields no body.
    if (!userDetail || !selectStartTime || !selectFinalTime || priceController.size() < selectGoods.size()
        || numController.size() < selectGoods.size())
        return std::nullopt;
    Json lines = Json::array();
    for (size_t i = 0; i < selectGoods.size(); ++i) {
        const PurchaseGoodModel& line = selectGoods[i];
        const QString price = priceController[i]->text();
        const QString quantity = numController[i]->text();
        Json values = Json::object();
        values["cost"] = price.toStdString();
        values["goodsId"] = orNull(line.goodsId);
        values["goodsName"] = orNull(line.goodsName);
        values["goodsSkuId"] = orNull(line.goodsSkuId);
        values["goodsSkuName"] = orNull(line.goodsSkuName);
        values["unit"] = orNull(line.unit);
        values["sku"] = orNull(line.sku);
        values["totalAmount"] = lineAmount(quantity, price).toStdString();
        values["totalNum"] = quantity.toStdString();
        values["type"] = orNull(line.type);
        Json ordered = Json::object();
        // Copies just the keys listed in lineKeys, in that order. A value added above but not
        // listed there is dropped, and a listed key without a value becomes null.
        for (const char* key : lineKeys)
            ordered[key] = values[key];
        lines.push_back(std::move(ordered));
    }
    using JsonMembers::member;
    Json values = Json::object();
    values["detailList"] = std::move(lines);
    values["setAreaId"] = member(shopDetail, "setAreaId");
    values["setAreaName"] = member(shopDetail, "setAreaName");
    // Local midnight in seconds since 1970 UTC: 2 January 1970 at UTC+8 gives 86400 - 28800 =
    // 57600.
    values["fackTime"] = selectStartTime->toSecsSinceEpoch();
    values["memo"] = memoController.text().toStdString();
    values["planTime"] = selectFinalTime->toSecsSinceEpoch();
    values["receiveNum"] = 0;
    values["returnNum"] = 0;
    values["shopId"] = member(shopDetail, "shopId");
    values["shopName"] = member(shopDetail, "shopName");
    values["status"] = 1;
    values["supplierId"] = supplierId;
    // The label holds the supplier's name only after chooseSupplier; until then it is the prompt
    // text.
    values["supplierName"] = supplierLabel().toStdString();
    values["sysTenantId"] = orNull(userDetail->sysTenantId);
    // Both totals are taken as countTotalPrice last left them and are not counted again here.
    values["totalAmount"] = totalPrice().toStdString();
    values["totalNum"] = totalQuantity;
    // The order's duty id is the user's own id, as the service expects of purchase orders.
    values["userDutyId"] = orNull(userDetail->id);
    values["userId"] = orNull(userDetail->id);
    values["userName"] = orNull(userDetail->name);
    Json body = Json::object();
    // bodyKeys filters and orders the body in the same way as lineKeys does for a line.
    for (const char* key : bodyKeys)
        body[key] = values[key];
    return body;
}
