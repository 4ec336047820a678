/*
 * Loads, checks and saves one goods entry with its SKUs, picture and links to taxes, groups and
 * discounts. The lists on offer load first and the goods' detail last, because the detail ticks
 * entries in those lists. A save runs from checkGoodsData through checkMessage and buildBody to
 * uploadPic, which sends a newly picked picture if needed, and on to uploadGoodsData. Saving and
 * deleting share the busy flag, so neither starts while the other runs, and saving also waits for
 * the loaded flag.
 */
#include "modules/goodsManagement/editGoodsPage/controllers/EditGoodsPageController.h"

#include "constant/AppColorConstant.h"
#include "http/HttpsClient.h"
#include "modules/goodsManagement/CatalogueRequests.h"
#include "platform/ImageFilePicker.h"
#include "services/UploadFile.h"
#include "services/session/HomeController.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "toolkit/Translations.h"
#include "utils/feedback/WindowToast.h"
#include "utils/json/JsonMembers.h"
#include "utils/navigation/RouteArguments.h"
#include "utils/requests/ZorvRequestResult.h"

using JsonMembers::member;
using JsonMembers::sameValue;

namespace {

QString goodsTextOf(const Json& value)
{
    return JsonUtil::displayText(value);
}

// Amounts go out as text too, so a typed 12.50 is sent as "12.50" and not as the number 12.5.
Json goodsText(const QString& s)
{
    return s.toStdString();
}

// An amount of the body: the field's text, or, for a field the user cannot edit that came
// empty, the value as the service gave it (none at all stays none).
Json amount(const QString& shown, bool editable, const Json& sent)
{
    // A locked cost that came as null shows empty and goes back as null; a locked cost shown as 5
    // goes out as the text "5"; an editable field left empty gives an empty text.
    return editable || !shown.isEmpty() ? goodsText(shown) : sent;
}

// The result refers into the answer or to the static empty array, so it must not be used after the
// answer is gone. Data that is not a list reads as an empty one.
const Json& dataList(const Json& answer)
{
    static const Json empty = Json::array();
    const Json& data = member(answer, "data");
    return data.is_array() ? data : empty;
}

// The uses below test the pointer, so a save goes on without an overlay.
toolkit::LoadingOverlay* overlay()
{
    return toolkit::LoadingOverlay::instance();
}

}  // namespace

EditGoodsPageController::EditGoodsPageController(QObject* parent) : toolkit::Controller(parent)
{
    colorList = AppColorConstant::categoryColorList();
}

void EditGoodsPageController::onInit()
{
    homeController = toolkit::Registry::instance().tryFind<HomeController>();
    // Kept now because the answer to a save or delete comes later, when another page may be on
    // top, and closeEditor needs the number of this editor.
    m_route = toolkit::Registry::instance().currentOwner();
    const QVariant args = toolkit::Navigator::instance().arguments();
    if (args.canConvert<Json>() && args.value<Json>().is_object()) {
        argument = routeArgumentsObject(args);
        // The entry handed over serves as the goods' data until getGoodsData replaces it with the
        // detail; hasVariants reads its type meanwhile.
        goodsData = *argument;
    }
    initData();
}

// Null when the home controller, the user's detail or the tenant id is missing.
Json EditGoodsPageController::tenantValue() const
{
    return homeController && homeController->userDetail && homeController->userDetail->sysTenantId
        ? Json(*homeController->userDetail->sysTenantId) : Json();
}

Json EditGoodsPageController::shopIdValue() const
{
    return homeController ? member(homeController->saleShop, "shopId") : Json();
}

Json EditGoodsPageController::goodsIdValue() const
{
    return argument ? member(*argument, "id") : Json();
}

// Read from the argument, so a save sends back the type the editor was opened with, while
// hasVariants follows goodsData, which the detail replaces. New goods and a type that is not a
// number count as 1.
long long EditGoodsPageController::goodsType() const
{
    if (!argument)
        return 1;
    const Json& type = member(*argument, "type");
    return type.is_number() ? type.get<long long>() : 1;
}

