/*
 * Describes the exceptional-invoice screen as a set of callbacks in one OrderListPageSpec and
 * hands it to a shared OrderListPage, which does the showing. The controller holds the groups, the
 * shop and the load; the callbacks read it each time they run, so nothing is copied into the view.
 */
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
    spec.followDayList(*c, [this] { return c->getInvoiceData(); }, PagedListView::PullEnd::OnLoadEnd);
    spec.onShopPicked = [this](const Json& shop) { c->reloadForShop(shop); };
    spec.pickerShop = [this] { return c->shop; };
    spec.headerText = [this](int i) { return c->groups.groupOf(i).day; };
    spec.rowFields = [this](int i) {
        const Json& row = c->groups.rowAt(i);
        OrderListRow::Fields f;
        f.title = JsonUtil::string(row, "code");
        f.amount = JsonUtil::displayText(row.value("totalAmount", Json()));
        // The mode stays at its default of 0, so the row shows date and time to the second, not
        // the weekday form.
        f.bottom = ExceptionalInvoiceListController::changeTime(JsonUtil::integer(row, "createTime"));
        return f;
    };
    auto* page = new OrderListPage(std::move(spec), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
}
