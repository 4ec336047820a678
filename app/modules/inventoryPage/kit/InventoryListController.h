#pragma once

#include "model/UserDetail.h"
#include "modules/inventoryPage/kit/InventoryDocKind.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"
#include "toolkit/TextEditingController.h"
#include "utils/ZorvQueryGuard.h"

#include <QTimer>

#include <optional>
#include <vector>

class HomeController;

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

    // A line of the list as shown: a day header or a document.
    struct ShownRow {
        bool header = false;
        QString text;  // the day label of a header
        int row = -1;  // index into rows() of a document
    };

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
    int pageNum = 1;

    void onInit() override;
    void onClose() override;

    // The first page, from scratch (search change, pull, retry, shop change, a saved document).
    Future<Done> getList();
    void retryListLoad() { getList(); }
    // The next page, when none is loading and the last page was full.
    Future<Done> loadMore();
    // Makes `shop` the current shop of the application and reloads.
    void applyShop(const Json& chosen);

    Json listRequestBody() const;
    const std::vector<InventoryListRow>& rows() const { return m_rows; }
    const std::vector<ShownRow>& shownRows() const { return m_shown; }
    int dayCount() const { return m_dayCount; }
    bool isSearchPending() const { return m_searchDebounce.isActive(); }

private:
    bool isCurrent(int generation) const;
    void takePage(const Json& answer, bool append);
    void changeData();

    ZorvQueryGuard m_queryGuard;
    QTimer m_searchDebounce;
    std::vector<InventoryListRow> m_rows;
    std::vector<ShownRow> m_shown;
    int m_dayCount = 0;
};
