// The day-grouped order lists by keyboard, over the demo shop's orders: Tab into the list and two
// Page Downs leave the keyboard on an order wholly in sight under the list's head, with room for
// its ring, never on a day header; what a screen reader is told is focused is that order, the
// ring is drawn around it, and Return opens that order.

#include "DemoOrders.h"
#include "modules/exceptionalInvoiceDetail/ExceptionalInvoiceDetailBinding.h"
#include "modules/exceptionalInvoiceDetail/ExceptionalInvoiceDetailView.h"
#include "modules/exceptionalInvoiceList/ExceptionalInvoiceListBinding.h"
#include "modules/exceptionalInvoiceList/ExceptionalInvoiceListView.h"
#include "modules/noPayOrderPage/noPayOrderDetail/NoPayOrderDetailBinding.h"
#include "modules/noPayOrderPage/noPayOrderDetail/NoPayOrderDetailView.h"
#include "modules/noPayOrderPage/noPayOrderList/NoPayOrderListBinding.h"
#include "modules/noPayOrderPage/noPayOrderList/NoPayOrderListView.h"
#include "modules/paidOrderPage/paidOrderDetail/PaidOrderDetailBinding.h"
#include "modules/paidOrderPage/paidOrderDetail/PaidOrderDetailView.h"
#include "modules/paidOrderPage/paidOrderList/PaidOrderListBinding.h"
#include "modules/paidOrderPage/paidOrderList/PaidOrderListView.h"
#include "support/FocusMarks.h"
#include "support/OrderScreenFixture.h"
#include "support/Screenshots.h"
#include "toolkit/FocusRing.h"

#include <QAccessible>
#include <QScrollBar>
#include <QtTest>

using namespace testsupport;
using namespace ordertest;

// What a screen reader is told has the focus in a list, and where that lies in the window.
struct OrderListKeysFocus {
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QRect place;
    QWidget* widget = nullptr;
};

namespace {

OrderListKeysFocus orderListKeysFocus(toolkit::ListContainer* list)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(list);
    QAccessibleInterface* focused = node ? node->focusChild() : nullptr;
    if (!focused || !focused->state().focused)
        return {};
    const QPoint origin = list->window()->mapToGlobal(QPoint(0, 0));
    return {focused->role(), focused->text(QAccessible::Name), focused->rect().translated(-origin),
            qobject_cast<QWidget*>(focused->object())};
}

// Where the keyboard's ring is drawn inside `area` of the window: the box around the pixels of
// the ring's colour.
QRect orderListKeysRing(QWidget* window, QRect area)
{
    const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    area &= shown.rect();
    const QRgb ring = toolkit::FocusRing::colourOn(Qt::white).rgb();
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (shown.pixel(x, y) == ring)
                box |= QRect(x, y, 1, 1);
    return box;
}

bool orderListKeysNear(const QRect& a, const QRect& b)
{
    const int slack = 2;
    return std::abs(a.left() - b.left()) <= slack && std::abs(a.top() - b.top()) <= slack && std::abs(a.right() - b.right()) <= slack
        && std::abs(a.bottom() - b.bottom()) <= slack;
}

