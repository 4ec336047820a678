/*
 * Drives the screens around a single transfer: the editor that writes one, its goods picker, and
 * the detail with its receipts. Each test starts on the sale page as a given shop, opens the
 * screen through the navigator with the arguments it expects, and reads the widgets by object
 * name. Where a screen hands something back, the result is caught in an optional and checked after
 * the route has changed. What was sent is read from the fake server, which outlives the world
 * built for each test.
 */
#include "AllocateTestWorld.h"
#include "toolkit/DropDown.h"
#include "toolkit/ListContainer.h"
#include "widget/QuantityField.h"
#include "widget/SingleLineElidedLabel.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace allocatetest;
using namespace inventorytest;
using namespace inventorytest::ui;
using namespace testsupport;

namespace {

const std::string allocateScreensAddPath = "/m/app/stockInOut/add";

// Chooses the entry with this text in a menu as the user's pick does.
void choose(toolkit::DropDown* menu, const QString& text)
{
    // A failed check in a helper returns from the helper alone; the calling test runs on, though
    // it is already marked as failed.
    QVERIFY(menu);
    const int index = menu->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    menu->setCurrentIndex(index);
    // Setting the index in code does not emit activated, which Qt keeps for a pick by the user, so
    // it is emitted here for the handlers listening to it.
    emit menu->activated(index);
}

// A transfer from shop 3 to shop 7 with two lines, one receipt with a memo and one without.
Json transferAnswer(long long changeTime)
{
    // The figures come in mixed forms, 2.0 beside 1 and 0.5, and the detail test relies on this:
    // receipt lines show them as they came, the other figures are formatted.
    Json t = json(R"({"id":41,"code":"DB000041","sShopName":"Quay","eShopId":7,"eShopName":"Pier","userName":"Ada",
        "memo":"Bread for the weekend","totalNum":7.5,
        "stockInOutDetails":[{"goodsName":"Rye loaf","goodsSkuName":"Rye loaf","totalNum":5.0},
                             {"goodsName":"Latte","goodsSkuName":"Large","totalNum":2.5}],
        "reList":[{"code":"JS000001","createTime":1700000000,"userName":"Mina","memo":"Counted twice",
                   "detailDtos":[{"goodsName":"Rye loaf","goodsSkuName":"Rye loaf","receiveNum":2.0},
                                 {"goodsName":"Latte","goodsSkuName":"Large","receiveNum":1}]},
                  {"code":"JS000002","createTime":1700100000,"userName":"Tom","memo":"",
                   "detailDtos":[{"goodsName":"Rye loaf","goodsSkuName":"Rye loaf","receiveNum":0.5}]}]})");
    t["changeTime"] = changeTime;
    return t;
}

}  // namespace

class TestAllocateScreens : public QObject {
    Q_OBJECT
private:
    // Declared before the world, which holds on to it, so that it is destroyed after it.
    FakeBackOffice server;
    std::unique_ptr<InventoryWorld> world;

    QString route() const { return toolkit::Navigator::instance().currentRoute(); }

    // Starts on the sale page rather than on a transfer screen, so that closing the screen under
    // test has a page to return to and shows as a change of route.
    void openOn(long long shopId, int width = 430)
    {
        std::vector<toolkit::RouteEntry> routes = allocateRoutes();
        world = std::make_unique<InventoryWorld>(server, routes, QStringLiteral("/sale"), shop(shopId));
        resizeTo(width);
    }
    void resizeTo(int width)
    {
        world->screen.useWindowSize(width, 800);  // a tablet's design size when wide, as the app does
        // Pages already built keep the measures of the old window, so they are built again once
        // the new size is set.
        toolkit::Navigator::instance().rebuildAll();
    }

private slots:
    void initTestCase()
    {
        installEnglish();
        // The detail prints days from seconds since 1970; 1700000000 is 2023/11/14 in UTC and the
        // next day a few hours further east.
        useTimeZone("UTC");
        QVERIFY(server.start() > 0);
    }
    void init()
    {
        server.clearScripts();
        installDemo(server);
    }
    void cleanup()
    {
        // Needs every request to be able to finish, so a test that holds one back has to release
        // it before it ends.
        QVERIFY(testsupport::waitForRequestsToEnd());
        world.reset();
    }

