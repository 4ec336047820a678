#pragma once

#include "toolkit/Json.h"
#include "toolkit/Rx.h"
#include "utils/requests/ShopBoundListLoad.h"
#include "widget/OrderListRow.h"
#include "widget/PagedListView.h"

#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QVBoxLayout;
namespace toolkit {
class PageFrame;
class TextEditingController;
}

// The frame of a top-level, day-grouped order list: the title bar with the side menu and the shop
// icon, an optional head (search or filter) and the paged list of day headers and order rows.
// The screen says what each flat entry shows; the page keeps the list in step with `rowsChanged`.
struct OrderListPageSpec {
    QString titleKey;
    QString rowIcon;  // a picture leading every order row; empty: none
    PagedListView::Options list;
    std::function<void(const Json& shop)> onShopPicked;  // the shop is applied already
    std::function<Json()> pickerShop;                    // the shop the picker opens on; none: the current one
    const RxNotifier* rowsChanged = nullptr;
    std::function<int()> count;
    std::function<int()> takeChangedFrom;  // the first entry that changed other than by appending
    std::function<bool(int)> isHeader;
    std::function<QString(int)> headerText;
    std::function<OrderListRow::Fields(int)> rowFields;
    std::function<void(int)> onRowActivated;  // none: a tap only shades the row

    // The list part from an order list's state: its flags, the retry icon and the pull run `fresh`,
    // load-more at the very end of the list, and the day groups as the entries.
    template <class Row, class Answer>
    void followDayList(ShopBoundDayList<Row, Answer>& state, std::function<Future<Done>()> fresh,
                       PagedListView::PullEnd pullEnd = PagedListView::PullEnd::AtOnce)
    {
        auto* s = &state;
        list.loading = &state.loading;
        list.failed = &state.failed;
        list.retry = [fresh] { fresh(); };
        list.refresh = fresh;
        list.pullEnd = pullEnd;
        list.loadMore = [s] { return s->loadMore(); };
        list.hasMore = [s] { return s->paging.hasMore(); };
        list.loadThreshold = 0;
        rowsChanged = &state.groupsVersion;
        count = [s] { return s->groups.size(); };
        takeChangedFrom = [s] { return s->groups.takeChangedFrom(); };
        isHeader = [s](int i) { return s->groups.entry(i).kind == DayGroups<Row>::Kind::Header; };
    }
};

class OrderListPage : public QWidget {
    Q_OBJECT
public:
    explicit OrderListPage(OrderListPageSpec spec, QWidget* parent = nullptr);

    toolkit::PageFrame* frame() const { return m_frame; }
    PagedListView* listView() const { return m_list; }
    // Replaces the head over the list (none: no head).
    void setHead(QWidget* head);

    // Opens the detail `route` of the order `orderId` ({"orderId"}); `closed` gets the detail's
    // result while `owner` (the list's controller) lives.
    static void openDetail(QObject* owner, const QString& route, const std::optional<QString>& orderId,
                           std::function<void(const QVariant& result)> closed);
    // A row of a list's head, white with a line under it; `layout` receives its row layout.
    static QWidget* headRow(const QString& name, QHBoxLayout** layout);
    // The search row of a list's head: the field bound to `text` (hint "搜索17") and the close icon.
    static QWidget* searchRow(const QString& name, toolkit::TextEditingController* text, std::function<void()> onClose);

private:
    OrderListPageSpec m_spec;
    toolkit::PageFrame* m_frame = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_head = nullptr;
    PagedListView* m_list = nullptr;
};
