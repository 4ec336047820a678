#pragma once

#include "model/UserDetail.h"
#include "toolkit/Json.h"

#include <QString>

#include <QVariant>

#include <optional>
#include <vector>

// What a paged list request needs to know; the kind turns it into the service's body.
struct InventoryListQuery {
    int pageNum = 1;
    int pageSize = 50;
    QString search;  // already trimmed
    const Json& shop;
    const std::optional<UserDetail>& user;
    int part = 0;                 // which of a merged list's requests (0 first, 1 second)
    std::optional<int> status {};  // the status menu's chosen value; none: all statuses
};

// The keys every paged list body starts with, in the service's order: pageNum, pageSize,
// search and shopIds (the one shop). Defined in StockChangeDocs.cpp.
Json pagedListBodyHead(const InventoryListQuery& query);

// One row of an inventory document list: what the list shows and hands to the detail page.
struct InventoryListRow {
    std::optional<long long> id;
    QString code;
    qint64 time = 0;  // seconds since the epoch: the day it is grouped under, the time it shows
    // The value the status menu tests (a document's status, or its type where the menu is by type).
    std::optional<long long> status {};
    bool hasTime = true;  // false: no day to group it under; it goes into a last group of its own
};

class InventoryListController;
class InventoryListView;

// One entry of a list's status menu: the label key and the value it stands for; `all` keeps every row.
struct InventoryStatusChoice {
    static constexpr int all = -1;
    const char* labelKey;
    int value;
};

// What tells one inventory document list (goods receipts, losses, purchase orders, …) from
// another. Each list screen is a const instance of this; the controller and view are shared.
struct InventoryDocKind {
    enum class AfterEditor {
        Reload,         // a result reloads the list from page 1
        ReloadTwice,    // a result reloads it, and once more a pause after that load
        Nothing,        // the list stays as it is
        ReloadLoaded,   // ServerPages: every page loaded so far again, in one request
    };
    enum class Flavour {
        ServerPages,    // pages of 50 asked for as the user scrolls; the search is sent to the service
        LoadedAtOnce,   // one request of up to 100 rows (or two merged), filtered and searched here
    };
    // How a day header is drawn.
    enum class DayHeader {
        GreyBand,       // the day label in grey on the page's grey band
        GreyRuled,      // the same with a thin grey line under it
        BrandRuled,     // the label in the brand blue, a thin grey line under it
        AccentRuled,    // the label in the accent orange, a thin grey line under it
    };
    enum class Order {
        Arrival,        // rows (and so days) in the order the answers hold them
        NewestFirst,    // rows sorted by time, newest first (two merged answers need it; with
                        // ServerPages every loaded page is sorted again as one)
    };

    const char* route;          // the list's own route: the automatic retry runs only while it is current
    const char* listPath;       // POST path of the list
    // The request body in the service's key order.
    Json (*listBody)(const InventoryListQuery& query);
    // Reads one element of the answer's data.list; throws on a row of the wrong shape, which fails the page.
    InventoryListRow (*readRow)(const Json& element);
    const char* titleKey;
    const char* searchHintKey;
    int pullMs;                 // how long a pull keeps its indicator turning
    const char* editorRoute;
    const char* detailRoute;
    const char* detailIdKey;    // route argument of the detail: the row's id
    bool rowTapGuarded;
    bool addGuarded;
    AfterEditor afterEditor;

    // ---- Optional: what only some lists have (the defaults are the goods receipt list's). ----
    Flavour flavour = Flavour::ServerPages;
    // LoadedAtOnce: how many requests make the list (1, or 2 merged); each body sees its `part`.
    int listRequests = 1;
    int wholeListSize = 100;    // LoadedAtOnce: the one page asked for
    Order order = Order::Arrival;
    // A status menu in the head, its first entry the one for all; empty: the head is the search
    // field alone. With a menu the search field shows only after the search icon is tapped.
    std::vector<InventoryStatusChoice> statusMenu = {};
    // LoadedAtOnce: a status choice filters at once; this also loads the list again.
    // (ServerPages always loads again: the status is sent.)
    bool statusChoiceReloads = true;
    bool headTapsGuarded = false;   // the search icon and the search field's close icon
    // LoadedAtOnce: a load that succeeds while a search text stands shows that search's result
    // (else it shows the status filter's rows until the search text changes).
    bool searchAfterLoad = true;
    bool autoRetry = true;          // a failed answer retries after 3 s while the route is current
    // An answer without a list under "data" → "list" (none, or null) cannot be read and fails the
    // load; else it reads as an empty list.
    bool listRequired = false;
    // With `autoRetry`: an answer that cannot be read (no list, a row of the wrong shape) retries
    // too, as a refused one does; else it shows the retry icon and waits for a tap.
    bool retryUnreadable = false;
    int editorSecondReloadMs = 200; // ReloadTwice after the editor: the pause before the second load
    AfterEditor afterDetail = AfterEditor::Nothing;
    int detailSecondReloadMs = 0;   // ReloadTwice after the detail: the pause before the second load
    // The detail's route arguments; none: {detailIdKey: the row's id}.
    QVariant (*detailArgs)(const InventoryListRow& row, const InventoryListController& list) = nullptr;
    bool rowShowsTime = true;       // a row shows its time of day under its code
    // Whether an empty list can be pulled to load again (else only the shop icon or a saved
    // document reloads it).
    bool pullWhenEmpty = true;
    // LoadedAtOnce, NewestFirst: a status choice among these lists its days in the order the
    // answers first name them, each day's rows still newest first.
    std::vector<int> arrivalDayStatuses = {};
    DayHeader dayHeader = DayHeader::GreyBand;
    // Rows are grouped by their time value itself, not by its day: documents of one day with
    // different times each get a header (all naming that day).
    bool groupsByTimeValue = false;
    // The add button as this plain 40 x 40 add image (its own blue circle drawn in it); none: the
    // round blue button.
    const char* addImage = nullptr;
    // Takes the add button's tap instead of opening the editor at once (a choice first); it ends
    // with `InventoryListView::openEditor`.
    void (*onAdd)(InventoryListView& view) = nullptr;
};

#include <QMetaType>

// What a list hands the editor it opens.
struct InventoryEditorArgs {
    std::optional<UserDetail> userDetail;
    Json shopDetail = Json::object();
    std::optional<int> type {};  // the document type, where the list lets the user choose it
};
Q_DECLARE_METATYPE(InventoryEditorArgs)
