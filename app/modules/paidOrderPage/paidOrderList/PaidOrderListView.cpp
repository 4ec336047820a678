/*
 * Shows the paid orders by day under a head that switches between two forms: the type menu with a
 * search button, and the search field. The list page gets callbacks that read the controller's
 * groups by index, so row data stays in the controller. A change of searchMode builds a new head
 * and replaces the old one, while the list below stays. Filter and search actions go to the
 * controller, which stores them and reloads.
 */
#include "modules/paidOrderPage/paidOrderList/PaidOrderListView.h"

#include "constant/FontStyleConstant.h"
#include "modules/paidOrderPage/paidOrderList/PaidOrderListController.h"
#include "toolkit/DropDown.h"
#include "toolkit/IconButton.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextField.h"
#include "toolkit/Translations.h"
#include "utils/dates/DateLabels.h"
#include "utils/numbers/AmountText.h"
#include "widget/AppImage.h"
#include "widget/OrderListPage.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTimer>

#include <cmath>

using toolkit::scaledWidth;

namespace {
const QColor kRed(0xFFFE5E5E);
const QColor kGrey(0xFF7A7A7A);

QIcon paidListImage(const char* asset, int edge)
{
    return QIcon(AppImage::pixmap(QString::fromLatin1(asset), QSize(edge, edge), 2.0));
}
}  // namespace

PaidOrderListView::PaidOrderListView(QWidget* parent) : QWidget(parent)
{
    c = toolkit::find<PaidOrderListController>();
    OrderListPageSpec spec;
    spec.titleKey = QStringLiteral("已付款订单-podv");
    // The pull closes at once: the body's spinner shows the reload.
    spec.followDayList(*c, [this] { return c->getPayOrder(1); });
    spec.onShopPicked = [this](const Json& shop) { c->reloadForShop(shop); };
    // The controller's day keys number Monday 1 to Sunday 7, and the header has to be read the
    // same way or the weekday would be wrong.
    spec.headerText = [this](int i) { return DateLabels::dayHeader(c->groups.groupOf(i).day, DateLabels::WeekdayDigits::MondayOne); };
    spec.rowFields = [this](int i) {
        const PoListItemDetailModel& order = c->groups.rowAt(i);
        // Any open credit turns the title and the bottom line red and adds the credit note;
        // without it the title is black and the time grey.
        const bool onCredit = order.credit > 0;
        OrderListRow::Fields f;
        f.title = order.code;
        f.titleColor = onCredit ? kRed : Qt::black;
        // Rounded to two decimals first: 19.999 becomes 1999.9, then 2000, then 20. A missing
        // total counts as 0.
        f.amount = AmountText::format(std::round(order.totalAmount.value_or(0) * 100) / 100);
        f.middle = order.prepareCode.value_or(QString());
        f.middleColor = kRed;
        f.bottom = PaidOrderListController::getFormatDate2(order.createTime);
        if (onCredit)
            f.bottomState = tr_(QStringLiteral("On credit-podv"));
        f.bottomColor = onCredit ? kRed : kGrey;
        return f;
    };
    spec.onRowActivated = [this](int i) { openOrder(i); };
    m_page = new OrderListPage(std::move(spec), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
    toolkit::observe(this, {&c->searchMode}, [this] {
        // The keys follow the head they were in: closing the search puts them on the search
        // button that opened it, not on nothing as the search row goes.
        const bool keysInHead = m_head && m_head->isAncestorOf(QApplication::focusWidget());
        m_head = head();
        m_page->setHead(m_head);
        // Applies when the search closes; when it opens, head() itself arranges the focus for the
        // field.
        if (keysInHead && !c->searchMode())
            if (auto* search = m_head->findChild<QWidget*>(QStringLiteral("orderSearch")))
                search->setFocus(Qt::OtherFocusReason);
    });
}

// Builds a fresh head for the current mode at each call. The type menu therefore takes its
// selection from the controller, and the search field shares the controller's text.
QWidget* PaidOrderListView::head()
{
    if (c->searchMode()) {
        QWidget* search = OrderListPage::searchRow(QStringLiteral("paidOrderHead"), &c->searchText, [this] { c->searchData(2); });
        auto* field = search->findChild<toolkit::TextField*>(QStringLiteral("orderSearchField"));
        // Ties the field to the controller's focus node, through which searchData() takes the
        // focus away without knowing the widget.
        toolkit::bindFocusNode(field, &c->searchFocus);
        // Typing alone starts nothing: the search runs when the field is submitted.
        connect(field, &QLineEdit::returnPressed, search, [this] { c->searchData(1); });
        // The field is not in the page yet at this point, so taking the focus waits for the next
        // turn of the event loop. With the field as context, the call is dropped if the field is
        // deleted first.
        QTimer::singleShot(0, field, [field] { field->setFocus(); });
        return search;
    }
    QHBoxLayout* layout = nullptr;
    QWidget* row = OrderListPage::headRow(QStringLiteral("paidOrderHead"), &layout);
    auto* types = new toolkit::DropDown(row);
    types->setListOverBox(true);  // the type menu opens over its box
    types->setObjectName(QStringLiteral("orderTypes"));
    types->setAccessibleName(tr_(QStringLiteral("类型-podv")));
    types->setUnderlined(false);
    types->setFont(FontStyleConstant::fontStylew400_16());
    std::vector<toolkit::DropDownItem> items;
    // Each item carries its index as value, which is what comes back in changed and is sent as the
    // type. The names are translated here, at each build.
    for (int i = 0; i < c->typeKeys.size(); ++i)
        items.push_back({i, tr_(c->typeKeys[i])});
    types->setItems(items);
    // Set before the signal is connected, so restoring the selection cannot start a reload.
    types->setValue(c->typeIndex());
    connect(types, &toolkit::DropDown::changed, row, [this](const QVariant& v) { c->oTypeDropSelect(v.toInt()); });
    layout->addWidget(types, 1);
    auto* search = new toolkit::IconButton(paidListImage("images/3.0x/icon_order_search3x.png", scaledWidth(24)), tr_(QStringLiteral("搜索17")),
                                           [this] { c->setIsSearch(); }, row);
    // The observer in the constructor finds the button by this name to give it the focus when the
    // search closes; the two must stay the same.
    search->setObjectName(QStringLiteral("orderSearch"));
    layout->addWidget(search);
    return row;
}

void PaidOrderListView::openOrder(int flatIndex)
{
    // The callback holds the controller pointer, not the view, so handling the result does not
    // touch this widget.
    OrderListPage::openDetail(c, QStringLiteral("/paid-order-detail"), c->groups.rowAt(flatIndex).ordersId,
                              [c = c](const QVariant& result) { c->detailClosed(result); });
}
