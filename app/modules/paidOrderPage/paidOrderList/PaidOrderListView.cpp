#include "modules/paidOrderPage/paidOrderList/PaidOrderListView.h"

#include "constant/FontStyleConstant.h"
#include "modules/paidOrderPage/paidOrderList/PaidOrderListController.h"
#include "toolkit/DropDown.h"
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
#include <QTimer>

#include <cmath>

using toolkit::shi;
using toolkit::swi;

namespace {
const QColor kRed(0xFFFE5E5E);
const QColor kGrey(0xFF7A7A7A);

QIcon image(const char* asset, int edge)
{
    return QIcon(AppImage::pixmap(QString::fromLatin1(asset), QSize(edge, edge), 2.0));
}
}  // namespace

PaidOrderListView::PaidOrderListView(QWidget* parent) : QWidget(parent)
{
    c = toolkit::find<PaidOrderListController>();
    OrderListPageSpec spec;
    spec.titleKey = QStringLiteral("已付款订单-podv");
    spec.list.loading = &c->loading;
    spec.list.failed = &c->failed;
    spec.list.retry = [this] { c->retryListLoad(); };
    // The pull closes at once: the body's spinner shows the reload.
    spec.list.refresh = [this] {
        c->getPayOrder(1);
        return Future<Done>::ready(Done {});
    };
    spec.list.loadMore = [this] { return c->loadMore(); };
    spec.list.loadThreshold = 0;
    spec.onShopPicked = [this](const Json& shop) { c->reloadForShop(shop); };
    spec.rowsChanged = &c->groupsVersion;
    spec.count = [this] { return c->groups.size(); };
    spec.takeChangedFrom = [this] { return c->groups.takeChangedFrom(); };
    spec.isHeader = [this](int i) { return c->groups.entry(i).kind == DayGroups<PoListItemDetailModel>::Kind::Header; };
    spec.headerText = [this](int i) { return DateLabels::dayHeader(c->groups.groupOf(i).day, DateLabels::WeekdayDigits::MondayOne); };
    spec.rowFields = [this](int i) {
        const PoListItemDetailModel& order = c->groups.rowAt(i);
        const bool onCredit = order.credit > 0;
        OrderListRow::Fields f;
        f.title = order.code;
        f.titleColor = onCredit ? kRed : Qt::black;
        f.amount = MyUtils::numberFormat(std::round(order.totalAmount.value_or(0) * 100) / 100);
        f.middle = order.prepareCode.value_or(QString());
        f.middleColor = kRed;
        f.bottom = PaidOrderListController::getFormatDate2(order.createTime);
        if (onCredit)
            f.bottom += QLatin1Char(' ') + tr_(QStringLiteral("On credit-podv"));
        f.bottomColor = onCredit ? kRed : kGrey;
        return f;
    };
    spec.onRowActivated = [this](int i) { openOrder(i); };
    m_page = new OrderListPage(std::move(spec), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
    toolkit::observe(this, {&c->searchMode}, [this] { m_page->setHead(head()); });
}

QWidget* PaidOrderListView::head()
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("paidOrderHead"));
    row->setAttribute(Qt::WA_StyledBackground);
    row->setStyleSheet(QStringLiteral("#paidOrderHead { background: white; border-bottom: 1px solid #E5E5E5; }"));
    row->setMinimumHeight(shi(50));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(swi(16), 0, swi(16), 0);
    if (!c->searchMode()) {
        auto* types = new toolkit::DropDown(row);
        types->setObjectName(QStringLiteral("orderTypes"));
        types->setAccessibleName(tr_(QStringLiteral("类型-podv")));
        types->setUnderlined(false);
        types->setFont(FontStyleConstant::fontStylew400_16());
        std::vector<toolkit::DropDownItem> items;
        for (int i = 0; i < c->typeLabels.size(); ++i)
            items.push_back({i, c->typeLabels[i]});
        types->setItems(items);
        types->setValue(c->typeIndex());
        connect(types, &toolkit::DropDown::changed, row, [this](const QVariant& v) { c->oTypeDropSelect(v.toInt()); });
        layout->addWidget(types, 1);
        auto* search = new toolkit::IconButton(image("images/3.0x/icon_order_search3x.png", swi(24)), tr_(QStringLiteral("搜索17")),
                                               [this] { c->setIsSearch(); }, row);
        search->setObjectName(QStringLiteral("orderSearch"));
        layout->addWidget(search);
    } else {
        auto* field = new toolkit::TextField(row);
        field->setObjectName(QStringLiteral("orderSearchField"));
        field->setAccessibleName(tr_(QStringLiteral("搜索17")));
        field->setPlaceholderText(tr_(QStringLiteral("搜索17")));
        field->setFont(FontStyleConstant::fontStylew400_16());
        field->setFrame(false);
        toolkit::bindTextField(field, &c->searchText);
        toolkit::bindFocusNode(field, &c->searchFocus);
        // Typing alone starts nothing: the search runs when the field is submitted.
        connect(field, &QLineEdit::returnPressed, row, [this] { c->searchData(1); });
        layout->addWidget(field, 1);
        auto* close = new toolkit::IconButton(image("./images/3.0x/close_icon3x.png", swi(16)), tr_(QStringLiteral("取消15")),
                                              [this] { c->searchData(2); }, row);
        close->setObjectName(QStringLiteral("orderSearchClose"));
        close->setIconEdge(swi(16));
        layout->addWidget(close);
        QTimer::singleShot(0, field, [field] { field->setFocus(); });
    }
    return row;
}

void PaidOrderListView::openOrder(int flatIndex)
{
    const PoListItemDetailModel& order = c->groups.rowAt(flatIndex);
    Json args = Json::object();
    args["orderId"] = order.ordersId ? Json(order.ordersId->toStdString()) : Json();
    QPointer<PaidOrderListController> controller(c);
    toolkit::Navigator::instance()
        .toNamed(QStringLiteral("/paid-order-detail"), QVariant::fromValue(args))
        .then(c, [controller](const QVariant& result) {
            if (controller)
                controller->detailClosed(result);
        });
}
