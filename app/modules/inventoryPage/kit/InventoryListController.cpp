#include "modules/inventoryPage/kit/InventoryListController.h"

#include "http/HttpsClient.h"
#include "modules/home/HomeController.h"
#include "toolkit/Registry.h"
#include "utils/DateLabels.h"
#include "utils/InventoryListHttp.h"
#include "utils/ZorvRequestResult.h"

#include <QPointer>

#include <algorithm>
#include <stdexcept>

InventoryListController::InventoryListController(const InventoryDocKind& kind, QObject* parent)
    : toolkit::Controller(parent), kind(kind)
{
    homeController = toolkit::Registry::instance().tryFind<HomeController>();
    m_searchDebounce.setSingleShot(true);
    m_searchDebounce.setInterval(searchDelayMs);
    connect(&m_searchDebounce, &QTimer::timeout, this, [this] { getList(); });
}

void InventoryListController::onInit()
{
    if (homeController) {
        userDetail = homeController->userDetail;
        shop = homeController->saleShop;
    }
    getList();
    // Every change of the field, a caret move included, restarts the pause.
    connect(&searchController, &toolkit::TextEditingController::changed, this, [this] { m_searchDebounce.start(); });
}

void InventoryListController::onClose()
{
    m_searchDebounce.stop();
}

bool InventoryListController::isCurrent(int generation) const
{
    return !isClosed() && m_queryGuard.isCurrent(generation);
}

Json InventoryListController::listRequestBody() const
{
    const InventoryListQuery query {pageNum, pageSize, searchController.text().trimmed(), shop, userDetail};
    return kind.listBody(query);
}

Future<Done> InventoryListController::getList()
{
    const int generation = m_queryGuard.begin();
    pageNum = 1;
    hasMore = true;
    isLoadingMore = false;
    m_rows.clear();
    changeData();
    PostOptions options;
    options.data = listRequestBody();
    options.cancelToken = m_queryGuard.cancelToken;
    const QString address = HttpsClient::address(QString::fromLatin1(kind.listPath));
    QPointer<InventoryListController> self(this);
    return runInventoryListPost(
        [self] {
            if (self && !self->isClosed())
                self->getList();
        },
        QString::fromLatin1(kind.route), isLoading, loadFailed, [this](const Json& answer) { takePage(answer, false); },
        [address, options] { return HttpsClient::post(address, options); },
        [self, generation] { return self && self->isCurrent(generation); });
}

Future<Done> InventoryListController::loadMore()
{
    if (isLoading() || isLoadingMore() || !hasMore())
        return Future<Done>::ready(Done {});
    const int generation = m_queryGuard.generation;
    isLoadingMore = true;
    ++pageNum;
    PostOptions options;
    options.data = listRequestBody();
    options.cancelToken = m_queryGuard.cancelToken;
    Promise<Done> done;
    const auto settle = [this, generation, done](bool ok) {
        if (isCurrent(generation)) {
            if (!ok)
                --pageNum;  // the next scroll asks for the same page again
            isLoadingMore = false;
        }
        done.resolve(Done {});
    };
    Future<Json> answer = HttpsClient::post(HttpsClient::address(QString::fromLatin1(kind.listPath)), options);
    answer.then(this, [this, generation, settle](const Json& value) {
        if (!isCurrent(generation))
            return settle(false);
        bool ok = ZorvRequestResult::isOk(value);
        if (ok) {
            try {
                takePage(value, true);
            } catch (...) {
                ok = false;
            }
        }
        settle(ok);
    });
    answer.onError(this, [settle](std::exception_ptr) { settle(false); });
    return done.future();
}

void InventoryListController::applyShop(const Json& chosen)
{
    shop = chosen;
    if (homeController)
        homeController->setAreaIdAndShopId(chosen);
    getList();
}

void InventoryListController::takePage(const Json& answer, bool append)
{
    const Json& data = answer.at("data");
    if (!data.is_object())
        throw std::runtime_error("list answer without data");
    std::vector<InventoryListRow> page;
    if (auto list = data.find("list"); list != data.end() && !list->is_null()) {
        if (!list->is_array())
            throw std::runtime_error("list is not a list");
        page.reserve(list->size());
        for (const Json& element : *list)
            page.push_back(kind.readRow(element));
    }
    const int received = int(page.size());
    if (!append)
        m_rows.clear();
    m_rows.insert(m_rows.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
    hasMore = received >= pageSize;
    changeData();
}

void InventoryListController::changeData()
{
    // Days stay where their first document arrived; a day met again joins its first group.
    std::vector<std::pair<QString, std::vector<int>>> groups;
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const QString label = DateLabels::dayLabelWithWeekday(m_rows[size_t(i)].time);
        auto it = std::find_if(groups.begin(), groups.end(), [&label](const auto& g) { return g.first == label; });
        if (it == groups.end())
            groups.push_back({label, {i}});
        else
            it->second.push_back(i);
    }
    std::vector<ShownRow> shown;
    shown.reserve(m_rows.size() + groups.size());
    for (const auto& [label, members] : groups) {
        shown.push_back({true, label, -1});
        for (int row : members)
            shown.push_back({false, QString(), row});
    }
    m_shown = std::move(shown);
    m_dayCount = int(groups.size());
    listVersion = listVersion() + 1;
}
