/*
 * Shows the modifier groups as a scrolling list, either as a page of its own with a title bar or
 * bare for embedding in a pane. Both forms use the same hPage(), so they differ only in the frame
 * around it. The controller's `batchList` drives the content: a change sets the row count, and the
 * list obtains its row widgets from itemWidget(). Activating a row goes back to the controller,
 * which opens the editor.
 */
#include "modules/goodsManagement/ingredient/ingredientListPage/views/IngredientListPageView.h"

#include "modules/goodsManagement/CatalogueLayout.h"
#include "modules/goodsManagement/ingredient/ingredientListPage/controllers/IngredientListPageController.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ReorderableList.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "widget/AppButtons.h"
#include "widget/NameListRow.h"

#include <QVBoxLayout>


IngredientListPageView::IngredientListPageView(QWidget* parent, CatalogueLayout::ListPlace place) : QWidget(parent)
{
    c = toolkit::find<IngredientListPageController>();
    setObjectName(QStringLiteral("ingredientListPage"));
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the white set below would not appear.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#ingredientListPage{background:white;}"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Only the routed page has a back arrow and an add button; embedded, the list brings neither,
    // so the surrounding page has to offer them if they are wanted.
    if (place == CatalogueLayout::ListPlace::Route) {
        auto* frame = new toolkit::PageFrame(this);
        frame->setTitle(tr_(QStringLiteral("配料列表")));
        frame->setLeading(toolkit::PageFrame::Leading::Back);
        QPushButton* add = AppButtons::titleAction(tr_(QStringLiteral("添加1")), QStringLiteral("ingredientAdd"), frame);
        connect(add, &QPushButton::clicked, this, [this] { c->addBatch(); });
        frame->addAction(add);
        frame->setBody(hPage());
        layout->addWidget(frame);
    } else {
        layout->addWidget(hPage());
    }
}

QWidget* IngredientListPageView::hPage()
{
    m_list = new toolkit::ReorderableList;
    // The list type supports dragging, but this page has no handler that would store a new order.
    m_list->setReorderable(false);
    m_list->setObjectName(QStringLiteral("ingredientList"));
    m_list->setAccessibleName(tr_(QStringLiteral("配料列表")));
    m_list->setStyleSheet(QStringLiteral("QScrollArea{background:white;} #reorderableRows{background:white;}"));
    // The factory is set before the row count is observed, so the list already knows how to build
    // rows when it gets a count.
    m_list->setRowFactory([this](int row) { return itemWidget(row); });
    connect(m_list, &toolkit::ReorderableList::activated, this, [this](int row) { c->openRow(row); });
    toolkit::observe(m_list, {&c->batchList}, [this] { m_list->setRowCount(int(c->batchList().size())); });
    return m_list;
}

// Reads the entry by index without a check, relying on the row count having been taken from the
// same `batchList`.
QWidget* IngredientListPageView::itemWidget(int row)
{
    const Json entry = c->batchList()[size_t(row)];
    const QString name = JsonUtil::displayText(entry.value("name", Json()));
    const QString options = JsonUtil::displayText(entry.value("batching_detail_name", Json()));
    const NameListRow shown = makeNameListRow(QStringLiteral("ingredientRow"), name, options);
    auto* item = shown.widget;
    // Name and options are joined into one accessible name, so a screen reader can announce the
    // row as a single item.
    item->setAccessibleName(toolkit::spokenJoin({name, options}));
    shown.name->setObjectName(QStringLiteral("ingredientName"));
    shown.detail->setObjectName(QStringLiteral("ingredientOptions"));
    return item;
}
