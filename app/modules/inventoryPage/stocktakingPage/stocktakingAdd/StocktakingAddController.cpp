/*
 * Runs the editor of a stock count, either a new one or one in progress that is being completed.
 * Chosen goods and their typed counts live in two parallel vectors, selectGoods and numController,
 * where one index means one line. After the lines are loaded or picked, getGoodStock fetches
 * expected stock and prices for them. Saving goes through confirmSave, which checks the entries,
 * locks canSubmit, has buildBody turn the lines into a request and passes it to save. The lock is
 * released when that attempt fails.
 */
#include "modules/inventoryPage/stocktakingPage/stocktakingAdd/StocktakingAddController.h"

#include "http/HttpsClient.h"
#include "modules/inventoryPage/stocktakingPage/StocktakingRouteArgs.h"
#include "modules/inventoryPage/stocktakingPage/stocktaking/StocktakingController.h"
#include "toolkit/Debouncer.h"
#include "toolkit/Decimal.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/NumberText.h"
#include "toolkit/Registry.h"
#include "toolkit/Translations.h"
#include "utils/feedback/WindowToast.h"
#include "utils/input/DoubleTapGuard.h"
#include "utils/json/JsonMembers.h"
#include "utils/requests/ZorvRequestResult.h"

#include <QPointer>

#include <cmath>
#include <set>

namespace {

using JsonMembers::member;
using JsonMembers::orNull;

// Copies the listed keys in the order of the list. A value set in buildBody reaches the request
// only if its name is in the key list used for that line or body.
Json ordered(const Json& values, std::span<const char* const> keys)
{
    Json out = Json::object();
    for (const char* key : keys)
        out[key] = member(values, key);
    return out;
}

}  // namespace

// submitPath serves new counts only; save posts a count in progress to another path.
const InventoryEditorKind StocktakingAddController::pageKind {
    .pickerRoute = "/stocktaking-good-add",
    .submitPath = "/m/app/stockCheck/add",
    .docType = 1,
    .bodyKeys = addBodyKeys,
    .lineKeys = addLineKeys,
    .noLinesKey = "商品数量不为0或空3",
    .badLineKey = "盘点数量不为空",
    .sumKey = "商品数量总和不能超过999999",
    .capKey = "数量最大为999999-sat1",
    .unloadedKey = "数据未加载完成，请重试-sat6",
    .ending = InventoryEditorKind::Ending::CloseWithResult,
    .resultText = "refreshData",
    .titleKey = "盘点1",
    .saveKey = "保存",
    .memoHintKey = "备注16",
    .dialogTitleKey = "是否盘点",
    .dialogTextKey = "库存数量将会被更改",
    .dialogCancelKey = "取消5",
    .dialogConfirmKey = "确定9",
    .dialogDismissible = false,
    .listController = []() -> InventoryListController* { return toolkit::Registry::instance().tryFind<StocktakingController>(); },
};

// The mode follows from the document, not from the argument type: edit arguments with a null
// stockDetail still start a new count, with the user and shop they carry.
StocktakingAddController::StocktakingAddController(const QVariant& arguments, QObject* parent)
    : InventoryEditorController(pageKind, arguments, parent)
{
    if (arguments.canConvert<StocktakingEditArgs>()) {
        const auto args = arguments.value<StocktakingEditArgs>();
        userDetail = args.userDetail;
        shopDetail = args.shopDetail;
        // Shares the detail's document instead of copying it, so changes made to it here are
        // visible there.
        stockDetailModel = args.stockDetail;
        editMode = bool(stockDetailModel);
        setProperty("inventory_no_arguments", false);
    }
}

