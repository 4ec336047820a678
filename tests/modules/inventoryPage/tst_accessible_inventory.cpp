// What a screen reader finds on the inventory screens: the goods picker's rows as ticked or not,
// in the order shown, with the keyboard's row reported and ticked in place by the keys; the supplier form's drop-downs named by
// what they ask and valued by what is chosen; the form's row icons left out.

#include "supplierPage/SupplierTestWorld.h"
#include "modules/inventoryPage/kit/GoodsPickerHandOff.h"
#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddController.h"
#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddView.h"
#include "modules/inventoryPage/purchasePage/purchaseGoodsAdd/PurchaseGoodsAddBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseGoodsAdd/PurchaseGoodsAddView.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingGoodAdd/StocktakingGoodAddBinding.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingGoodAdd/StocktakingGoodAddView.h"
#include "modules/inventoryPage/warehousingPage/warehousingGoodAdd/WarehousingGoodAddBinding.h"
#include "modules/inventoryPage/warehousingPage/warehousingGoodAdd/WarehousingGoodAddView.h"
#include "support/AccessibleItems.h"
#include "support/ScreenReaderFixture.h"
#include "toolkit/DropDown.h"
#include "toolkit/ListContainer.h"
#include "utils/input/DoubleTapGuard.h"
#include "widget/LoadingSpinner.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QLabel>

using namespace suppliertest;
using namespace testsupport;

namespace {

const char* a11yPickerSkus = R"([
  {"goodsId":1,"goodsName":"Tea","goodsSkuId":11,"goodsSkuName":"Tea","goodsSkuSku":"T","unit":1,"type":1,"goodsTypeId":1,"price":2.5,"stockNum":1.0},
  {"goodsId":2,"goodsName":"Cups","goodsSkuId":21,"goodsSkuName":"12oz","goodsSkuSku":"C12","unit":1,"type":2,"goodsTypeId":2,"price":0.5,"stockNum":1.0},
  {"goodsId":3,"goodsName":"Sugar","goodsSkuId":31,"goodsSkuName":"Sugar","goodsSkuSku":"S","unit":1,"type":1,"goodsTypeId":0,"price":0.1,"stockNum":1.0}])";

// Opens the goods picker at `route` for shop 7 of user 17, as an editor hands it over.
void a11yOpenPicker(const QString& route)
{
    GoodsPickerHandOff handOff;
    handOff.userDetail = UserDetail::fromJson(json(R"({"id":17,"sysTenantId":11})"));
    handOff.shopDetail = json(R"({"setAreaId":3,"shopId":7})");
    handOff.goodStock = std::make_shared<SkuNumbers>();
    handOff.goodPrice = std::make_shared<SkuNumbers>();
    toolkit::Navigator::instance().toNamed(route, QVariant::fromValue(handOff));
}

}  // namespace

