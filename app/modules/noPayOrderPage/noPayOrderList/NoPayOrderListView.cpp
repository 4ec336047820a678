#include "modules/noPayOrderPage/noPayOrderList/NoPayOrderListView.h"

#include "constant/FontStyleConstant.h"
#include "modules/noPayOrderPage/noPayOrderList/NoPayOrderListController.h"
#include "toolkit/IconButton.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextField.h"
#include "toolkit/Translations.h"
#include "utils/DateLabels.h"
#include "utils/MyUtils.h"
#include "widget/AppImage.h"
#include "widget/OrderListPage.h"

#include <QHBoxLayout>
#include <QPointer>

#include <cmath>

using toolkit::shi;
using toolkit::swi;

NoPayOrderListView::NoPayOrderListView(QWidget* parent) : QWidget(parent)
{
    c = toolkit::find<NoPayOrderListController>();
    OrderListPageSpec spec;
    spec.titleKey = QStringLiteral("未付款订单");
    spec.list.loading = &c->loading;
    spec.list.failed = &c->failed;
    spec.list.retry = [this] { c->retryListLoad(); };
    // The pull closes at once: the body's spinner shows the reload.
    spec.list.refresh = [this] {
        c->getNoPayOrder();
        return Future<Done>::ready(Done {});
    };
    spec.list.loadMore = [this] { return c->loadMore(); };
    spec.list.loadThreshold = 0;
    spec.onShopPicked = [this](const Json&) { c->reloadForShop(); };
    spec.rowsChanged = &c->groupsVersion;
    spec.count = [this] { return c->groups.size(); };
    spec.takeChangedFrom = [this] { return c->groups.takeChangedFrom(); };
    spec.isHeader = [this](int i) { return c->groups.entry(i).kind == DayGroups<NoPaidDetail>::Kind::Header; };
    spec.headerText = [this](int i) { return DateLabels::dayHeader(c->groups.groupOf(i).day, DateLabels::WeekdayDigits::SundayZero); };
    spec.rowFields = [this](int i) {
        const NoPaidDetail& order = c->groups.rowAt(i);
        OrderListRow::Fields f;
        f.title = order.ordersName.value_or(QString());
        f.amount = MyUtils::numberFormat(std::round(order.amount.value_or(0) * 100) / 100);
        f.middle = order.prepareCode.value_or(QString());
        f.middleColor = Qt::black;
        f.bottom = order.timeStr.value_or(QString());
        return f;
    };
    spec.onRowActivated = [this](int i) { openOrder(i); };
    auto* page = new OrderListPage(std::move(spec), this);
    page->setHead(head());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
}

QWidget* NoPayOrderListView::head()
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("unpaidHead"));
    row->setAttribute(Qt::WA_StyledBackground);
    row->setStyleSheet(QStringLiteral("#unpaidHead { background: white; border-bottom: 1px solid #E5E5E5; }"));
    row->setMinimumHeight(shi(50));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(swi(16), 0, swi(16), 0);
    auto* field = new toolkit::TextField(row);
    field->setObjectName(QStringLiteral("orderSearchField"));
    field->setAccessibleName(tr_(QStringLiteral("搜索17")));
    field->setPlaceholderText(tr_(QStringLiteral("搜索17")));
    field->setFont(FontStyleConstant::fontStylew400_16());
    field->setFrame(false);
    toolkit::bindTextField(field, &c->searchText);
    layout->addWidget(field, 1);
    auto* clear = new toolkit::IconButton(
        QIcon(AppImage::pixmap(QStringLiteral("./images/3.0x/close_icon3x.png"), QSize(swi(16), swi(16)), 2.0)),
        tr_(QStringLiteral("取消15")), [this] { c->clearSearch(); }, row);
    clear->setObjectName(QStringLiteral("orderSearchClear"));
    clear->setIconEdge(swi(16));
    layout->addWidget(clear);
    return row;
}

void NoPayOrderListView::openOrder(int flatIndex)
{
    const NoPaidDetail& order = c->groups.rowAt(flatIndex);
    Json args = Json::object();
    args["orderId"] = order.ordersId ? Json(order.ordersId->toStdString()) : Json();
    QPointer<NoPayOrderListController> controller(c);
    toolkit::Navigator::instance()
        .toNamed(QStringLiteral("/no-pay-order-detail"), QVariant::fromValue(args))
        .then(c, [controller](const QVariant& result) {
            if (controller)
                controller->detailClosed(result);
        });
}
