/*
 * Drives the warehousing pages, the purchase goods picker and the inventory index through real
 * clicks and key presses, against an in-process fake back office. Each test builds a world around
 * a server, moves through the shared navigator by route name, waits for widgets to appear, and
 * then checks both the screen and the requests the server logged. Tests on the demo data share one
 * server, while those that need exact answers script a server of their own. The world is rebuilt
 * for each test, and the one left standing is taken down after its requests have ended.
 */
#include "DemoInventory.h"
#include "InventoryTestWorld.h"
#include "modules/inventoryPage/inventroy/InventroyBinding.h"
#include "modules/inventoryPage/inventroy/InventroyView.h"
#include "modules/inventoryPage/kit/GoodsLabel.h"
#include "modules/inventoryPage/purchasePage/purchaseGoodsAdd/PurchaseGoodsAddBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseGoodsAdd/PurchaseGoodsAddView.h"
#include "modules/inventoryPage/warehousingPage/warehousing/WarehousingBinding.h"
#include "modules/inventoryPage/warehousingPage/warehousing/WarehousingView.h"
#include "modules/inventoryPage/warehousingPage/warehousingAdd/WarehousingAddBinding.h"
#include "modules/inventoryPage/warehousingPage/warehousingAdd/WarehousingAddView.h"
#include "modules/inventoryPage/warehousingPage/warehousingDetail/WarehousingDetailBinding.h"
#include "modules/inventoryPage/warehousingPage/warehousingDetail/WarehousingDetailView.h"
#include "modules/inventoryPage/warehousingPage/warehousingGoodAdd/WarehousingGoodAddBinding.h"
#include "modules/inventoryPage/warehousingPage/warehousingGoodAdd/WarehousingGoodAddView.h"
#include "toolkit/DropDown.h"
#include "toolkit/ListContainer.h"
#include "toolkit/TextButton.h"
#include "widget/LoadRetryIcon.h"
#include "widget/QuantityField.h"
#include "widget/SingleLineElidedLabel.h"

#include <QLabel>
#include <QPushButton>

using namespace inventorytest;
using namespace inventorytest::ui;
using namespace testsupport;

namespace {

// Builds a fresh route table for each world. It holds every page these tests open from one
// another, so the index can lead to the list, the list to the detail or editor, and the editor to
// its picker.
std::vector<toolkit::RouteEntry> inventoryRoutes()
{
    return {routePage<InventroyBinding, InventroyView>("/inventroy"),
            routePage<WarehousingBinding, WarehousingView>("/warehousing"),
            routePage<WarehousingAddBinding, WarehousingAddView>("/warehousing-add"),
            routePage<WarehousingDetailBinding, WarehousingDetailView>("/warehousing-detail"),
            routePage<WarehousingGoodAddBinding, WarehousingGoodAddView>("/warehousing-good-add"),
            routePage<PurchaseGoodsAddBinding, PurchaseGoodsAddView>("/purchase-goods-add")};
}

}  // namespace

// Qt Test runs the private slots in declaration order, with initTestCase once before them and
// cleanup after each test. A slot ending in _data feeds its rows to the slot of the same name.
class TestWarehousingScreens : public QObject {
    Q_OBJECT
private:
    // One demo server for the whole run, so its request log carries over from test to test; a test
    // that counts requests on it clears the log first.
    FakeBackOffice server;
    // A member rather than a local, so that cleanup can still take it down when a failed check
    // returns from a test early.
    std::unique_ptr<InventoryWorld> world;

    QString route() const { return toolkit::Navigator::instance().currentRoute(); }

private slots:
    void initTestCase()
    {
        installEnglish();
        // The demo answers are put in place before the server starts, so they are there for the
        // first request.
        DemoInventory::install(server);
        QVERIFY(server.start() > 0);
    }
    // Requests are waited for before the world goes, so none is still under way while its pages
    // are destroyed or runs on into the next test.
    void cleanup()
    {
        QVERIFY(testsupport::waitForRequestsToEnd());
        world.reset();
    }

