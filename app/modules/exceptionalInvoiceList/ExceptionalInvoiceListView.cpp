#include "modules/exceptionalInvoiceList/ExceptionalInvoiceListView.h"

#include "modules/exceptionalInvoiceList/ExceptionalInvoiceListController.h"
#include "toolkit/Registry.h"
#include "widget/OrderListPage.h"

#include <QVBoxLayout>

ExceptionalInvoiceListView::ExceptionalInvoiceListView(QWidget* parent) : QWidget(parent)
{
    c = toolkit::find<ExceptionalInvoiceListController>();
    OrderListPageSpec spec;
    spec.titleKey = QStringLiteral("异常发票");
    spec.rowIcon = QStringLiteral("images/order.png");
    spec.list.loading = &c->loading;
    spec.list.failed = &c->failed;
    spec.list.retry = [this] { c->retryListLoad(); };
    spec.list.refresh = [this] { return c->getInvoiceData(); };
    spec.list.pullEnd = PagedListView::PullEnd::OnLoadEnd;
    spec.list.loadMore = [this] { return c->loadMore(); };
    spec.list.loadThreshold = 0;
    spec.onShopPicked = [this](const Json&) { c->reloadForShop(); };
    spec.rowsChanged = &c->groupsVersion;
    spec.count = [this] { return c->groups.size(); };
    spec.takeChangedFrom = [this] { return c->groups.takeChangedFrom(); };
    spec.isHeader = [this](int i) { return c->groups.entry(i).kind == DayGroups<Json>::Kind::Header; };
    spec.headerText = [this](int i) { return c->groups.groupOf(i).day; };
    spec.rowFields = [this](int i) {
        const Json& row = c->groups.rowAt(i);
        OrderListRow::Fields f;
        f.title = JsonUtil::string(row, "code");
        f.amount = JsonUtil::displayText(row.value("totalAmount", Json()));
        f.bottom = ExceptionalInvoiceListController::changeTime(JsonUtil::integer(row, "createTime"));
        return f;
    };
    auto* page = new OrderListPage(std::move(spec), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
}
