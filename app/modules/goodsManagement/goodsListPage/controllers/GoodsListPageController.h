#pragma once

#include "model/goodsMModel/GoodsListItemModel.h"
#include "model/goodsMModel/GoodsType.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"
#include "toolkit/TextEditingController.h"

#include <QString>

#include <optional>
#include <vector>

class HomeController;

// "/goods-list-page" and the index's goods pane: the current shop's goods 40 to a page, with a
// category filter and a search. The list holds a window of one page, or of a full page and a
// short last one (at most 79 rows): a pull past the end moves the window on, a pull past the
// top moves it back. Items mode opens the goods editor, prices mode the price editor.
class GoodsListPageController : public toolkit::Controller {
    Q_OBJECT
public:
    static constexpr int pageSize = 40;
    enum LoadKind { Previous = 0, Same = 1, Next = 2, First = 3 };

    explicit GoodsListPageController(QObject* parent = nullptr);

    HomeController* homeController = nullptr;
    Rx<std::vector<GoodsType>> categories;
    RxInt categoryIndex {0};
    Rx<std::vector<GoodsListItemModel>> itemList;
    int page = 0;  // 0-based, the page last requested
    // Where the first row shown stands in the whole list (0-based): the keys move across page
    // turns by it.
    int windowFirst = 0;
    RxBool loading {false};
    RxBool loadFailed {false};
    RxBool searching {false};
    Rx<QString> queryText;
    int listMode = 1;  // 1 items, 2 prices
    bool busy = false;
    bool pagingAttached = false;
    // The body's switch, which applies only while no row is shown: rows stay on screen during a
    // load and after a failed one.
    RxBool emptyLoading {false};
    RxBool emptyFailed {false};
    toolkit::TextEditingController searchText;

    void onInit() override;
    Future<Done> initData();
    Future<Done> getType();
    Future<Done> getDBData(int loadKind);
    Future<Done> toPage(int direction);
    void retryListLoad();
    void searchTextChange(const QString& text);
    void commodityClassChange(const GoodsType& type);
    void openSearch();
    void closeSearch();
    // Opens the editor of the row (items mode) or its price editor; the list reloads its page
    // when that route closes.
    void openRow(int row);
    void addGoods();

    static std::vector<GoodsListItemModel> takePage(const std::vector<GoodsListItemModel>& rows);
    Json listBody() const;
    QString title() const;

signals:
    // The list should show its first row (after a page turn, a search or a category choice).
    void jumpToTop();

private:
    // The list request for the 0-based page `pageIndex`, with the current filter and search.
    Future<Json> postPage(int pageIndex) const;
    // The first 40 rows of a list answer; none when it is refused or cannot be read.
    static std::optional<std::vector<GoodsListItemModel>> readFront(const Json& answer);
    void updateEmptyState();
    void reloadAfter(Future<QVariant> closed);
};
