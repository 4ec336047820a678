/*
 * Builds the unpaid order page from a spec of callbacks that read the controller's day groups by
 * index, so the view keeps no order data of its own. A pull, a picked shop, the clear icon and a
 * detail screen's result all go back to the controller, which owns the loading.
 */
#include "modules/noPayOrderPage/noPayOrderList/NoPayOrderListView.h"

#include "modules/noPayOrderPage/noPayOrderList/NoPayOrderListController.h"
#include "toolkit/Registry.h"
#include "utils/dates/DateLabels.h"
#include "utils/numbers/AmountText.h"
#include "widget/OrderListPage.h"

#include <QVBoxLayout>

#include <cmath>

NoPayOrderListView::NoPayOrderListView(QWidget* parent) : QWidget(parent)
{
    c = toolkit::find<NoPayOrderListController>();
    OrderListPageSpec spec;
    spec.titleKey = QStringLiteral("未付款订单");
    // The pull closes at once: the body's spinner shows the reload.
    spec.followDayList(*c, [this] { return c->getNoPayOrder(); });
    spec.onShopPicked = [this](const Json&) { c->reloadForShop(); };
    // The day keys of this list are read with Sunday as 0. The paid list reads its keys with
    // Monday as 1, so the two settings cannot be swapped.
    spec.headerText = [this](int i) { return DateLabels::dayHeader(c->groups.groupOf(i).day, DateLabels::WeekdayDigits::SundayZero); };
    spec.rowFields = [this](int i) {
        const NoPaidDetail& order = c->groups.rowAt(i);
        OrderListRow::Fields f;
        f.title = order.ordersName.value_or(QString());
        // Rounds to two decimals before formatting: 12.346 becomes 1234.6, then 1235, then 12.35.
        // A missing amount counts as 0.
        f.amount = AmountText::format(std::round(order.amount.value_or(0) * 100) / 100);
        f.middle = order.prepareCode.value_or(QString());
        f.middleColor = Qt::black;
        f.bottom = order.timeStr.value_or(QString());
        return f;
    };
    spec.onRowActivated = [this](int i) { openOrder(i); };
    auto* page = new OrderListPage(std::move(spec), this);
    // Every change of the field starts the controller's 400 ms wait; the clear icon empties it
    // and reloads at once.
    page->setHead(OrderListPage::searchRow(QStringLiteral("unpaidHead"), &c->searchText, [this] { c->clearSearch(); }));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
}

void NoPayOrderListView::openOrder(int flatIndex)
{
    OrderListPage::openDetail(c, QStringLiteral("/no-pay-order-detail"), c->groups.rowAt(flatIndex).ordersId,
                              [c = c](const QVariant& result) { c->detailClosed(result); });
}
