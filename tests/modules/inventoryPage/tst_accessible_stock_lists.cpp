// What a screen reader hears on the stock screens' lists and filters: the inventory index and the
// purchase editor's goods picker name their lists after their screens, and every filter
// drop-down of the stock lists and pickers is named by what it narrows, its chosen entry being
// its value, in the display language.

#include "modules/inventoryPage/allocatePage/allocate/AllocateBinding.h"
#include "modules/inventoryPage/allocatePage/allocate/AllocateView.h"
#include "modules/inventoryPage/inventroy/InventroyBinding.h"
#include "modules/inventoryPage/inventroy/InventroyView.h"
#include "modules/inventoryPage/productPage/product/ProductBinding.h"
#include "modules/inventoryPage/productPage/product/ProductView.h"
#include "modules/inventoryPage/purchasePage/purchase/PurchaseBinding.h"
#include "modules/inventoryPage/purchasePage/purchase/PurchaseView.h"
#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddView.h"
#include "modules/inventoryPage/purchasePage/purchaseGoodsAdd/PurchaseGoodsAddBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseGoodsAdd/PurchaseGoodsAddController.h"
#include "modules/inventoryPage/purchasePage/purchaseGoodsAdd/PurchaseGoodsAddView.h"
#include "modules/inventoryPage/stocktakingPage/stocktaking/StocktakingBinding.h"
#include "modules/inventoryPage/stocktakingPage/stocktaking/StocktakingView.h"
#include "support/PurchasingFixture.h"
#include "toolkit/DropDown.h"
#include "toolkit/ListContainer.h"

#include <QAccessible>
#include <QToolButton>

using namespace inventorytest;
using namespace inventorytest::ui;
using namespace testsupport;

class TestAccessibleStockLists : public QObject, private PurchasingFixture {
    Q_OBJECT
private:
    static QAccessibleInterface* nodeOf(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }

    bool openIn(const QString& language, std::vector<toolkit::RouteEntry> routes, const QString& route)
    {
        world = std::make_unique<InventoryWorld>(server, std::move(routes), QStringLiteral("/sale"));
        if (!world->useLanguage(language, 430))
            return false;
        toolkit::Navigator::instance().toNamed(route);
        world->screen.window.activateWindow();
        return QTest::qWaitForWindowActive(&world->screen.window) && world->settled();
    }

private slots:
    void initTestCase() { QVERIFY(startService()); }
    void init()
    {
        freshService();
        for (const char* path : {"/m/app/stockInOut/list", "/m/app/stockCheck/list", "/m/app/stockProduce/list"})
            server.onEnvelope("POST", path, 200, "success", Json {{"list", Json::array()}});
    }
    void cleanup()
    {
        QVERIFY(dropWorldWhenQuiet());
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    void inventoryIndexListIsNamedAfterItsScreen_data() { addLanguageRowsOf({"en", "ar"}); }
    void inventoryIndexListIsNamedAfterItsScreen()
    {
        QFETCH(QString, language);
        QVERIFY(openIn(language, {routePage<InventroyBinding, InventroyView>("/inventroy")}, QStringLiteral("/inventroy")));
        toolkit::ListContainer* tiles = nullptr;
        QTRY_VERIFY((tiles = shown<toolkit::ListContainer>("inventoryTiles")) && tiles->rowWidget(7));
        QAccessibleInterface* list = nodeOf(tiles);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->text(QAccessible::Name), T("库存管理"));
        QVERIFY(!list->text(QAccessible::Name).isEmpty());
    }