bool EditGoodsPageController::hasVariants() const
{
    if (!goodsData)
        return false;
    const Json& type = member(*goodsData, "type");
    return type.is_number() && type.get<double>() == 2;
}

// In edit mode the price is open only for goods without variants that have no SKU row, where the
// save creates the SKU and needs a price for it.
bool EditGoodsPageController::priceEditable() const
{
    return !isEditing() || (!hasVariants() && skuRows.empty());
}

// The cost is locked in just one case: editing goods without variants whose goodsType is 3.
bool EditGoodsPageController::costEditable() const
{
    return !isEditing() || hasVariants() || goodsType() != 3;
}

// Runs the loads one after another and combines their results. A failed load does not stop the
// next one, but one failure makes the whole result false. The detail must stay last, since it
// looks for its links in the lists loaded before it.
Future<bool> EditGoodsPageController::initData()
{
    isLoading = true;
    return getType()
        .then(this, [this](bool typeOk) { return getData().then(this, [typeOk](bool dataOk) { return typeOk && dataOk; }); })
        .then(this, [this](bool listsOk) -> Future<bool> {
            if (!isEditing()) {
                barCodeController.clear();
                minNumController.clear();
                priceController.clear();
                costController.clear();
                stockNumController.setText(QStringLiteral("0"));
                // Started without being waited for: a missing SKU proposal does not count as a
                // failed load.
                getMaxSku();
                return Future<bool>::ready(listsOk);
            }
            return getGoodsData().then(this, [listsOk](bool detailOk) { return listsOk && detailOk; });
        })
        .then(this, [this](bool ok) {
            // After a failure isLoading stays true and loaded is not set, so checkGoodsData sends
            // nothing from a form that is only partly filled.
            if (ok) {
                loaded = true;
                isLoading = false;
            } else {
                WindowToast::show(tr_(QStringLiteral("网络请求超时")));
            }
            return ok;
        });
}

Future<bool> EditGoodsPageController::getType()
{
    Json params = {{"sysTenantId", tenantValue()}};
    return HttpsClient::get(HttpsClient::address(QStringLiteral("/m/app/goods/type/goodsTypeList")), params).then(this, [this](const Json& answer) {
        // Set before the answer is judged, so the entry for "no category" is there after a failed
        // load too. Its id 0 is also what getGoodsData falls back to when the goods name no
        // category.
        typeList = Json::array({Json {{"id", 0}, {"name", tr_(QStringLiteral("无分类2")).toStdString()}}});
        const bool ok = ZorvRequestResult::isOk(answer);
        if (ok) {
            for (const Json& e : dataList(answer))
                typeList.push_back(Json {{"id", member(e, "typeId")}, {"name", member(e, "typeName")}});
        }
        revision = revision() + 1;
        return ok;
    });
}

// The lists load in turn whatever the one before gave; the result is true only when the tax, the
// group and the discount list all came.
Future<bool> EditGoodsPageController::getData()
{
    return getTaxList()
        .then(this, [this](bool tax) { return getBatchingList().then(this, [tax](bool b) { return tax && b; }); })
        .then(this, [this](bool before) { return getDiscountList().then(this, [before](bool d) { return before && d; }); });
}

// Fills one of the link lists. The answer arrives after this method has returned and writes
// through the reference, so `list` must be a member that lives as long as the controller, and
// `linkKey` a string literal, as the callers below pass them.
Future<bool> EditGoodsPageController::loadLinks(const char* path, Json& list, const char* linkKey)
{
    // Emptied before the request, so a failed load leaves no entries rather than old ones.
    list = Json::array();
    Json params = {{"sysTenantId", tenantValue()}};
    return HttpsClient::get(HttpsClient::address(QString::fromLatin1(path)), params).then(this, [this, &list, linkKey](const Json& answer) {
        if (!ZorvRequestResult::isOk(answer))
            return false;
        for (const Json& e : dataList(answer)) {
            if (!e.is_object())
                continue;
            Json entry = e;
            // Entries start unticked and without a link id. getGoodsData fills both in for links
            // the goods already have; an entry ticked later keeps the null, which buildBody then
            // sends as the id of a new link.
            entry["isChecked"] = 0;
            entry[linkKey] = nullptr;
            list.push_back(entry);
        }
        // The list is plain Json and reports no change by itself; the new revision number is what
        // an observer can notice.
        revision = revision() + 1;
        return true;
    });
}

