/*
 * Runs the transfer editor, from loading the possible destinations to building the body that is
 * sent. Areas load first, then each area's shops in turn, and the page's lists are filled only
 * after the last answer. Choosing a destination or returning from the goods picker asks the stock
 * again, and an answer overtaken by a newer request is dropped. The prompts in dateLabel and
 * endStoreName double as the mark for "not chosen yet", which checkData tests before the body is
 * built.
 */
#include "modules/inventoryPage/allocatePage/allocateAdd/AllocateAddController.h"

#include "http/HttpsClient.h"
#include "model/JsonRead.h"
#include "modules/inventoryPage/allocatePage/allocate/AllocateController.h"
#include "services/session/HomeController.h"
#include "toolkit/Decimal.h"
#include "toolkit/Registry.h"
#include "toolkit/Translations.h"
#include "utils/feedback/WindowToast.h"
#include "utils/json/JsonMembers.h"
#include "utils/requests/ZorvRequestResult.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using JsonMembers::member;

const char* const areaListPath = "/m/app/common/areaList";
const char* const shopListPath = "/m/app/common/shopList";
const char* const skuStockPath = "/m/app/stockInOut/skuStock";

// These texts are both the labels' first content and what checkData searches the labels for, so
// setting and testing must use the same key.
const char* const pickDateKey = "请选择日期";
const char* const pickShopKey = "请选择目标门店";
const char* const pickAreaKey = "请选择目标区域";

// An empty array is a good answer: a tenant without areas, or an area without shops, does not fail
// the load.
bool isAllocateListAnswer(const Json& answer)
{
    return ZorvRequestResult::isOk(answer) && member(answer, "data").is_array();
}

// An area or shop entry: a whole-number id and a name (absent: empty).
std::pair<long long, QString> entryOf(const Json& element)
{
    const auto id = JsonRead::integer(element, "id");
    if (!id)
        throw JsonRead::ParseError("entry without an id");
    return {*id, JsonRead::text(element, "name").value_or(QString())};
}

// Absent text is sent as null, while present but empty text stays "".
Json allocateText(const std::optional<QString>& value)
{
    return value ? Json(value->toStdString()) : Json();
}

template <class T>
Json allocateOrNull(const std::optional<T>& value)
{
    return value ? Json(*value) : Json();
}

}  // namespace

// bodyKeys names the same keys that buildBody writes, so the two have to change together.
// listController looks the list up at each call and gives null when no transfer list is
// registered.
const InventoryEditorKind AllocateAddController::pageKind {
    .pickerRoute = "/allocate-good-add",
    .submitPath = "/m/app/stockInOut/add",
    .docType = 1,
    .bodyKeys = bodyKeys,
    .lineKeys = {},
    .noLinesKey = "请选择商品1",
    .badLineKey = "商品数量不为0或空",
    .sumKey = "商品数量总和不能超过999999",
    .capKey = "数量最大为999999",
    .unloadedKey = "数据未加载完成，请重试-lat5",
    .ending = InventoryEditorKind::Ending::CloseWithResult,
    .resultText = "refreshData",
    .titleKey = "调拨1",
    .saveKey = "确定10",
    .memoHintKey = "备注6",
    .dialogTitleKey = "是否调拨",
    .dialogTextKey = "是否提交调拨单",
    .dialogCancelKey = "取消6",
    .dialogConfirmKey = "确定10",
    .dialogDismissible = false,
    .listController = [] () -> InventoryListController* { return toolkit::Registry::instance().tryFind<AllocateController>(); },
    .failedRequestShowsMsg = true,
};

// Collects one load's results outside the page. The callbacks of the request chain share it, so a
// load that fails halfway leaves the page's lists untouched.
struct AllocateAddController::Gathered {
    std::vector<Area> areas;
    std::vector<Shop> shops;
    std::map<long long, std::vector<Shop>> byArea;
};

AllocateAddController::AllocateAddController(const QVariant& arguments, QObject* parent)
    : InventoryEditorController(pageKind, arguments, parent)
{
    dateLabel = tr_(QString::fromUtf8(pickDateKey));
    endStoreName = tr_(QString::fromUtf8(pickShopKey));
    endAreaName = tr_(QString::fromUtf8(pickAreaKey));
}

