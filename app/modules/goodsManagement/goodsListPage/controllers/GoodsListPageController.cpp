/*
 * Loads the goods list page by page and keeps the state its view shows. Opening runs initData,
 * which picks the mode, fetches the categories and then the first rows. Search, category choice,
 * paging, retry and the return from an editor all end in getDBData, which sends the filters
 * gathered by listBody and replaces itemList. The shared state is `page`, counted from zero, and a
 * window in itemList that holds one page, or a full page followed by the short one after it.
 */
#include "modules/goodsManagement/goodsListPage/controllers/GoodsListPageController.h"

#include "http/HttpsClient.h"
#include "model/JsonRead.h"
#include "modules/goodsManagement/goodsIndexPage/controllers/GoodsIndexPageController.h"
#include "services/session/HomeController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "toolkit/Translations.h"
#include "utils/input/DoubleTapGuard.h"
#include "utils/requests/ZorvRequestResult.h"

#include <QDebug>

// Emptiness depends on three observables, so a change to any one of them recomputes both flags.
GoodsListPageController::GoodsListPageController(QObject* parent) : toolkit::Controller(parent)
{
    connect(&itemList, &RxNotifier::changed, this, &GoodsListPageController::updateEmptyState);
    connect(&loading, &RxNotifier::changed, this, &GoodsListPageController::updateEmptyState);
    connect(&loadFailed, &RxNotifier::changed, this, &GoodsListPageController::updateEmptyState);
}

// The lookup may give null, which later code checks for; it has to precede initData, whose
// category request already reads homeController.
void GoodsListPageController::onInit()
{
    auto& registry = toolkit::Registry::instance();
    homeController = registry.tryFind<HomeController>();
    initData();
}

Future<Done> GoodsListPageController::initData()
{
    auto* index = toolkit::Registry::instance().tryFind<GoodsIndexPageController>();
    listMode = index && index->mode() == GoodsIndexPageController::Prices ? 2 : 1;
    // Set before the categories are asked for, so an empty list counts as loading during that
    // request too.
    loading = true;
    // A failed category request still leads on to the rows, because getType returns normally then.
    // Paging opens only once this first load has ended.
    return getType().then(this, [this](const Done&) { return getDBData(Same); }).then(this, [this](const Done&) {
        pagingAttached = true;
    });
}

Future<Done> GoodsListPageController::getType()
{
    categoryIndex = 0;
    categories = {GoodsType {-1, tr_(QStringLiteral("所有商品7"))}, GoodsType {0, tr_(QStringLiteral("无分类1"))}};
    Json params = Json::object();
    // Null without user details, but 0 when the details lack a tenant; listBody sends null in both
    // cases.
    params["sysTenantId"] = homeController && homeController->userDetail ? Json(homeController->userDetail->sysTenantId.value_or(0)) : Json();
    return HttpsClient::get(HttpsClient::address(QStringLiteral("/m/app/goods/type/goodsTypeList")), params).then(this, [this](const Json& answer) {
        if (!ZorvRequestResult::isOk(answer))
            return;
        try {
            std::vector<GoodsType> list = categories();
            const auto data = JsonRead::list(answer, "data");
            for (const Json& entry : data.value_or(Json::array()))
                list.push_back(GoodsType::fromMap(entry));
            // Assigned only after every entry has parsed, so a bad one leaves just the two
            // built-in categories.
            categories = list;
        } catch (const JsonRead::ParseError& e) {
            qDebug() << "商品列表-getType-" << e.what();
        }
    });
}

