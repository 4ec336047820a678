// The inventory list loaded at once (transfers, losses, stock counts, production): one request of
// up to 100 rows or two merged, filtered by the status menu and searched by code on the device.

#include "InventoryTestWorld.h"
#include "modules/inventoryPage/kit/InventoryListController.h"
#include "modules/inventoryPage/kit/InventoryListView.h"
#include "services/session/HomeController.h"
#include "toolkit/DropDown.h"
#include "toolkit/ListContainer.h"
#include "toolkit/TextField.h"
#include "utils/input/DoubleTapGuard.h"
#include "utils/json/JsonMembers.h"
#include "widget/SearchIconCell.h"

#include <QAbstractButton>
#include <QDateTime>

using namespace inventorytest;
using namespace testsupport;

namespace {

const std::string wholePath = "/m/app/stockInOut/list";

// Two directions of one list, as the transfers ask for them: outgoing first, then incoming.
Json twoWayBody(const InventoryListQuery& query)
{
    using JsonMembers::member;
    const Json shopIds = Json::array({member(query.shop, "shopId")});
    Json body = Json::object();
    body["endShopIds"] = query.part == 0 ? Json::array() : shopIds;
    body["pageNum"] = query.pageNum;
    body["pageSize"] = query.pageSize;
    body["search"] = "";
    body["setAreaId"] = member(query.shop, "setAreaId");
    body["startShopIds"] = query.part == 0 ? shopIds : Json::array();
    body["status"] = "";
    body["sysTenantId"] = query.user && query.user->sysTenantId ? Json(*query.user->sysTenantId) : Json();
    return body;
}

InventoryListRow statusRow(const Json& element)
{
    InventoryListRow row;
    row.id = element.at("id").get<long long>();
    row.code = QString::fromStdString(element.at("code").get<std::string>());
    const Json& time = element.at("createTime");
    if (!time.is_number_integer())
        throw std::runtime_error("createTime is not a whole number");
    row.time = time.get<long long>();
    if (auto status = element.find("status"); status != element.end() && status->is_number_integer())
        row.status = status->get<long long>();
    return row;
}

QVariant detailArgs(const InventoryListRow& row, const InventoryListController& list)
{
    Json args = Json::object();
    args["id"] = row.id ? Json(*row.id) : Json();
    args["shopDetail"] = list.shop;
    return QVariant::fromValue(args);
}

const InventoryDocKind twoWayKind {
    .route = "/two-way",
    .listPath = "/m/app/stockInOut/list",
    .listBody = &twoWayBody,
    .readRow = &statusRow,
    .titleKey = "调拨",
    .searchHintKey = "搜索4",
    .pullMs = 3000,
    .editorRoute = "/two-way-add",
    .detailRoute = "/two-way-detail",
    .detailIdKey = "id",
    .rowTapGuarded = false,
    .addGuarded = false,
    .afterEditor = InventoryDocKind::AfterEditor::ReloadTwice,
    .flavour = InventoryDocKind::Flavour::LoadedAtOnce,
    .listRequests = 2,
    .order = InventoryDocKind::Order::NewestFirst,
    .statusMenu = {{"所有类型2", InventoryStatusChoice::all}, {"运送中", 1}, {"部分完成", 2}, {"完成", 3}},
    .searchAfterLoad = false,
    .editorSecondReloadMs = 0,
    .afterDetail = InventoryDocKind::AfterEditor::ReloadTwice,
    .detailArgs = &detailArgs,
};

Json oneWayBody(const InventoryListQuery& query)
{
    Json body = twoWayBody(query);
    body.erase("endShopIds");
    return body;
}

// One request, no status menu, rows as the service sends them, no automatic retry.
const InventoryDocKind oneWayKind {
    .route = "/one-way",
    .listPath = "/m/app/stockInOut/list",
    .listBody = &oneWayBody,
    .readRow = &statusRow,
    .titleKey = "报丢",
    .searchHintKey = "搜索10",
    .pullMs = 3000,
    .editorRoute = "/one-way-add",
    .detailRoute = "/one-way-detail",
    .detailIdKey = "loseId",
    .rowTapGuarded = true,
    .addGuarded = false,
    .afterEditor = InventoryDocKind::AfterEditor::Reload,
    .flavour = InventoryDocKind::Flavour::LoadedAtOnce,
    .autoRetry = false,
};

template <const InventoryDocKind& Kind>
class KindController : public InventoryListController {
public:
    KindController() : InventoryListController(Kind) {}
};
template <const InventoryDocKind& Kind>
struct KindBinding {
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<KindController<Kind>>([] { return new KindController<Kind>; });
    }
};
template <const InventoryDocKind& Kind>
class KindView : public InventoryListView {
public:
    KindView() : InventoryListView(toolkit::find<KindController<Kind>>()) {}
};