Future<bool> EditGoodsPageController::getTaxList()
{
    return loadLinks("/m/app/goods/getTax", taxList, "goods_tax_id");
}

Future<bool> EditGoodsPageController::getBatchingList()
{
    return loadLinks("/m/app/goods/getBatching", batchingList, "goods_batching_id");
}

Future<bool> EditGoodsPageController::getDiscountList()
{
    return loadLinks("/m/app/goods/getDiscount", discountList, "setDiscountId");
}

void EditGoodsPageController::getMaxSku()
{
    Json params = {{"sysTenantId", tenantValue()}, {"skuNum", 1}};
    // The proposal only fills a field the user has not typed in meanwhile: what was typed wins.
    const QString asked = skuController.text();
    HttpsClient::get(HttpsClient::address(QStringLiteral("/m/app/goods/getMaxSku")), params).then(this, [this, asked](const Json& answer) {
        if (!ZorvRequestResult::isOk(answer) || skuController.text() != asked)
            return;
        const Json& skus = member(member(answer, "data"), "sku");
        // An empty or missing list leaves the field as it is, and of several proposals the first
        // is taken.
        if (skus.is_array() && !skus.empty())
            skuController.setText(goodsTextOf(skus.front()));
    });
}

// Takes the detail over into the fields, the SKU rows and the ticks of the link lists, which must
// be loaded by then. A refused answer, or one whose data is not an object, returns false before
// anything in the form has changed.
Future<bool> EditGoodsPageController::getGoodsData()
{
    Json body = Json::object();
    body["goodsId"] = goodsIdValue();
    body["setAreaId"] = 0;
    body["shopId"] = shopIdValue();
    body["sysTenantId"] = tenantValue();
    PostOptions options;
    options.data = body;
    return HttpsClient::post(HttpsClient::address(QStringLiteral("/m/app/goods/getGoodsDetail")), std::move(options))
        .then(this, [this](const Json& answer) {
            const Json& d = member(answer, "data");
            if (!ZorvRequestResult::isOk(answer) || !d.is_object())
                return false;
            goodsData = d;
            // The conditional yields a temporary, which the range-for keeps alive for the whole
            // loop.
            for (const Json& link : member(d, "goodsDiscountList").is_array() ? member(d, "goodsDiscountList") : Json::array()) {
                // The detail's mark must be the boolean true; a number 1 would not compare equal
                // to it. The form's own entries use the numbers 1 and 0 instead.
                if (member(link, "isChecked") != Json(true))
                    continue;
                for (Json& entry : discountList) {
                    if (sameValue(member(entry, "id"), member(link, "id"))) {
                        entry["isChecked"] = 1;
                        entry["setDiscountId"] = member(link, "setDiscountId");
                    }
                }
            }
            // A number is cut to its whole part, so 2.0 gives 2; text, null or a missing member
            // gives the fallback.
            auto integer = [&d](const char* key, long long fallback) {
                const Json& v = member(d, key);
                return v.is_number() ? static_cast<long long>(v.get<double>()) : fallback;
            };
            unit = int(integer("unit", 1));
            showType = int(integer("showType", 1));
            // A colour outside the palette (or none) selects the first one.
            const long long color = integer("color", 1);
            colorIndex = color >= 1 && color <= colorList.size() ? int(color - 1) : 0;
            nameController.setText(goodsTextOf(member(d, "name")));
            memoController.setText(goodsTextOf(member(d, "memo")));
            goodsTypeId = int(integer("goodsTypeId", 0));
            // Only an address on the server is taken from the answer: a local path there would
            // have the next save upload whatever file it names.
            const QString served = goodsTextOf(member(d, "picUrl"));
            picUrl = UploadFile::isRemote(served) ? served : QString();
            // The server's address is remembered apart from picUrl, because shownPicture returns
            // to it when a local picture was picked and the goods are then shown by colour.
            m_serverPicUrl = picUrl();
            m_pickedPicture.clear();
            isStock = integer("isStock", 0) == 1;

            // Emptied first, so loading the detail again does not list the SKUs twice.
            skuRows.clear();
            const Json& skus = member(d, "skuList");
            for (const Json& s : skus.is_array() ? skus : Json::array()) {
                GoodsSkuRow row;
                row.id = member(s, "id");
                row.sku = goodsTextOf(member(s, "sku"));
                row.name = goodsTextOf(member(s, "name"));
                // An absent amount shows (and is sent) as an empty text, never as "null".
                row.barCode = goodsTextOf(member(s, "barCode"));
                row.minNum = goodsTextOf(member(s, "minNum"));
                row.stockNum = goodsTextOf(member(s, "stockNum"));
                row.price = goodsTextOf(member(s, "price"));
                row.cost = goodsTextOf(member(s, "cost"));
                // The values as they came are kept beside their texts, since an empty text alone
                // cannot tell a null from an empty string when a locked amount is sent back.
                row.sentPrice = member(s, "price");
                row.sentCost = member(s, "cost");
                row.sentStock = member(s, "stockNum");
                const Json& sale = member(s, "isSall");
                row.isChecked = sale.is_number() ? int(sale.get<double>()) : 0;
                skuRows.push_back(row);
            }
            // A lone SKU also fills the form's single fields. For goods without variants buildBody
            // reads these fields, not the row, except for the SKU's id and the locked amounts that
            // came empty.
            if (skuRows.size() == 1) {
                const GoodsSkuRow& only = skuRows.front();
                skuController.setText(only.sku);
                barCodeController.setText(only.barCode);
                minNumController.setText(only.minNum);
                stockNumController.setText(only.stockNum);
                priceController.setText(only.price);
                costController.setText(only.cost);
                isSall = only.isChecked == 1;
            }
            const Json& groups = member(d, "goodsBatchingList");
            for (Json& entry : batchingList) {
                for (const Json& link : groups.is_array() ? groups : Json::array()) {
                    if (!sameValue(member(link, "batchingId"), member(entry, "id")))
                        continue;
                    // A matching link without an id leaves the group unticked, and the search ends
                    // at the first match either way.
                    if (!member(link, "id").is_null()) {
                        entry["isChecked"] = 1;
                        entry["goods_batching_id"] = member(link, "id");
                    }
                    break;
                }
            }
            const Json& taxes = member(d, "goodsTaxList");
            for (Json& entry : taxList) {
                for (const Json& link : taxes.is_array() ? taxes : Json::array()) {
                    // Here a match without an id does not end the search, so a later link to the
                    // same tax that has an id still ticks it.
                    if (sameValue(member(link, "setTaxId"), member(entry, "id")) && !member(link, "id").is_null()) {
                        entry["isChecked"] = 1;
                        entry["goods_tax_id"] = member(link, "id");
                        break;
                    }
                }
            }
            revision = revision() + 1;
            return true;
        });
}

