/*
 * Lays out an order list screen from a spec: a title bar with the drawer and the shop action, over
 * a column that holds an optional head and the paged list. The list asks the spec's callbacks for
 * row kinds and texts, and a change of `rowsChanged` makes it show the rows anew. `setHead` places
 * a row above the list, and `searchRow` builds such a row on top of `headRow`. `openDetail` opens
 * an order's route and passes its result back.
 */
#include "widget/OrderListPage.h"

#include "constant/FontStyleConstant.h"
#include "toolkit/FocusTools.h"
#include "toolkit/IconButton.h"
#include "toolkit/Navigator.h"
#include "toolkit/PageFrame.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextEditingController.h"
#include "toolkit/TextField.h"
#include "toolkit/Translations.h"
#include "widget/AppImage.h"
#include "widget/NavigationDrawer.h"
#include "widget/ShopTitleAction.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

// The parameter is moved into `m_spec`, so everything below has to read the member. The row
// callbacks capture `this` and look the spec up at the time of the call.
OrderListPage::OrderListPage(OrderListPageSpec spec, QWidget* parent) : QWidget(parent), m_spec(std::move(spec))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new toolkit::PageFrame(this);
    m_frame->setTitle(tr_(m_spec.titleKey));
    m_frame->titleLabel()->setFont(FontStyleConstant::fontStylew600_18());
    m_frame->setDrawer([] { return new NavigationDrawer; });
    m_frame->setLeading(toolkit::PageFrame::Leading::Menu);
    // A copy, so that the picker's callback does not depend on this page; it may be empty, and a
    // pick then does nothing here.
    auto onPicked = m_spec.onShopPicked;
    auto picked = [onPicked](const Json& shop) {
        if (onPicked)
            onPicked(shop);
    };
    m_frame->addAction(m_spec.pickerShop ? ShopTitleAction::create(this, m_spec.pickerShop, picked)
                                         : ShopTitleAction::create(this, picked));
    layout->addWidget(m_frame);

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("orderListBody"));
    body->setAttribute(Qt::WA_StyledBackground);
    body->setStyleSheet(QStringLiteral("#orderListBody { background: white; }"));
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_list = new PagedListView(m_spec.list, body);
    m_list->list()->setAccessibleName(tr_(m_spec.titleKey));
    m_column->addWidget(m_list, 1);
    m_frame->setBody(body);

    toolkit::ListContainer::RowDelegate rows;
    // Kind 0 is a day header and kind 1 an order. `heading` and `create` below count on the same
    // numbers.
    rows.kind = [this](int row) { return m_spec.isHeader(row) ? 0 : 1; };
    // A day header opens nothing: the keys go from order to order, a reader hears the day.
    rows.heading = [](int kind) { return kind == 0; };
    const QString icon = m_spec.rowIcon;
    // Only the kind is known here, so the widget is made without texts; `bind` fills it in for a
    // given row.
    rows.create = [icon](int kind) -> QWidget* {
        if (kind == 0)
            return new OrderDayHeader;
        return new OrderListRow(icon);
    };
    rows.bind = [this](QWidget* w, int row) {
        if (auto* header = qobject_cast<OrderDayHeader*>(w))
            header->setDay(m_spec.headerText(row));
        else if (auto* order = qobject_cast<OrderListRow*>(w))
            order->setFields(m_spec.rowFields(row));
    };
    // The delegate has to be in place before the observer at the end can call `showRows`.
    m_list->setDelegate(rows);
    // Rows that open nothing keep their press shade, but a reader is offered no press on them.
    m_list->list()->setRowsOpen(bool(m_spec.onRowActivated));
    // Headers are filtered out here as well, so `onRowActivated` only gets rows that are orders.
    connect(m_list->list(), &toolkit::ListContainer::rowActivated, this, [this](int row) {
        if (m_spec.onRowActivated && !m_spec.isHeader(row))
            m_spec.onRowActivated(row);
    });
    toolkit::observe(this, {m_spec.rowsChanged}, [this] { m_list->showRows(m_spec.count(), m_spec.takeChangedFrom()); });
}

