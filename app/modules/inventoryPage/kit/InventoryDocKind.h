#pragma once

#include "model/UserDetail.h"
#include "toolkit/Json.h"

#include <QString>

#include <optional>

// What a paged list request needs to know; the kind turns it into the service's body.
struct InventoryListQuery {
    int pageNum = 1;
    int pageSize = 50;
    QString search;  // already trimmed
    const Json& shop;
    const std::optional<UserDetail>& user;
};

// One row of an inventory document list: what the list shows and hands to the detail page.
struct InventoryListRow {
    std::optional<long long> id;
    QString code;
    qint64 time = 0;  // seconds since the epoch: the day it is grouped under, the time it shows
};

// What tells one inventory document list (goods receipts, losses, purchase orders, …) from
// another. Each list screen is a const instance of this; the controller and view are shared.
struct InventoryDocKind {
    enum class AfterEditor {
        Reload,         // a result reloads the list from page 1
        ReloadTwice,    // a result reloads it, and once more 200 ms after that load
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
};

#include <QMetaType>

// What a list hands the editor it opens.
struct InventoryEditorArgs {
    std::optional<UserDetail> userDetail;
    Json shopDetail = Json::object();
};
Q_DECLARE_METATYPE(InventoryEditorArgs)