// Returns the message for the first entry that keeps the form from being saved, or an empty string
// when there is none. The place of that entry goes into `refused` as a field, a row with its key,
// or the picture, so the caller can point at it.
QString EditGoodsPageController::checkMessage(RefusedEntry* refused)
{
    // Takes the place when the caller passes null, so the writes below need no test.
    RefusedEntry none;
    RefusedEntry& at = refused ? *refused : none;
    // The trimmed texts are written back to the form: a name of blanks alone then fails the next
    // test, and buildBody, which runs after the check, sends name and memo without outer blanks.
    nameController.setText(nameController.text().trimmed());
    memoController.setText(memoController.text().trimmed());
    if (nameController.text().isEmpty()) {
        at.field = &nameController;
        return tr_(QStringLiteral("请输入商品名称"));
    }
    // Asked for only with exactly one SKU row, so new goods, which have none, pass with the field
    // empty.
    if (minNumController.text().isEmpty() && skuRows.size() == 1) {
        at.field = &minNumController;
        return tr_(QStringLiteral("请输入商品库存警戒值"));
    }
    if (!hasVariants()) {
        // Locked amounts are not asked for, as the user could not fill them in.
        if (priceEditable() && priceController.text().isEmpty()) {
            at.field = &priceController;
            return tr_(QStringLiteral("请输入商品价格"));
        }
        if (costEditable() && costController.text().isEmpty()) {
            at.field = &costController;
            return tr_(QStringLiteral("请输入商品成本"));
        }
        if (skuController.text().isEmpty()) {
            at.field = &skuController;
            return tr_(QStringLiteral("请输入商品SKU"));
        }
    } else {
        for (size_t i = 0; i < skuRows.size(); ++i) {
            const GoodsSkuRow& row = skuRows[i];
            const QString head = tr_(QStringLiteral("商品24")) + QLatin1Char(':') + row.name + tr_(QStringLiteral("需要"));
            // One field is named for the first incomplete row, in the order price, cost, SKU. If
            // row 0 is complete and row 1 lacks cost and SKU, the result is row 1 with key "cost".
            // The keys are the ones setRowText takes.
            const QString missing = priceEditable() && row.price.isEmpty() ? QStringLiteral("price")
                                  : costEditable() && row.cost.isEmpty()   ? QStringLiteral("cost")
                                  : row.sku.isEmpty()                      ? QStringLiteral("sku")
                                                                           : QString();
            if (missing.isEmpty())
                continue;
            at.row = int(i);
            at.key = missing;
            return head + (missing == QLatin1String("price") ? tr_(QStringLiteral("价格6"))
                           : missing == QLatin1String("cost") ? tr_(QStringLiteral("成本1"))
                                                              : QStringLiteral("SKU"));
        }
    }
    if (showType() == 2 && picUrl().isEmpty()) {
        at.picture = true;
        return tr_(QStringLiteral("请选择需要上传的商品图片"));
    }
    return QString();
}