    // The purchase editor's goods picker, opened as a user does: its rows' list is named after
    // the picker's title, and its type menu reads "Category" with the chosen type as its value.
    void purchaseGoodsPickerNamesItsListAndMenu_data() { addLanguageRowsOf({"en", "ar"}); }
    void purchaseGoodsPickerNamesItsListAndMenu()
    {
        QFETCH(QString, language);
        QVERIFY(openIn(language,
                       {routePage<PurchaseBinding, PurchaseView>("/purchase"), routePage<PurchaseAddBinding, PurchaseAddView>("/purchase-add"),
                        routePage<PurchaseGoodsAddBinding, PurchaseGoodsAddView>("/purchase-goods-add")},
                       QStringLiteral("/purchase")));
        QPushButton* add = nullptr;
        QTRY_VERIFY((add = shown<QPushButton>("inventoryAdd")));
        QTest::mouseClick(add, Qt::LeftButton);
        QTRY_COMPARE(world->screen.route(), QStringLiteral("/purchase-add"));
        QVERIFY(world->settled());
        QToolButton* addGoods = nullptr;
        QTRY_VERIFY((addGoods = shown<QToolButton>("editorAddGoods")));
        QTest::mouseClick(addGoods, Qt::LeftButton);
        QTRY_COMPARE(world->screen.route(), QStringLiteral("/purchase-goods-add"));
        QVERIFY(world->settled());
        toolkit::ListContainer* rows = nullptr;
        QTRY_VERIFY((rows = shown<toolkit::ListContainer>("pickerRows")) && rows->rowWidget(0));

        QAccessibleInterface* list = nodeOf(rows);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->text(QAccessible::Name), T("商品3"));

        auto* types = shown<toolkit::DropDown>("pickerTypes");
        QVERIFY(types);
        QAccessibleInterface* menu = nodeOf(types);
        QCOMPARE(menu->role(), QAccessible::ComboBox);
        QCOMPARE(menu->text(QAccessible::Name), T("分类"));
        QCOMPARE(menu->text(QAccessible::Value), T("所有商品"));
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Down);
        QTRY_VERIFY(toolkit::find<PurchaseGoodsAddController>()->selectedType() != T("所有商品"));
        QCOMPARE(menu->text(QAccessible::Name), T("分类"));
        QCOMPARE(menu->text(QAccessible::Value), toolkit::find<PurchaseGoodsAddController>()->selectedType());
    }

    // Each stock list's status menu: named "Type", its value the chosen entry, before and after
    // a choice made by keys.
    void statusMenusAreNamedByWhatTheyNarrow_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("allKey");
        QTest::addColumn<QString>("nextKey");
        QTest::newRow("purchase, en") << "en" << "/purchase" << "所有类型1" << "正常";
        QTest::newRow("purchase, ar") << "ar" << "/purchase" << "所有类型1" << "正常";
        QTest::newRow("transfer, en") << "en" << "/allocate" << "所有类型2" << "运送中";
        QTest::newRow("stock count, en") << "en" << "/stocktaking" << "所有类型3" << "进行中";
        QTest::newRow("production, en") << "en" << "/product" << "所有类型4" << "生产";
        QTest::newRow("production, ar") << "ar" << "/product" << "所有类型4" << "生产";
    }
    void statusMenusAreNamedByWhatTheyNarrow()
    {
        QFETCH(QString, language);
        QFETCH(QString, route);
        QFETCH(QString, allKey);
        QFETCH(QString, nextKey);
        QVERIFY(openIn(language,
                       {routePage<PurchaseBinding, PurchaseView>("/purchase"), routePage<AllocateBinding, AllocateView>("/allocate"),
                        routePage<StocktakingBinding, StocktakingView>("/stocktaking"), routePage<ProductBinding, ProductView>("/product")},
                       route));
        toolkit::DropDown* status = nullptr;
        QTRY_VERIFY((status = shown<toolkit::DropDown>("inventoryStatus")));
        QVERIFY(waitForRequestsToEnd());
        QAccessibleInterface* menu = nodeOf(status);
        QCOMPARE(menu->role(), QAccessible::ComboBox);
        QCOMPARE(menu->text(QAccessible::Name), T("类型"));
        QCOMPARE(menu->text(QAccessible::Value), tr_(allKey));
        // The grey text of a menu with nothing chosen is still the all-entry.
        QCOMPARE(status->label(), tr_(allKey));

        status->setFocus();
        QTest::keyClick(status, Qt::Key_Down);
        QTRY_COMPARE(menu->text(QAccessible::Value), tr_(nextKey));
        QCOMPARE(menu->text(QAccessible::Name), T("类型"));
    }
};

QTEST_MAIN(TestAccessibleStockLists)
#include "tst_accessible_stock_lists.moc"