void StocktakingAddController::onInit()
{
    InventoryEditorController::onInit();
    if (!editMode) {
        refreshPage();
        return;
    }
    memoController.setText(stockDetailModel->memo.value_or(QString()));
    // Stands in for a missing detailList, so the loop below simply runs zero times.
    Json noLines = Json::array();
    Json& documentLines = stockDetailModel->detailList ? *stockDetailModel->detailList : noLines;
    try {
        for (Json& line : documentLines) {
            // Into the document's own line, which the detail shares and sends on completion: its
            // type is the goods' type from here on, even when this editor is left without saving.
            if (line.is_object())
                line["type"] = member(line, "goodsType");
            // The renamed SKU goes into a copy, which keeps the extra key out of the shared
            // document.
            Json copy = line;
            if (member(line, "goodsSkuSku").is_null() && member(line, "sku").is_string())
                copy["goodsSkuSku"] = member(line, "sku");  // the document names the SKU code "sku"
            const PurchaseGoodModel good = PurchaseGoodModel::fromJson(copy, JsonRead::Real::IntegerAccepted);
            const std::optional<double> counted = JsonRead::real(line, "checkNum");
            auto field = std::make_shared<toolkit::TextEditingController>();
            // A line without checkNum keeps an empty field, which checkData refuses until a count
            // is typed.
            if (counted)
                field->setText(NumberText::shortest(*counted));
            // Remembers which SKUs the document already holds and under which line id. buildBody
            // uses this to tell existing lines from ones added in the editor.
            if (good.goodsSkuId) {
                if (const auto id = JsonRead::integer(line, "id"))
                    lineIds[*good.goodsSkuId] = *id;
            }
            // Both vectors grow together, after everything that can throw for this line, so an
            // index always finds a line with its own count.
            selectGoods.push_back(good);
            numController.push_back(std::move(field));
        }
    } catch (const std::exception&) {
        // A document whose lines cannot be read cannot be edited: the failure and the retry icon.
        selectGoods.clear();
        // Emptied along with selectGoods: a failure at the third line must not leave the first two
        // behind as if they were the whole document.
        numController.clear();
        ZorvRequestResult::toastFailure(Json());
        loadFailed = true;
        return;
    }
    initNumController();
    getGoodStock(true);
}

// Fetches expected stock and price for the current lines. The future resolves on failure too, so
// callers learn that the attempt is over, not that it worked. firstLoad decides whether a failure
// also sets loadFailed or only shows a toast.
Future<Done> StocktakingAddController::getGoodStock(bool firstLoad)
{
    goodPrice->clear();
    // Numbers the request so that a late answer can be recognised. If request 4 is still open when
    // the lines change and request 5 goes out, answer 4 finds 5 here and is dropped.
    const int generation = ++m_stockGeneration;
    // Comes after the generation step, so removing the last line also makes an answer still under
    // way outdated.
    if (selectGoods.empty()) {
        firstLoading = false;
        refreshPage();
        return Future<Done>::ready(Done {});
    }
    if (firstLoad)
        firstLoading = true;
    Json ids = Json::array();
    for (const PurchaseGoodModel& line : selectGoods)
        ids.push_back(orNull(line.goodsSkuId));
    PostOptions options;
    options.data = Json {{"goodsSkuIds", ids},
                         {"shopId", member(shopDetail, "shopId")},
                         {"sysTenantId", userDetail ? orNull(userDetail->sysTenantId) : Json()}};
    Promise<Done> done;
    const auto fail = [this, firstLoad, done](const Json& answer) {
        ZorvRequestResult::toastFailure(answer);
        if (firstLoad) {
            firstLoading = false;
            loadFailed = true;
        }
        done.resolve(Done {});
    };
    Future<Json> answer = HttpsClient::post(HttpsClient::address(QStringLiteral("/m/app/stockCheck/skuStock")), options);
    answer.then(this, [this, generation, fail, done](const Json& value) {
        if (generation != m_stockGeneration) {
            done.resolve(Done {});  // the lines changed meanwhile; a newer answer fills them
            return;
        }
        const Json& data = member(value, "data");
        if (!ZorvRequestResult::isOk(value) || !data.is_array())
            return fail(ZorvRequestResult::isOk(value) ? Json() : value);
        // The rows are read into locals first. One bad row then fails the whole answer before a
        // line's stock or goodPrice has been touched.
        SkuNumbers prices;
        std::vector<std::pair<long long, std::optional<double>>> stock;
        try {
            for (const Json& row : data) {
                const std::optional<long long> id = JsonRead::integer(row, "goodsSkuId");
                if (!id)
                    throw JsonRead::ParseError("stock row without goodsSkuId");
                if (const auto price = JsonRead::real(row, "price"))
                    prices[*id] = *price;
                stock.push_back({*id, JsonRead::real(row, "stock")});
            }
        } catch (const std::exception&) {
            return fail(Json());
        }
        *goodPrice = std::move(prices);
        // A row without a stock figure empties the line's stockNum, which later counts as 0. A
        // line whose SKU is not in the answer keeps what it had.
        for (const auto& [id, amount] : stock) {
            for (PurchaseGoodModel& line : selectGoods) {
                if (line.goodsSkuId == id) {
                    line.stockNum = amount;  // the first line of that SKU
                    break;
                }
            }
        }
        firstLoading = false;
        refreshPage();
        done.resolve(Done {});
    });
    answer.onError(this, [fail](std::exception_ptr) { fail(Json()); });
    return done.future();
}

