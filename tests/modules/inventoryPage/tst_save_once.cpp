// One press of Save stores one document, whatever the network does between the client and the
// service: a connection lost after the service stored the document, or an answer later than the
// client waits. The user is told the save may have gone through, and saving the same draft again
// sends the same key, so the service answers as before instead of storing a copy. The same holds
// for every other change a user asks for: a delete, the cancel of a purchase order, a category
// moved in the list and the photos of a damage report.

#include "DemoAccount.h"
#include "DemoCatalogue.h"
#include "DemoDamage.h"
#include "DemoGoods.h"
#include "DemoInventory.h"
#include "DemoLosses.h"
#include "DemoProduction.h"
#include "DemoPurchases.h"
#include "DemoStockCounts.h"
#include "DemoSuppliers.h"
#include "DemoTransfers.h"
#include "InventoryTestWorld.h"
#include "widget/tfDiaLog.h"
#include "modules/goodsManagement/CatalogueLayout.h"
#include "modules/goodsManagement/editGoodsPage/bindings/EditGoodsPageBinding.h"
#include "modules/goodsManagement/editGoodsPage/views/EditGoodsPageView.h"
#include "modules/goodsManagement/categoryM/categoryListPage/bindings/CategoryListPageBinding.h"
#include "modules/goodsManagement/categoryM/categoryListPage/views/CategoryListPageView.h"
#include "modules/goodsManagement/categoryM/editCategoryPage/bindings/EditCategoryPageBinding.h"
#include "modules/goodsManagement/categoryM/editCategoryPage/views/EditCategoryPageView.h"
#include "modules/goodsManagement/editGoodsPricePage/bindings/EditGoodsPricePageBinding.h"
#include "modules/goodsManagement/editGoodsPricePage/views/EditGoodsPricePageView.h"
#include "modules/goodsManagement/ingredient/editIngredientPage/bindings/EditIngredientPageBinding.h"
#include "modules/goodsManagement/ingredient/editIngredientPage/views/EditIngredientPageView.h"
#include "modules/inventoryPage/allocatePage/allocateAdd/AllocateAddBinding.h"
#include "modules/inventoryPage/allocatePage/allocateAdd/AllocateAddController.h"
#include "modules/inventoryPage/allocatePage/allocateAdd/AllocateAddView.h"
#include "modules/inventoryPage/allocatePage/allocateGoodAdd/AllocateGoodAddBinding.h"
#include "modules/inventoryPage/allocatePage/allocateGoodAdd/AllocateGoodAddView.h"
#include "modules/inventoryPage/productPage/productAdd/ProductAddBinding.h"
#include "modules/inventoryPage/productPage/productAdd/ProductAddView.h"
#include "modules/inventoryPage/productPage/productNew/ProductNewBinding.h"
#include "modules/inventoryPage/productPage/productNew/ProductNewView.h"
#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddController.h"
#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddView.h"
#include "modules/inventoryPage/purchasePage/purchaseGoodsAdd/PurchaseGoodsAddBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseGoodsAdd/PurchaseGoodsAddView.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingAdd/StocktakingAddBinding.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingAdd/StocktakingAddView.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingGoodAdd/StocktakingGoodAddBinding.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingGoodAdd/StocktakingGoodAddView.h"
#include "modules/inventoryPage/supplierPage/supplierAdd/SupplierAddBinding.h"
#include "modules/inventoryPage/supplierPage/supplierAdd/SupplierAddController.h"
#include "modules/inventoryPage/supplierPage/supplierAdd/SupplierAddView.h"
#include "modules/inventoryPage/purchasePage/purchaseDetail/PurchaseDetailBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseDetail/PurchaseDetailController.h"
#include "modules/inventoryPage/purchasePage/purchaseDetail/PurchaseDetailView.h"
#include "modules/inventoryPage/purchasePage/purchaseRefund/PurchaseRefundBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseRefund/PurchaseRefundController.h"
#include "modules/inventoryPage/purchasePage/purchaseRefund/PurchaseRefundView.h"
#include "modules/inventoryPage/scrapPage/scrap/ScrapBinding.h"
#include "modules/inventoryPage/scrapPage/scrap/ScrapView.h"
#include "modules/inventoryPage/scrapPage/scrapAdd/ScrapAddBinding.h"
#include "modules/inventoryPage/scrapPage/scrapAdd/ScrapAddController.h"
#include "modules/inventoryPage/scrapPage/scrapAdd/ScrapAddView.h"
#include "modules/inventoryPage/supplierPage/SupplierRouteArgs.h"
#include "modules/inventoryPage/supplierPage/supplier/SupplierBinding.h"
#include "modules/inventoryPage/supplierPage/supplier/SupplierController.h"
#include "modules/inventoryPage/supplierPage/supplier/SupplierView.h"
#include "modules/inventoryPage/supplierPage/supplierDetail/SupplierDetailBinding.h"
#include "modules/inventoryPage/supplierPage/supplierDetail/SupplierDetailController.h"
#include "modules/inventoryPage/supplierPage/supplierDetail/SupplierDetailView.h"
#include "modules/inventoryPage/losePage/lose/LoseBinding.h"
#include "modules/inventoryPage/losePage/lose/LoseView.h"
#include "modules/inventoryPage/losePage/loseAdd/LoseAddBinding.h"
#include "modules/inventoryPage/losePage/loseAdd/LoseAddView.h"
#include "modules/inventoryPage/losePage/loseGoodAdd/LoseGoodAddBinding.h"
#include "modules/inventoryPage/losePage/loseGoodAdd/LoseGoodAddView.h"
#include "modules/inventoryPage/warehousingPage/warehousing/WarehousingBinding.h"
#include "modules/inventoryPage/warehousingPage/warehousing/WarehousingView.h"
#include "modules/inventoryPage/warehousingPage/warehousingAdd/WarehousingAddBinding.h"
#include "modules/inventoryPage/warehousingPage/warehousingAdd/WarehousingAddView.h"
#include "modules/inventoryPage/warehousingPage/warehousingGoodAdd/WarehousingGoodAddBinding.h"
#include "modules/inventoryPage/warehousingPage/warehousingGoodAdd/WarehousingGoodAddView.h"
#include "modules/noPayOrderPage/noPayGoodDetail/NoPayGoodDetailBinding.h"
#include "modules/noPayOrderPage/noPayGoodDetail/NoPayGoodDetailView.h"
#include "modules/settingPage/serviceCommentAdd/ServiceCommentAddBinding.h"
#include "modules/settingPage/serviceCommentAdd/ServiceCommentAddView.h"
#include "support/FlakyProxy.h"
#include "support/PurchasingFixture.h"
#include "toolkit/IconButton.h"
#include "toolkit/ListContainer.h"
#include "toolkit/PageFrame.h"
#include "toolkit/ReorderableList.h"
#include "utils/input/DoubleTapGuard.h"
#include "widget/QuantityField.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <atomic>
#include <memory>

using namespace inventorytest;
using namespace inventorytest::ui;
using namespace testsupport;