void AllocateAddController::onInit()
{
    InventoryEditorController::onInit();
    // The user must be known before loadAll, because the area and shop requests carry its
    // sysTenantId; without a user they send null.
    if (!userDetail) {
        if (auto* home = toolkit::Registry::instance().tryFind<HomeController>())
            userDetail = home->userDetail;
    }
    refreshPage();  // the goods block (total, add icon) shows before any line is chosen
    loadAll();
}

Future<bool> AllocateAddController::loadAll()
{
    // The source is always the current shop.
    if (auto* home = toolkit::Registry::instance().tryFind<HomeController>())
        shopDetail = home->saleShop;
    // Set before the requests start, since loadShops uses this id to leave the source shop out.
    startStore = Json {{"id", member(shopDetail, "shopId")}, {"name", member(shopDetail, "shopName")}};
    isLoading = true;
    Promise<bool> done;
    getEndStore().then(this, [this, done](bool ok) {
        // The outcome is set before isLoading drops: isLoaded here, loadFailed already in
        // endStoreFailed. The returned future resolves to false on failure.
        if (ok)
            isLoaded = true;
        isLoading = false;
        done.resolve(ok);
    });
    return done.future();
}

void AllocateAddController::retryLoad()
{
    loadFailed = false;
    // loadShops appends to areaList and endStoreList, so anything left from an earlier load would
    // show up twice.
    areaList.clear();
    endStoreList.clear();
    storeMenuList.clear();
    areaStoreMap.clear();
    loadAll();
}

void AllocateAddController::endStoreFailed(const Json& answer)
{
    // An answer that arrives after the page has closed shows no toast and changes no state.
    if (isClosed())
        return;
    ZorvRequestResult::toastFailure(answer);
    loadFailed = true;
}

Future<bool> AllocateAddController::getEndStore()
{
    Promise<bool> done;
    const Json tenant = userDetail ? allocateOrNull(userDetail->sysTenantId) : Json();
    Future<Json> answer = HttpsClient::get(HttpsClient::address(QString::fromLatin1(areaListPath)), Json {{"sysTenantId", tenant}});
    answer.then(this, [this, done](const Json& value) {
        if (!isAllocateListAnswer(value)) {
            endStoreFailed(value);
            done.resolve(false);
            return;
        }
        auto gathered = std::make_shared<Gathered>();
        // One area without a readable id fails the whole load instead of being skipped, so the
        // menu is never silently short.
        try {
            for (const Json& element : member(value, "data")) {
                const auto [id, name] = entryOf(element);
                gathered->areas.push_back({id, name});
            }
        } catch (...) {
            endStoreFailed(Json());
            done.resolve(false);
            return;
        }
        loadShops(0, gathered, done);
    });
    // A failed request resolves to false like a refused answer, so loadAll handles both in one
    // place.
    answer.onError(this, [this, done](std::exception_ptr) {
        endStoreFailed(Json());
        done.resolve(false);
    });
    return done.future();
}

// Each answer starts the request for the next index. With two areas, index 0 and then 1 are asked,
// and the call with index 2 publishes the lists. With no areas, index 0 already equals the size,
// so empty lists are published and the load succeeds.
void AllocateAddController::loadShops(size_t index, std::shared_ptr<Gathered> gathered, Promise<bool> done)
{
    if (index >= gathered->areas.size()) {
        areaList.insert(areaList.end(), gathered->areas.begin(), gathered->areas.end());
        endStoreList.insert(endStoreList.end(), gathered->shops.begin(), gathered->shops.end());
        for (auto& [id, shops] : gathered->byArea)
            areaStoreMap[id] = shops;
        // Until an area is chosen, the shop menu offers the shops of every area.
        storeMenuList = endStoreList;
        done.resolve(true);
        return;
    }
    const Area area = gathered->areas[index];
    const Json tenant = userDetail ? allocateOrNull(userDetail->sysTenantId) : Json();
    Future<Json> answer = HttpsClient::get(HttpsClient::address(QString::fromLatin1(shopListPath)),
                                           Json {{"sysTenantId", tenant}, {"setAreaId", area.id}});
    answer.then(this, [this, index, area, gathered, done](const Json& value) {
        if (!isAllocateListAnswer(value)) {
            endStoreFailed(value);
            done.resolve(false);
            return;
        }
        std::vector<Shop> shops;
        // An unreadable shop ends the chain here: the remaining areas are not asked, and nothing
        // gathered so far is published.
        try {
            for (const Json& element : member(value, "data")) {
                const auto [id, name] = entryOf(element);
                shops.push_back({id, name, area.id, area.name});
            }
        } catch (...) {
            endStoreFailed(Json());
            done.resolve(false);
            return;
        }
        // The source shop is never a destination.
        const Json& source = member(startStore, "id");
        // With source shop 7, the entry with id 7 is dropped. If the source id is missing or not a
        // whole number, no shop is removed.
        std::erase_if(shops, [&source](const Shop& s) { return source.is_number_integer() && source.get<long long>() == s.id; });
        gathered->shops.insert(gathered->shops.end(), shops.begin(), shops.end());
        // An area whose only shop was the source keeps its place with an empty list, so choosing
        // it offers an empty shop menu.
        gathered->byArea[area.id] = shops;
        loadShops(index + 1, gathered, done);
    });
    answer.onError(this, [this, done](std::exception_ptr) {
        endStoreFailed(Json());
        done.resolve(false);
    });
}