// Passing true makes a repeated failure set loadFailed again.
void StocktakingAddController::retryLoad()
{
    loadFailed = false;
    getGoodStock(true);
}

void StocktakingAddController::applyPickerResult(const std::optional<GoodsPickerResult>& result)
{
    // Has to be collected before the base class merges the picker's result; afterwards old and new
    // lines could not be told apart. Lines already held keep their expected stock while the new
    // request runs.
    std::set<long long> held;
    for (const PurchaseGoodModel& line : selectGoods)
        if (line.goodsSkuId)
            held.insert(*line.goodsSkuId);
    InventoryEditorController::applyPickerResult(result);
    // A newly chosen line expects only what the expected-stock answer says, not the picker's figure.
    for (PurchaseGoodModel& line : selectGoods)
        if (!line.goodsSkuId || !held.count(*line.goodsSkuId))
            line.stockNum.reset();
    QPointer<StocktakingAddController> self(this);
    getGoodStock(false).then(this, [self](const Done&) {
        if (!self)
            return;
        // Refreshes once more 50 ms after the stock request ends, unless the editor is gone or its
        // load has failed.
        toolkit::delayed(self, 50).then(self, [self](const Done&) {
            if (self && !self->loadFailed())
                self->refreshPage();
        });
    });
}

QString StocktakingAddController::expectedStockText(size_t line) const
{
    // An index past the end and a line without known stock both read as 0.
    const double stock = line < selectGoods.size() ? selectGoods[line].stockNum.value_or(0) : 0;
    return NumberText::shortest(stock) + tr_(QStringLiteral("预期库存"));
}

// Tests in this order: no lines, the first empty count, then the sum. refusedLine is set only for
// an empty count.
bool StocktakingAddController::checkData()
{
    refused = Refused::Nothing;
    refusal.clear();
    const auto refuse = [this](Refused what, const char* key) {
        refused = what;
        refusal = tr_(QString::fromUtf8(key));
        WindowToast::show(refusal);
        return false;
    };
    if (selectGoods.empty())
        return refuse(Refused::NoLines, kind.noLinesKey);
    Decimal total;
    for (size_t i = 0; i < numController.size(); ++i) {
        const QString text = numController[i]->text();
        if (text.isEmpty()) {
            refusedLine = i;
            return refuse(Refused::EmptyCount, kind.badLineKey);
        }
        // Text that quantityOf cannot read adds 0 to the sum here; buildBody later rejects such a
        // line.
        total += Decimal::of(quantityOf(text, false).value_or(0));
    }
    // Rounded before comparing: with a cap of 999999, a sum of 999999.004 becomes 999999.00 and
    // passes, while 999999.01 is refused.
    if (total.rounded(2) > Decimal::of(quantityCap)) {
        WindowToast::show(tr_(QString::fromUtf8(kind.sumKey)));
        return false;
    }
    return true;
}