QString EditGoodsPageController::shownPicture() const
{
    // With colour display a picture picked on this computer stays here: the goods keep the
    // address they had on the server, if any.
    if (showType() == 1 && !UploadFile::isRemote(picUrl()))
        return m_serverPicUrl;
    // With picture display this may still be a local path; uploadPic then puts the server's
    // address into the body before it is sent.
    return picUrl();
}

// Takes a snapshot of the form. checkGoodsData builds it before an upload starts, so edits made
// during the upload are not in the request; the picture's address is the one value put in
// afterwards.
Json EditGoodsPageController::buildBody() const
{
    const Json goodsId = goodsIdValue();
    const Json shopId = shopIdValue();
    Json groups = Json::array();
    // Only ticked groups are sent. Unticking one that was loaded shows in the request by its
    // absence, not by a mark; taxes and discounts below work the same way.
    for (const Json& e : batchingList)
        if (member(e, "isChecked") == Json(1))
            groups.push_back(Json {{"batchingId", member(e, "id")}, {"goodsId", goodsId}, {"id", member(e, "goods_batching_id")}, {"num", 1}});
    Json taxes = Json::array();
    for (const Json& e : taxList)
        if (member(e, "isChecked") == Json(1))
            taxes.push_back(Json {{"setTaxId", member(e, "id")}, {"goodsId", goodsId}, {"id", member(e, "goods_tax_id")}});
    Json discounts = Json::array();
    for (const Json& e : discountList) {
        if (member(e, "isChecked") != Json(1))
            continue;
        Json x = Json::object();
        x["goodsId"] = isEditing() && goodsData ? member(*goodsData, "id") : Json();
        // The two ids change places between the form's entry and the body: an entry with id 7 and
        // setDiscountId 31 goes out with id 31 and setDiscountId 7.
        x["id"] = member(e, "setDiscountId");
        x["isChecked"] = true;
        x["name"] = member(e, "name");
        x["setDiscountId"] = member(e, "id");
        x["taxRate"] = member(e, "rate");
        discounts.push_back(x);
    }
    Json skus = Json::array();
    // Goods without variants are sent with exactly one SKU, put together from the form's single
    // fields.
    if (!hasVariants()) {
        const GoodsSkuRow loaded = isEditing() && !skuRows.empty() ? skuRows.front() : GoodsSkuRow {};
        Json s = Json::object();
        s["barCode"] = goodsText(barCodeController.text());
        s["cost"] = amount(costController.text(), costEditable(), loaded.sentCost);
        s["goodsId"] = goodsId;
        s["goodsOrderNum"] = 0;
        // Editing single goods whose detail listed no SKU creates its SKU.
        s["id"] = isEditing() && !skuRows.empty() ? skuRows.front().id : Json();
        // The lone SKU carries the goods' own name, so renaming the goods renames it too.
        s["name"] = goodsText(nameController.text());
        s["orderNum"] = 0;
        s["price"] = amount(priceController.text(), priceEditable(), loaded.sentPrice);
        s["sku"] = goodsText(skuController.text());
        s["minNum"] = goodsText(minNumController.text());
        // A SKU that had no stock keeps none; goods created here start at "0".
        s["stockNum"] = isEditing() && !skuRows.empty() ? amount(stockNumController.text(), false, loaded.sentStock)
                                                        : goodsText(stockNumController.text().isEmpty() ? QStringLiteral("0") : stockNumController.text());
        s["specParamList"] = "";
        s["isSall"] = isSall() ? 1 : 0;
        s["shopId"] = shopId;
        skus.push_back(s);
    } else {
        // Variants go out as the rows hold them after setRowText and setRowChecked, with their ids
        // unchanged, so the list has as many entries as there are rows.
        for (const GoodsSkuRow& row : skuRows) {
            Json s = Json::object();
            s["barCode"] = goodsText(row.barCode);
            s["cost"] = amount(row.cost, costEditable(), row.sentCost);
            s["goodsId"] = goodsId;
            s["goodsOrderNum"] = nullptr;
            s["id"] = row.id;
            s["name"] = goodsText(row.name);
            s["orderNum"] = nullptr;
            s["price"] = amount(row.price, priceEditable(), row.sentPrice);
            s["sku"] = goodsText(row.sku);
            s["minNum"] = goodsText(row.minNum);
            s["stockNum"] = amount(row.stockNum, false, row.sentStock);
            s["specParamList"] = nullptr;
            s["isSall"] = row.isChecked;
            s["shopId"] = shopId;
            skus.push_back(s);
        }
    }
    Json body = Json::object();
    body["goodsBatchingList"] = groups;
    body["goodsTaxList"] = taxes;
    body["goodsDiscountList"] = discounts;
    body["skuList"] = skus;
    body["appSyncReqDto"] = Json::array();
    body["aveCost"] = goodsText(costController.text().isEmpty() ? QStringLiteral("0") : costController.text());
    // The palette index counts from 0 and the service from 1, so the first colour is sent as 1;
    // getGoodsData takes the one off again.
    body["color"] = colorIndex() + 1;
    body["goodsTypeId"] = goodsTypeId();
    body["id"] = goodsId;
    body["isStock"] = isStock() ? 1 : 0;
    body["memo"] = goodsText(memoController.text());
    body["name"] = goodsText(nameController.text());
    body["picUrl"] = goodsText(shownPicture());
    body["shape"] = nullptr;
    body["shopId"] = shopId;
    body["showType"] = showType();
    body["sysTenantId"] = tenantValue();
    body["type"] = goodsType();
    body["unit"] = unit();
    body["userId"] = homeController && homeController->userDetail && homeController->userDetail->id
        ? Json(*homeController->userDetail->id) : Json();
    return body;
}

