/*
 * Drives the receiving screen of transfer 41 with simulated keys and clicks against a fake HTTP
 * service, then checks both what is shown and what was posted. Before each test the service is
 * scripted with a good answer for loading and for saving; a test that needs another answer scripts
 * it before the request goes out. Most tests then call open(), which builds a new world, enters
 * the route and waits for the lines, and go on through type() and save(). Cleanup lets running
 * requests end before the world is destroyed.
 */
#include "AllocateTestWorld.h"
#include "constant/HttpsCodeMap.h"
#include "widget/QuantityField.h"

using namespace allocatetest;
using namespace inventorytest;
using namespace inventorytest::ui;
using namespace testsupport;

namespace {

const std::string loadPath = "/m/app/stockInOut/listRe";
const std::string submitPath = "/m/app/stockInOut/addRe";

// Two lines of transfer 41: 5 of 5 to come, and one received beyond its total.
FakeBackOffice::Response linesAnswer()
{
    return FakeBackOffice::json(FakeBackOffice::envelope(200, "ok", json(R"([
        {"id":901,"type":1,"goodsName":"Rye loaf","goodsSkuId":11,"goodsSkuName":"Rye loaf","sku":"S11","cost":2,
         "totalNum":5,"receiveNum":0,"unit":1},
        {"id":902,"type":2,"goodsName":"Latte","goodsSkuId":21,"goodsSkuName":"Large","sku":"S21","cost":1.5,
         "totalNum":2.0,"receiveNum":3.0,"unit":2}])")));
}

}  // namespace

// The transfer receiving screen over the fake service: capped quantities, the given lines, the
// receipt's body and the service's refusals.
class TestAllocateAccept : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    // Declared after the server, so it is destroyed first.
    std::unique_ptr<InventoryWorld> world;
    // Becomes ready when the route closes and carries the value it closed with. Only open() sets
    // it.
    Future<QVariant> closed;

    AllocateAcceptController* open()
    {
        std::vector<toolkit::RouteEntry> routes = allocateRoutes();
        world = std::make_unique<InventoryWorld>(server, routes, QStringLiteral("/sale"), shop(7));
        closed = toolkit::Navigator::instance().toNamed(QStringLiteral("/allocate-accept"), QVariant::fromValue(json(R"({"id":41})")));
        auto* c = toolkit::find<AllocateAcceptController>();
        // QTRY_VERIFY contains a bare return on failure, which a function returning a pointer
        // can't have, so the lambda takes it. A timeout is recorded as a failure, yet open() still
        // goes on and returns the controller.
        [&] { QTRY_VERIFY(c->isLoaded()); }();
        return c;
    }
    QList<QuantityField*> fields() const { return world->page()->findChildren<QuantityField*>(); }
    // Sends real key events one character at a time, so the field's own input handling runs as it
    // would for a user.
    void type(QuantityField* field, const QString& text) const
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    // Save in the title bar, then the dialog's confirm.
    void save()
    {
        QTest::mouseClick(shown<QPushButton>("cappedSave"), Qt::LeftButton);
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        QTest::mouseClick(dialogButton("dialogConfirm"), Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        installEnglish();
        QVERIFY(server.start() > 0);
    }
    void init()
    {
        server.clearScripts();
        server.on("GET", loadPath, [](const FakeBackOffice::Request&) { return linesAnswer(); });
        server.onEnvelope("POST", submitPath, 200, "ok");
    }
    void cleanup()
    {
        // An answer arriving after the reset would otherwise find its screen gone.
        QVERIFY(testsupport::waitForRequestsToEnd());
        world.reset();
    }

    // Fields start empty with what remains as their hint; a quantity above it is cut back to it.
    void quantitiesAreCapped_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // 5 - 0 = 5 may still come, so 7 becomes the limit with two decimals. An accepted entry
        // such as 4.5 keeps the form it was typed in.
        QTest::newRow("7 of 5 to come") << 0 << "7" << "5.00";
        QTest::newRow("4.5 of 5") << 0 << "4.5" << "4.5";
        QTest::newRow("leading zeros") << 0 << "03" << "3";
        QTest::newRow("received beyond its total: settles at 0") << 1 << "3" << "0.00";
    }
    void quantitiesAreCapped()
    {
        QFETCH(int, line);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        open();
        // The id in the route's argument must arrive as the query of the load request.
        QCOMPARE(server.requestsTo(loadPath).at(0).query, std::string("stockInOutId=41"));
        QCOMPARE(fields()[0]->text(), QString());
        QCOMPARE(fields()[0]->placeholderText(), QStringLiteral("5.00"));
        QCOMPARE(fields()[1]->placeholderText(), QStringLiteral("0.00"));
        type(fields()[line], typed);
        QCOMPARE(fields()[line]->text(), shown);
    }