// The price from the stock answer comes first, then the line's own. getGoodStock empties goodPrice
// at its start, so the line's own price applies until a good answer arrives.
std::optional<double> StocktakingAddController::priceOf(const PurchaseGoodModel& line) const
{
    if (line.goodsSkuId) {
        if (auto it = goodPrice->find(*line.goodsSkuId); it != goodPrice->end())
            return it->second;
    }
    return line.price;
}

// Gives nullopt instead of a partial request when the two vectors differ in length, a new count
// has no user, or a line lacks a price or a readable count.
std::optional<Json> StocktakingAddController::buildBody() const
{
    if (numController.size() != selectGoods.size() || (!editMode && !userDetail))
        return std::nullopt;
    Json lines = Json::array();
    for (size_t i = 0; i < selectGoods.size(); ++i) {
        const PurchaseGoodModel& line = selectGoods[i];
        const std::optional<double> price = priceOf(line);
        const std::optional<double> checkNum = quantityOf(numController[i]->text(), false);
        if (!price || !checkNum)
            return std::nullopt;
        const double oldNum = line.stockNum.value_or(0);
        // In decimal: 5.7 counted against 38.04 is -32.34, not -32.339999999999996.
        const Decimal diff = Decimal::of(*checkNum) - Decimal::of(oldNum);
        Json values = Json::object();
        values["goodsId"] = orNull(line.goodsId);
        values["goodsName"] = orNull(line.goodsName);
        values["goodsSkuId"] = orNull(line.goodsSkuId);
        values["goodsSkuName"] = orNull(line.goodsSkuName);
        values["goodsType"] = orNull(line.type);
        values["sku"] = orNull(line.sku);
        values["unit"] = orNull(line.unit);
        values["price"] = *price;
        values["checkDiffNum"] = diff.toDouble();
        values["checkNum"] = *checkNum;
        values["oldNum"] = oldNum;
        // With 5.7 counted against 38.04 at a price of 2.5, the difference is -32.34 and the
        // amount -80.85. A shortage is therefore negative and a surplus positive.
        values["lossAmount"] = (diff * Decimal::of(*price)).toDouble();  // every digit, as checkDiffNum
        values["type"] = orNull(line.type);
        if (!editMode) {
            lines.push_back(ordered(values, addLineKeys));
            continue;
        }
        // A SKU found in the document is sent with its line id, and one added in the editor
        // without it. A line with no SKU id counts as added.
        const auto held = line.goodsSkuId ? lineIds.find(*line.goodsSkuId) : lineIds.end();
        if (held != lineIds.end()) {
            values["id"] = held->second;
            lines.push_back(ordered(values, editHeldLineKeys));
        } else {
            lines.push_back(ordered(values, editNewLineKeys));
        }
    }
    Json values = Json::object();
    values["detailList"] = std::move(lines);
    values["finishTime"] = DoubleTapGuard::clockMs()() / 1000;
    values["memo"] = memoController.text().toStdString();
    // The list's status menu files this value under 完成1, so saving also finishes the count.
    values["status"] = 2;
    values["setAreaId"] = member(shopDetail, "setAreaId");
    values["setAreaName"] = member(shopDetail, "setAreaName");
    values["type"] = 1;
    if (editMode) {
        // The count keeps the shop and the operator it was started with.
        const StockDetailModel& doc = *stockDetailModel;
        values["id"] = orNull(doc.id);
        values["shopId"] = orNull(doc.shopId);
        values["shopName"] = orNull(doc.shopName);
        values["sysTenantId"] = orNull(doc.sysTenantId);
        values["userDutyId"] = orNull(doc.userDutyId);
        values["userId"] = orNull(doc.userId);
        values["userName"] = orNull(doc.userName);
        return ordered(values, editBodyKeys);
    }
    values["shopId"] = member(shopDetail, "shopId");
    values["shopName"] = member(shopDetail, "shopName");
    // userDetail can be dereferenced here because a new count without a user was turned away at
    // the top.
    values["sysTenantId"] = orNull(userDetail->sysTenantId);
    values["userDutyId"] = orNull(userDetail->userDutyId);
    values["userId"] = orNull(userDetail->id);
    values["userName"] = orNull(userDetail->name);
    return ordered(values, addBodyKeys);
}