long long inventoryListWholeNoonOf(int day, int hour = 12)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, 0)).toSecsSinceEpoch();
}

Json inventoryListWholeDoc(long long id, const char* code, int day, int hour, int status)
{
    return Json {{"id", id}, {"code", code}, {"createTime", inventoryListWholeNoonOf(day, hour)}, {"status", status}};
}

FakeBackOffice::Response wholeListAnswer(const Json& list, int delayMs = 0)
{
    return FakeBackOffice::json(FakeBackOffice::envelope(200, "success", Json {{"list", list}}), delayMs);
}

bool outgoing(const FakeBackOffice::Request& r)
{
    return r.json()["endShopIds"].empty();
}

// Outgoing: A1 (5th, 09:00, on the way), B2 (3rd, complete); incoming: C3 (5th, 15:00, partial), a1 (4th, complete).
FakeBackOffice::Response twoWayAnswer(const FakeBackOffice::Request& r)
{
    if (outgoing(r))
        return wholeListAnswer(Json::array({inventoryListWholeDoc(1, "A1", 5, 9, 1), inventoryListWholeDoc(2, "B2", 3, 12, 3)}));
    return wholeListAnswer(Json::array({inventoryListWholeDoc(3, "C3", 5, 15, 2), inventoryListWholeDoc(4, "a1", 4, 12, 3)}));
}

}  // namespace

class TestInventoryListWhole : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    std::unique_ptr<InventoryWorld> world;
    qint64 now = QDateTime::currentMSecsSinceEpoch() + 3600'000;

    template <const InventoryDocKind& Kind>
    KindController<Kind>* open()
    {
        std::vector<toolkit::RouteEntry> routes {routePage<KindBinding<Kind>, KindView<Kind>>(Kind.route),
                                              blankRoutePage(Kind.detailRoute), blankRoutePage(Kind.editorRoute)};
        world = std::make_unique<InventoryWorld>(server, std::move(routes), QString::fromLatin1(Kind.route));
        return toolkit::find<KindController<Kind>>();
    }
    std::vector<Json> bodies() const { return requestBodies(server, wholePath); }
    static QStringList shown(const InventoryListController* c) { return groupedCodes(c); }
    template <class W>
    W* child(const char* name) const
    {
        return world->page()->findChild<W*>(QString::fromLatin1(name));
    }

