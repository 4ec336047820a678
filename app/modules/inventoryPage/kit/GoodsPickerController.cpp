/*
 * Runs a goods picker: it loads goods rows, their types and their stock, narrows the rows by type
 * or search, and keeps the list of picked lines. The constructor settles the hand-off and the
 * stock map, and onInit takes over earlier picks and starts the loads in the order the kind asks
 * for. allGoods holds what was loaded and shownGoods what is on screen, the latter being remade
 * from the former. Quantity fields and line extras belong to picks by index, so toggle edits these
 * lists together, and result() hands them back.
 */
#include "modules/inventoryPage/kit/GoodsPickerController.h"

#include "http/HttpsClient.h"
#include "modules/inventoryPage/kit/GoodsLabel.h"
#include "services/session/HomeController.h"
#include "toolkit/Registry.h"
#include "toolkit/Translations.h"
#include "utils/input/DoubleTapGuard.h"
#include "utils/json/JsonMembers.h"
#include "utils/numbers/AmountText.h"
#include "utils/requests/ZorvRequestResult.h"

#include <algorithm>
#include <stdexcept>

namespace {

using JsonMembers::member;

const char* const typesPath = "/m/app/common/listGoodsType";

// An unknown tenant is sent as JSON null, so the key stays in the request.
Json tenantOf(const std::optional<UserDetail>& user)
{
    return user && user->sysTenantId ? Json(*user->sysTenantId) : Json();
}

bool isListAnswer(const Json& answer)
{
    return ZorvRequestResult::isOk(answer) && member(answer, "data").is_array();
}

}  // namespace

GoodsPickerController::GoodsPickerController(const GoodsPickerKind& kind, const QVariant& arguments, QObject* parent)
    : toolkit::Controller(parent), kind(kind)
{
    // The hand-off comes from the route arguments, else from the kind's fallback. The user and
    // shop of a registered HomeController then replace those in it when the kind asks for that.
    if (arguments.canConvert<GoodsPickerHandOff>())
        handOff = arguments.value<GoodsPickerHandOff>();
    else if (kind.fallback)
        handOff = kind.fallback();
    if (kind.userFromHome) {
        if (auto* home = toolkit::Registry::instance().tryFind<HomeController>()) {
            handOff.userDetail = home->userDetail;
            handOff.shopDetail = home->saleShop;
        }
    }
    // With stockWithPrice, stock and price maps handed in by the opener are filled in place, so
    // the opener sees what is loaded here; other kinds work on a private stock map. Later code
    // uses both without a null check, which these lines make possible.
    m_stock = kind.stockWithPrice && handOff.goodStock ? handOff.goodStock : std::make_shared<SkuNumbers>();
    if (kind.stockWithPrice) {
        handOff.goodStock = m_stock;
        if (!handOff.goodPrice)
            handOff.goodPrice = std::make_shared<SkuNumbers>();
    }
    resetTypes();
    selectedType = allTypesName();
}

QString GoodsPickerController::allTypesName() const
{
    return tr_(QString::fromUtf8(kind.allKey));
}

QString GoodsPickerController::noTypeName()
{
    return tr_(QStringLiteral("无分类1"));
}

// The menu starts with two fixed entries. filterGoods returns before it looks up the first, so its
// -1 is not compared with a row; the 0 matches rows whose goodsTypeId is 0.
void GoodsPickerController::resetTypes()
{
    typeMap = {{allTypesName(), -1}, {noTypeName(), 0}};
}

void GoodsPickerController::onInit()
{
    pickedGoods = handOff.selectGoods;
    if (kind.quantityFields)
        pickedNumController = handOff.numController;
    // Extras may arrive shorter than the picks or with gaps, so the list is brought to the same
    // length and the gaps are filled. Entry i then belongs to pickedGoods[i].
    if (kind.newLineExtra) {
        pickedLineExtras = handOff.lineExtras;
        pickedLineExtras.resize(pickedGoods.size());
        for (size_t i = 0; i < pickedGoods.size(); ++i)
            if (!pickedLineExtras[i])
                pickedLineExtras[i] = kind.newLineExtra(pickedGoods[i]);
    }
    getGoodsList();
    connect(&searchController, &toolkit::TextEditingController::changed, this, [this] { onSearchChanged(); });
}

