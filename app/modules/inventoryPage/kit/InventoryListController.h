#pragma once

#include "model/UserDetail.h"
#include "modules/inventoryPage/kit/InventoryDocKind.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"
#include "toolkit/TextEditingController.h"
#include "utils/DayGroups.h"
#include "utils/PagedQuery.h"

#include <optional>
#include <vector>

class HomeController;
namespace toolkit {
class Debouncer;
}

// An inventory document list: the current shop's documents of one kind, in server pages of 50,
// grouped under day headers in the order the days first arrive, searched on the service 400 ms
// after the last change of the search field, retried every 3 s after a failed first page while
// the list is the current route.
class InventoryListController : public toolkit::Controller {
    Q_OBJECT
public:
    static constexpr int pageSize = 50;
    static constexpr int searchDelayMs = 400;

    explicit InventoryListController(const InventoryDocKind& kind, QObject* parent = nullptr);

    const InventoryDocKind& kind;
    HomeController* homeController = nullptr;
    std::optional<UserDetail> userDetail;
    // The shop the list shows: {setAreaId, setAreaName, shopId, shopName}.
    Json shop = Json::object();
    toolkit::TextEditingController searchController;

    RxBool isLoading {true};
    RxBool loadFailed {false};
    RxBool isLoadingMore {false};
    RxBool hasMore {true};
    RxInt listVersion {0};  // raised by every regrouping

    void onInit() override;
    void onClose() override;

    // The first page, from scratch (search change, pull, retry, shop change, a saved document).
    Future<Done> getList();
    void retryListLoad() { getList(); }
    // The next page, when none is loading and the last page was full.
    Future<Done> loadMore();
    // Makes `shop` the current shop of the application and reloads.
    void applyShop(const Json& chosen);

    int pageNum() const { return m_paging.pageNum(); }
    // The documents grouped by day: a header per day, the day's rows under it.
    const DayGroups<InventoryListRow>& groups() const { return m_groups; }
    int rowCount() const { return m_rowCount; }
    // The first grouped entry that changed other than by appending, since the last call.
    int takeGroupsChangedFrom() { return m_groups.takeChangedFrom(); }
    // The editor came back: a result reloads the list (twice for the goods receipts).
    void afterEditor(const QVariant& result);

private:
    Json listRequestBody(const PagedQuery::Ticket& ticket) const;
    bool isCurrent(const PagedQuery::Ticket& ticket) const;
    void takePage(const PagedQuery::Ticket& ticket, const Json& answer);

    PagedQuery m_paging {pageSize};
    toolkit::Debouncer* m_searchDebounce = nullptr;
    DayGroups<InventoryListRow> m_groups;
    int m_rowCount = 0;
};
