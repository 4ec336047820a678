// The loss screens: the list (one request of 100, local case-sensitive search), the editor with
// its picker, and the detail.

#include "DemoInventory.h"
#include "DemoLosses.h"
#include "InventoryTestWorld.h"
#include "modules/inventoryPage/losePage/lose/LoseBinding.h"
#include "modules/inventoryPage/losePage/lose/LoseView.h"
#include "modules/inventoryPage/losePage/loseAdd/LoseAddBinding.h"
#include "modules/inventoryPage/losePage/loseAdd/LoseAddView.h"
#include "modules/inventoryPage/losePage/loseDetail/LoseDetailBinding.h"
#include "modules/inventoryPage/losePage/loseDetail/LoseDetailView.h"
#include "modules/inventoryPage/losePage/loseGoodAdd/LoseGoodAddBinding.h"
#include "modules/inventoryPage/losePage/loseGoodAdd/LoseGoodAddView.h"
#include "toolkit/ListContainer.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/PageFrame.h"
#include "utils/input/DoubleTapGuard.h"
#include "widget/QuantityField.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>

using namespace inventorytest;
using namespace inventorytest::ui;
using namespace testsupport;

namespace {

// Drives the loss list, editor, picker and detail against a fake back office, largely by clicks
// and keys, and checks both what the pages show and which requests were sent. Cases that need
// exact answers script them on `scripted`; cases that save or browse demo reports use `server`.
// Each case builds its own InventoryWorld from these routes, and cleanup waits for running
// requests before destroying it. The clock of DoubleTapGuard is replaced for each case, so that
// clicks sent at once do not count as a double tap.
std::vector<toolkit::RouteEntry> lossRoutes()
{
    return {routePage<LoseBinding, LoseView>("/lose"), routePage<LoseAddBinding, LoseAddView>("/lose-add"),
            routePage<LoseGoodAddBinding, LoseGoodAddView>("/lose-good-add"),
            routePage<LoseDetailBinding, LoseDetailView>("/lose-detail")};
}

// Searches all widgets of the application and not just the page's children, so a dialog's button
// is found whatever its parent is. Hidden buttons are passed over, so null means no such button is
// on screen. The cases use that both to wait for a dialog and to check that it is gone.
QPushButton* lossScreensAnyButton(const char* name)
{
    for (auto* w : QApplication::allWidgets())
        if (auto* b = qobject_cast<QPushButton*>(w); b && b->objectName() == QLatin1String(name) && b->isVisible())
            return b;
    return nullptr;
}

// A loss document of day `day` of December 2026 at `hour` (UTC).
Json lossScreensDoc(long long id, const char* code, int day, int hour)
{
    // Seconds, not milliseconds. Day 5 with hour 18 is 18:00 UTC on 5 December 2026; the list
    // shows it under that date because initTestCase sets the time zone to UTC.
    const qint64 at = QDateTime(QDate(2026, 12, day), QTime(hour, 0), Qt::UTC).toSecsSinceEpoch();
    return Json {{"id", id}, {"code", code}, {"createTime", at}, {"type", 2}};
}

// Puts the rows under "list" in an envelope of code 200. An empty array is therefore a successful
// answer without reports, not a failure.
FakeBackOffice::Response lossScreensListAnswer(const Json& rows, int delayMs = 0)
{
    return FakeBackOffice::json(FakeBackOffice::envelope(200, "ok", Json {{"list", rows}}), delayMs);
}

// Flattens the grouped list into one line per entry, top to bottom, so that a case can compare
// order and grouping at once. An entry with a negative row is a day header and becomes "#" and the
// first ten characters of its day, such as "#2026-12-05"; any other entry gives its report's code.
// The controller must not be null.
QStringList lossScreensShown(const InventoryListController* c)
{
    QStringList out;
    const auto& groups = c->groups();
    for (int i = 0; i < groups.size(); ++i)
        out << (groups.entry(i).row < 0 ? QStringLiteral("#") + groups.groupOf(i).day.left(10) : groups.rowAt(i).code);
    return out;
}

}  // namespace