    // A new user records a delivery from the inventory index to the list showing it.
    void receiveADeliveryAsAUser()
    {
        world = std::make_unique<InventoryWorld>(server, inventoryRoutes(), QStringLiteral("/inventroy"), demoShop());
        QVERIFY(world->settled());
        // The wait asks for row 2 itself, not just the list, because that row is the one clicked
        // next.
        QTRY_VERIFY(shown<toolkit::ListContainer>("inventoryTiles") && shown<toolkit::ListContainer>("inventoryTiles")->rowWidget(2));
        QVERIFY(clickRow("inventoryTiles", 2));
        QCOMPARE(route(), QStringLiteral("/warehousing"));
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<toolkit::ListContainer>("pagedList") && shown<toolkit::ListContainer>("pagedList")->rowWidget(1));
        auto* list = shown<toolkit::ListContainer>("pagedList");
        // Row 0 of the list is a day header, so the first document is row 1. The same offset holds
        // wherever this test reads or clicks a document.
        auto* day = qobject_cast<QLabel*>(list->rowWidget(0));
        QVERIFY(day && day->objectName() == QStringLiteral("inventoryDay"));
        QVERIFY(day->text().contains(QLatin1Char('-')));
        // Kept for two later checks: the detail must show this same code, and after the save the
        // top document must have a different one.
        const QString firstCode = list->rowWidget(1)->findChild<QLabel*>(QStringLiteral("documentCode"))->text();
        QVERIFY(firstCode.startsWith(QStringLiteral("RK")));
        QVERIFY(list->viewport()->rect().contains(list->rowWidget(1)->geometry()));
        QVERIFY(textsFit(world->page()));
        world->shot(QStringLiteral("warehousing"));

        // The document's detail.
        QVERIFY(clickRow("pagedList", 1));
        QCOMPARE(route(), QStringLiteral("/warehousing-detail"));
        QTRY_VERIFY(shown<QLabel>("documentCode"));
        QCOMPARE(shown<QLabel>("documentCode")->text(), firstCode);
        QVERIFY(shown("documentLine"));
        // Only the end is compared, which leaves the wording of the label before the colon open.
        QVERIFY(shown<SingleLineElidedLabel>("documentShop")->fullText().endsWith(QStringLiteral(": Harbour Street")));
        world->shot(QStringLiteral("warehousing-detail"));
        toolkit::Navigator::instance().back();
        QCOMPARE(route(), QStringLiteral("/warehousing"));

        // The editor: saving nothing is refused.
        QVERIFY(world->settled());
        QTest::mouseClick(shown<QPushButton>("inventoryAdd"), Qt::LeftButton);
        QCOMPARE(route(), QStringLiteral("/warehousing-add"));
        QVERIFY(world->settled());
        // The editor has no lines yet. The confirmation still opens, and the refusal comes only
        // once it is confirmed, as a toast over the open dialog.
        QTest::mouseClick(shown<QPushButton>("editorSave"), Qt::LeftButton);
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        QCOMPARE(dialogButton("dialogCancel")->text(), T("取消8"));
        QTest::mouseClick(dialogButton("dialogConfirm"), Qt::LeftButton);
        QTRY_COMPARE(world->toast(), T("商品数量不为0或空1"));
        QVERIFY(dialogButton("dialogConfirm"));  // the dialog stays for another try
        world->overlay()->dismiss();
        QTest::mouseClick(dialogButton("dialogCancel"), Qt::LeftButton);
        QTRY_VERIFY(!dialogButton("dialogConfirm"));