class TestAccessibleInventory : public QObject, private ScreenReaderFixture {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(startService()); }
    void init()
    {
        freshService();
        server.onEnvelope("GET", "/m/app/stockChange/listSku", 200, "ok", Json::parse(a11yPickerSkus));
        server.onEnvelope("GET", "/m/app/common/listGoodsType", 200, "ok", json(R"([{"id":1,"name":"Drinks"},{"id":2,"name":"Packaging"}])"));
        server.onEnvelope("POST", "/m/app/stockProduce/skuStock", 200, "ok", json(R"([{"goodsSkuId":11,"stock":5.0,"price":1.25},{"goodsSkuId":21,"stock":0.5,"price":0.07},{"goodsSkuId":31,"stock":12.0,"price":0.02}])"));
        scriptList(server);
    }
    void cleanup()
    {
        DoubleTapGuard::clockMs() = [] { return QDateTime::currentMSecsSinceEpoch(); };
        QVERIFY(testsupport::waitForRequestsToEnd());
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    void pickerRowsReadTickedInTheOrderShown_data() { addLanguageRowsOf({"en", "ar"}); }
    void pickerRowsReadTickedInTheOrderShown()
    {
        QFETCH(QString, language);
        InventoryWorld world(server, {routePage<WarehousingGoodAddBinding, WarehousingGoodAddView>("/warehousing-good-add")},
                             QStringLiteral("/sale"));
        QVERIFY(world.useLanguage(language, 430));
        a11yOpenPicker(QStringLiteral("/warehousing-good-add"));
        QTRY_VERIFY(toolkit::find<WarehousingGoodAddController>() && toolkit::find<WarehousingGoodAddController>()->isLoaded());
        auto* rows = world.screen.find<toolkit::ListContainer>("pickerRows");
        QVERIFY(rows);
        QTRY_VERIFY(rows->rowCount() == 3 && rows->rowWidget(2));
        QVERIFY(world.settled());

        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(rows);
        QCOMPARE(list->role(), QAccessible::List);
        QList<QAccessibleInterface*> items = listItemsOf(list);
        QCOMPARE(items.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(items[i]->text(QAccessible::Name), rows->rowWidget(i)->accessibleName());
            QVERIFY(items[i]->state().checkable);
            QVERIFY(!items[i]->state().checked);
        }
        QStringList read;
        for (QAccessibleInterface* item : items)
            read << item->text(QAccessible::Name);
        for (const char* goods : {"Tea", "Cups", "Sugar"})
            QVERIFY2(read.join(u'|').contains(QLatin1String(goods)), qPrintable(read.join(u'|')));

        // The search icon and the loading indicator say what they are in the display language.
        QCOMPARE(QAccessible::queryAccessibleInterface(world.screen.find("pickerSearchCell"))->text(QAccessible::Name), T("搜索17"));
        const QList<LoadingSpinner*> spinners = world.page()->findChildren<LoadingSpinner*>();
        QVERIFY(!spinners.isEmpty());
        for (LoadingSpinner* spinner : spinners)
            QCOMPARE(QAccessible::queryAccessibleInterface(spinner)->text(QAccessible::Name), T("加载中"));

        // A click on the second row ticks it, and only it reads as checked.
        QTest::mouseClick(rows->rowWidget(1), Qt::LeftButton);
        QTRY_VERIFY(listItemsOf(list).size() == 3 && listItemsOf(list)[1]->state().checked);
        items = listItemsOf(list);
        QVERIFY(!items[0]->state().checked);
        QVERIFY(!items[2]->state().checked);
        QVERIFY(items[1]->actionInterface());
        QVERIFY(items[1]->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));

        // Up and Down move the reported row: the list's focus child, selected and focused.
        world.screen.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world.screen.window));
        rows->setFocus();
        QTRY_VERIFY(rows->hasFocus());
        const int start = rows->currentRow();
        QTest::keyClick(rows, Qt::Key_Down);
        QCOMPARE(rows->currentRow(), start + 1);
        QAccessibleInterface* focused = list->focusChild();
        QVERIFY(focused);
        QCOMPARE(focused->object(), rows->rowWidget(start + 1));
        QVERIFY(focused->state().focused);
        QVERIFY(focused->state().selected);
        QTest::keyClick(rows, Qt::Key_Up);
        QCOMPARE(list->focusChild()->object(), rows->rowWidget(start));
        QVERIFY(!QAccessible::queryAccessibleInterface(rows->rowWidget(start + 1))->state().selected);

        // The press action ticks the row as a click does.
        listItemsOf(list)[2]->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(listItemsOf(list)[2]->state().checked);
        // The tick pictures are not in the tree: the state says it.
        for (QAccessibleInterface* item : listItemsOf(list))
            for (int i = 0; i < item->childCount(); ++i)
                QVERIFY(item->child(i)->object()->objectName() != QLatin1String("pickerTick"));
    }

    void pickerKeysTellTheTick_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("language");
        for (const char* route : {"/purchase-goods-add", "/stocktaking-good-add"})
            for (const char* language : {"en", "ar"})
                QTest::addRow("%s %s", route, language) << QString::fromLatin1(route) << QString::fromLatin1(language);
    }
    // In the purchase order's and the stock count's pickers every row can be ticked, ticked or
    // not, and Space or Return on the keyboard's row tells a reader its tick changed.
    void pickerKeysTellTheTick()
    {
        QFETCH(QString, route);
        QFETCH(QString, language);
        server.onEnvelope("GET", "/m/app/stockPurchase/listSku", 200, "ok", Json::parse(a11yPickerSkus));
        server.onEnvelope("GET", "/m/app/stockCheck/listSku", 200, "ok", Json::parse(a11yPickerSkus));
        server.onEnvelope("POST", "/m/app/stockPurchase/skuDetail", 200, "ok",
                          json(R"([{"goodsSkuId":11,"stock":5.0,"onWay":0},{"goodsSkuId":21,"stock":0.5,"onWay":0},{"goodsSkuId":31,"stock":12.0,"onWay":0}])"));
        InventoryWorld world(server,
                             {routePage<PurchaseGoodsAddBinding, PurchaseGoodsAddView>("/purchase-goods-add"),
                              routePage<StocktakingGoodAddBinding, StocktakingGoodAddView>("/stocktaking-good-add")},
                             QStringLiteral("/sale"));
        QVERIFY(world.useLanguage(language, 430));
        a11yOpenPicker(route);
        QVERIFY(world.settled());
        // The rows come with the picker's answer, which may still be on its way.
        toolkit::ListContainer* rows = nullptr;
        QTRY_VERIFY((rows = world.screen.find<toolkit::ListContainer>("pickerRows")));
        QTRY_VERIFY(rows->isVisible() && rows->rowCount() == 3 && rows->rowWidget(2));
        QVERIFY(testsupport::waitForRequestsToEnd());
        QVERIFY(world.settled());

        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(rows);
        QCOMPARE(listItemsOf(list).size(), 3);
        for (QAccessibleInterface* item : listItemsOf(list)) {
            QVERIFY2(item->state().checkable, qPrintable(item->text(QAccessible::Name)));
            QVERIFY(!item->state().checked);
        }

        // The purchase picker refuses a second tap that comes at once: each key comes a second on.
        DoubleTapGuard::clockMs() = [this] { return m_clock += 1000; };
        world.screen.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world.screen.window));
        rows->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(rows->hasFocus());
        for (int row = 0; row < 3; ++row) {
            while (rows->currentRow() < row)
                QTest::keyClick(rows, Qt::Key_Down);
            QCOMPARE(rows->currentRow(), row);
            // Return ticks the middle row, Space the others; the same key lets the tick go again.
            const Qt::Key key = row == 1 ? Qt::Key_Return : Qt::Key_Space;
            for (const bool ticked : {true, false}) {
                QAccessibleInterface* before = list->focusChild();
                QVERIFY(before);
                QTest::keyClick(QApplication::focusWidget(), key);
                QTRY_VERIFY(listItemsOf(list).size() == 3 && listItemsOf(list)[row]->state().checked == ticked);
                // The keyboard stays on the row, and the node a reader is on is the one whose tick
                // changed: the change is told on the row the user hears.
                QVERIFY(rows->hasFocus());
                QCOMPARE(rows->currentRow(), row);
                QAccessibleInterface* after = list->focusChild();
                QVERIFY(after);
                QCOMPARE(after->object(), before->object());
                QVERIFY(after->state().focused);
                QCOMPARE(after->state().checked, ticked);
                for (QAccessibleInterface* item : listItemsOf(list))
                    QVERIFY(item->state().checkable);
            }
        }
    }

    // A purchase line's quantity and price fields and its delete icon show no caption of their
    // own beside the goods: each is read as the line's goods, then what it is for, parted by the
    // display language's comma ("Cappuccino، Quantity").
    void purchaseLineControlsReadTheirGoodsFirst_data() { addLanguageRowsOf({"en", "ar"}); }
    void purchaseLineControlsReadTheirGoodsFirst()
    {
        QFETCH(QString, language);
        server.onEnvelope("POST", "/m/app/stockPurchase/skuDetail", 200, "ok", json(R"([{"goodsSkuId":101,"onWay":0,"stock":5}])"));
        InventoryWorld world(server, {routePage<PurchaseAddBinding, PurchaseAddView>("/purchase-add")}, QStringLiteral("/sale"));
        QVERIFY(world.useLanguage(language, 430));
        toolkit::Navigator::instance().toNamed(QStringLiteral("/purchase-add"),
                                               QVariant::fromValue(InventoryEditorArgs {ScreenWorld::home()->userDetail, ScreenWorld::home()->saleShop}));
        PurchaseAddController* editor = nullptr;
        QTRY_VERIFY((editor = toolkit::find<PurchaseAddController>()) && editor->isLoaded());
        GoodsPickerResult picked;
        picked.selectGoods.push_back(PurchaseGoodModel::fromJson(json(
            R"({"goodsId":10,"goodsName":"Cappuccino","goodsSkuId":101,"goodsSkuName":"Cappuccino","goodsSkuSku":"S101","unit":2,"type":1,"goodsTypeId":1})")));
        editor->applyPickerResult(picked);
        QTRY_VERIFY(world.screen.find("purchaseLinePrice"));
        QVERIFY(world.settled());

        const QString comma = language == QLatin1String("ar") ? QStringLiteral(u"\u060C ") : QStringLiteral(", ");
        const auto heard = [&world](const char* name) {
            return QAccessible::queryAccessibleInterface(world.screen.find(name))->text(QAccessible::Name);
        };
        QCOMPARE(heard("purchaseLineQuantity"), QStringLiteral("Cappuccino") + comma + T("数量"));
        QCOMPARE(heard("purchaseLinePrice"), QStringLiteral("Cappuccino") + comma + T("价格"));
        QCOMPARE(heard("purchaseLineDelete"), QStringLiteral("Cappuccino") + comma + T("删除1"));
    }

    void supplierMenusKeepTheirNamesAndReadTheirValues_data() { addLanguageRowsOf({"en", "ar"}); }
    void supplierMenusKeepTheirNamesAndReadTheirValues()
    {
        QFETCH(QString, language);
        SupplierWorld world(server);
        QVERIFY(world.showListIn(language));
        world.click("addSupplier");
        QTRY_COMPARE(world.screen.route(), QStringLiteral("/supplier-add"));
        QVERIFY(world.settled());

        auto* code = world.find<toolkit::DropDown>("areaCodeMenu");
        auto* country = world.find<toolkit::DropDown>("countryMenu");
        QVERIFY(code && country);
        QAccessibleInterface* codeNode = QAccessible::queryAccessibleInterface(code);
        QAccessibleInterface* countryNode = QAccessible::queryAccessibleInterface(country);
        QCOMPARE(codeNode->role(), QAccessible::ComboBox);
        QCOMPARE(codeNode->text(QAccessible::Name), T("区号1"));
        QVERIFY(codeNode->text(QAccessible::Name) != T("电话1"));
        QCOMPARE(countryNode->text(QAccessible::Name), T("国家"));
        QCOMPARE(codeNode->text(QAccessible::Value), QString());

        // Chosen from the keyboard, as a user does: the name stays, the value is the choice.
        code->setFocus();
        QTest::keyClick(code, Qt::Key_Down);
        QTRY_VERIFY(!toolkit::find<SupplierAddController>()->areaCodeLabel().isEmpty());
        QCOMPARE(codeNode->text(QAccessible::Name), T("区号1"));
        QCOMPARE(codeNode->text(QAccessible::Value), toolkit::find<SupplierAddController>()->areaCodeLabel());
        country->setFocus();
        QTest::keyClick(country, Qt::Key_Down);
        QTRY_VERIFY(!toolkit::find<SupplierAddController>()->countryLabel().isEmpty());
        QCOMPARE(countryNode->text(QAccessible::Name), T("国家"));
        QCOMPARE(countryNode->text(QAccessible::Value), toolkit::find<SupplierAddController>()->countryLabel());

        // The row icons beside the fields are not in the tree.
        QAccessibleInterface* row = QAccessible::queryAccessibleInterface(code->parentWidget());
        for (int i = 0; i < row->childCount(); ++i) {
            auto* label = qobject_cast<QLabel*>(row->child(i)->object());
            QVERIFY(!label || label->pixmap().isNull());
        }
        QCOMPARE(row->child(0)->object(), code);
    }

    // The area-code list opened by Return holds far more codes than it shows: a reader finds the
    // ones in sight showing, at their place inside the list, and the ones scrolled out not
    // showing and nowhere past the list, wherever the keys take the list; the code the keys are
    // on is the one focused node.
    void areaCodesOutOfTheListAreNotShowing_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("window");
        QTest::newRow("en phone") << "en" << QSize(430, 800);
        QTest::newRow("ar phone") << "ar" << QSize(430, 800);
        QTest::newRow("en wide") << "en" << QSize(1000, 620);
    }
    void areaCodesOutOfTheListAreNotShowing()
    {
        QFETCH(QString, language);
        QFETCH(QSize, window);
        SupplierWorld world(server);
        QVERIFY(useDisplayLanguage(language));
        world.resizeTo(window.width(), window.height());
        toolkit::Navigator::instance().offAllNamed(QStringLiteral("/supplier"));
        QTRY_VERIFY(toolkit::find<SupplierController>() && !toolkit::find<SupplierController>()->isLoading());
        QVERIFY(world.settled());
        world.click("addSupplier");
        QTRY_COMPARE(world.screen.route(), QStringLiteral("/supplier-add"));
        QVERIFY(world.settled());

        auto* code = world.find<toolkit::DropDown>("areaCodeMenu");
        QVERIFY(code);
        world.screen.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world.screen.window));
        code->setFocus(Qt::TabFocusReason);
        QTest::keyClick(code, Qt::Key_Return);
        QAbstractItemView* view = code->view();
        QTRY_VERIFY(view->isVisible() && view->hasFocus());
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
        QCOMPARE(list->role(), QAccessible::List);
        QVERIFY(listItemsOf(list).size() > 100);
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&world.screen.window);
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_PageUp, Qt::Key_Home}) {
            QTest::keyClick(view, key);
            const QRect port(view->viewport()->mapToGlobal(QPoint(0, 0)), view->viewport()->size());
            const int inSight = itemsInSightOf(list, port);
            QVERIFY(inSight > 0);
            QVERIFY(inSight < 40);
            QAccessibleInterface* current = list->child(view->currentIndex().row());
            QVERIFY(current);
            QVERIFY(!current->state().offscreen);
            const QList<QAccessibleInterface*> reported = focusedNodesUnder(root);
            QVERIFY2(reported.size() == 1, qPrintable(describedNodes(reported)));
            QCOMPARE(reported.first(), current);
        }
        QTest::keyClick(view, Qt::Key_Escape);
        QTRY_VERIFY(!view->isVisible());
    }

private:
    qint64 m_clock = 9'000'000;  // the double-tap guard's time, in ms
};

QTEST_MAIN(TestAccessibleInventory)
#include "tst_accessible_inventory.moc"
