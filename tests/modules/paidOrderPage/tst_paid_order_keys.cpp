#include "../OrderScreenSupport.h"
#include "modules/paidOrderPage/paidOrderDetail/PaidOrderDetailBinding.h"
#include "modules/paidOrderPage/paidOrderDetail/PaidOrderDetailView.h"
#include "modules/paidOrderPage/paidOrderList/PaidOrderListBinding.h"
#include "modules/paidOrderPage/paidOrderList/PaidOrderListController.h"
#include "modules/paidOrderPage/paidOrderList/PaidOrderListView.h"
#include "support/FocusMarks.h"
#include "support/OrderScreenFixture.h"
#include "toolkit/DropDown.h"

#include <QScrollBar>
#include <QtTest>

using namespace testsupport;
using namespace ordertest;

// The paid orders by keyboard: Tab reaches the filter row above the list before the list, the
// list's mark shows only for the keyboard, and Return opens the row that is shown marked, also
// after Page Down has moved the list.
class TestPaidOrderKeys : public QObject, private OrderScreenFixture {
    Q_OBJECT
    static constexpr const char* kPaidKeysList = "/m/zorvApp/paid/list";
    static constexpr const char* kPaidKeysDetail = "/m/zorvApp/paid/getOne";

    toolkit::ListContainer* openList()
    {
        newOwnerWorld();
        world->useWindowSize(430, 800);
        world->open({screen<PaidOrderListBinding, PaidOrderListView>("/paid-order-list"),
                     screen<PaidOrderDetailBinding, PaidOrderDetailView>("/paid-order-detail")},
                    QStringLiteral("/paid-order-list"));
        world->window.activateWindow();
        if (!QTest::qWaitForWindowActive(&world->window))
            return nullptr;
        if (!QTest::qWaitFor([this] { return shownRows(*world).size() > 5; }, testsupport::waitMs(5000)))
            return nullptr;
        return list(*world);
    }

    // The titles of the order rows wholly on screen.
    static QStringList ordersInSight(toolkit::ListContainer* l)
    {
        QStringList out;
        const QRect view(QPoint(0, 0), l->viewport()->size());
        for (int i = 0; i < l->rowCount(); ++i) {
            auto* row = qobject_cast<OrderListRow*>(l->rowWidget(i));
            if (row && row->isVisible() && view.contains(row->geometry()))
                out << row->titleText();
        }
        return out;
    }

private slots:
    void initTestCase() { QVERIFY(startService()); }
    void init()
    {
        freshService();
        server.onJson("POST", kPaidKeysList, paidOrdersPage(0, 40, 40));
    }
    void cleanup()
    {
        QVERIFY(waitForRequestsToEnd());
        world.reset();
    }

    void filterRowComesBeforeTheList()
    {
        toolkit::ListContainer* l = openList();
        QVERIFY(l);
        auto* types = world->find<toolkit::DropDown>("orderTypes");
        QVERIFY(types);
        world->find("menuButton")->setFocus(Qt::TabFocusReason);
        QList<QWidget*> stops;
        QVERIFY(tabUntil(&world->window, [&stops, l](QWidget* w) {
            stops << w;
            return w == l;
        }));
        QVERIFY2(stops.contains(types), "the filter row was passed by");
        QVERIFY(placeInWindow(types).bottom() <= placeInWindow(l).top());
    }

    // Page Down twice, then Return: the order opened is one on screen, the one marked.
    void returnAfterPageDownOpensTheRowShown()
    {
        toolkit::ListContainer* l = openList();
        QVERIFY(l);
        world->find("menuButton")->setFocus(Qt::TabFocusReason);
        QVERIFY(tabUntil(&world->window, [l](QWidget* w) { return w == l; }));
        QTest::keyClick(l, Qt::Key_Down);
        QTest::keyClick(l, Qt::Key_PageDown);
        QTest::keyClick(l, Qt::Key_PageDown);
        QVERIFY(l->verticalScrollBar()->value() > l->viewport()->height());  // moved on by two screens
        const QStringList inSight = ordersInSight(l);
        QVERIFY(!inSight.isEmpty());
        QTest::keyClick(l, Qt::Key_Return);
        QTRY_COMPARE(world->route(), QStringLiteral("/paid-order-detail"));
        QTRY_COMPARE(server.requestsTo(kPaidKeysDetail).size(), size_t(1));
        const QString opened = QStringLiteral("C") + QString::fromStdString(server.requestsTo(kPaidKeysDetail).front().params.at("ordersId"));
        QVERIFY2(inSight.contains(opened), qPrintable(opened + QStringLiteral(" is not among ") + inSight.join(QLatin1Char(','))));
    }

    // A day header or an order clicked with the mouse gives the list the focus but marks no row;
    // the next arrow key brings the mark, at 3:1 against the row.
    void listMarkFollowsTheKeyboardOnly()
    {
        toolkit::ListContainer* l = openList();
        QVERIFY(l);
        QWidget* header = l->rowWidget(0);
        QVERIFY(qobject_cast<OrderDayHeader*>(header));
        const QImage plain = shownPixels(l);
        QTest::mouseClick(header, Qt::LeftButton);
        QTRY_VERIFY(l->hasFocus());
        QCOMPARE(focusMark(plain, shownPixels(l)).pixels, 0);

        QTest::keyClick(l, Qt::Key_Down);
        QTest::keyClick(l, Qt::Key_Up);
        const FocusMark mark = focusMark(plain, shownPixels(l));
        QVERIFY(mark.pixels >= header->width());
        QVERIFY2(mark.contrast >= 3, qPrintable(QStringLiteral("%1 on %2").arg(mark.ring.name(), mark.around.name())));
    }
};

QTEST_MAIN(TestPaidOrderKeys)
#include "tst_paid_order_keys.moc"
