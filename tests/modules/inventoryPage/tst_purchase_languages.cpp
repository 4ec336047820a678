// The purchase order screens in every language, with the demo service's data: nothing of their
// texts is cut, and in Arabic the rows are mirrored.
#include "DemoInventory.h"
#include "DemoPurchases.h"
#include "DemoSuppliers.h"
#include "InventoryTestWorld.h"
#include "modules/inventoryPage/purchasePage/purchase/PurchaseBinding.h"
#include "modules/inventoryPage/purchasePage/purchase/PurchaseView.h"
#include "modules/inventoryPage/purchasePage/purchaseAccept/PurchaseAcceptBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseAccept/PurchaseAcceptView.h"
#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddView.h"
#include "modules/inventoryPage/purchasePage/purchaseDetail/PurchaseDetailBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseDetail/PurchaseDetailView.h"
#include "modules/inventoryPage/purchasePage/purchaseRefund/PurchaseRefundBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseRefund/PurchaseRefundView.h"
#include "support/DisplayLanguage.h"
#include "support/TextFit.h"
#include "toolkit/ListContainer.h"
#include "widget/QuantityField.h"

using namespace inventorytest;
using namespace inventorytest::ui;
using namespace testsupport;

namespace {



PurchaseRouteArgs argsOf(long long purchaseId)
{
    PurchaseRouteArgs args;
    args.purchaseId = purchaseId;
    args.userDetail = ScreenWorld::home()->userDetail;
    args.shopDetail = demoShop();
    return args;
}

}  // namespace

class TestPurchaseLanguages : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;


private slots:
    void initTestCase()
    {
        Messages::install();
        DemoInventory::install(server);
        DemoSuppliers::install(server);
        DemoPurchases::install(server);
        QVERIFY(server.start() > 0);
    }

    void screens_data() { addEveryLanguageRow(); }
    void screens()
    {
        QFETCH(QString, language);
        InventoryWorld world(server,
                             {routePage<PurchaseBinding, PurchaseView>("/purchase"),
                              routePage<PurchaseAddBinding, PurchaseAddView>("/purchase-add"),
                              routePage<PurchaseDetailBinding, PurchaseDetailView>("/purchase-detail"),
                              routePage<PurchaseAcceptBinding, PurchaseAcceptView>("/purchase-accept"),
                              routePage<PurchaseRefundBinding, PurchaseRefundView>("/purchase-refund")},
                             QStringLiteral("/sale"), demoShop());
        QVERIFY(useDisplayLanguage(language));
        world.screen.overlay->resize(430, 800);
        const bool rtl = language == QLatin1String("ar");
        auto& nav = toolkit::Navigator::instance();

        nav.toNamed(QStringLiteral("/purchase"));
        QTRY_VERIFY(shown<toolkit::ListContainer>("pagedList") && shown<toolkit::ListContainer>("pagedList")->rowWidget(1));
        QVERIFY(world.fits(world.page(), QStringLiteral("purchase-") + language));

        nav.toNamed(QStringLiteral("/purchase-add"), QVariant::fromValue(InventoryEditorArgs {ScreenWorld::home()->userDetail, demoShop()}));
        auto* editor = toolkit::find<PurchaseAddController>();
        QTRY_VERIFY(editor->isLoaded());
        editor->chooseSupplier(editor->supplierItems.front().id);
        editor->setPurchaseDay(QDate::currentDate());
        GoodsPickerResult picked;
        for (size_t i : {size_t(0), size_t(3)})
            picked.selectGoods.push_back(PurchaseGoodModel::fromJson(DemoInventory::skuLines()[i]));
        editor->applyPickerResult(picked);
        QTRY_COMPARE(world.page()->findChildren<QWidget*>(QStringLiteral("purchaseLine")).size(), 2);
        editor->numController[0]->setText(QStringLiteral("12.5"));
        editor->priceController[0]->setText(QStringLiteral("3.30"));
        QVERIFY(world.fits(world.page(), QStringLiteral("purchase-add-") + language));
        if (rtl) {
            auto* amount = world.page()->findChildren<QLabel*>(QStringLiteral("purchaseLineAmount")).front();
            QVERIFY(amount->mapTo(world.page(), QPoint()).x() < world.page()->width() / 2);  // the amount at the left
        }
        nav.back();

        // An order with a receipt and a return, and a pending one for receiving.
        nav.toNamed(QStringLiteral("/purchase-detail"), QVariant::fromValue(argsOf(1)));
        auto* detail = toolkit::find<PurchaseDetailController>();
        QTRY_VERIFY(detail->isLoaded());
        QVERIFY(world.fits(world.page(), QStringLiteral("purchase-detail-") + language));
        nav.toNamed(QStringLiteral("/purchase-refund"), QVariant::fromValue(detail->refundArgs(detail->purchaseDetailModel->reList.front())));
        QTRY_VERIFY(toolkit::find<PurchaseRefundController>()->isLoaded());
        QVERIFY(world.fits(world.page(), QStringLiteral("purchase-refund-") + language));
        nav.back();
        nav.back();
        nav.toNamed(QStringLiteral("/purchase-accept"), QVariant::fromValue(argsOf(64)));
        QTRY_VERIFY(toolkit::find<PurchaseAcceptController>()->isLoaded());
        QVERIFY(world.fits(world.page(), QStringLiteral("purchase-accept-") + language));
        qApp->setLayoutDirection(Qt::LeftToRight);
    }
};

QTEST_MAIN(TestPurchaseLanguages)
#include "tst_purchase_languages.moc"
