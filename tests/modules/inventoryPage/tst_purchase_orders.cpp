/*
 * Drives the purchase order pages with their real views against a fake service: list, detail,
 * editor, goods picker, receiving and returning. A test scripts the answers it needs, calls open()
 * for a world with a shop, moves to a page with go(), and waits for the page's controller to load.
 * It then works the widgets or the controller and checks three things: the texts on screen, the
 * toast, and the requests in the server's log. That log is cleared just before the step under
 * test, so the counts and index 0 mean that step alone. Sending is studied by holding an answer
 * back and releasing it later.
 */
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
#include "modules/inventoryPage/purchasePage/purchaseGoodsAdd/PurchaseGoodsAddBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseGoodsAdd/PurchaseGoodsAddView.h"
#include "modules/inventoryPage/purchasePage/purchaseRefund/PurchaseRefundBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseRefund/PurchaseRefundView.h"
#include "support/PurchasingFixture.h"
#include "support/NumberEntry.h"
#include "toolkit/DropDown.h"
#include "toolkit/ListContainer.h"
#include "toolkit/OutlinedButton.h"
#include "widget/LoadRetryIcon.h"
#include "widget/QuantityField.h"
#include "widget/SingleLineElidedLabel.h"

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

using namespace inventorytest;
using namespace inventorytest::ui;
using namespace testsupport;

namespace {

using Request = FakeBackOffice::Request;

FakeBackOffice::Response purchaseOrdersAnswer(const Json& data, int delayMs = 0)
{
    return FakeBackOffice::json(FakeBackOffice::envelope(200, "success", data), delayMs);
}

// The envelope has a code and a message but no data. Tests that look at the toast pass their own
// message, since the toast begins with it followed by a space, as in "busy line ".
FakeBackOffice::Response refused(int code = 500, const char* msg = "refused")
{
    return FakeBackOffice::json(FakeBackOffice::envelope(code, msg));
}

// An order of shop 7 with the given lines, status and records.
Json purchaseOrdersOrder(Json lines, long long status = 1, double totalNum = 10, long long shopId = 7, Json records = Json::array())
{
    // The order's own receiveNum is 0.0 whatever its lines say, so a received figure on the detail
    // page, such as the 3.00 in detailFigures(), has to come from the lines.
    return Json {{"id", 5},           {"code", "PO000005"},       {"shopId", shopId},        {"shopName", "Pier"},
                 {"supplierName", "Oak Dairy"}, {"fackTime", 1714687200}, {"planTime", 1714860000}, {"userName", "Ada"},
                 {"totalNum", totalNum}, {"receiveNum", 0.0},     {"status", status},        {"memo", "Back door"},
                 {"detailList", lines}, {"reList", records}};
}

Json orderLine(const char* name, double totalNum, double totalAmount, double receiveNum = 0)
{
    return Json {{"goodsName", name}, {"goodsSkuName", name}, {"totalNum", totalNum}, {"totalAmount", totalAmount},
                 {"receiveNum", receiveNum}};
}

// goodsId is a whole-number division, so SKU 101 gives goodsId 10 and the code "S101", the values
// editorBody() expects in the request. SKUs 101 and 102 share goodsId 10 and differ by their SKU
// alone.
PurchaseGoodModel goods(long long skuId, const char* name)
{
    return PurchaseGoodModel::fromJson(Json {{"goodsId", skuId / 10}, {"goodsName", name}, {"goodsSkuId", skuId},
                                             {"goodsSkuName", name}, {"goodsSkuSku", "S" + std::to_string(skuId)},
                                             {"unit", 2}, {"type", 1}, {"goodsTypeId", 1}});
}

// Reads the code from the label in the row as it is drawn. The result is empty when the list is
// not on screen, when the row has no widget, or when it is a day header with no such label, so a
// caller can poll it while the rows are being rebuilt.
QString codeOfRow(int row)
{
    auto* l = shown<toolkit::ListContainer>("pagedList");
    QWidget* w = l ? l->rowWidget(row) : nullptr;
    QLabel* code = w ? w->findChild<QLabel*>(QStringLiteral("documentCode")) : nullptr;
    return code ? code->text() : QString();
}

// The user and the shop are read from ScreenWorld::home() at the moment of the call, so tests call
// this after open(), which sets the world up with its shop.
PurchaseRouteArgs purchaseOrdersArgsOf(long long purchaseId)
{
    PurchaseRouteArgs args;
    args.purchaseId = purchaseId;
    args.userDetail = ScreenWorld::home()->userDetail;
    args.shopDetail = ScreenWorld::home()->saleShop;
    return args;
}

}  // namespace

// QObject has to stay the first base class, as moc requires. QtTest runs the functions under
// "private slots"; those above are plain helpers. A slot whose name ends in _data supplies the
// rows for the slot of the same name, which then runs once for each row.
class TestPurchaseOrders : public QObject, private PurchasingFixture {
    Q_OBJECT
private:

    // The tests walk from page to page as a user does, for example from the list to an order and
    // on to its receipt, so the pages they reach need a route here with both the binding and the
    // real view.
    std::vector<toolkit::RouteEntry> routes()
    {
        return {routePage<PurchaseBinding, PurchaseView>("/purchase"),
                routePage<PurchaseGoodsAddBinding, PurchaseGoodsAddView>("/purchase-goods-add"),
                routePage<PurchaseDetailBinding, PurchaseDetailView>("/purchase-detail"),
                routePage<PurchaseAddBinding, PurchaseAddView>("/purchase-add"),
                routePage<PurchaseAcceptBinding, PurchaseAcceptView>("/purchase-accept"),
                routePage<PurchaseRefundBinding, PurchaseRefundView>("/purchase-refund")};
    }
    // Shop 7 is also the default shop of purchaseOrdersOrder(), so such an order counts as the
    // user's own and can have a menu. The tests on the demo data pass shop 11 instead.
    void open(const Json& shop = json(R"({"setAreaId":3,"setAreaName":"North","shopId":7,"shopName":"Pier"})"))
    {
        world = std::make_unique<InventoryWorld>(server, routes(), QString(), shop);
    }
    // A failed QVERIFY in here returns from go() and not from the test that called it. The test is
    // marked as failed but runs on, which is why a later step may need to ask
    // QTest::currentTestFailed().
    void go(const char* route, const QVariant& args)
    {
        toolkit::Navigator::instance().toNamed(QString::fromLatin1(route), args);
        QVERIFY(world->settled());
    }
    // These accessors look the controller up at each call. A test that leaves a page and opens it
    // again, as the search through the demo orders does, therefore holds no pointer from the
    // earlier visit.
    PurchaseDetailController* detail() { return toolkit::find<PurchaseDetailController>(); }
    PurchaseAddController* editor() { return toolkit::find<PurchaseAddController>(); }
    PurchaseAcceptController* accept() { return toolkit::find<PurchaseAcceptController>(); }
    PurchaseRefundController* refund() { return toolkit::find<PurchaseRefundController>(); }
    QString toast() const { return world->toast(); }

    // The editor with a supplier, both days and lines of these quantities and prices.
    void fillEditor(const QStringList& quantities, const QStringList& prices, bool demoGoods = false)
    {
        go("/purchase-add", QVariant::fromValue(InventoryEditorArgs {ScreenWorld::home()->userDetail, ScreenWorld::home()->saleShop}));
        QTRY_VERIFY(editor()->isLoaded());
        // Suppliers 2, 3 and 4 come from the answer scripted in init(), so the editor has to be
        // loaded before one of them is chosen. The two days that follow are in the right order,
        // which leaves checkData() to judge the lines alone.
        editor()->chooseSupplier(3);
        editor()->setPurchaseDay(QDate(2024, 5, 3));
        editor()->setExpectedDay(QDate(2024, 5, 5));
        setLines(quantities, prices, demoGoods);
    }
    // Lines enter through applyPickerResult(), the way the goods picker hands over its choice, and
    // their texts are set afterwards. Both lists are read by the same index, so prices needs at
    // least as many entries as quantities. demoGoods takes the goods from the demo's own data;
    // failedStockKeepsTheOrder() uses it because it waits for a stock figure on the first line.
    void setLines(const QStringList& quantities, const QStringList& prices, bool demoGoods = false)
    {
        GoodsPickerResult result;
        for (int i = 0; i < quantities.size(); ++i)
            result.selectGoods.push_back(demoGoods ? PurchaseGoodModel::fromJson(DemoInventory::skuLines()[size_t(i)]) : goods(101 + i, "Tea"));
        editor()->applyPickerResult(result);
        // The controllers are indexed below, so there has to be one for each line first. New lines
        // also send a stock request; the texts are set after that has gone out and the lines are
        // up.
        QTRY_VERIFY(editor()->numController.size() == size_t(quantities.size()) && !server.requestsTo(skuDetail).empty());
        QTRY_VERIFY(editor()->linesShown());
        for (int i = 0; i < quantities.size(); ++i) {
            editor()->numController[i]->setText(quantities[i]);
            editor()->priceController[i]->setText(prices[i]);
        }
    }