// Whatever the order, rows come before stock, since loadStock works on allGoods. Failed rows or
// stock end the chain; failed types do not, as loadTypes resolves either way. Only ready resolves
// the returned future, so a failure is told through markLoadFailed and not through the future.
Future<Done> GoodsPickerController::getGoodsList()
{
    Promise<Done> done;
    const auto ready = [this, done] {
        isLoaded = true;
        rowsVersion = rowsVersion() + 1;
        done.resolve(Done {});
    };
    if (kind.order == GoodsPickerKind::Order::RowsTypesStock) {
        loadRows().then(this, [this, ready](bool rowsOk) {
            if (!rowsOk)
                return;
            loadTypes().then(this, [this, ready](const Done&) {
                loadStock().then(this, [ready](bool stockOk) {
                    if (stockOk)
                        ready();
                });
            });
        });
    } else if (kind.order == GoodsPickerKind::Order::TypesRows) {
        loadTypes().then(this, [this, ready](const Done&) {
            loadRows().then(this, [this, ready](bool rowsOk) {
                if (!rowsOk)
                    return;
                loadStock().then(this, [ready](bool stockOk) {
                    if (stockOk)
                        ready();
                });
            });
        });
    } else {
        loadRows().then(this, [this, ready](bool rowsOk) {
            if (!rowsOk)
                return;
            loadStock().then(this, [this, ready](bool stockOk) {
                if (!stockOk)
                    return;
                loadTypes().then(this, [ready](const Done&) { ready(); });
            });
        });
    }
    return done.future();
}

Future<bool> GoodsPickerController::loadRows()
{
    allGoods.clear();
    Json params = Json::object();
    // The search text goes out empty; narrowing happens in searchGoods, over rows already loaded.
    if (kind.rowsByShop) {
        params["search"] = "";
        params["sysTenantId"] = tenantOf(handOff.userDetail);
        params["shopId"] = member(handOff.shopDetail, "shopId");
    } else {
        if (kind.tenantRowsWithSearch)
            params["search"] = "";
        params["sysTenantId"] = tenantOf(handOff.userDetail);
    }
    Promise<bool> out;
    Future<Json> answer = HttpsClient::get(HttpsClient::address(QString::fromLatin1(kind.rowsPath)), params);
    answer.then(this, [this, out](const Json& value) {
        if (!isListAnswer(value)) {
            markLoadFailed(value);
            out.resolve(false);
            return;
        }
        // Rows are gathered apart and taken over only once all could be read, so a half-read list
        // is not shown.
        std::vector<PurchaseGoodModel> rows;
        try {
            for (const Json& element : member(value, "data"))
                rows.push_back(PurchaseGoodModel::fromJson(element, kind.rowReals));
        } catch (...) {
            markLoadFailed(Json());  // an unreadable line counts as a failed request
            out.resolve(false);
            return;
        }
        allGoods = std::move(rows);
        shownGoods = allGoods;
        out.resolve(true);
    });
    answer.onError(this, [this, out](std::exception_ptr) {
        markLoadFailed(Json());
        out.resolve(false);
    });
    return out.future();
}

Future<Done> GoodsPickerController::loadTypes()
{
    Promise<Done> out;
    Future<Json> answer = HttpsClient::get(HttpsClient::address(QString::fromLatin1(typesPath)),
                                           Json {{"sysTenantId", tenantOf(handOff.userDetail)}});
    // A refused or malformed answer leaves the menu as it is and still resolves, so goods can be
    // picked without their types.
    answer.then(this, [this, out](const Json& value) {
        if (isListAnswer(value)) {
            for (const Json& element : member(value, "data")) {
                const Json& name = member(element, "name");
                const Json& id = member(element, "id");
                if (!name.is_string() || !id.is_number_integer())
                    continue;  // a type that cannot be named or chosen is left out of the menu
                const QString text = QString::fromStdString(name.get<std::string>());
                // typeMap is searched by name as a plain list, which keeps the menu in the order
                // the names first came.
                auto it = std::find_if(typeMap.begin(), typeMap.end(), [&text](const auto& e) { return e.first == text; });
                if (it == typeMap.end())
                    typeMap.push_back({text, id.get<long long>()});
                else
                    it->second = id.get<long long>();  // a name met again keeps its place
            }
        }
        out.resolve(Done {});
    });
    answer.onError(this, [out](std::exception_ptr) { out.resolve(Done {}); });
    return out.future();
}