QString orderListKeysText(const QRect& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

class TestOrderListPageKeys : public QObject, private OrderScreenFixture {
    Q_OBJECT

    // The code of the order `id` in the demo shop, as its row shows it.
    static QString demoCode(const Json& orders, const std::string& id)
    {
        for (const Json& order : orders)
            if (order.value("ordersId", std::string()) == id)
                return QString::fromStdString(order.value("code", std::string()));
        return QString();
    }

private slots:
    void initTestCase() { QVERIFY(startService()); }
    void init()
    {
        freshService();
        DemoOrders::install(server, [](const FakeBackOffice::Request&) { return true; });
    }
    void cleanup()
    {
        QVERIFY(waitForRequestsToEnd());
        world.reset();
    }

    void pageDownLeavesTheKeysOnAnOrderInSight_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("detailRequest");  // empty: the rows open nothing
        QTest::newRow("paid, narrow") << QStringLiteral("/paid-order-list") << QSize(430, 800) << QStringLiteral("/m/zorvApp/paid/getOne");
        QTest::newRow("paid, wide") << QStringLiteral("/paid-order-list") << QSize(1000, 620) << QStringLiteral("/m/zorvApp/paid/getOne");
        QTest::newRow("exceptional, narrow") << QStringLiteral("/exceptional-invoice-list") << QSize(430, 800) << QString();
    }
    void pageDownLeavesTheKeysOnAnOrderInSight()
    {
        QFETCH(QString, route);
        QFETCH(QSize, window);
        QFETCH(QString, detailRequest);
        newOwnerWorld();
        world->useWindowSize(window.width(), window.height());
        world->open({screen<PaidOrderListBinding, PaidOrderListView>("/paid-order-list"),
                     screen<PaidOrderDetailBinding, PaidOrderDetailView>("/paid-order-detail"),
                     screen<NoPayOrderListBinding, NoPayOrderListView>("/no-pay-order-list"),
                     screen<NoPayOrderDetailBinding, NoPayOrderDetailView>("/no-pay-order-detail"),
                     screen<ExceptionalInvoiceListBinding, ExceptionalInvoiceListView>("/exceptional-invoice-list"),
                     screen<ExceptionalInvoiceDetailBinding, ExceptionalInvoiceDetailView>("/exceptional-invoice-detail")},
                    route);
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
        QTRY_VERIFY_WITH_TIMEOUT(list(*world) && list(*world)->rowCount() > 20, testsupport::waitMs(20000));
        toolkit::ListContainer* l = list(*world);
        QVERIFY(waitForRequestsToEnd());
        // The page has slid into its place.
        QTRY_VERIFY(world->page()->pos() == QPoint(0, 0) && !animating(world->window));

        world->find("menuButton")->setFocus(Qt::TabFocusReason);
        QVERIFY(tabUntil(&world->window, [l](QWidget* w) { return w == l; }));
        // Tab itself lands on an order, not on the day header above it.
        QVERIFY2(qobject_cast<OrderListRow*>(orderListKeysFocus(l).widget), qPrintable(orderListKeysFocus(l).name));
        QTest::keyClick(l, Qt::Key_PageDown);
        QTest::keyClick(l, Qt::Key_PageDown);
        QVERIFY(l->verticalScrollBar()->value() > l->viewport()->height());  // two screens on

        const OrderListKeysFocus focused = orderListKeysFocus(l);
        auto* row = qobject_cast<OrderListRow*>(focused.widget);
        QVERIFY2(focused.role == QAccessible::ListItem && row, qPrintable(QStringLiteral("focused: ") + focused.name));
        const QRect view = placeInWindow(l->viewport());
        const int clearance = toolkit::FocusRing::viewClearance;
        QVERIFY2(view.adjusted(0, clearance, 0, -clearance).contains(focused.place),
                 qPrintable(orderListKeysText(focused.place) + QStringLiteral(" not inside ") + orderListKeysText(view)));
        const QRect ring = orderListKeysRing(l->window(), view);
        QVERIFY2(orderListKeysNear(ring, focused.place),
                 qPrintable(QStringLiteral("ring ") + orderListKeysText(ring) + QStringLiteral(", row ") + orderListKeysText(focused.place)));
        if (detailRequest.isEmpty())
            return;

        QTest::keyClick(l, Qt::Key_Return);
        const std::string detail = detailRequest.toStdString();
        QTRY_COMPARE(server.requestsTo(detail).size(), size_t(1));
        const std::string id = server.requestsTo(detail).front().params.at("ordersId");
        QCOMPARE(demoCode(DemoOrders::paidOrders(11), id), row->titleText());
    }
};

QTEST_MAIN(TestOrderListPageKeys)
#include "tst_order_list_page_keys.moc"
