/*
 * Configures the shared list for production and disassembly documents and supplies the functions
 * its table points to. When the list loads, listBody builds the body for one type and readRow
 * turns a returned element into a row. A row leads through detailArgs to the detail page, while
 * the add button leads through chooseTypeThenAdd to the editor. The type chosen there stays in
 * newDocumentType, so the next dialog starts on it.
 */
#include "modules/inventoryPage/productPage/product/ProductController.h"

#include "model/JsonRead.h"
#include "modules/inventoryPage/kit/InventoryListView.h"
#include "toolkit/Translations.h"
#include "utils/json/JsonMembers.h"
#include "widget/RadioChoiceDialog.h"

#include <QPointer>

const InventoryDocKind ProductController::pageKind {
    .route = "/product",
    .listPath = "/m/app/stockProduce/list",
    .listBody = &ProductController::listBody,
    .readRow = &ProductController::readRow,
    .titleKey = "生产/拆卸1",
    .searchHintKey = "搜索15",
    .pullMs = 1000,
    .editorRoute = "/product-new",
    .detailRoute = "/product-detail",
    .detailIdKey = "id",
    .rowTapGuarded = true,
    .addGuarded = true,
    .afterEditor = InventoryDocKind::AfterEditor::Reload,
    .flavour = InventoryDocKind::Flavour::LoadedAtOnce,
    .listRequests = 2,
    .wholeListSize = 100,
    .order = InventoryDocKind::Order::NewestFirst,
    .statusMenu = {{"所有类型4", InventoryStatusChoice::all}, {"生产", production}, {"拆卸2", disassembly}},
    .statusChoiceReloads = false,
    .headTapsGuarded = true,
    // A reload while a search text stands shows the type's documents until the text changes.
    .searchAfterLoad = false,
    .autoRetry = false,
    .afterDetail = InventoryDocKind::AfterEditor::Nothing,
    .detailArgs = &ProductController::detailArgs,
    .pullWhenEmpty = false,
    // The disassembly documents keep their days in the order the service lists them.
    .arrivalDayStatuses = {disassembly},
    .dayHeader = InventoryDocKind::DayHeader::GreyRuled,
    .addImage = "images/3.0x/icon_refund_add3x.png",
    .onAdd = &ProductController::chooseTypeThenAdd,
};

Json ProductController::listBody(const InventoryListQuery& query)
{
    using JsonMembers::member;
    Json body = Json::object();
    body["pageNum"] = query.pageNum;
    body["pageSize"] = query.pageSize;
    body["search"] = "";  // the search runs on the loaded documents
    body["shopIds"] = Json::array({member(query.shop, "shopId")});
    // Without a user or a tenant id the key is still sent, holding null.
    body["sysTenantId"] = query.user && query.user->sysTenantId ? Json(*query.user->sysTenantId) : Json();
    body["setAreaId"] = member(query.shop, "setAreaId");
    // Part 0 asks for type 1 and any other part for type 2, which is why the table sets
    // listRequests to 2.
    body["type"] = query.part == 0 ? production : disassembly;
    return body;
}

InventoryListRow ProductController::readRow(const Json& element)
{
    const std::optional<long long> createTime = JsonRead::integer(element, "createTime");
    if (!createTime)
        throw JsonRead::ParseError("document without createTime");  // it has no day to be listed under
    // Unlike createTime, the other values may be absent: id and status then stay empty and code
    // becomes an empty string.
    InventoryListRow row;
    row.id = JsonRead::integer(element, "id");
    row.code = JsonRead::text(element, "code").value_or(QString());
    row.time = *createTime;
    row.status = JsonRead::integer(element, "type");
    return row;
}

// An empty id or type goes out as null. ProductDetailController shows the production title only
// for the integer 1, so a null type gets the disassembly title.
QVariant ProductController::detailArgs(const InventoryListRow& row, const InventoryListController&)
{
    Json args = Json::object();
    args["id"] = row.id ? Json(*row.id) : Json();
    args["type"] = row.status ? Json(*row.status) : Json();
    return QVariant::fromValue(args);
}

void ProductController::chooseTypeThenAdd(InventoryListView& view)
{
    QPointer<ProductController> list(static_cast<ProductController*>(view.controller()));
    RadioChoiceDialogOptions options;
    options.title = tr_(QStringLiteral("类型"));
    options.choices = {{production, tr_(QStringLiteral("生产"))}, {disassembly, tr_(QStringLiteral("拆卸2"))}};
    options.current = list->newDocumentType;
    options.confirmKey = QStringLiteral("确定24");
    options.dismissible = false;
    options.guarded = true;
    // Stores the choice as it changes, so it is remembered even when the dialog ends without a
    // confirmed value.
    options.changed = [list](const QVariant& value) {
        if (list)
            list->newDocumentType = value.toInt();
    };
    // The list or the page can be destroyed while the dialog is open, so both are held weakly and
    // tested before use.
    QPointer<InventoryListView> page(&view);
    RadioChoiceDialog::show(options).then(&view, [list, page](const QVariant& value) {
        // An invalid value carries no chosen type, so no editor opens.
        if (!list || !page || !value.isValid())
            return;
        list->newDocumentType = value.toInt();
        // The type in these arguments decides whether ProductNewController starts as a production
        // or a disassembly editor.
        page->openEditor(QVariant::fromValue(InventoryEditorArgs {list->userDetail, list->shop, value.toInt()}));
    });
}