Future<bool> GoodsPickerController::loadStock()
{
    // Without a stock path there is no request: the stock is copied from the rows, and the load is
    // done at once.
    if (!kind.stockPath) {
        // The rows bring their own stock.
        for (const PurchaseGoodModel& line : allGoods)
            if (line.goodsSkuId && line.stockNum)
                (*m_stock)[*line.goodsSkuId] = *line.stockNum;
        return Future<bool>::ready(true);
    }
    if (allGoods.empty())
        return Future<bool>::ready(true);
    Json ids = Json::array();
    for (const PurchaseGoodModel& line : allGoods)
        ids.push_back(line.goodsSkuId ? Json(*line.goodsSkuId) : Json());
    PostOptions options;
    options.data = Json {{"goodsSkuIds", ids}, {"shopId", member(handOff.shopDetail, "shopId")},
                         {"sysTenantId", tenantOf(handOff.userDetail)}};
    Promise<bool> out;
    Future<Json> answer = HttpsClient::post(HttpsClient::address(QString::fromLatin1(kind.stockPath)), options);
    answer.then(this, [this, out](const Json& value) {
        if (!isListAnswer(value)) {
            markLoadFailed(value);
            out.resolve(false);
            return;
        }
        try {
            for (const Json& element : member(value, "data")) {
                const Json& id = member(element, "goodsSkuId");
                if (!id.is_number_integer())
                    throw std::runtime_error("stock entry without a goodsSkuId");
                const long long skuId = id.get<long long>();
                // A stock that is not a number writes nothing. If the SKU has no earlier entry,
                // stockOf then reports it as unknown and not as 0.
                if (const Json& stock = member(element, "stock"); stock.is_number())
                    (*m_stock)[skuId] = stock.get<double>();
                if (kind.stockWithPrice) {
                    if (const Json& price = member(element, "price"); price.is_number())
                        (*handOff.goodPrice)[skuId] = price.get<double>();
                }
            }
        } catch (...) {
            markLoadFailed(Json());
            out.resolve(false);
            return;
        }
        out.resolve(true);
    });
    answer.onError(this, [this, out](std::exception_ptr) {
        markLoadFailed(Json());
        out.resolve(false);
    });
    return out.future();
}

// Failures of rows and stock end here. A page closed meanwhile gets neither toast nor flag.
void GoodsPickerController::markLoadFailed(const Json& answer)
{
    if (isClosed())
        return;
    ZorvRequestResult::toastFailure(answer);
    loadFailed = true;
}

void GoodsPickerController::retryLoad()
{
    loadFailed = false;
    allGoods.clear();
    shownGoods.clear();
    // With stockWithPrice the opener may share this map, so its entries are kept and overwritten
    // by the new load instead of being cleared.
    if (!kind.stockWithPrice)
        m_stock->clear();
    // An earlier try may have added types before it failed, as the TypesRows order can.
    resetTypes();
    getGoodsList();
}

void GoodsPickerController::chooseType(const QString& name)
{
    selectedType = name;
    filterGoods();
    refreshPage();
}

// Starts from allGoods and not from what is shown, so choosing a type replaces a search result. A
// name missing from typeMap shows no rows.
void GoodsPickerController::filterGoods()
{
    if (selectedType() == allTypesName()) {
        shownGoods = allGoods;
        return;
    }
    auto it = std::find_if(typeMap.begin(), typeMap.end(), [this](const auto& e) { return e.first == selectedType(); });
    shownGoods.clear();
    if (it == typeMap.end())
        return;
    for (const PurchaseGoodModel& line : allGoods)
        if (line.goodsTypeId && *line.goodsTypeId == it->second)
            shownGoods.push_back(line);
}

// Both sides are upper-cased, so "red" finds "Shirt(Red)". The label is the SeveralSkus one, so a
// SKU name can be found only for goods of type 2. The chosen type plays no part.
void GoodsPickerController::searchGoods(const QString& text)
{
    const QString wanted = text.toUpper();
    shownGoods.clear();
    for (const PurchaseGoodModel& line : allGoods)
        if (GoodsLabel::text(line).toUpper().contains(wanted))
            shownGoods.push_back(line);
}

// isLoaded ends up true even if the load is still running, and rowsVersion rises with each call.
// After a failed load nothing is touched, so the retry state stays.
void GoodsPickerController::refreshPage()
{
    if (loadFailed())
        return;
    isLoaded = false;
    isLoaded = true;
    rowsVersion = rowsVersion() + 1;
}

void GoodsPickerController::onSearchChanged()
{
    const QString text = searchController.text();
    if (text == m_lastSearch)
        return;  // a caret move
    m_lastSearch = text;
    if (loadFailed())
        return;
    // Clearing the search brings back the rows of the chosen type.
    if (text.isEmpty()) {
        filterGoods();
        refreshPage();
        return;
    }
    // Also while the load still runs: like a change of type, a search shows what has come so far,
    // rows whose stock is still on its way grey and inert.
    isLoaded = false;
    searchGoods(text);
    isLoaded = true;
    rowsVersion = rowsVersion() + 1;
}

