#include "DemoProduction.h"
#include "DemoStockCounts.h"
#include "InventoryTestWorld.h"
#include "modules/inventoryPage/productPage/product/ProductBinding.h"
#include "modules/inventoryPage/productPage/product/ProductView.h"
#include "modules/inventoryPage/purchasePage/purchase/PurchaseBinding.h"
#include "modules/inventoryPage/purchasePage/purchase/PurchaseView.h"
#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddController.h"
#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddView.h"
#include "modules/inventoryPage/purchasePage/purchaseGoodsAdd/PurchaseGoodsAddBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseGoodsAdd/PurchaseGoodsAddView.h"
#include "modules/inventoryPage/stocktakingPage/stocktaking/StocktakingBinding.h"
#include "modules/inventoryPage/stocktakingPage/stocktaking/StocktakingView.h"
#include "support/PurchasingFixture.h"
#include "support/FocusMarks.h"
#include "toolkit/DropDown.h"
#include "toolkit/PageFrame.h"

#include <QLineEdit>
#include <QToolButton>

using namespace inventorytest;
using namespace inventorytest::ui;
using namespace testsupport;

namespace {

PurchaseGoodModel inventoryKeysGoods(long long skuId, const char* name)
{
    return PurchaseGoodModel::fromJson(Json {{"goodsId", skuId / 10}, {"goodsName", name}, {"goodsSkuId", skuId},
                                             {"goodsSkuName", name}, {"goodsSkuSku", "S" + std::to_string(skuId)},
                                             {"unit", 2}, {"type", 1}, {"goodsTypeId", 1}});
}

}  // namespace

// The purchase screens by keyboard: Return on the list's floating Add and on the day fields does
// what a click does, and in the editor Tab reaches the lines before the Add-goods button below
// them, which is marked when it has the focus; the confirmation that Save opens by keys shows which
// of its buttons Return presses.
class TestInventoryKeys : public QObject, private PurchasingFixture {
    Q_OBJECT
private:

    QWidget* window() const { return &world->screen.window; }
    QWidget* focused() const { return QApplication::focusWidget(); }
    PurchaseAddController* editor() { return toolkit::find<PurchaseAddController>(); }

    bool openList()
    {
        world = std::make_unique<InventoryWorld>(server,
                                                 std::vector<toolkit::RouteEntry> {routePage<PurchaseBinding, PurchaseView>("/purchase"),
                                                                                routePage<PurchaseAddBinding, PurchaseAddView>("/purchase-add"),
                                                                                routePage<PurchaseGoodsAddBinding, PurchaseGoodsAddView>("/purchase-goods-add")},
                                                 QStringLiteral("/purchase"));
        world->screen.window.activateWindow();
        return QTest::qWaitForWindowActive(window()) && QTest::qWaitFor([this] { return server.requestsTo("/m/app/stockPurchase/list").size() == 1; }, testsupport::waitMs(20000))
            && world->settled() && shown<QPushButton>("inventoryAdd");
    }

    bool openEditor()
    {
        if (!openList())
            return false;
        QTest::mouseClick(shown<QPushButton>("inventoryAdd"), Qt::LeftButton);
        return world->screen.route() == QLatin1String("/purchase-add") && world->settled()
            && QTest::qWaitFor([] { return shown<QPushButton>("purchaseDay") != nullptr; }, testsupport::waitMs(20000));
    }

    // Return on a day field, then Return in the picker that opens (the keyboard is on the day it
    // opens at): today is picked.
    bool pickTodayByKeys(const char* field)
    {
        auto* day = shown<QPushButton>(field);
        if (!day || !tabFromTheTop([day](QWidget* w) { return w == day; }))
            return false;
        QTest::keyClick(day, Qt::Key_Return);
        if (!QTest::qWaitFor([] { return dialogButton("datePickerConfirm") != nullptr; }, testsupport::waitMs(20000)))
            return false;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return QTest::qWaitFor([field] { return shown<QPushButton>(field)->text() == PurchaseAddController::dayLabel(QDate::currentDate()); }, testsupport::waitMs(20000));
    }

    // Tab to Save, Return on it, and Return on the confirmation's button that has the keyboard.
    bool saveByKeys()
    {
        auto* save = shown<QPushButton>("editorSave");
        if (!save || !tabFromTheTop([save](QWidget* w) { return w == save; }))
            return false;
        QTest::keyClick(save, Qt::Key_Return);
        if (!QTest::qWaitFor([] { return dialogButton("dialogConfirm") && QApplication::focusWidget() == dialogButton("dialogConfirm"); }, testsupport::waitMs(20000)))
            return false;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return true;
    }