// nullopt means the entries were refused or a save is already running. A ready false means the
// attempt ended without a request, through a spent draft or an incomplete body.
std::optional<Future<bool>> StocktakingAddController::confirmSave()
{
    if (ZorvRequestResult::refusesSpentDraft(saveKey))
        return Future<bool>::ready(false);
    if (!checkData())
        return std::nullopt;
    if (!canSubmit) {
        WindowToast::show(tr_(QStringLiteral("重复提交")));
        return std::nullopt;
    }
    // Locked before the body is built, so a second tap gets the toast until the answer arrives.
    // The early exit below has to unlock it again.
    canSubmit = false;
    const std::optional<Json> body = buildBody();
    if (!body) {
        canSubmit = true;
        WindowToast::show(tr_(QString::fromUtf8(kind.unloadedKey)));
        return Future<bool>::ready(false);
    }
    return save(*body);
}

// For callers that need only success or failure: the nullopt of confirmSave becomes false.
Future<bool> StocktakingAddController::submit()
{
    const std::optional<Future<bool>> saving = confirmSave();
    return saving ? *saving : Future<bool>::ready(false);
}

Future<bool> StocktakingAddController::save(const Json& body)
{
    // A new count shows the overlay while it is saved; completing a count does not.
    const bool withOverlay = !editMode;
    if (withOverlay) {
        if (auto* overlay = toolkit::LoadingOverlay::instance())
            overlay->showLoading();
    }
    PostOptions options;
    // A resend of the same count carries the finish time it was first sent with.
    const Json sent = saveKey.repeatOf(body, {"finishTime"});
    // The body sent and the body the key is made from must be the same one. finishTime is named in
    // both calls because it differs each time buildBody runs.
    options.data = sent;
    options.idempotencyKey = saveKey.key(sent, {"finishTime"});
    Promise<bool> done;
    // Ends the attempt for an answer and for a transport error alike; the error arrives as an
    // empty Json and takes the failure path.
    const auto settle = [this, withOverlay, done](const Json& value) {
        if (withOverlay) {
            if (auto* overlay = toolkit::LoadingOverlay::instance())
                overlay->dismiss();
        }
        if (ZorvRequestResult::isOk(value)) {
            // A completed count stays locked after success, so it cannot be sent twice from this
            // editor. A new count's editor is unlocked.
            canSubmit = !editMode;
            saveKey.renew();
            done.resolve(true);
            return;
        }
        canSubmit = true;
        if (!editMode && HttpsClient::isUnknownOutcome(value))
            saveKey.hold();  // the count may exist: an edited draft must not make a second
        saveKey.spendIfRefused(value);
        reloadListOnLeaveAfter(value);
        const Json& msg = member(value, "msg");
        if (editMode && msg.is_string())
            WindowToast::show(QString::fromStdString(msg.get<std::string>()));  // the service's own words
        else
            ZorvRequestResult::toastFailure(value);
        done.resolve(false);
    };
    const QString path = editMode ? QStringLiteral("/m/app/stockCheck/edit") : QString::fromLatin1(kind.submitPath);
    Future<Json> answer = HttpsClient::post(HttpsClient::address(path), options);
    answer.then(this, settle);
    answer.onError(this, [settle](std::exception_ptr) { settle(Json()); });
    return done.future();
}