Json GoodsListPageController::listBody() const
{
    Json body = Json::object();
    body["pageNum"] = page + 1;
    body["pageSize"] = pageSize;
    body["queryText"] = queryText().toStdString();
    const Json& shop = homeController ? homeController->saleShop : Json();
    body["shopId"] = shop.is_object() && shop.contains("shopId") ? shop["shopId"] : Json();
    body["sysTenantId"] = homeController && homeController->userDetail && homeController->userDetail->sysTenantId
        ? Json(*homeController->userDetail->sysTenantId) : Json();
    const auto& types = categories();
    const int at = categoryIndex();
    // An index outside the list falls back to -1, the typeId of the built-in first category.
    body["typeId"] = at >= 0 && at < int(types.size()) ? types[size_t(at)].typeId : -1;
    return body;
}

Future<Json> GoodsListPageController::postPage(int pageIndex) const
{
    Json body = listBody();
    // Replaces the number listBody took from `page`, so a page other than the current one can be
    // requested; the server counts from 1.
    body["pageNum"] = pageIndex + 1;
    PostOptions options;
    options.data = body;
    return HttpsClient::post(HttpsClient::address(QStringLiteral("/m/app/goods/goodsList")), std::move(options));
}

// Gives nothing on a refused or unreadable answer, and getDBData then reuses the rows already
// shown.
std::optional<std::vector<GoodsListItemModel>> GoodsListPageController::readFront(const Json& answer)
{
    if (!ZorvRequestResult::isOk(answer))
        return std::nullopt;
    try {
        std::vector<GoodsListItemModel> rows;
        for (const Json& row : JsonRead::list(answer, "data").value_or(Json::array()))
            rows.push_back(GoodsListItemModel::fromJson(row));
        return takePage(rows);
    } catch (const JsonRead::ParseError&) {
        return std::nullopt;
    }
}

Future<Done> GoodsListPageController::getDBData(int loadKind)
{
    loading = true;
    loadFailed = false;
    // The same window again (back from an editor) while it shows a full page before a short
    // one: that full page is asked for again too, so that an item just changed shows as saved
    // wherever it stands in the window.
    using Front = std::optional<std::vector<GoodsListItemModel>>;
    // Both requests are numbered from this copy, so the second does not depend on `page` staying
    // put while the first is under way.
    const int at = page;
    Future<Front> front = Future<Front>::ready(std::nullopt);
    if (loadKind == Same && at > 0 && int(itemList().size()) > pageSize)
        front = postPage(at - 1).then(this, [](const Json& answer) -> Front { return readFront(answer); });
    return front
        .then(this, [this, at](const Front& fresh) {
            return postPage(at).then(this, [fresh](const Json& answer) { return std::make_pair(fresh, answer); });
        })
        .then(this, [this, loadKind](const std::pair<Front, Json>& got) {
            const Json& answer = got.second;
            if (!ZorvRequestResult::isOk(answer)) {
                // Set before loading drops, so an empty list goes straight from loading to failed.
                // Rows already shown stay.
                loadFailed = true;
                ZorvRequestResult::toastFailure(answer);
                loading = false;
                return;
            }
            try {
                std::vector<GoodsListItemModel> rows;
                for (const Json& row : JsonRead::list(answer, "data").value_or(Json::array()))
                    rows.push_back(GoodsListItemModel::fromJson(row));
                loadFailed = false;
                // A short page is shown behind the full one before it. Were pageSize 20, moving on
                // from page 0 to a page 1 of 7 rows gives a window of 27 with windowFirst 0.
                if (loadKind != First && page > 0 && int(rows.size()) < pageSize) {
                    std::vector<GoodsListItemModel> window = got.first.value_or(takePage(itemList()));
                    window.insert(window.end(), rows.begin(), rows.end());
                    windowFirst = (page - 1) * pageSize;
                    itemList = window;
                } else {
                    windowFirst = page * pageSize;
                    itemList = rows;
                }
                // A reload after an editor keeps the scroll position; other loads start at the
                // top.
                if (loadKind != Same)
                    emit jumpToTop();
            } catch (const JsonRead::ParseError& e) {
                qDebug() << "商品列表-getDBData-" << e.what();
                loadFailed = true;
                ZorvRequestResult::toastFailure(Json());
            }
            loading = false;
        });
}