namespace {

std::vector<toolkit::RouteEntry> saveOnceRoutes()
{
    return {routePage<WarehousingBinding, WarehousingView>("/warehousing"),
            routePage<WarehousingAddBinding, WarehousingAddView>("/warehousing-add"),
            routePage<WarehousingGoodAddBinding, WarehousingGoodAddView>("/warehousing-good-add"),
            routePage<LoseBinding, LoseView>("/lose"), routePage<LoseAddBinding, LoseAddView>("/lose-add"),
            routePage<LoseGoodAddBinding, LoseGoodAddView>("/lose-good-add"),
            routePage<SupplierBinding, SupplierView>("/supplier"),
            routePage<SupplierDetailBinding, SupplierDetailView>("/supplier-detail"),
            routePage<CategoryListPageBinding, CategoryListPageView>("/category-list-page"),
            routePage<EditCategoryPageBinding, EditCategoryPageView>("/edit-category-page"),
            routePage<PurchaseDetailBinding, PurchaseDetailView>("/purchase-detail"),
            routePage<PurchaseRefundBinding, PurchaseRefundView>("/purchase-refund"),
            routePage<ScrapBinding, ScrapView>("/scrap"), routePage<ScrapAddBinding, ScrapAddView>("/scrap-add"),
            routePage<PurchaseAddBinding, PurchaseAddView>("/purchase-add"),
            routePage<PurchaseGoodsAddBinding, PurchaseGoodsAddView>("/purchase-goods-add"),
            routePage<AllocateAddBinding, AllocateAddView>("/allocate-add"),
            routePage<AllocateGoodAddBinding, AllocateGoodAddView>("/allocate-good-add"),
            routePage<StocktakingAddBinding, StocktakingAddView>("/stocktaking-add"),
            routePage<StocktakingGoodAddBinding, StocktakingGoodAddView>("/stocktaking-good-add"),
            routePage<ProductNewBinding, ProductNewView>("/product-new"), routePage<ProductAddBinding, ProductAddView>("/product-add"),
            routePage<SupplierAddBinding, SupplierAddView>("/supplier-add"),
            routePage<EditGoodsPageBinding, EditGoodsPageView>("/edit-goods-page"),
            routePage<EditGoodsPricePageBinding, EditGoodsPricePageView>("/edit-goods-price-page"),
            routePage<EditIngredientPageBinding, EditIngredientPageView>("/edit-ingredient-page"),
            routePage<NoPayGoodDetailBinding, NoPayGoodDetailView>("/no-pay-good-detail"),
            routePage<ServiceCommentAddBinding, ServiceCommentAddView>("/service-comment-add")};
}

const char* const kStockChangeAdd = "/m/app/stockChange/add";
const char* const kPurchaseCancel = "/m/app/stockPurchase/cancel";
const char* const kCategorySort = "/m/app/goods/type/sortGoodsType";
const char* const kCategoryDelete = "/m/app/goods/type/deleteGoodsTypeById";
const char* const kPictureUpload = "/m/app/common/uploadFile";
const char* const kDamageAdd = "/m/app/stockDamage/add";
const char* const kSupplierSave = "/m/app/stockSupplier/save";
const char* const kCategoryUpdate = "/m/app/goods/type/updateGoodsTypeById";
const char* const kUnpaidLineSave = "/m/zorvApp/receipt/updateGoods";

// A number a body holds, as the tests type it.
QString numberText(const Json& value)
{
    return value.is_number() ? QString::number(value.get<double>()) : QString::fromStdString(value.is_string() ? value.get<std::string>() : value.dump());
}

// The quantity of the first line of a stock document's body, wherever its lines are listed.
double firstChangeNum(const Json& body)
{
    for (const auto& member : body.items())
        if (member.value().is_array() && !member.value().empty() && member.value()[0].contains("changeNum"))
            return JsonUtil::numberValue(member.value()[0]["changeNum"], -1);
    return -1;
}

FlakyProxy::Fault saveOnceFault(const QString& name)
{
    return name == QLatin1String("drop") ? FlakyProxy::Fault::DropAfterStore : FlakyProxy::Fault::HoldAnswer;
}

}  // namespace

// An editor as the save tests drive it.
struct SaveOnceEditor {
    QString list;  // the route the editor returns to
    QString saveButton;
    std::string path;  // what its save posts to
    QString field;     // the field the tests type into
    // What the typed field became in a body the editor sent.
    std::function<QString(const Json&)> typed = [](const Json& body) { return QString::fromStdString(body.value("name", "")); };
    // The field itself, where its name does not tell it from others (every tier's price has one).
    std::function<QLineEdit*()> find = {};
};

class TestSaveOnce : public QObject, private PurchasingFixture {
    Q_OBJECT
private:
    QString route() const { return toolkit::Navigator::instance().currentRoute(); }

private slots:
    void initTestCase()
    {
        installEnglish();
        DemoGoods::install(server);
        DemoInventory::install(server);
        DemoLosses::install(server);
        DemoSuppliers::install(server);
        DemoPurchases::install(server);
        DemoDamage::install(server);
        const DemoTenant::TokenCheck anyToken = [](const FakeBackOffice::Request&) { return true; };
        DemoStockCounts::install(server, anyToken);
        DemoTransfers::install(server);
        DemoProduction::install(server, anyToken);
        DemoAccount::install(server);
        // An unpaid order's line: the demo keeps no unpaid orders, so the line is the service's
        // answer here; its save is answered as the service does.
        server.onEnvelope("GET", "/m/zorvApp/receipt/getGoods", 200, "success",
                          Json {{"orderDetailId", "d1"}, {"skuName", "Large"}, {"skuPrice", 10}, {"batchingCarList", Json::array()},
                                {"number", 2.0}, {"memo", ""}, {"rebateAmount", 0}, {"rebatePerAmount", 0}, {"bottomPrice", 7.5}, {"type", 2}});
        server.onEnvelope("POST", kUnpaidLineSave, 200, "success", Json());
        QVERIFY(server.start() > 0);
    }
    void cleanup()
    {
        server.rewriteAnswers({});
        waitForRequestsToEnd(500);
        world.reset();
        DoubleTapGuard::clockMs() = [] { return QDateTime::currentMSecsSinceEpoch(); };
    }

    // The client talks to the service through `proxy`, a second of its overall limits lasting
    // 250 ms (a post's 30 s: 7.5 s), and its own limits (all a delete has) 8 s: a held answer ends
    // within seconds, while an answer a busy machine is slow to give still comes within them.
    static void throughProxy(const FlakyProxy& proxy)
    {
        useFlakyProxy(proxy, 250);
        HttpsClientOptions options = HttpsClient::options();
        options.phaseTimeout = std::chrono::milliseconds(8000);
        HttpsClient::configure(options);
    }
    // The one request of METHOD PATH that the service acted on and the one sent again with its
    // key, which the service answered as before without acting on it again.
    static void expectSentTwiceStoredOnce(const std::vector<FakeBackOffice::Request>& sent)
    {
        QCOMPARE(sent.size(), size_t(2));
        const std::string key = sent[0].header("idempotency-key");
        QCOMPARE(key.size(), size_t(36));
        QCOMPARE(sent[1].header("idempotency-key"), key);
        QCOMPARE(sent[1].query, sent[0].query);
        QCOMPARE(sent[1].body, sent[0].body);
        QVERIFY(!sent[0].replayed);
        QVERIFY(sent[1].replayed);
    }
    // Drags row `from` of the category list to the gap above row `gap` with the mouse.
    void dragCategory(int from, int gap)
    {
        auto* list = shown<toolkit::ReorderableList>("categoryList");
        QVERIFY(list);
        QWidget* content = list->widget();
        const QPoint start = list->rowWidget(from)->geometry().center();
        const QPoint target = list->rowWidget(gap)->geometry().topLeft() + QPoint(10, 3);
        const auto send = [content](QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons) {
            QMouseEvent e(type, QPointF(at), content->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(content, &e);
        };
        send(QEvent::MouseButtonPress, start, Qt::LeftButton);
        send(QEvent::MouseMove, start + QPoint(0, target.y() > start.y() ? 20 : -20), Qt::LeftButton);
        send(QEvent::MouseMove, target, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, target, Qt::NoButton);
    }
    QStringList categoryNames()
    {
        QStringList names;
        auto* list = shown<toolkit::ReorderableList>("categoryList");
        for (int i = 0; list && i < list->rowCount(); ++i)
            names << list->rowWidget(i)->findChild<QLabel*>("categoryName")->text();
        return names;
    }

    void oneSaveStoresOneDocument_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("fault");
        for (const char* list : {"/warehousing", "/lose"}) {
            QTest::newRow(qPrintable(QString::fromLatin1(list) + " connection lost after storing")) << list << "drop";
            QTest::newRow(qPrintable(QString::fromLatin1(list) + " answer later than the limit")) << list << "hold";
        }
    }
    void oneSaveStoresOneDocument()
    {
        QFETCH(QString, list);
        QFETCH(QString, fault);
        world = std::make_unique<InventoryWorld>(server, saveOnceRoutes(), list, demoShop());
        FlakyProxy proxy(server.port());
        useFlakyProxy(proxy, 250);  // a save's 30 s limit lasts 7.5 s
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<QPushButton>("inventoryAdd"));
        QTest::mouseClick(shown<QPushButton>("inventoryAdd"), Qt::LeftButton);
        QVERIFY(world->settled());
        pickFirstGoods(*world);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(shown<QuantityField>("quantityField"));
        QTest::keyClicks(shown<QuantityField>("quantityField"), QStringLiteral("5"));

