#pragma once

#include "toolkit/Json.h"
#include "toolkit/Rx.h"
#include "widget/OrderListRow.h"
#include "widget/PagedListView.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;
namespace toolkit {
class PageFrame;
}

// The frame of a top-level, day-grouped order list: the title bar with the side menu and the shop
// icon, an optional head (search or filter) and the paged list of day headers and order rows.
// The screen says what each flat entry shows; the page keeps the list in step with `rowsChanged`.
struct OrderListPageSpec {
    QString titleKey;
    QString rowIcon;  // a picture leading every order row; empty: none
    PagedListView::Options list;
    std::function<void(const Json& shop)> onShopPicked;  // the shop is applied already
    const RxNotifier* rowsChanged = nullptr;
    std::function<int()> count;
    std::function<int()> takeChangedFrom;  // the first entry that changed other than by appending
    std::function<bool(int)> isHeader;
    std::function<QString(int)> headerText;
    std::function<OrderListRow::Fields(int)> rowFields;
    std::function<void(int)> onRowActivated;  // none: a tap only shades the row
};

class OrderListPage : public QWidget {
    Q_OBJECT
public:
    explicit OrderListPage(OrderListPageSpec spec, QWidget* parent = nullptr);

    toolkit::PageFrame* frame() const { return m_frame; }
    PagedListView* listView() const { return m_list; }
    // Replaces the head over the list (none: no head).
    void setHead(QWidget* head);

private:
    OrderListPageSpec m_spec;
    toolkit::PageFrame* m_frame = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_head = nullptr;
    PagedListView* m_list = nullptr;
};
