// An inventory list under its floating Add: scrolled to its very end (every page loaded), by the
// keys or the wheel, the last row lies whole above the button, in English and Arabic, on a phone
// and in a wide window.

#include "modules/inventoryPage/purchasePage/purchase/PurchaseBinding.h"
#include "modules/inventoryPage/purchasePage/purchase/PurchaseController.h"
#include "modules/inventoryPage/purchasePage/purchase/PurchaseView.h"
#include "support/ListEnd.h"
#include "support/PurchasingFixture.h"
#include "toolkit/ListContainer.h"
#include "toolkit/Registry.h"

#include <QLabel>
#include <QScrollBar>

using namespace inventorytest;
using namespace inventorytest::ui;
using namespace testsupport;

// Opens the purchase order list in a test window and compares where its rows lie with where the
// floating button lies. openOrders builds a new world for each data row and hands back the list
// and the button, and both tests start from it. One test scrolls to the end, page after page, and
// then measures the last row; the other measures the current row after every key press. Rectangles
// are mapped to the window's coordinates first, because row, viewport and button have different
// parents. cleanup drops the world and restores the application-wide layout direction, which would
// otherwise carry over from an Arabic row.
class TestInventoryAddClearance : public QObject, private PurchasingFixture {
    Q_OBJECT

    // The purchase order list in the language and width asked for, its first page shown.
    bool openOrders(const QString& language, int width, toolkit::ListContainer*& list, QPushButton*& add)
    {
        world = std::make_unique<InventoryWorld>(server, std::vector<toolkit::RouteEntry> {routePage<PurchaseBinding, PurchaseView>("/purchase")},
                                                 QStringLiteral("/sale"), demoShop());
        if (!world->useLanguage(language, width))
            return false;
        // Of the widths used here, only 1000 takes this branch; the overlay is resized together
        // with the window so that both have the same size.
        if (width > 600) {
            world->screen.useWindowSize(width, 620);
            world->screen.overlay->resize(width, 620);
        }
        toolkit::Navigator::instance().offAllNamed(QStringLiteral("/purchase"));
        world->screen.window.activateWindow();
        if (!QTest::qWaitForWindowActive(&world->screen.window))
            return false;
        // The list is looked up again on each poll, as it may not exist yet. Rows count from 0, so
        // a widget for row 1 means at least two rows have been built.
        if (!QTest::qWaitFor([&] { return (list = shown<toolkit::ListContainer>("pagedList")) && list->rowWidget(1); }, 10'000))
            return false;
        add = shown<QPushButton>("inventoryAdd");
        return world->settled() && add;
    }

private slots:
    void initTestCase() { QVERIFY(startService()); }
    void init() { freshService(); }
    void cleanup()
    {
        QVERIFY(dropWorldWhenQuiet());
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    void lastRowScrollsClearOfTheAddButton_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("way");
        // Gives 2 x 2 x 3 = 12 rows, named like "ar 1000 End".
        for (const char* language : {"en", "ar"})
            for (const int width : {430, 1000})
                for (const char* way : {"wheel", "End", "Down"})
                    QTest::addRow("%s %d %s", language, width, way) << QString::fromLatin1(language) << width << QString::fromLatin1(way);
    }
    void lastRowScrollsClearOfTheAddButton()
    {
        QFETCH(QString, language);
        QFETCH(int, width);
        QFETCH(QString, way);
        toolkit::ListContainer* list = nullptr;
        QPushButton* add = nullptr;
        QVERIFY(openOrders(language, width, list, add));
        auto* orders = toolkit::find<PurchaseController>();
        QVERIFY(orders);
        QScrollBar* bar = list->verticalScrollBar();
        list->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(list->hasFocus());
        // On to the end, through every page the service has.
        for (int move = 0; move < 400; ++move) {
            // A load in progress can still lengthen the list, so the end is judged only once it
            // has finished.
            QTRY_VERIFY(!orders->isLoadingMore());
            // The bar at its maximum may only be the end of the pages loaded so far, so the
            // service must have no more as well.
            if (bar->value() == bar->maximum() && !orders->hasMore())
                break;
            moveTowardTheEnd(*list, way);
        }
        // The loop also ends when its 400 moves run out, and this check tells that case from a
        // list that was really finished.
        QVERIFY(!orders->hasMore());
        QTRY_COMPARE(bar->value(), bar->maximum());
        // Counted after paging is over; an earlier count would name a row in the middle of the
        // list.
        const int last = list->rowCount() - 1;
        QWidget* row = nullptr;
        QTRY_VERIFY((row = list->rowWidget(last)) && row->isVisible());

        QWidget* top = &world->screen.window;
        const QRect button(add->mapTo(top, QPoint(0, 0)), add->size());
        const QRect rowRect(row->mapTo(top, QPoint(0, 0)), row->size());
        const QRect viewport(list->viewport()->mapTo(top, QPoint(0, 0)), list->viewport()->size());
        const auto describe = [](const QRect& r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); };
        QVERIFY2(viewport.contains(rowRect), qPrintable(describe(rowRect) + QStringLiteral(" in ") + describe(viewport)));
        // QRect::bottom() is the last pixel inside the rectangle, so a row at 500 with height 60
        // ends at 559 and passes against a button that starts at 560.
        QVERIFY2(rowRect.bottom() < button.top(), qPrintable(describe(rowRect) + QStringLiteral(" / button ") + describe(button)));
        for (QLabel* label : row->findChildren<QLabel*>()) {
            if (label->isVisible())
                QVERIFY(!QRect(label->mapTo(top, QPoint(0, 0)), label->size()).intersects(button));
        }
    }

    // The row the arrow keys move to is brought up clear of the button as it comes into sight.
    void rowOfTheKeysIsNeverUnderTheAddButton_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        for (const char* language : {"en", "ar"})
            for (const int width : {430, 1000})
                QTest::addRow("%s %d", language, width) << QString::fromLatin1(language) << width;
    }
    void rowOfTheKeysIsNeverUnderTheAddButton()
    {
        QFETCH(QString, language);
        QFETCH(int, width);
        toolkit::ListContainer* list = nullptr;
        QPushButton* add = nullptr;
        QVERIFY(openOrders(language, width, list, add));
        list->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(list->hasFocus());
        QWidget* top = &world->screen.window;
        const QRect button(add->mapTo(top, QPoint(0, 0)), add->size());
        // Measured once, before the presses: scrolling moves the rows, while the viewport and the
        // button stay where they are.
        const QRect viewport(list->viewport()->mapTo(top, QPoint(0, 0)), list->viewport()->size());
        for (int press = 0; press < 25; ++press) {
            QTest::keyClick(list, Qt::Key_Down);
            // Read straight after the key press with no waiting, so the list must have moved,
            // built and scrolled to the row while it handled the key.
            QWidget* on = list->rowWidget(list->currentRow());
            QVERIFY(on && on->isVisible());
            const QRect shown(on->mapTo(top, QPoint(0, 0)), on->size());
            QVERIFY2(viewport.contains(shown) && shown.bottom() < button.top(),
                     qPrintable(QStringLiteral("row %1 at %2..%3, button from %4").arg(list->currentRow()).arg(shown.top()).arg(shown.bottom()).arg(button.top())));
        }
    }
};

QTEST_MAIN(TestInventoryAddClearance)
#include "tst_inventory_add_clearance.moc"
