// What a screen reader hears on the stock screens' lists, filters and editors: the inventory index
// and the purchase editor's goods picker name their lists after their screens; every filter
// drop-down of the stock lists and pickers is named by what it narrows, its chosen entry being
// its value; the goods pickers' rows read all they show in plain text; the editors' menus are
// named by their captions, the choice being the value, and their date buttons by their captions
// and the day they show; the detail pages' title menus are read under the buttons that open them,
// the keys' item focused; all in the display language.

#include "AllocateTestWorld.h"
#include "modules/inventoryPage/inventroy/InventroyBinding.h"
#include "modules/inventoryPage/inventroy/InventroyView.h"
#include "modules/inventoryPage/losePage/loseAdd/LoseAddBinding.h"
#include "modules/inventoryPage/losePage/loseAdd/LoseAddView.h"
#include "modules/inventoryPage/losePage/loseGoodAdd/LoseGoodAddBinding.h"
#include "modules/inventoryPage/losePage/loseGoodAdd/LoseGoodAddView.h"
#include "modules/inventoryPage/productPage/product/ProductBinding.h"
#include "modules/inventoryPage/productPage/product/ProductView.h"
#include "modules/inventoryPage/productPage/productAdd/ProductAddBinding.h"
#include "modules/inventoryPage/productPage/productAdd/ProductAddView.h"
#include "modules/inventoryPage/productPage/productNew/ProductNewBinding.h"
#include "modules/inventoryPage/productPage/productNew/ProductNewView.h"
#include "modules/inventoryPage/purchasePage/purchase/PurchaseBinding.h"
#include "modules/inventoryPage/purchasePage/purchase/PurchaseView.h"
#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddView.h"
#include "modules/inventoryPage/purchasePage/purchaseDetail/PurchaseDetailBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseDetail/PurchaseDetailView.h"
#include "modules/inventoryPage/purchasePage/purchaseGoodsAdd/PurchaseGoodsAddBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseGoodsAdd/PurchaseGoodsAddController.h"
#include "modules/inventoryPage/purchasePage/purchaseGoodsAdd/PurchaseGoodsAddView.h"
#include "modules/inventoryPage/scrapPage/scrapAdd/ScrapAddBinding.h"
#include "modules/inventoryPage/scrapPage/scrapAdd/ScrapAddView.h"
#include "modules/inventoryPage/scrapPage/scrapGoodAdd/ScrapGoodAddBinding.h"
#include "modules/inventoryPage/scrapPage/scrapGoodAdd/ScrapGoodAddView.h"
#include "modules/inventoryPage/stocktakingPage/stocktaking/StocktakingBinding.h"
#include "modules/inventoryPage/stocktakingPage/stocktaking/StocktakingView.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingAdd/StocktakingAddBinding.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingAdd/StocktakingAddView.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingDetail/StocktakingDetailBinding.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingDetail/StocktakingDetailView.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingGoodAdd/StocktakingGoodAddBinding.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingGoodAdd/StocktakingGoodAddView.h"
#include "modules/inventoryPage/warehousingPage/warehousingAdd/WarehousingAddBinding.h"
#include "modules/inventoryPage/warehousingPage/warehousingAdd/WarehousingAddView.h"
#include "modules/inventoryPage/warehousingPage/warehousingGoodAdd/WarehousingGoodAddBinding.h"
#include "modules/inventoryPage/warehousingPage/warehousingGoodAdd/WarehousingGoodAddView.h"
#include "support/AccessibleItems.h"
#include "support/FocusMarks.h"
#include "support/MenuButtonReading.h"
#include "support/PurchasingFixture.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/DropDown.h"
#include "toolkit/ListContainer.h"
#include "widget/QuantityField.h"
#include "widget/SingleLineElidedLabel.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QToolButton>

namespace {

// A goods line with a variant, priced and stocked as the service sends it, on every route a
// stock-line picker lists its goods and their stock from.
const char* variantSkus = R"([
  {"goodsId":5,"goodsName":"Flat white","goodsSkuId":51,"goodsSkuName":"Regular","goodsSkuSku":"FW-R","unit":1,"type":2,"goodsTypeId":1,"price":3.2,"stockNum":29.5}])";
const char* variantStock = R"([{"goodsSkuId":51,"stock":29.5,"price":1.1}])";

const QChar breakPoint(0x200B);