    // A new user writes a transfer: destination, date, goods from the picker, quantities, save.
    void writeATransferAsAUser()
    {
        openOn(7);
        InventoryEditorArgs args {ScreenWorld::home()->userDetail, ScreenWorld::home()->saleShop};
        // The optional tells a screen that has not closed yet from one that closed with an empty
        // value.
        std::optional<QVariant> result;
        toolkit::Navigator::instance().toNamed(QStringLiteral("/allocate-add"), QVariant::fromValue(args)).then(
            this, [&result](const QVariant& value) { result = value; });
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<toolkit::DropDown>("allocateShopMenu"));
        QCOMPARE(shown<SingleLineElidedLabel>("allocateSourceShop")->fullText(), QStringLiteral("Pier"));
        QCOMPARE(shown<SingleLineElidedLabel>("allocateSourceArea")->fullText(), QStringLiteral("North"));
        // No lines yet: no header, no "send and receive", an empty total; the add icon is there.
        QVERIFY(!shown("allocateLinesHeader"));
        QVERIFY(!shown("allocateSendAndReceive"));
        QCOMPARE(shown<QLabel>("allocateTotal")->text(), QString());
        QVERIFY(shown<QToolButton>("editorAddGoods"));

        // The shop menu offers every other shop; the one in the other area brings its area.
        auto* shops = shown<toolkit::DropDown>("allocateShopMenu");
        QCOMPARE(shops->count(), 3);
        // Mill is shop 9, the id expected in the request further down. Choosing it must also
        // switch the area menu to South, without a pick there.
        choose(shops, QStringLiteral("Mill"));
        QTRY_COMPARE(shown<toolkit::DropDown>("allocateAreaMenu")->currentText(), QStringLiteral("South"));
        // The date: the picker starts at today and offers 360 days back to 90 ahead.
        QCOMPARE(shown<QPushButton>("allocateDate")->text(), T("请选择日期"));
        QTest::mouseClick(shown<QPushButton>("allocateDate"), Qt::LeftButton);
        QTRY_VERIFY(dialogButton("datePickerConfirm"));
        auto* calendar = world->screen.find<QCalendarWidget>("datePickerCalendar");
        QVERIFY(calendar);
        QCOMPARE(calendar->minimumDate(), QDate::currentDate().addDays(-360));
        QCOMPARE(calendar->maximumDate(), QDate::currentDate().addDays(90));
        QCOMPARE(calendar->selectedDate(), QDate::currentDate());
        world->screen.saveScreenshot(QStringLiteral("allocate-add-date"));
        // Confirmed without touching the calendar, so the day selected at the start, today, is
        // what the button must show.
        QTest::mouseClick(dialogButton("datePickerConfirm"), Qt::LeftButton);
        QTRY_COMPARE(shown<QPushButton>("allocateDate")->text(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));

        // Two goods from the picker.
        QTest::mouseClick(shown<QToolButton>("editorAddGoods"), Qt::LeftButton);
        QCOMPARE(route(), QStringLiteral("/allocate-good-add"));
        QVERIFY(world->settled());
        // Waits for the fourth row, since the list may exist before its rows do and rows 0 and 3
        // are clicked next.
        QTRY_VERIFY(shown<toolkit::ListContainer>("pickerRows") && shown<toolkit::ListContainer>("pickerRows")->rowWidget(3));
        QVERIFY(clickRow("pickerRows", 0));
        QVERIFY(clickRow("pickerRows", 3));
        QVERIFY(textsFit(world->page()));
        world->shot(QStringLiteral("allocate-good-add"));
        QTest::mouseClick(shown<QPushButton>("pickerConfirm"), Qt::LeftButton);
        QCOMPARE(route(), QStringLiteral("/allocate-add"));