    // Save pressed with Space and its confirmation with Return, with the request log emptied first.
    void sendByKeys()
    {
        // A key goes to the widget that has the focus, and QApplication::focusWidget() is null
        // while no window of the program is active. The window is therefore brought up and waited
        // for before the first key.
        world->screen.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->screen.window));
        server.clearRequests();
        auto* save = shown<QPushButton>("editorSave");
        QVERIFY(save);
        save->setFocus(Qt::TabFocusReason);
        QTest::keyClick(save, Qt::Key_Space);
        // The confirmation opens with the focus on its confirm button. Without this wait Return
        // could still go to Save, and the order would not be confirmed.
        QTRY_COMPARE(QApplication::focusWidget(), dialogButton("dialogConfirm"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    // An order sent by keys whose refusal the service holds back until the test releases it.
    void sendHeldOrder()
    {
        server.on("POST", addPath, [](const Request&) { return refused(777, "busy line"); });
        server.hold(addPath);
        open();
        fillEditor({QStringLiteral("3")}, {QStringLiteral("1")});
        QVERIFY(world->settled());
        sendByKeys();
        // One held request proves that the order has reached the service. From here on the editor
        // is in the middle of sending, until the test calls server.release(addPath) and the 777
        // refusal comes through.
        QTRY_COMPARE(server.heldCount(addPath), 1);
    }

    const std::string getOne = "/m/app/stockPurchase/getOne";
    const std::string skuDetail = "/m/app/stockPurchase/skuDetail";
    const std::string addPath = "/m/app/stockPurchase/add";
    const std::string addRe = "/m/app/stockPurchase/addRe";

private slots:
    // When this check fails QtTest runs none of the tests, so a service that did not start shows
    // up once and not as a long row of timeouts.
    void initTestCase() { QVERIFY(startService()); }
    // The supplier list is scripted for each test because the editor loads it on opening. A test
    // that needs another answer scripts the same path again, and the later script takes the place
    // of this one, as in failedSupplierLoadRetries().
    void init()
    {
        freshService();
        // Suppliers 2 and 3 have the same name, so their id alone tells them apart;
        // sameNamedSuppliersKeepTheirIds() builds on that. The order matters too: the first Down
        // key in the menu is expected to choose id 2.
        server.on("GET", "/m/app/stockSupplier/list", [](const Request&) {
            return purchaseOrdersAnswer(Json {{"list", Json::array({Json {{"id", 2}, {"name", "Oak Dairy"}}, Json {{"id", 3}, {"name", "Oak Dairy"}},
                                                      Json {{"id", 4}, {"name", "Golden Mill & Bakery Supply"}}})},
                                {"total", 3}});
        });
    }
    void cleanup()
    {
        QVERIFY(dropWorldWhenQuiet());
        // expectedDayBeforeAcrossSummerTime() moves the process to Berlin time. The zone is put
        // back here and not at the end of that test, because cleanup() also runs when a check
        // there has failed and ended it early.
        useTimeZone("UTC");
    }

    // A new user finds the orders, narrows them to the completed ones, opens one, and writes a
    // new order from the supplier to the saved order at the top of the list.
    void writeAnOrderAsAUser()
    {
        // Drops the three suppliers scripted in init(), so that suppliers, goods and orders come
        // from the demo data, where the list page finds orders for shop 11.
        server.clearScripts();
        DemoInventory::install(server);
        DemoSuppliers::install(server);
        DemoPurchases::install(server);
        open(json(R"({"setAreaId":1,"setAreaName":"City centre","shopId":11,"shopName":"Harbour Street"})"));
        go("/purchase", QVariant());
        QTRY_VERIFY(shown<toolkit::ListContainer>("pagedList") && shown<toolkit::ListContainer>("pagedList")->rowWidget(2));
        auto* list = shown<toolkit::ListContainer>("pagedList");
        auto* day = qobject_cast<QLabel*>(list->rowWidget(0));
        // Row 0 is the header of the newest day and the orders begin at row 1, which is why the
        // code and the click below use row 1.
        QVERIFY(day && day->objectName() == QStringLiteral("inventoryDay"));
        QVERIFY(codeOfRow(1).startsWith(QStringLiteral("PO")));
        QVERIFY(!shown<QLabel>("documentTime"));  // an order shows its code alone
        QVERIFY(list->viewport()->rect().contains(list->rowWidget(1)->geometry()));
        QVERIFY(textsFit(world->page()));
        world->shot(QStringLiteral("purchase"));

        // Completed orders only.
        auto* status = shown<toolkit::DropDown>("inventoryStatus");
        QVERIFY(status);
        QCOMPARE(status->count(), 5);
        server.clearRequests();
        status->setFocus();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(status, Qt::Key_Down);
        QCOMPARE(status->currentText(), T("已完成"));
        // Three key presses pass two other entries on the way to the completed orders, yet the
        // first request in the log must already carry [3]. The entries passed over are not asked
        // for.
        QTRY_COMPARE(server.requestsTo("/m/app/stockPurchase/list").size(), size_t(1));
        QCOMPARE(server.requestsTo("/m/app/stockPurchase/list")[0].json()["status"], json("[3]"));
        QTRY_VERIFY(!toolkit::find<PurchaseController>()->isLoading());
        QTRY_VERIFY(!codeOfRow(1).isEmpty());

        // An order's detail; closing it reloads the loaded page.
        const QString code = codeOfRow(1);
        QVERIFY(clickRow("pagedList", 1));
        QCOMPARE(world->screen.route(), QStringLiteral("/purchase-detail"));
        QTRY_VERIFY(shown<QLabel>("purchaseCode"));
        QCOMPARE(shown<QLabel>("purchaseCode")->text(), code);
        QVERIFY(!shown("purchaseMenu"));  // completed
        // Cleared while the detail is open, so the single list request counted after back() is the
        // reload that closing the detail sets off.
        server.clearRequests();
        toolkit::Navigator::instance().back();
        QTRY_COMPARE(server.requestsTo("/m/app/stockPurchase/list").size(), size_t(1));
        QVERIFY(world->settled());

        // The editor.
        QTest::mouseClick(shown<QPushButton>("inventoryAdd"), Qt::LeftButton);
        QCOMPARE(world->screen.route(), QStringLiteral("/purchase-add"));
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<toolkit::DropDown>("purchaseSupplier"));
        auto* supplier = shown<toolkit::DropDown>("purchaseSupplier");
        supplier->setFocus();
        QTest::keyClick(supplier, Qt::Key_Down);
        QVERIFY(editor()->supplierId != 0);
        QCOMPARE(editor()->supplierLabel(), supplier->currentText());
        // The date picker is confirmed as it opens, which gives today for both fields. Two equal
        // days are a valid pair, as the "same day" row of editorChecks_data() shows, so the order
        // can be saved later.
        for (const char* field : {"purchaseDay", "expectedDay"}) {
            QTest::mouseClick(shown<QPushButton>(field), Qt::LeftButton);
            QPushButton* ok = nullptr;
            QTRY_VERIFY((ok = dialogButton("datePickerConfirm")));
            QTest::mouseClick(ok, Qt::LeftButton);
            QTRY_COMPARE(shown<QPushButton>(field)->text(), PurchaseAddController::dayLabel(QDate::currentDate()));
        }

        // Two goods from the picker.
        QTest::mouseClick(shown<QToolButton>("editorAddGoods"), Qt::LeftButton);
        QCOMPARE(world->screen.route(), QStringLiteral("/purchase-goods-add"));
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<toolkit::ListContainer>("pickerRows") && shown<toolkit::ListContainer>("pickerRows")->rowWidget(2));
        QVERIFY(clickRow("pickerRows", 0));
        QVERIFY(clickRow("pickerRows", 2));
        QTest::mouseClick(shown<QPushButton>("pickerConfirm"), Qt::LeftButton);
        QCOMPARE(world->screen.route(), QStringLiteral("/purchase-add"));
        QTRY_COMPARE(world->page()->findChildren<QWidget*>(QStringLiteral("purchaseLine")).size(), 2);
        QVERIFY(world->settled());
        auto quantities = world->page()->findChildren<QuantityField*>(QStringLiteral("purchaseLineQuantity"));
        auto prices = world->page()->findChildren<QuantityField*>(QStringLiteral("purchaseLinePrice"));
        QTRY_VERIFY(quantities[0]->isVisible() && prices[1]->isVisible());
        QVERIFY(!shown<QLabel>("purchaseLineStock")->text().endsWith(QStringLiteral("-")));
        QTest::keyClicks(quantities[0], QStringLiteral("2.5"));
        QTest::keyClicks(prices[0], QStringLiteral("3.30"));
        QTest::keyClicks(quantities[1], QStringLiteral("4"));
        QTest::keyClicks(prices[1], QStringLiteral("12345678"));
        QCOMPARE(prices[1]->text(), QStringLiteral("1234567"));  // seven characters at most
        prices[1]->clear();
        QTest::keyClicks(prices[1], QStringLiteral("1.25"));
        // The first line is 2.5 × 3.30 = 8.25 and the second 4 × 1.25 = 5.00, so the total is
        // 13.25. The request carries the same figure as the text "13.25".
        QCOMPARE(world->page()->findChildren<QLabel*>(QStringLiteral("purchaseLineAmount"))[0]->text(), QStringLiteral("8.25"));
        QCOMPARE(shown<QLabel>("purchaseTotal")->text(), QStringLiteral("13.25"));
        QTest::keyClicks(shown<QLineEdit>("memoText"), QStringLiteral("Weekend menu"));
        QTRY_VERIFY(textsFit(world->page()));  // once the layout has taken the new figures
        world->shot(QStringLiteral("purchase-add"));

        // Saving: the confirmation takes no outside tap; confirm closes both.
        server.clearRequests();
        QTest::mouseClick(shown<QPushButton>("editorSave"), Qt::LeftButton);
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        QCOMPARE(dialogButton("dialogCancel")->text(), T("取消5"));
        QTest::mouseClick(dialogButton("dialogConfirm"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(world->screen.route(), QStringLiteral("/purchase"), testsupport::waitMs(20000));
        QCOMPARE(server.requestsTo(addPath).size(), size_t(1));
        QCOMPARE(server.requestsTo(addPath)[0].json()["totalAmount"], Json("13.25"));
        // The log was emptied before Save, so this request is the list loading again after the
        // saved order closed the editor.
        QTRY_COMPARE(server.requestsTo("/m/app/stockPurchase/list").size(), size_t(1));
    }

    // ---- detail ----

    void detailFigures_data()
    {
        QTest::addColumn<double>("totalNum");
        QTest::addColumn<double>("received");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("fillPercent");
        // The received quantity is written with two decimals and the ordered one with one. The
        // fill is received over ordered: 3 of 10 gives 30 percent. It stops at 100 when more came
        // than was ordered (6.5 of 4 would be 162), and it is 0 when nothing was ordered, where
        // the division has no result.
        QTest::newRow("three of ten") << 10.0 << 3.0 << "3.00/10.0" << 30;
        QTest::newRow("nothing ordered") << 0.0 << 0.0 << "0.00/0.0" << 0;
        QTest::newRow("more than ordered") << 4.0 << 6.5 << "6.50/4.0" << 100;
        QTest::newRow("half units") << 2.5 << 1.25 << "1.25/2.5" << 50;
    }
    void detailFigures()
    {
        QFETCH(double, totalNum);
        QFETCH(double, received);
        QFETCH(QString, caption);
        QFETCH(int, fillPercent);
        server.on("GET", getOne, [=](const Request&) {
            // The Cream line has an ordered quantity of 0 but an amount of 2.25. It leaves the
            // quantities as they are and brings the total price to 10.5 + 2.25 = 12.75, so the
            // total must be summed over the lines.
            return purchaseOrdersAnswer(purchaseOrdersOrder(Json::array({orderLine("Milk", totalNum, 10.5, received), orderLine("Cream", 0, 2.25)}), 1, totalNum));
        });
        open();
        go("/purchase-detail", QVariant::fromValue(purchaseOrdersArgsOf(5)));
        QTRY_VERIFY(detail()->isLoaded());
        QCOMPARE(detail()->totalPrice(), 12.75);
        QTRY_VERIFY(shown<QLabel>("purchaseReceived"));
        QCOMPARE(shown<QLabel>("purchaseReceived")->text(), caption);
        // takePhoneLength() turns the fill into a length of the given width. Out of 200, 30
        // percent is 60 and a full bar is 200, hence twice the percentage.
        QCOMPARE(detail()->takePhoneLength(200), fillPercent * 2);
        QCOMPARE(shown("purchaseTotal")->findChild<QLabel*>(QStringLiteral("lineAmount"))->text(), QStringLiteral("12.75"));
    }

    // The menu needs two things at once: a status of 1 or 2, with goods still to come, and an
    // order of the user's own shop. Status 3 and 4 have none, and neither does a pending order of
    // shop 8, because open() sets up shop 7.
    void detailMenu_data()
    {
        QTest::addColumn<long long>("status");
        QTest::addColumn<long long>("shopId");
        QTest::addColumn<bool>("menu");
        QTest::newRow("pending, this shop") << 1LL << 7LL << true;
        QTest::newRow("partly received") << 2LL << 7LL << true;
        QTest::newRow("completed") << 3LL << 7LL << false;
        QTest::newRow("cancelled") << 4LL << 7LL << false;
        QTest::newRow("another shop") << 1LL << 8LL << false;
    }
    void detailMenu()
    {
        QFETCH(long long, status);
        QFETCH(long long, shopId);
        QFETCH(bool, menu);
        server.on("GET", getOne, [=](const Request&) { return purchaseOrdersAnswer(purchaseOrdersOrder(Json::array(), status, 10, shopId)); });
        open();
        go("/purchase-detail", QVariant::fromValue(purchaseOrdersArgsOf(5)));
        QTRY_VERIFY(detail()->isLoaded());
        // An order with an empty list of lines loads and adds up to 0.0. A list that is missing
        // altogether fails the load instead, as detailBadAnswers() checks.
        QCOMPARE(detail()->totalPrice(), 0.0);
        QCOMPARE(bool(shown("purchaseMenu")), menu);
    }

    // Each of these answers must fail the load as a whole. Both lists have to be there even when
    // they are empty, a line needs its amount, and the status has to be a number. A refusal by the
    // service and a body that is not JSON end the same way, with the error code text in the toast
    // and a retry icon on the page.
    void detailBadAnswers_data()
    {
        QTest::addColumn<QString>("body");
        QTest::newRow("no reList") << R"({"code":200,"msg":"ok","data":{"id":5,"detailList":[]}})";
        QTest::newRow("no detailList") << R"({"code":200,"msg":"ok","data":{"id":5,"reList":[]}})";
        QTest::newRow("line without amount") << R"({"code":200,"msg":"ok","data":{"detailList":[{"goodsName":"A"}],"reList":[]}})";
        QTest::newRow("status as text") << R"({"code":200,"msg":"ok","data":{"status":"1","detailList":[],"reList":[]}})";
        QTest::newRow("refused") << R"({"code":20067,"msg":"gone"})";
        QTest::newRow("not json") << "<html>";
    }
    void detailBadAnswers()
    {
        QFETCH(QString, body);
        const std::string text = body.toStdString();
        // The body goes out as raw text, since an envelope built from a Json value could not give
        // an answer such as "<html>".
        server.on("GET", getOne, [text](const Request&) {
            FakeBackOffice::Response r;
            r.body = text;
            return r;
        });
        open();
        go("/purchase-detail", QVariant::fromValue(purchaseOrdersArgsOf(5)));
        QTRY_VERIFY(detail()->loadFailed());
        QVERIFY(!toast().isEmpty());
        QVERIFY(toast().contains(T("错误码")));
        QTRY_VERIFY(shown<LoadRetryIcon>(nullptr) || world->page()->findChild<LoadRetryIcon*>());
        QVERIFY(!detail()->isLoaded());
    }

    // A user opens an order of the demo, reads it and sends part of a receipt back.
    void detailOfTheDemoAsAUser()
    {
        open(json(R"({"setAreaId":1,"setAreaName":"City centre","shopId":11,"shopName":"Harbour Street"})"));
        // An order received and partly returned: the demo's orders with both kinds of records.
        long long id = 0;
        // Tries orders 1 to 69 in turn until one has two records. A failed load counts as a miss,
        // which is why m is tested before it is read. Every miss goes back, so the pages do not
        // pile up, and m is not used after that because it refers into the controller of the page
        // being left. If no order fits, id stays 0 and the check below ends the test.
        for (long long candidate = 1; candidate < 70 && !id; ++candidate) {
            server.clearRequests();
            go("/purchase-detail", QVariant::fromValue(purchaseOrdersArgsOf(candidate)));
            QTRY_VERIFY(detail()->isLoaded() || detail()->loadFailed());
            const auto& m = detail()->purchaseDetailModel;
            if (m && m->reList.size() == 2)
                id = candidate;
            else
                toolkit::Navigator::instance().back();
        }
        QVERIFY(id);
        QVERIFY(world->settled());
        QVERIFY(shown<QLabel>("purchaseCode")->text().startsWith(QStringLiteral("PO")));
        QVERIFY(shown<SingleLineElidedLabel>("purchaseShop")->fullText().endsWith(QStringLiteral(": Harbour Street")));
        QVERIFY(shown("purchaseLine"));
        // Of the two records only the receipt offers a return; the record of goods already sent
        // back has no such button.
        QCOMPARE(world->page()->findChildren<toolkit::OutlinedButton*>(QStringLiteral("recordRefund")).size(), 1);
        QVERIFY(textsFit(world->page()));
        world->shot(QStringLiteral("purchase-detail"));

        // The return page gets the receipt; leaving it by back reloads the order.
        server.clearRequests();
        QTest::mouseClick(shown<QPushButton>("recordRefund"), Qt::LeftButton);
        QCOMPARE(world->screen.route(), QStringLiteral("/purchase-refund"));
        QTRY_VERIFY(refund()->isLoaded());
        // The first record is the receipt whose button was pressed. Its id reaches the return page
        // as stockPurchaseDetailId, next to the id of the order itself.
        QCOMPARE(refund()->stockPurchaseDetailId, detail()->purchaseDetailModel->reList[0].id);
        QVERIFY(world->settled());
        QVERIFY(textsFit(world->page()));
        world->shot(QStringLiteral("purchase-refund"));
        toolkit::Navigator::instance().back();
        // Plain back from the return page is enough to load the order again. The receiving page
        // differs: acceptResultReloads() shows that leaving it without a result sends nothing.
        QTRY_COMPARE(server.requestsTo(getOne).size(), size_t(1));
        QTRY_VERIFY(detail()->isLoaded());
    }

    // A user receives part of a pending order of the demo, then cancels the rest.
    void receiveThenCancelAsAUser()
    {
        open(json(R"({"setAreaId":1,"setAreaName":"City centre","shopId":11,"shopName":"Harbour Street"})"));
        // The newest orders of the demo are still pending.
        go("/purchase-detail", QVariant::fromValue(purchaseOrdersArgsOf(64)));
        QTRY_VERIFY(detail()->isLoaded());
        QCOMPARE(detail()->purchaseDetailModel->status, 1LL);
        QTRY_VERIFY(shown("purchaseMenu"));
        world->shot(QStringLiteral("purchase-detail-pending"));
        chooseFromMenu("接收1");
        QTRY_COMPARE(world->screen.route(), QStringLiteral("/purchase-accept"));
        QTRY_VERIFY(accept()->isLoaded());
        QVERIFY(world->settled());
        QVERIFY(accept()->numControllers.size() >= 2);
        // Each field is prefilled with what is still to come for its line, in the same two-decimal
        // form the controller uses when it writes the number.
        for (size_t i = 0; i < accept()->lines.size(); ++i)
            QCOMPARE(accept()->numControllers[i]->text(), PurchaseAcceptController::twoDecimals(accept()->lines[i].remaining));
        QVERIFY(textsFit(world->page()));
        world->shot(QStringLiteral("purchase-accept"));
        // Receives one unit of the first line and leaves the other fields empty, which counts as
        // nothing received. The order then has status 2, one record and a received figure of 1.00,
        // so there is still something left to cancel.
        accept()->numControllers[0]->setText(QStringLiteral("1"));
        for (size_t i = 1; i < accept()->numControllers.size(); ++i)
            accept()->numControllers[i]->setText(QString());

        // The confirmation closes on a tap outside; confirmed, the page closes and the order reloads.
        QTest::mouseClick(shown<QPushButton>("cappedSave"), Qt::LeftButton);
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        QCOMPARE(dialogButton("dialogCancel")->text(), T("取消3"));
        QWidget* barrier = world->screen.window.findChild<QWidget*>(QStringLiteral("popupBarrier"));
        QVERIFY(barrier);
        // The point (2, 2) is the corner of the barrier that lies around the dialog, so this is a
        // tap outside it. The log is cleared after the tap, and the count of one receipt below
        // belongs to the second try.
        QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(2, 2));
        QTRY_VERIFY(!dialogButton("dialogConfirm"));
        server.clearRequests();
        QTest::mouseClick(world->page()->findChild<QPushButton*>(QStringLiteral("cappedSave")), Qt::LeftButton);
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        QTest::mouseClick(dialogButton("dialogConfirm"), Qt::LeftButton);
        QTRY_COMPARE(world->screen.route(), QStringLiteral("/purchase-detail"));
        QCOMPARE(server.requestsTo(addRe).size(), size_t(1));
        QTRY_VERIFY(detail()->isLoaded());
        QTRY_COMPARE(detail()->purchaseDetailModel->status, 2LL);
        QCOMPARE(detail()->takeNum(), QStringLiteral("1.00"));
        QCOMPARE(detail()->purchaseDetailModel->reList.size(), size_t(1));

        // Cancelling the rest: the confirmation's buttons are "取消5" and "确定9", and it opens on
        // Cancel, so Return there keeps the order; confirmed, the order becomes cancelled and the
        // menu goes.
        QVERIFY(world->settled());
        server.clearRequests();
        chooseFromMenu("取消未到货");
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        QCOMPARE(dialogButton("dialogCancel")->text(), T("取消5"));
        QCOMPARE(dialogButton("dialogConfirm")->text(), T("确定9"));
        QTRY_COMPARE(dialogButton("dialogCancel")->window()->focusWidget(), static_cast<QWidget*>(dialogButton("dialogCancel")));
        QTest::keyClick(dialogButton("dialogCancel"), Qt::Key_Return);
        QTRY_VERIFY(!dialogButton("dialogConfirm"));
        // Gives a cancel request time to reach the log, had Return sent one. Without the wait the
        // log could be empty merely because the request was still on its way.
        QVERIFY(waitUntilQuiet());
        QVERIFY(server.requestsTo("/m/app/stockPurchase/cancel").empty());
        QCOMPARE(detail()->purchaseDetailModel->status, 2LL);
        chooseFromMenu("取消未到货");
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        QTest::mouseClick(dialogButton("dialogConfirm"), Qt::LeftButton);
        QTRY_VERIFY(!dialogButton("dialogConfirm"));
        QTRY_COMPARE(detail()->purchaseDetailModel->status, 4LL);
        QTRY_VERIFY(!shown("purchaseMenu"));
    }

    // While the receipt is being sent, neither a tap outside nor back closes the confirmation.
    void confirmationStaysWhileSending()
    {
        // 3 ordered less 1 received leaves 2.00 in the field from the start, so the receipt can be
        // sent without typing anything.
        server.on("GET", "/m/app/stockPurchase/listRec", [](const Request&) {
            return purchaseOrdersAnswer(json(R"([{"stockPurchaseDetailId":71,"goodsName":"Milk","cost":2.0,"totalNum":3.0,"receiveNum":1.0}])"));
        });
        server.on("POST", addRe, [](const Request&) { return FakeBackOffice::json(FakeBackOffice::envelope(777, "busy line")); });
        server.hold(addRe);
        open();
        go("/purchase-accept", QVariant::fromValue(purchaseOrdersArgsOf(5)));
        QTRY_VERIFY(accept()->isLoaded());
        QTest::mouseClick(world->page()->findChild<QPushButton*>(QStringLiteral("cappedSave")), Qt::LeftButton);
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        QTest::mouseClick(dialogButton("dialogConfirm"), Qt::LeftButton);
        QTRY_VERIFY(world->overlay()->isVisible());
        QWidget* barrier = world->screen.window.findChild<QWidget*>(QStringLiteral("popupBarrier"));
        QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(2, 2));
        toolkit::Navigator::instance().back();
        // Lets the work queued by the tap and by back run first. Checked straight away, the dialog
        // could still be there only because its closing had not been carried out yet.
        runQueuedEvents();
        QVERIFY(dialogButton("dialogConfirm"));
        server.release(addRe);
        QTRY_VERIFY(toast().startsWith(QStringLiteral("busy line ")));
        QVERIFY(dialogButton("dialogConfirm"));  // a failed receipt leaves it for another try
        QCOMPARE(world->screen.route(), QStringLiteral("/purchase-accept"));
        QCOMPARE(accept()->numControllers[0]->text(), QStringLiteral("2.00"));
    }

    // The cancel's "确定9" asks the service at every tap, a quick second tap included, while the
    // first is on its way: no busy state and no tap guard. The first answer that takes it closes
    // the confirmation, and the order reloads without its menu.
    void cancelAsksAtEveryTap()
    {
        open();
        server.on("GET", getOne, [](const Request&) { return purchaseOrdersAnswer(purchaseOrdersOrder(Json::array(), 1)); });
        server.on("POST", "/m/app/stockPurchase/cancel", [](const Request& r) {
            // The fake service accepts the cancel for order 5 alone. A request with a wrong or
            // missing purchaseId would get a refusal with code 500, so the id is tested by the way
            // the confirmation closes as well.
            return FakeBackOffice::json(FakeBackOffice::envelope(r.intParam("purchaseId", 0) == 5 ? 200 : 500, "ok"));
        });
        server.hold("/m/app/stockPurchase/cancel");
        go("/purchase-detail", QVariant::fromValue(purchaseOrdersArgsOf(5)));
        QTRY_VERIFY(shown("purchaseMenu"));
        QVERIFY(world->settled());
        chooseFromMenu("取消未到货");
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        // One instant for every tap: a guard would refuse all but the first.
        const qint64 at = world->screen.now;
        DoubleTapGuard::clockMs() = [at] { return at; };
        for (int tap = 1; tap <= 3; ++tap) {
            QTest::mouseClick(dialogButton("dialogConfirm"), Qt::LeftButton);
            // The answers are held, so the count rises by one with each tap: 1, 2, 3. Waiting for
            // it after every tap shows that this very tap sent a request while the earlier ones
            // were still open.
            QTRY_COMPARE(server.heldCount("/m/app/stockPurchase/cancel"), tap);
        }
        QVERIFY(dialogButton("dialogConfirm")->isEnabled());
        // Set before the release, because the first accepted cancel loads the order again at once.
        // That reload has to find status 4, the one for which the page drops its menu.
        server.on("GET", getOne, [](const Request&) { return purchaseOrdersAnswer(purchaseOrdersOrder(Json::array(), 4)); });
        server.release("/m/app/stockPurchase/cancel");
        QTRY_VERIFY(!dialogButton("dialogConfirm"));
        QTRY_VERIFY(!shown("purchaseMenu"));
        QVERIFY(waitForRequestsToEnd());
        QCOMPARE(server.requestsTo("/m/app/stockPurchase/cancel").size(), size_t(3));
        for (const auto& sent : server.requestsTo("/m/app/stockPurchase/cancel"))
            QCOMPARE(sent.intParam("purchaseId", -1), 5LL);
        QVERIFY(detail()->isLoaded());
    }

    void acceptResultReloads_data()
    {
        QTest::addColumn<bool>("withResult");
        QTest::newRow("saved") << true;
        QTest::newRow("back") << false;
    }
    void acceptResultReloads()
    {
        QFETCH(bool, withResult);
        open();
        server.on("GET", getOne, [](const Request&) { return purchaseOrdersAnswer(purchaseOrdersOrder(Json::array(), 1)); });
        go("/purchase-detail", QVariant::fromValue(purchaseOrdersArgsOf(5)));
        QTRY_VERIFY(detail()->isLoaded());
        server.clearRequests();
        // A saved receipt comes back as a list holding "refreshData", and this makes the detail
        // load its order again. Leaving the page by back gives an invalid QVariant, for which no
        // request is sent.
        detail()->afterAccept(withResult ? QVariant(QStringList {QStringLiteral("refreshData")}) : QVariant());
        QVERIFY(waitUntilQuiet());  // every reload it sets off has been sent
        QCOMPARE(server.requestsTo(getOne).size(), size_t(withResult ? 1 : 0));
    }

    // ---- editor ----

    void editorBody()
    {
        open();
        fillEditor({QStringLiteral("2.5")}, {QStringLiteral("3.30")});
        // 2.5 × 3.30 = 8.25. With a single line the total has to be the same figure, in the same
        // two-decimal text.
        QTRY_COMPARE(editor()->lineAmounts[0], QStringLiteral("8.25"));
        QCOMPARE(editor()->totalPrice(), QStringLiteral("8.25"));
        server.clearRequests();
        QVERIFY(editor()->checkData());
        editor()->memoController.setText(QStringLiteral("Morning"));
        Future<bool> saved = editor()->addPurchase();
        QTRY_COMPARE(server.requestsTo(addPath).size(), size_t(1));
        const Json body = server.requestsTo(addPath)[0].json();
        const Json line = body["detailList"][0];
        // In the line, the cost, the quantity and the amount go out as text, with "3.30" and "2.5"
        // just as they were typed. The order's own totalNum further down is the number 2.5, so the
        // two levels must not be mixed up.
        QCOMPARE(line.dump(), json(R"({"cost":"3.30","goodsId":10,"goodsName":"Tea","goodsSkuId":101,"goodsSkuName":"Tea","unit":2,
                                        "sku":"S101","totalAmount":"8.25","totalNum":"2.5","type":1})").dump());
        QCOMPARE(body["totalAmount"], Json("8.25"));
        QCOMPARE(body["totalNum"], Json(2.5));
        QCOMPARE(body["receiveNum"], Json(0));
        QCOMPARE(body["returnNum"], Json(0));
        QCOMPARE(body["status"], Json(1));
        QCOMPARE(body["supplierId"], Json(3));
        QCOMPARE(body["supplierName"], Json("Oak Dairy"));
        QCOMPARE(body["userDutyId"], body["userId"]);
        QCOMPARE(body["userId"], Json(17));
        // Both days leave the editor as seconds at local midnight, so the expected values are
        // worked out in the same zone and not written as fixed numbers.
        QCOMPARE(body["fackTime"], Json(QDateTime(QDate(2024, 5, 3), QTime(0, 0)).toSecsSinceEpoch()));
        QCOMPARE(body["planTime"], Json(QDateTime(QDate(2024, 5, 5), QTime(0, 0)).toSecsSinceEpoch()));
        QStringList keys;
        for (auto it = body.begin(); it != body.end(); ++it)
            keys << QString::fromStdString(it.key());
        // Compares the complete list of names. A field added to the body or dropped from it fails
        // here, even when the fields checked one by one above are right.
        QCOMPARE(keys.join(','), QStringLiteral("detailList,setAreaId,setAreaName,fackTime,memo,planTime,receiveNum,returnNum,"
                                                "shopId,shopName,status,supplierId,supplierName,sysTenantId,totalAmount,"
                                                "totalNum,userDutyId,userId,userName"));
    }

    // The quantity and price of a line are the numbers meant, in English, German and Arabic,
    // typed or pasted; a paste longer than the price field takes is refused whole (never cut to
    // its first seven characters) and the line keeps its price, which the body then carries.
    void lineNumbersReadAsMeant_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        for (const char* language : {"en", "de", "ar"}) {
            // Starts a row named after language and case and already holding the language, so the
            // calls below add the five columns that are left: field, mode, input, shown and
            // message.
            const auto row = [language](const char* name) -> QTestData& { return QTest::addRow("%s %s", language, name) << QString::fromLatin1(language); };
            // Each language's own decimal mark; the other mark is a grouping mark there and refused.
            const QString point = QLatin1String(language) == QLatin1String("de") ? QStringLiteral(",") : QStringLiteral(".");
            row("price 2 point 5") << "purchaseLinePrice" << "typed" << (QStringLiteral("2") + point + QStringLiteral("5")) << "2.5" << "";
            // 12345.67 has eight characters, one more than the price field takes, so the paste is
            // refused and the starting price 3.30 stays. The paste of 2.675 two rows down is short
            // enough but has three decimals, and is refused with another message.
            row("price pasted 12345 point 67") << "purchaseLinePrice" << "pasted" << (QStringLiteral("12345") + point + QStringLiteral("67")) << "3.30" << "数字位数过多";
            row("price pasted 123456789") << "purchaseLinePrice" << "pasted" << "123456789" << "3.30" << "数字位数过多";
            row("price pasted 2 point 675") << "purchaseLinePrice" << "pasted" << (QStringLiteral("2") + point + QStringLiteral("675")) << "3.30" << "最多两位小数";
            row("quantity 1 point 5") << "purchaseLineQuantity" << "typed" << (QStringLiteral("1") + point + QStringLiteral("5")) << "1.5" << "";
            if (QLatin1String(language) == QLatin1String("ar"))
                row("quantity Arabic 1.5") << "purchaseLineQuantity" << "typed" << QString::fromUtf8("١٫٥") << "1.5" << "";
            row("quantity pasted 7 point 5 and a line end") << "purchaseLineQuantity" << "pasted" << (QStringLiteral("7") + point + QStringLiteral("5\n")) << "7.5" << "";
            // For a refused input the expected text is the one the line started with, here the
            // quantity 2 from fillEditor(). The line end in the row above is no reason to refuse:
            // it is dropped and 7.5 remains.
            row("quantity pasted -3") << "purchaseLineQuantity" << "pasted" << "-3" << "2" << "不能输入负数";
        }
    }
    void lineNumbersReadAsMeant()
    {
        QFETCH(QString, language);
        QFETCH(QString, field);
        QFETCH(QString, mode);
        QFETCH(QString, input);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        // The language is set before open(), so the page is built in it and its fields read
        // numbers by its rules. The last line of the test puts English back for the tests that
        // follow.
        toolkit::Translations::instance().setLocale(QLocale(language));
        open();
        fillEditor({QStringLiteral("2")}, {QStringLiteral("3.30")});
        QuantityField* f = nullptr;
        QTRY_VERIFY((f = world->page()->findChild<QuantityField*>(field)) && f->isVisible());
        f->setFocus();
        replaceNumber(f, input, mode == QLatin1String("pasted"));
        // The table writes the expected numbers with a point; inDisplayMark() brings them into the
        // form the field draws in the current language, such as 2,5 in German.
        QCOMPARE(f->text(), testsupport::inDisplayMark(shown));
        QCOMPARE(f->notice(), message.isEmpty() ? QString() : tr_(message));
        server.clearRequests();
        QVERIFY(editor()->checkData());
        Future<bool> saved = editor()->addPurchase();
        QTRY_COMPARE(server.requestsTo(addPath).size(), size_t(1));
        const Json line = server.requestsTo(addPath)[0].json()["detailList"][0];
        const bool price = field == QLatin1String("purchaseLinePrice");
        // Compared as numbers: how the body writes them (text or number) is not this test's matter.
        const auto number = [](const Json& v) { return v.is_string() ? QString::fromStdString(v.get<std::string>()).toDouble() : v.get<double>(); };
        // One field was changed and the other must keep its starting value: 3.30 for the price or
        // 2 for the quantity. Checking both shows that an input did not end up in the wrong field.
        QCOMPARE(number(line["cost"]), (price ? shown : QStringLiteral("3.30")).toDouble());
        QCOMPARE(number(line["totalNum"]), (price ? QStringLiteral("2") : shown).toDouble());
        toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
    }

    // The confirmation ignores a tap outside; back closes it, but not while the order is being sent.
    void editorConfirmationClosesOnBackOnly()
    {
        server.on("POST", addPath, [](const Request&) { return FakeBackOffice::json(FakeBackOffice::envelope(777, "slow refusal")); });
        server.hold(addPath);
        open();
        fillEditor({QStringLiteral("2")}, {QStringLiteral("1")});
        QVERIFY(world->settled());
        QTest::mouseClick(shown<QPushButton>("editorSave"), Qt::LeftButton);
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        QWidget* barrier = world->screen.window.findChild<QWidget*>(QStringLiteral("popupBarrier"));
        QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(dialogButton("dialogConfirm"));
        toolkit::Navigator::instance().escape();
        QTRY_VERIFY(!dialogButton("dialogConfirm"));
        QCOMPARE(world->screen.route(), QStringLiteral("/purchase-add"));

        QTest::mouseClick(shown<QPushButton>("editorSave"), Qt::LeftButton);
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        QTest::mouseClick(dialogButton("dialogConfirm"), Qt::LeftButton);
        QTRY_VERIFY(world->overlay()->isShowingLoading());
        // Both ways of going back are tried while the answer is held, and the queued events are
        // run before the check, so a close that was merely delayed would be noticed.
        toolkit::Navigator::instance().escape();
        toolkit::Navigator::instance().back();
        runQueuedEvents();
        QVERIFY(dialogButton("dialogConfirm"));
        server.release(addPath);
        QTRY_VERIFY(toast().startsWith(QStringLiteral("slow refusal ")));
        QVERIFY(dialogButton("dialogConfirm"));  // refused: still open with everything as typed
        QCOMPARE(editor()->numController[0]->text(), QStringLiteral("2"));
        // After the refusal the order can be submitted again, so confirming once more would send
        // it. If the flag stayed down, the open confirmation would be of no use to the user.
        QVERIFY(editor()->canSubmit);
        // The refusal's toast holds nothing back: back closes the confirmation.
        QVERIFY(world->overlay()->isShowingToast());
        toolkit::Navigator::instance().escape();
        QTRY_VERIFY(!dialogButton("dialogConfirm"));
        QCOMPARE(world->screen.route(), QStringLiteral("/purchase-add"));
    }

    // The title bar's "确定3" and the confirmation's "取消5" ignore a tap within 200 ms of the
    // last guarded tap, and act on the next one.
    void saveAndCancelPassTheDoubleTapGuard()
    {
        open();
        fillEditor({QStringLiteral("2")}, {QStringLiteral("1")});
        QVERIFY(world->settled());
        // The guard reads the time through this shared value, so the test can move the clock while
        // the guard keeps its function. It starts ten seconds past the world's own time, which
        // puts taps made during the setup well out of reach.
        auto at = std::make_shared<qint64>(world->screen.now + 10'000);
        DoubleTapGuard::clockMs() = [at] { return *at; };
        QVERIFY(DoubleTapGuard::allows());  // a guarded tap just now
        *at += 100;
        // Counted from the guarded tap: Save at 100 ms is ignored and at 350 ms opens the
        // confirmation. Cancel at 450 ms comes only 100 ms after that tap and is ignored, and at
        // 700 ms it closes. A tap that must be ignored is followed by the queued events, so a late
        // reaction would show.
        QTest::mouseClick(shown<QPushButton>("editorSave"), Qt::LeftButton);
        runQueuedEvents();
        QVERIFY(!dialogButton("dialogConfirm"));
        *at += 250;
        QTest::mouseClick(shown<QPushButton>("editorSave"), Qt::LeftButton);
        QTRY_VERIFY(dialogButton("dialogCancel"));
        *at += 100;
        QTest::mouseClick(dialogButton("dialogCancel"), Qt::LeftButton);
        runQueuedEvents();
        QVERIFY(dialogButton("dialogCancel"));
        *at += 250;
        QTest::mouseClick(dialogButton("dialogCancel"), Qt::LeftButton);
        QTRY_VERIFY(!dialogButton("dialogCancel"));
        QCOMPARE(world->screen.route(), QStringLiteral("/purchase-add"));
        QVERIFY(server.requestsTo(addPath).empty());
    }

    // The confirmation holds the keyboard: however often Tab is pressed it stays on the dialog's
    // two buttons, so digits typed then change no line under it, and Return sends the order as
    // it was written.
    void submitConfirmationHoldsTheKeyboard()
    {
        open();
        fillEditor({QStringLiteral("3"), QStringLiteral("4")}, {QStringLiteral("1"), QStringLiteral("2")});
        QVERIFY(world->settled());
        world->screen.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->screen.window));
        auto* save = shown<QPushButton>("editorSave");
        save->setFocus(Qt::TabFocusReason);
        server.clearRequests();
        QTest::keyClick(save, Qt::Key_Space);
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        QTRY_COMPARE(QApplication::focusWidget(), dialogButton("dialogConfirm"));
        auto* dialog = dialogButton("dialogConfirm")->window()->findChild<QWidget*>(QStringLiteral("tfDiaLog"));
        QVERIFY(dialog);
        // The dialog has two stops for Tab and 14 is an even number, so the focus ends on the
        // confirm button, where it began. The loop counter is printed with a failure to tell which
        // press left the dialog.
        for (int i = 0; i < 14; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY2(dialog->isAncestorOf(QApplication::focusWidget()), qPrintable(QString::number(i)));
        }
        QCOMPARE(QApplication::focusWidget(), dialogButton("dialogConfirm"));
        // If this key got through to the first quantity, the 3 would become 30 or 03. The check
        // further down that it still reads "3" is what proves the key went nowhere.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), dialogButton("dialogCancel"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);  // round to the other end
        QCOMPARE(QApplication::focusWidget(), dialogButton("dialogConfirm"));
        QCOMPARE(editor()->numController[0]->text(), QStringLiteral("3"));
        QCOMPARE(editor()->numController[1]->text(), QStringLiteral("4"));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The request is checked as well as the fields, since it is built from the lines when the
        // order is sent. Quantities go out as text, hence "3" and "4" in quotes.
        QTRY_COMPARE(server.requestsTo(addPath).size(), size_t(1));
        const Json lines = server.requestsTo(addPath)[0].json()["detailList"];
        QCOMPARE(lines[0]["totalNum"], Json("3"));
        QCOMPARE(lines[1]["totalNum"], Json("4"));
    }

    // Cancelled with the keyboard, the confirmation gives the keyboard back to Save, where Space
    // opens it again.
    void submitConfirmationGivesTheKeyboardBack()
    {
        open();
        fillEditor({QStringLiteral("3")}, {QStringLiteral("1")});
        QVERIFY(world->settled());
        world->screen.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->screen.window));
        auto* save = shown<QPushButton>("editorSave");
        save->setFocus(Qt::TabFocusReason);
        QTest::keyClick(save, Qt::Key_Space);
        QTRY_COMPARE(QApplication::focusWidget(), dialogButton("dialogConfirm"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialogButton("dialogCancel"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // Return presses the focused button
        QTRY_VERIFY(!dialogButton("dialogConfirm"));
        QCOMPARE(QApplication::focusWidget(), save);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        // The first confirmation was cancelled and the second is only open, so no order may have
        // gone out. Had Return pressed the dialog's default button and not the focused one, a
        // request would be here.
        QVERIFY(server.requestsTo(addPath).empty());
    }

    // Each row leaves one thing wrong and names the message for it; an empty message means that
    // the order passes. The supplier row leaves both days out too and still expects the supplier
    // message, which shows that the supplier is checked before the days.
    void editorChecks_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("toastKey");
        QTest::newRow("no supplier") << "supplier" << "请选择供应商";
        QTest::newRow("one date missing") << "date" << "请选择采购日期或预期日期";
        QTest::newRow("expected a day early") << "early" << "预期日期不能在采购日期之前";
        QTest::newRow("same day") << "sameDay" << "";
        QTest::newRow("no goods") << "noGoods" << "请选择商品";
        QTest::newRow("quantity 0") << "zero" << "商品数量或价格有误";
        QTest::newRow("empty price") << "noPrice" << "商品数量或价格有误";
        // A price of 0 passes, as for goods that cost nothing, while an empty price is refused in
        // the row above and so is a quantity of 0.
        QTest::newRow("price 0") << "freePrice" << "";
        // The limit is on the sum of the quantities and includes its end: 999998 + 1 = 999999
        // passes, and 999998 + 1.01 = 999999.01 is refused although both lines are below the limit
        // on their own.
        QTest::newRow("sum 999999") << "sumAtCap" << "";
        QTest::newRow("sum 999999.01") << "sumOver" << "商品数量总和不能超过999999";
    }
    void editorChecks()
    {
        QFETCH(QString, step);
        QFETCH(QString, toastKey);
        open();
        go("/purchase-add", QVariant::fromValue(InventoryEditorArgs {ScreenWorld::home()->userDetail, ScreenWorld::home()->saleShop}));
        QTRY_VERIFY(editor()->isLoaded());
        auto* c = editor();
        // The steps are filled in the order supplier, purchase day, expected day, lines, and a
        // step skips what it wants missing. "date" sets the purchase day alone, and "early" sets 2
        // May against a purchase day of 3 May.
        if (step != QLatin1String("supplier"))
            c->chooseSupplier(2);
        if (step != QLatin1String("supplier"))
            c->setPurchaseDay(QDate(2024, 5, 3));
        if (step != QLatin1String("supplier") && step != QLatin1String("date"))
            c->setExpectedDay(step == QLatin1String("early") ? QDate(2024, 5, 2) : QDate(2024, 5, 3));
        if (step == QLatin1String("zero"))
            setLines({QStringLiteral("0")}, {QStringLiteral("1")});
        else if (step == QLatin1String("noPrice"))
            setLines({QStringLiteral("1")}, {QString()});
        else if (step == QLatin1String("freePrice"))
            setLines({QStringLiteral("1")}, {QStringLiteral("0")});
        else if (step == QLatin1String("sumAtCap"))
            setLines({QStringLiteral("999998"), QStringLiteral("1")}, {QStringLiteral("1"), QStringLiteral("1")});
        else if (step == QLatin1String("sumOver"))
            setLines({QStringLiteral("999998"), QStringLiteral("1.01")}, {QStringLiteral("1"), QStringLiteral("1")});
        else if (step != QLatin1String("noGoods"))
            setLines({QStringLiteral("1")}, {QStringLiteral("2")});
        // Drops a message that filling in the lines may have left, so the toast read below can
        // only be the one from checkData().
        world->overlay()->dismiss();
        QCOMPARE(c->checkData(), toastKey.isEmpty());
        QCOMPARE(toast(), toastKey.isEmpty() ? QString() : T(toastKey.toUtf8().constData()));
    }

    // Confirming without a day sends nothing and says so: the confirmation stays open under the
    // message, with the keyboard in it. Once the user leaves it (by keys: a toast takes clicks),
    // the keyboard is on the day still to pick (the purchase day first), which carries the message
    // for a screen reader. A missing supplier and an expected day before the purchase day lead to
    // their own entry the same way.
    void missingDayTakesTheFocus_data()
    {
        // The columns count days from today and the rows use 0 and -1, so -1000 is far enough away
        // to stand for a day that was not picked. The test leaves the setter out for it.
        const int none = -1000;  // a day not picked
        QTest::addColumn<bool>("supplierChosen");
        QTest::addColumn<int>("purchaseDay");  // days from today
        QTest::addColumn<int>("expectedDay");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("toastKey");
        QTest::newRow("no day") << true << none << none << "purchaseDay" << "请选择采购日期或预期日期";
        QTest::newRow("no expected day") << true << 0 << none << "expectedDay" << "请选择采购日期或预期日期";
        QTest::newRow("no purchase day") << true << none << 0 << "purchaseDay" << "请选择采购日期或预期日期";
        QTest::newRow("no supplier") << false << 0 << 0 << "purchaseSupplier" << "请选择供应商";
        QTest::newRow("expected a day early") << true << 0 << -1 << "expectedDay" << "预期日期不能在采购日期之前";
    }
    void missingDayTakesTheFocus()
    {
        QFETCH(bool, supplierChosen);
        QFETCH(int, purchaseDay);
        QFETCH(int, expectedDay);
        QFETCH(QString, focused);
        QFETCH(QString, toastKey);
        open();
        go("/purchase-add", QVariant::fromValue(InventoryEditorArgs {ScreenWorld::home()->userDetail, ScreenWorld::home()->saleShop}));
        QTRY_VERIFY(editor()->isLoaded());
        auto* menu = shown<toolkit::DropDown>("purchaseSupplier");
        QVERIFY(menu);
        if (supplierChosen) {
            // The supplier is chosen through the menu itself, with one Down for the first entry,
            // id 2. Menu and controller then agree before the refusal looks for the entry that is
            // still missing.
            menu->setFocus();
            QTest::keyClick(menu, Qt::Key_Down);
            QCOMPARE(editor()->supplierId, 2LL);
        }
        if (purchaseDay > -1000)
            editor()->setPurchaseDay(QDate::currentDate().addDays(purchaseDay));
        if (expectedDay > -1000)
            editor()->setExpectedDay(QDate::currentDate().addDays(expectedDay));
        setLines({QStringLiteral("1")}, {QStringLiteral("2")});
        QVERIFY(world->settled());

        server.clearRequests();
        QTest::mouseClick(shown<QPushButton>("editorSave"), Qt::LeftButton);
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        QTest::mouseClick(dialogButton("dialogConfirm"), Qt::LeftButton);
        QTRY_COMPARE(toast(), T(toastKey.toUtf8().constData()));
        QVERIFY(waitUntilQuiet());  // what the refusal set off has run: proves the confirmation stays
        QPushButton* confirm = dialogButton("dialogConfirm");
        QVERIFY(confirm && confirm->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(confirm));
        QVERIFY(server.requestsTo(addPath).empty());

        QTest::keyClick(confirm, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialogButton("dialogCancel")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!dialogButton("dialogConfirm"));
        QWidget* entry = world->page()->findChild<QWidget*>(focused);
        QVERIFY(entry && entry->isVisible());
        // Asks the window for its focus widget and not the application. The window keeps this
        // answer even when it is not the active one, so the check does not depend on what else is
        // on the desktop.
        QTRY_COMPARE(world->screen.window.focusWidget(), entry);
        QCOMPARE(entry->accessibleDescription(), T(toastKey.toUtf8().constData()));
        QVERIFY(server.requestsTo(addPath).empty());
    }

    // A refusal's toast does not swallow the next key: with the message up, Return or Space on
    // the day it leads to opens that day's picker, and the day picked there fills it.
    void keysUnderTheRefusalOpenTheDay_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("space") << int(Qt::Key_Space);
    }
    void keysUnderTheRefusalOpenTheDay()
    {
        QFETCH(int, key);
        open();
        go("/purchase-add", QVariant::fromValue(InventoryEditorArgs {ScreenWorld::home()->userDetail, ScreenWorld::home()->saleShop}));
        QTRY_VERIFY(editor()->isLoaded());
        auto* menu = shown<toolkit::DropDown>("purchaseSupplier");
        QVERIFY(menu);
        menu->setFocus();
        QTest::keyClick(menu, Qt::Key_Down);
        QCOMPARE(editor()->supplierId, 2LL);
        setLines({QStringLiteral("1")}, {QStringLiteral("2")});
        QVERIFY(world->settled());
        sendByKeys();
        QTRY_COMPARE(toast(), T("请选择采购日期或预期日期"));
        // The confirmation stays open under the message; its Cancel, reached by keys, leads to the day.
        QCOMPARE(QApplication::focusWidget(), dialogButton("dialogConfirm"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), dialogButton("dialogCancel"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!dialogButton("dialogConfirm"));
        auto* day = shown<QPushButton>("purchaseDay");
        QVERIFY(day);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(day));
        // The same message kept up for as long as the test needs: a busy machine may take longer
        // than its two seconds to get here.
        world->overlay()->showToast(toast(), 60000);

        QTest::keyClick(day, Qt::Key(key));
        QTRY_VERIFY(dialogButton("datePickerConfirm"));
        QVERIFY(world->overlay()->isShowingToast());  // opened under the message
        // The picker is confirmed on the day it opens with, which is today, so the button must
        // then show today's label. The focus is set by hand because only the confirm key matters
        // here, not the way to it.
        dialogButton("datePickerConfirm")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(dialogButton("datePickerConfirm"), Qt::Key_Return);
        QTRY_VERIFY(!dialogButton("datePickerConfirm"));
        QTRY_COMPARE(day->text(), PurchaseAddController::dayLabel(QDate::currentDate()));
        QVERIFY(server.requestsTo(addPath).empty());
        world->overlay()->dismiss();
    }

    // While the order is being sent, the keys reach nothing: Return and Space on the focused
    // indicator, or sent straight at the confirmation's buttons, neither close it nor send the
    // order again. The refusal that comes back finds the confirmation still open.
    void keysUnderTheSendingIndicatorDoNothing()
    {
        sendHeldOrder();
        // sendHeldOrder() may have stopped at a failed check of its own, which ends the helper and
        // not this test. Going on would press keys on a confirmation that may not exist.
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(world->overlay()->isShowingLoading());

        QWidget* focused = QApplication::focusWidget();
        QCOMPARE(focused, static_cast<QWidget*>(world->overlay()));  // the indicator holds the keyboard
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
            QTest::keyClick(focused, key);
            // These keys are sent to the buttons directly, whatever has the focus. A press that
            // got through would show up below, on Cancel as a closed dialog and on confirm as a
            // second order in the log.
            QTest::keyClick(dialogButton("dialogCancel"), key);
            QTest::keyClick(dialogButton("dialogConfirm"), key);
        }
        server.release(addPath);
        QTRY_VERIFY(toast().startsWith(QStringLiteral("busy line ")));
        QVERIFY(waitForRequestsToEnd());  // an order the keys had sent again would be in the log by now
        QCOMPARE(server.requestsTo(addPath).size(), size_t(1));
        QVERIFY(dialogButton("dialogConfirm"));  // Cancel was not pressed
        QCOMPARE(world->screen.route(), QStringLiteral("/purchase-add"));
    }

    // While the order is being sent the indicator holds the focus; a reader finds it, down the
    // window's tree as it follows the focus, named in the display language.
    void sendingIndicatorIsNamed_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::newRow("English") << "en" << "Loading";
        QTest::newRow("German") << "de" << "Wird geladen";
    }
    void sendingIndicatorIsNamed()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        toolkit::Translations::instance().setLocale(QLocale(language));
        sendHeldOrder();
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(world->overlay()));

        // Follows the focus down the accessible tree as a screen reader does. The walk ends when
        // there is no further focus child or when an item names itself, and without that second
        // condition the loop would not end.
        QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(&world->screen.window);
        while (focused && focused->focusChild() && focused->focusChild() != focused)
            focused = focused->focusChild();
        QVERIFY(focused);
        QVERIFY(focused->state().focused);
        QCOMPARE(focused->object(), static_cast<QObject*>(world->overlay()));
        QCOMPARE(focused->text(QAccessible::Name), name);
        // The held answer has to be released before the test is over, as cleanup() waits for the
        // requests to finish. Only then is English put back for the tests after this one.
        server.release(addPath);
        QTRY_VERIFY(!world->overlay()->isShowingLoading());
        toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
    }

    // Berlin moves to summer time on 31 March 2024: that day has 23 hours.
    void expectedDayBeforeAcrossSummerTime()
    {
        useTimeZone("Europe/Berlin");
        open();
        go("/purchase-add", QVariant::fromValue(InventoryEditorArgs {ScreenWorld::home()->userDetail, ScreenWorld::home()->saleShop}));
        QTRY_VERIFY(editor()->isLoaded());
        editor()->chooseSupplier(2);
        // From midnight on 31 March to midnight on 1 April is 23 hours, or 82800 seconds. Dividing
        // that by 86400 gives 0 whole days, and the pair would pass as the same day, which is
        // allowed. The check has to compare calendar days to see that the expected day is one too
        // early.
        editor()->setPurchaseDay(QDate(2024, 4, 1));
        editor()->setExpectedDay(QDate(2024, 3, 31));
        setLines({QStringLiteral("1")}, {QStringLiteral("2")});
        world->overlay()->dismiss();
        QVERIFY(!editor()->checkData());
        QCOMPARE(toast(), T("预期日期不能在采购日期之前"));
    }

    void sameNamedSuppliersKeepTheirIds()
    {
        open();
        go("/purchase-add", QVariant::fromValue(InventoryEditorArgs {ScreenWorld::home()->userDetail, ScreenWorld::home()->saleShop}));
        QTRY_VERIFY(editor()->isLoaded());
        QCOMPARE(editor()->supplierItems.size(), size_t(3));
        auto* menu = shown<toolkit::DropDown>("purchaseSupplier");
        QVERIFY(menu);
        QCOMPARE(menu->count(), 3);
        menu->setFocus();
        // The first Down chooses id 2 and the second id 3, both shown as "Oak Dairy". A choice
        // carried by its name would end on the first match, id 2, both times.
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QCOMPARE(editor()->supplierId, 3LL);
        QCOMPARE(editor()->supplierLabel(), QStringLiteral("Oak Dairy"));
        editor()->chooseSupplier(2);
        QCOMPARE(editor()->supplierId, 2LL);
    }

    void failedStockKeepsTheOrder()
    {
        open();
        fillEditor({QStringLiteral("4")}, {QStringLiteral("1.50")}, true);
        QTRY_VERIFY(editor()->figuresOf(0));
        // The refusal is put in place after the first line has its stock figure, so it meets the
        // request for the second line. The first line then has quantity, price and figure that
        // could be lost, which is what the test is about.
        server.on("POST", skuDetail, [](const Request&) { return refused(777, "stock down"); });
        GoodsPickerResult result;
        // The picker hands back the whole selection and not just what is new, so the old line is
        // put in first and the second one added behind it. The old line must keep its texts: 4 ×
        // 1.50 still gives 6.00.
        result.selectGoods = editor()->selectGoods;
        result.selectGoods.push_back(PurchaseGoodModel::fromJson(DemoInventory::skuLines()[1]));
        editor()->applyPickerResult(result);
        QTRY_VERIFY(editor()->stockFailed());
        QVERIFY(toast().startsWith(QStringLiteral("stock down ")));
        QCOMPARE(editor()->selectGoods.size(), size_t(2));
        QCOMPARE(editor()->numController[0]->text(), QStringLiteral("4"));
        QCOMPARE(editor()->priceController[0]->text(), QStringLiteral("1.50"));
        QCOMPARE(editor()->totalPrice(), QStringLiteral("6.00"));
        QVERIFY(!editor()->figuresOf(1));
        QTRY_VERIFY(shown("purchaseStockRetry"));
        // Replaces the refusal with the demo's stock answer, so the retry can succeed. The toast
        // is dismissed before the click because a toast takes clicks itself.
        DemoInventory::install(server);
        world->overlay()->dismiss();
        QTest::mouseClick(shown("purchaseStockRetry"), Qt::LeftButton);
        QTRY_VERIFY(!editor()->stockFailed());
        QVERIFY(editor()->figuresOf(1));
    }

    void quantityCap()
    {
        open();
        fillEditor({QStringLiteral("1000000")}, {QStringLiteral("2")});
        // Too large a quantity is lowered to the limit and not refused, and a message says so. The
        // amount follows the lowered figure: 999999 × 2 = 1999998.00.
        QCOMPARE(editor()->numController[0]->text(), QStringLiteral("999999"));
        QCOMPARE(toast(), T("数量最大为999999"));
        QCOMPARE(editor()->lineAmounts[0], QStringLiteral("1999998.00"));
    }

    void deletingTheOnlyLine()
    {
        open();
        fillEditor({QStringLiteral("3")}, {QStringLiteral("2")});
        editor()->deleteLine(0);
        QCOMPARE(editor()->selectGoods.size(), size_t(0));
        // With no lines left the total is the text "0.00", not an empty one and not the 6.00 of
        // the line that was removed.
        QCOMPARE(editor()->totalPrice(), QStringLiteral("0.00"));
    }

    void failedSupplierLoadRetries()
    {
        server.on("GET", "/m/app/stockSupplier/list", [](const Request&) { return refused(777, "suppliers down"); });
        open();
        go("/purchase-add", QVariant::fromValue(InventoryEditorArgs {ScreenWorld::home()->userDetail, ScreenWorld::home()->saleShop}));
        QTRY_VERIFY(editor()->loadFailed());
        QVERIFY(toast().startsWith(QStringLiteral("suppliers down ")));
        DemoSuppliers::install(server);
        editor()->retryLoad();
        QTRY_VERIFY(editor()->isLoaded());
        // The list scripted in init() has three suppliers, so fifty or more can only have come
        // from the demo answer that the retry fetched.
        QVERIFY(editor()->supplierItems.size() >= 50);
    }

    // ---- receiving ----

    void receivingPrefillAndCap()
    {
        server.on("GET", "/m/app/stockPurchase/listRec", [](const Request&) {
            return purchaseOrdersAnswer(json(R"([{"stockPurchaseDetailId":71,"goodsId":7,"goodsName":"Milk","goodsSkuId":70,"type":1,"unit":2,
                                    "goodsSkuName":"Milk","sku":"S70","cost":2.0,"totalNum":8.0,"receiveNum":3.0},
                                   {"stockPurchaseDetailId":72,"goodsId":8,"goodsName":"Cream","goodsSkuId":80,"type":2,"unit":2,
                                    "goodsSkuName":"1 l","sku":"S80","cost":4.5,"totalNum":2.0,"receiveNum":2.0}])"));
        });
        open();
        go("/purchase-accept", QVariant::fromValue(purchaseOrdersArgsOf(5)));
        QTRY_VERIFY(accept()->isLoaded());
        // The fields open with what is still to come: 8 - 3 = 5.00 for the first line and 2 - 2 =
        // 0.00 for the second, which stays in the list although it is complete.
        QCOMPARE(accept()->numControllers[0]->text(), QStringLiteral("5.00"));
        QCOMPARE(accept()->numControllers[1]->text(), QStringLiteral("0.00"));
        accept()->numControllers[0]->setText(QStringLiteral("7"));
        // The quantity still to come is also the limit. 7 is above 5, so the field goes back to
        // "5.00" as soon as the text is set.
        QCOMPARE(accept()->numControllers[0]->text(), QStringLiteral("5.00"));
        QCOMPARE(accept()->lines[1].label, QStringLiteral("Cream(1 l)"));

        accept()->numControllers[0]->setText(QStringLiteral("1.5"));
        // An empty quantity means that nothing of this line came. The line is left out of the
        // request, whose detailList below holds Milk alone.
        accept()->numControllers[1]->setText(QString());
        accept()->memoController.setText(QStringLiteral("At the door"));
        server.clearRequests();
        Future<bool> sent = accept()->goodsAccept();
        QTRY_COMPARE(server.requestsTo(addRe).size(), size_t(1));
        const Json body = server.requestsTo(addRe)[0].json();
        // The quantity goes out as text with two decimals, "1.50", and the amount as a number, 1.5
        // × 2.0 = 3.0. The line id 71 fills two fields, and so does the order id 5, as parentId
        // and purchaseId. Type 1 marks a receipt; a return is sent to the same path with type 2.
        QCOMPARE(body.dump(), json(R"({"detailList":[{"goodsId":7,"goodsSkuId":70,"goodsName":"Milk","goodsSkuName":"Milk","sku":"S70",
                                        "num":"1.50","cost":2.0,"unit":2,"purchaseDetailId":71,"stockPurchaseReId":71,"totalAmount":3.0}],
                                        "parentId":5,"purchaseId":5,"shopId":7,"memo":"At the door","type":1,"userId":17,"userName":"Ada"})").dump());
    }

    void receivingNothingToasts()
    {
        open();
        server.on("GET", "/m/app/stockPurchase/listRec", [](const Request&) {
            return purchaseOrdersAnswer(json(R"([{"stockPurchaseDetailId":71,"cost":2.0,"totalNum":3.0,"receiveNum":3.0}])"));
        });
        go("/purchase-accept", QVariant::fromValue(purchaseOrdersArgsOf(5)));
        QTRY_VERIFY(accept()->isLoaded());
        server.clearRequests();
        accept()->goodsAccept();
        // The one line is complete, 3 - 3 = 0, so there is nothing to receive. The message is read
        // without a wait, since the refusal comes from the page itself before any request.
        QCOMPARE(toast(), T("接收数量不能为空或"));
        QVERIFY(waitUntilQuiet());  // a receipt the tap had started would have been sent by now
        QVERIFY(server.requestsTo(addRe).empty());
    }

    void receivingIntegralCostFails()
    {
        server.on("GET", "/m/app/stockPurchase/listRec", [](const Request&) {
            // A cost of 2 without a decimal point is an integer in JSON, and the receiving page
            // takes only a decimal number there, so the load fails. The return page does accept
            // "cost":2, as returnPrefillAndBody() shows, so the two pages read the same field
            // differently.
            return purchaseOrdersAnswer(json(R"([{"stockPurchaseDetailId":71,"cost":2,"totalNum":3.0,"receiveNum":1.0}])"));
        });
        open();
        go("/purchase-accept", QVariant::fromValue(purchaseOrdersArgsOf(5)));
        QTRY_VERIFY(accept()->loadFailed());
        QVERIFY(toast().contains(T("错误码")));
        QVERIFY(!accept()->isLoaded());
    }

    // ---- returns ----

    void returnPrefillAndBody()
    {
        server.on("GET", "/m/app/stockPurchase/listRer", [](const Request& r) {
            // Answers for receipt 41 alone and refuses the rest. That the page loads at all shows
            // that stockPurchaseDetailId went out as stockPurchaseReId.
            if (r.intParam("stockPurchaseReId", 0) != 41)
                return refused();
            return purchaseOrdersAnswer(json(R"([{"goodsId":7,"goodsName":"Milk","goodsSkuId":70,"goodsSkuName":"Milk","unit":2,"cost":2,
                                    "receiveNum":5,"returnNum":2,"stockPurchaseDetailId":71},
                                   {"goodsId":8,"goodsName":"Cream","goodsSkuId":80,"goodsSkuName":"1 l","unit":2,"cost":4.5,
                                    "receiveNum":2.0,"returnNum":2.0,"stockPurchaseDetailId":72}])"));
        });
        open();
        PurchaseRouteArgs args = purchaseOrdersArgsOf(5);
        args.reList = json(R"({"id":41,"code":"SH000041","type":1})");
        args.stockPurchaseDetailId = 41;
        go("/purchase-refund", QVariant::fromValue(args));
        QTRY_VERIFY(refund()->isLoaded());
        // What can be returned is what was received less what already went back: 5 - 2 = 3.00 and
        // 2 - 2 = 0.00. The same figure is the limit, so the 1 typed into the second field is set
        // back to 0.00.
        QCOMPARE(refund()->numControllers[0]->text(), QStringLiteral("3.00"));
        QCOMPARE(refund()->numControllers[1]->text(), QStringLiteral("0.00"));
        refund()->numControllers[1]->setText(QStringLiteral("1"));
        QCOMPARE(refund()->numControllers[1]->text(), QStringLiteral("0.00"));
        QCOMPARE(refund()->lines[1].label, QStringLiteral("Cream(1 l)"));
        // The loaded lines are also kept inside the receipt that came with the route arguments,
        // under this key, and the line with nothing left to return is among them.
        QCOMPARE(refund()->reList["stockPurchaseReDetailDtos"].size(), size_t(2));
        refund()->numControllers[0]->setText(QStringLiteral("1.5"));
        server.clearRequests();
        refund()->goodsRefund();
        QTRY_COMPARE(server.requestsTo(addRe).size(), size_t(1));
        const Json body = server.requestsTo(addRe)[0].json();
        // The quantity is the number 1.5 here, while a receipt sends the text "1.50", and it
        // appears as both num and returnNum. parentId is the receipt 41 and purchaseId the order
        // 5, which on a receipt are the same id. Cream has 0.00 and is left out.
        QCOMPARE(body.dump(), json(R"({"detailList":[{"goodsId":7,"unit":2,"goodsSkuId":70,"num":1.5,"returnNum":1.5,
                                        "purchaseDetailId":71,"totalAmount":3.0}],"memo":"","parentId":41,"purchaseId":5,
                                        "shopId":7,"type":2,"userId":17,"userName":"Ada"})").dump());
    }

    void returnNothingToasts()
    {
        open();
        PurchaseRouteArgs args = purchaseOrdersArgsOf(5);
        args.reList = json(R"({"id":41})");
        args.stockPurchaseDetailId = 41;
        server.on("GET", "/m/app/stockPurchase/listRer", [](const Request&) {
            return purchaseOrdersAnswer(json(R"([{"receiveNum":2.0,"returnNum":2.0,"cost":1.0}])"));
        });
        go("/purchase-refund", QVariant::fromValue(args));
        QTRY_VERIFY(refund()->isLoaded());
        // 2.0 received less 2.0 returned leaves nothing, so the page answers with a message of its
        // own. This wording differs from the one for an empty receipt.
        refund()->goodsRefund();
        QCOMPARE(toast(), T("商品的退货数量不能为空或"));
    }

    // A receipt's or a return's line amount goes out with every digit of cost × quantity, worked
    // in decimal: neither rounded to the cent nor carrying binary noise (1.15 × 3 is
    // 3.4499999999999997 in binary).
    void receiptAndReturnAmountsKeepEveryDigit_data()
    {
        QTest::addColumn<bool>("isReturn");
        QTest::addColumn<double>("cost");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("sent");
        // 1.5 × 1.25 = 1.875 has a third decimal that rounding to the cent would lose, and 0.333 ×
        // 1.5 = 0.4995 has a fourth. The row 3 at 1.15 tests the other side, where a product of
        // doubles would bring extra digits in.
        QTest::newRow("receipt, 1.5 at 1.25") << false << 1.25 << "1.5" << "1.875";
        QTest::newRow("receipt, 3 at 1.15") << false << 1.15 << "3" << "3.45";
        QTest::newRow("return, 1.5 at 0.333") << true << 0.333 << "1.5" << "0.4995";
        QTest::newRow("return, 0.5 at 0.25") << true << 0.25 << "0.5" << "0.125";
    }
    void receiptAndReturnAmountsKeepEveryDigit()
    {
        QFETCH(bool, isReturn);
        QFETCH(double, cost);
        QFETCH(QString, quantity);
        QFETCH(QString, sent);
        // One line serves both pages. For a receipt 10 are ordered and 0 received, and for a
        // return 10 are received and 0 returned, so 10 are open either way and none of the
        // quantities in the table is cut down to a limit.
        const Json line = Json {{"stockPurchaseDetailId", 71}, {"goodsId", 7}, {"goodsName", "Milk"}, {"goodsSkuId", 70},
                                {"goodsSkuName", "Milk"}, {"sku", "S70"}, {"type", 1}, {"unit", 2}, {"cost", cost},
                                {"totalNum", 10.0}, {"receiveNum", isReturn ? 10.0 : 0.0}, {"returnNum", 0.0}};
        server.on("GET", isReturn ? "/m/app/stockPurchase/listRer" : "/m/app/stockPurchase/listRec",
                  [line](const Request&) { return purchaseOrdersAnswer(Json::array({line})); });
        server.onEnvelope("POST", addRe, 200, "success");
        open();
        PurchaseRouteArgs args = purchaseOrdersArgsOf(5);
        if (isReturn) {
            args.reList = json(R"({"id":41,"code":"SH000041","type":1})");
            args.stockPurchaseDetailId = 41;
        }
        go(isReturn ? "/purchase-refund" : "/purchase-accept", QVariant::fromValue(args));
        QTRY_VERIFY(isReturn ? refund()->isLoaded() : accept()->isLoaded());
        QVERIFY(world->settled());
        auto* field = shown<QuantityField>("quantityField");
        QVERIFY(field);
        replaceNumber(field, quantity, false);
        QCOMPARE(field->text(), quantity);
        server.clearRequests();
        QTest::mouseClick(shown<QPushButton>("cappedSave"), Qt::LeftButton);
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        QTest::mouseClick(dialogButton("dialogConfirm"), Qt::LeftButton);
        QTRY_COMPARE(server.requestsTo(addRe).size(), size_t(1));
        const std::string body = server.requestsTo(addRe)[0].body;
        // Searches the raw text, because parsing the number into a double could hide the very
        // digits under test. The closing brace pins the end of the number, so 3.4500000000000002
        // would not pass for 3.45. It also relies on totalAmount being the last field of the line.
        QVERIFY2(body.find("\"totalAmount\":" + sent.toStdString() + "}") != std::string::npos, body.c_str());
    }
};

// These tests show real windows, and QTEST_MAIN creates the QApplication that widgets, focus and
// key events need.
QTEST_MAIN(TestPurchaseOrders)
#include "tst_purchase_orders.moc"