    // Tab from the title bar's first button until `reached` holds.
    template <class F>
    bool tabFromTheTop(F reached)
    {
        QWidget* back = world->screen.find("backButton");
        if (!back)
            back = world->screen.find("menuButton");
        if (!back)
            return false;
        back->setFocus(Qt::TabFocusReason);
        return tabUntil(window(), reached);
    }

private slots:
    void initTestCase() { QVERIFY(startService()); }
    void init()
    {
        freshService();
    }
    void cleanup()
    {
        QVERIFY(dropWorldWhenQuiet());
    }

    void returnOnTheFloatingAddOpensTheEditor()
    {
        QVERIFY(openList());
        auto* add = shown<QPushButton>("inventoryAdd");
        QVERIFY(tabFromTheTop([add](QWidget* w) { return w == add; }));
        QTest::keyClick(add, Qt::Key_Return);
        QTRY_COMPARE(world->screen.route(), QStringLiteral("/purchase-add"));
    }

    // The floating Add of the purchase orders, of the stock counts and of the production
    // documents (the last two show the add picture alone) reached by Tab is ringed at 3:1 against
    // the page around it. Once the mouse is used the ring goes, and the next key brings it back.
    // The mouse on the Add itself gives it the focus and no ring.
    void floatingAddIsRingedForTheKeyboard_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("listPath");
        QTest::newRow("purchase orders") << "/purchase" << "/m/app/stockPurchase/list";
        QTest::newRow("stock counts") << "/stocktaking" << "/m/app/stockCheck/list";
        QTest::newRow("production") << "/product" << "/m/app/stockProduce/list";
    }
    void floatingAddIsRingedForTheKeyboard()
    {
        QFETCH(QString, route);
        QFETCH(QString, listPath);
        DemoStockCounts::install(server);
        DemoProduction::install(server, [](const FakeBackOffice::Request&) { return true; });
        world = std::make_unique<InventoryWorld>(server,
                                                 std::vector<toolkit::RouteEntry> {routePage<PurchaseBinding, PurchaseView>("/purchase"),
                                                                                routePage<StocktakingBinding, StocktakingView>("/stocktaking"),
                                                                                routePage<ProductBinding, ProductView>("/product")},
                                                 route);
        world->screen.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window()));
        QTRY_VERIFY(!server.requestsTo(listPath.toStdString()).empty());
        QVERIFY(world->settled());
        QPushButton* add = nullptr;
        QTRY_VERIFY((add = shown<QPushButton>("inventoryAdd")));
        const QImage plain = shownPixels(add);
        QVERIFY(tabFromTheTop([add](QWidget* w) { return w == add; }));
        const FocusMark mark = focusMark(plain, shownPixels(add));
        QVERIFY(mark.pixels > add->width());
        QVERIFY2(mark.contrast >= 3, qPrintable(QStringLiteral("%1 on %2: %3").arg(mark.ring.name(), mark.around.name()).arg(mark.contrast)));

        // The mouse is used (on the title, which takes no focus): the ring goes, the focus stays.
        auto* frame = world->page()->findChild<toolkit::PageFrame*>();
        QVERIFY(frame);
        QTest::mouseClick(frame->titleLabel(), Qt::LeftButton);
        QCOMPARE(focused(), static_cast<QWidget*>(add));
        QTRY_COMPARE(focusMark(plain, shownPixels(add)).pixels, 0);
        QTest::keyClick(add, Qt::Key_F2);
        QTRY_VERIFY(focusMark(plain, shownPixels(add)).contrast >= 3);

        // Away from the Add by Shift+Tab, then the mouse pressed on it and let go beside it (so
        // that nothing opens): the Add has the focus from the mouse, and no ring.
        QTest::keyClick(add, Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(focused() != add);
        QCOMPARE(focusMark(plain, shownPixels(add)).pixels, 0);
        QTest::mousePress(add, Qt::LeftButton, {}, add->rect().center());
        QCOMPARE(focused(), static_cast<QWidget*>(add));
        QTest::mouseRelease(add, Qt::LeftButton, {}, QPoint(-add->width(), add->height() / 2));
        QCOMPARE(world->screen.route(), route);
        QCOMPARE(focused(), static_cast<QWidget*>(add));
        QCOMPARE(focusMark(plain, shownPixels(add)).pixels, 0);
    }

    void returnOrEnterOpensADayField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        QTest::newRow("purchase day, Return") << "purchaseDay" << int(Qt::Key_Return);
        QTest::newRow("purchase day, Enter") << "purchaseDay" << int(Qt::Key_Enter);
        QTest::newRow("expected day, Return") << "expectedDay" << int(Qt::Key_Return);
        QTest::newRow("expected day, Enter") << "expectedDay" << int(Qt::Key_Enter);
    }
    void returnOrEnterOpensADayField()
    {
        QFETCH(QString, field);
        QFETCH(int, key);
        QVERIFY(openEditor());
        auto* day = shown<QPushButton>(field.toLatin1().constData());
        QVERIFY(tabFromTheTop([day](QWidget* w) { return w == day; }));
        QTest::keyClick(day, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QPushButton* ok = nullptr;
        QTRY_VERIFY((ok = dialogButton("datePickerConfirm")));
        QTest::mouseClick(ok, Qt::LeftButton);
        QTRY_COMPARE(shown<QPushButton>(field.toLatin1().constData())->text(), PurchaseAddController::dayLabel(QDate::currentDate()));
    }

    void linesComeBeforeTheAddGoodsButtonWhichIsMarked()
    {
        QVERIFY(openEditor());
        GoodsPickerResult picked;
        for (long long sku : {101LL, 102LL}) {
            picked.selectGoods.push_back(inventoryKeysGoods(sku, sku == 101 ? "Tea" : "Cups"));
            picked.numController.push_back(std::make_shared<toolkit::TextEditingController>(QStringLiteral("1")));
        }
        editor()->applyPickerResult(picked);
        QTRY_COMPARE(world->page()->findChildren<QWidget*>(QStringLiteral("purchaseLine")).size(), 2);
        auto* add = shown<QToolButton>("editorAddGoods");
        QVERIFY(add);
        const QImage plain = shownPixels(add);

        QList<QWidget*> stops;
        QVERIFY(tabFromTheTop([&stops, add](QWidget* w) {
            stops << w;
            return w == add;
        }));
        for (QWidget* line : world->page()->findChildren<QWidget*>(QStringLiteral("purchaseLine"))) {
            const bool reached = std::any_of(stops.begin(), stops.end(), [line](QWidget* w) { return line->isAncestorOf(w); });
            QVERIFY2(reached, "a line above the Add button was passed by");
        }
        const FocusMark mark = focusMark(plain, shownPixels(add));
        QVERIFY(mark.pixels > add->width());
        QVERIFY2(mark.contrast >= 3, qPrintable(QStringLiteral("%1 on %2").arg(mark.ring.name(), mark.around.name())));
    }
    // Save pressed by keys opens the confirmation with the keyboard on its Submit button, which
    // Return presses: that button is ringed at 3:1 from the moment the dialog shows, as it is when
    // Tab leaves it and comes back. A click on the dialog hides the ring, as a click anywhere does.
    void confirmationOpensOnAMarkedButton()
    {
        QVERIFY(openEditor());
        GoodsPickerResult picked;
        picked.selectGoods.push_back(inventoryKeysGoods(101, "Tea"));
        editor()->applyPickerResult(picked);
        QTRY_VERIFY(shown<QLineEdit>("purchaseLineQuantity"));
        QVERIFY(world->settled());
        auto* save = shown<QPushButton>("editorSave");
        QVERIFY(save);
        QVERIFY(tabFromTheTop([save](QWidget* w) { return w == save; }));
        QTest::keyClick(save, Qt::Key_Return);
        QPushButton* confirm = nullptr;
        QTRY_VERIFY((confirm = dialogButton("dialogConfirm")) && focused() == confirm);
        QVERIFY(world->settled());
        const QImage opened = shownPixels(confirm);
        QTest::keyClick(confirm, Qt::Key_Tab);
        QCOMPARE(focused(), static_cast<QWidget*>(dialogButton("dialogCancel")));
        const QImage plain = shownPixels(confirm);
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused(), static_cast<QWidget*>(confirm));
        for (const QImage& ringed : {opened, shownPixels(confirm)}) {
            const FocusMark mark = focusMark(plain, ringed);
            QVERIFY2(mark.pixels > 2 * confirm->width() && mark.contrast >= 3,
                     qPrintable(QStringLiteral("%1 pixels, %2 on %3: %4").arg(mark.pixels).arg(mark.ring.name(), mark.around.name()).arg(mark.contrast)));
        }
        QTest::mouseClick(confirm->window()->findChild<QWidget*>(QStringLiteral("dialogTitle")), Qt::LeftButton);
        QCOMPARE(focused(), static_cast<QWidget*>(confirm));
        QTRY_COMPARE(focusMark(plain, shownPixels(confirm)).pixels, 0);
    }

    // A whole order by keys: the supplier chosen with an arrow key, quantity and price typed into
    // the line, Save and the confirmation answered with Return. Without the days the refusal shows
    // over the confirmation, which stays open with the keyboard in it; its Cancel, reached by Tab,
    // leaves the keyboard on the day still to pick, marked for a screen reader; with the days
    // (picked by keys too) Return sends the order once.
    void purchaseOrderByKeys_data()
    {
        QTest::addColumn<bool>("daysFirst");
        QTest::newRow("days not picked") << false;
        QTest::newRow("days picked") << true;
    }
    void purchaseOrderByKeys()
    {
        QFETCH(bool, daysFirst);
        server.onEnvelope("POST", "/m/app/stockPurchase/add", 200, "success");
        QVERIFY(openEditor());
        auto* supplier = shown<toolkit::DropDown>("purchaseSupplier");
        QTRY_VERIFY((supplier = shown<toolkit::DropDown>("purchaseSupplier")));
        QVERIFY(tabFromTheTop([supplier](QWidget* w) { return w == supplier; }));
        QTest::keyClick(supplier, Qt::Key_Down);
        QVERIFY(editor()->supplierId != 0);
        GoodsPickerResult picked;
        picked.selectGoods.push_back(inventoryKeysGoods(101, "Tea"));
        editor()->applyPickerResult(picked);
        QLineEdit* quantity = nullptr;
        QTRY_VERIFY((quantity = shown<QLineEdit>("purchaseLineQuantity")));
        QVERIFY(tabFromTheTop([quantity](QWidget* w) { return w == quantity; }));
        QTest::keyClicks(quantity, QStringLiteral("3"));
        auto* price = shown<QLineEdit>("purchaseLinePrice");
        QVERIFY(tabFromTheTop([price](QWidget* w) { return w == price; }));
        QTest::keyClicks(price, QStringLiteral("2"));
        QVERIFY(world->settled());
        if (daysFirst) {
            QVERIFY(pickTodayByKeys("purchaseDay"));
            QVERIFY(pickTodayByKeys("expectedDay"));
        }
        server.clearRequests();
        QVERIFY(saveByKeys());
        if (!daysFirst) {
            QTRY_COMPARE(world->toast(), T("请选择采购日期或预期日期"));
            QVERIFY(waitUntilQuiet());
            QVERIFY(dialogButton("dialogConfirm"));  // still open under the refusal
            QCOMPARE(focused(), static_cast<QWidget*>(dialogButton("dialogConfirm")));
            QTest::keyClick(focused(), Qt::Key_Tab);
            QTRY_COMPARE(focused(), static_cast<QWidget*>(dialogButton("dialogCancel")));
            QTest::keyClick(focused(), Qt::Key_Return);
            QTRY_VERIFY(!dialogButton("dialogConfirm"));
            auto* day = shown<QPushButton>("purchaseDay");
            QTRY_COMPARE(focused(), static_cast<QWidget*>(day));
            QCOMPARE(day->accessibleDescription(), T("请选择采购日期或预期日期"));
            // The toast's dark box is drawn over the form at the window's foot.
            const QImage shot = world->screen.window.grab().toImage();
            const QColor box = shot.pixelColor(shot.width() / 2, shot.height() - 84);
            QVERIFY2(box.lightness() < 80, qPrintable(box.name()));
            QVERIFY(server.requestsTo("/m/app/stockPurchase/add").empty());
            QTRY_VERIFY(world->toast().isEmpty());  // keys reach the page again
            QVERIFY(pickTodayByKeys("purchaseDay"));
            QVERIFY(day->accessibleDescription().isEmpty());
            QVERIFY(pickTodayByKeys("expectedDay"));
            QVERIFY(saveByKeys());
        }
        QTRY_COMPARE(server.requestsTo("/m/app/stockPurchase/add").size(), size_t(1));
        QTRY_COMPARE(world->screen.route(), QStringLiteral("/purchase"));
        QVERIFY(waitUntilQuiet());
        QCOMPARE(server.requestsTo("/m/app/stockPurchase/add").size(), size_t(1));
        const Json body = server.requestsTo("/m/app/stockPurchase/add")[0].json();
        QCOMPARE(body["detailList"][0]["cost"], Json("2"));
        QCOMPARE(body["detailList"][0]["totalNum"], Json("3"));
    }
};

QTEST_MAIN(TestInventoryKeys)
#include "tst_inventory_keys.moc"
