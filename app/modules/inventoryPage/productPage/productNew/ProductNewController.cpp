/*
 * Edits and saves a production or disassembly document whose lines need a cost from the service. A
 * save checks the fields, fetches the costs with getShopData, joins them to the lines in buildBody
 * and posts the result. canSubmit is false while a save runs; it blocks a second one and tells
 * endSave whether the loading overlay is its to close. selectGoods and numController run in
 * parallel, with the field at index i holding the quantity of line i.
 */
#include "modules/inventoryPage/productPage/productNew/ProductNewController.h"

#include "http/HttpsClient.h"
#include "modules/inventoryPage/productPage/product/ProductController.h"
#include "toolkit/Decimal.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/Registry.h"
#include "toolkit/Translations.h"
#include "utils/feedback/WindowToast.h"
#include "utils/input/DoubleTapGuard.h"
#include "utils/json/JsonMembers.h"
#include "utils/requests/ZorvRequestResult.h"

#include <cmath>
#include <map>

namespace {

using JsonMembers::member;
using JsonMembers::orNull;

// Looks the list up at each call, so the static kinds below can name it before any list exists.
InventoryListController* productList()
{
    return toolkit::Registry::instance().tryFind<ProductController>();
}

// Arguments of another type, or a type other than disassembly, give the production editor.
const InventoryEditorKind& newProductKindFor(const QVariant& arguments)
{
    const auto args = arguments.value<InventoryEditorArgs>();
    const bool disassembly = arguments.canConvert<InventoryEditorArgs>() && args.type == ProductController::disassembly;
    return disassembly ? ProductNewController::disassemblyKind : ProductNewController::productionKind;
}

}  // namespace

const InventoryEditorKind ProductNewController::productionKind {
    .pickerRoute = "/product-add",
    .submitPath = "/m/app/stockProduce/add",
    .docType = ProductController::production,
    .bodyKeys = bodyKeys,
    .lineKeys = lineKeys,
    .noLinesKey = "商品数量不为0或空4",
    .badLineKey = "生产或拆卸数量不为0或空",
    .sumKey = "商品数量总和不能超过999999",
    .capKey = "数量最大为999999-pat",
    .unloadedKey = "数据未加载完成，请重试-pat4",
    .ending = InventoryEditorKind::Ending::CloseWithResult,
    .resultText = "refreshData",
    .titleKey = "生产2",
    .saveKey = "确定25",
    .memoHintKey = "备注19",
    .dialogTitleKey = "是否生产",
    .dialogTextKey = "商品库存数量将会被改变4",
    .dialogCancelKey = "取消14",
    .dialogConfirmKey = "确定25",
    .dialogDismissible = true,
    .listController = &productList,
    .lineLabel = GoodsLabel::Mode::NameOnly,
    .saveGuarded = true,
    .addGuarded = true,
    .cancelGuarded = true,
    .backRefusedUnderToast = true,
};

// Must stay below productionKind, which it copies. Only the document type and two titles differ,
// so a change to the paths, keys or guards above applies to both editors.
const InventoryEditorKind ProductNewController::disassemblyKind = [] {
    InventoryEditorKind kind = productionKind;
    kind.docType = ProductController::disassembly;
    kind.titleKey = "拆卸3";
    kind.dialogTitleKey = "是否拆卸";
    return kind;
}();

ProductNewController::ProductNewController(const QVariant& arguments, QObject* parent)
    : InventoryEditorController(newProductKindFor(arguments), arguments, parent)
{
}

void ProductNewController::applyPickerResult(const std::optional<GoodsPickerResult>& result)
{
    // The base goes first because getShopData takes its SKU ids from selectGoods.
    InventoryEditorController::applyPickerResult(result);
    // The costs shown nowhere yet are asked for at once; the save asks again and uses that answer.
    if (result && !selectGoods.empty())
        getShopData();
}

