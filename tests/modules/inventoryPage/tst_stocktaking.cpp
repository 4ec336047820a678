// Stock counts as a user meets them: the list (one request, day groups, status menu, code search,
// retry), the goods picker, the editor (new count and edit) and the detail with its completion,
// against the fake service.

#include "DemoInventory.h"
#include "DemoStockCounts.h"
#include "InventoryTestWorld.h"
#include "StockCountFixture.h"
#include "model/StockDetailModel.h"
#include "modules/inventoryPage/stocktakingPage/stocktaking/StocktakingBinding.h"
#include "modules/inventoryPage/stocktakingPage/stocktaking/StocktakingView.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingAdd/StocktakingAddBinding.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingAdd/StocktakingAddView.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingDetail/StocktakingDetailBinding.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingDetail/StocktakingDetailView.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingGoodAdd/StocktakingGoodAddBinding.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingGoodAdd/StocktakingGoodAddView.h"
#include "support/NumberEntry.h"
#include "support/TextFit.h"
#include "toolkit/DropDown.h"
#include "toolkit/ListContainer.h"
#include "toolkit/Navigator.h"
#include "toolkit/TextField.h"
#include "utils/input/DoubleTapGuard.h"
#include "widget/EmptyInbox.h"
#include "widget/LoadRetryIcon.h"
#include "widget/QuantityField.h"
#include "widget/SearchIconCell.h"
#include "widget/SingleLineElidedLabel.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QClipboard>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

using namespace inventorytest;
using namespace testsupport;

namespace {

// These ids come back word for word in the tests: shopId 17 in the list's shopIds, the picker's
// shopId parameter and the saved body, setAreaId 3 in the list request and the add body. Changing
// one here breaks the string comparisons of those bodies.
const Json shop17 = json(R"({"setAreaId":3,"setAreaName":"North","shopId":17,"shopName":"S1"})");
// Ann is the signed-in user. A new count takes userId 8, userName and userDutyId 21 from her,
// while countDoc carries user 3 and duty 99, so an edit that replaced the operator by the current
// user would show in the body.
const Json ann = json(R"({"sysTenantId":5,"id":8,"name":"Ann","userDutyId":21})");

// The paths serve twice, to script an answer and to look up what was sent. They must match the
// application's requests exactly: with a wrong path a check for zero requests would pass without
// proving anything.
const std::string stocktakingListPath = "/m/app/stockCheck/list";
const std::string stockCountGetOnePath = "/m/app/stockCheck/getOne";
const std::string listSkuPath = "/m/app/stockCheck/listSku";
const std::string typesPath = "/m/app/common/listGoodsType";
const std::string skuStockPath = "/m/app/stockCheck/skuStock";
const std::string stocktakingAddPath = "/m/app/stockCheck/add";
const std::string editPath = "/m/app/stockCheck/edit";

// The screens the tests walk between: list to editor or detail, detail to editor, editor to
// picker. The start route "/sale" that open() names is not in this table.
std::vector<toolkit::RouteEntry> stocktakingRoutes()
{
    return {routePage<StocktakingBinding, StocktakingView>("/stocktaking"),
            routePage<StocktakingGoodAddBinding, StocktakingGoodAddView>("/stocktaking-good-add"),
            routePage<StocktakingAddBinding, StocktakingAddView>("/stocktaking-add"),
            routePage<StocktakingDetailBinding, StocktakingDetailView>("/stocktaking-detail")};
}

// Gives a createTime in whole seconds for a day of March 2024. The hours used below, 8:00 to 10:15
// UTC, fall on the same calendar day from UTC-8 to UTC+13, so the day headings hold even where
// local time decides them.
long long utc(int day, int hour, int minute)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, minute), Qt::UTC).toSecsSinceEpoch();
}

// Two SKUs of the picker: Cola (SKU 12) and Tonic (SKU 13, several SKUs, a whole-number stock).
const char* stocktakingSkuRows = R"([
  {"goodsId":1,"goodsName":"Cola","goodsSkuId":12,"goodsSkuName":"Cola","goodsSkuSku":"C-1","unit":3,"type":1,"goodsTypeId":4,"price":2.5,"stockNum":7.0},
  {"goodsId":2,"goodsName":"Tonic","goodsSkuId":13,"goodsSkuName":"Lemon","goodsSkuSku":"T-2","unit":1,"type":2,"goodsTypeId":0,"price":1.5,"stockNum":3}])";

// The visible widget of that name anywhere in the application (dialogs and menus included).
template <class T = QWidget>
T* visible(const QString& name)
{
    // Looks through the widgets of the whole application in no promised order, so a name looked up
    // here should be on screen once. The cast is tested first, which lets a widget of another type
    // with the same name be passed over instead of ending the search.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* t = qobject_cast<T*>(w); t && w->objectName() == name && w->isVisible())
            return t;
    // Null is an expected result: polls repeat the call until a dialog or menu appears, and tests
    // compare with null to show that none has opened.
    return nullptr;
}

// The document line of a detail answer, as the service keeps it.
Json countLine(const char* extra = "")
{
    // The text in extra is spliced in before the closing brace, so it has to start with a comma.
    // The line's type is 3 while its goodsType is 1, which shows whether the editor has
    // overwritten it, and foo is a key whose survival detailShowsAndSubmits checks. There is no
    // checkDiffNum or lossAmount, so those found in a sent body were worked out by the
    // application.
    return json((std::string(R"({"id":99,"goodsId":1,"goodsName":"Cola","goodsSkuId":12,"goodsSkuName":"Cola","goodsType":1,"type":3,"sku":"C-1","unit":3,"price":2.5,"oldNum":7.0,"checkNum":5.0,"foo":"x")") + extra + "}").c_str());
}

// Status and shop are parameters because the two together decide whether the detail offers its
// menu: status 1 in shop 17 does, status 2 or shop 18 does not.
Json countDoc(long long status, long long shopId, const Json& lines)
{
    Json d = json(R"({"id":40,"userDutyId":99,"sysTenantId":5,"code":"PD-40","shopId":17,"shopName":"S1","userId":3,"userName":"Bo","memo":null,"type":1,"status":1,"finishTime":null,"createTime":1709539200,"setAreaName":"North"})");
    // Json keeps keys in the order they were added. Assigning status and shopId leaves them in
    // their place, and detailList, which is new, lands at the end; the completion body is compared
    // in this order, without setAreaName.
    d["status"] = status;
    d["shopId"] = shopId;
    d["detailList"] = lines;
    return d;
}

// Returns the keys in the object's own order, unsorted, so a comparison with the result fails on a
// moved key as well as on a missing or extra one.
std::vector<std::string> stocktakingKeysOf(const Json& object)
{
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

}  // namespace

// The tests share one pattern: script answers by path, build a world on a route, act through
// widgets or a controller, then compare the screen and the bodies the fake service recorded. The
// server and the world come from the fixture. Answers must be scripted before the page that asks
// for them opens. QTRY macros wait for what follows an answer or a redraw; plain comparisons state
// that the effect is there as soon as the action returns.
class TestStocktaking : public QObject, private StockCountFixture {
    Q_OBJECT
private:
    // Read from the navigator at the moment of the call. A plain QCOMPARE on it straight after a
    // click therefore also claims that the click itself changed the route, without an answer from
    // the service.
    QString route() const { return toolkit::Navigator::instance().currentRoute(); }

    // Starts on "/sale" and then navigates to the page under test, so there is a route beneath it
    // for back() to return to. It returns once the world has settled, which need not mean that the
    // page's data has come; callers poll for that.
    void open(const QString& first, const QVariant& args = {})
    {
        world = std::make_unique<InventoryWorld>(server, stocktakingRoutes(), QStringLiteral("/sale"), shop17, ann);
        toolkit::Navigator::instance().toNamed(first, args);
        QVERIFY(world->settled());
    }

    // Searches the current page and nothing outside it. Dialogs and menus are not found here and
    // need visible() instead.
    template <class T = QWidget>
    T* shown(const char* name) const
    {
        // Without a page the result is null, the same as for no match, so a poll can go on calling
        // this while one route gives way to another.
        QWidget* page = world->page();
        if (!page)
            return nullptr;
        const QString wanted = *name ? QString::fromLatin1(name) : QString();  // "": any name
        for (T* w : page->findChildren<T*>(wanted))
            if (w->isVisible())
                return w;
        return nullptr;
    }

    // The list's entries as the controller groups them: "#day" headers and codes.
    static QStringList entries(StocktakingController* c)
    {
        // Reads the controller's data, not the widgets, so a filter can be checked before the rows
        // are redrawn. The index runs over headings and counts together: three counts on two days
        // make five entries. A negative row marks a heading, and groupOf and rowAt both take this
        // running index.
        QStringList out;
        const auto& g = c->groups();
        for (int i = 0; i < g.size(); ++i)
            out << (g.entry(i).row < 0 ? QStringLiteral("#") + g.groupOf(i).day : g.rowAt(i).code);
        return out;
    }

