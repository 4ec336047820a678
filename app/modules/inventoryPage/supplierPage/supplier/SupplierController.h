#pragma once

#include "model/SupplierDTO.h"
#include "model/UserDetail.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"
#include "toolkit/TextEditingController.h"
#include "utils/requests/PagedQuery.h"
#include "utils/requests/RecordsAside.h"

#include <optional>
#include <vector>

class HomeController;
namespace toolkit {
class Debouncer;
}

// "/supplier": the tenant's suppliers, twenty a page, searched on the service 400 ms after the
// last change of the search field (sent as typed). A failed first page is asked again every 3 s
// while the list is the current route. Every load carries the query's generation, so a late
// answer of an earlier search or refresh is dropped instead of merged into the new rows, and a
// further page that fails gives its page number back for the next load-more.
class SupplierController : public toolkit::Controller {
    Q_OBJECT
public:
    static constexpr int pageSize = 20;
    static constexpr int searchDelayMs = 400;

    explicit SupplierController(QObject* parent = nullptr);

    HomeController* homeController = nullptr;
    std::optional<UserDetail> userDetail;
    toolkit::TextEditingController searchController;

    // The rows gathered so far, in the order received, each id once.
    std::vector<SupplierDTO> supplierList;
    // What the screen shows: the gathered rows after every successful load.
    Rx<std::vector<SupplierDTO>> shownSuppliers;
    RxBool isLoading {true};
    RxBool loadFailed {false};

    void onInit() override;
    void onClose() override;

    void getUserData();
    // refresh: page 1 anew (the gathered rows are dropped); otherwise the next page, while fewer
    // than the total have been asked for.
    Future<Done> getSupplierList(bool refresh = false);
    // Retry icon, pull-to-refresh and a result of the editor or the detail.
    Future<Done> retryListLoad() { return getSupplierList(true); }
    Future<Done> loadMore() { return getSupplierList(false); }

    // "新增" and a row: the editor or the detail; a result reloads from page 1.
    void openAdd();
    void openDetail(int row);

    int pageNum() const { return m_paging.pageNum(); }
    // Fewer suppliers than the total have been asked for.
    bool hasMore() const { return m_paging.hasMore(); }
    long long total() const { return m_paging.total(); }

signals:
    // A first page has been shown: the list shows its top, where a supplier just saved stands.
    void firstPageShown();

private:
    Json listQuery(const PagedQuery::Ticket& ticket) const;
    bool isCurrent(const PagedQuery::Ticket& ticket) const;
    // Throws on an answer of the wrong shape, which fails the page.
    void takePage(const PagedQuery::Ticket& ticket, const Json& answer, RecordsAside<SupplierDTO>& rows);
    void reloadOnResult(const QVariant& result);

    PagedQuery m_paging {pageSize};
    toolkit::Debouncer* m_searchDebounce = nullptr;
};