        // The lines with their stock at both shops; quantities make the total.
        QTRY_COMPARE(world->page()->findChildren<QuantityField*>().size(), 2);
        QVERIFY(world->settled());
        // Until the stock has arrived the label ends with its full-width colon, so the wait is for
        // a figure behind it and not merely for the label.
        QTRY_VERIFY(shown<SingleLineElidedLabel>("allocateDestinationStock")
                    && !shown<SingleLineElidedLabel>("allocateDestinationStock")->fullText().endsWith(QStringLiteral("：")));
        QVERIFY(shown<SingleLineElidedLabel>("allocateSourceStock")->fullText().startsWith(T("源门店1") + QStringLiteral("：")));
        auto fields = world->page()->findChildren<QuantityField*>();
        // Typed key by key, so the field's own rules apply: the leading zero of 03 is dropped.
        // With 1.25 in the second field the total becomes 3 + 1.25 = 4.25.
        QTest::keyClicks(fields[0], QStringLiteral("03"));
        QCOMPARE(fields[0]->text(), QStringLiteral("3"));
        QTest::keyClicks(fields[1], QStringLiteral("1.25"));
        QCOMPARE(shown<QLabel>("allocateTotal")->text(), QStringLiteral("4.25"));
        QTest::keyClicks(shown<QLineEdit>("memoText"), QStringLiteral("Weekend"));
        // A memo as short as these seven letters brings up no counter.
        QVERIFY(!shown("memoCounter"));
        QVERIFY(shown("allocateLinesHeader"));
        QVERIFY(shown("allocateSendAndReceive"));
        QVERIFY(textsFit(world->page()));
        world->shot(QStringLiteral("allocate-add"));