// Stops at the first failed check, so one attempt shows one toast at most.
bool ProductNewController::checkData()
{
    if (selectGoods.empty()) {
        WindowToast::show(tr_(QString::fromUtf8(kind.noLinesKey)));
        return false;
    }
    // An empty field or the single digit 0 makes no line; "0.0" and "0.00" pass and are sent as 0.
    for (const auto& field : numController) {
        if (!quantityOf(field->text(), false) || field->text() == QLatin1String("0")) {
            WindowToast::show(tr_(QString::fromUtf8(kind.badLineKey)));
            return false;
        }
    }
    // The kit's own checks would stop a line of "0.0" again: only the total's cap is left.
    if (countTotal().toDouble() > quantityCap) {
        WindowToast::show(tr_(QString::fromUtf8(kind.sumKey)));
        return false;
    }
    return true;
}

// Both kinds of failure, a refused answer and a request error, end in a future that resolves to
// false, so callers need no error handler of their own. By then the toast has been shown and a
// running save has been ended.
Future<bool> ProductNewController::getShopData()
{
    // Drops the old costs before asking, so a failed request leaves none behind for buildBody to
    // use.
    costRows.clear();
    Json ids = Json::array();
    for (const PurchaseGoodModel& line : selectGoods)
        ids.push_back(orNull(line.goodsSkuId));
    PostOptions options;
    options.data = Json {{"goodsSkuIds", ids}, {"shopId", member(shopDetail, "shopId")},
                         {"sysTenantId", userDetail ? orNull(userDetail->sysTenantId) : Json()}};
    Promise<bool> done;
    Future<Json> answer = HttpsClient::post(HttpsClient::address(QString::fromLatin1(costPath)), options);
    answer.then(this, [this, done](const Json& value) {
        if (!ZorvRequestResult::isOk(value)) {
            endSave();
            ZorvRequestResult::toastFailure(value);
            done.resolve(false);
            return;
        }
        // Cleared a second time because the request after the picker and the one at the save can
        // overlap; otherwise the later answer would be added to the rows of the earlier one.
        costRows.clear();
        const Json& data = member(value, "data");
        // Takes the first matching row for each line and skips a line without a match. With lines
        // for SKUs 7, 8 and 9 and an answer holding 9 and 7, costRows becomes the rows of 7 and 9,
        // so its indexes do not follow those of selectGoods.
        for (const PurchaseGoodModel& line : selectGoods) {
            if (!data.is_array() || !line.goodsSkuId)
                continue;
            for (const Json& row : data) {
                const Json& id = member(row, "goodsSkuId");
                if (id.is_number_integer() && id.get<long long>() == *line.goodsSkuId) {
                    costRows.push_back(row);
                    break;
                }
            }
        }
        // True means only that the answer was accepted. A line may still lack its cost, which
        // buildBody finds out.
        done.resolve(true);
    });
    answer.onError(this, [this, done](std::exception_ptr) {
        endSave();
        ZorvRequestResult::toastFailure(Json());
        done.resolve(false);
    });
    return done.future();
}

// Ends a save on whichever path it finishes. It can also be called with no save running, as when
// the request after the picker fails; canSubmit is then true and the overlay is left alone.
void ProductNewController::endSave()
{
    if (auto* overlay = toolkit::LoadingOverlay::instance(); overlay && !canSubmit)
        overlay->dismiss();
    // Set after the test above, which needs the old value to know whether a save was running.
    canSubmit = true;
}