void AllocateAddController::chooseArea(long long areaId)
{
    // An id that is not in the loaded areas changes nothing, and the earlier destination stays.
    auto area = std::find_if(areaList.begin(), areaList.end(), [areaId](const Area& a) { return a.id == areaId; });
    if (area == areaList.end())
        return;
    endAreaName = area->name;
    endAreaId = area->id;
    storeMenuList = areaStoreMap[area->id];
    // Putting the prompt back is what makes checkData refuse the transfer until a shop of the new
    // area is chosen.
    endStoreName = tr_(QString::fromUtf8(pickShopKey));
    // The shop of another area is no longer the destination: its stock is not shown either.
    endStoreId = 0;
    menusVersion = menusVersion() + 1;
    // Asked with eshopId 0 now. The new request also outdates one still under way for the former
    // shop, whose answer would otherwise fill in that shop's stock.
    getGoodNum();
}

void AllocateAddController::chooseShop(long long shopId)
{
    // Looks through the shops of all areas, not just those in the menu, so a shop can be chosen
    // before any area is.
    auto shop = std::find_if(endStoreList.begin(), endStoreList.end(), [shopId](const Shop& s) { return s.id == shopId; });
    if (shop == endStoreList.end())
        return;
    endStoreName = shop->name;
    endStoreId = shop->id;
    // The area follows from the shop, which keeps the name and id pairs sent by buildBody
    // consistent.
    endAreaName = shop->areaName;
    endAreaId = shop->areaId;
    menusVersion = menusVersion() + 1;
    getGoodNum();
}

// Adds the destination shop and the day to the base's entries; they read "0" and "" while nothing
// is chosen.
QStringList AllocateAddController::entries() const
{
    return InventoryEditorController::entries()
           << QString::number(endStoreId) << (selectTime ? selectTime->toString(Qt::ISODate) : QString());
}

void AllocateAddController::chooseDate(const QDate& day)
{
    if (!day.isValid())
        return;
    selectTime = day;
    // Overwrites the prompt, which lets the date check in checkData pass; selectTime holds the day
    // that is sent.
    dateLabel = day.toString(QStringLiteral("yyyy-MM-dd"));
}

QDate AllocateAddController::pickerStart() const
{
    // Starts at today until a day has been chosen, then at that day.
    if (!selectTime || dateLabel().contains(tr_(QString::fromUtf8(pickDateKey))))
        return QDate::currentDate();
    return *selectTime;
}

QDate AllocateAddController::firstDay()
{
    // Counted from the day of the call, so an editor left open past midnight moves its bounds by
    // one day.
    return QDate::currentDate().addDays(-pastDays);
}

QDate AllocateAddController::lastDay()
{
    return QDate::currentDate().addDays(futureDays);
}