class TestLossScreens : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;    // the demo tenant
    FakeBackOffice scripted;  // answers scripted per case
    // Declared after both services, so it would be destroyed before them; cleanup already resets
    // it after each case.
    std::unique_ptr<InventoryWorld> world;
    // Milliseconds for the replaced clock. Each reading adds 1000, so the first gives 20,001,000,
    // and the count runs on from case to case.
    qint64 m_clock = 20'000'000;

    QString route() const { return toolkit::Navigator::instance().currentRoute(); }
    // Null as long as no LoseController is registered, which is why the cases wait for list()
    // before they use it.
    LoseController* list() const { return toolkit::Registry::instance().tryFind<LoseController>(); }

private slots:
    void initTestCase()
    {
        installEnglish();
        // The reports' times are made in UTC and grouped by local day. In a zone nine hours ahead,
        // a report of 18:00 on the 5th would fall at 03:00 on the 6th and the expected headers
        // would not match.
        useTimeZone("UTC");
        DemoInventory::install(server);
        DemoLosses::install(server);
        QVERIFY(server.start() > 0);
        QVERIFY(scripted.start() > 0);
    }
    void init()
    {
        DoubleTapGuard::clockMs() = [this] { return m_clock += 1000; };
        // Scripts and recorded requests are both dropped, so a case can count its requests from
        // zero. `server` is not cleared here; recordALossAsAUser clears its requests itself before
        // it counts.
        scripted.clearScripts();
        scripted.clearRequests();
    }
    void cleanup()
    {
        // Requests must end before the world goes, since their answers are meant for its
        // controllers. The real clock is put back last.
        QVERIFY(testsupport::waitForRequestsToEnd());
        world.reset();
        DoubleTapGuard::clockMs() = [] { return QDateTime::currentMSecsSinceEpoch(); };
    }

    // One request of 100 for shop 7 of area 3; days D1, D2, D1 give D1 with both then D2; the
    // search is case-sensitive and runs on the loaded reports.
    void listLoadsOnceAndSearchesHere()
    {
        // The two reports of the 5th stand on either side of the one of the 4th. A list that began
        // a new group at each change of day would show three headers; the expected result has two.
        scripted.on("POST", "/m/app/stockChange/list", [](const FakeBackOffice::Request&) {
            return lossScreensListAnswer(Json::array({lossScreensDoc(1, "A1-001", 5, 9), lossScreensDoc(2, "B2-002", 4, 9), lossScreensDoc(3, "A1-003", 5, 18)}));
        });
        world = std::make_unique<InventoryWorld>(scripted, lossRoutes(), QStringLiteral("/lose"));
        QTRY_VERIFY(list() && !list()->isLoading());
        const auto sent = scripted.requestsTo("/m/app/stockChange/list");
        // Checked before sent[0] is read, as a failed comparison leaves the function.
        QCOMPARE(sent.size(), size_t(1));
        // The whole body is compared as text, so an extra or missing field fails just as a wrong
        // value does.
        QCOMPARE(sent[0].json().dump(),
                 json(R"({"pageNum":1,"pageSize":100,"search":"","shopIds":[7],"setAreaId":3,"sysTenantId":11,"type":2})").dump());
        QCOMPARE(lossScreensShown(list()), (QStringList {"#2026-12-05", "A1-001", "A1-003", "#2026-12-04", "B2-002"}));
        // A screen reader hears a report as it shows: its code and, under it, its time of day.
        auto* rows = shown<toolkit::ListContainer>("pagedList");
        QTRY_VERIFY(rows && rows->rowWidget(1));
        const QString time = rows->rowWidget(1)->findChild<QLabel*>(QStringLiteral("documentTime"))->text();
        QVERIFY(!time.isEmpty());
        // The time is taken from the visible label, so this ties the spoken name to what is shown
        // without fixing a time format.
        QCOMPARE(QAccessible::queryAccessibleInterface(rows->rowWidget(1))->text(QAccessible::Name), QStringLiteral("A1-001, ") + time);
        list()->searchController.setText(QStringLiteral("a1"));
        QTRY_COMPARE(lossScreensShown(list()), QStringList());
        list()->searchController.setText(QStringLiteral("A1-00"));
        QTRY_COMPARE(lossScreensShown(list()), (QStringList {"#2026-12-05", "A1-001", "A1-003"}));
        // The text is not trimmed: with the leading space it matches no code, although "A1" would
        // match two.
        list()->searchController.setText(QStringLiteral(" A1"));
        QTRY_COMPARE(lossScreensShown(list()), QStringList());
        QCOMPARE(scripted.requestsTo("/m/app/stockChange/list").size(), size_t(1));
        // A reload shows every report while the text stays; the next change filters again.
        list()->getLoseList();
        // Two headers and three reports make five. The search text is still " A1", which finds
        // nothing, so five entries can only mean that the reload did not apply it.
        QTRY_COMPARE(lossScreensShown(list()).size(), 5);
        list()->searchController.setText(QStringLiteral("B2"));
        QTRY_COMPARE(lossScreensShown(list()), (QStringList {"#2026-12-04", "B2-002"}));
    }

    // A late answer for the shop the user left is dropped: never shown under the new shop.
    void lateAnswerOfTheLeftShopIsDropped()
    {
        // Tells the two shops' requests apart by the first shop id, 7 for the shop the world
        // starts with. The same test picks the answer and decides which request is held.
        const auto ofShopA = [](const FakeBackOffice::Request& r) { return r.json()["shopIds"][0] == 7; };
        scripted.on("POST", "/m/app/stockChange/list", [ofShopA](const FakeBackOffice::Request& r) {
            const bool shopA = ofShopA(r);
            return lossScreensListAnswer(Json::array({lossScreensDoc(shopA ? 1 : 9, shopA ? "OLD" : "NEW", 5, 9)}));
        });
        // Set before the world is built, so that the very first request is caught. Requests for
        // shop 8 do not match and are answered at once.
        scripted.hold("/m/app/stockChange/list", ofShopA);
        world = std::make_unique<InventoryWorld>(scripted, lossRoutes(), QStringLiteral("/lose"));
        QTRY_VERIFY(list());
        // The old shop's request must have reached the service before the shop changes; otherwise
        // there would be no late answer to drop.
        QTRY_COMPARE(scripted.heldCount("/m/app/stockChange/list"), 1);
        list()->applyShop(json(R"({"setAreaId":4,"setAreaName":"South","shopId":8,"shopName":"Quay"})"));
        // The new shop's load ends here while the old answer is still held, which fixes the order
        // of the two.
        QTRY_VERIFY(!list()->isLoading());
        scripted.release("/m/app/stockChange/list");  // the left shop answers last
        // Gives the late answer time to arrive. Checked straight after the release, the list would
        // look right even if that answer were about to replace it.
        QVERIFY(waitUntilQuiet());
        QVERIFY(!list()->loadFailed());
        // Both answers carry the same day, so only the code shows whose report is listed.
        QCOMPARE(lossScreensShown(list()), (QStringList {"#2026-12-05", "NEW"}));
    }

    // An empty list (none on the service, or none that the search finds) cannot be pulled; a list
    // with reports can, and its pull asks the service again.
    void emptyListIsNotPullable()
    {
        scripted.on("POST", "/m/app/stockChange/list", [](const FakeBackOffice::Request&) { return lossScreensListAnswer(Json::array()); });
        world = std::make_unique<InventoryWorld>(scripted, lossRoutes(), QStringLiteral("/lose"));
        QVERIFY(world->settled());
        QTRY_VERIFY(list() && !list()->isLoading() && shown<toolkit::ListContainer>("pagedList"));
        QTRY_VERIFY(shown<QWidget>("emptyInbox"));
        const auto sent = [this] { return scripted.requestsTo("/m/app/stockChange/list").size(); };
        QCOMPARE(sent(), size_t(1));
        shown<toolkit::ListContainer>("pagedList")->refresh();
        QVERIFY(waitUntilQuiet());  // a reload the pull had started would have been sent by now
        QCOMPARE(sent(), size_t(1));
        scripted.on("POST", "/m/app/stockChange/list", [](const FakeBackOffice::Request&) {
            return lossScreensListAnswer(Json::array({lossScreensDoc(1, "A1-001", 5, 9)}));
        });
        // The pull is refused on an empty list, so the change of shop is what fetches the newly
        // scripted report.
        list()->applyShop(json(R"({"setAreaId":4,"setAreaName":"South","shopId":8,"shopName":"Quay"})"));
        // rowCount() counts reports without day headers: one report gives 1, though the list shows
        // a header as well.
        QTRY_COMPARE(list()->rowCount(), 1);
        QCOMPARE(sent(), size_t(2));
        shown<toolkit::ListContainer>("pagedList")->refresh();
        QTRY_COMPARE(sent(), size_t(3));
        // The pulled reload has to be over before the text is set. A reload shows every report
        // whatever the search text, so a later answer would fill the list again.
        QVERIFY(waitUntilQuiet());
        list()->searchController.setText(QStringLiteral("none"));
        QTRY_COMPARE(list()->rowCount(), 0);
        shown<toolkit::ListContainer>("pagedList")->refresh();
        QVERIFY(waitUntilQuiet());
        QCOMPARE(sent(), size_t(3));
    }

    // A line whose SKU got no price from the picker cannot be saved.
    void lineWithoutPriceIsRefused()
    {
        // Neither this SKU nor the stock answer below carries a price, so the line reaches the
        // editor without one. The stock of 3 is known and covers the quantity of 2 typed later.
        scripted.onEnvelope("GET", "/m/app/stockChange/listSku", 200, "ok",
                            json(R"([{"goodsId":4,"goodsName":"Cups","goodsSkuId":41,"goodsSkuName":"Cups","type":1,"goodsTypeId":0}])"));
        scripted.onEnvelope("GET", "/m/app/common/listGoodsType", 200, "ok", Json::array());
        scripted.onEnvelope("POST", "/m/app/stockChange/skuStock", 200, "ok", json(R"([{"goodsSkuId":41,"stock":3}])"));
        scripted.onEnvelope("POST", "/m/app/stockChange/list", 200, "ok", json(R"({"list":[]})"));
        world = std::make_unique<InventoryWorld>(scripted, lossRoutes(), QStringLiteral("/lose"));
        QVERIFY(world->settled());
        QTest::mouseClick(shown<QPushButton>("inventoryAdd"), Qt::LeftButton);
        QCOMPARE(route(), QStringLiteral("/lose-add"));
        QVERIFY(world->settled());
        QTest::mouseClick(shown<QToolButton>("editorAddGoods"), Qt::LeftButton);
        QCOMPARE(route(), QStringLiteral("/lose-good-add"));
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<toolkit::ListContainer>("pickerRows") && shown<toolkit::ListContainer>("pickerRows")->rowWidget(0));
        QVERIFY(clickRow("pickerRows", 0));
        QTest::mouseClick(shown<QPushButton>("pickerConfirm"), Qt::LeftButton);
        QCOMPARE(route(), QStringLiteral("/lose-add"));
        QTRY_VERIFY(shown<QuantityField>("quantityField"));
        QTest::keyClicks(shown<QuantityField>("quantityField"), QStringLiteral("2"));
        QTest::mouseClick(shown<QPushButton>("editorSave"), Qt::LeftButton);
        QTRY_VERIFY(lossScreensAnyButton("dialogConfirm"));
        // The refusal comes only after the user has confirmed: the dialog opens as usual, and then
        // a toast appears in place of a request.
        QTest::mouseClick(lossScreensAnyButton("dialogConfirm"), Qt::LeftButton);
        QTRY_COMPARE(world->toast(), T("数据未加载完成，请重试-lat5"));
        QVERIFY(scripted.requestsTo("/m/app/stockChange/add").empty());
        // The refusal does not lock the editor; it can be submitted again.
        QVERIFY(toolkit::find<LoseAddController>()->canSubmit);
        QCOMPARE(scripted.requestsTo("/m/app/stockChange/listSku").front().query, std::string("search=&sysTenantId=11&shopId=7"));
    }

    // A new user records a loss from the list: picker, quantities, confirm; the editor closes
    // with "refreshPage" and the list reloads with the new report on top.
    void recordALossAsAUser()
    {
        world = std::make_unique<InventoryWorld>(server, lossRoutes(), QStringLiteral("/lose"), demoShop());
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<toolkit::ListContainer>("pagedList") && shown<toolkit::ListContainer>("pagedList")->rowWidget(1));
        auto* rows = shown<toolkit::ListContainer>("pagedList");
        QVERIFY(rows->viewport()->rect().contains(rows->rowWidget(1)->geometry()));
        // Kept to compare with the top report after the save.
        const QString firstCode = rows->rowWidget(1)->findChild<QLabel*>(QStringLiteral("documentCode"))->text();
        QVERIFY(firstCode.startsWith(QStringLiteral("BD")));
        QVERIFY(textsFit(world->page()));
        world->shot(QStringLiteral("lose"));

        QTest::mouseClick(shown<QPushButton>("inventoryAdd"), Qt::LeftButton);
        QCOMPARE(route(), QStringLiteral("/lose-add"));
        QVERIFY(world->settled());
        QTest::mouseClick(shown<QToolButton>("editorAddGoods"), Qt::LeftButton);
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<toolkit::ListContainer>("pickerRows") && shown<toolkit::ListContainer>("pickerRows")->rowWidget(2));
        QVERIFY(clickRow("pickerRows", 0));
        QVERIFY(clickRow("pickerRows", 2));
        QVERIFY(textsFit(world->page()));
        world->shot(QStringLiteral("lose-good-add"));
        QTest::mouseClick(shown<QPushButton>("pickerConfirm"), Qt::LeftButton);
        QCOMPARE(route(), QStringLiteral("/lose-add"));
        QVERIFY(world->settled());
        QTRY_COMPARE(world->page()->findChildren<QuantityField*>().size(), 2);
        const auto fields = world->page()->findChildren<QuantityField*>();
        // 2 and 0.5 add up to the totalNum of 2.5 checked in the saved body, which also shows that
        // a fraction survives the way through the field.
        QTest::keyClicks(fields[0], QStringLiteral("2"));
        QTest::keyClicks(fields[1], QStringLiteral("0.5"));
        QTest::keyClicks(shown<QLineEdit>("memoText"), QStringLiteral("Dropped crate"));
        QVERIFY(textsFit(world->page()));
        world->shot(QStringLiteral("lose-add"));
        // Opening the list has already sent a list request. Cleared here, the counts below cover
        // only the save and the one reload that follows it.
        server.clearRequests();
        QTest::mouseClick(shown<QPushButton>("editorSave"), Qt::LeftButton);
        QTRY_VERIFY(lossScreensAnyButton("dialogConfirm"));
        QCOMPARE(lossScreensAnyButton("dialogCancel")->text(), T("取消11"));
        QTest::mouseClick(lossScreensAnyButton("dialogConfirm"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(route(), QStringLiteral("/lose"), testsupport::waitMs(20000));
        const auto saved = server.requestsTo("/m/app/stockChange/add");
        QCOMPARE(saved.size(), size_t(1));
        const Json body = saved[0].json();
        QStringList keys;
        for (auto it = body.begin(); it != body.end(); ++it)
            keys << QString::fromStdString(it.key());
        // The exact set of fields in their order, so an added or dropped field is noticed.
        QCOMPARE(keys.join(','), QStringLiteral("changeDetails,setAreaId,setAreaName,memo,shopId,shopName,sysTenantId,totalNum,type,userDutyId,userId,userName"));
        QCOMPARE(body["totalNum"], Json(2.5));
        QCOMPARE(body["type"], Json(2));
        QCOMPARE(body["changeDetails"][1]["changeNum"], Json(0.5));
        // Price and stock before must be numbers in the body, not null and not text.
        QVERIFY(body["changeDetails"][0]["price"].is_number() && body["changeDetails"][0]["oldNum"].is_number());
        QTRY_COMPARE(server.requestsTo("/m/app/stockChange/list").size(), size_t(1));
        QTRY_VERIFY(shown<toolkit::ListContainer>("pagedList") && shown<toolkit::ListContainer>("pagedList")->rowWidget(1));
        const QString newest = shown<toolkit::ListContainer>("pagedList")->rowWidget(1)->findChild<QLabel*>(QStringLiteral("documentCode"))->text();
        QVERIFY(newest != firstCode);
    }

    // The user confirms again the moment the answer shows, before the dialog has heard it: after
    // a refusal (its toast run out) that is a new try of the same draft under the same key; after
    // a save that went through it sends nothing, and the editor closes.
    void confirmTheMomentTheAnswerShows_data() { addConfirmAnswerRows(); }
    void confirmTheMomentTheAnswerShows()
    {
        QFETCH(bool, refused);
        QFETCH(bool, byKey);
        world = std::make_unique<InventoryWorld>(server, lossRoutes(), QStringLiteral("/lose"), demoShop());
        QVERIFY(world->settled());
        // Keyboard focus belongs to the active window, and some rows may confirm by key.
        world->screen.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->screen.window));
        QTest::mouseClick(shown<QPushButton>("inventoryAdd"), Qt::LeftButton);
        QCOMPARE(route(), QStringLiteral("/lose-add"));
        QVERIFY(world->settled());
        pickFirstGoods(*world);
        // A failed check inside a helper only leaves the helper, so the case has to ask and stop
        // by itself. The same holds after the save below.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(route(), QStringLiteral("/lose-add"));
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<QuantityField>("quantityField"));
        QTest::keyClicks(shown<QuantityField>("quantityField"), QStringLiteral("2"));
        saveAndConfirmTheMomentTheAnswerShows(*world, server, "/m/app/stockChange/add", refused, byKey, QStringLiteral("/lose"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(waitForRequestsToEnd());
        const auto saves = server.requestsTo("/m/app/stockChange/add");
        // A refused save and its new try make two requests; a save that went through makes one,
        // whatever the second confirmation did.
        QCOMPARE(saves.size(), size_t(refused ? 2 : 1));
        // Says something only for the refused rows; with a single save, first and last are the
        // same request.
        QCOMPARE(saves.back().header("idempotency-key"), saves.front().header("idempotency-key"));
        // The last request was carried out as a save of its own, not answered as the repeat of an
        // earlier one.
        QVERIFY(!saves.back().replayed);
        QCOMPARE(saves.back().json()["changeDetails"][0]["changeNum"], Json(2));
        QVERIFY(!lossScreensAnyButton("dialogConfirm"));
    }

    // The detail from the list, in a phone's window: each line's amount over "quantity x price".
    void lossDetailFromTheList()
    {
        world = std::make_unique<InventoryWorld>(server, lossRoutes(), QStringLiteral("/lose"), demoShop());
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<toolkit::ListContainer>("pagedList") && shown<toolkit::ListContainer>("pagedList")->rowWidget(1));
        const QString code = shown<toolkit::ListContainer>("pagedList")->rowWidget(1)->findChild<QLabel*>(QStringLiteral("documentCode"))->text();
        // Row 1 is the first report; row 0 is its day header.
        QVERIFY(clickRow("pagedList", 1));
        QCOMPARE(route(), QStringLiteral("/lose-detail"));
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<QLabel>("documentCode"));
        QCOMPARE(shown<QLabel>("documentCode")->text(), code);
        QVERIFY(shown("documentLine"));
        QVERIFY(shown<QLabel>("documentLineFactors")->text().contains(QStringLiteral(" x ")));
        QVERIFY(shown<toolkit::PageFrame>(""));
        QVERIFY(textsFit(world->page()));
        world->shot(QStringLiteral("lose-detail"));
        QTest::keyClick(world->page(), Qt::Key_Escape);
        QTRY_COMPARE(route(), QStringLiteral("/lose"));
    }

    // Wider than 600: the table without a title bar or back arrow, a null stock before counted as
    // 0; Esc goes back, and so does the back arrow of the narrow page that a narrowed window brings.
    void wideDetailHasNoBackArrow()
    {
        // Covers three forms of the stock before: null for the first line, no such field for the
        // second, and 6 for the third.
        scripted.onEnvelope("GET", "/m/app/stockChange/getOne", 200, "ok", json(R"({"id":5,"code":"BD000005","createTime":1765000000,
            "shopName":"Pier","userName":"Ada","memo":"dropped crate","setAreaName":"North","changeDetails":[
            {"goodsName":"Cups","goodsSkuName":"Cups","sku":"C-1","oldNum":null,"changeNum":2,"price":3.5,"totalAmount":7},
            {"goodsName":"Lids","goodsSkuName":"12oz","sku":"L-12","changeNum":1,"price":2.0,"totalAmount":2.0},
            {"goodsName":"Bags","goodsSkuName":"Bags","sku":"B-1","oldNum":6,"changeNum":1,"price":1,"totalAmount":1}]})"));
        // Begins on /sale, so the window is already wide when the detail opens, and both ways back
        // end on a page that is not the detail.
        world = std::make_unique<InventoryWorld>(scripted, lossRoutes(), QStringLiteral("/sale"));
        world->screen.window.resize(1024, 700);
        world->screen.pageHost->resize(1024, 700);
        world->screen.overlay->resize(1024, 700);
        toolkit::ScreenAdapter::instance().update(QSizeF(375, 812), QSizeF(1024, 700));
        // The first pass leaves by the back arrow after narrowing the window, the second by Esc
        // from the wide table. The first must therefore restore the wide size before it ends.
        for (const bool byEsc : {false, true}) {
            toolkit::Navigator::instance().toNamed(QStringLiteral("/lose-detail"), QVariant::fromValue(json(R"({"loseId":5})")));
            QVERIFY(world->settled());
            QTRY_VERIFY(shown("documentTotal"));
            QVERIFY(!world->page()->findChild<toolkit::PageFrame*>());
            QStringList rows;
            for (QWidget* row : world->page()->findChildren<QWidget*>(QStringLiteral("documentLine"))) {
                QStringList cells;
                for (QLabel* cell : row->findChildren<QLabel*>(QStringLiteral("cell")))
                    cells << cell->text();
                rows << cells.join('|');
            }
            QCOMPARE(rows.size(), 3);
            // Compared from the quantity lost onwards: quantity, price, amount, stock after. With
            // the missing stock counted as 0, the stock after is 0 - 2 = -2.
            QVERIFY(rows[0].endsWith(QStringLiteral("|2.00|3.50|7.00|-2.00")));
            QVERIFY(rows[1].endsWith(QStringLiteral("|1.00|2.00|2.00|-1.00")));
            QStringList totals;
            for (QLabel* cell : shown("documentTotal")->findChildren<QLabel*>(QStringLiteral("cell")))
                totals << cell->text();
            // Each column's sum; the stock after is the stock before less the quantity lost.
            QCOMPARE(totals.mid(1), (QStringList {"6.00", "4.00", "6.50", "10.00", "2.00"}));
            QVERIFY(!world->page()->findChild<QWidget*>(QStringLiteral("backButton")));
            if (!byEsc) {
                QVERIFY(textsFit(world->page()));
                world->shot(QStringLiteral("lose-detail-wide"));
                // Narrowed to a phone's width, the page has its title bar and back arrow again.
                world->screen.useWindowSize(430, 700);
                world->screen.overlay->resize(430, 700);
                // Builds the open detail again at the narrow width; the PageFrame that had to be
                // absent above must now be there.
                toolkit::Navigator::instance().rebuildAll();
                QTRY_VERIFY(world->page()->findChild<toolkit::PageFrame*>());
                QVERIFY(world->settled());
                auto* back = shown<QToolButton>("backButton");
                QVERIFY(back && !back->accessibleName().isEmpty());
                QTest::mouseClick(back, Qt::LeftButton);
                // Waits until the detail is left before the window is widened again for the second
                // pass.
                QTRY_COMPARE(route(), QStringLiteral("/sale"));
                world->screen.useWindowSize(1024, 700);
                world->screen.overlay->resize(1024, 700);
                toolkit::ScreenAdapter::instance().update(QSizeF(375, 812), QSizeF(1024, 700));
            } else {
                QTest::keyClick(world->page(), Qt::Key_Escape);
            }
            QTRY_COMPARE(route(), QStringLiteral("/sale"));
        }
    }
};

QTEST_MAIN(TestLossScreens)
#include "tst_loss_screens.moc"
