#include "InventoryTestWorld.h"
#include "modules/inventoryPage/purchasePage/purchase/PurchaseBinding.h"
#include "modules/inventoryPage/purchasePage/purchase/PurchaseView.h"
#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddController.h"
#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddView.h"
#include "modules/inventoryPage/purchasePage/purchaseGoodsAdd/PurchaseGoodsAddBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseGoodsAdd/PurchaseGoodsAddView.h"
#include "support/PurchasingFixture.h"
#include "support/FocusMarks.h"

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
// them, which is marked when it has the focus.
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
        return QTest::qWaitForWindowActive(window()) && QTest::qWaitFor([this] { return server.requestsTo("/m/app/stockPurchase/list").size() == 1; })
            && world->settled() && shown<QPushButton>("inventoryAdd");
    }

    bool openEditor()
    {
        if (!openList())
            return false;
        QTest::mouseClick(shown<QPushButton>("inventoryAdd"), Qt::LeftButton);
        return world->screen.route() == QLatin1String("/purchase-add") && world->settled()
            && QTest::qWaitFor([] { return shown<QPushButton>("purchaseDay") != nullptr; });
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
};

QTEST_MAIN(TestInventoryKeys)
#include "tst_inventory_keys.moc"