Future<Done> AllocateAddController::getGoodNum()
{
    // Cleared before asking, so no line shows the former destination's stock while the answer is
    // awaited. stockVersion is raised now for the empty state and again once the answer is
    // handled.
    goodStockList.clear();
    stockVersion = stockVersion() + 1;
    const int generation = m_stockQuery.begin();
    Json ids = Json::array();
    // A line without a SKU id adds null, which keeps one entry per line.
    for (const PurchaseGoodModel& line : selectGoods)
        ids.push_back(allocateOrNull(line.goodsSkuId));
    PostOptions options;
    options.data = Json {{"eshopId", endStoreId}, {"goodsSkuIds", ids}, {"sshopId", member(startStore, "id")}};
    options.cancelToken = m_stockQuery.cancelToken;
    Promise<Done> done;
    Future<Json> answer = HttpsClient::post(HttpsClient::address(QString::fromLatin1(skuStockPath)), options);
    answer.then(this, [this, generation, done](const Json& value) {
        // An overtaken answer must not touch the stock, yet its future still resolves so that a
        // waiting caller is released.
        if (!m_stockQuery.isCurrent(generation)) {
            done.resolve(Done {});  // a later destination or picker return asked again
            return;
        }
        if (!isAllocateListAnswer(value)) {
            ZorvRequestResult::toastFailure(value);
        } else {
            // Read into local maps first: an unreadable element throws before anything is stored,
            // leaving the stock empty and the earlier costs as they were.
            std::map<long long, Stock> stock;
            std::map<long long, double> costs;
            try {
                for (const Json& element : member(value, "data")) {
                    const auto skuId = JsonRead::integer(element, "goodsSkuId");
                    if (!skuId)
                        throw JsonRead::ParseError("stock entry without a goodsSkuId");
                    if (const auto cost = JsonRead::real(element, "cost"))
                        costs[*skuId] = *cost;
                    const auto source = JsonRead::number(element, "sstock");
                    const auto destination = JsonRead::number(element, "estock");
                    // emplace keeps the first entry of a repeated SKU, while the cost above keeps
                    // the last. Two entries for SKU 5 with sstock 3 and then 8 show 3. A missing
                    // number is stored as null and shows as no text.
                    stock.emplace(*skuId, Stock {source.value_or(Json()), destination.value_or(Json())});
                }
                // Merged, not replaced: a SKU whose cost is missing from this answer keeps the one
                // it had.
                for (auto& [id, cost] : costs)
                    goodCostMap[id] = cost;
                goodStockList = std::move(stock);
            } catch (...) {
                ZorvRequestResult::toastFailure(Json());
            }
        }
        stockVersion = stockVersion() + 1;
        done.resolve(Done {});
    });
    // Only the current request reports its failure. The stock was already emptied and announced
    // when it was sent, so there is nothing to undo.
    answer.onError(this, [this, generation, done](std::exception_ptr) {
        if (m_stockQuery.isCurrent(generation))
            ZorvRequestResult::toastFailure(Json());
        done.resolve(Done {});
    });
    return done.future();
}

QString AllocateAddController::stockText(long long goodsSkuId, bool source) const
{
    auto it = goodStockList.find(goodsSkuId);
    if (it == goodStockList.end())
        return QString();
    const Json& value = source ? it->second.sstock : it->second.estock;
    // Written as the number stands in the answer, so a stock of 0 shows "0" and stays distinct
    // from an unknown one, which shows nothing.
    return value.is_number() ? QString::fromStdString(value.dump()) : QString();
}

void AllocateAddController::getTotalNum()
{
    // Without lines the total is empty text, not "0.00".
    if (numController.empty()) {
        totalNum = QString();
        return;
    }
    // Added as Decimal so that fractions do not drift: "1.5" and "2" give "3.50". A text that is
    // no quantity counts as 0 here; checkData refuses it separately.
    Decimal total;
    for (const auto& field : numController)
        total += Decimal::of(quantityOf(field->text(), true).value_or(0));
    totalNum = total.toFixed(2);
}

void AllocateAddController::watchTotals()
{
    for (const auto& field : numController) {
        // This runs after every picker return, and fields may live on from before. The mark on the
        // field keeps it to one connection; otherwise each edit would recount once per return.
        if (field->property("allocate_total").toBool())
            continue;
        field->setProperty("allocate_total", true);
        // After the kit's cap, so a capped text counts as 999999.
        connect(field.get(), &toolkit::TextEditingController::changed, this, [this] { getTotalNum(); });
    }
    // Needed even when no field is new, since removed lines change the total without any typing.
    getTotalNum();
}

GoodsPickerHandOff AllocateAddController::pickerHandOff() const
{
    // Lines without a SKU id are left out of the selection handed over.
    GoodsPickerHandOff handOff = InventoryEditorController::pickerHandOff();
    // The goods the transfer carries when the picker opens: locked there in the wide layout.
    for (const PurchaseGoodModel& line : selectGoods)
        if (line.goodsSkuId)
            handOff.selectId.push_back(*line.goodsSkuId);
    return handOff;
}