// Replaces the row above the list, and null just removes it. The page takes over the new head and
// schedules the old one for deletion, so callers must not keep using a head they have replaced.
void OrderListPage::setHead(QWidget* head)
{
    if (m_head) {
        m_column->removeWidget(m_head);
        m_head->deleteLater();
    }
    m_head = head;
    if (head) {
        // Inserting also makes the head a child of the body, beside `m_list`; `stackUnder` works
        // only between siblings.
        m_column->insertWidget(0, head);
        // The search or filter row stands above the list: Tab reaches it first, and a screen
        // reader going through the page meets it first (the tree lists children in their order).
        head->stackUnder(m_list);
        toolkit::orderTabStops({head, m_list});
    }
}

// Opens `route` with the order id as its argument and runs `closed` with the result when that is
// delivered. `closed` is called unchecked, so it must not be empty.
void OrderListPage::openDetail(QObject* owner, const QString& route, const std::optional<QString>& orderId,
                               std::function<void(const QVariant& result)> closed)
{
    Json args = Json::object();
    // The key is present even without an id: "17" gives the text "17", no id gives a default Json
    // value.
    args["orderId"] = orderId ? Json(orderId->toStdString()) : Json();
    // The owner can be destroyed while the detail is open. The guard is then null and `closed`,
    // which may use the owner, is not run.
    QPointer<QObject> guard(owner);
    toolkit::Navigator::instance().toNamed(route, QVariant::fromValue(args)).then(owner, [guard, closed](const QVariant& result) {
        if (guard)
            closed(result);
    });
}

// Makes an empty row without a parent and hands its layout out through `layout`, which must not be
// null. The caller fills the layout and places the row.
QWidget* OrderListPage::headRow(const QString& name, QHBoxLayout** layout)
{
    auto* row = new QWidget;
    row->setObjectName(name);
    row->setAttribute(Qt::WA_StyledBackground);
    // Keyed by the row's name, so the border is not repeated on the widgets put inside.
    row->setStyleSheet(QStringLiteral("#%1 { background: white; border-bottom: 1px solid #E5E5E5; }").arg(name));
    // A minimum rather than a fixed height lets the row grow with taller content.
    row->setMinimumHeight(toolkit::scaledHeight(50));
    *layout = new QHBoxLayout(row);
    (*layout)->setContentsMargins(toolkit::scaledWidth(16), 0, toolkit::scaledWidth(16), 0);
    return row;
}

// Fills a `headRow` with a field bound to `text` and a close icon. The controller belongs to the
// caller. Nothing here empties the text or takes the row away on close; `onClose` has to do what
// is wanted.
QWidget* OrderListPage::searchRow(const QString& name, toolkit::TextEditingController* text, std::function<void()> onClose)
{
    using toolkit::scaledWidth;
    QHBoxLayout* layout = nullptr;
    QWidget* row = headRow(name, &layout);
    auto* field = new toolkit::TextField(row);
    field->setObjectName(QStringLiteral("orderSearchField"));
    field->setAccessibleName(tr_(QStringLiteral("搜索17")));
    field->setPlaceholderText(tr_(QStringLiteral("搜索17")));
    field->setFont(FontStyleConstant::fontStylew400_16());
    field->setFrame(false);
    toolkit::bindTextField(field, text);
    // The stretch gives the field all the spare width and keeps the close icon at the trailing
    // end.
    layout->addWidget(field, 1);
    auto* close = new toolkit::IconButton(
        QIcon(AppImage::pixmap(QStringLiteral("./images/3.0x/close_icon3x.png"), QSize(scaledWidth(16), scaledWidth(16)), 2.0)),
        tr_(QStringLiteral("取消15")), std::move(onClose), row);
    close->setObjectName(QStringLiteral("orderSearchClose"));
    close->setIconEdge(scaledWidth(16));
    layout->addWidget(close);
    return row;
}