    // The codes of the rows on screen, top to bottom.
    QStringList codesOnScreen() const
    {
        // The empty result stands for a missing list as well as for one without rows, so a caller
        // that expects nothing on screen has to check for the empty state separately.
        QStringList out;
        auto* list = shown<toolkit::ListContainer>("pagedList");
        // The loop ends at the first index without a row widget. Rows that exist but lie outside
        // the viewport are skipped, so this shows what the user sees and not what has been built.
        for (int i = 0; list && list->rowWidget(i); ++i) {
            QWidget* row = list->rowWidget(i);
            if (!list->viewport()->rect().intersects(row->geometry()))
                continue;
            // A count's row holds its code in a child label, while a day heading is itself a
            // label, so the child is looked for first. A row that is neither adds nothing.
            if (auto* code = row->findChild<QLabel*>(QStringLiteral("documentCode")))
                out << code->text();
            else if (auto* day = qobject_cast<QLabel*>(row))
                out << QStringLiteral("#") + day->text();
        }
        return out;
    }

    // Has to run before the picker opens. badPickerAndStockAnswersFail calls it after scripting
    // failures for the same two paths, and the new answers then take their place for the retry.
    void scriptPicker()
    {
        server.onEnvelope("GET", typesPath, 200, "success", json(R"([{"id":4,"name":"Drinks"}])"));
        server.onEnvelope("GET", listSkuPath, 200, "success", json(stocktakingSkuRows));
    }

    // From the open editor: picks the picker rows of these SKUs and confirms.
    void pick(std::initializer_list<int> rows)
    {
        // The arguments are row positions in the picker, 0 for Cola and 1 for Tonic, not SKU ids.
        // The editor must be the current page, as the add button is looked up there.
        QTest::mouseClick(shown<QToolButton>("editorAddGoods"), Qt::LeftButton);
        QCOMPARE(route(), QStringLiteral("/stocktaking-good-add"));
        QVERIFY(world->settled());
        // Waits for the second row even if only the first is wanted, so this helper needs a picker
        // with at least two rows. countOfASkuWithoutStock has one and goes through the picker by
        // its own steps.
        QTRY_VERIFY(shown<toolkit::ListContainer>("pickerRows") && shown<toolkit::ListContainer>("pickerRows")->rowWidget(1));
        auto* list = shown<toolkit::ListContainer>("pickerRows");
        // The click goes to the viewport at the row's centre, as a tap would, so the list itself
        // finds the row. The row has to lie within the visible part for its centre to be hit.
        for (int row : rows)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowWidget(row)->geometry().center());
        QTest::mouseClick(shown<QPushButton>("pickerConfirm"), Qt::LeftButton);
        QCOMPARE(route(), QStringLiteral("/stocktaking-add"));
    }

    // Returns right after the click on the confirmation, without waiting for the request or its
    // answer. Callers poll for the body, the new route or the toast, and the same helper serves
    // saves that are refused.
    void confirmSave()
    {
        QTest::mouseClick(shown<QPushButton>("editorSave"), Qt::LeftButton);
        // The confirmation lies outside the page, so it is looked up with visible(). It opens even
        // when the count cannot be saved; the checks run once it is confirmed.
        QTRY_VERIFY(visible<QPushButton>("dialogConfirm"));
        QTest::mouseClick(visible<QPushButton>("dialogConfirm"), Qt::LeftButton);
    }