// Every name in the tree under `node`, its own included.
void collectNames(QAccessibleInterface* node, QStringList& names, int depth = 0)
{
    if (!node || depth > 12)
        return;
    names << node->text(QAccessible::Name);
    for (int i = 0; i < node->childCount(); ++i)
        collectNames(node->child(i), names, depth + 1);
}

}  // namespace

using namespace inventorytest;
using namespace inventorytest::ui;
using namespace testsupport;

class TestAccessibleStockLists : public QObject, private PurchasingFixture {
    Q_OBJECT
private:
    static QAccessibleInterface* nodeOf(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }
    static QString separatorIn(const QString& language)
    {
        return language == QLatin1String("ar") ? QStringLiteral(u"\u060C ") : QStringLiteral(", ");
    }

    // Every stop the keyboard makes on `page` (shown, enabled, reached by Tab) has a name in
    // plain text that is not what it holds; the names are added to `stops`.
    static void checkStopsAreNamed(QWidget* page, QStringList& stops)
    {
        for (QWidget* w : page->findChildren<QWidget*>()) {
            if (!w->isVisible() || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled())
                continue;
            QAccessibleInterface* node = nodeOf(w);
            QVERIFY2(node, qPrintable(w->objectName()));
            const QString name = node->text(QAccessible::Name).trimmed();
            const QString what = QStringLiteral("%1 (%2): '%3'").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()), name);
            QVERIFY2(!name.isEmpty(), qPrintable(what));
            QVERIFY2(!name.contains(breakPoint), qPrintable(what));
            const QString value = node->text(QAccessible::Value);
            QVERIFY2(value.isEmpty() || value != name, qPrintable(what));
            stops << name;
        }
    }

    // Opens an editor as its list does, with the signed-in user and the shop.
    bool openEditorIn(const QString& language, const QString& route)
    {
        std::vector<toolkit::RouteEntry> routes = allocatetest::allocateRoutes();
        for (toolkit::RouteEntry& entry : std::vector<toolkit::RouteEntry> {
                 routePage<PurchaseAddBinding, PurchaseAddView>("/purchase-add"),
                 routePage<PurchaseGoodsAddBinding, PurchaseGoodsAddView>("/purchase-goods-add"),
                 routePage<StocktakingAddBinding, StocktakingAddView>("/stocktaking-add"),
                 routePage<StocktakingGoodAddBinding, StocktakingGoodAddView>("/stocktaking-good-add"),
                 routePage<ScrapAddBinding, ScrapAddView>("/scrap-add"), routePage<ScrapGoodAddBinding, ScrapGoodAddView>("/scrap-good-add"),
                 routePage<LoseAddBinding, LoseAddView>("/lose-add"), routePage<LoseGoodAddBinding, LoseGoodAddView>("/lose-good-add"),
                 routePage<WarehousingAddBinding, WarehousingAddView>("/warehousing-add"),
                 routePage<WarehousingGoodAddBinding, WarehousingGoodAddView>("/warehousing-good-add"),
                 routePage<ProductNewBinding, ProductNewView>("/product-new"), routePage<ProductAddBinding, ProductAddView>("/product-add")})
            routes.push_back(std::move(entry));
        world = std::make_unique<InventoryWorld>(server, std::move(routes), QStringLiteral("/sale"));
        if (!world->useLanguage(language, 430))
            return false;
        toolkit::Navigator::instance().toNamed(
            route, QVariant::fromValue(InventoryEditorArgs {ScreenWorld::home()->userDetail, ScreenWorld::home()->saleShop}));
        world->screen.window.activateWindow();
        return QTest::qWaitForWindowActive(&world->screen.window) && world->settled();
    }

    bool openIn(const QString& language, std::vector<toolkit::RouteEntry> routes, const QString& route, const QVariant& args = {})
    {
        world = std::make_unique<InventoryWorld>(server, std::move(routes), QStringLiteral("/sale"));
        if (!world->useLanguage(language, 430))
            return false;
        toolkit::Navigator::instance().toNamed(route, args);
        world->screen.window.activateWindow();
        return QTest::qWaitForWindowActive(&world->screen.window) && world->settled();
    }

    // A stock-line goods picker at `route`, opened in `language` as its editor opens it.
    bool openPicker(const QString& language, const QString& route)
    {
        std::vector<toolkit::RouteEntry> routes = {routePage<StocktakingGoodAddBinding, StocktakingGoodAddView>("/stocktaking-good-add"),
                                                   routePage<AllocateGoodAddBinding, AllocateGoodAddView>("/allocate-good-add"),
                                                   routePage<ScrapGoodAddBinding, ScrapGoodAddView>("/scrap-good-add"),
                                                   routePage<LoseGoodAddBinding, LoseGoodAddView>("/lose-good-add"),
                                                   routePage<ProductAddBinding, ProductAddView>("/product-add")};
        world = std::make_unique<InventoryWorld>(server, std::move(routes), QStringLiteral("/sale"));
        if (!world->useLanguage(language, 430))
            return false;
        GoodsPickerHandOff handOff;
        handOff.userDetail = ScreenWorld::home()->userDetail;
        handOff.shopDetail = ScreenWorld::home()->saleShop;
        handOff.goodStock = std::make_shared<SkuNumbers>();
        handOff.goodPrice = std::make_shared<SkuNumbers>();
        toolkit::Navigator::instance().toNamed(route, QVariant::fromValue(handOff));
        return true;
    }