        proxy.failNext("POST", kStockChangeAdd,
                       fault == "drop" ? FlakyProxy::Fault::DropAfterStore : FlakyProxy::Fault::HoldAnswer);
        server.clearRequests();
        QTest::mouseClick(shown<QPushButton>("editorSave"), Qt::LeftButton);
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        QTest::mouseClick(dialogButton("dialogConfirm"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(world->toast(), T("保存可能已成功，请查看列表"), testsupport::waitMs(30000));
        QCOMPARE(T("保存可能已成功，请查看列表"), QStringLiteral("The save may have gone through: check the list"));
        QCOMPARE(proxy.faultsDealt(), 1);
        std::vector<FakeBackOffice::Request> sent = server.requestsTo(kStockChangeAdd);
        QCOMPARE(sent.size(), size_t(1));  // the transport did not send it again
        const std::string key = sent[0].header("idempotency-key");
        QCOMPARE(key.size(), size_t(36));

        // Saving the same draft again sends the same key: the service answers as it did the
        // first time, and the editor closes on its success with one document stored.
        world->overlay()->dismiss();
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        QTest::mouseClick(dialogButton("dialogConfirm"), Qt::LeftButton);
        // The editor closes once the save and the list's reload have both answered: on a busy
        // machine that chain takes far longer than the usual five seconds.
        QTRY_COMPARE_WITH_TIMEOUT(route(), list, testsupport::waitMs(30000));
        sent = server.requestsTo(kStockChangeAdd);
        QCOMPARE(sent.size(), size_t(2));
        QCOMPARE(sent[1].header("idempotency-key"), key);
        QCOMPARE(sent[1].body, sent[0].body);
        QVERIFY(!sent[0].replayed);
        QVERIFY(sent[1].replayed);
    }

    // A delete asked for once deletes once: the supplier (a DELETE) and the category (a post of
    // its id in the query). Asked again after an unknown outcome, it is the same delete, which
    // the service answers as it did, and the page closes.
    void oneDeleteDeletesOnce_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("id");  // a record of each row's own: the demo keeps what earlier rows deleted
        QTest::newRow("supplier, connection lost after deleting") << "supplier" << "drop" << 7;
        QTest::newRow("supplier, answer later than the limit") << "supplier" << "hold" << 8;
        QTest::newRow("category, connection lost after deleting") << "category" << "drop" << 7;
        QTest::newRow("category, answer later than the limit") << "category" << "hold" << 8;
    }
    void oneDeleteDeletesOnce()
    {
        QFETCH(QString, what);
        QFETCH(QString, fault);
        QFETCH(int, id);
        const bool supplier = what == QLatin1String("supplier");
        world = std::make_unique<InventoryWorld>(server, saveOnceRoutes(), QStringLiteral("/sale"), demoShop());
        FlakyProxy proxy(server.port());
        throughProxy(proxy);
        QVERIFY(world->settled());
        std::string path;
        if (supplier) {
            SupplierRouteArgs args;
            args.supplierId = id;
            args.userDetail = ScreenWorld::home()->userDetail;
            toolkit::Navigator::instance().toNamed(QStringLiteral("/supplier-detail"), QVariant::fromValue(args));
            QTRY_VERIFY(toolkit::find<SupplierDetailController>() && toolkit::find<SupplierDetailController>()->isLoaded());
            path = "/m/app/stockSupplier/delete/" + std::to_string(id);
        } else {
            const DemoCatalogue::Category& category = DemoCatalogue::categories().at(size_t(id - 1));
            const Json entry {{"typeId", category.typeId}, {"typeName", category.typeName}, {"color", category.color}};
            toolkit::Navigator::instance().toNamed(QStringLiteral("/edit-category-page"), QVariant::fromValue(entry));
            path = kCategoryDelete;
        }
        QVERIFY(world->settled());
        const QString page = route();
        const char* deleteButton = supplier ? "deleteSupplier" : "deleteCategory";
        QTRY_VERIFY(shown<QPushButton>(deleteButton));

        proxy.failNext(supplier ? "DELETE" : "POST", QByteArray::fromStdString(path), saveOnceFault(fault));
        server.clearRequests();
        QTest::mouseClick(shown<QPushButton>(deleteButton), Qt::LeftButton);
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        QTest::mouseClick(dialogButton("dialogConfirm"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(world->toast(), T("保存可能已成功，请查看列表"), testsupport::waitMs(30000));
        QCOMPARE(proxy.faultsDealt(), 1);
        QCOMPARE(server.requestsTo(path).size(), size_t(1));  // the transport did not send it again
        QCOMPARE(route(), page);

        // Asked again: the same delete, answered as before; the page closes on its success.
        world->overlay()->dismiss();
        QTRY_VERIFY(shown<QPushButton>(deleteButton) && shown<QPushButton>(deleteButton)->isEnabled());
        QTest::mouseClick(shown<QPushButton>(deleteButton), Qt::LeftButton);
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        QTest::mouseClick(dialogButton("dialogConfirm"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(route(), QStringLiteral("/sale"), testsupport::waitMs(30000));
        expectSentTwiceStoredOnce(server.requestsTo(path));
    }

    // Cancelling the rest of a purchase order: an unknown outcome says so and leaves the dialog;
    // confirming again asks about the same cancel, which the service answers as before (not as
    // a refused second cancel), and the order shows as cancelled.
    void oneCancelCancelsOnce_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("order");  // a pending order of the demo shop of each row's own
        QTest::newRow("connection lost after cancelling") << "drop" << 63;
        QTest::newRow("answer later than the limit") << "hold" << 62;
    }
    void oneCancelCancelsOnce()
    {
        QFETCH(QString, fault);
        QFETCH(int, order);
        world = std::make_unique<InventoryWorld>(server, saveOnceRoutes(), QStringLiteral("/sale"), demoShop());
        FlakyProxy proxy(server.port());
        throughProxy(proxy);
        QVERIFY(world->settled());
        PurchaseRouteArgs args;
        args.purchaseId = order;
        args.userDetail = ScreenWorld::home()->userDetail;
        args.shopDetail = ScreenWorld::home()->saleShop;
        toolkit::Navigator::instance().toNamed(QStringLiteral("/purchase-detail"), QVariant::fromValue(args));
        auto* detail = toolkit::find<PurchaseDetailController>();
        QTRY_VERIFY(detail->isLoaded());
        QCOMPARE(detail->purchaseDetailModel->status, 1LL);
        QVERIFY(world->settled());
        QTRY_VERIFY(shown("purchaseMenu"));

        proxy.failNext("POST", kPurchaseCancel, saveOnceFault(fault));
        server.clearRequests();
        chooseFromMenu("取消未到货");
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        QTest::mouseClick(dialogButton("dialogConfirm"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(world->toast(), T("保存可能已成功，请查看列表"), testsupport::waitMs(30000));
        QCOMPARE(server.requestsTo(kPurchaseCancel).size(), size_t(1));
        QVERIFY(dialogButton("dialogConfirm"));

        world->overlay()->dismiss();
        QTest::mouseClick(dialogButton("dialogConfirm"), Qt::LeftButton);
        QTRY_VERIFY(!dialogButton("dialogConfirm"));
        QTRY_COMPARE_WITH_TIMEOUT(detail->purchaseDetailModel->status, 4LL, testsupport::waitMs(30000));
        QTRY_VERIFY(!shown("purchaseMenu"));
        expectSentTwiceStoredOnce(server.requestsTo(kPurchaseCancel));
        QCOMPARE(server.requestsTo(kPurchaseCancel)[0].intParam("purchaseId", -1), (long long)order);
    }

    // A category dragged to another place moves once, even when the answer is lost: the list
    // then shows the service's order, which is the moved one (a move applied twice would undo it).
    void oneMoveMovesOnce_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("connection lost after moving") << "drop";
        QTest::newRow("answer later than the limit") << "hold";
    }
    void oneMoveMovesOnce()
    {
        QFETCH(QString, fault);
        CatalogueLayout::resetForTests();
        world = std::make_unique<InventoryWorld>(server, saveOnceRoutes(), QStringLiteral("/category-list-page"), demoShop());
        FlakyProxy proxy(server.port());
        throughProxy(proxy);
        QVERIFY(world->settled());
        QTRY_VERIFY(categoryNames().size() >= 3);
        QVERIFY(world->settled());  // the rows are dragged where they are laid out
        QStringList names = categoryNames();
        names.move(0, 1);

        proxy.failNext("POST", kCategorySort, saveOnceFault(fault));
        server.clearRequests();
        dragCategory(0, 2);  // the first just below the second
        QCOMPARE(categoryNames(), names);
        QTRY_COMPARE(proxy.faultsDealt(), 1);
        // The list loads again once the move has its outcome, and shows it moved once.
        QTRY_VERIFY_WITH_TIMEOUT(!server.requestsTo("/m/app/goods/type/goodsTypeList").empty(), testsupport::waitMs(30000));
        QVERIFY(waitForRequestsToEnd());
        QTRY_COMPARE_WITH_TIMEOUT(categoryNames(), names, testsupport::waitMs(30000));
        const auto sent = server.requestsTo(kCategorySort);
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(sent[0].header("idempotency-key").size(), size_t(36));

        // Put back for the next row: a new move, with a key of its own.
        dragCategory(1, 0);
        QTRY_COMPARE_WITH_TIMEOUT(server.requestsTo(kCategorySort).size(), size_t(2), testsupport::waitMs(30000));
        QVERIFY(server.requestsTo(kCategorySort)[1].header("idempotency-key") != sent[0].header("idempotency-key"));
        QVERIFY(!server.requestsTo(kCategorySort)[1].replayed);
        QVERIFY(waitForRequestsToEnd());
    }

    // The photos of a damage report: an upload whose answer is lost is said to have failed, and
    // saving again sends the same photo with the same key, which finds the copy the service kept
    // instead of storing another; the report is then stored once, with that photo.
    void onePhotoUploadsOnce_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("connection lost after storing") << "drop";
        QTest::newRow("answer later than the limit") << "hold";
    }
    void onePhotoUploadsOnce()
    {
        QFETCH(QString, fault);
        world = std::make_unique<InventoryWorld>(server, saveOnceRoutes(), QStringLiteral("/sale"), demoShop());
        FlakyProxy proxy(server.port());
        throughProxy(proxy);
        QVERIFY(world->settled());
        InventoryEditorArgs args;
        args.userDetail = ScreenWorld::home()->userDetail;
        args.shopDetail = ScreenWorld::home()->saleShop;
        toolkit::Navigator::instance().toNamed(QStringLiteral("/scrap-add"), QVariant::fromValue(args));
        QVERIFY(world->settled());
        auto* editor = toolkit::find<ScrapAddController>();
        QVERIFY(editor);
        // A line as its line page leaves it: quantity, prices, and one photo taken.
        const Json sku = DemoInventory::skuLines()[0];
        editor->selectGoods.push_back(PurchaseGoodModel::fromJson(sku));
        editor->numController.push_back(std::make_shared<toolkit::TextEditingController>(QStringLiteral("1")));
        auto line = std::make_shared<ScrapLineDetail>();
        line->goodName = QString::fromStdString(sku["goodsName"].get<std::string>());
        line->discount = QStringLiteral("1");
        line->price = QStringLiteral("4.50");
        line->scrapPrice = QStringLiteral("3.50");
        // Only picture bytes are uploaded: a small picture of its own for each case.
        QImage photo(8, 8, QImage::Format_RGB32);
        photo.fill(QColor::fromRgb(uint(qHash(fault)) | 0xff000000u));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, "PNG");
        line->pic = {bytes};
        editor->lineExtras.push_back(line);
        editor->refreshPage();

        proxy.failNext("POST", kPictureUpload, saveOnceFault(fault));
        server.clearRequests();
        QTest::mouseClick(shown<QPushButton>("editorSave"), Qt::LeftButton);
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        QTest::mouseClick(dialogButton("dialogConfirm"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(world->toast(), T("图片上传失败"), testsupport::waitMs(30000));
        QCOMPARE(server.requestsTo(kPictureUpload).size(), size_t(1));
        QVERIFY(server.requestsTo(kDamageAdd).empty());

        world->overlay()->dismiss();
        QTest::mouseClick(dialogButton("dialogConfirm"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(route(), QStringLiteral("/sale"), testsupport::waitMs(30000));
        const auto uploads = server.requestsTo(kPictureUpload);
        QCOMPARE(uploads.size(), size_t(2));
        QCOMPARE(uploads[1].header("idempotency-key"), uploads[0].header("idempotency-key"));
        QCOMPARE(uploads[1].form.at("file").content, uploads[0].form.at("file").content);
        QVERIFY(!uploads[0].replayed);
        QVERIFY(uploads[1].replayed);
        const auto reports = server.requestsTo(kDamageAdd);
        QCOMPARE(reports.size(), size_t(1));
        QCOMPARE(reports[0].json()["detailDtos"][0]["picList"].size(), size_t(1));
    }

private:
    // A visible field by its object name (the supplier form's names hold the label's key).
    static QLineEdit* fieldNamed(const QString& name)
    {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* field = qobject_cast<QLineEdit*>(w); field && field->objectName() == name && field->isVisible())
                return field;
        return nullptr;
    }
    // Types `text` over what the field holds, as a user does: all selected, then the keys.
    static void typeOver(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    }
    using Editor = SaveOnceEditor;
    static QLineEdit* fieldOf(const Editor& editor) { return editor.find ? editor.find() : fieldNamed(editor.field); }

    // A stock document editor opened on its own page over a blank one, with one goods line
    // picked as a user picks it and given what the editor needs besides; the tests type its remark.
    Editor openStockEditor(const QString& editorRoute, const char* path)
    {
        world = std::make_unique<InventoryWorld>(server, saveOnceRoutes(), QStringLiteral("/sale"), demoShop());
        [&] {
            QVERIFY(world->settled());
            toolkit::Navigator::instance().toNamed(editorRoute, QVariant::fromValue(InventoryEditorArgs {ScreenWorld::home()->userDetail,
                                                                                                      ScreenWorld::home()->saleShop}));
            QVERIFY(world->settled());
            if (auto* transfer = toolkit::Registry::instance().tryFind<AllocateAddController>()) {
                QTRY_VERIFY(transfer->isLoaded());
                transfer->chooseShop(12);
                transfer->chooseDate(QDate::currentDate());
            }
            if (auto* purchase = toolkit::Registry::instance().tryFind<PurchaseAddController>()) {
                QTRY_VERIFY(purchase->isLoaded() && purchase->suppliersLoaded());
                purchase->chooseSupplier(3);
                purchase->setPurchaseDay(QDate::currentDate());
                purchase->setExpectedDay(QDate::currentDate().addDays(2));
            }
            if (auto* damage = toolkit::Registry::instance().tryFind<ScrapAddController>()) {
                // A damaged line as its own page leaves it: quantity, prices and a photo.
                const Json sku = DemoInventory::skuLines()[0];
                damage->selectGoods.push_back(PurchaseGoodModel::fromJson(sku));
                damage->numController.push_back(std::make_shared<toolkit::TextEditingController>(QStringLiteral("1")));
                auto line = std::make_shared<ScrapLineDetail>();
                line->goodName = QString::fromStdString(sku["goodsName"].get<std::string>());
                line->discount = QStringLiteral("1");
                line->price = QStringLiteral("4.50");
                line->scrapPrice = QStringLiteral("3.50");
                QImage photo(8, 8, QImage::Format_RGB32);
                photo.fill(Qt::darkCyan);
                QBuffer buffer;
                buffer.open(QIODevice::WriteOnly);
                photo.save(&buffer, "PNG");
                line->pic = {buffer.data()};
                damage->lineExtras.push_back(line);
                damage->refreshPage();
                return;
            }
            QTRY_VERIFY(shown<QToolButton>("editorAddGoods"));
            pickFirstGoods(*world);
            QTRY_COMPARE(route(), editorRoute);
            QVERIFY(world->settled());
            QLineEdit* quantity = nullptr;
            QTRY_VERIFY((quantity = shown<QuantityField>("quantityField")) || (quantity = shown<QLineEdit>("purchaseLineQuantity")));
            typeOver(quantity, QStringLiteral("3"));
            if (auto* purchase = toolkit::Registry::instance().tryFind<PurchaseAddController>()) {
                QTRY_COMPARE(purchase->priceController.size(), size_t(1));
                purchase->priceController[0]->setText(QStringLiteral("2.5"));
            }
        }();
        return {QStringLiteral("/sale"), QStringLiteral("editorSave"), path, QStringLiteral("memoText"),
                [](const Json& body) { return QString::fromStdString(body.value("memo", "")); }};
    }
    // Opens the editor of one kind on a record of its own: where it returns to, its save
    // button, the path its save posts to and the field the tests type into.
    // The goods editor, the editor of an unpaid order's line, that of a review of the agent, the
    // modifier group editor (on group `id`) and the price editor, each opened over a blank page
    // on a record the service holds (a new one for the review) with what it needs besides filled
    // in; none for another kind.
    std::optional<Editor> openGoodsEditor(const QString& kind, int id)
    {
        const auto open = [this](const char* editorRoute, const Json& args, const std::function<void()>& before = {}) {
            CatalogueLayout::resetForTests();
            world = std::make_unique<InventoryWorld>(server, saveOnceRoutes(), QStringLiteral("/sale"), demoShop());
            QVERIFY(world->settled());
            if (before)
                before();
            toolkit::Navigator::instance().toNamed(QString::fromLatin1(editorRoute), args.is_null() ? QVariant() : QVariant::fromValue(args));
            QTRY_COMPARE(route(), QString::fromLatin1(editorRoute));
            QVERIFY(world->settled());
        };
        // A goods of one SKU shown by its colour: its save uploads no picture.
        const auto plainGoods = [] {
            for (const DemoCatalogue::Goods& g : DemoCatalogue::goods())
                if (g.type == 1 && g.showType == 1 && g.unit == 1)
                    return g;
            return DemoCatalogue::Goods {};
        };
        const QString sale = QStringLiteral("/sale");
        if (kind == QLatin1String("goods")) {
            const DemoCatalogue::Goods g = plainGoods();
            [&] {
                QVERIFY(g.id != 0);
                open("/edit-goods-page", Json {{"id", g.id}, {"type", g.type}});
            }();
            return Editor {sale, QStringLiteral("saveGoods"), "/m/app/goods/updateGoods", QStringLiteral("goodsName")};
        }
        if (kind == QLatin1String("unpaid line")) {
            open("/no-pay-good-detail", Json {{"goodDetail", Json {{"id", "d1"}, {"goodsSkuId", 5}, {"ordersId", "u0"}, {"goodsName", "Tea"}}}},
                 [] {
                     // The owner may take up to half of a line off.
                     Json user = json(R"({"id":17,"name":"Ada","sysTenantId":11,"userDutyId":88})");
                     user["menuDtoList"] = Json::array({Json {{"id", 125}, {"dataValue", 50}}});
                     ScreenWorld::home()->userDetail = UserDetail::fromJson(user);
                 });
            return Editor {sale, QStringLiteral("saveLine"), kUnpaidLineSave, QStringLiteral("lineDiscount"),
                           [](const Json& body) { return numberText(body["rebateAmount"]); }};
        }
        if (kind == QLatin1String("modifier group")) {
            const auto& groups = DemoCatalogue::batchings();
            const auto group = std::find_if(groups.begin(), groups.end(), [id](const DemoCatalogue::Batching& b) { return b.id == id; });
            [&] {
                QVERIFY(group != groups.end() && !group->options.empty());
                open("/edit-ingredient-page", Json {{"id", id}});
                // The group as the service holds it fills the form before anything is typed.
                QTRY_COMPARE(fieldNamed(QStringLiteral("ingredientName")) ? fieldNamed(QStringLiteral("ingredientName"))->text() : QString(),
                             QString::fromStdString(group->name));
            }();
            return Editor {sale, QStringLiteral("saveIngredient"), "/m/app/goods/batching/updateBatchById", QStringLiteral("ingredientName")};
        }
        if (kind == QLatin1String("prices")) {
            // A goods item of one SKU that the demo shop sells by tiers: the price of its second
            // tier is typed, and read from the row of that tier in the body, the one starting
            // where the tier's start field says.
            DemoCatalogue::Goods g;
            for (const DemoCatalogue::Goods& candidate : DemoCatalogue::goods())
                if (g.id == 0 && candidate.type == 1 && candidate.skus.size() == 1 && candidate.unit == 1 && (candidate.id + 11) % 3 == 2)
                    g = candidate;
            const auto secondTier = [](const char* name) -> QLineEdit* {
                for (QWidget* w : QApplication::allWidgets())
                    if (w->objectName() == QLatin1String("ladderPriceList") && w->isVisible())
                        if (auto* tier = w->findChild<QWidget*>(QStringLiteral("tier1")))
                            for (auto* field : tier->findChildren<QLineEdit*>(QString::fromLatin1(name)))
                                if (field->isVisible())
                                    return field;
                return nullptr;
            };
            auto start = std::make_shared<QString>();
            [&] {
                QVERIFY(g.id != 0);
                open("/edit-goods-price-page", Json {{"id", g.id}, {"name", g.name}, {"type", g.type}, {"unit", g.unit}});
                QTRY_VERIFY(secondTier("tierStart") && !secondTier("tierStart")->text().isEmpty());
                *start = secondTier("tierStart")->text();
            }();
            Editor editor {sale, QStringLiteral("savePrice"), "/m/app/goods/editGoodsPrice", QStringLiteral("tierPrice0"),
                           [start](const Json& body) {
                               for (const Json& row : body.value("stairPrice", Json::array()))
                                   if (numberText(row.value("bNum", Json())) == *start)
                                       return numberText(row.value("price", Json()));
                               return QString();
                           }};
            editor.find = [secondTier] { return secondTier("tierPrice0"); };
            return editor;
        }
        if (kind == QLatin1String("review")) {
            [&] {
                open("/service-comment-add", Json {{"serviceData", Json {{"id", 3}, {"username", "Mara Quill"}}}, {"type", 1}});
                QTRY_VERIFY(shown<QToolButton>("star4"));
                QTest::mouseClick(shown<QToolButton>("star4"), Qt::LeftButton);
                auto* content = shown<QPlainTextEdit>("contentField");
                QVERIFY(content);
                content->setFocus();
                QTest::keyClicks(content, QStringLiteral("Answers within the hour."));
            }();
            return Editor {sale, QStringLiteral("saveComment"), "/m/app/set/addUpdateComment", QStringLiteral("subjectField"),
                           [](const Json& body) { return QString::fromStdString(body.value("subject", "")); }};
        }
        return std::nullopt;
    }
    Editor openEditor(const QString& kind, int id)
    {
        const std::map<QString, std::pair<QString, const char*>> stockEditors {
            {"purchase order", {"/purchase-add", "/m/app/stockPurchase/add"}},
            {"goods receipt", {"/warehousing-add", kStockChangeAdd}},
            {"transfer", {"/allocate-add", "/m/app/stockInOut/add"}},
            {"stock count", {"/stocktaking-add", "/m/app/stockCheck/add"}},
            {"production", {"/product-new", "/m/app/stockProduce/add"}},
            {"damage report", {"/scrap-add", kDamageAdd}},
        };
        if (const auto stock = stockEditors.find(kind); stock != stockEditors.end())
            return openStockEditor(stock->second.first, stock->second.second);
        if (kind == QLatin1String("loss")) {
            world = std::make_unique<InventoryWorld>(server, saveOnceRoutes(), QStringLiteral("/lose"), demoShop());
            [&] {
                QVERIFY(world->settled());
                QTRY_VERIFY(shown<QPushButton>("inventoryAdd"));
                QTest::mouseClick(shown<QPushButton>("inventoryAdd"), Qt::LeftButton);
                QVERIFY(world->settled());
                pickFirstGoods(*world);
            }();
            return {QStringLiteral("/lose"), QStringLiteral("editorSave"), kStockChangeAdd, QStringLiteral("quantityField"),
                    [](const Json& body) { return QString::number(firstChangeNum(body)); }};
        }
        if (const std::optional<Editor> goods = openGoodsEditor(kind, id))
            return *goods;
        if (kind == QLatin1String("purchase return"))
            return openPurchaseReturn(id);
        if (kind == QLatin1String("supplier add")) {
            world = std::make_unique<InventoryWorld>(server, saveOnceRoutes(), QStringLiteral("/supplier"), demoShop());
            [&] {
                QVERIFY(world->settled());
                QTRY_VERIFY(shown<QPushButton>("addSupplier"));
                QTest::mouseClick(shown<QPushButton>("addSupplier"), Qt::LeftButton);
                QTRY_COMPARE(route(), QStringLiteral("/supplier-add"));
                QVERIFY(world->settled());
                QTRY_VERIFY(fieldNamed(QStringLiteral("supplierField_经理")));
                typeOver(fieldNamed(QStringLiteral("supplierField_经理")), QStringLiteral("Ada Brooks"));
                typeOver(fieldNamed(QStringLiteral("supplierField_电话1")), QStringLiteral("2079460123"));
                // The dialling code and the country from the service's table, as the menus offer them.
                auto* form = toolkit::Registry::instance().tryFind<SupplierAddController>();
                QVERIFY(form);
                QTRY_VERIFY((form->chooseAreaCode(QStringLiteral("U.K.(+44)")), form->sysZoneId != -1));
                QTRY_VERIFY((form->chooseCountry(QStringLiteral("U.K.")), form->sysCountryId != -1));
            }();
            return {QStringLiteral("/supplier"), QStringLiteral("saveSupplier"), kSupplierSave, QStringLiteral("supplierField_供应商3")};
        }
        if (kind == QLatin1String("supplier")) {
            world = std::make_unique<InventoryWorld>(server, saveOnceRoutes(), QStringLiteral("/supplier"), demoShop());
            SupplierRouteArgs args;
            args.supplierId = id;
            args.userDetail = ScreenWorld::home()->userDetail;
            [&] {
                QVERIFY(world->settled());
                toolkit::Navigator::instance().toNamed(QStringLiteral("/supplier-detail"), QVariant::fromValue(args));
                QTRY_VERIFY(toolkit::find<SupplierDetailController>() && toolkit::find<SupplierDetailController>()->isLoaded());
                QVERIFY(world->settled());
            }();
            return {QStringLiteral("/supplier"), QStringLiteral("saveSupplier"), kSupplierSave, QStringLiteral("supplierField_供应商3")};
        }
        CatalogueLayout::resetForTests();
        world = std::make_unique<InventoryWorld>(server, saveOnceRoutes(), QStringLiteral("/sale"), demoShop());
        const DemoCatalogue::Category& category = DemoCatalogue::categories().at(size_t(id - 1));
        const Json entry {{"typeId", category.typeId}, {"typeName", category.typeName}, {"color", category.color}};
        [&] {
            QVERIFY(world->settled());
            toolkit::Navigator::instance().toNamed(QStringLiteral("/edit-category-page"), QVariant::fromValue(entry));
            QVERIFY(world->settled());
        }();
        return {QStringLiteral("/sale"), QStringLiteral("saveCategory"), kCategoryUpdate, QStringLiteral("categoryName")};
    }
    // The return of part of what the receipt of the demo's order `order` brought in, opened from
    // the order's page as a user opens it: one of the first line, none of the others, so that
    // each return the service acts on finds enough left to send back.
    Editor openPurchaseReturn(int order)
    {
        world = std::make_unique<InventoryWorld>(server, saveOnceRoutes(), QStringLiteral("/sale"), demoShop());
        [&] {
            QVERIFY(world->settled());
            PurchaseRouteArgs args;
            args.purchaseId = order;
            args.userDetail = ScreenWorld::home()->userDetail;
            args.shopDetail = ScreenWorld::home()->saleShop;
            toolkit::Navigator::instance().toNamed(QStringLiteral("/purchase-detail"), QVariant::fromValue(args));
            QTRY_VERIFY(toolkit::find<PurchaseDetailController>() && toolkit::find<PurchaseDetailController>()->isLoaded());
            QVERIFY(world->settled());
            QTRY_VERIFY(shown<QPushButton>("recordRefund"));
            QTest::mouseClick(shown<QPushButton>("recordRefund"), Qt::LeftButton);
            QTRY_COMPARE(route(), QStringLiteral("/purchase-refund"));
            QTRY_VERIFY(toolkit::find<PurchaseRefundController>() && toolkit::find<PurchaseRefundController>()->isLoaded());
            QVERIFY(world->settled());
            QList<QuantityField*> quantities;
            for (QWidget* line : world->page()->findChildren<QWidget*>(QStringLiteral("cappedLine")))
                quantities += line->findChildren<QuantityField*>();
            QVERIFY(quantities.size() >= 2);
            for (QuantityField* quantity : quantities) {
                quantity->setFocus();
                QTest::keyClick(quantity, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(quantity, Qt::Key_Backspace);
            }
            QTest::keyClicks(quantities.front(), QStringLiteral("1"));
        }();
        return {QStringLiteral("/purchase-detail"), QStringLiteral("cappedSave"), "/m/app/stockPurchase/addRe", QStringLiteral("memoText"),
                [](const Json& body) { return QString::fromStdString(body.value("memo", "")); }};
    }
    // Saves what the editor holds: its button, and the confirmation where the editor asks one.
    void pressSave(const Editor& editor)
    {
        // A user presses Save again long after the last tap, on the tap clock of the world (a
        // second a tap), which the guard reads: a second alone is within the 1500 ms that the
        // modifier group's save lets pass after any tap.
        world->screen.now += 60'000;
        QTRY_VERIFY(shown<QPushButton>(qPrintable(editor.saveButton)) && shown<QPushButton>(qPrintable(editor.saveButton))->isEnabled());
        QTest::mouseClick(shown<QPushButton>(qPrintable(editor.saveButton)), Qt::LeftButton);
        if (editor.saveButton == QLatin1String("editorSave") || editor.saveButton == QLatin1String("cappedSave")) {
            QTRY_VERIFY(dialogButton("dialogConfirm"));
            QTest::mouseClick(dialogButton("dialogConfirm"), Qt::LeftButton);
        }
    }

    // Puts away what covers the form after a save (the toast and a confirmation left open) and
    // types `text` over the editor's field.
    void editAgain(const Editor& editor, const QString& text)
    {
        world->overlay()->dismiss();
        if (dialogButton("dialogCancel"))
            QTest::mouseClick(dialogButton("dialogCancel"), Qt::LeftButton);
        QTRY_VERIFY(!toolkit::Navigator::instance().isPopupOpen());
        QTRY_VERIFY(fieldOf(editor));
        typeOver(fieldOf(editor), text);
    }
    // The next answer to `path`, made after the service acted on the request, replaced on its way
    // back as a gateway in front of the service replaces it: a 5xx page of its own, or a 3xx
    // sending the client to the supplier list on the same origin.
    void gatewayAnswersNext(const std::string& path, int status)
    {
        auto left = std::make_shared<std::atomic<int>>(1);
        const std::string list = server.hostUrl() + "/m/app/stockSupplier/list";
        server.rewriteAnswers([path, status, left, list](const FakeBackOffice::Request& r, FakeBackOffice::Response& out) {
            if (r.path != path || left->fetch_sub(1) <= 0)
                return;
            out = status < 400 ? FakeBackOffice::redirect(status, list)
                               : FakeBackOffice::Response {status, "<html><body><h1>Gateway Time-out</h1></body></html>", "text/html", 0, {}};
        });
    }
    // Saves with the answer cut after the service acted: the connection lost ("drop") or the answer
    // replaced by a gateway's status (`cut` holds its number). The user is told the save may have
    // gone through and stays in the editor. The requests of the editor's path sent so far.
    std::vector<FakeBackOffice::Request> saveCut(FlakyProxy& proxy, const Editor& editor, size_t sentBefore, const QString& cut = QStringLiteral("drop"))
    {
        const QString page = route();
        if (cut == QLatin1String("drop"))
            proxy.failNext("POST", QByteArray::fromStdString(editor.path), FlakyProxy::Fault::DropAfterStore);
        else
            gatewayAnswersNext(editor.path, cut.toInt());
        pressSave(editor);
        [&] {
            QTRY_COMPARE_WITH_TIMEOUT(server.requestsTo(editor.path).size(), sentBefore + 1, testsupport::waitMs(30000));
            QTRY_COMPARE_WITH_TIMEOUT(world->toast(), T("保存可能已成功，请查看列表"), testsupport::waitMs(30000));
            QCOMPARE(route(), page);
        }();
        return server.requestsTo(editor.path);
    }

private slots:
    // A save whose outcome was unknown, then an edit and Save again. A change of a record goes
    // out under a key of its own, so the service acts on it (it is not answered with what it
    // kept for the first content). That answer lost too, Save again on the unchanged draft sends
    // its key again and the service answers as before: the editor closes on its success, and
    // the service holds one copy of what was typed last. A new record keeps its key instead, so
    // the service, which stored the first content, refuses the second: one record, and the user
    // reads that the first version was saved and the later changes were not; Save sends nothing
    // more from that draft. A gateway's error or a redirect after the service acted leaves the
    // outcome unknown just as a lost connection does.
    void editAfterUnknownOutcomeStoresTheLastTyped_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("id");  // a record of each row's own
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("creates");  // the save makes a new record rather than changing one
        QTest::addColumn<QString>("cut");   // how the answer is lost: "drop", or a gateway's status
        QTest::newRow("loss, 504 after storing") << "loss" << 0 << "2" << "3" << true << "504";
        QTest::newRow("loss, 502 after storing") << "loss" << 0 << "4" << "6" << true << "502";
        QTest::newRow("supplier add, 504 after storing") << "supplier add" << 0 << "Tidewater Fish X" << "Tidewater Fish Y" << true << "504";
        QTest::newRow("supplier add, 302 to the list") << "supplier add" << 0 << "Brook Mill X" << "Brook Mill Y" << true << "302";
        QTest::newRow("supplier add, 301 to the list") << "supplier add" << 0 << "Cove Bakery X" << "Cove Bakery Y" << true << "301";
        QTest::newRow("supplier add, 303 to the list") << "supplier add" << 0 << "Elm Dairy X" << "Elm Dairy Y" << true << "303";
        QTest::newRow("purchase order, 503 after storing") << "purchase order" << 0 << "At the gate" << "At the back gate" << true << "503";
        QTest::newRow("goods, 503 after storing") << "goods" << 0 << "Plum tart X" << "Plum tart Y" << false << "503";
        QTest::newRow("loss") << "loss" << 0 << "2" << "5" << true << "drop";
        QTest::newRow("supplier") << "supplier" << 12 << "Harbor Foods X" << "Harbor Foods Y" << false << "drop";
        QTest::newRow("category") << "category" << 5 << "Seasonal X" << "Seasonal Y" << false << "drop";
        for (const char* kind : {"purchase order", "goods receipt", "transfer", "stock count", "production", "damage report"})
            QTest::newRow(kind) << kind << 0 << "Left at the door" << "Left at the back door" << true << "drop";
        QTest::newRow("supplier add") << "supplier add" << 0 << "Quayside Fish X" << "Quayside Fish Y" << true << "drop";
        QTest::newRow("goods") << "goods" << 0 << "Pear tart X" << "Pear tart Y" << false << "drop";
        QTest::newRow("unpaid line") << "unpaid line" << 0 << "1" << "2" << false << "drop";
        QTest::newRow("review") << "review" << 0 << "Quick X" << "Quick Y" << true << "drop";
        QTest::newRow("modifier group") << "modifier group" << 3 << "Sauces X" << "Sauces Y" << false << "drop";
        QTest::newRow("prices") << "prices" << 0 << "6.4" << "7.25" << false << "drop";
        QTest::newRow("purchase return") << "purchase return" << 58 << "Left at the door" << "Left at the back door" << true << "drop";
    }
    void editAfterUnknownOutcomeStoresTheLastTyped()
    {
        QFETCH(QString, kind);
        QFETCH(int, id);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(bool, creates);
        QFETCH(QString, cut);
        const Editor editor = openEditor(kind, id);
        if (QTest::currentTestFailed())
            return;
        FlakyProxy proxy(server.port());
        throughProxy(proxy);
        QTRY_VERIFY(fieldOf(editor));
        typeOver(fieldOf(editor), first);
        server.clearRequests();
        const QString page = route();
        auto sent = saveCut(proxy, editor, 0, cut);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(editor.typed(sent[0].json()), first);

        editAgain(editor, last);
        if (creates) {
            // The new record may exist already: the edited draft goes out under the same key, so
            // the service, which did store the first, refuses it rather than storing a second
            // record; the editor stays open and tells the user, in their language, that the first
            // version was saved and the later changes were not.
            pressSave(editor);
            QTRY_COMPARE_WITH_TIMEOUT(server.requestsTo(editor.path).size(), size_t(2), testsupport::waitMs(30000));
            sent = server.requestsTo(editor.path);
            QCOMPARE(sent[1].header("idempotency-key"), sent[0].header("idempotency-key"));
            QCOMPARE(editor.typed(sent[1].json()), last);
            QVERIFY(sent[1].keyRefused);
            QTRY_COMPARE_WITH_TIMEOUT(world->toast(), T("之前的版本已保存，之后的修改未保存"), testsupport::waitMs(30000));
            QCOMPARE(T("之前的版本已保存，之后的修改未保存"), QStringLiteral("The earlier version was saved; the later changes were not"));
            QCOMPARE(route(), page);
            int acted = 0;  // requests the service acted on
            for (const auto& request : sent)
                acted += !request.replayed && !request.keyRefused;
            QCOMPARE(acted, 1);
            QCOMPARE(editor.typed(sent[0].json()), first);  // what the service holds

            // Save again: the draft sends nothing more, and says why once more.
            world->overlay()->dismiss();
            if (dialogButton("dialogCancel"))
                QTest::mouseClick(dialogButton("dialogCancel"), Qt::LeftButton);
            QTRY_VERIFY(!toolkit::Navigator::instance().isPopupOpen());
            QTRY_COMPARE(world->toast(), QString());
            pressSave(editor);
            QTRY_COMPARE(world->toast(), T("之前的版本已保存，之后的修改未保存"));
            QVERIFY(waitForRequestsToEnd());
            QCOMPARE(server.requestsTo(editor.path).size(), size_t(2));
            QCOMPARE(route(), page);
            return;
        }
        sent = saveCut(proxy, editor, 1, cut);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(sent[1].header("idempotency-key") != sent[0].header("idempotency-key"));
        QVERIFY(!sent[1].replayed);  // acted on, not answered with what the first content got
        QVERIFY(!sent[1].keyRefused);
        QCOMPARE(editor.typed(sent[1].json()), last);

        // The unchanged draft again: its key again, answered as before, and the editor closes.
        editAgain(editor, last);
        pressSave(editor);
        QTRY_COMPARE_WITH_TIMEOUT(route(), editor.list, testsupport::waitMs(30000));
        sent = server.requestsTo(editor.path);
        QCOMPARE(sent.size(), size_t(3));
        QCOMPARE(sent[2].header("idempotency-key"), sent[1].header("idempotency-key"));
        QCOMPARE(sent[2].body, sent[1].body);
        QVERIFY(sent[2].replayed);
        int stored = 0;  // copies of the last content the service acted on
        for (const auto& request : sent)
            stored += !request.replayed && !request.keyRefused && editor.typed(request.json()) == last;
        QCOMPARE(stored, 1);
        if (kind == QLatin1String("category")) {
            // The list shows the category as the service holds it now.
            toolkit::Navigator::instance().toNamed(QStringLiteral("/category-list-page"));
            QTRY_VERIFY_WITH_TIMEOUT(categoryNames().contains(last), testsupport::waitMs(30000));
            QVERIFY(!categoryNames().contains(first));
        }
        QVERIFY(waitForRequestsToEnd());
    }

    // A new record whose first send never reached the service: the edited draft goes out under the
    // key the draft holds since, the service stores it as the one record, and the editor closes.
    void newRecordLostOnTheWayStoresTheLastTyped_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("loss") << "loss" << "2" << "5";
        QTest::newRow("supplier add") << "supplier add" << "Quayside Fish X" << "Quayside Fish Y";
        QTest::newRow("damage report") << "damage report" << "Left at the door" << "Left at the back door";
    }
    void newRecordLostOnTheWayStoresTheLastTyped()
    {
        QFETCH(QString, kind);
        QFETCH(QString, first);
        QFETCH(QString, last);
        const Editor editor = openEditor(kind, 0);
        if (QTest::currentTestFailed())
            return;
        FlakyProxy proxy(server.port());
        throughProxy(proxy);
        QTRY_VERIFY(fieldOf(editor));
        typeOver(fieldOf(editor), first);
        server.clearRequests();
        proxy.failNext("POST", QByteArray::fromStdString(editor.path), FlakyProxy::Fault::DropBeforeStore);
        pressSave(editor);
        QTRY_COMPARE_WITH_TIMEOUT(world->toast(), T("保存可能已成功，请查看列表"), testsupport::waitMs(30000));
        QCOMPARE(proxy.faultsDealt(), 1);
        QVERIFY(server.requestsTo(editor.path).empty());

        editAgain(editor, last);
        pressSave(editor);
        QTRY_COMPARE_WITH_TIMEOUT(route(), editor.list, testsupport::waitMs(30000));
        const auto sent = server.requestsTo(editor.path);
        QCOMPARE(sent.size(), size_t(1));
        QVERIFY(!sent[0].replayed);
        QVERIFY(!sent[0].keyRefused);
        QCOMPARE(editor.typed(sent[0].json()), last);
        QVERIFY(waitForRequestsToEnd());
    }

    // An editor left after a save whose answer was lost (it may have been stored): the list it
    // returns to asks the service again, as after a success, so it shows what the service now
    // holds without the user having to open it anew. The back arrow leaves, as the user does.
    void leavingAfterAnUnknownOutcomeReloadsTheList_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("id");  // a record of each row's own
        QTest::addColumn<QString>("typed");
        QTest::newRow("loss") << "loss" << 0 << "4";
        QTest::newRow("goods receipt") << "goods receipt from its list" << 0 << "6";
        QTest::newRow("supplier add") << "supplier add" << 0 << "Lantern Dairy";
        QTest::newRow("supplier from its list") << "supplier from its list" << 0 << "Lantern Dairy";
    }
    void leavingAfterAnUnknownOutcomeReloadsTheList()
    {
        QFETCH(QString, kind);
        QFETCH(int, id);
        QFETCH(QString, typed);
        const bool receipt = kind == QLatin1String("goods receipt from its list");
        Editor editor;
        if (receipt) {
            world = std::make_unique<InventoryWorld>(server, saveOnceRoutes(), QStringLiteral("/warehousing"), demoShop());
            [&] {
                QVERIFY(world->settled());
                QTRY_VERIFY(shown<QPushButton>("inventoryAdd"));
                QTest::mouseClick(shown<QPushButton>("inventoryAdd"), Qt::LeftButton);
                QVERIFY(world->settled());
                pickFirstGoods(*world);
            }();
            editor = {QStringLiteral("/warehousing"), QStringLiteral("editorSave"), kStockChangeAdd, QStringLiteral("quantityField")};
        } else if (kind == QLatin1String("supplier from its list")) {
            // A supplier's page as the list opens it, on a tap of its row.
            world = std::make_unique<InventoryWorld>(server, saveOnceRoutes(), QStringLiteral("/supplier"), demoShop());
            [&] {
                QVERIFY(world->settled());
                toolkit::ListContainer* list = nullptr;
                QTRY_VERIFY((list = shown<toolkit::ListContainer>("pagedList")) && list->rowWidget(4));
                QTest::mouseClick(list->rowWidget(4), Qt::LeftButton);
                QTRY_VERIFY(toolkit::find<SupplierDetailController>() && toolkit::find<SupplierDetailController>()->isLoaded());
                QVERIFY(world->settled());
            }();
            editor = {QStringLiteral("/supplier"), QStringLiteral("saveSupplier"), kSupplierSave, QStringLiteral("supplierField_供应商3")};
        } else {
            editor = openEditor(kind, id);
        }
        if (QTest::currentTestFailed())
            return;
        const bool supplier = kind.startsWith(QLatin1String("supplier"));
        const std::string listPath = supplier ? "/m/app/stockSupplier/list" : "/m/app/stockChange/list";
        FlakyProxy proxy(server.port());
        throughProxy(proxy);
        QTRY_VERIFY(fieldNamed(editor.field));
        typeOver(fieldNamed(editor.field), typed);
        server.clearRequests();
        saveCut(proxy, editor, 0);
        if (QTest::currentTestFailed())
            return;
        // Its notice stays up as long as it takes to read, longer than the 2 s of a toast.
        const int reading = toolkit::LoadingOverlay::readingTimeMs(T("保存可能已成功，请查看列表"));
        QVERIFY(reading > toolkit::LoadingOverlay::toastMs);
        QCOMPARE(world->overlay()->toastDurationMs(), reading);
        QVERIFY(waitForRequestsToEnd());
        QVERIFY(server.requestsTo(listPath).empty());

        // The user reads the notice, puts away the confirmation the save left open, and goes back.
        world->overlay()->dismiss();
        if (dialogButton("dialogCancel"))
            QTest::mouseClick(dialogButton("dialogCancel"), Qt::LeftButton);
        QTRY_VERIFY(!toolkit::Navigator::instance().isPopupOpen());
        auto* frame = world->page()->findChild<toolkit::PageFrame*>();
        QVERIFY(frame && frame->leadingButton());
        QTest::mouseClick(frame->leadingButton(), Qt::LeftButton);
        QTRY_COMPARE(route(), editor.list);
        QTRY_VERIFY_WITH_TIMEOUT(!server.requestsTo(listPath).empty(), testsupport::waitMs(30000));
        QVERIFY(waitForRequestsToEnd());
    }

    // Saving the same draft again after an unknown outcome still sends its key: one copy.
    void unchangedDraftKeepsItsKey()
    {
        const Editor editor = openEditor(QStringLiteral("supplier"), 13);
        if (QTest::currentTestFailed())
            return;
        FlakyProxy proxy(server.port());
        throughProxy(proxy);
        QTRY_VERIFY(fieldOf(editor));
        typeOver(fieldOf(editor), QStringLiteral("Quay Produce"));
        proxy.failNext("POST", kSupplierSave, FlakyProxy::Fault::DropAfterStore);
        server.clearRequests();
        pressSave(editor);
        QTRY_COMPARE_WITH_TIMEOUT(world->toast(), T("保存可能已成功，请查看列表"), testsupport::waitMs(30000));
        world->overlay()->dismiss();
        pressSave(editor);
        QTRY_COMPARE_WITH_TIMEOUT(route(), editor.list, testsupport::waitMs(30000));
        expectSentTwiceStoredOnce(server.requestsTo(kSupplierSave));
    }

    // A save that ends while a dialog is open over its editor closes the editor, the dialog with
    // it: not the dialog alone, which left the editor open for good.
    void saveEndingUnderADialogClosesItsEditor_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("supplier") << "supplier" << 14 << "Dockside Grains";
        QTest::newRow("category") << "category" << 6 << "Winter Stock";
    }
    void saveEndingUnderADialogClosesItsEditor()
    {
        QFETCH(QString, kind);
        QFETCH(int, id);
        QFETCH(QString, name);
        const Editor editor = openEditor(kind, id);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(fieldOf(editor));
        typeOver(fieldOf(editor), name);
        server.hold(editor.path);
        pressSave(editor);
        QTRY_COMPARE(server.heldCount(editor.path), 1);
        // A dialog opened over the editor while its save runs (these editors ask nothing on
        // leaving, so the question is one of the app's own dialogs).
        tfDiaLog::show(new tfDiaLog({}, {}, QStringLiteral("?"), 1, QStringLiteral("Question"), QStringLiteral("Stay")));
        const bool asked = QTest::qWaitFor([] { return dialogButton("dialogConfirm") && dialogButton("dialogConfirm")->text() == QLatin1String("Stay"); });
        server.release(editor.path);
        QVERIFY(asked);
        QTRY_COMPARE_WITH_TIMEOUT(route(), editor.list, testsupport::waitMs(30000));
        QVERIFY(!toolkit::Navigator::instance().isPopupOpen());
        QVERIFY(!dialogButton("dialogConfirm"));
        QCOMPARE(QString::fromStdString(server.requestsTo(editor.path).at(0).json().value("name", "")), name);
        QVERIFY(waitForRequestsToEnd());
    }
};

QTEST_MAIN(TestSaveOnce)
#include "tst_save_once.moc"