// The save action. A refused check shows its message and returns before busy is set, so the user
// can correct the form and tap again at once.
void EditGoodsPageController::checkGoodsData()
{
    // A second tap while a save runs sends nothing; nothing is saved before every load came.
    if (busy() || !loaded() || ZorvRequestResult::refusesSpentDraft(saveKey))
        return;
    RefusedEntry refused;
    const QString message = checkMessage(&refused);
    if (!message.isEmpty()) {
        if (refused.field) {
            WindowToast::show(message, *refused.field);
        } else {
            // The variant's field first, so a screen reader reaching it hears why at once.
            if (refused.row >= 0)
                emit variantRefused(refused.row, refused.key, message);
            else if (refused.picture)
                emit pictureRefused(message);
            WindowToast::show(message);
        }
        return;
    }
    // Set before the first request, so a tap during the upload already meets the test at the top.
    busy = true;
    if (auto* o = overlay())
        o->showLoading(QString(), true);
    // Covers the saves that end in uploadPic without a request for the goods; uploadGoodsData
    // clears busy itself when it is refused. After a success busy stays set, as the editor is
    // being closed.
    uploadPic(buildBody()).then(this, [this](bool saved) {
        if (!saved)
            busy = false;
    });
}

Future<bool> EditGoodsPageController::uploadPic(Json body)
{
    // Without a picture, with one already on the server, or with colour display there is nothing
    // to upload, and the body goes as it was built.
    if (picUrl().isEmpty() || UploadFile::isRemote(picUrl()) || showType() == 1)
        return uploadGoodsData(body);
    // The one local file ever sent is the picture the user picked in this editor.
    if (picUrl() != m_pickedPicture) {
        // checkGoodsData has put the overlay up, so it must come down on this early way out as
        // well.
        if (auto* o = overlay())
            o->dismiss();
        WindowToast::show(tr_(QStringLiteral("请选择需要上传的商品图片")));
        return Future<bool>::ready(false);
    }
    if (auto* o = overlay())
        o->showLoading(tr_(QStringLiteral("上传中")), true);
    // The body is copied into the continuation and mutable there, because the server's address
    // must replace the local path in it. takePic renews pictureKey for a new picture; trying the
    // upload again does not.
    return UploadFile::upload(picUrl(), QStringLiteral("goodsImg"), pictureKey.key()).then(this, [this, body](const Json& answer) mutable -> Future<bool> {
        if (auto* o = overlay())
            o->dismiss();
        const QString address = UploadFile::fileUrlOf(answer);
        // A refused upload ends the save quietly: the form stays as it was, ready for another try.
        if (address.isEmpty())
            return Future<bool>::ready(false);
        // Kept even if the save fails, so that saving again does not upload the picture twice.
        picUrl = address;
        // Colour display chosen after this falls back to the new address rather than to the one
        // that was loaded.
        m_serverPicUrl = address;
        body["picUrl"] = address.toStdString();
        return uploadGoodsData(body);
    });
}

