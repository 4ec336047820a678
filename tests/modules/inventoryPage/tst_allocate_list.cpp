/*
 * Runs the transfer list of the inventory pages against a scripted back office and compares what
 * it shows and what it asks for. Each load sends two requests to one path, one per direction, so
 * the handlers here tell them apart by which shop id list in the body is empty. A test scripts the
 * server first and then builds a world around it, because building the world opens the page and
 * starts the loading. The server is shared by all tests, while the world is made anew by each and
 * taken down in cleanup. The last test drives real clicks on the demo data instead of calling the
 * controller.
 */
#include "AllocateTestWorld.h"
#include "modules/inventoryPage/inventroy/InventroyBinding.h"
#include "modules/inventoryPage/inventroy/InventroyView.h"
#include "toolkit/DropDown.h"
#include "toolkit/ListContainer.h"
#include "widget/QuantityField.h"

#include <QToolButton>

using namespace allocatetest;
using namespace inventorytest;
using namespace inventorytest::ui;
using namespace testsupport;

namespace {

const std::string allocateListPath = "/m/app/stockInOut/list";

// An answer of the list request: the shop's transfers of one direction.
FakeBackOffice::Response allocateListAnswer(const Json& rows, int delayMs = 0)
{
    // The total repeats the number of rows given, so an answer never promises more rows than it
    // carries.
    return FakeBackOffice::json(FakeBackOffice::envelope(200, "ok", Json {{"list", rows}, {"total", rows.size()}}), delayMs);
}

// createTime is a number of seconds since 1970: 1700000000 is 2023-11-14 22:13:20 in UTC. The
// failure cases below send it as text, which counts as unreadable.
Json row(long long id, const char* code, int status, long long createTime)
{
    return Json {{"id", id}, {"code", code}, {"status", status}, {"createTime", createTime}};
}

// Outgoing: DB1 (on the way) and DB3 (complete); incoming: DB2 (partly) on the same day and DB4 a day later.
void scriptBothWays(FakeBackOffice& server)
{
    server.on("POST", allocateListPath, [](const FakeBackOffice::Request& r) {
        const Json body = r.json();
        // A filled startShopIds means the shop is the sender. The status in the body is not looked
        // at, so any narrowing by status seen in a test is done by the list itself.
        if (!body["startShopIds"].empty())
            return allocateListAnswer(Json::array({row(1, "DB1", 1, 1700000000), row(3, "DB3", 3, 1699990000)}));
        // db4 differs from the rest in two ways the filter cases need: its code is lower-case and
        // its status 9 has no filter case of its own.
        return allocateListAnswer(Json::array({row(2, "DB2", 2, 1700003600), row(4, "db4", 9, 1700090000)}));
    });
}

}  // namespace

class TestAllocateList : public QObject {
    Q_OBJECT
private:
    // The world is built on a reference to the server, so the server must be declared first:
    // members are destroyed in reverse order and the world has to go before it.
    FakeBackOffice server;
    std::unique_ptr<InventoryWorld> world;

    // Looks the controller up on each call instead of keeping a pointer, since every test has a
    // world of its own and the walk through the demo reaches the list only after a click.
    AllocateController* c() { return toolkit::find<AllocateController>(); }
    // Builds the world at the given route and, for the list itself, returns after the first load
    // has ended, failed or not. From another route there is no list to wait for and the result is
    // null.
    AllocateController* open(const char* first = "/allocate")
    {
        std::vector<toolkit::RouteEntry> routes = allocateRoutes();
        routes.push_back(routePage<InventroyBinding, InventroyView>("/inventroy"));
        world = std::make_unique<InventoryWorld>(server, routes, QString::fromLatin1(first), shop(7));
        if (QLatin1String(first) != QLatin1String("/allocate"))
            return nullptr;
        // The lambda is needed because QTRY_VERIFY returns without a value on failure, which would
        // not compile in a function returning a pointer. After a timeout the test is marked
        // failed, but open still goes on to its return.
        [&] { QTRY_VERIFY(!c()->isLoading()); }();
        return c();
    }
    // Codes shown, day headers as "#<day>".
    QStringList shownCodes()
    {
        QStringList out;
        // Headers and transfers share one run of entries. A negative row marks a header, and its
        // day is cut to ten characters, as in 2023-11-14.
        const auto& groups = c()->groups();
        for (int i = 0; i < groups.size(); ++i)
            out << (groups.entry(i).row < 0 ? QStringLiteral("#") + groups.groupOf(i).day.left(10) : groups.rowAt(i).code);
        return out;
    }

private slots:
    void initTestCase()
    {
        installEnglish();
        // The day headers depend on the zone: 1700003600 is 23:13 on 14 November in UTC, but one
        // hour further east it would already fall on the 15th.
        useTimeZone("UTC");
        QVERIFY(server.start() > 0);
    }
    void init()
    {
        // Clearing comes before the demo is installed, or it would take the demo's answers away
        // too. A test adds its own script after this, for the paths it wants to answer itself.
        server.clearScripts();
        installDemo(server);
    }
    void cleanup()
    {
        // Waits before the world goes, so that no answer comes in for a page already taken down or
        // is counted in the next test.
        QVERIFY(testsupport::waitForRequestsToEnd());
        world.reset();
    }