private slots:
    void initTestCase()
    {
        installEnglish();
        DoubleTapGuard::clockMs() = [this] { return now; };
        QVERIFY(server.start() > 0);
    }
    void init()
    {
        now += 10'000;
        server.clearScripts();
    }
    void cleanup()
    {
        QVERIFY(testsupport::waitForRequestsToEnd());
        world.reset();
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    // Both directions are asked for, in that order, and merged newest first under their days.
    void twoRequestsMergedNewestFirst()
    {
        server.on("POST", wholePath, twoWayAnswer);
        auto* c = open<twoWayKind>();
        QTRY_VERIFY(!c->isLoading());
        QVERIFY(!c->loadFailed());
        QCOMPARE(bodies().size(), size_t(2));
        QCOMPARE(bodies()[0].dump(), json(R"({"endShopIds":[],"pageNum":1,"pageSize":100,"search":"","setAreaId":3,)"
                                          R"("startShopIds":[7],"status":"","sysTenantId":11})").dump());
        QCOMPARE(bodies()[1]["endShopIds"], Json::array({7}));
        QCOMPARE(bodies()[1]["startShopIds"], Json::array());
        QCOMPARE(shown(c), (QStringList {"#2026-12-05", "C3", "A1", "#2026-12-04", "a1", "#2026-12-03", "B2"}));
        QVERIFY(!c->hasMore());
        QVERIFY(waitFor(c->loadMore()));
        QCOMPARE(bodies().size(), size_t(2));  // nothing more is ever asked for
    }

    // A status choice shows its rows at once, then loads again; a search covers every status, case-sensitive.
    void statusAndSearchOnTheLoadedRows_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("all") << -1 << "" << QStringList {"C3", "A1", "a1", "B2"};
        QTest::newRow("on the way") << 1 << "" << QStringList {"A1"};
        QTest::newRow("complete") << 3 << "" << QStringList {"a1", "B2"};
        QTest::newRow("search ignores the status") << 1 << "3" << QStringList {"C3"};
        QTest::newRow("upper case finds upper case only") << -1 << "A" << QStringList {"A1"};
        QTest::newRow("lower case finds lower case only") << 3 << "a" << QStringList {"a1"};
        QTest::newRow("a leading blank is part of the text") << -1 << " A" << QStringList {};
    }
    void statusAndSearchOnTheLoadedRows()
    {
        QFETCH(int, status);
        QFETCH(QString, search);
        QFETCH(QStringList, rows);
        server.on("POST", wholePath, twoWayAnswer);
        auto* c = open<twoWayKind>();
        QTRY_VERIFY(!c->isLoading());
        server.clearRequests();
        c->chooseStatus(status);
        QVERIFY(c->isLoading());  // it loads again …
        QTRY_VERIFY(!c->isLoading());
        QCOMPARE(bodies().size(), size_t(2));
        QCOMPARE(bodies()[0]["status"], Json(""));  // … but the filter stays on the device
        c->searchController.setText(search);
        QStringList codes;
        for (const QString& entry : shown(c))
            if (!entry.startsWith('#'))
                codes << entry;
        QCOMPARE(codes, rows);
        QCOMPARE(bodies().size(), size_t(2));  // the search asks nothing
        c->searchController.clear();  // the status filter again
        QCOMPARE(c->rowCount(), status == -1 ? 4 : status == 1 ? 1 : 2);
    }

    // A reload while a search text stands shows the status filter's rows until the text changes.
    void reloadShowsTheStatusFilterUntilTheSearchChanges()
    {
        server.on("POST", wholePath, twoWayAnswer);
        auto* c = open<twoWayKind>();
        QTRY_VERIFY(!c->isLoading());
        c->searchController.setText(QStringLiteral("B"));
        QCOMPARE(c->rowCount(), 1);
        QVERIFY(waitFor(c->getList()));
        QCOMPARE(c->rowCount(), 4);
        c->searchController.setText(QStringLiteral("B2"));
        QCOMPARE(shown(c), (QStringList {"#2026-12-03", "B2"}));
    }

    // The second request failing fails the whole load: nothing of the first shows, and it retries while in front.
    void secondRequestFailingFailsTheLoad()
    {
        server.on("POST", wholePath, [](const FakeBackOffice::Request& r) {
            return outgoing(r) ? wholeListAnswer(Json::array({inventoryListWholeDoc(1, "A1", 5, 9, 1)}))
                               : FakeBackOffice::json(FakeBackOffice::envelope(500, "busy"));
        });
        auto* c = open<twoWayKind>();
        QTRY_VERIFY(c->loadFailed());
        QCOMPARE(c->rowCount(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(bodies().size() >= 4, testsupport::waitMs(15000));  // the retry asked both again
        QCOMPARE(bodies()[2]["endShopIds"], Json::array());
    }

    // An unreadable first answer sends no second request; failures of the one-way list do not retry.
    void failuresWithoutRetry_data()
    {
        QTest::addColumn<QString>("list");
        QTest::newRow("list not a list") << R"({})";
        QTest::newRow("createTime as text") << R"([{"id":1,"code":"X","createTime":"1765000000"}])";
        QTest::newRow("service error") << "";
    }
    void failuresWithoutRetry()
    {
        QFETCH(QString, list);
        server.on("POST", wholePath, [list](const FakeBackOffice::Request&) {
            if (list.isEmpty())
                return FakeBackOffice::json(FakeBackOffice::envelope(500, "busy"));
            return wholeListAnswer(Json::parse(list.toStdString()));
        });
        auto* c = open<oneWayKind>();
        QTRY_VERIFY(c->loadFailed());
        QVERIFY(waitUntilQuiet());  // a retry would have been scheduled and sent by now
        QCOMPARE(bodies().size(), size_t(1));
        QVERIFY(!c->isLoading());
    }

    // Rows in answer order: days D5, D4, D5 give D5 (both rows) then D4; the body asks for 100 rows.
    void oneRequestInArrivalOrder()
    {
        server.on("POST", wholePath, [](const FakeBackOffice::Request&) {
            return wholeListAnswer(Json::array({inventoryListWholeDoc(1, "L1", 5, 9, 0), inventoryListWholeDoc(2, "L2", 4, 9, 0), inventoryListWholeDoc(3, "L3", 5, 18, 0)}));
        });
        auto* c = open<oneWayKind>();
        QTRY_VERIFY(!c->isLoading());
        QCOMPARE(bodies().size(), size_t(1));
        QCOMPARE(bodies()[0].dump(), json(R"({"pageNum":1,"pageSize":100,"search":"","setAreaId":3,)"
                                          R"("startShopIds":[7],"status":"","sysTenantId":11})").dump());
        QCOMPARE(shown(c), (QStringList {"#2026-12-05", "L1", "L3", "#2026-12-04", "L2"}));
        QVERIFY(c->groups().groups()[0].day.endsWith(T("周六")));
    }

    // A late answer of the shop the user left changes nothing and leaves no failure.
    void lateAnswerOfAnEarlierShopIsDropped()
    {
        const auto ofFirstShop = [](const FakeBackOffice::Request& r) { return r.json()["startShopIds"][0] == 7; };
        server.on("POST", wholePath, [ofFirstShop](const FakeBackOffice::Request& r) {
            const bool firstShop = ofFirstShop(r);
            return wholeListAnswer(Json::array({inventoryListWholeDoc(firstShop ? 1 : 9, firstShop ? "OLD" : "NEW", 5, 9, 0)}));
        });
        server.hold(wholePath, ofFirstShop);
        auto* c = open<oneWayKind>();
        QTRY_COMPARE(server.heldCount(wholePath), 1);
        c->applyShop(json(R"({"setAreaId":4,"setAreaName":"South","shopId":8,"shopName":"Quay"})"));
        QTRY_VERIFY(!c->isLoading());
        server.release(wholePath);  // the left shop answers last
        QVERIFY(waitUntilQuiet());
        QVERIFY(!c->loadFailed());
        QCOMPARE(shown(c), (QStringList {"#2026-12-05", "NEW"}));
    }

    // The detail's return reloads twice (whatever it gives back); the one-way list reloads nothing.
    void afterTheDetail_data()
    {
        QTest::addColumn<bool>("twoWay");
        QTest::addColumn<int>("asked");
        QTest::newRow("two-way: two reloads of two requests") << true << 4;
        QTest::newRow("one-way: nothing") << false << 0;
    }
    void afterTheDetail()
    {
        QFETCH(bool, twoWay);
        server.on("POST", wholePath, twoWayAnswer);
        InventoryListController* c = twoWay ? static_cast<InventoryListController*>(open<twoWayKind>())
                                            : open<oneWayKind>();
        QTRY_VERIFY(!c->isLoading());
        QVERIFY(world->settled());
        server.clearRequests();
        const QString first = twoWay ? QStringLiteral("C3") : QStringLiteral("A1");  // the first row under the first day
        QWidget* row = nullptr;
        for (QWidget* w : world->page()->findChildren<QWidget*>(QStringLiteral("inventoryDocument")))
            if (w->isVisible() && w->accessibleName().section(QStringLiteral(", "), 0, 0) == first)  // code, then time
                row = w;
        QVERIFY(row);
        QTest::mouseClick(row, Qt::LeftButton);
        QTRY_COMPARE(toolkit::Navigator::instance().currentRoute(), QString::fromLatin1(c->kind.detailRoute));
        const Json args = toolkit::Navigator::instance().arguments().value<Json>();
        if (twoWay)
            QCOMPARE(args.dump(), json(R"({"id":3,"shopDetail":{"setAreaId":3,"setAreaName":"North","shopId":7,"shopName":"Pier"}})").dump());
        else
            QCOMPARE(args.dump(), json(R"({"loseId":1})").dump());
        toolkit::Navigator::instance().back();
        QVERIFY(waitUntilQuiet());  // every reload the return sets off (the second after a pause) has been sent
        QTEST(int(bodies().size()), "asked");
    }

    // As a user: the status menu and the search icon; the icon opens the focused search field, typing
    // narrows the rows, the close icon clears the text and brings the menu back.
    void headAsAUserUsesIt()
    {
        server.on("POST", wholePath, twoWayAnswer);
        auto* c = open<twoWayKind>();
        QTRY_VERIFY(!c->isLoading());
        QVERIFY(world->settled());
        auto* menu = child<toolkit::DropDown>("inventoryStatus");
        QVERIFY(menu && menu->isVisible());
        QCOMPARE(menu->count(), 4);
        QCOMPARE(menu->itemText(0), T("所有类型2"));
        QCOMPARE(menu->itemText(3), T("完成"));
        QCOMPARE(menu->value(), QVariant(InventoryStatusChoice::all));
        world->shot(QStringLiteral("inventory_list_whole_menu"));
        menu->setCurrentIndex(2);
        emit menu->activated(2);
        QCOMPARE(c->statusChoice(), 2);
        QTRY_VERIFY(!c->isLoading());
        QCOMPARE(shown(c), (QStringList {"#2026-12-05", "C3"}));

        auto* cell = child<SearchIconCell>("inventorySearchCell");
        QTest::mouseClick(cell, Qt::LeftButton);
        auto* field = child<toolkit::TextField>("inventorySearch");
        QTRY_VERIFY(field->isVisible());
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClicks(field, QStringLiteral("A"));
        QCOMPARE(shown(c), (QStringList {"#2026-12-05", "A1"}));
        world->shot(QStringLiteral("inventory_list_whole_search"));
        auto* rows = world->page()->findChild<toolkit::ListContainer*>();
        const QList<QLabel*> codes = rows->findChildren<QLabel*>(QStringLiteral("documentCode"));
        bool seen = false;
        for (QLabel* label : codes)
            seen = seen || (label->isVisible() && label->text() == QStringLiteral("A1"));
        QVERIFY(seen);
        QTest::mouseClick(child<QAbstractButton>("inventorySearchClose"), Qt::LeftButton);
        QVERIFY(field->text().isEmpty());
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(shown(c), (QStringList {"#2026-12-05", "C3"}));  // the status filter again
    }

    // The search cell opens the search field by any key that presses a button: Space, Return
    // and Enter; the field then has the keyboard.
    void searchCellOpensByKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void searchCellOpensByKeys()
    {
        QFETCH(int, key);
        server.on("POST", wholePath, twoWayAnswer);
        auto* c = open<twoWayKind>();
        QTRY_VERIFY(!c->isLoading());
        QVERIFY(world->settled());
        auto* cell = child<SearchIconCell>("inventorySearchCell");
        cell->setFocus(Qt::TabFocusReason);
        QVERIFY(cell->hasFocus());
        QTest::keyClick(cell, Qt::Key(key));
        auto* field = child<toolkit::TextField>("inventorySearch");
        QTRY_VERIFY(field && field->isVisible());
        QTRY_VERIFY(field->hasFocus());
    }

    void searchCellDividedFromTheMenu_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    // The head as drawn: a grey line runs down the search cell's side that faces the status
    // menu, on whichever side a mirrored head puts the menu, and none down its far side.
    void searchCellDividedFromTheMenu()
    {
        QFETCH(bool, rightToLeft);
        qApp->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        server.on("POST", wholePath, twoWayAnswer);
        auto* c = open<twoWayKind>();
        QTRY_VERIFY(!c->isLoading());
        QVERIFY(world->settled());
        auto* menu = child<toolkit::DropDown>("inventoryStatus");
        auto* cell = child<SearchIconCell>("inventorySearchCell");
        QWidget* window = cell->window();
        const QImage drawn = window->grab(QRect(cell->mapTo(window, QPoint()), cell->size())).toImage().convertToFormat(QImage::Format_RGB32);
        const bool menuOnTheLeft = menu->mapTo(world->page(), QPoint()).x() < cell->mapTo(world->page(), QPoint()).x();
        QCOMPARE(menuOnTheLeft, !rightToLeft);
        // A column holds the line where most of its pixels are grey (the title bar's shadow
        // greys the top few of every column).
        auto lineDown = [&drawn](int x) {
            int grey = 0;
            for (int y = 0; y < drawn.height(); ++y)
                grey += qGray(drawn.pixel(x, y)) < 240 ? 1 : 0;
            return grey > drawn.height() * 2 / 3;
        };
        const int nearMenu = menuOnTheLeft ? 0 : drawn.width() - 1;
        const int farSide = menuOnTheLeft ? drawn.width() - 1 : 0;
        QVERIFY2(lineDown(nearMenu), "no divider between the menu and the search cell");
        QVERIFY2(!lineDown(farSide), "the divider is drawn on the cell's far side");
    }
};

QTEST_MAIN(TestInventoryListWhole)
#include "tst_inventory_list_whole.moc"
