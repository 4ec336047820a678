/*
 * Checks a damage report, uploads its photos and saves it. submit runs checkData, then upLoadPhoto
 * sends the photos one at a time, and scrapAdd posts the body that buildBody puts together.
 * canSubmit stays false from submit until scrapAdd has its outcome, so one save runs at a time;
 * uploadOk and photoUploads carry the upload's result across. The lines, their quantity fields,
 * their extras and photoUploads are parallel lists joined by index.
 */
#include "modules/inventoryPage/scrapPage/scrapAdd/ScrapAddController.h"

#include "http/HttpsClient.h"
#include "model/JsonWrite.h"
#include "modules/inventoryPage/scrapPage/scrap/ScrapController.h"
#include "services/UploadFile.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/Registry.h"
#include "toolkit/Translations.h"
#include "utils/feedback/WindowToast.h"
#include "utils/input/DoubleTapGuard.h"
#include "utils/json/JsonMembers.h"
#include "utils/requests/ZorvRequestResult.h"

#include <cmath>

namespace {

using JsonMembers::member;

std::optional<double> numberOf(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void dismissOverlay()
{
    if (auto* overlay = toolkit::LoadingOverlay::instance())
        overlay->dismiss();
}

}  // namespace

const InventoryEditorKind ScrapAddController::pageKind {
    .pickerRoute = "/scrap-good-add",
    .submitPath = "/m/app/stockDamage/add",
    .docType = 0,
    .bodyKeys = bodyKeys,
    .lineKeys = lineKeys,
    .noLinesKey = "请选择商品",
    .badLineKey = "数量不能为空",
    .sumKey = "商品数量总和不能超过999999",
    .capKey = "数量最大为999999-sat",
    .unloadedKey = "数据未加载完成，请重试-sty7",
    .ending = InventoryEditorKind::Ending::CloseWithResult,
    .resultText = "refreshPage",
    .titleKey = "报损1",
    .saveKey = "确定16",
    .memoHintKey = "备注11",
    .dialogTitleKey = "是否报损",
    .dialogTextKey = "商品库存数量将会被改变2",
    .dialogCancelKey = "取消9",
    .dialogConfirmKey = "确定16",
    .dialogDismissible = true,
    .listController = [] () -> InventoryListController* { return toolkit::Registry::instance().tryFind<ScrapController>(); },
};

ScrapAddController::ScrapAddController(const QVariant& arguments, QObject* parent)
    : InventoryEditorController(pageKind, arguments, parent)
{
    linesShown = true;
}

ScrapLineDetail* ScrapAddController::lineDetail(size_t i) const
{
    // Null stands both for an index without an extra and for an extra of another type, so callers
    // must test the result.
    return i < lineExtras.size() ? dynamic_cast<ScrapLineDetail*>(lineExtras[i].get()) : nullptr;
}

ScrapLineArgs ScrapAddController::lineArgs(size_t i) const
{
    // The goods line is a copy, while the quantity field, the detail and the cost map are shared
    // pointers: what the line page writes through them is what checkData and buildBody read later.
    // An index beyond the goods or quantity fields throws; a missing detail is handed on as null.
    ScrapLineArgs args;
    args.selectGoodsDetail = selectGoods.at(i);
    args.numController = numController.at(i);
    args.userDetail = userDetail;
    args.shopDetail = shopDetail;
    args.goodDetail = i < lineExtras.size() ? std::dynamic_pointer_cast<ScrapLineDetail>(lineExtras[i]) : nullptr;
    args.goodCost = goodCost;
    return args;
}

bool ScrapAddController::checkData()
{
    if (selectGoods.empty()) {
        WindowToast::show(tr_(QString::fromUtf8(kind.noLinesKey)));
        return false;
    }
    bool passed = true;
    // Stops at the first bad line, so one line message is shown at a time.
    for (size_t i = 0; i < selectGoods.size(); ++i) {
        const ScrapLineDetail* detail = lineDetail(i);
        const QString name = detail ? detail->goodName : selectGoods[i].goodsName.value_or(QString());
        // The discounted price is checked before the quantity, so a line lacking both is reported
        // for its price.
        if (!detail || detail->discount.isEmpty()) {
            WindowToast::show(name + tr_(QStringLiteral("折扣价格不能为空")));
            passed = false;
            break;
        }
        const QString quantity = i < numController.size() ? numController[i]->text() : QString();
        // Empty text, unreadable text and 0 all count as no quantity; 0.5 passes.
        if (quantity.isEmpty() || numberOf(quantity).value_or(0) == 0) {
            WindowToast::show(name + tr_(QString::fromUtf8(kind.badLineKey)));
            passed = false;
            break;
        }
    }
    // The sum is checked after a failed line too (there is none while a quantity is empty), and
    // its toast is the one left showing.
    const QString total = countTotal();
    // A sum equal to quantityCap passes; only a larger one is refused.
    if (!total.isEmpty() && total.toDouble() > quantityCap) {
        WindowToast::show(tr_(QString::fromUtf8(kind.sumKey)));
        return false;
    }
    return passed;
}

Future<bool> ScrapAddController::submit()
{
    // The order counts: the double tap guard is asked only when the data is good and no save is
    // running, so a failed check never reaches it.
    if (!checkData() || !canSubmit || !DoubleTapGuard::allows() || ZorvRequestResult::refusesSpentDraft(saveKey))
        return Future<bool>::ready(false);
    canSubmit = false;
    // The bool from upLoadPhoto is not read, as uploadOk carries it: scrapAdd has to run after a
    // failed upload too, since it is what sets canSubmit again.
    Promise<bool> done;
    // The save's outcome is handed on as soon as it is known: once its refusal shows, the
    // dialog takes the next confirm.
    upLoadPhoto().then(this, [this, done](bool) { scrapAdd().forward(done); });
    return done.future();
}

Future<bool> ScrapAddController::upLoadPhoto()
{
    // Both outlive a save. Entries left from an earlier try would make photoUploads longer than
    // the list of lines, and buildBody would then refuse the report.
    photoUploads.clear();
    uploadOk = true;
    if (auto* overlay = toolkit::LoadingOverlay::instance())
        overlay->showLoading();
    // The photos in line order, each after the previous answer.
    struct Step {
        // line and photo mark the next photo to send; uploads gathers the answers of the current
        // line alone.
        size_t line = 0;
        int photo = 0;
        std::vector<Json> uploads;
    };
    Promise<bool> done;
    auto step = std::make_shared<Step>();
    // The step holds itself only through its pending answer, so it ends with the last one.
    auto next = std::make_shared<std::function<void()>>();
    *next = [this, done, step, weak = std::weak_ptr(next)] {
        // Made strong again so that take can keep the function alive while an answer is pending. A
        // strong capture in the function itself would be a cycle that is never freed.
        const auto next = weak.lock();
        while (step->line < selectGoods.size()) {
            const ScrapLineDetail* detail = lineDetail(step->line);
            if (detail && step->photo < detail->pic.size()) {
                // The counter moves on before the answer is known, so a failed photo is not sent
                // again within this save.
                const QByteArray bytes = detail->pic.at(step->photo++);
                // A photo keeps its key for the draft: a save sent again after a failure finds
                // the photos that did arrive instead of storing copies of them.
                Future<Json> answer = UploadFile::uploadBytes(bytes, photoFileName, photoFolder, saveKey.partKey(bytes));
                const auto take = [this, step, next](const Json& value) {
                    // Each failed photo is told at once, its spinner gone; the line's other
                    // photos are still sent, and the save ends after them (scrapAdd). The dialog
                    // takes no confirm before that.
                    if (ZorvRequestResult::isOk(value)) {
                        step->uploads.push_back(member(value, "data"));
                    } else {
                        uploadOk = false;
                        dismissOverlay();
                        UploadFile::toastFailure(value);
                    }
                    (*next)();
                };
                answer.then(this, take);
                // An exception counts as a failed answer, so the chain goes on to the next photo
                // instead of stopping with the promise unresolved.
                answer.onError(this, [take](std::exception_ptr) { take(Json()); });
                // Leaves the loop while the answer is pending; take calls the function again,
                // which goes on from step.
                return;
            }
            // The line's photos are done. A failure ends the save in scrapAdd, which takes the
            // next confirm only then: a confirm before would start uploads that the end of
            // this save would run into.
            if (!uploadOk) {
                // The photos of later lines are not sent, and photoUploads stays shorter than the
                // list of lines.
                done.resolve(false);
                return;
            }
            photoUploads.push_back(std::move(step->uploads));
            step->uploads.clear();
            ++step->line;
            step->photo = 0;
        }
        // If no line has photos, this is reached before upLoadPhoto returns, with no upload made.
        done.resolve(true);
    };
    (*next)();
    return done.future();
}

// Every way out, failed or not, dismisses the overlay and sets canSubmit again. A new early return
// must do both, or the page stays blocked.
Future<bool> ScrapAddController::scrapAdd()
{
    if (!uploadOk) {
        dismissOverlay();
        canSubmit = true;
        WindowToast::show(tr_(QStringLiteral("图片上传失败")));
        return Future<bool>::ready(false);
    }
    const std::optional<Json> body = buildBody();
    if (!body) {
        dismissOverlay();
        canSubmit = true;
        WindowToast::show(tr_(QString::fromUtf8(kind.unloadedKey)));
        return Future<bool>::ready(false);
    }
    PostOptions options;
    options.data = *body;
    // The key is made from the very body that is sent, so any change to the body belongs before
    // this line.
    options.idempotencyKey = saveKey.key(*body);
    Promise<bool> done;
    Future<Json> answer = HttpsClient::post(HttpsClient::address(QString::fromLatin1(kind.submitPath)), options);
    const auto take = [this, done](const Json& value) {
        dismissOverlay();
        if (!ZorvRequestResult::isOk(value)) {
            canSubmit = true;
            if (HttpsClient::isUnknownOutcome(value))
                saveKey.hold();  // the report may exist: an edited draft must not make a second
            saveKey.spendIfRefused(value);
            reloadListOnLeaveAfter(value);
            ZorvRequestResult::toastFailure(value);
            done.resolve(false);
            return;
        }
        canSubmit = true;
        done.resolve(true);
    };
    answer.then(this, take);
    // An exception takes the same path as a failed answer, with a null value in its place.
    answer.onError(this, [take](std::exception_ptr) { take(Json()); });
    return done.future();
}

// Gives nullopt as soon as a needed value is missing or unreadable, so a report is sent whole or
// not at all; scrapAdd then shows the message of unloadedKey.
std::optional<Json> ScrapAddController::buildBody() const
{
    // The loop indexes all three lists with one counter, so unequal sizes would read past an end
    // or give a line another line's photos.
    if (!userDetail || numController.size() != selectGoods.size() || photoUploads.size() != selectGoods.size())
        return std::nullopt;
    Json lines = Json::array();
    for (size_t i = 0; i < selectGoods.size(); ++i) {
        const PurchaseGoodModel& line = selectGoods[i];
        const ScrapLineDetail* detail = lineDetail(i);
        if (!detail || !line.goodsSkuId)
            return std::nullopt;
        const auto lossAmount = numberOf(detail->scrapPrice);
        const auto price = numberOf(detail->price);
        const auto rebatePrice = numberOf(detail->discount);
        const auto stockNum = numberOf(numController[i]->text());
        // These test for presence, not value: a loss of 0 is accepted here, and a quantity of 0
        // was already stopped by checkData.
        if (!lossAmount || !price || !rebatePrice || !stockNum)
            return std::nullopt;
        Json pictures = Json::array();
        for (const Json& upload : photoUploads[i]) {
            const Json& url = member(upload, "fileUrl");
            // One upload without a text address refuses the whole report, rather than saving it
            // with a photo missing.
            if (!url.is_string())
                return std::nullopt;
            pictures.push_back(Json {{"name", member(upload, "fileName")}, {"url", url}});
        }
        // A SKU without a looked-up cost does not stop the save; its cost is sent as null.
        const auto cost = goodCost->find(*line.goodsSkuId);
        Json values = Json::object();
        values["cost"] = cost == goodCost->end() ? Json() : cost->second;
        JsonWrite::optional(values, "goodsId", line.goodsId);
        JsonWrite::optional(values, "goodsName", line.goodsName);
        values["goodsSkuId"] = *line.goodsSkuId;
        JsonWrite::optional(values, "goodsSkuName", line.goodsSkuName);
        values["lossAmount"] = *lossAmount;
        values["price"] = *price;
        values["rebatePrice"] = *rebatePrice;
        JsonWrite::optional(values, "unit", line.unit);
        JsonWrite::optional(values, "type", line.type);
        JsonWrite::optional(values, "sku", line.sku);
        values["stockNum"] = *stockNum;
        values["picList"] = std::move(pictures);
        // Only the keys in lineKeys are copied, so a new field must be added there as well as to
        // values. A listed key that was never set goes out as null.
        Json ordered = Json::object();
        for (const char* key : kind.lineKeys)
            ordered[key] = values[key];
        lines.push_back(std::move(ordered));
    }
    Json values = Json::object();
    values["detailDtos"] = std::move(lines);
    values["setAreaId"] = member(shopDetail, "setAreaId");
    values["setAreaName"] = member(shopDetail, "setAreaName");
    values["memo"] = memoController.text().toStdString();
    values["shopId"] = member(shopDetail, "shopId");
    values["shopName"] = member(shopDetail, "shopName");
    JsonWrite::optional(values, "sysTenantId", userDetail->sysTenantId);
    JsonWrite::optional(values, "userDutyId", userDetail->userDutyId);
    JsonWrite::optional(values, "userId", userDetail->id);
    JsonWrite::optional(values, "userName", userDetail->name);
    // The body is filtered by bodyKeys in the same way as each line by lineKeys.
    Json body = Json::object();
    for (const char* key : kind.bodyKeys)
        body[key] = values[key];
    return body;
}