    // Outgoing first, then incoming with the shop ids swapped; merged newest first under their days.
    void bothDirectionsMergedNewestFirst()
    {
        scriptBothWays(server);
        open();
        const auto sent = server.requestsTo(allocateListPath);
        QCOMPARE(sent.size(), size_t(2));
        // The bodies are compared as text, so the order of the keys and the form of the values
        // count too: shop ids are numbers in a list, and no chosen status is an empty string.
        QCOMPARE(sent[0].body, std::string(R"({"endShopIds":[],"pageNum":1,"pageSize":100,"search":"","setAreaId":3,)"
                                           R"("startShopIds":[7],"status":"","sysTenantId":11})"));
        QCOMPARE(sent[1].body, std::string(R"({"endShopIds":[7],"pageNum":1,"pageSize":100,"search":"","setAreaId":3,)"
                                           R"("startShopIds":[],"status":"","sysTenantId":11})"));
        // By createTime the order is 1700090000, 1700003600, 1700000000, 1699990000. The first
        // answer holds the last two and the second the first two, so the list has to sort across
        // both.
        QCOMPARE(shownCodes(), (QStringList {"#2023-11-15", "db4", "#2023-11-14", "DB2", "DB1", "DB3"}));
    }

    // The add button is the list's own 40-unit add picture, not the round button of other lists
    // nor the goods editor's picture.
    void addButtonDrawsItsOwnPicture()
    {
        scriptBothWays(server);
        open();
        QVERIFY(world->settled());
        auto* add = shown<QPushButton>("inventoryAdd");
        QVERIFY(add);
        QCOMPARE(add->iconSize(), QSize(toolkit::scaledWidth(40), toolkit::scaledWidth(40)));
        const int edge = toolkit::scaledWidth(40);
        const double own = pictureDistance(add, QStringLiteral("images/3.0x/icon_refund_add3x.png"), edge);
        const double other = pictureDistance(add, QStringLiteral("images/3.0x/good_add3x.png"), edge);
        // Two conditions: the button must be close to its own picture and at least twice as far
        // from the other. A distance of 6 against 8 fails, as the pictures would then hardly be
        // told apart.
        QVERIFY2(own < 10 && own * 2 < other, qPrintable(QStringLiteral("%1 against %2").arg(own).arg(other)));
    }

