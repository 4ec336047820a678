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
using namespace testsupport;

namespace {

const Json demoShop = Json {{"setAreaId", 1}, {"setAreaName", "City centre"}, {"shopId", 11}, {"shopName", "Harbour Street"}};

toolkit::ListContainer* listOf(QWidget* page, const char* name)
{
    auto* l = page ? page->findChild<toolkit::ListContainer*>(QString::fromLatin1(name)) : nullptr;
    return l && l->isVisible() ? l : nullptr;
}

PurchaseRouteArgs argsOf(long long purchaseId)
{
    PurchaseRouteArgs args;
    args.purchaseId = purchaseId;
    args.userDetail = ScreenWorld::home()->userDetail;
    args.shopDetail = demoShop;
    return args;
}

}  // namespace

class TestPurchaseLanguages : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;

    static bool checkFit(InventoryWorld& world, const QString& name)
    {
        if (!world.settled())
            return false;
        QTest::qWait(100);
        const QStringList clipped = clippedTexts(world.page());
        if (!clipped.isEmpty()) {
            qWarning("%s: %s", qPrintable(name), qPrintable(clipped.join(QLatin1Char('\n'))));
            return false;
        }
        return world.shot(name);
    }

private slots:
    void initTestCase()
    {
        Messages::install();
        DemoInventory::install(server);
        DemoSuppliers::install(server);
        DemoPurchases::install(server);
        QVERIFY(server.start() > 0);
    }

    void screens_data()
    {
        QTest::addColumn<QString>("language");
        for (const char* language : {"en", "zh_CN", "zh_TW", "ja", "ko", "vi", "th", "km", "my", "id", "ar", "de", "es", "fr",
                                     "it", "pl", "pt", "ru"})
            QTest::addRow("%s", language) << language;
    }
    void screens()
    {
        QFETCH(QString, language);
        InventoryWorld world(server,
                             {routePage<PurchaseBinding, PurchaseView>("/purchase"),
                              routePage<PurchaseAddBinding, PurchaseAddView>("/purchase-add"),
                              routePage<PurchaseDetailBinding, PurchaseDetailView>("/purchase-detail"),
                              routePage<PurchaseAcceptBinding, PurchaseAcceptView>("/purchase-accept"),
                              routePage<PurchaseRefundBinding, PurchaseRefundView>("/purchase-refund")},
                             QStringLiteral("/sale"), demoShop);
        QVERIFY(useDisplayLanguage(language));
        world.screen.overlay->resize(430, 800);
        const bool rtl = language == QLatin1String("ar");
        auto& nav = toolkit::Navigator::instance();

        nav.toNamed(QStringLiteral("/purchase"));
        QTRY_VERIFY(listOf(world.page(), "pagedList") && listOf(world.page(), "pagedList")->rowWidget(1));
        QVERIFY(checkFit(world, QStringLiteral("purchase-") + language));

        nav.toNamed(QStringLiteral("/purchase-add"), QVariant::fromValue(InventoryEditorArgs {ScreenWorld::home()->userDetail, demoShop}));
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
        QVERIFY(checkFit(world, QStringLiteral("purchase-add-") + language));
        if (rtl) {
            auto* amount = world.page()->findChildren<QLabel*>(QStringLiteral("purchaseLineAmount")).front();
            QVERIFY(amount->mapTo(world.page(), QPoint()).x() < world.page()->width() / 2);  // the amount at the left
        }
        nav.back();

        // An order with a receipt and a return, and a pending one for receiving.
        nav.toNamed(QStringLiteral("/purchase-detail"), QVariant::fromValue(argsOf(1)));
        auto* detail = toolkit::find<PurchaseDetailController>();
        QTRY_VERIFY(detail->isLoaded());
        QVERIFY(checkFit(world, QStringLiteral("purchase-detail-") + language));
        nav.toNamed(QStringLiteral("/purchase-refund"), QVariant::fromValue(detail->refundArgs(detail->purchaseDetailModel->reList.front())));
        QTRY_VERIFY(toolkit::find<PurchaseRefundController>()->isLoaded());
        QVERIFY(checkFit(world, QStringLiteral("purchase-refund-") + language));
        nav.back();
        nav.back();
        nav.toNamed(QStringLiteral("/purchase-accept"), QVariant::fromValue(argsOf(64)));
        QTRY_VERIFY(toolkit::find<PurchaseAcceptController>()->isLoaded());
        QVERIFY(checkFit(world, QStringLiteral("purchase-accept-") + language));
        qApp->setLayoutDirection(Qt::LeftToRight);
    }
};

QTEST_MAIN(TestPurchaseLanguages)
#include "tst_purchase_languages.moc"
