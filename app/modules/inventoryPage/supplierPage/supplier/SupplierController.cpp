#include "modules/inventoryPage/supplierPage/supplier/SupplierController.h"

#include "http/HttpsClient.h"
#include "modules/inventoryPage/supplierPage/SupplierRouteArgs.h"
#include "services/session/HomeController.h"
#include "toolkit/Debouncer.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "utils/input/DoubleTapGuard.h"
#include "utils/requests/InventoryListHttp.h"
#include "utils/requests/RecordsAside.h"

#include <QPointer>

#include <unordered_set>
#include <utility>

namespace {

const char* const listPath = "/m/app/stockSupplier/list";

// A page's suppliers are read while its answer is decoded (on a worker for a long answer).
RecordsAside<SupplierDTO> supplierRows()
{
    return RecordsAside<SupplierDTO>({"data", "list"}, &SupplierDTO::fromJson);
}

}  // namespace

SupplierController::SupplierController(QObject* parent) : toolkit::Controller(parent)
{
    homeController = toolkit::Registry::instance().tryFind<HomeController>();
}

void SupplierController::onInit()
{
    getUserData();
    getSupplierList(true);
    m_searchDebounce = toolkit::Debouncer::onChanges(&searchController, searchDelayMs, [this] { getSupplierList(true); }, this);
}

void SupplierController::onClose()
{
    if (m_searchDebounce)
        m_searchDebounce->cancel();
}

void SupplierController::getUserData()
{
    if (homeController)
        userDetail = homeController->userDetail;
}

bool SupplierController::isCurrent(const PagedQuery::Ticket& ticket) const
{
    return !isClosed() && m_paging.isCurrent(ticket);
}

Json SupplierController::listQuery(const PagedQuery::Ticket& ticket) const
{
    Json query = Json::object();
    query["pageNum"] = ticket.page;
    query["pageSize"] = ticket.size;
    query["search"] = searchController.text().toStdString();  // as typed: blanks included
    const auto tenant = userDetail ? userDetail->sysTenantId : std::nullopt;
    query["sysTenantId"] = tenant ? Json(*tenant) : Json();
    return query;
}

Future<Done> SupplierController::getSupplierList(bool refresh)
{
    const QString address = HttpsClient::address(QString::fromLatin1(listPath));
    if (refresh) {
        const PagedQuery::Ticket ticket = m_paging.fresh();
        supplierList.clear();
        const Json query = listQuery(ticket);
        RecordsAside<SupplierDTO> rows = supplierRows();
        QPointer<SupplierController> self(this);
        return runInventoryListPost(
            [self] {
                if (self && !self->isClosed() && self->pageNum() == 1)
                    self->getSupplierList(true);
            },
            QString::fromLatin1(SupplierRoutes::list), isLoading, loadFailed,
            [this, ticket, rows](const Json& answer) mutable { takePage(ticket, answer, rows); },
            [address, query, reader = rows.reader()] { return HttpsClient::get(address, query, reader); },
            [self, ticket] { return self && self->isCurrent(ticket); });
    }
    if (isLoading())
        return Future<Done>::ready(Done {});
    const std::optional<PagedQuery::Ticket> next = m_paging.next();
    if (!next)
        return Future<Done>::ready(Done {});
    const PagedQuery::Ticket ticket = *next;
    RecordsAside<SupplierDTO> rows = supplierRows();
    // A further page never touches the screen's flags; a failure only gives the page back.
    return runFurtherPage(
        this, HttpsClient::get(address, listQuery(ticket), rows.reader()), [this, ticket] { return isCurrent(ticket); },
        [this, ticket, rows](const Json& value) mutable { takePage(ticket, value, rows); },
        [this, ticket](bool ok) {
            if (!ok)
                m_paging.failed(ticket);
        });
}

void SupplierController::takePage(const PagedQuery::Ticket& ticket, const Json& answer, RecordsAside<SupplierDTO>& rows)
{
    // Read where they stand: a copy of "data" would copy every row of a long list.
    const Json* data = JsonRead::present(answer, "data");
    if (!data || !data->is_object())
        throw JsonRead::ParseError("supplier list without data");
    const auto total = JsonRead::integer(*data, "total");
    if (!total)
        throw JsonRead::ParseError("supplier list without total");
    std::vector<SupplierDTO> page;
    if (const Json* list = JsonRead::present(*data, "list")) {
        if (!list->is_array())
            throw JsonRead::ParseError("supplier list that is no list");
        page = rows.take();  // a row of the wrong shape fails the page
    }
    m_paging.succeeded(ticket, *total);
    // The ids held are looked up in a set: an answer far longer than a page (200,000 rows) took
    // a minute when each row was compared with every row before it. A row without an id counts
    // as one more id: a second such row is not added.
    std::unordered_set<long long> held;
    held.reserve(supplierList.size() + page.size());
    bool holdsRowWithoutId = false;
    for (const SupplierDTO& supplier : supplierList) {
        if (supplier.id)
            held.insert(*supplier.id);
        else
            holdsRowWithoutId = true;
    }
    for (SupplierDTO& supplier : page) {
        const bool known = supplier.id ? !held.insert(*supplier.id).second : std::exchange(holdsRowWithoutId, true);
        if (!known)
            supplierList.push_back(std::move(supplier));
    }
    // The records' texts are shared, not copied: the second list costs a few words a row.
    shownSuppliers.update([this](std::vector<SupplierDTO>& rows) { rows = supplierList; });
    if (ticket.first)
        emit firstPageShown();
}

void SupplierController::reloadOnResult(const QVariant& result)
{
    if (result.isValid() && !result.isNull())
        getSupplierList(true);
}

void SupplierController::openAdd()
{
    if (!DoubleTapGuard::allows())
        return;
    SupplierRouteArgs args;
    args.userDetail = userDetail;
    toolkit::Navigator::instance()
        .toNamed(QString::fromLatin1(SupplierRoutes::add), QVariant::fromValue(args))
        .then(this, [this](const QVariant& result) { reloadOnResult(result); });
}

void SupplierController::openDetail(int row)
{
    if (row < 0 || size_t(row) >= shownSuppliers().size())
        return;
    const std::optional<long long> id = shownSuppliers()[size_t(row)].id;
    if (!id)
        return;  // a row without an id has no supplier to open
    if (!DoubleTapGuard::allows())
        return;
    SupplierRouteArgs args;
    args.supplierId = id;
    args.userDetail = userDetail;
    toolkit::Navigator::instance()
        .toNamed(QString::fromLatin1(SupplierRoutes::detail), QVariant::fromValue(args))
        .then(this, [this](const QVariant& result) { reloadOnResult(result); });
}