        // Save asks first; the confirmation sends type 1 and closes with "refreshData".
        QTest::mouseClick(shown<QPushButton>("editorSave"), Qt::LeftButton);
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        QCOMPARE(dialogButton("dialogCancel")->text(), T("取消6"));
        world->screen.saveScreenshot(QStringLiteral("allocate-add-confirm"));
        QTest::mouseClick(dialogButton("dialogConfirm"), Qt::LeftButton);
        // The route changes back only when the editor has closed, so the request has been made by
        // then and can be counted.
        QTRY_COMPARE(route(), QStringLiteral("/sale"));
        QTRY_VERIFY(result.has_value());
        QCOMPARE(result->toString(), QStringLiteral("refreshData"));
        const auto sent = server.requestsTo(allocateScreensAddPath);
        // Exactly one request: neither the tap on save nor the confirmation may send a second one.
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(sent[0].json()["type"], Json(1));
        QCOMPARE(sent[0].json()["eShopId"], Json(9));
        QCOMPARE(sent[0].json()["stockInOutDetails"].size(), size_t(2));
    }

    // "Send and receive" sends type 2 at once, without a dialog.
    void sendAndReceiveWithoutADialog()
    {
        openOn(7);
        InventoryEditorArgs args {ScreenWorld::home()->userDetail, ScreenWorld::home()->saleShop};
        std::optional<QVariant> result;
        toolkit::Navigator::instance().toNamed(QStringLiteral("/allocate-add"), QVariant::fromValue(args)).then(
            this, [&result](const QVariant& value) { result = value; });
        auto* c = toolkit::find<AllocateAddController>();
        // The shops have to be loaded before one can be chosen by its id, so this wait must stay
        // ahead of chooseShop.
        QTRY_VERIFY(c->isLoaded());
        c->chooseShop(3);
        c->chooseDate(QDate::currentDate());
        // Fills the editor through the controller instead of the picker page. Goods and quantity
        // controllers are parallel lists, one controller for each line at the same index, so both
        // need an entry.
        GoodsPickerResult picked;
        picked.selectGoods.push_back(PurchaseGoodModel::fromJson(DemoInventory::skuLines().at(0)));
        picked.numController.push_back(std::make_shared<toolkit::TextEditingController>(QStringLiteral("2")));
        c->applyPickerResult(picked);
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<QPushButton>("allocateSendAndReceive"));
        QTest::mouseClick(shown<QPushButton>("allocateSendAndReceive"), Qt::LeftButton);
        // Checked straight after the click and before the route is waited for, while a dialog
        // would still be there to be seen.
        QVERIFY(!dialogButton("dialogConfirm"));
        QTRY_COMPARE(route(), QStringLiteral("/sale"));
        QTRY_VERIFY(result.has_value());
        QCOMPARE(result->toString(), QStringLiteral("refreshData"));
        QCOMPARE(server.requestsTo(allocateScreensAddPath).at(0).json()["type"], Json(2));
    }

    // Confirming while the shops still load: the first check refuses, nothing is sent.
    void confirmWhileLoading()
    {
        // Scripted with one area so that the answer is known once it is released; until then the
        // editor stays in its loading state.
        server.on("GET", "/m/app/common/areaList", [](const FakeBackOffice::Request&) {
            return FakeBackOffice::json(FakeBackOffice::envelope(200, "ok", json(R"([{"id":3,"name":"North"}])")));
        });
        server.hold("/m/app/common/areaList");  // the shops still load throughout
        openOn(7);
        InventoryEditorArgs args {ScreenWorld::home()->userDetail, ScreenWorld::home()->saleShop};
        toolkit::Navigator::instance().toNamed(QStringLiteral("/allocate-add"), QVariant::fromValue(args));
        QVERIFY(world->settled());
        // The page can be settled while its data is still on the way; without this check the test
        // could pass on an editor that had finished loading.
        QVERIFY(!toolkit::find<AllocateAddController>()->isLoaded());
        QTest::mouseClick(shown<QPushButton>("editorSave"), Qt::LeftButton);
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        QTest::mouseClick(dialogButton("dialogConfirm"), Qt::LeftButton);
        // Shop, date and goods are all missing at this point, and the toast names the target shop:
        // that check comes before the others.
        QTRY_COMPARE(world->toast(), T("请选择目标门店"));
        QVERIFY(server.requestsTo(allocateScreensAddPath).empty());
        // A tap outside does not close the confirmation; Esc does, the refusal's toast still up,
        // and so does its Cancel.
        QTest::mouseClick(world->screen.find("popupBarrier"), Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(dialogButton("dialogConfirm"));
        QVERIFY(world->overlay()->isShowingToast());
        QTest::keyClick(dialogButton("dialogConfirm"), Qt::Key_Escape);
        QTRY_VERIFY(!dialogButton("dialogConfirm"));
        // Esc must close the dialog alone; if it reached the page as well, the editor and all that
        // was typed would be gone.
        QCOMPARE(route(), QStringLiteral("/allocate-add"));
        QTest::mouseClick(shown<QPushButton>("editorSave"), Qt::LeftButton);
        QTRY_VERIFY(dialogButton("dialogCancel"));
        QTest::mouseClick(dialogButton("dialogCancel"), Qt::LeftButton);
        QTRY_VERIFY(!dialogButton("dialogConfirm"));
        QCOMPARE(route(), QStringLiteral("/allocate-add"));
        // Still loading after both rounds, so everything above did happen without the shops.
        QVERIFY(!toolkit::find<AllocateAddController>()->isLoaded());
        // Lets the editor finish and also frees the request that cleanup waits for.
        server.release("/m/app/common/areaList");
        QTRY_VERIFY(toolkit::find<AllocateAddController>()->isLoaded());
    }

    // Up to 600 wide the picker is narrow: lines with stock take taps, the transfer's own included;
    // wider, the transfer's lines are locked and every other line takes taps.
    void pickerLayouts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        // The two widths lie on either side of the limit: 600 still counts as narrow, 601 is the
        // first wide one.
        QTest::newRow("600: narrow") << 600 << false;
        QTest::newRow("601: wide") << 601 << true;
    }
    void pickerLayouts()
    {
        QFETCH(int, width);
        QFETCH(bool, wide);
        server.onEnvelope("GET", "/m/app/stockInOut/listSku", 200, "ok", json(R"([
            {"goodsId":1,"goodsName":"Tea","goodsSkuId":11,"goodsSkuName":"Tea","type":1,"goodsTypeId":1},
            {"goodsId":2,"goodsName":"Latte","goodsSkuId":21,"goodsSkuName":"Large","type":2,"goodsTypeId":1},
            {"goodsId":3,"goodsName":"Scone","goodsSkuId":31,"goodsSkuName":"Scone","type":1,"goodsTypeId":1}])"));
        // Three cases of stock: 12 for Tea, 0 for Latte and no entry at all for Scone. Zero and
        // missing must not be treated alike.
        server.onEnvelope("POST", "/m/app/stockPurchase/skuDetail", 200, "ok",
                          json(R"([{"goodsSkuId":11,"stock":12.0},{"goodsSkuId":21,"stock":0}])"));
        openOn(7, width);
        GoodsPickerHandOff handOff;
        handOff.userDetail = ScreenWorld::home()->userDetail;
        handOff.shopDetail = ScreenWorld::home()->saleShop;
        // The hand-off describes one line in three lists that belong together: the goods, the
        // quantity typed for it, here 4, and the id marking it as chosen.
        handOff.selectGoods = {goodsLine(11, "Tea")};
        auto typed = std::make_shared<toolkit::TextEditingController>(QStringLiteral("4"));
        handOff.numController = {typed};
        handOff.selectId = {11};
        std::optional<QVariant> result;
        toolkit::Navigator::instance().toNamed(QStringLiteral("/allocate-good-add"), QVariant::fromValue(handOff)).then(
            this, [&result](const QVariant& value) { result = value; });
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<toolkit::ListContainer>("pickerRows") && shown<toolkit::ListContainer>("pickerRows")->rowWidget(2));
        QCOMPARE(shown<toolkit::ListContainer>("pickerRows")->property("wideLayout").toBool(), wide);
        auto* rows = shown<toolkit::ListContainer>("pickerRows");
        const auto stockOf = [rows](int row) { return rows->rowWidget(row)->findChild<QLabel*>(QStringLiteral("pickerStock"))->text(); };
        // The same figure is printed with one decimal in the wide layout and as a whole number in
        // the narrow one.
        QCOMPARE(stockOf(0), wide ? QStringLiteral("12.0") : QStringLiteral("12"));
        QCOMPARE(stockOf(1), wide ? QStringLiteral("0.0") : QStringLiteral("0"));
        world->shot(wide ? QStringLiteral("allocate-good-add-wide") : QStringLiteral("allocate-good-add-narrow"));
        // The same three clicks end differently. Wide: Tea is locked and stays, Latte and Scone
        // join, giving 11, 21, 31. Narrow: the click takes Tea out, Latte is added in spite of its
        // zero, and Scone without a figure ignores it, leaving 21.
        QVERIFY(clickRow("pickerRows", 0));  // the transfer's own line
        QVERIFY(clickRow("pickerRows", 1));  // stock 0: a figure all the same
        QVERIFY(clickRow("pickerRows", 2));  // no stock figure
        QTest::mouseClick(shown<QPushButton>("pickerConfirm"), Qt::LeftButton);
        QTRY_VERIFY(result.has_value());
        const auto picked = result->value<GoodsPickerResult>();
        QList<long long> ids;
        for (const auto& line : picked.selectGoods)
            ids << *line.goodsSkuId;
        if (wide) {
            QCOMPARE(ids, (QList<long long> {11, 21, 31}));
            // Compares pointers, not texts: the very controller handed over must come back, so
            // that the editor's field goes on with the same object.
            QCOMPARE(picked.numController[0].get(), typed.get());  // kept with its typed quantity
        } else {
            QCOMPARE(ids, (QList<long long> {21}));
        }
        // The editor reads both lists by the same index, so taking out a line must take out its
        // controller too.
        QCOMPARE(picked.numController.size(), picked.selectGoods.size());
        const auto listSku = server.requestsTo("/m/app/stockInOut/listSku");
        QCOMPARE(listSku.at(0).query, std::string("search=&sysTenantId=11"));
    }

    // The detail: the transfer, its goods, each receipt; "receive" only at the destination.
    void detailShowsReceipts_data()
    {
        QTest::addColumn<long long>("shopId");
        QTest::addColumn<bool>("receives");
        // The scripted transfer goes to shop 7, so only the first row stands at its destination.
        QTest::newRow("at the destination") << 7LL << true;
        QTest::newRow("at the source") << 3LL << false;
    }
    void detailShowsReceipts()
    {
        QFETCH(long long, shopId);
        QFETCH(bool, receives);
        server.onEnvelope("GET", "/m/app/stockInOut/getOne", 200, "ok", transferAnswer(1700000000));
        openOn(shopId);
        toolkit::Navigator::instance().toNamed(QStringLiteral("/allocate-detail"),
                                               QVariant::fromValue(Json {{"id", 41}, {"shopDetail", shop(shopId)}}));
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<QLabel>("documentCode"));
        QCOMPARE(server.requestsTo("/m/app/stockInOut/getOne").at(0).query, std::string("id=41"));
        QCOMPARE(shown<QLabel>("documentCode")->text(), QStringLiteral("DB000041"));
        QCOMPARE(shown<SingleLineElidedLabel>("documentDate")->fullText(), T("日期3") + QStringLiteral(": 2023/11/14"));
        QCOMPARE(shown<SingleLineElidedLabel>("documentSource")->fullText(), T("源门店") + QStringLiteral(": Quay"));
        QCOMPARE(shown<SingleLineElidedLabel>("documentDestination")->fullText(), T("目标门店") + QStringLiteral(": Pier"));
        // Collects the figure label of each row with the given object name, in the order
        // findChildren returns them. The lambda captures nothing and therefore reaches the page
        // through a static function.
        const auto figures = [](const char* name) {
            QStringList out;
            for (QWidget* row : world_page()->findChildren<QWidget*>(QString::fromLatin1(name)))
                out << row->findChild<QLabel*>(QStringLiteral("figure"))->text();
            return out;
        };
        // Transfer lines drop the decimals of a whole number and show two otherwise: 5.0 becomes 5
        // and 2.5 becomes 2.50.
        QCOMPARE(figures("documentLine"), (QStringList {"5", "2.50"}));
        QCOMPARE(figures("documentTotal"), (QStringList {"7.50"}));
        QCOMPARE(figures("receiptLine"), (QStringList {"2.0", "1", "0.5"}));
        // Each total is the sum of its own receipt's lines with two decimals, whole or not: 2.0 +
        // 1 gives 3.00.
        QCOMPARE(figures("receiptTotal"), (QStringList {"3.00", "0.50"}));
        // There are two receipts, but the empty memo of the second gets no row.
        QCOMPARE(world->page()->findChildren<QWidget*>(QStringLiteral("receiptMemo")).size(), 1);
        QCOMPARE(bool(shown("allocateReceive")), receives);
        QVERIFY(textsFit(world->page()));
        if (receives)
            world->shot(QStringLiteral("allocate-detail"));
    }

    void changeTimeOfZeroIsEmpty()
    {
        // Zero means no time was set; formatted like any other value it would come out as a day in
        // 1970.
        QCOMPARE(AllocateDetailController::changeTime(0), QString());
        QCOMPARE(AllocateDetailController::changeTime(1700000000), QStringLiteral("2023/11/14"));
    }

    // A bad answer ends in the failure toast and the retry icon.
    void detailBadAnswers_data()
    {
        QTest::addColumn<Json>("answer");
        QTest::addColumn<QString>("toast");
        // The three answers below that carry code 200 but cannot be used share this general text
        // with code -1; only a refusal shows the server's own message and code.
        const QString timeout = T("网络请求超时") + QStringLiteral(" ") + T("错误码") + QStringLiteral(":-1");
        QTest::newRow("refused") << FakeBackOffice::envelope(4713, "gone") << QStringLiteral("gone ") + T("错误码") + QStringLiteral(":4713");
        QTest::newRow("no data") << FakeBackOffice::envelope(200, "ok") << timeout;
        QTest::newRow("a text for a number") << FakeBackOffice::envelope(200, "ok", json(R"({"id":41,"totalNum":"7"})")) << timeout;
        // The wrong type sits in the receipts, a nested part: it fails the whole answer instead of
        // showing a transfer without receipts.
        QTest::newRow("lines not a list") << FakeBackOffice::envelope(200, "ok", json(R"({"id":41,"reList":{}})")) << timeout;
    }
    void detailBadAnswers()
    {
        QFETCH(Json, answer);
        QFETCH(QString, toast);
        server.onJson("GET", "/m/app/stockInOut/getOne", answer);
        openOn(7);
        toolkit::Navigator::instance().toNamed(QStringLiteral("/allocate-detail"), QVariant::fromValue(Json {{"id", 41}, {"shopDetail", shop(7)}}));
        auto* c = toolkit::find<AllocateDetailController>();
        QTRY_VERIFY(c->loadFailed());
        QCOMPARE(world->toast(), toast);
        // With no transfer read there is nothing to receive, even though shop 7 is the one that
        // could.
        QVERIFY(!c->offersReceiving());
    }

private:
    // Static so that a lambda without captures can call it; it asks the navigator for the page on
    // each call, as the world member is out of reach there.
    static QWidget* world_page() { return toolkit::Navigator::instance().currentPage(); }
};

// Runs each test slot once for every row of its _data function, with init and cleanup around each
// row, so every row gets a fresh world.
QTEST_MAIN(TestAllocateScreens)
#include "tst_allocate_screens.moc"