    // Nothing given, or only the single digit 0: the toast, and nothing is sent.
    void nothingGivenIsRefused_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("all empty") << "" << "";
        QTest::newRow("0") << "0" << "";
        QTest::newRow("0 and 0") << "0" << "0";
    }
    void nothingGivenIsRefused()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        auto* c = open();
        c->numControllers[0]->setText(first);
        c->numControllers[1]->setText(second);
        save();
        QTRY_COMPARE(world->toast(), T("接收数量不能为空或0"));
        // The dialog is still there, so the refusal comes after the confirm and leaves the user
        // where they were.
        QVERIFY(dialogButton("dialogConfirm"));
        QVERIFY(server.requestsTo(submitPath).empty());
    }

    // The given lines only, in line order, with their line ids; the screen closes with "refreshData".
    // "0.00" is a given quantity, received as 0.
    void receiptBody_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("received");
        QTest::newRow("2.5") << "2.5" << "2.5";
        // The second column is JSON text: the quantity is sent as a decimal, so zero reads 0.0 and
        // not 0.
        QTest::newRow("0.00") << "0.00" << "0.0";
    }
    void receiptBody()
    {
        QFETCH(QString, typed);
        QFETCH(QString, received);
        auto* c = open();
        type(fields()[0], typed);
        c->memoController.setText(QStringLiteral("Back door"));
        // Whole seconds, so a receipt made within the same second has an equal createTime; hence
        // the >= below.
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        save();
        QTRY_VERIFY(closed.isReady());
        QCOMPARE(closed.result().toString(), QStringLiteral("refreshData"));
        const Json body = server.requestsTo(submitPath).at(0).json();
        QStringList keys;
        for (auto it = body.begin(); it != body.end(); ++it)
            keys << QString::fromStdString(it.key());
        // Comparing the whole list also catches an extra or missing key. For userId this is the
        // only check.
        QCOMPARE(keys, (QStringList {"createTime", "detailDtos", "memo", "stockInOutId", "userId", "userName"}));
        QVERIFY(body["createTime"].get<qint64>() >= before);
        QCOMPARE(body["memo"], Json("Back door"));
        QCOMPARE(body["stockInOutId"], Json(41));
        QCOMPARE(body["userName"], Json("Ada"));
        QCOMPARE(body["detailDtos"].dump(),
                 R"([{"goodsName":"Rye loaf","goodsSkuId":11,"goodsSkuName":"Rye loaf","receiveNum":)" + received.toStdString()
                     + R"(,"sku":"S11","type":1,"cost":2.0,"unit":1,"stockInOutDetailId":901}])");
    }

    // Code 1007 has its own text without a code; other refusals show the coded failure text.
    void refusalsKeepTheScreen_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("toast");
        QTest::newRow("1007") << 1007 << T("商品接收数大于可以接收的数量");
        QTest::newRow("500") << 500 << *HttpsCodeMap().text(500) + QStringLiteral(" ") + T("错误码") + QStringLiteral(":500");
    }
    void refusalsKeepTheScreen()
    {
        QFETCH(int, code);
        QFETCH(QString, toast);
        // The service's message appears in neither expected toast, so for these codes the screen
        // must choose its own text.
        server.onEnvelope("POST", submitPath, code, "sku接收数大于总数目");
        open();
        type(fields()[0], QStringLiteral("2"));
        save();
        QTRY_COMPARE(world->toast(), toast);
        QVERIFY(dialogButton("dialogConfirm"));
        QCOMPARE(fields()[0]->text(), QStringLiteral("2"));
        QCOMPARE(world->screen.route(), QStringLiteral("/allocate-accept"));
    }

    // While the receipt is on its way, Esc and a tap outside leave the dialog open.
    void escDuringTheSaveKeepsTheDialog()
    {
        server.on("POST", submitPath, [](const FakeBackOffice::Request&) {
            return FakeBackOffice::json(FakeBackOffice::envelope(200, "ok"));
        });
        // Holding has to start before save(), or the answer could close the dialog before the
        // attempts below.
        server.hold(submitPath);
        open();
        type(fields()[0], QStringLiteral("1"));
        save();
        QTRY_COMPARE(server.heldCount(submitPath), 1);
        QTRY_VERIFY(world->overlay()->isShowingLoading());
        QTest::keyClick(dialogButton("dialogConfirm"), Qt::Key_Escape);
        toolkit::Navigator::instance().back();
        // Lets a close that was merely queued take effect, so the next check can't pass too early.
        runQueuedEvents();
        QVERIFY(dialogButton("dialogConfirm"));
        server.release(submitPath);
        QTRY_VERIFY(closed.isReady());
        // Neither attempt to leave may have sent the receipt a second time.
        QCOMPARE(server.requestsTo(submitPath).size(), size_t(1));
    }

    // A tap outside closes the dialog when nothing is running.
    void outsideTapClosesTheDialog()
    {
        open();
        QTest::mouseClick(shown<QPushButton>("cappedSave"), Qt::LeftButton);
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        // Without a position the click would land in the middle of the barrier; (4, 4) is close to
        // its top left corner.
        QTest::mouseClick(world->screen.find("popupBarrier"), Qt::LeftButton, {}, QPoint(4, 4));
        QTRY_VERIFY(!dialogButton("dialogConfirm"));
    }

    // A bad answer ends in the failure toast and the retry icon.
    void badLoads_data()
    {
        QTest::addColumn<Json>("answer");
        QTest::addColumn<QString>("toast");
        const QString timeout = *HttpsCodeMap().text(-1) + QStringLiteral(" ") + T("错误码") + QStringLiteral(":-1");
        // Here the service's own message is shown, followed by the code. The two malformed answers
        // below arrive with code 200 and end in the text for -1.
        QTest::newRow("refused") << FakeBackOffice::envelope(4713, "gone") << QStringLiteral("gone ") + T("错误码") + QStringLiteral(":4713");
        QTest::newRow("data not a list") << FakeBackOffice::envelope(200, "ok", json(R"({"id":1})")) << timeout;
        QTest::newRow("a text for a quantity") << FakeBackOffice::envelope(200, "ok", json(R"([{"id":1,"totalNum":"5"}])")) << timeout;
    }
    void badLoads()
    {
        QFETCH(Json, answer);
        QFETCH(QString, toast);
        server.onJson("GET", loadPath, answer);
        // Repeats the steps of open(), which can't be used here because it waits for a successful
        // load.
        std::vector<toolkit::RouteEntry> routes = allocateRoutes();
        world = std::make_unique<InventoryWorld>(server, routes, QStringLiteral("/sale"), shop(7));
        toolkit::Navigator::instance().toNamed(QStringLiteral("/allocate-accept"), QVariant::fromValue(json(R"({"id":41})")));
        auto* c = toolkit::find<AllocateAcceptController>();
        QTRY_VERIFY(c->loadFailed());
        // Compared without waiting, so the toast must already be up when loadFailed() turns true.
        QCOMPARE(world->toast(), toast);
    }
};

// Supplies main() with a QApplication. The moc include after it is needed because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TestAllocateAccept)
#include "tst_allocate_accept.moc"