private slots:
    void initTestCase() { QVERIFY(startService()); }
    void init() { freshService(); }
    // QtTest runs init and cleanup around each test function and each data row, and cleanup also
    // after a failure, so a test that stopped half-way still has its world taken down before the
    // next one starts.
    void cleanup() { QVERIFY(dropWorldWhenQuiet()); }

    // The one request, then newest day first, the status menu filtering, the case-sensitive code
    // search over every status, and the inbox icon for no match.
    void listGroupsFiltersAndSearches()
    {
        // The expected headings carry Chinese weekday names, so the language is set before the
        // list page is built.
        useLanguage(QLocale::Chinese, QLocale::China);
        Json rows = Json::array();
        // The rows arrive in neither id nor time order. Expected is 5 March first, then on 4 March
        // the count of 10:15 (B-002) before that of 9:00 (A1-001), so days and the counts within a
        // day both run newest first.
        rows.push_back(Json {{"id", 1}, {"code", "A1-001"}, {"status", 2}, {"createTime", utc(4, 9, 0)}});
        rows.push_back(Json {{"id", 3}, {"code", "C-003"}, {"status", 2}, {"createTime", utc(5, 8, 0)}});
        rows.push_back(Json {{"id", 2}, {"code", "B-002"}, {"status", 1}, {"createTime", utc(4, 10, 15)}});
        server.onEnvelope("POST", stocktakingListPath, 200, "success", Json {{"list", rows}});
        open(QStringLiteral("/stocktaking"));
        auto* c = toolkit::find<StocktakingController>();
        QTRY_VERIFY(!c->isLoading());
        const auto sent = server.requestsTo(stocktakingListPath);
        QCOMPARE(sent.size(), size_t(1));
        // Comparing the dumped text fixes key order and number form as well as values. With
        // nothing chosen in the menu the status sent is 0 and the search text is empty.
        QCOMPARE(QString::fromStdString(sent[0].json().dump()),
                 QStringLiteral(R"({"pageNum":1,"pageSize":100,"search":"","shopIds":[17],"status":0,"setAreaId":3,"sysTenantId":5})"));
        const QStringList all {"#2024-03-05 周二", "C-003", "#2024-03-04 周一", "B-002", "A1-001"};
        QCOMPARE(entries(c), all);
        // The controller's entries are compared at once, the rows on screen by polling, since the
        // list may draw them later.
        QTRY_COMPARE(codesOnScreen(), all);
        QVERIFY2(clippedTexts(world->page()).isEmpty(), qPrintable(clippedTexts(world->page()).join('\n')));
        world->shot(QStringLiteral("stocktaking_list_zh"));

        auto* menu = shown<toolkit::DropDown>("inventoryStatus");
        QVERIFY(menu);
        QCOMPARE(menu->itemText(0), T("所有类型3"));
        // The test sends activated itself to stand for the user's choice. Entry 1 is the status in
        // progress, which B-002 alone has.
        menu->setCurrentIndex(1);
        emit menu->activated(1);
        QCOMPARE(menu->itemText(1), T("进行中"));
        QTRY_VERIFY(!c->isLoading());
        // The service is scripted to give the same three counts again, so the single count left
        // shows that the application filters the answer itself.
        QCOMPARE(entries(c), (QStringList {"#2024-03-04 周一", "B-002"}));
        QCOMPARE(server.requestsTo(stocktakingListPath).size(), size_t(2));  // the choice loads again

        QTest::mouseClick(shown<SearchIconCell>("inventorySearchCell"), Qt::LeftButton);
        auto* field = shown<toolkit::TextField>("inventorySearch");
        QTRY_VERIFY(field && field->hasFocus());
        // The status menu still stands on in progress, yet completed A1-001 is found and B-002 is
        // gone: while a search text is set, the status filter does not apply. No wait is needed
        // before the comparison, as the search works on the rows already loaded.
        QTest::keyClicks(field, QStringLiteral("A1"));
        QCOMPARE(entries(c), (QStringList {"#2024-03-04 周一", "A1-001"}));  // a completed one too
        QTRY_COMPARE(codesOnScreen(), (QStringList {"#2024-03-04 周一", "A1-001"}));
        field->clear();
        QTest::keyClicks(field, QStringLiteral("a1"));
        QVERIFY(entries(c).isEmpty());
        QTRY_VERIFY(shown<EmptyInbox>(""));
        QTest::mouseClick(shown<QAbstractButton>("inventorySearchClose"), Qt::LeftButton);
        QCOMPARE(entries(c), (QStringList {"#2024-03-04 周一", "B-002"}));  // the status filter again
    }

    // An empty list (none on the service, or none that the status keeps) cannot be pulled; a list
    // with counts can, and its pull asks the service again.
    void emptyListIsNotPullable()
    {
        // The request tally of this test: opening makes 1, a pull on the empty list adds none,
        // applying the shop makes 2, a pull with one count makes 3, choosing a status makes 4, and
        // a pull on the list emptied by that status adds none.
        server.onEnvelope("POST", stocktakingListPath, 200, "success", Json {{"list", Json::array()}});
        open(QStringLiteral("/stocktaking"));
        auto* c = toolkit::find<StocktakingController>();
        QTRY_VERIFY(!c->isLoading() && shown<toolkit::ListContainer>("pagedList"));
        QTRY_VERIFY(shown<EmptyInbox>("emptyInbox"));
        // A function and not a stored number, so that the polls below ask the server's record anew
        // on each attempt.
        const auto sent = [this] { return server.requestsTo(stocktakingListPath).size(); };
        QCOMPARE(sent(), size_t(1));
        shown<toolkit::ListContainer>("pagedList")->refresh();
        QVERIFY(waitUntilQuiet());  // a reload the pull had started would have been sent by now
        QCOMPARE(sent(), size_t(1));
        server.onEnvelope("POST", stocktakingListPath, 200, "success",
                          Json {{"list", Json::array({Json {{"id", 1}, {"code", "PD-1"}, {"status", 2}, {"createTime", utc(4, 9, 0)}}})}});
        c->applyShop(shop17);
        QTRY_COMPARE(c->rowCount(), 1);
        QCOMPARE(sent(), size_t(2));
        shown<toolkit::ListContainer>("pagedList")->refresh();
        QTRY_COMPARE(sent(), size_t(3));
        // Lets the pull's reload finish before the status changes, so that the fourth request
        // below can be put down to chooseStatus.
        QVERIFY(waitUntilQuiet());
        // The one count has status 2, so status 1 leaves no row although the service still returns
        // it. The pull is refused for what the list shows, not for what the answer held.
        c->chooseStatus(1);  // no count in progress: the same empty state
        QTRY_VERIFY(!c->isLoading());
        QTRY_COMPARE(c->rowCount(), 0);
        QCOMPARE(sent(), size_t(4));
        shown<toolkit::ListContainer>("pagedList")->refresh();
        QVERIFY(waitUntilQuiet());
        QCOMPARE(sent(), size_t(4));
    }

    // A failed answer is asked again a moment later while the list is on top, not while the
    // editor covers it; a list that never loads shows the retry icon.
    void failedListRetriesOnlyWhileCurrent()
    {
        server.onEnvelope("POST", stocktakingListPath, 500, "busy");
        open(QStringLiteral("/stocktaking"));
        // Nobody has touched the page yet, so a second request can come only from the retry the
        // list makes by itself.
        QTRY_VERIFY(server.requestsTo(stocktakingListPath).size() >= 2);
        QTRY_VERIFY(shown<LoadRetryIcon>(""));
        QTest::mouseClick(shown<QPushButton>("inventoryAdd"), Qt::LeftButton);
        QCOMPARE(route(), QStringLiteral("/stocktaking-add"));
        QVERIFY(waitForRequestsToEnd());  // the request under way when the editor opened has come back
        // Taken after the request under way has ended; otherwise a request sent before the editor
        // opened could be mistaken for a retry made beneath it.
        const size_t asked = server.requestsTo(stocktakingListPath).size();
        // The retry already scheduled comes due under the editor and asks nothing; none follows.
        QVERIFY(waitUntilQuiet());
        QCOMPARE(server.requestsTo(stocktakingListPath).size(), asked);
    }

    // A new user counts Cola: picker, expected stock, typed count, confirmation, the add body in
    // the service's order, and the list loading twice.
    void newCountAsAUser()
    {
        server.onEnvelope("POST", stocktakingListPath, 200, "success", Json {{"list", Json::array()}});
        scriptPicker();
        server.onEnvelope("POST", skuStockPath, 200, "success", json(R"([{"goodsSkuId":12,"stock":7.0,"price":2.5}])"));
        server.onEnvelope("POST", stocktakingAddPath, 200, "success");
        open(QStringLiteral("/stocktaking"));
        QTRY_VERIFY(!toolkit::find<StocktakingController>()->isLoading());
        QTRY_VERIFY(shown<EmptyInbox>(""));
        QTest::mouseClick(shown<QPushButton>("inventoryAdd"), Qt::LeftButton);
        QCOMPARE(route(), QStringLiteral("/stocktaking-add"));
        QVERIFY(world->settled());

        // Drops the list's request, so that the check below sees the picker's two requests alone
        // and in their order.
        server.clearRequests();
        QTest::mouseClick(shown<QToolButton>("editorAddGoods"), Qt::LeftButton);
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<toolkit::ListContainer>("pickerRows") && shown<toolkit::ListContainer>("pickerRows")->rowWidget(1));
        // Types first, then the rows by shop; the stock comes with the rows (3 reads as 3.0).
        const auto all = server.requests();
        QCOMPARE(all.size(), size_t(2));
        QCOMPARE(all[0].path, typesPath);
        QCOMPARE(all[1].path, listSkuPath);
        QCOMPARE(all[1].params.at("shopId"), std::string("17"));
        auto* picker = shown<toolkit::ListContainer>("pickerRows");
        QVERIFY(picker->rowWidget(1)->findChildren<QLabel*>().size() > 0);
        QVERIFY(clippedTexts(world->page()).isEmpty());
        QTest::mouseClick(picker->viewport(), Qt::LeftButton, {}, picker->rowWidget(0)->geometry().center());
        world->shot(QStringLiteral("stocktaking_picker"));
        QTest::mouseClick(shown<QPushButton>("pickerConfirm"), Qt::LeftButton);
        QCOMPARE(route(), QStringLiteral("/stocktaking-add"));

        // Confirming the picker makes the editor ask for the expected stock, by the picked SKU ids
        // and the shop. The 7 shown afterwards comes from this answer.
        QTRY_COMPARE(server.requestsTo(skuStockPath).size(), size_t(1));
        QCOMPARE(QString::fromStdString(server.requestsTo(skuStockPath)[0].json().dump()),
                 QStringLiteral(R"({"goodsSkuIds":[12],"shopId":17,"sysTenantId":5})"));
        QTRY_VERIFY(shown<SingleLineElidedLabel>("editorLineStock") && shown<SingleLineElidedLabel>("editorLineStock")->fullText() == QStringLiteral("7.0") + T("预期库存"));
        auto* field = shown<QuantityField>("quantityField");
        QVERIFY(field);
        QTest::keyClicks(field, QStringLiteral("5"));
        QTest::keyClicks(shown<QLineEdit>("memoText"), QStringLiteral("Shelf A"));
        QVERIFY(clippedTexts(world->page()).isEmpty());
        world->shot(QStringLiteral("stocktaking_editor"));
        // Forgets the requests made so far, so the one add and the two list loads counted below
        // belong to the save.
        server.clearRequests();
        QTest::mouseClick(shown<QPushButton>("editorSave"), Qt::LeftButton);
        QTRY_VERIFY(visible<QPushButton>("dialogConfirm"));
        world->shot(QStringLiteral("stocktaking_editor_confirm"));
        // Its text fits: no scroll bar beside it.
        for (QScrollBar* bar : visible<QWidget>("tfDiaLog")->findChildren<QScrollBar*>())
            QVERIFY(!bar->isVisible());
        QTest::mouseClick(visible<QPushButton>("dialogConfirm"), Qt::LeftButton);
        QTRY_COMPARE(route(), QStringLiteral("/stocktaking"));
        const auto saved = server.requestsTo(stocktakingAddPath);
        QCOMPARE(saved.size(), size_t(1));
        Json body = saved[0].json();
        QCOMPARE(stocktakingKeysOf(body), (std::vector<std::string> {"detailList", "finishTime", "memo", "shopId", "shopName", "status", "setAreaId",
                                                          "setAreaName", "sysTenantId", "type", "userDutyId", "userId", "userName"}));
        // The finish time depends on the clock, so its type alone is checked and it is then
        // removed from the copy. The rest can be compared as fixed text; the lines are removed too
        // and compared on their own from a fresh parse.
        QVERIFY(body["finishTime"].is_number_integer());
        body.erase("finishTime");
        body.erase("detailList");
        QCOMPARE(QString::fromStdString(body.dump()),
                 QStringLiteral(R"({"memo":"Shelf A","shopId":17,"shopName":"S1","status":2,"setAreaId":3,"setAreaName":"North","sysTenantId":5,"type":1,"userDutyId":21,"userId":8,"userName":"Ann"})"));
        // The difference is counted minus expected, 5.0 - 7.0 = -2.0, and the loss amount is that
        // times the price, -2.0 x 2.5 = -5.0. A shortage is therefore negative in both.
        QCOMPARE(QString::fromStdString(saved[0].json()["detailList"].dump()),
                 QStringLiteral(R"([{"goodsId":1,"goodsName":"Cola","goodsSkuId":12,"goodsSkuName":"Cola","goodsType":1,"sku":"C-1","unit":3,"price":2.5,"checkDiffNum":-2.0,"checkNum":5.0,"oldNum":7.0,"lossAmount":-5.0,"type":1}])"));
        QTRY_COMPARE(server.requestsTo(stocktakingListPath).size(), size_t(2));
        QVERIFY(waitUntilQuiet());  // a further reload would have been sent by now
        QCOMPARE(server.requestsTo(stocktakingListPath).size(), size_t(2));
    }

    // A SKU without a stock record is listed like any other, with a stock of 0; a tap picks it
    // and it is counted against an expected stock of 0.
    void countOfASkuWithoutStock()
    {
        // The row has no stockNum and the stock answer below is an empty list. Neither counts as a
        // failure: the picker shows "0" and the editor "0.0".
        server.onEnvelope("GET", typesPath, 200, "success", json(R"([{"id":4,"name":"Drinks"}])"));
        server.onEnvelope("GET", listSkuPath, 200, "success", json(R"([{"goodsId":3,"goodsName":"Water","goodsSkuId":14,)"
                                                                   R"("goodsSkuName":"Water","goodsSkuSku":"W-1","unit":1,"type":1,"goodsTypeId":4,"price":0.8}])"));
        server.onEnvelope("POST", skuStockPath, 200, "success", Json::array());
        server.onEnvelope("POST", stocktakingAddPath, 200, "success");
        // The editor is opened directly with the user and shop that the list would otherwise hand
        // over, so the list's answers need no script here.
        open(QStringLiteral("/stocktaking-add"), QVariant::fromValue(InventoryEditorArgs {UserDetail::fromJson(ann), shop17}));
        QTest::mouseClick(shown<QToolButton>("editorAddGoods"), Qt::LeftButton);
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<toolkit::ListContainer>("pickerRows") && shown<toolkit::ListContainer>("pickerRows")->rowWidget(0));
        auto* picker = shown<toolkit::ListContainer>("pickerRows");
        QCOMPARE(picker->rowWidget(0)->findChild<QLabel*>(QStringLiteral("pickerStock"))->text(), QStringLiteral("0"));
        QTest::mouseClick(picker->viewport(), Qt::LeftButton, {}, picker->rowWidget(0)->geometry().center());
        world->shot(QStringLiteral("stocktaking_picker_without_stock"));
        QTest::mouseClick(shown<QPushButton>("pickerConfirm"), Qt::LeftButton);
        QCOMPARE(route(), QStringLiteral("/stocktaking-add"));
        QTRY_VERIFY(shown<SingleLineElidedLabel>("editorLineStock"));
        QCOMPARE(shown<SingleLineElidedLabel>("editorLineStock")->fullText(), QStringLiteral("0.0") + T("预期库存"));
        QTest::keyClicks(shown<QuantityField>("quantityField"), QStringLiteral("4"));
        confirmSave();
        QTRY_COMPARE(server.requestsTo(stocktakingAddPath).size(), size_t(1));
        // With an expected stock of 0 the whole count is a surplus: 4.0 - 0.0 = 4.0, and 4.0 x 0.8
        // = 3.2, both positive.
        QCOMPARE(QString::fromStdString(server.requestsTo(stocktakingAddPath)[0].json()["detailList"].dump()),
                 QStringLiteral(R"([{"goodsId":3,"goodsName":"Water","goodsSkuId":14,"goodsSkuName":"Water","goodsType":1,"sku":"W-1","unit":1,)"
                                R"("price":0.8,"checkDiffNum":4.0,"checkNum":4.0,"oldNum":0.0,"lossAmount":3.2,"type":1}])"));
    }

    // The save's checks in their order, each with its toast; nothing is sent.
    void checksRefuseToSave_data()
    {
        QTest::addColumn<QStringList>("typed");  // one entry per line (Cola, Tonic); empty: no lines
        QTest::addColumn<QString>("toastKey");
        QTest::newRow("no lines") << QStringList {} << QStringLiteral("商品数量不为0或空3");
        // The null string types nothing into Tonic's field, so one line is counted and the other
        // is empty; a single empty line is enough to refuse the save.
        QTest::newRow("an empty count") << QStringList {QStringLiteral("4"), QString()} << QStringLiteral("盘点数量不为空");
        // Both numbers are under the cap of a single field, so typing them raises no toast.
        // Together they make 1100000, over 999999, and the sum alone is what refuses the save.
        QTest::newRow("over the total") << QStringList {QStringLiteral("600000"), QStringLiteral("500000")}
                                        << QStringLiteral("商品数量总和不能超过999999");
    }
    void checksRefuseToSave()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, toastKey);
        scriptPicker();
        // Both SKUs get a stock, so a missing stock cannot be what the refusal is about.
        server.onEnvelope("POST", skuStockPath, 200, "success", json(R"([{"goodsSkuId":12,"stock":7.0,"price":2.5},{"goodsSkuId":13,"stock":1.0,"price":1.5}])"));
        server.onEnvelope("POST", stocktakingAddPath, 200, "success");
        open(QStringLiteral("/stocktaking-add"), QVariant::fromValue(InventoryEditorArgs {UserDetail::fromJson(ann), shop17}));
        if (!typed.isEmpty()) {
            pick({0, 1});
            QTRY_COMPARE(world->page()->findChildren<QuantityField*>().size(), 2);
            QTRY_VERIFY(shown<QuantityField>("quantityField"));
            // Taken once both fields exist and one is visible. The order is that of the lines,
            // Cola then Tonic, which is how the entries of typed are matched to them.
            const auto fields = world->page()->findChildren<QuantityField*>();
            for (int i = 0; i < typed.size(); ++i)
                QTest::keyClicks(fields[i], typed[i]);
        }
        confirmSave();
        QTRY_COMPARE(world->toast(), tr_(toastKey));
        QVERIFY(visible<QPushButton>("dialogConfirm"));  // the dialog stays for another try
        // Read after the toast has appeared, when the save has already been decided against.
        QCOMPARE(server.requestsTo(stocktakingAddPath).size(), size_t(0));
    }

    // A toast does not eat typing: the count typed past the cap brings its toast, and the user,
    // still in the field, selects it and types the right count while the toast shows. The keys
    // reach the field, a click on the page under the toast still does nothing, and the save
    // sends the count typed under it.
    void keysTypedDuringAToastReachTheField()
    {
        scriptPicker();
        server.onEnvelope("POST", skuStockPath, 200, "success", json(R"([{"goodsSkuId":12,"stock":7.0,"price":2.5}])"));
        server.onEnvelope("POST", stocktakingAddPath, 200, "success");
        open(QStringLiteral("/stocktaking-add"), QVariant::fromValue(InventoryEditorArgs {UserDetail::fromJson(ann), shop17}));
        pick({0});
        QTRY_VERIFY(shown<QuantityField>("quantityField"));
        // Typing below goes to whichever widget has the focus, and Qt gives the application a
        // focus widget only while one of its windows is active.
        world->screen.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->screen.window));
        QTest::mouseClick(shown<QuantityField>("quantityField"), Qt::LeftButton);
        // Looks up the focus widget for each text. Keys sent straight to the field would arrive
        // even if the toast had taken the focus, and the test would miss that.
        const auto typeIntoFocus = [](const QString& keys) { QTest::keyClicks(QApplication::focusWidget(), keys); };
        typeIntoFocus(QStringLiteral("1000000"));
        QTRY_COMPARE(world->toast(), T("数量最大为999999-sat1"));
        // Selects the number the cap left in the field, so the next keys replace it instead of
        // being added to it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        typeIntoFocus(QStringLiteral("42"));
        QCOMPARE(world->toast(), T("数量最大为999999-sat1"));  // all of it typed while the toast shows
        QCOMPARE(shown<QuantityField>("quantityField")->text(), QStringLiteral("42"));
        QWidget* save = shown<QPushButton>("editorSave");
        // The click is given to the window at the button's position, so Qt chooses the receiver by
        // what lies on top and the toast's overlay can take it. A click sent to the button widget
        // would go past the overlay.
        QTest::mouseClick(world->screen.window.windowHandle(), Qt::LeftButton, {}, save->mapTo(&world->screen.window, save->rect().center()));
        QVERIFY(!visible<QPushButton>("dialogConfirm"));

        // The toast has to leave by itself, as nothing dismisses it here. The save is tried again
        // only after that, since the page takes no clicks while it shows.
        QTRY_VERIFY_WITH_TIMEOUT(world->toast().isEmpty(), testsupport::waitMs(15000));
        server.clearRequests();
        confirmSave();
        QTRY_COMPARE(server.requestsTo(stocktakingAddPath).size(), size_t(1));
        QCOMPARE(server.requestsTo(stocktakingAddPath)[0].json()["detailList"][0]["checkNum"], Json(42.0));
    }

    // A count is the number meant in English, German and Arabic, typed or pasted, up to the body
    // saved; a count lowered to 999999 says so at its field as well as in the toast.
    void countReadsTheNumberMeant_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<double>("sent");
        QTest::addColumn<QString>("message");
        // The same cases run for each language, with the language in the row's name, as in "de
        // typed 2 point 5". German types "2,5" where English and Arabic type "2.5"; the number
        // expected is 2.5 in each.
        for (const char* language : {"en", "de", "ar"}) {
            const auto row = [language](const char* name) -> QTestData& { return QTest::addRow("%s %s", language, name) << QString::fromLatin1(language); };
            // Each language's own decimal mark; the other mark is a grouping mark there and refused.
            const QString point = QLatin1String(language) == QLatin1String("de") ? QStringLiteral(",") : QStringLiteral(".");
            row("typed 2 point 5") << "typed" << (QStringLiteral("2") + point + QStringLiteral("5")) << "2.5" << 2.5 << "";
            // Arabic has a further case, with Arabic-Indic digits and the Arabic decimal
            // separator; it must give the same 1.5 in the field and in the body.
            if (QLatin1String(language) == QLatin1String("ar"))
                row("typed Arabic 1.5") << "typed" << QString::fromUtf8("١٫٥") << "1.5" << 1.5 << "";
            // The pasted text ends in a line break, as a copied table cell may, and the break must
            // not keep the number from being read.
            row("pasted cell") << "pasted" << (QStringLiteral("12") + point + QStringLiteral("5\n")) << "12.5" << 12.5 << "";
            // 1000000 is one above the cap. The field settles on 999999, that number is sent, and
            // the message is expected at the field itself; the other rows expect no notice.
            row("typed above the cap") << "typed" << "1000000" << "999999" << 999999.0 << "数量最大为999999-sat1";
        }
    }
    void countReadsTheNumberMeant()
    {
        QFETCH(QString, language);
        QFETCH(QString, mode);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QFETCH(double, sent);
        QFETCH(QString, message);
        // The language is set before the editor is built, so the field is created with that
        // language's decimal mark in force.
        toolkit::Translations::instance().setLocale(QLocale(language));
        scriptPicker();
        server.onEnvelope("POST", skuStockPath, 200, "success", json(R"([{"goodsSkuId":12,"stock":7.0,"price":2.5}])"));
        server.onEnvelope("POST", stocktakingAddPath, 200, "success");
        open(QStringLiteral("/stocktaking-add"), QVariant::fromValue(InventoryEditorArgs {UserDetail::fromJson(ann), shop17}));
        pick({0});
        QuantityField* field = nullptr;
        QTRY_VERIFY((field = shown<QuantityField>("quantityField")));
        field->setFocus();
        if (mode == QLatin1String("pasted"))
            pasteKeys(field, input);
        else
            typeKeys(field, input);
        // The expected text is written with a point in the data and turned into the language's
        // mark for the field, while the body is compared as a number, which has no mark to differ.
        QCOMPARE(field->text(), testsupport::inDisplayMark(expected));
        QCOMPARE(field->notice(), message.isEmpty() ? QString() : tr_(message));
        // The row above the cap leaves its toast showing; it goes before the save, since the page
        // cannot be clicked beneath it.
        world->overlay()->dismiss();
        server.clearRequests();
        confirmSave();
        QTRY_COMPARE(server.requestsTo(stocktakingAddPath).size(), size_t(1));
        QCOMPARE(server.requestsTo(stocktakingAddPath)[0].json()["detailList"][0]["checkNum"].get<double>(), sent);
    }

    // The confirmation ignores a tap outside but yields to Esc once the overlay is idle (no
    // spinner, no toast); its
    // Cancel passes the double-tap guard.
    void confirmationClosesByEscAndGuardsCancel()
    {
        open(QStringLiteral("/stocktaking-add"), QVariant::fromValue(InventoryEditorArgs {UserDetail::fromJson(ann), shop17}));
        QTest::mouseClick(shown<QPushButton>("editorSave"), Qt::LeftButton);
        QTRY_VERIFY(visible<QPushButton>("dialogConfirm"));
        // The point (2, 2) lies in the corner of the barrier around the dialog, so this is a tap
        // outside; the popup must still be open after it.
        QTest::mouseClick(world->page()->window()->findChild<QWidget*>(QStringLiteral("popupBarrier")), Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(toolkit::Navigator::instance().isPopupOpen());
        // Esc is tried in three states in turn: under a spinner, under a toast and with the
        // overlay idle. The first two must leave the dialog open and the last closes it, without
        // leaving the editor.
        world->overlay()->showLoading();
        QTest::keyClick(world->page(), Qt::Key_Escape);
        QVERIFY(toolkit::Navigator::instance().isPopupOpen());
        world->overlay()->showToast(QStringLiteral("refused"));  // a toast holds it as well
        QTest::keyClick(world->page(), Qt::Key_Escape);
        QVERIFY(toolkit::Navigator::instance().isPopupOpen());
        world->overlay()->dismiss();
        QTest::keyClick(world->page(), Qt::Key_Escape);
        QVERIFY(!toolkit::Navigator::instance().isPopupOpen());
        QCOMPARE(route(), QStringLiteral("/stocktaking-add"));

        QTest::mouseClick(shown<QPushButton>("editorSave"), Qt::LeftButton);
        QTRY_VERIFY(visible<QPushButton>("dialogCancel"));
        const auto clock = DoubleTapGuard::clockMs();
        // The guard reads its time through a replaceable function. Feeding it a variable lets the
        // test set the time between taps by hand instead of sleeping.
        qint64 now = clock();
        DoubleTapGuard::clockMs() = [&now] { return now; };
        QVERIFY(DoubleTapGuard::allows());  // a tap just now
        // The cancel at 100 ms after the allowed tap is swallowed and the dialog stays; the one at
        // 350 ms passes and closes it. The guard's interval must lie between the two for this to
        // hold.
        now += 100;
        QTest::mouseClick(visible<QPushButton>("dialogCancel"), Qt::LeftButton);
        QVERIFY(toolkit::Navigator::instance().isPopupOpen());
        now += 250;
        QTest::mouseClick(visible<QPushButton>("dialogCancel"), Qt::LeftButton);
        DoubleTapGuard::clockMs() = clock;
        QVERIFY(!toolkit::Navigator::instance().isPopupOpen());
        QCOMPARE(route(), QStringLiteral("/stocktaking-add"));
    }

    // Typing past the cap: the field settles on 999999 with the cap's toast; "05" loses its zero
    // and 0 is a count. A line the stock answer leaves out expects "0.0".
    void quantityFieldsAndMissingStock()
    {
        scriptPicker();
        // The answer names Cola alone. Tonic's row in the picker had a stock of 3, yet its line
        // must show "0.0": the expected stock is taken from this answer and not from the picker.
        server.onEnvelope("POST", skuStockPath, 200, "success", json(R"([{"goodsSkuId":12,"stock":7.0,"price":2.5}])"));
        open(QStringLiteral("/stocktaking-add"), QVariant::fromValue(InventoryEditorArgs {UserDetail::fromJson(ann), shop17}));
        pick({0, 1});
        QTRY_COMPARE(world->page()->findChildren<SingleLineElidedLabel*>(QStringLiteral("editorLineStock")).size(), 2);
        QTRY_COMPARE(world->page()->findChildren<SingleLineElidedLabel*>(QStringLiteral("editorLineStock"))[1]->fullText(),
                     QStringLiteral("0.0") + T("预期库存"));
        auto fields = world->page()->findChildren<QuantityField*>();
        QTest::keyClicks(fields[0], QStringLiteral("1000000"));
        QCOMPARE(fields[0]->text(), QStringLiteral("999999"));
        QCOMPARE(world->toast(), T("数量最大为999999-sat1"));
        world->overlay()->dismiss();
        // The second field is used so that the first keeps its capped value. The zero typed first
        // disappears once the 5 follows it.
        QTest::keyClicks(fields[1], QStringLiteral("05"));
        QCOMPARE(fields[1]->text(), QStringLiteral("5"));
        // A second trip to the picker keeps one cap listener per field: one toast, one rewrite.
        QTest::mouseClick(shown<QToolButton>("editorAddGoods"), Qt::LeftButton);
        QVERIFY(world->settled());
        toolkit::Navigator::instance().back();
        QCOMPARE(route(), QStringLiteral("/stocktaking-add"));
        auto* c = toolkit::find<StocktakingAddController>();
        // Connected after the return from the picker, so it counts the changes made by the setText
        // below and none from the trip. The value 2000000 gives one change for the text itself and
        // one for the rewrite to 999999.
        int rewrites = 0;
        connect(c->numController[1].get(), &toolkit::TextEditingController::changed, this, [&rewrites] { ++rewrites; });
        c->numController[1]->setText(QStringLiteral("2000000"));
        QCOMPARE(c->numController[1]->text(), QStringLiteral("999999"));
        QCOMPARE(rewrites, 2);  // the typed text and one rewrite
        // Tonic has no price from the stock answer but one of its own; a count of 0 is valid.
        c->numController[0]->setText(QStringLiteral("0"));
        // Builds the body without sending it. The counts are now 0 and 999999, whose sum just
        // keeps within the total of 999999, so a body must come back.
        const auto body = c->buildBody();
        QVERIFY(body);
        // A count of 0 is a real count, not an empty one: 0 - 7.0 = -7.0 is the difference.
        QCOMPARE((*body)["detailList"][0]["checkDiffNum"], Json(-7.0));
        QCOMPARE((*body)["detailList"][1]["oldNum"], Json(0.0));
        QCOMPARE((*body)["detailList"][1]["price"], Json(1.5));
    }

    // Edit of count 40: the held line goes back with its id first, the added one without, each in
    // its order; backing out of an edit leaves the document's lines as they were but for their
    // type, which the editor made the goods' type when it opened.
    void editSendsHeldAndNewLines()
    {
        Json line = countLine();
        server.onEnvelope("GET", stockCountGetOnePath, 200, "success", countDoc(1, 17, Json::array({line})));
        scriptPicker();
        server.onEnvelope("POST", skuStockPath, 200, "success",
                          json(R"([{"goodsSkuId":12,"stock":7.0,"price":2.5},{"goodsSkuId":13,"stock":1.0,"price":1.5}])"));
        server.onEnvelope("POST", editPath, 200, "success");
        server.onEnvelope("POST", stocktakingListPath, 200, "success", Json {{"list", Json::array()}});
        open(QStringLiteral("/stocktaking-detail"), QVariant::fromValue(StocktakingDetailArgs {40, UserDetail::fromJson(ann), shop17}));
        auto* detail = toolkit::find<StocktakingDetailController>();
        QTRY_VERIFY(detail->isLoaded());
        // A copy of the lines, not a reference. The editor works on the document the detail holds,
        // so a reference would change along with it and the comparison after going back would
        // prove nothing.
        const Json before = *detail->stockDetail->detailList;

        // In and out of the editor: nothing of the document changes but the lines' type.
        Json typed = before;
        typed[0]["type"] = typed[0]["goodsType"];
        // Guards the test data: the line's type (3) must differ from its goodsType (1), or the
        // comparison after going back could not show that the type was set.
        QVERIFY(typed != before);
        detail->refreshPage();
        QTRY_VERIFY(shown<QToolButton>("stocktakingMenu"));
        // Opens the editor by the view's method instead of the menu;
        // completionAfterTheEditorSendsTheGoodsType takes the menu. The cast needs the detail to
        // be the current page.
        static_cast<StocktakingDetailView*>(world->page())->openEditor();
        QCOMPARE(route(), QStringLiteral("/stocktaking-add"));
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<QuantityField>("quantityField"));
        QCOMPARE(shown<QuantityField>("quantityField")->text(), QStringLiteral("5.0"));
        toolkit::Navigator::instance().back();
        QCOMPARE(route(), QStringLiteral("/stocktaking-detail"));
        QCOMPARE(*detail->stockDetail->detailList, typed);

        static_cast<StocktakingDetailView*>(world->page())->openEditor();
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<QuantityField>("quantityField"));
        // Adds Tonic to the line already held. Its expected stock below is 1.0 from the stock
        // answer, not the 3 of its picker row.
        pick({1});
        QTRY_COMPARE(world->page()->findChildren<QuantityField*>().size(), 2);
        QTRY_COMPARE(world->page()->findChildren<SingleLineElidedLabel*>(QStringLiteral("editorLineStock"))[1]->fullText(),
                     QStringLiteral("1.0") + T("预期库存"));
        QTest::keyClicks(world->page()->findChildren<QuantityField*>()[1], QStringLiteral("2"));
        // The detail's first load is forgotten here, so the one request for the count found at the
        // end is the reload after the save.
        server.clearRequests();
        confirmSave();
        QTRY_COMPARE(route(), QStringLiteral("/stocktaking-detail"));
        const auto sent = server.requestsTo(editPath);
        QCOMPARE(sent.size(), size_t(1));
        const Json body = sent[0].json();
        QCOMPARE(stocktakingKeysOf(body), (std::vector<std::string> {"detailList", "finishTime", "id", "memo", "shopId", "shopName", "status",
                                                          "sysTenantId", "setAreaId", "setAreaName", "type", "userDutyId", "userId",
                                                          "userName"}));
        QCOMPARE(body["id"], Json(40));
        // User 3 and duty 99 come from the document, although the editor was opened by Ann with 8
        // and 21.
        QCOMPARE(body["userId"], Json(3));  // the count keeps its operator
        QCOMPARE(body["userDutyId"], Json(99));
        // The held line was not retyped, but its figures are worked out anew: 5.0 - 7.0 = -2.0 and
        // -2.0 x 2.5 = -5.0. It is built from known keys, so foo is gone here, while a completion
        // from the detail keeps it.
        QCOMPARE(QString::fromStdString(body["detailList"][0].dump()),
                 QStringLiteral(R"({"id":99,"goodsId":1,"goodsName":"Cola","goodsSkuId":12,"goodsSkuName":"Cola","goodsType":1,"sku":"C-1","unit":3,"price":2.5,"checkDiffNum":-2.0,"checkNum":5.0,"oldNum":7.0,"type":1,"lossAmount":-5.0})"));
        // The added line has no id, which tells it from the held one. Its figures are 2.0 - 1.0 =
        // 1.0 and 1.0 x 1.5 = 1.5, and its type 2 is the goods' type of Tonic.
        QCOMPARE(QString::fromStdString(body["detailList"][1].dump()),
                 QStringLiteral(R"({"goodsId":2,"goodsName":"Tonic","goodsSkuId":13,"goodsSkuName":"Lemon","goodsType":2,"sku":"T-2","price":1.5,"unit":1,"checkDiffNum":1.0,"checkNum":2.0,"oldNum":1.0,"type":2,"lossAmount":1.5})"));
        QTRY_COMPARE(server.requestsTo(stockCountGetOnePath).size(), size_t(1));  // the detail reloads its count
    }

    // The detail: values and counts of the lines, the total, and the completion as sent.
    void detailShowsAndSubmits()
    {
        server.onEnvelope("GET", stockCountGetOnePath, 200, "success", countDoc(1, 17, Json::array({countLine()})));
        server.onEnvelope("POST", editPath, 200, "success");
        open(QStringLiteral("/stocktaking-detail"), QVariant::fromValue(StocktakingDetailArgs {40, UserDetail::fromJson(ann), shop17}));
        QTRY_VERIFY(shown("documentLine"));
        // The value of a line is what was counted times its price, 5 x 2.50 = 12.50, not the
        // difference from the expected 7. With one line the total is the same.
        QCOMPARE(shown("documentLine")->findChild<QLabel*>(QStringLiteral("figure"))->text(), QStringLiteral("12.50"));
        QCOMPARE(shown<QLabel>("documentLineCount")->text(), QStringLiteral("5 x 2.50"));
        QCOMPARE(shown("documentTotal")->findChild<QLabel*>(QStringLiteral("figure"))->text(), QStringLiteral("12.50"));
        QVERIFY(shown<SingleLineElidedLabel>("documentShop")->fullText().endsWith(QStringLiteral(": S1")));
        QVERIFY(clippedTexts(world->page()).isEmpty());
        auto* menuIcon = shown<QToolButton>("stocktakingMenu");
        QVERIFY(menuIcon);
        world->shot(QStringLiteral("stocktaking_detail"));
        QTest::mouseClick(menuIcon, Qt::LeftButton);
        QMenu* menu = nullptr;
        // The menu is a window of its own, so it is looked up across the application and polled
        // for until it is on screen.
        QTRY_VERIFY((menu = visible<QMenu>(QStringLiteral("stocktakingMenuList"))));
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(menu->actions()[0]->text(), T("编辑"));
        QCOMPARE(menu->actions()[1]->text(), T("提交"));
        server.clearRequests();
        // Triggers the second entry, which completes the count. What goes out is the document as
        // the service sent it, with status, finish time and the lines' figures filled in, so
        // unknown keys and the line's type 3 stay.
        menu->actions()[1]->trigger();
        QTRY_COMPARE(server.requestsTo(editPath).size(), size_t(1));
        const Json body = server.requestsTo(editPath)[0].json();
        QCOMPARE(stocktakingKeysOf(body), (std::vector<std::string> {"id", "userDutyId", "sysTenantId", "code", "shopId", "shopName", "userId",
                                                          "userName", "memo", "type", "status", "finishTime", "createTime", "detailList"}));
        QCOMPARE(body["status"], Json(2));
        QVERIFY(body["finishTime"].is_number_integer());
        QCOMPARE(body["memo"], Json());
        QCOMPARE(body["detailList"][0]["foo"], Json("x"));
        QCOMPARE(body["detailList"][0]["type"], Json(3));  // as the service sent it
        QCOMPARE(body["detailList"][0]["checkDiffNum"], Json(-2.0));
        QCOMPARE(body["detailList"][0]["lossAmount"], Json(-5.0));
        // Once completed, the count has no menu any more. As no request for the count follows, the
        // page must have changed its own copy.
        QTRY_VERIFY(!shown<QToolButton>("stocktakingMenu"));
        QVERIFY(waitUntilQuiet());  // a reload the save had started would have been sent by now
        QCOMPARE(server.requestsTo(stockCountGetOnePath).size(), size_t(0));
    }

    // The editor opened on a count and left by back: completing the count afterwards sends each
    // line with the goods' type as its type (1 here, where the service had sent 3).
    void completionAfterTheEditorSendsTheGoodsType()
    {
        // The detail and the editor work on the same lines, so the type set when the editor opens
        // is still there after going back and goes out with the completion. detailShowsAndSubmits
        // covers the other case, without the editor, where type 3 is sent.
        server.onEnvelope("GET", stockCountGetOnePath, 200, "success", countDoc(1, 17, Json::array({countLine()})));
        server.onEnvelope("POST", skuStockPath, 200, "success", json(R"([{"goodsSkuId":12,"stock":7.0,"price":2.5}])"));
        server.onEnvelope("POST", editPath, 200, "success");
        open(QStringLiteral("/stocktaking-detail"), QVariant::fromValue(StocktakingDetailArgs {40, UserDetail::fromJson(ann), shop17}));
        QTRY_VERIFY(shown<QToolButton>("stocktakingMenu"));
        QTest::mouseClick(shown<QToolButton>("stocktakingMenu"), Qt::LeftButton);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = visible<QMenu>(QStringLiteral("stocktakingMenuList"))));
        // Clicks inside the open menu at the entry's own area, entry 0 for editing and entry 1
        // below for completing, so the menu also closes as it does for a user.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[0]).center());
        QTRY_COMPARE(route(), QStringLiteral("/stocktaking-add"));
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<QuantityField>("quantityField"));
        toolkit::Navigator::instance().back();
        QTRY_COMPARE(route(), QStringLiteral("/stocktaking-detail"));
        QVERIFY(world->settled());
        server.clearRequests();
        QTest::mouseClick(shown<QToolButton>("stocktakingMenu"), Qt::LeftButton);
        QTRY_VERIFY((menu = visible<QMenu>(QStringLiteral("stocktakingMenuList"))));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[1]).center());
        QTRY_COMPARE(server.requestsTo(editPath).size(), size_t(1));
        const Json line = server.requestsTo(editPath)[0].json()["detailList"][0];
        QCOMPARE(line["type"], Json(1));
        QCOMPARE(line["goodsType"], Json(1));
    }

    // No menu for a completed count or one of another shop.
    void menuOnlyForAnOpenCountHere_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("shopId");
        QTest::addColumn<bool>("menu");
        // The current shop is 17 in each row. One condition at a time is broken: status 2 in the
        // right shop, then shop 18 with the right status.
        QTest::newRow("in progress here") << 1 << 17 << true;
        QTest::newRow("completed") << 2 << 17 << false;
        QTest::newRow("other shop") << 1 << 18 << false;
    }
    void menuOnlyForAnOpenCountHere()
    {
        QFETCH(int, status);
        QFETCH(int, shopId);
        QFETCH(bool, menu);
        server.onEnvelope("GET", stockCountGetOnePath, 200, "success", countDoc(status, shopId, Json::array({countLine()})));
        open(QStringLiteral("/stocktaking-detail"), QVariant::fromValue(StocktakingDetailArgs {40, UserDetail::fromJson(ann), shop17}));
        // The line must be on screen before the menu is looked for. Before the answer there is no
        // menu in any case, and the rows that expect none would pass too early.
        QTRY_VERIFY(shown("documentLine"));
        QCOMPARE(shown<QToolButton>("stocktakingMenu") != nullptr, menu);
    }

    // Esc while the completion's overlay shows leaves the detail open; an uncounted line stops it.
    void submitHoldsTheDetail()
    {
        // Two equal lines, of which the second loses its count, so that the detail has one counted
        // and one uncounted line to show.
        Json lines = Json::array({countLine(), countLine()});
        lines[1].erase("checkNum");
        server.onEnvelope("GET", stockCountGetOnePath, 200, "success", countDoc(1, 17, lines));
        server.onEnvelope("POST", editPath, 200, "success", Json());
        server.onEnvelope("POST", stocktakingListPath, 200, "success",
                          Json {{"list", Json::array({json(R"({"id":40,"code":"PD-40","status":1,"createTime":1709539200})")})}});
        // Starts on the list itself instead of going through open(), so the list lies beneath the
        // detail and Esc has a list to return to and reload.
        world = std::make_unique<InventoryWorld>(server, stocktakingRoutes(), QStringLiteral("/stocktaking"), shop17, ann);
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<toolkit::ListContainer>("pagedList") && shown<toolkit::ListContainer>("pagedList")->rowWidget(1));
        auto* list = shown<toolkit::ListContainer>("pagedList");
        // Row 0 is the day heading, so the one count is row 1.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowWidget(1)->geometry().center());
        QCOMPARE(route(), QStringLiteral("/stocktaking-detail"));
        QVERIFY(world->settled());
        QCOMPARE(server.requestsTo(stockCountGetOnePath).back().params.at("id"), std::string("40"));
        auto* detail = toolkit::find<StocktakingDetailController>();
        QTRY_VERIFY(detail->isLoaded());
        // The first line is counted, the second not: its value "---", no total.
        const auto rows = world->page()->findChildren<QWidget*>(QStringLiteral("documentLine"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[1]->findChild<QLabel*>(QStringLiteral("figure"))->text(), QStringLiteral("---"));
        // The uncounted line adds nothing to the total, which stays at the first line's 5 x 2.50.
        QCOMPARE(shown("documentTotal")->findChild<QLabel*>(QStringLiteral("figure"))->text(), QStringLiteral("12.50"));
        detail->editStock();
        QCOMPARE(world->toast(), T("盘点数量不为空"));
        QCOMPARE(server.requestsTo(editPath).size(), size_t(0));
        world->overlay()->dismiss();

        (*detail->stockDetail->detailList)[1]["checkNum"] = 1.0;
        // The answer must be held before the completion starts; otherwise it could arrive before
        // Esc is pressed and the overlay would already be gone.
        server.hold(editPath);
        detail->editStock();
        QVERIFY(world->overlay()->isShowingLoading());
        QTRY_COMPARE(server.heldCount(editPath), 1);
        QTest::keyClick(world->page(), Qt::Key_Escape);
        // Esc could take effect through a queued event. Running the queue first makes the
        // unchanged route below mean that Esc was ignored, not that it was late.
        runQueuedEvents();
        QCOMPARE(route(), QStringLiteral("/stocktaking-detail"));
        server.release(editPath);
        QTRY_VERIFY(!world->overlay()->isShowingLoading());
        QCOMPARE(route(), QStringLiteral("/stocktaking-detail"));
        // Taken just before leaving, as earlier loads of the list are not the subject; the two
        // reloads are counted from here.
        const size_t before = server.requestsTo(stocktakingListPath).size();
        QTest::keyClick(world->page(), Qt::Key_Escape);
        QTRY_COMPARE(route(), QStringLiteral("/stocktaking"));
        QTRY_COMPARE(server.requestsTo(stocktakingListPath).size(), before + 2);  // the list reloads twice
    }

    // Bad answers end in the failure toast and the retry icon, never a spinner for good.
    void badDetailAnswersFail_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("code");
        // The answers with code 200 arrive well but cannot be read: a real number or text for the
        // id, an object where the lines belong, text for a price. They end in a toast with -1,
        // while the refused one shows its own 500.
        QTest::newRow("id 7.0") << QStringLiteral(R"({"id":7.0,"status":1})") << 200;
        QTest::newRow("id as text") << QStringLiteral(R"({"id":"7","status":1})") << 200;
        QTest::newRow("lines not a list") << QStringLiteral(R"({"id":7,"detailList":{}})") << 200;
        QTest::newRow("price as text") << QStringLiteral(R"({"id":7,"detailList":[{"price":"2"}]})") << 200;
        QTest::newRow("refused") << QStringLiteral("null") << 500;
    }
    void badDetailAnswersFail()
    {
        QFETCH(QString, data);
        QFETCH(int, code);
        server.onEnvelope("GET", stockCountGetOnePath, code, "no", json(data.toUtf8().constData()));
        open(QStringLiteral("/stocktaking-detail"), QVariant::fromValue(StocktakingDetailArgs {40, UserDetail::fromJson(ann), shop17}));
        // Waits for the retry icon first; by then the load has failed for good and the toast can
        // be read without polling.
        QTRY_VERIFY(shown<LoadRetryIcon>(""));
        QVERIFY(world->toast().contains(T("错误码")));
        QVERIFY(world->toast().endsWith(QStringLiteral(":") + QString::number(code == 200 ? -1 : code)));
    }

    // Goes through failures that belong to the picker and the editor: goods types refused with
    // rows of the wrong shape, then an expected stock given as text. After each the scripts are
    // replaced by good answers and the retry icon must bring the content back.
    void badPickerAndStockAnswersFail()
    {
        server.onEnvelope("GET", typesPath, 500, "no");
        server.onEnvelope("GET", listSkuPath, 200, "success", json(R"({"rows":[]})"));
        open(QStringLiteral("/stocktaking-add"), QVariant::fromValue(InventoryEditorArgs {UserDetail::fromJson(ann), shop17}));
        QTest::mouseClick(shown<QToolButton>("editorAddGoods"), Qt::LeftButton);
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<LoadRetryIcon>(""));
        // The types were refused with 500, but the toast ends in -1: what shows at the end is the
        // failure of the rows, which came as an object instead of a list.
        QVERIFY(world->toast().endsWith(QStringLiteral(":-1")));
        world->overlay()->dismiss();
        scriptPicker();
        QTest::mouseClick(shown<LoadRetryIcon>(""), Qt::LeftButton);
        QTRY_VERIFY(shown<toolkit::ListContainer>("pickerRows") && shown<toolkit::ListContainer>("pickerRows")->rowWidget(0));

        // The edit's first stock load fails: its toast, then the retry icon in place of the lines.
        toolkit::Navigator::instance().back();
        server.onEnvelope("POST", skuStockPath, 200, "success", json(R"([{"goodsSkuId":12,"stock":"7"}])"));
        auto doc = std::make_shared<StockDetailModel>(StockDetailModel::fromJson(countDoc(1, 17, Json::array({countLine()}))));
        // The second step back: the first went from the picker to the editor, this one leaves the
        // new count, so that the editor can be opened afresh with an existing document.
        toolkit::Navigator::instance().back();
        toolkit::Navigator::instance().toNamed(QStringLiteral("/stocktaking-add"),
                                               QVariant::fromValue(StocktakingEditArgs {doc, UserDetail::fromJson(ann), shop17}));
        QVERIFY(world->settled());
        // When the first stock load of an edit fails, no quantity field is offered; the lines
        // appear after a successful retry.
        QTRY_VERIFY(shown<LoadRetryIcon>(""));
        QVERIFY(!shown<QuantityField>("quantityField"));
        world->overlay()->dismiss();
        server.onEnvelope("POST", skuStockPath, 200, "success", json(R"([{"goodsSkuId":12,"stock":7,"price":2}])"));
        QTest::mouseClick(shown<LoadRetryIcon>(""), Qt::LeftButton);
        QTRY_VERIFY(shown<QuantityField>("quantityField"));  // whole numbers are read as reals
        QCOMPARE(shown<SingleLineElidedLabel>("editorLineStock")->fullText(), QStringLiteral("7.0") + T("预期库存"));
    }

    // The two saves keep their own failure texts: the add the code's text with the code, the
    // edit the service's message alone; both stay ready for another try.
    void refusedSavesToast_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("toast");
        QTest::newRow("add") << false << QStringLiteral("Stock locked ") + T("错误码") + QStringLiteral(":777");
        QTest::newRow("edit") << true << QStringLiteral("Stock locked");
    }
    void refusedSavesToast()
    {
        QFETCH(bool, edit);
        QFETCH(QString, toast);
        server.onEnvelope("POST", skuStockPath, 200, "success", json(R"([{"goodsSkuId":12,"stock":7.0,"price":2.5}])"));
        // One script for the path this row uses: code 777 with the same message for both saves, so
        // the two toasts differ only by how each save words its failure.
        server.onEnvelope("POST", edit ? editPath : stocktakingAddPath, 777, "Stock locked");
        auto doc = std::make_shared<StockDetailModel>(StockDetailModel::fromJson(countDoc(1, 17, Json::array({countLine()}))));
        const QVariant args = edit ? QVariant::fromValue(StocktakingEditArgs {doc, UserDetail::fromJson(ann), shop17})
                                   : QVariant::fromValue(InventoryEditorArgs {UserDetail::fromJson(ann), shop17});
        open(QStringLiteral("/stocktaking-add"), args);
        auto* c = toolkit::find<StocktakingAddController>();
        if (!edit) {
            GoodsPickerResult picked;
            // Hands the editor a picker result directly. The two lists run side by side, one text
            // controller for each good, and the count is typed through that controller. An edit
            // needs none of this, as its document already holds a count of 5.
            picked.selectGoods = {PurchaseGoodModel::fromJson(json(R"({"goodsId":1,"goodsName":"Cola","goodsSkuId":12,"type":1})"))};
            picked.numController = {std::make_shared<toolkit::TextEditingController>()};
            c->applyPickerResult(picked);
            c->numController[0]->setText(QStringLiteral("5"));
        }
        // The expected stock must have come before saving, as its request would otherwise still be
        // under way when the save starts.
        QTRY_VERIFY(shown<SingleLineElidedLabel>("editorLineStock") && shown<SingleLineElidedLabel>("editorLineStock")->fullText().startsWith("7.0"));
        confirmSave();
        QTRY_COMPARE(world->toast(), toast);
        QCOMPARE(route(), QStringLiteral("/stocktaking-add"));
        // After a refusal the controller must allow a submit again; together with the unchanged
        // route this is what makes another try possible.
        QVERIFY(c->canSubmit);
    }

    // The demo service's counts through the screens, in Arabic: rows mirrored, nothing cut.
    void demoCountsInArabic()
    {
        // This test runs against its own service, filled with the demo data, and not the
        // fixture's. The world is therefore built here and not by open().
        FakeBackOffice demo;
        DemoInventory::install(demo);
        DemoStockCounts::install(demo);
        QVERIFY(demo.start() > 0);
        useLanguage(QLocale::Arabic, QLocale::Egypt);
        qApp->setLayoutDirection(Qt::RightToLeft);
        const Json harbour = json(R"({"setAreaId":1,"setAreaName":"City centre","shopId":11,"shopName":"Harbour Street"})");
        world = std::make_unique<InventoryWorld>(demo, stocktakingRoutes(), QStringLiteral("/stocktaking"), harbour, ann);
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<toolkit::ListContainer>("pagedList") && shown<toolkit::ListContainer>("pagedList")->rowWidget(1));
        QCOMPARE(world->page()->layoutDirection(), Qt::RightToLeft);
        QVERIFY2(clippedTexts(world->page()).isEmpty(), qPrintable(clippedTexts(world->page()).join('\n')));
        world->shot(QStringLiteral("stocktaking_list_ar"));
        auto* list = shown<toolkit::ListContainer>("pagedList");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowWidget(1)->geometry().center());
        QCOMPARE(route(), QStringLiteral("/stocktaking-detail"));
        QVERIFY(world->settled());
        QTRY_VERIFY(shown("documentLine"));
        QVERIFY(shown<QToolButton>("stocktakingMenu"));  // the newest count is in progress
        QVERIFY2(clippedTexts(world->page()).isEmpty(), qPrintable(clippedTexts(world->page()).join('\n')));
        world->shot(QStringLiteral("stocktaking_detail_ar"));
        static_cast<StocktakingDetailView*>(world->page())->openEditor();
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<QuantityField>("quantityField"));
        QVERIFY2(clippedTexts(world->page()).isEmpty(), qPrintable(clippedTexts(world->page()).join('\n')));
        world->shot(QStringLiteral("stocktaking_editor_ar"));
        auto* field = shown<QuantityField>("quantityField");
        // Being mirrored is checked by position as well as by the page's direction: the left edge
        // of the field must lie in the left half of the page.
        QVERIFY(field->mapTo(world->page(), QPoint()).x() < world->page()->width() / 2);  // mirrored: the field at the left
        QTest::mouseClick(shown<QToolButton>("editorAddGoods"), Qt::LeftButton);
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<toolkit::ListContainer>("pickerRows") && shown<toolkit::ListContainer>("pickerRows")->rowWidget(3));
        QVERIFY2(clippedTexts(world->page()).isEmpty(), qPrintable(clippedTexts(world->page()).join('\n')));
        world->shot(QStringLiteral("stocktaking_picker_ar"));
        toolkit::Navigator::instance().back();
        // The world was built on the local demo service, so it is taken down here, before that
        // service goes out of scope at the end of the function.
        world.reset();
        // The layout direction belongs to the whole application, so it is set back for whatever
        // runs next in this process.
        qApp->setLayoutDirection(Qt::LeftToRight);
    }
};

// The test class is declared in this source file and uses Q_OBJECT, so the code moc generates for
// it is included below, after the class.
QTEST_MAIN(TestStocktaking)
#include "tst_stocktaking.moc"