private slots:
    void initTestCase() { QVERIFY(startService()); }
    void init()
    {
        freshService();
        for (const char* path : {"/m/app/stockInOut/list", "/m/app/stockCheck/list", "/m/app/stockProduce/list"})
            server.onEnvelope("POST", path, 200, "success", Json {{"list", Json::array()}});
        DemoTransfers::install(server, allocatetest::areas());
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

    // A detail page's title menu opened by keys, in the window's tree as a reader walks it: the
    // "⋮" button reads as a menu button, open while its menu shows; the menu, named as the
    // button, is listed under it with its items named in the display language, and the item the
    // keys are on is the one focused node, from the moment it opens (Tab goes round the items as
    // Down does). Esc closes it, nothing sent, and the button, closed, is the focused node again;
    // Return takes the item the keys are on, and the keys go where it leads.
    void titleMenusReadUnderTheirButtons_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("route");
        for (const char* language : {"en", "ar"})
            for (const char* route : {"/purchase-detail", "/stocktaking-detail"})
                QTest::addRow("%s, %s", route + 1, language) << QString::fromLatin1(language) << QString::fromLatin1(route);
    }
    void titleMenusReadUnderTheirButtons()
    {
        QFETCH(QString, language);
        QFETCH(QString, route);
        const bool purchase = route == QLatin1String("/purchase-detail");
        // An order and a count still open, of the signed-in shop: their menus show.
        server.onEnvelope("GET", "/m/app/stockPurchase/getOne", 200, "success",
                          json(R"({"id":5,"code":"PO000005","shopId":7,"shopName":"Pier","supplierName":"Oak Dairy","fackTime":1714687200,
                                   "planTime":1714860000,"userName":"Ada","totalNum":10,"receiveNum":0.0,"status":1,"memo":"",
                                   "detailList":[],"reList":[]})"));
        server.onEnvelope("GET", "/m/app/stockCheck/getOne", 200, "success",
                          json(R"({"id":40,"code":"PD-40","shopId":7,"shopName":"Pier","userName":"Ada","status":1,
                                   "createTime":1709539200,"detailList":[]})"));
        const Json shop = json(R"({"setAreaId":3,"setAreaName":"North","shopId":7,"shopName":"Pier"})");
        PurchaseRouteArgs order;
        order.purchaseId = 5;
        order.userDetail = UserDetail::fromJson(json(R"({"id":17,"name":"Ada","sysTenantId":11,"userDutyId":88})"));
        order.shopDetail = shop;
        const QVariant args = purchase ? QVariant::fromValue(order) : QVariant::fromValue(StocktakingDetailArgs {40, order.userDetail, shop});
        QVERIFY(openIn(language,
                       {routePage<PurchaseDetailBinding, PurchaseDetailView>("/purchase-detail"),
                        routePage<StocktakingDetailBinding, StocktakingDetailView>("/stocktaking-detail"),
                        blankRoutePage("/purchase-accept"), blankRoutePage("/stocktaking-add")},
                       route, args));
        QToolButton* button = nullptr;
        QTRY_VERIFY((button = shown<QToolButton>(purchase ? "purchaseMenu" : "stocktakingMenu")));
        QVERIFY(waitForRequestsToEnd());
        QVERIFY(world->settled());
        const QStringList items = purchase ? QStringList {T("接收1"), T("取消未到货")} : QStringList {T("编辑"), T("提交")};
        QWidget* window = &world->screen.window;
        QVERIFY(tabUntil(window, [button](QWidget* w) { return w == button; }));
        QAccessibleInterface* node = nodeOf(button);
        const QString name = node->text(QAccessible::Name);
        QCOMPARE(name, button->accessibleName());
        QCOMPARE(node->role(), QAccessible::ButtonMenu);
        QVERIFY(node->state().hasPopup);
        QVERIFY(node->state().expandable && node->state().collapsed && !node->state().expanded);
        QCOMPARE(focusedNodeIn(window), focusedNode(QAccessible::ButtonMenu, name));
        server.clearRequests();

        QMenu* menu = openMenuByReturn(button);
        QVERIFY(menu);
        QVERIFY(node->state().expanded && !node->state().collapsed);
        QAccessibleInterface* listed = menuListedUnder(button, menu);
        QVERIFY(listed);
        QCOMPARE(listed->role(), QAccessible::PopupMenu);
        QCOMPARE(listed->text(QAccessible::Name), name);
        QCOMPARE(itemNamesOf(listed), items);
        QCOMPARE(focusedNodeIn(window), focusedNode(QAccessible::MenuItem, items[0]));
        QTest::keyClick(menu, Qt::Key_Down);
        QCOMPARE(focusedNodeIn(window), focusedNode(QAccessible::MenuItem, items[1]));
        QTest::keyClick(menu, Qt::Key_Tab);
        QCOMPARE(focusedNodeIn(window), focusedNode(QAccessible::MenuItem, items[0]));
        QTest::keyClick(menu, Qt::Key_Escape);
        QVERIFY(keysBackOn(window, button));
        QVERIFY(!node->state().expanded && node->state().collapsed);
        QCOMPARE(focusedNodeIn(window), focusedNode(QAccessible::ButtonMenu, name));
        QCOMPARE(world->screen.route(), route);

        if (purchase) {
            // Cancelling the rest asks first, with the keys on its Cancel; Return there closes
            // the question and gives the keys back to the button.
            menu = openMenuByReturn(button);
            QVERIFY(menu);
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
            QTRY_VERIFY(dialogButton("dialogCancel"));
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialogButton("dialogCancel")));
            QVERIFY(!node->state().expanded);
            QTest::keyClick(dialogButton("dialogCancel"), Qt::Key_Return);
            QTRY_VERIFY(!dialogButton("dialogCancel"));
            QVERIFY(keysBackOn(window, button));
            QCOMPARE(focusedNodeIn(window), focusedNode(QAccessible::ButtonMenu, name));
        }
        QVERIFY(server.requests().empty());

        // Return on the first item takes it: receiving the order, editing the count.
        menu = openMenuByReturn(button);
        QVERIFY(menu);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_COMPARE(world->screen.route(), purchase ? QStringLiteral("/purchase-accept") : QStringLiteral("/stocktaking-add"));
    }

    // An open title menu stays under its "⋮" when the window changes size, the button moving with
    // the window's edge: where it opened by the button, just below it.
    void titleMenuFollowsItsButtonOnResize_data() { addLanguageRowsOf({"en", "ar"}); }
    void titleMenuFollowsItsButtonOnResize()
    {
        QFETCH(QString, language);
        server.onEnvelope("GET", "/m/app/stockCheck/getOne", 200, "success",
                          json(R"({"id":40,"code":"PD-40","shopId":7,"shopName":"Pier","userName":"Ada","status":1,
                                   "createTime":1709539200,"detailList":[]})"));
        const Json shop = json(R"({"setAreaId":3,"setAreaName":"North","shopId":7,"shopName":"Pier"})");
        const UserDetail user = UserDetail::fromJson(json(R"({"id":17,"name":"Ada","sysTenantId":11,"userDutyId":88})"));
        QVERIFY(openIn(language, {routePage<StocktakingDetailBinding, StocktakingDetailView>("/stocktaking-detail")},
                       QStringLiteral("/stocktaking-detail"), QVariant::fromValue(StocktakingDetailArgs {40, user, shop})));
        QToolButton* button = nullptr;
        QTRY_VERIFY((button = shown<QToolButton>("stocktakingMenu")));
        QVERIFY(waitForRequestsToEnd());
        QVERIFY(world->settled());
        QWidget* window = &world->screen.window;
        QVERIFY(tabUntil(window, [button](QWidget* w) { return w == button; }));
        QMenu* menu = openMenuByReturn(button);
        QVERIFY(menu);
        // The menu opens by the button, under it and overlapping it across.
        const auto fromButton = [menu, button] { return menu->pos() - button->mapToGlobal(QPoint(0, 0)); };
        const QRect opened = menu->geometry();
        const QRect under(button->mapToGlobal(QPoint(0, 0)), button->size());
        QCOMPARE(opened.top(), under.bottom() + 1);
        QVERIFY(opened.left() <= under.right() && opened.right() >= under.left());
        const QPoint offset = fromButton();
        const QPoint before = under.topLeft();
        // Wider on both sides, still a phone's layout: the page stays as it is, its title bar
        // longer, and the button moves with the edge it keeps to in either reading direction.
        window->setGeometry(window->geometry().adjusted(-65, 0, 65, -40));
        world->screen.pageHost->resize(window->size());
        QTRY_VERIFY(button->mapToGlobal(QPoint(0, 0)) != before);
        QVERIFY(menu->isVisible());
        QTRY_COMPARE(fromButton(), offset);
        QTest::keyClick(menu, Qt::Key_Escape);
        QVERIFY(keysBackOn(window, button));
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
    // Each stock-line goods picker: a row reads the goods label and the stock it shows, as plain
    // text (the SKU part is drawn with break points between its letters; no reader hears them).
    void pickerRowsReadLabelAndStockInPlainText_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("rowsPath");
        QTest::addColumn<QString>("stockPath");
        QTest::newRow("stock count, en") << "en" << "/stocktaking-good-add" << "/m/app/stockCheck/listSku" << "";
        QTest::newRow("stock count, ar") << "ar" << "/stocktaking-good-add" << "/m/app/stockCheck/listSku" << "";
        QTest::newRow("transfer, en") << "en" << "/allocate-good-add" << "/m/app/stockInOut/listSku" << "/m/app/stockPurchase/skuDetail";
        QTest::newRow("transfer, ar") << "ar" << "/allocate-good-add" << "/m/app/stockInOut/listSku" << "/m/app/stockPurchase/skuDetail";
        QTest::newRow("damage, en") << "en" << "/scrap-good-add" << "/m/app/stockDamage/listSku" << "/m/app/stockPurchase/skuDetail";
        QTest::newRow("loss, en") << "en" << "/lose-good-add" << "/m/app/stockChange/listSku" << "/m/app/stockChange/skuStock";
        QTest::newRow("production, en") << "en" << "/product-add" << "/m/app/stockProduce/listSku" << "/m/app/stockPurchase/skuDetail";
    }
    void pickerRowsReadLabelAndStockInPlainText()
    {
        QFETCH(QString, language);
        QFETCH(QString, route);
        QFETCH(QString, rowsPath);
        QFETCH(QString, stockPath);
        server.onEnvelope("GET", rowsPath.toStdString(), 200, "ok", Json::parse(variantSkus));
        if (!stockPath.isEmpty())
            server.onEnvelope("POST", stockPath.toStdString(), 200, "ok", Json::parse(variantStock));
        QVERIFY(openPicker(language, route));
        toolkit::ListContainer* rows = nullptr;
        QTRY_VERIFY((rows = shown<toolkit::ListContainer>("pickerRows")) && rows->rowWidget(0));
        QVERIFY(waitForRequestsToEnd());
        QVERIFY(world->settled());

        QWidget* row = rows->rowWidget(0);
        auto* name = row->findChild<SingleLineElidedLabel*>(QStringLiteral("pickerName"));
        auto* sku = row->findChild<QLabel*>(QStringLiteral("pickerSku"));
        auto* stock = row->findChild<QLabel*>(QStringLiteral("pickerStock"));
        QVERIFY(name && sku && stock);
        // What the row shows: the name, the SKU part beside it, and a stock figure.
        QCOMPARE(name->fullText(), QStringLiteral("Flat white"));
        QVERIFY(sku->text().contains(breakPoint));
        QVERIFY(stock->text().startsWith(QStringLiteral("29.5")));

        // The label and the stock are read as the parts of a list: the Arabic comma in Arabic.
        const QString heard = QStringLiteral("Flat white(Regular)") + separatorIn(language) + stock->text();
        QList<QAccessibleInterface*> items = listItemsOf(nodeOf(rows));
        QCOMPARE(items.size(), 1);
        QCOMPARE(items[0]->text(QAccessible::Name), heard);
        QStringList names;
        collectNames(items[0], names);
        for (const QString& read : names)
            QVERIFY2(!read.contains(breakPoint), qPrintable(read));

        // Ticked by a click, it reads the same, checked.
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, row->geometry().center());
        QTRY_VERIFY(listItemsOf(nodeOf(rows)).size() == 1 && listItemsOf(nodeOf(rows))[0]->state().checked);
        QCOMPARE(listItemsOf(nodeOf(rows))[0]->text(QAccessible::Name), heard);
    }

    // A picker row ticked by keys, as a reader follows it: the keyboard stays on the row, passing
    // through no other widget on the way, and the same row reads checked, then unchecked by a
    // second key.
    void pickerTickIsHeardOnItsRow_data() { addLanguageRowsOf({"en", "ar"}); }
    void pickerTickIsHeardOnItsRow()
    {
        QFETCH(QString, language);
        server.onEnvelope("GET", "/m/app/stockCheck/listSku", 200, "ok", Json::parse(variantSkus));
        QVERIFY(openPicker(language, QStringLiteral("/stocktaking-good-add")));
        toolkit::ListContainer* rows = nullptr;
        QTRY_VERIFY((rows = shown<toolkit::ListContainer>("pickerRows")) && rows->rowWidget(0));
        QVERIFY(waitForRequestsToEnd());
        QVERIFY(world->settled());
        QWidget* window = &world->screen.window;
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(tabUntil(window, [rows](QWidget* w) { return w == rows; }));
        if (rows->currentRow() < 0)
            QTest::keyClick(rows, Qt::Key_Down);
        const QString name = listItemsOf(nodeOf(rows)).value(0)->text(QAccessible::Name);
        QCOMPARE(focusedNodeIn(window), focusedNode(QAccessible::ListItem, name));

        QWidget* const row = rows->rowWidget(0);
        for (const bool ticked : {true, false}) {
            // Every widget the keyboard passes through on the way: a reader follows each one.
            QStringList passed;
            const QMetaObject::Connection watch = connect(qApp, &QApplication::focusChanged, this, [&passed](QWidget*, QWidget* now) {
                passed << (now ? now->metaObject()->className() + QStringLiteral(" ") + now->objectName() : QStringLiteral("nothing"));
            });
            QTest::keyClick(rows, Qt::Key_Space);
            disconnect(watch);
            QVERIFY2(passed.isEmpty(), qPrintable(passed.join(QStringLiteral(" | "))));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(rows));
            QCOMPARE(focusedNodeIn(window), focusedNode(QAccessible::ListItem, name));
            QCOMPARE(rows->rowWidget(0), row);
            QCOMPARE(bool(listItemsOf(nodeOf(rows))[0]->state().checked), ticked);
        }
    }

    // The editors' drop-downs: named by the caption over them (or what they ask for), never by
    // the prompt or the chosen entry, which is their value, before and after a choice by keys.
    void editorMenusAreNamedByTheirCaptions_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("menuName");
        QTest::addColumn<QString>("captionKey");
        QTest::newRow("transfer area, en") << "en" << "/allocate-add" << "allocateAreaMenu" << "区域";
        QTest::newRow("transfer area, ar") << "ar" << "/allocate-add" << "allocateAreaMenu" << "区域";
        QTest::newRow("transfer destination, en") << "en" << "/allocate-add" << "allocateShopMenu" << "目标门店";
        QTest::newRow("transfer destination, ar") << "ar" << "/allocate-add" << "allocateShopMenu" << "目标门店";
        QTest::newRow("purchase supplier, en") << "en" << "/purchase-add" << "purchaseSupplier" << "供应商1";
        QTest::newRow("purchase supplier, ar") << "ar" << "/purchase-add" << "purchaseSupplier" << "供应商1";
    }
    void editorMenusAreNamedByTheirCaptions()
    {
        QFETCH(QString, language);
        QFETCH(QString, route);
        QFETCH(QString, menuName);
        QFETCH(QString, captionKey);
        QVERIFY(openEditorIn(language, route));
        toolkit::DropDown* box = nullptr;
        QTRY_VERIFY((box = shown<toolkit::DropDown>(menuName.toLatin1().constData())) && box->count() > 0);
        QVERIFY(waitForRequestsToEnd());
        QAccessibleInterface* menu = nodeOf(box);
        QCOMPARE(menu->role(), QAccessible::ComboBox);
        QCOMPARE(menu->text(QAccessible::Name), tr_(captionKey));
        QCOMPARE(menu->text(QAccessible::Value), QString());
        QVERIFY(!box->label().isEmpty());  // the grey prompt is shown, not read as the name

        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
        QTRY_VERIFY(!menu->text(QAccessible::Value).isEmpty());
        QCOMPARE(menu->text(QAccessible::Value), box->currentText());
        QCOMPARE(menu->text(QAccessible::Name), tr_(captionKey));
        QVERIFY(menu->text(QAccessible::Name) != box->currentText());
    }

    // The editors' date buttons: named by their field's caption followed by what they show, the
    // prompt and then the day picked by keys (a reader speaks a button's name, not its value),
    // which is the value too.
    void editorDateButtonsAreNamedByTheirCaptions_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QString>("captionKey");
        QTest::newRow("transfer, en") << "en" << "/allocate-add" << "allocateDate" << "日期3";
        QTest::newRow("transfer, ar") << "ar" << "/allocate-add" << "allocateDate" << "日期3";
        QTest::newRow("purchase day, en") << "en" << "/purchase-add" << "purchaseDay" << "采购日期";
        QTest::newRow("expected day, ar") << "ar" << "/purchase-add" << "expectedDay" << "预期日期";
    }
    void editorDateButtonsAreNamedByTheirCaptions()
    {
        QFETCH(QString, language);
        QFETCH(QString, route);
        QFETCH(QString, buttonName);
        QFETCH(QString, captionKey);
        QVERIFY(openEditorIn(language, route));
        QPushButton* day = nullptr;
        QTRY_VERIFY((day = shown<QPushButton>(buttonName.toLatin1().constData())));
        QVERIFY(waitForRequestsToEnd());
        QAccessibleInterface* node = nodeOf(day);
        QCOMPARE(node->role(), QAccessible::Button);
        const QString prompt = day->text();
        QVERIFY(!prompt.isEmpty());
        QCOMPARE(node->text(QAccessible::Name), toolkit::spokenJoin({tr_(captionKey), prompt}));
        QCOMPARE(node->text(QAccessible::Value), prompt);

        day->setFocus(Qt::TabFocusReason);
        QTest::keyClick(day, Qt::Key_Return);
        QTRY_VERIFY(dialogButton("datePickerConfirm"));
        QTRY_VERIFY(QApplication::focusWidget() && dialogButton("datePickerConfirm")->window()->isAncestorOf(QApplication::focusWidget())
                    && qobject_cast<QAbstractItemView*>(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(day->text() != prompt);
        QVERIFY(day->text().contains(QString::number(QDate::currentDate().day())));
        QCOMPARE(node->text(QAccessible::Value), day->text());
        const QString named = toolkit::spokenJoin({tr_(captionKey), day->text()});
        QCOMPARE(node->text(QAccessible::Name), named);
        // Linux readers read a control's shown text from its text, where the day must be too.
        QAccessibleTextInterface* text = node->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), day->text());
    }

    // Every stop the keyboard makes on an editor holding a line picked as a user does is named,
    // in plain text, and not by what it holds.
    void editorStopsAreNamed_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("route");
        QTest::newRow("transfer, en") << "en" << "/allocate-add";
        QTest::newRow("transfer, ar") << "ar" << "/allocate-add";
        QTest::newRow("purchase, en") << "en" << "/purchase-add";
        QTest::newRow("stock count, en") << "en" << "/stocktaking-add";
        QTest::newRow("damage, en") << "en" << "/scrap-add";
        QTest::newRow("loss, en") << "en" << "/lose-add";
        QTest::newRow("receiving, en") << "en" << "/warehousing-add";
        QTest::newRow("production, en") << "en" << "/product-new";
        QTest::newRow("production, ar") << "ar" << "/product-new";
    }
    void editorStopsAreNamed()
    {
        QFETCH(QString, language);
        QFETCH(QString, route);
        for (const char* path : {"/m/app/stockCheck/listSku", "/m/app/stockInOut/listSku", "/m/app/stockDamage/listSku",
                                 "/m/app/stockChange/listSku", "/m/app/stockProduce/listSku", "/m/app/stockPurchase/listSku"})
            server.onEnvelope("GET", path, 200, "ok", Json::parse(variantSkus));
        for (const char* path : {"/m/app/stockPurchase/skuDetail", "/m/app/stockChange/skuStock", "/m/app/stockProduce/skuStock"})
            server.onEnvelope("POST", path, 200, "ok", Json::parse(variantStock));
        QVERIFY(openEditorIn(language, route));
        QToolButton* addGoods = nullptr;
        QTRY_VERIFY((addGoods = shown<QToolButton>("editorAddGoods")));
        QVERIFY(waitForRequestsToEnd());
        QTest::mouseClick(addGoods, Qt::LeftButton);
        QTRY_VERIFY(world->screen.route() != route);
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<toolkit::ListContainer>("pickerRows") && shown<toolkit::ListContainer>("pickerRows")->rowWidget(0));
        QVERIFY(waitForRequestsToEnd());
        QVERIFY(world->settled());
        QStringList pickerStops;
        checkStopsAreNamed(world->page(), pickerStops);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(pickerStops.join(u'|').contains(T("分类")), qPrintable(pickerStops.join(u'|')));
        QVERIFY(clickRow("pickerRows", 0));
        QTest::mouseClick(shown<QPushButton>("pickerConfirm"), Qt::LeftButton);
        QTRY_COMPARE(world->screen.route(), route);
        QVERIFY(waitForRequestsToEnd());
        QVERIFY(world->settled());

        QStringList stops;
        checkStopsAreNamed(world->page(), stops);
        if (QTest::currentTestFailed())
            return;
        // The goods line picked is among them.
        QVERIFY2(stops.join(u'|').contains(QStringLiteral("Flat white")), qPrintable(stops.join(u'|')));
    }

    // A stock count line's field shows no caption: it is named by its goods and the count the
    // page takes ("Flat white(Regular), Count"), so a listener knows what the number typed there
    // is; the refusal of an empty count is its description.
    void countFieldIsNamedByItsGoodsAndTheCount_data() { addLanguageRowsOf({"en", "ar"}); }
    void countFieldIsNamedByItsGoodsAndTheCount()
    {
        QFETCH(QString, language);
        server.onEnvelope("GET", "/m/app/stockCheck/listSku", 200, "ok", Json::parse(variantSkus));
        server.onEnvelope("POST", "/m/app/stockCheck/skuStock", 200, "ok", Json::parse(variantStock));
        QVERIFY(openEditorIn(language, QStringLiteral("/stocktaking-add")));
        QToolButton* addGoods = nullptr;
        QTRY_VERIFY((addGoods = shown<QToolButton>("editorAddGoods")));
        QVERIFY(waitForRequestsToEnd());
        QTest::mouseClick(addGoods, Qt::LeftButton);
        QTRY_COMPARE(world->screen.route(), QStringLiteral("/stocktaking-good-add"));
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<toolkit::ListContainer>("pickerRows") && shown<toolkit::ListContainer>("pickerRows")->rowWidget(0));
        QVERIFY(waitForRequestsToEnd());
        QVERIFY(world->settled());
        QVERIFY(clickRow("pickerRows", 0));
        QTest::mouseClick(shown<QPushButton>("pickerConfirm"), Qt::LeftButton);
        QTRY_COMPARE(world->screen.route(), QStringLiteral("/stocktaking-add"));
        QVERIFY(waitForRequestsToEnd());
        QVERIFY(world->settled());

        QWidget* lines = nullptr;
        QTRY_VERIFY((lines = shown<QWidget>("editorLines")) && lines->findChildren<QuantityField*>().size() == 1);
        QuantityField* field = lines->findChildren<QuantityField*>().first();
        auto* label = lines->findChild<SingleLineElidedLabel*>(QStringLiteral("editorLineLabel"));
        QVERIFY(label);
        QCOMPARE(label->fullText(), QStringLiteral("Flat white(Regular)"));
        QAccessibleInterface* node = nodeOf(field);
        QVERIFY(node);
        QCOMPARE(node->role(), QAccessible::EditableText);
        QCOMPARE(node->text(QAccessible::Name), label->fullText() + separatorIn(language) + T("盘点1"));

        // What is typed is its value, not its name.
        field->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClicks(field, QStringLiteral("12"));
        QCOMPARE(field->text(), QStringLiteral("12"));
        QCOMPARE(node->text(QAccessible::Name), label->fullText() + separatorIn(language) + T("盘点1"));
        QCOMPARE(node->text(QAccessible::Value), QStringLiteral("12"));
    }
};

QTEST_MAIN(TestAccessibleStockLists)
#include "tst_accessible_stock_lists.moc"