// Creates or updates the goods and closes the editor on success. The result is true only for an
// accepted save; otherwise the form stays open with its input.
Future<bool> EditGoodsPageController::uploadGoodsData(const Json& body)
{
    const QString path = isEditing() ? QStringLiteral("/m/app/goods/updateGoods") : QStringLiteral("/m/app/goods/addGoods");
    PostOptions options;
    options.data = body;
    // The key is asked for with the final body, after uploadPic has put in the picture's address.
    options.idempotencyKey = saveKey.key(body);
    return HttpsClient::post(HttpsClient::address(path), std::move(options)).then(this, [this](const Json& answer) {
        if (auto* o = overlay())
            o->dismiss();
        if (!ZorvRequestResult::isOk(answer)) {
            // The hold is for new goods only: a repeated update names goods that already exist,
            // whereas a repeated creation could add them twice.
            if (!isEditing() && HttpsClient::isUnknownOutcome(answer))
                saveKey.hold();  // the new goods may exist: an edited form must not make a second
            saveKey.spendIfRefused(answer);
            // The form takes input again by the time a notice shows, not a moment later.
            busy = false;
            // A refusal keeps the form as it is, without a word; only a save that may have been
            // stored, or whose earlier version was, is said, as the user must check the list.
            ZorvRequestResult::noticeUnsettledSave(answer);
            return false;
        }
        CatalogueRequests::closeEditor(m_route);
        return true;
    });
}