    // The status menu filters the loaded transfers at once and loads again; a search looks at
    // every status, case-sensitively.
    void statusFilterAndSearch_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("on the way") << 1 << "" << QStringList {"#2023-11-14", "DB1"};
        QTest::newRow("partly: status 2, not 3") << 2 << "" << QStringList {"#2023-11-14", "DB2"};
        QTest::newRow("complete") << 3 << "" << QStringList {"#2023-11-14", "DB3"};
        QTest::newRow("all: a status of its own too") << -1 << "" << QStringList {"#2023-11-15", "db4", "#2023-11-14", "DB2", "DB1", "DB3"};
        // Status 1 alone would leave DB1, yet the search also finds DB2 and DB3; db4 stays out
        // because of its case.
        QTest::newRow("search over every status") << 1 << "DB" << QStringList {"#2023-11-14", "DB2", "DB1", "DB3"};
        QTest::newRow("search is case-sensitive") << -1 << "db" << QStringList {"#2023-11-15", "db4"};
    }
    void statusFilterAndSearch()
    {
        QFETCH(int, status);
        QFETCH(QString, search);
        scriptBothWays(server);
        open();
        // Drops the two requests of the opening, so the two counted next belong to the choice of
        // status.
        server.clearRequests();
        c()->chooseStatus(status);
        QTRY_COMPARE(server.requestsTo(allocateListPath).size(), size_t(2));  // the choice loads again
        QTRY_VERIFY(!c()->isLoading());
        if (!search.isEmpty()) {
            c()->openSearch();
            c()->searchController.setText(search);
        }
        // Nothing is waited for after the text is set, so the search has to work at once on the
        // rows already loaded.
        QTEST(shownCodes(), "codes");
    }

    // A slow answer for the first shop does not reach the list once another shop is chosen.
    void aLateAnswerOfAnotherShopIsDropped()
    {
        const auto ofShopSeven = [](const FakeBackOffice::Request& r) {
            const Json body = r.json();
            // The shop's id stands in whichever list is filled, so this recognises requests of
            // both directions.
            const Json& shops = body["startShopIds"].empty() ? body["endShopIds"] : body["startShopIds"];
            return shops.at(0) == 7;
        };
        server.on("POST", allocateListPath, [ofShopSeven](const FakeBackOffice::Request& r) {
            if (ofShopSeven(r))
                return allocateListAnswer(Json::array({row(70, "PIER", 1, 1700000000)}));
            return allocateListAnswer(Json::array({row(30, "QUAY", 1, 1700000000)}));
        });
        // Holds back the answers for shop 7 only; those for shop 3 go out at once and can overtake
        // them.
        server.hold(allocateListPath, ofShopSeven);
        // open is not used here: it waits for the loading to end, which cannot happen while the
        // answer is held.
        std::vector<toolkit::RouteEntry> routes = allocateRoutes();
        world = std::make_unique<InventoryWorld>(server, routes, QStringLiteral("/allocate"), shop(7));
        QTRY_COMPARE(server.heldCount(allocateListPath), 1);  // the second request waits for the first answer
        c()->applyShop(shop(3));
        QTRY_VERIFY(!c()->isLoading());
        // QUAY comes twice because the script gives the same row for both directions, and the list
        // keeps both although their ids are equal.
        QCOMPARE(shownCodes(), (QStringList {"#2023-11-14", "QUAY", "QUAY"}));
        server.release(allocateListPath);  // shop 7's answer leaves only now
        QTRY_COMPARE(server.heldCount(allocateListPath), 0);
        // The released answer has to arrive completely before the list is compared again, or the
        // check would pass merely by being early.
        QVERIFY(waitForRequestsToEnd());
        QCOMPARE(shownCodes(), (QStringList {"#2023-11-14", "QUAY", "QUAY"}));
        QCOMPARE(ScreenWorld::home()->saleShop["shopId"], Json(3));
    }

    // A failure of either request fails the whole load (no toast) and retries while the list is in
    // front, an answer that cannot be read as well (no list among them: it is no empty list).
    void failedLoadRetries_data()
    {
        QTest::addColumn<bool>("incomingFails");
        QTest::addColumn<Json>("failure");
        QTest::newRow("outgoing refused") << false << FakeBackOffice::envelope(500, "no");
        QTest::newRow("incoming refused") << true << FakeBackOffice::envelope(500, "no");
        QTest::newRow("createTime as text") << true << FakeBackOffice::envelope(200, "ok", json(R"({"list":[{"id":1,"code":"X","createTime":"1700000000"}]})"));
        QTest::newRow("list not a list") << false << FakeBackOffice::envelope(200, "ok", json(R"({"list":{}})"));
        QTest::newRow("outgoing without a list") << false << FakeBackOffice::envelope(200, "ok", Json::object());
        QTest::newRow("incoming list null") << true << FakeBackOffice::envelope(200, "ok", json(R"({"list":null})"));
    }
    void failedLoadRetries()
    {
        QFETCH(bool, incomingFails);
        QFETCH(Json, failure);
        // One failure in store: the first matching request takes the counter from 1 to 0 and
        // fails, later ones find 0 or less and succeed. The handler shares ownership, as it is
        // kept by the server.
        auto failures = std::make_shared<std::atomic<int>>(1);
        server.on("POST", allocateListPath, [incomingFails, failure, failures](const FakeBackOffice::Request& r) {
            const bool incoming = r.json()["startShopIds"].empty();
            // The direction is tested first, so a request of the other direction does not use up
            // the failure.
            if (incoming == incomingFails && failures->fetch_sub(1) > 0)
                return FakeBackOffice::json(failure);
            return allocateListAnswer(Json::array({row(incoming ? 2 : 1, incoming ? "IN" : "OUT", 1, 1700000000)}));
        });
        open();
        QVERIFY(c()->loadFailed());
        QCOMPARE(world->toast(), QString());
        // Nothing is called in between, so the second load is started by the list on its own.
        QTRY_VERIFY(!c()->loadFailed() && !c()->isLoading());
        // Both rows have the same createTime, so this also fixes the order of a tie: outgoing
        // before incoming.
        QCOMPARE(shownCodes(), (QStringList {"#2023-11-14", "OUT", "IN"}));
    }

    // Back from the detail, even without a result, loads twice; the editor only with a result.
    void reloadsAfterDetailAndEditor()
    {
        scriptBothWays(server);
        open();
        server.clearRequests();
        toolkit::Navigator::instance().toNamed(QStringLiteral("/allocate-detail"),
                                               QVariant::fromValue(Json {{"id", 1}, {"shopDetail", shop(7)}}))
            .then(c(), [list = c()](const QVariant&) { list->afterDetail(); });
        QTRY_COMPARE(world->screen.route(), QStringLiteral("/allocate-detail"));
        toolkit::Navigator::instance().back();
        // Four requests are two loads of two directions each.
        QTRY_COMPARE(server.requestsTo(allocateListPath).size(), size_t(4));
        server.clearRequests();
        c()->afterEditor(QVariant());
        QVERIFY(waitUntilQuiet());  // a reload it had started would have been sent by now
        QCOMPARE(server.requestsTo(allocateListPath).size(), size_t(0));
        c()->afterEditor(QStringLiteral("refreshData"));
        QTRY_COMPARE(server.requestsTo(allocateListPath).size(), size_t(4));
    }

    // A new user opens the transfers from the inventory index and walks through them on the demo.
    void walkThroughTheDemoAsAUser()
    {
        open("/inventroy");
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<toolkit::ListContainer>("inventoryTiles") && shown<toolkit::ListContainer>("inventoryTiles")->rowWidget(1));
        QVERIFY(clickRow("inventoryTiles", 1));
        QCOMPARE(world->screen.route(), QStringLiteral("/allocate"));
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<toolkit::ListContainer>("pagedList") && shown<toolkit::ListContainer>("pagedList")->rowWidget(2));
        auto* list = shown<toolkit::ListContainer>("pagedList");
        QVERIFY(list->viewport()->rect().contains(list->rowWidget(1)->geometry()));
        QVERIFY(textsFit(world->page()));
        world->shot(QStringLiteral("allocate"));

        // The first transfer this shop can receive: its detail, then a receipt of one piece.
        bool received = false;
        // Entry 0 is the header of the first day. The list is looked up again in each round, so no
        // pointer from before a visit to the detail is used.
        for (int entry = 1; entry < 12 && !received; ++entry) {
            list = shown<toolkit::ListContainer>("pagedList");
            if (c()->groups().entry(entry).row < 0 || c()->groups().rowAt(entry).status == 3)
                continue;  // a day header, or a transfer with nothing left to receive
            // The row is scrolled to first and its widget waited for, because a row outside the
            // view may have none to click.
            list->scrollToRow(entry);
            QTRY_VERIFY(list->rowWidget(entry));
            QVERIFY(clickRow("pagedList", entry));
            QCOMPARE(world->screen.route(), QStringLiteral("/allocate-detail"));
            QVERIFY(world->settled());
            QTRY_VERIFY(shown<QLabel>("documentCode"));
            if (!shown("allocateReceive")) {
                toolkit::Navigator::instance().back();
                // Coming back from the detail loads the list again, and the next round reads its
                // groups.
                QTRY_VERIFY(!c()->isLoading());
                QVERIFY(world->settled());
                continue;
            }
            QVERIFY(textsFit(world->page()));
            world->shot(QStringLiteral("allocate-detail-demo"));
            // Counted before receiving, so that the end can ask for exactly one receipt more,
            // whatever the demo already holds.
            const int receipts = world->page()->findChildren<QWidget*>(QStringLiteral("allocateReceipt")).size();
            QTest::mouseClick(shown<QPushButton>("allocateReceive"), Qt::LeftButton);
            QCOMPARE(world->screen.route(), QStringLiteral("/allocate-accept"));
            QVERIFY(world->settled());
            QTRY_VERIFY(!world->page()->findChildren<QuantityField*>().isEmpty());
            auto* field = world->page()->findChildren<QuantityField*>().at(0);
            // Half a unit goes into the first line and the other fields stay untouched, which is
            // enough for a receipt to be saved.
            QTest::keyClicks(field, QStringLiteral("0.5"));
            QVERIFY(textsFit(world->page()));
            world->shot(QStringLiteral("allocate-accept"));
            QTest::mouseClick(shown<QPushButton>("cappedSave"), Qt::LeftButton);
            QTRY_VERIFY(dialogButton("dialogConfirm"));
            QTest::mouseClick(dialogButton("dialogConfirm"), Qt::LeftButton);
            QTRY_COMPARE(world->screen.route(), QStringLiteral("/allocate-detail"));
            QTRY_COMPARE(world->page()->findChildren<QWidget*>(QStringLiteral("allocateReceipt")).size(), receipts + 1);
            received = true;
        }
        // Without this the test would pass when none of the entries tried offers receiving.
        QVERIFY(received);
    }
};

// Supplies main with the application object and runs the private slots. The include after it
// brings the class's meta-object code, needed because Q_OBJECT stands in a source file.
QTEST_MAIN(TestAllocateList)
#include "tst_allocate_list.moc"