bool GoodsPickerController::selectFlag(long long goodsSkuId) const
{
    return std::any_of(pickedGoods.begin(), pickedGoods.end(),
                       [goodsSkuId](const PurchaseGoodModel& l) { return l.goodsSkuId && *l.goodsSkuId == goodsSkuId; });
}

// An unknown stock and a stock of 0 are different answers, and rowKind relies on the difference.
std::optional<double> GoodsPickerController::stockOf(long long goodsSkuId) const
{
    auto it = m_stock->find(goodsSkuId);
    if (it == m_stock->end())
        return std::nullopt;
    return it->second;
}

// Where holding applies, it is decided first, so neither the wide layout nor everyRowLive can make
// a held SKU live. With no special rule a row needs a SKU id and a stock entry: SKU 7 with stock 0
// is Live, without an entry Inert. The row must lie within shownGoods, or at() throws.
GoodsPickerController::RowKind GoodsPickerController::rowKind(int row) const
{
    const PurchaseGoodModel& line = shownGoods.at(size_t(row));
    const long long id = line.goodsSkuId.value_or(-1);
    const bool wideRules = wideLayout && kind.wideLocksHeld;
    if ((kind.lockHeld || wideRules) && std::find(handOff.selectId.begin(), handOff.selectId.end(), id) != handOff.selectId.end())
        return RowKind::Held;
    if (wideRules || kind.everyRowLive)
        return line.goodsSkuId ? RowKind::Live : RowKind::Inert;
    return line.goodsSkuId && stockOf(id) ? RowKind::Live : RowKind::Inert;
}

QString GoodsPickerController::stockText(int row) const
{
    const PurchaseGoodModel& line = shownGoods.at(size_t(row));
    const auto stock = line.goodsSkuId ? stockOf(*line.goodsSkuId) : std::nullopt;
    // With the stock unknown, kinds with everyRowLive show a formatted zero and the others a dash.
    if (!stock)
        return kind.everyRowLive ? AmountText::format(0) : QStringLiteral("-");
    if (rowKind(row) == RowKind::Held || (wideLayout && kind.wideLocksHeld)) {
        // The shortest decimal text, a whole value keeping one zero after the point ("5.0").
        QString text = QString::number(*stock, 'g', 15);
        // 5 gives "5" and then "5.0", while 2.5 stays "2.5". Exponent text such as "1e+15" gets
        // nothing added.
        if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
            text += QStringLiteral(".0");
        return text;
    }
    return AmountText::format(*stock);
}

void GoodsPickerController::toggle(int row)
{
    // A Live row has a SKU id, which the dereference below relies on. The double-tap guard is
    // asked only afterwards, so a tap on a held or inert row does not reach it.
    if (row < 0 || size_t(row) >= shownGoods.size() || rowKind(row) != RowKind::Live)
        return;
    if (kind.guardedTaps && !DoubleTapGuard::allows())
        return;
    const PurchaseGoodModel line = shownGoods[size_t(row)];
    const long long id = *line.goodsSkuId;
    if (selectFlag(id)) {
        // Walks from the back, because an erase shifts only entries already visited, and removes
        // each pick of this SKU. Unticking 7 in [7, 9, 7] erases index 2, then index 0, and leaves
        // [9]. The side lists lose the same index, checked against their own length because a
        // handed-in quantity list may be shorter.
        for (size_t i = pickedGoods.size(); i-- > 0;) {
            if (pickedGoods[i].goodsSkuId != id)
                continue;
            pickedGoods.erase(pickedGoods.begin() + long(i));
            if (kind.quantityFields && i < pickedNumController.size())
                pickedNumController.erase(pickedNumController.begin() + long(i));
            if (kind.newLineExtra && i < pickedLineExtras.size())
                pickedLineExtras.erase(pickedLineExtras.begin() + long(i));
        }
    } else {
        // The new pick goes to the end, and so do its empty quantity field and its extra, where
        // the kind uses them.
        pickedGoods.push_back(line);
        if (kind.quantityFields)
            pickedNumController.push_back(std::make_shared<toolkit::TextEditingController>());
        if (kind.newLineExtra)
            pickedLineExtras.push_back(kind.newLineExtra(line));
    }
    // Only this row changed: drawn again in place, the list (and the keyboard on the row) stays.
    tickedRow.update([row](int& ticked) { ticked = row; });
}

// The lists are copied, but the quantity fields are held by shared pointer, so the receiver gets
// the same field objects and not copies of their text.
GoodsPickerResult GoodsPickerController::result() const
{
    GoodsPickerResult out;
    out.selectGoods = pickedGoods;
    if (kind.quantityFields)
        out.numController = pickedNumController;
    if (kind.newLineExtra)
        out.lineExtras = pickedLineExtras;
    return out;
}