// Sends the id of the goods held in goodsData as a list of one. Nothing is sent while a save or
// another delete runs, or when there are no goods to delete.
Future<bool> EditGoodsPageController::deleteGoods()
{
    if (busy() || !goodsData)
        return Future<bool>::ready(false);
    busy = true;
    Json body = Json::object();
    body["sysTenantId"] = tenantValue();
    body["goodsIds"] = Json::array({member(*goodsData, "id")});
    PostOptions options;
    options.data = body;
    options.idempotencyKey = deleteKey.key();
    return HttpsClient::post(HttpsClient::address(QStringLiteral("/m/app/goods/deleteGoods")), std::move(options))
        .then(this, [this](const Json& answer) {
            // Cleared whatever the answer, so after a refusal the user can save or delete again.
            busy = false;
            if (!ZorvRequestResult::isOk(answer)) {
                ZorvRequestResult::noticeUnsettledSave(answer);
                return false;
            }
            CatalogueRequests::closeEditor(m_route);
            return true;
        });
}

void EditGoodsPageController::takePic(bool camera)
{
    ImageFilePicker::pickImage(camera ? ImageFilePicker::Source::Camera : ImageFilePicker::Source::Files).then(this, [this](const QString& path) {
        // An empty path and a copy that could not be made end alike, with a message and with the
        // earlier picture kept.
        const QString copy = path.isEmpty() ? QString() : UploadFile::scaledCopy(path);
        if (copy.isEmpty()) {
            WindowToast::show(tr_(QStringLiteral("请选择需要上传的商品图片")));
            return;
        }
        pictureKey.renew();
        // Both must hold the same path: uploadPic refuses a local picture that differs from
        // m_pickedPicture.
        m_pickedPicture = copy;
        picUrl = copy;
    });
}

// Stores a text typed in a variant's row. A row out of range or an unknown key changes nothing.
// The revision number is left alone, so typing does not announce a change of the lists.
void EditGoodsPageController::setRowText(int row, const QString& key, const QString& value)
{
    if (row < 0 || row >= int(skuRows.size()))
        return;
    GoodsSkuRow& r = skuRows[size_t(row)];
    if (key == QLatin1String("price"))
        r.price = value;
    else if (key == QLatin1String("cost"))
        r.cost = value;
    else if (key == QLatin1String("sku"))
        r.sku = value;
    else if (key == QLatin1String("bar_code"))
        r.barCode = value;
    else if (key == QLatin1String("min_num"))
        r.minNum = value;
    else if (key == QLatin1String("stock_num"))
        r.stockNum = value;
}

// Marks one variant as for sale or not; buildBody sends the mark as the row's isSall. A row out of
// range is ignored.
void EditGoodsPageController::setRowChecked(int row, bool on)
{
    if (row >= 0 && row < int(skuRows.size()))
        skuRows[size_t(row)].isChecked = on ? 1 : 0;
}

// Sets both places buildBody reads: isSall for goods without variants and the rows' own marks for
// goods with them, so the two agree.
void EditGoodsPageController::setSingleForSale(bool on)
{
    isSall = on;
    for (GoodsSkuRow& row : skuRows)
        row.isChecked = on ? 1 : 0;
}

// Ticks or unticks an entry of a link list and leaves its link id alone. A tax loaded with
// goods_tax_id 12, unticked and then ticked again, still goes out with id 12 rather than as a new
// link.
void EditGoodsPageController::setLinkChecked(Json& list, int index, bool on)
{
    if (list.is_array() && index >= 0 && index < int(list.size()))
        list[size_t(index)]["isChecked"] = on ? 1 : 0;
}
