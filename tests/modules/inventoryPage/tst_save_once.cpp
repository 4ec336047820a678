// One press of Save stores one document, whatever the network does between the client and the
// service: a connection lost after the service stored the document, or an answer later than the
// client waits. The user is told the save may have gone through, and saving the same draft again
// sends the same key, so the service answers as before instead of storing a copy.

#include "DemoInventory.h"
#include "DemoLosses.h"
#include "InventoryTestWorld.h"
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
#include "support/FlakyProxy.h"
#include "toolkit/ListContainer.h"
#include "widget/QuantityField.h"

#include <QPushButton>
#include <QToolButton>

using namespace inventorytest;
using namespace inventorytest::ui;
using namespace testsupport;

namespace {

std::vector<toolkit::GetPage> saveOnceRoutes()
{
    return {routePage<WarehousingBinding, WarehousingView>("/warehousing"),
            routePage<WarehousingAddBinding, WarehousingAddView>("/warehousing-add"),
            routePage<WarehousingGoodAddBinding, WarehousingGoodAddView>("/warehousing-good-add"),
            routePage<LoseBinding, LoseView>("/lose"), routePage<LoseAddBinding, LoseAddView>("/lose-add"),
            routePage<LoseGoodAddBinding, LoseGoodAddView>("/lose-good-add")};
}

const char* const kStockChangeAdd = "/m/app/stockChange/add";

}  // namespace

class TestSaveOnce : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;  // the demo tenant
    std::unique_ptr<InventoryWorld> world;

    QString route() const { return toolkit::Navigator::instance().currentRoute(); }

private slots:
    void initTestCase()
    {
        installEnglish();
        DemoInventory::install(server);
        DemoLosses::install(server);
        QVERIFY(server.start() > 0);
    }
    void cleanup()
    {
        waitForRequestsToEnd(500);
        world.reset();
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
        useFlakyProxy(proxy, 20);  // a save's 30 s limit lasts 600 ms
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<QPushButton>("inventoryAdd"));
        QTest::mouseClick(shown<QPushButton>("inventoryAdd"), Qt::LeftButton);
        QVERIFY(world->settled());
        QTest::mouseClick(shown<QToolButton>("editorAddGoods"), Qt::LeftButton);
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<toolkit::ListContainer>("pickerRows") && shown<toolkit::ListContainer>("pickerRows")->rowWidget(0));
        QVERIFY(clickRow("pickerRows", 0));
        QTest::mouseClick(shown<QPushButton>("pickerConfirm"), Qt::LeftButton);
        QTRY_VERIFY(shown<QuantityField>("quantityField"));
        QTest::keyClicks(shown<QuantityField>("quantityField"), QStringLiteral("5"));

        proxy.failNext("POST", kStockChangeAdd,
                       fault == "drop" ? FlakyProxy::Fault::DropAfterStore : FlakyProxy::Fault::HoldAnswer);
        server.clearRequests();
        QTest::mouseClick(shown<QPushButton>("editorSave"), Qt::LeftButton);
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        QTest::mouseClick(dialogButton("dialogConfirm"), Qt::LeftButton);
        QTRY_COMPARE(world->toast(), T("保存可能已成功，请查看列表"));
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
        QTRY_COMPARE_WITH_TIMEOUT(route(), list, 5000);
        sent = server.requestsTo(kStockChangeAdd);
        QCOMPARE(sent.size(), size_t(2));
        QCOMPARE(sent[1].header("idempotency-key"), key);
        QCOMPARE(sent[1].body, sent[0].body);
        QVERIFY(!sent[0].replayed);
        QVERIFY(sent[1].replayed);
    }
};

QTEST_MAIN(TestSaveOnce)
#include "tst_save_once.moc"