// Positive goes forward, anything else back. `busy` drops further calls until the load ends, so
// `page` moves once per load.
Future<Done> GoodsListPageController::toPage(int direction)
{
    if (busy || !pagingAttached)
        return Future<Done>::ready(Done {});
    busy = true;
    const int count = int(itemList().size());
    Future<Done> load;
    if (direction > 0) {
        // A count that is no multiple of pageSize means the last page was short, so the same page
        // is asked for again in case it has grown.
        if (count % pageSize == 0)
            ++page;
        load = getDBData(Next);
    } else {
        --page;
        // A window with a short tail spans two pages, so going back takes two steps: with 27 rows
        // and page 2, pages 1 and 2 are shown and page 0 comes next. The clamp below catches steps
        // past the start.
        if (count % pageSize != 0)
            --page;
        page = std::max(page, 0);
        load = getDBData(Previous);
    }
    return load.then(this, [this](const Done&) { busy = false; });
}

std::vector<GoodsListItemModel> GoodsListPageController::takePage(const std::vector<GoodsListItemModel>& rows)
{
    return std::vector<GoodsListItemModel>(rows.begin(), rows.begin() + std::min<size_t>(rows.size(), pageSize));
}

void GoodsListPageController::retryListLoad()
{
    page = 0;
    getDBData(First);
}

void GoodsListPageController::searchTextChange(const QString& text)
{
    // Must be stored before the load, since listBody reads it when the request is built.
    queryText = text;
    page = 0;
    getDBData(First);
}

void GoodsListPageController::commodityClassChange(const GoodsType& type)
{
    // Matches by typeId, not position; an unknown type keeps the current category but still
    // reloads from the first page.
    const auto& types = categories();
    for (int i = 0; i < int(types.size()); ++i) {
        if (types[size_t(i)].typeId == type.typeId)
            categoryIndex = i;  // the last match wins
    }
    page = 0;
    getDBData(First);
}

void GoodsListPageController::openSearch()
{
    // Nothing is loaded here, so the category reset reaches the server with the next request.
    categoryIndex = 0;
    searchText.setText(queryText());
    searching = true;
}

void GoodsListPageController::closeSearch()
{
    if (!DoubleTapGuard::allows())
        return;
    searching = false;
    searchText.clear();
    searchTextChange(QString());
}

// Reloads whatever the closed screen returned, on the same page and without a jump to the top.
void GoodsListPageController::reloadAfter(Future<QVariant> closed)
{
    closed.then(this, [this](const QVariant&) { getDBData(Same); });
}

// `row` counts within itemList, not from the start of the catalogue.
void GoodsListPageController::openRow(int row)
{
    const auto& rows = itemList();
    if (row < 0 || row >= int(rows.size()) || !DoubleTapGuard::allows())
        return;
    const QVariant argument = QVariant::fromValue(rows[size_t(row)].toJson());
    const QString route = listMode == 2 ? QStringLiteral("/edit-goods-price-page") : QStringLiteral("/edit-goods-page");
    reloadAfter(toolkit::Navigator::instance().toNamed(route, argument));
}

void GoodsListPageController::addGoods()
{
    // Adding works only in goods mode; the editor opens without an argument, whereas openRow
    // passes the row.
    if (listMode != 1 || !DoubleTapGuard::allows())
        return;
    reloadAfter(toolkit::Navigator::instance().toNamed(QStringLiteral("/edit-goods-page")));
}

QString GoodsListPageController::title() const
{
    return tr_(listMode == 2 ? QStringLiteral("价格8") : QStringLiteral("商品25"));
}

// The flags are never both true, and both are false when rows are present or a load succeeded with
// none.
void GoodsListPageController::updateEmptyState()
{
    const bool empty = itemList().empty();
    emptyLoading = empty && loading();
    emptyFailed = empty && !loading() && loadFailed();
}
