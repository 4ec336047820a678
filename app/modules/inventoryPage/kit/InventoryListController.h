#pragma once

#include "model/UserDetail.h"
#include "modules/inventoryPage/kit/InventoryDocKind.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"
#include "toolkit/TextEditingController.h"
#include "utils/dates/DayGroups.h"
#include "utils/requests/PagedQuery.h"

#include <optional>
#include <vector>

class HomeController;
namespace toolkit {
class Debouncer;
}

// An inventory document list: the current shop's documents of one kind, grouped under day headers
// in the order the days first arrive, retried every 3 s after a failed load while the list is the
// current route. Two flavours (`InventoryDocKind::flavour`):
// - ServerPages: pages of 50 as the user scrolls, searched on the service 400 ms after the last
//   change of the search field (caret moves count), the status menu's value sent;
// - LoadedAtOnce: one request of up to 100 rows (or two merged), filtered by the status menu and
//   searched by code (case-sensitive, as typed) here at once, without asking the service again.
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
    // The status menu's chosen value (`InventoryStatusChoice::all` for every status).
    RxInt statusChoice {InventoryStatusChoice::all};
    // The head shows the search field instead of the status menu (lists with a status menu).
    RxBool isSearching {false};

    void onInit() override;
    void onClose() override;

    // The first page, from scratch (search change, pull, retry, shop change, a saved document).
    Future<Done> getList();
    void retryListLoad() { getList(); }
    // The next page, when none is loading and the last page was full.
    Future<Done> loadMore();
    // Makes `shop` the current shop of the application and reloads.
    void applyShop(const Json& chosen);
    // A status menu choice: LoadedAtOnce filters at once (and reloads if the kind says so);
    // ServerPages loads page 1 of that status.
    void chooseStatus(int value);
    // The search icon and the close icon of a head with a status menu; closing clears the text.
    void openSearch();
    void closeSearch();

    int pageNum() const { return m_paging.pageNum(); }
    // The documents grouped by day: a header per day, the day's rows under it.
    const DayGroups<InventoryListRow>& groups() const { return m_groups; }
    // The header of the group of a flat entry: its day with the weekday.
    QString headerOf(int flatEntry) const;
    int rowCount() const { return m_rowCount; }
    // The first grouped entry that changed other than by appending, since the last call.
    int takeGroupsChangedFrom() { return m_groups.takeChangedFrom(); }
    // The editor came back: a result reloads the list (twice for the goods receipts).
    void afterEditor(const QVariant& result);
    // The detail came back: the kind's `afterDetail`, whatever the result.
    void afterDetail();
    // ServerPages: every page loaded so far again in one request (page 1, pages × 50 rows); a
    // page being loaded does not count and its answer is dropped. A failure keeps the rows and
    // says nothing. Nothing while a fresh load runs.
    Future<Done> refreshLoadedPages();
    // LoadedAtOnce: every row of the last load, in the kind's order.
    const std::vector<InventoryListRow>& loadedRows() const { return m_loaded; }

private:
    Json listRequestBody(const PagedQuery::Ticket& ticket) const;
    bool isCurrent(const PagedQuery::Ticket& ticket) const;
    void takePage(const PagedQuery::Ticket& ticket, const Json& answer);
    std::vector<InventoryListRow> readRows(const Json& answer) const;
    Future<Json> requestWholeList(const PagedQuery::Ticket& ticket) const;
    void takeWholeList(const Json& answer);
    // LoadedAtOnce: groups the loaded rows that the search text (or, with none, the status) keeps.
    void regroup(bool withSearch);
    void reloadTwice(int pauseMs);
    // ServerPages, newest first: all loaded pages sorted again as one list and grouped.
    void regroupLoadedPages();
    // The group a row joins: its day, or with `groupsByTimeValue` its time value.
    QString groupKeyOf(const InventoryListRow& row) const;
    static QString dayOf(const InventoryListRow& row);
    bool loadsAtOnce() const { return kind.flavour == InventoryDocKind::Flavour::LoadedAtOnce; }

    PagedQuery m_paging {pageSize};
    toolkit::Debouncer* m_searchDebounce = nullptr;
    DayGroups<InventoryListRow> m_groups;
    std::vector<InventoryListRow> m_loaded;
    std::vector<InventoryListRow> m_arrived;  // the loaded rows as the answers held them (arrivalDayStatuses)
    int m_rowCount = 0;
    std::optional<PagedQuery::Ticket> m_nextInFlight;
    bool m_refreshingLoaded = false;
};