        // The goods picker: tick two goods and confirm.
        QTest::mouseClick(shown<QToolButton>("editorAddGoods"), Qt::LeftButton);
        QCOMPARE(route(), QStringLiteral("/warehousing-good-add"));
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<toolkit::ListContainer>("pickerRows") && shown<toolkit::ListContainer>("pickerRows")->rowWidget(2));
        QVERIFY(textsFit(world->page()));
        // Rows 0 and 2 are ticked with row 1 left out, so the two lines expected in the editor
        // come from separate choices and not from a run of rows.
        QVERIFY(clickRow("pickerRows", 0));
        QVERIFY(clickRow("pickerRows", 2));
        world->shot(QStringLiteral("warehousing-good-add"));
        QTest::mouseClick(shown<QPushButton>("pickerConfirm"), Qt::LeftButton);
        QCOMPARE(route(), QStringLiteral("/warehousing-add"));

        // Two lines with their quantity fields; "05" becomes "5".
        QTRY_COMPARE(world->page()->findChildren<QuantityField*>().size(), 2);
        // findChildren also returns hidden widgets, so the count alone does not show that the
        // fields can be typed into; their visibility is waited for before any key is sent.
        auto fields = world->page()->findChildren<QuantityField*>();
        QVERIFY(world->settled());
        QTRY_VERIFY(fields[0]->isVisible() && fields[1]->isVisible());
        QVERIFY(textsFit(world->page()));
        QTest::keyClicks(fields[0], QStringLiteral("05"));
        QCOMPARE(fields[0]->text(), QStringLiteral("5"));
        // With the 5 in the first field this makes 5 + 2.5 = 7.5, the totalNum checked in the
        // saved request.
        QTest::keyClicks(fields[1], QStringLiteral("2.5"));
        QTest::keyClicks(shown<QLineEdit>("memoText"), QStringLiteral("Morning van"));
        world->shot(QStringLiteral("warehousing-add"));
        // Empties the log so the counts below start at zero: exactly one add request, and two list
        // requests seen from here on.
        server.clearRequests();
        QTest::mouseClick(shown<QPushButton>("editorSave"), Qt::LeftButton);
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        QTest::mouseClick(dialogButton("dialogConfirm"), Qt::LeftButton);
        // The return to the list is the sign that the save went through, so the add request is
        // read only after it. The longer limit leaves time for the round trip.
        QTRY_COMPARE_WITH_TIMEOUT(route(), QStringLiteral("/warehousing"), testsupport::waitMs(20000));
        const auto saved = server.requestsTo("/m/app/stockChange/add");
        QCOMPARE(saved.size(), size_t(1));
        QCOMPARE(saved[0].json()["totalNum"], Json(7.5));
        QCOMPARE(saved[0].json()["memo"], Json("Morning van"));
        QTRY_COMPARE(server.requestsTo("/m/app/stockChange/list").size(), size_t(2));
        QTRY_VERIFY(shown<toolkit::ListContainer>("pagedList") && shown<toolkit::ListContainer>("pagedList")->rowWidget(1));
        const QString newest = shown<toolkit::ListContainer>("pagedList")->rowWidget(1)->findChild<QLabel*>(QStringLiteral("documentCode"))->text();
        QVERIFY(newest != firstCode);
    }

    // The integral column picks how the total is sent: as the JSON integer 12, to be shown as
    // "12", or as the fraction 12.5, to be shown with two decimals as "12.50".
    void detailTotals_data()
    {
        QTest::addColumn<double>("totalNum");
        QTest::addColumn<bool>("integral");
        QTest::addColumn<QString>("shownTotal");
        QTest::newRow("whole, sent as 12") << 12.0 << true << "12";
        QTest::newRow("fraction") << 12.5 << false << "12.50";
    }
    void detailTotals()
    {
        QFETCH(double, totalNum);
        QFETCH(bool, integral);
        FakeBackOffice scripted;
        QVERIFY(scripted.start() > 0);
        // The two lines add up to 2 + 1.5 = 3.5, unlike either total, so the expected figure can
        // only come from totalNum. The first line's SKU name equals its goods name and is left
        // out, giving "Cups"; the second differs and gives "Cups(12oz)".
        Json doc = {{"id", 3}, {"code", "RK9"}, {"createTime", 1765000000}, {"shopName", "Pier"}, {"userName", "Ada"}, {"memo", ""},
                    {"changeDetails", Json::array({Json {{"goodsName", "Cups"}, {"goodsSkuName", "Cups"}, {"changeNum", 2}},
                                                   Json {{"goodsName", "Cups"}, {"goodsSkuName", "12oz"}, {"changeNum", 1.5}}})}};
        // The integer is written out as 12 because a double of 12.0 would be a floating-point JSON
        // value, a different case from the one this row is for.
        doc["totalNum"] = integral ? Json(12) : Json(totalNum);
        scripted.onEnvelope("GET", "/m/app/stockChange/getOne", 200, "ok", doc);
        world = std::make_unique<InventoryWorld>(scripted, inventoryRoutes(), QStringLiteral("/sale"));
        toolkit::Navigator::instance().toNamed(QStringLiteral("/warehousing-detail"), QVariant::fromValue(Json {{"warehousingId", 3}}));
        QTRY_VERIFY(shown("documentTotal"));
        QTEST(shown("documentTotal")->findChild<QLabel*>(QStringLiteral("figure"))->text(), "shownTotal");
        QStringList lines;
        // Each line is gathered as "name=figure", so one comparison covers names, figures, their
        // order and the number of lines.
        for (QWidget* row : world->page()->findChildren<QWidget*>(QStringLiteral("documentLine")))
            lines << row->findChild<SingleLineElidedLabel*>()->fullText() + QLatin1Char('=') + row->findChild<QLabel*>(QStringLiteral("figure"))->text();
        QCOMPARE(lines, (QStringList {"Cups=2", "Cups(12oz)=1.50"}));
        QCOMPARE(QString::fromStdString(scripted.requestsTo("/m/app/stockChange/getOne").front().query), QStringLiteral("id=3"));
        // The scripted server is local to this test, so the world that talks to it is dropped
        // first, before the server goes out of scope.
        world.reset();
    }

    void detailFailureShowsTheRetry()
    {
        FakeBackOffice scripted;
        QVERIFY(scripted.start() > 0);
        // The envelope reports success, but the document has its id as text and no code. The page
        // must treat that as a failed load: the retry icon, and a toast with code -1.
        scripted.onEnvelope("GET", "/m/app/stockChange/getOne", 200, "ok", Json {{"id", "3"}});
        world = std::make_unique<InventoryWorld>(scripted, inventoryRoutes(), QStringLiteral("/sale"));
        toolkit::Navigator::instance().toNamed(QStringLiteral("/warehousing-detail"), QVariant::fromValue(Json {{"warehousingId", 3}}));
        QTRY_VERIFY(world->page()->findChild<LoadRetryIcon*>() && world->page()->findChild<LoadRetryIcon*>()->isVisible());
        QCOMPARE(world->toast(), T("网络请求超时") + " " + T("错误码") + ":-1");
        // The good answer is scripted before the icon is clicked, so the retry is the request that
        // receives it. Two requests in the log then mean one failed load and one retry.
        scripted.onEnvelope("GET", "/m/app/stockChange/getOne", 200, "ok", Json {{"id", 3}, {"code", "RK3"}});
        world->overlay()->dismiss();
        QTest::mouseClick(world->page()->findChild<LoadRetryIcon*>(), Qt::LeftButton);
        QTRY_VERIFY(shown<QLabel>("documentCode"));
        QCOMPARE(scripted.requestsTo("/m/app/stockChange/getOne").size(), size_t(2));
        world.reset();
    }

    void purchasePickerShowsHeldLines()
    {
        world = std::make_unique<InventoryWorld>(server, inventoryRoutes(), QStringLiteral("/sale"), demoShop());
        // The hand-off names the same demo line twice, as a full model in selectGoods and by its
        // SKU id in selectId, which makes row 1 a line already held when the picker opens.
        GoodsPickerHandOff h;
        const Json lines = DemoInventory::skuLines();
        h.selectGoods.push_back(PurchaseGoodModel::fromJson(lines[1]));
        h.selectId = {lines[1]["goodsSkuId"].get<long long>()};
        // The future stands for what the picker hands back when it closes; it is read only after
        // the confirm button is clicked.
        Future<QVariant> result = toolkit::Navigator::instance().toNamed(QStringLiteral("/purchase-goods-add"), QVariant::fromValue(h));
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<toolkit::ListContainer>("pickerRows") && shown<toolkit::ListContainer>("pickerRows")->rowWidget(3));
        auto* rows = shown<toolkit::ListContainer>("pickerRows");
        // A held line reads its goods name alone, then the stock it shows.
        const QString heldStock = rows->rowWidget(1)->findChild<QLabel*>(QStringLiteral("pickerStock"))->text();
        QCOMPARE(rows->rowWidget(1)->accessibleName(), QString::fromStdString(lines[1]["goodsName"].get<std::string>()) + QStringLiteral(", ") + heldStock);
        QVERIFY(heldStock.contains(QLatin1Char('.')));
        QVERIFY(clickRow("pickerRows", 1));  // held: takes no tap
        QVERIFY(clickRow("pickerRows", 3));
        world->shot(QStringLiteral("purchase-goods-add"));
        QTest::mouseClick(shown<QPushButton>("pickerConfirm"), Qt::LeftButton);
        const auto back = valueOf(result);
        QVERIFY(back && back->canConvert<GoodsPickerResult>());
        // Two goods: the line held from the start and row 3. Had the tap on the held row removed
        // it, one would be left; had it added the line again, there would be three.
        QCOMPARE(back->value<GoodsPickerResult>().selectGoods.size(), size_t(2));
    }

    void searchHeadAsAUser()
    {
        world = std::make_unique<InventoryWorld>(server, inventoryRoutes(), QStringLiteral("/sale"), demoShop());
        GoodsPickerHandOff h;
        h.userDetail = ScreenWorld::home()->userDetail;
        h.shopDetail = demoShop();
        toolkit::Navigator::instance().toNamed(QStringLiteral("/warehousing-good-add"), QVariant::fromValue(h));
        QVERIFY(world->settled());
        const Json lines = DemoInventory::skuLines();
        // With no search and no type chosen, the picker shows one row for each demo SKU line, so
        // this is the count expected before the search and again after it closes.
        const int all = int(lines.size());
        // A goods item with several SKUs: searching its name in lower case finds every one of them.
        QString name;
        int matching = 0;
        // The first loop takes the name of the first line of type 2. The second counts the lines
        // whose label contains that name, upper-casing both sides, so the expected number follows
        // the demo data instead of being fixed here.
        for (const Json& l : lines)
            if (l["type"] == 2 && name.isEmpty())
                name = QString::fromStdString(l["goodsName"].get<std::string>());
        for (const Json& l : lines)
            if (GoodsLabel::text(PurchaseGoodModel::fromJson(l)).toUpper().contains(name.toUpper()))
                ++matching;
        // At least two matches are needed, or the search could not show that it finds several SKUs
        // of one goods item.
        QVERIFY(matching >= 2);
        QTRY_VERIFY(shown<toolkit::ListContainer>("pickerRows") && shown<toolkit::ListContainer>("pickerRows")->rowCount() == all);
        QTest::mouseClick(shown<QAbstractButton>("pickerSearchCell"), Qt::LeftButton);
        QTRY_VERIFY(shown<QLineEdit>("pickerSearch"));
        // Keys go into the field only once it has the focus by itself, as they would for someone
        // who taps the search and starts typing.
        QTRY_VERIFY(shown<QLineEdit>("pickerSearch")->hasFocus());
        QTest::keyClicks(shown<QLineEdit>("pickerSearch"), name.toLower());
        QTRY_COMPARE(shown<toolkit::ListContainer>("pickerRows")->rowCount(), matching);
        // Closing the search must also drop its text: the type menu comes back and the list
        // returns to its full count.
        QTest::mouseClick(shown<QToolButton>("pickerSearchClose"), Qt::LeftButton);
        QTRY_VERIFY(shown<toolkit::DropDown>("pickerTypes"));
        QTRY_COMPARE(shown<toolkit::ListContainer>("pickerRows")->rowCount(), all);
    }
};

// Supplies main and runs the slots. The test class is declared in this source file, so its moc
// output has to be included after it.
QTEST_MAIN(TestWarehousingScreens)
#include "tst_warehousing_screens.moc"