std::optional<Json> ProductNewController::buildBody() const
{
    // The loop below reads both lists with one index, so unequal sizes yield no document.
    if (!userDetail || numController.size() != selectGoods.size())
        return std::nullopt;
    std::map<long long, Json> costOf;  // a later row of one SKU replaces an earlier one
    // getShopData keeps only rows whose goodsSkuId is an integer, which this conversion relies on.
    for (const Json& row : costRows)
        costOf[member(row, "goodsSkuId").get<long long>()] = member(row, "cost");
    Json lines = Json::array();
    Decimal totalNum;
    for (size_t i = 0; i < selectGoods.size(); ++i) {
        const PurchaseGoodModel& line = selectGoods[i];
        const std::optional<double> quantity = quantityOf(numController[i]->text(), false);
        if (!quantity || !line.goodsSkuId)
            return std::nullopt;
        const auto cost = costOf.find(*line.goodsSkuId);
        // One line without a numeric cost holds back the whole document; no zero is put in its
        // place.
        if (cost == costOf.end() || !cost->second.is_number())
            return std::nullopt;
        Json values = Json::object();
        values["cost"] = cost->second;  // as the service gave it
        values["goodsId"] = orNull(line.goodsId);
        values["goodsName"] = orNull(line.goodsName);
        values["goodsSkuId"] = *line.goodsSkuId;
        values["goodsSkuName"] = orNull(line.goodsSkuName);
        values["id"] = orNull(line.type);
        values["sku"] = orNull(line.sku);
        values["unit"] = orNull(line.unit);
        // Reals, so a whole quantity goes out as 5.0.
        values["totalAmount"] = amountOf(*quantity, cost->second.get<double>());
        values["totalNum"] = *quantity;
        values["type"] = orNull(line.type);
        Json ordered = Json::object();
        // kind.lineKeys decides what is sent: a value set above but not listed there is dropped,
        // and a listed key without a value goes out as null. A new field therefore has to be added
        // in both places.
        for (const char* key : kind.lineKeys)
            ordered[key] = values[key];
        lines.push_back(std::move(ordered));
        // Summed as Decimal because adding doubles drifts: 0.1 + 0.2 gives 0.30000000000000004.
        totalNum += Decimal::of(*quantity);
    }
    return documentBody("detailList", std::move(lines), totalNum.toDouble());
}

Future<bool> ProductNewController::submit()
{
    // The order matters: a tap refused by the guard shows no toast from checkData, and the
    // spent-draft test is reached only with valid fields and no save running.
    if (!DoubleTapGuard::allows() || !checkData() || !canSubmit || ZorvRequestResult::refusesSpentDraft(saveKey))
        return Future<bool>::ready(false);
    // From here each way out must pass through endSave, or the overlay stays up and later saves
    // are refused.
    canSubmit = false;
    if (auto* overlay = toolkit::LoadingOverlay::instance())
        overlay->showLoading();
    Promise<bool> done;
    getShopData().then(this, [this, done](bool costsRead) {
        if (!costsRead) {  // already ended and toasted
            done.resolve(false);
            return;
        }
        // Built only after the costs have arrived, so it reads the quantity fields as they are at
        // that moment.
        const std::optional<Json> body = buildBody();
        if (!body) {
            // The cost request succeeded, so nothing has ended the save yet, unlike in the branch
            // above.
            endSave();
            WindowToast::show(tr_(QString::fromUtf8(kind.unloadedKey)));
            done.resolve(false);
            return;
        }
        PostOptions options;
        options.data = *body;
        // The key is derived from the very body that is sent, so the body must not change after
        // this line.
        options.idempotencyKey = saveKey.key(*body);
        Future<Json> answer = HttpsClient::post(HttpsClient::address(QString::fromLatin1(kind.submitPath)), options);
        answer.then(this, [this, done](const Json& value) {
            const bool saved = ZorvRequestResult::isOk(value);
            // Ends the save before the outcome is handled, so the overlay is closed by the time a
            // failure toast appears.
            endSave();
            if (!saved) {
                if (HttpsClient::isUnknownOutcome(value))
                    saveKey.hold();  // the production may exist: an edited draft must not make a second
                saveKey.spendIfRefused(value);
                reloadListOnLeaveAfter(value);
                ZorvRequestResult::toastFailure(value);
            }
            done.resolve(saved);
        });
        answer.onError(this, [this, done](std::exception_ptr) {
            endSave();
            ZorvRequestResult::toastFailure(Json());
            done.resolve(false);
        });
    });
    return done.future();
}