void AllocateAddController::applyPickerResult(const std::optional<GoodsPickerResult>& result)
{
    // The base goes first: watchTotals connects the fields and getGoodNum sends the SKU ids as
    // they stand after the picker's result.
    InventoryEditorController::applyPickerResult(result);
    watchTotals();
    getGoodNum();
}

bool AllocateAddController::checkData()
{
    // The checks run in order and stop at the first problem, so one attempt shows one toast.
    const auto refuse = [](const char* key) {
        WindowToast::show(tr_(QString::fromUtf8(key)));
        return false;
    };
    if (endStoreName().contains(tr_(QString::fromUtf8(pickShopKey))))
        return refuse(pickShopKey);
    if (dateLabel().contains(tr_(QString::fromUtf8(pickDateKey))))
        return refuse(pickDateKey);
    if (selectGoods.empty())
        return refuse(kind.noLinesKey);
    for (const auto& field : numController) {
        // Empty, unreadable and zero quantities are all refused with the same message.
        const auto value = quantityOf(field->text(), true);
        if (field->text().isEmpty() || !value || *value == 0)
            return refuse(kind.badLineKey);
    }
    // Compares the text kept up to date by watchTotals; a total equal to the cap still passes.
    if (totalNum().toDouble() > quantityCap)
        return refuse(kind.sumKey);
    return true;
}

std::optional<Json> AllocateAddController::buildBody() const
{
    // Fields and lines are paired by index below, so differing counts give no body at all, as does
    // a missing user or date.
    if (!userDetail || !selectTime || numController.size() != selectGoods.size())
        return std::nullopt;
    Json lines = Json::array();
    for (size_t i = 0; i < selectGoods.size(); ++i) {
        const PurchaseGoodModel& line = selectGoods[i];
        const auto quantity = quantityOf(numController[i]->text(), true);
        if (!quantity)
            return std::nullopt;
        Json l = Json::object();
        l["goodsId"] = allocateOrNull(line.goodsId);
        l["goodsName"] = allocateText(line.goodsName);
        l["goodsSkuId"] = allocateOrNull(line.goodsSkuId);
        l["goodsSkuName"] = allocateText(line.goodsSkuName);
        // Goes out as 0 for both types; the quantity being sent is in totalNum.
        l["receiveNum"] = 0;
        l["unit"] = allocateOrNull(line.unit);
        l["sku"] = allocateText(line.sku);
        // Costs come from the stock answers. A line without a SKU id, or whose cost was never
        // answered, sends null and not 0, which would read as a real cost.
        const auto cost = line.goodsSkuId ? goodCostMap.find(*line.goodsSkuId) : goodCostMap.end();
        l["cost"] = cost == goodCostMap.end() ? Json() : Json(cost->second);
        l["totalNum"] = *quantity;
        l["type"] = allocateOrNull(line.type);
        lines.push_back(std::move(l));
    }
    Json body = Json::object();
    // The start of the chosen day in the device's time zone, as seconds since the epoch.
    body["changeTime"] = QDateTime(*selectTime, QTime(0, 0)).toSecsSinceEpoch();
    body["eShopId"] = endStoreId;
    body["eShopName"] = endStoreName().toStdString();
    body["memo"] = memoController.text().toStdString();
    body["sShopId"] = member(startStore, "id");
    body["sShopName"] = member(startStore, "name");
    body["stockInOutDetails"] = std::move(lines);
    body["sSetAreaId"] = member(shopDetail, "setAreaId");
    body["sSetAreaName"] = member(shopDetail, "setAreaName");
    body["dSetAreaId"] = endAreaId;
    body["dSetAreaName"] = endAreaName().toStdString();
    body["sysTenantId"] = allocateOrNull(userDetail->sysTenantId);
    body["userDutyId"] = allocateOrNull(userDetail->userDutyId);
    body["userId"] = allocateOrNull(userDetail->id);
    body["userName"] = allocateText(userDetail->name);
    body["type"] = m_type;
    return body;
}

Future<bool> AllocateAddController::allocateAdd(int type)
{
    // buildBody takes no parameters, so the type reaches it through this member. Setting it back
    // to 1 afterwards keeps a later plain submit from going out as "send and receive".
    m_type = type;
    Future<bool> sent = submit();  // the body is built before this returns
    m_type = 1;
    return sent;
}
