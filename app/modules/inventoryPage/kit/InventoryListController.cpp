#include "modules/inventoryPage/kit/InventoryListController.h"

#include "http/HttpsClient.h"
#include "services/session/HomeController.h"
#include "toolkit/Debouncer.h"
#include "toolkit/Registry.h"
#include "utils/DateLabels.h"
#include "utils/InventoryListHttp.h"
#include "utils/ZorvRequestResult.h"

#include <QPointer>

#include <stdexcept>

InventoryListController::InventoryListController(const InventoryDocKind& kind, QObject* parent)
    : toolkit::Controller(parent), kind(kind)
{
    homeController = toolkit::Registry::instance().tryFind<HomeController>();
}

void InventoryListController::onInit()
{
    if (homeController) {
        userDetail = homeController->userDetail;
        shop = homeController->saleShop;
    }
    getList();
    m_searchDebounce = toolkit::Debouncer::onChanges(&searchController, searchDelayMs, [this] { getList(); }, this);
}

void InventoryListController::onClose()
{
    if (m_searchDebounce)
        m_searchDebounce->cancel();
}

bool InventoryListController::isCurrent(const PagedQuery::Ticket& ticket) const
{
    return !isClosed() && m_paging.isCurrent(ticket);
}

Json InventoryListController::listRequestBody(const PagedQuery::Ticket& ticket) const
{
    const InventoryListQuery query {ticket.page, ticket.size, searchController.text().trimmed(), shop, userDetail};
    return kind.listBody(query);
}

Future<Done> InventoryListController::getList()
{
    const PagedQuery::Ticket ticket = m_paging.fresh();
    hasMore = true;
    isLoadingMore = false;
    m_groups.clear();
    m_rowCount = 0;
    listVersion = listVersion() + 1;
    PostOptions options;
    options.data = listRequestBody(ticket);
    options.cancelToken = m_paging.cancelToken();
    const QString address = HttpsClient::address(QString::fromLatin1(kind.listPath));
    QPointer<InventoryListController> self(this);
    return runInventoryListPost(
        [self] {
            if (self && !self->isClosed())
                self->getList();
        },
        QString::fromLatin1(kind.route), isLoading, loadFailed, [this, ticket](const Json& answer) { takePage(ticket, answer); },
        [address, options] { return HttpsClient::post(address, options); },
        [self, ticket] { return self && self->isCurrent(ticket); });
}

Future<Done> InventoryListController::loadMore()
{
    if (isLoading() || isLoadingMore() || !hasMore())
        return Future<Done>::ready(Done {});
    const std::optional<PagedQuery::Ticket> ticket = m_paging.next();
    if (!ticket)
        return Future<Done>::ready(Done {});
    isLoadingMore = true;
    PostOptions options;
    options.data = listRequestBody(*ticket);
    options.cancelToken = m_paging.cancelToken();
    Promise<Done> done;
    const auto settle = [this, t = *ticket, done](bool ok) {
        if (isCurrent(t)) {
            if (!ok)
                m_paging.failed(t);  // the next scroll asks for the same page again
            isLoadingMore = false;
        }
        done.resolve(Done {});
    };
    Future<Json> answer = HttpsClient::post(HttpsClient::address(QString::fromLatin1(kind.listPath)), options);
    answer.then(this, [this, t = *ticket, settle](const Json& value) {
        if (!isCurrent(t))
            return settle(false);
        bool ok = ZorvRequestResult::isOk(value);
        if (ok) {
            try {
                takePage(t, value);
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

void InventoryListController::takePage(const PagedQuery::Ticket& ticket, const Json& answer)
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
            page.push_back(kind.readRow(element));  // a row of the wrong shape fails the whole page
    }
    // No total comes with the page: a full page means another may follow.
    const long long loaded = (long long)(ticket.page - 1) * pageSize + (long long)page.size();
    m_paging.succeeded(ticket, page.size() >= size_t(pageSize) ? loaded + 1 : loaded);
    hasMore = m_paging.hasMore();
    // Days stay where their first document arrived; a day met again joins its first group.
    for (InventoryListRow& row : page)
        m_groups.add(DateLabels::dayLabelWithWeekday(row.time), std::move(row));
    m_rowCount += int(page.size());
    listVersion = listVersion() + 1;
}

void InventoryListController::afterEditor(const QVariant& result)
{
    if (result.isNull() || !result.isValid())
        return;
    Future<Done> reload = getList();
    if (kind.afterEditor == InventoryDocKind::AfterEditor::ReloadTwice)
        reload.then(this, [this](const Done&) { return toolkit::delayed(this, 200); }).then(this, [this](const Done&) { getList(); });
}
