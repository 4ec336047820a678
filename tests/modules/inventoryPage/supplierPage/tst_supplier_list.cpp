/*
 * Runs the supplier list page against a scripted fake back office and checks what is requested,
 * which rows the controller keeps and what reaches the screen. A case scripts its answers first
 * and then calls open(), since opening the page already sends the first request. It waits for the
 * controller to stop loading before it reads the recorded requests, the rows or the widgets. One
 * server serves the whole run, while its scripts are cleared before a case and the page's world is
 * dropped after it.
 */
#include "../InventoryTestWorld.h"
#include "SupplierTestWorld.h"
#include "DemoSuppliers.h"
#include "modules/inventoryPage/supplierPage/SupplierRouteArgs.h"
#include "modules/inventoryPage/supplierPage/supplier/SupplierBinding.h"
#include "modules/inventoryPage/supplierPage/supplier/SupplierController.h"
#include "modules/inventoryPage/supplierPage/supplier/SupplierView.h"
#include "support/AccessibleItems.h"
#include "support/DrawnText.h"
#include "toolkit/ListContainer.h"
#include "toolkit/TextField.h"

using namespace inventorytest;
using namespace testsupport;
using suppliertest::listPath;

namespace {

Json supplier(long long id)
{
    // The explicit null for email is deliberate input: a row carrying it must still load as an
    // ordinary supplier.
    return Json {{"id", id}, {"name", "Supplier " + std::to_string(id)}, {"contact", "Ada"}, {"telephone", "123"}, {"email", nullptr}};
}

// Suppliers firstId .. firstId + count - 1.
Json suppliers(long long firstId, int count)
{
    // Starting from Json::array() makes a count of 0 come out as [] and not as null, so a page
    // past the end still answers with a list.
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(supplier(firstId + i));
    return list;
}

// Wraps rows and total in a successful envelope. The total is passed separately from the rows, so
// a case can claim more suppliers than one answer carries.
FakeBackOffice::Response supplierListAnswer(const Json& list, long long total, int delayMs = 0)
{
    return FakeBackOffice::json(FakeBackOffice::envelope(200, "success", Json {{"list", list}, {"total", total}}), delayMs);
}

// The rows of page n of `total` suppliers with ids 1, 2, ...
FakeBackOffice::Response pageOf(const FakeBackOffice::Request& r, long long total)
{
    // Both at() and stoll throw if the page number is absent or not numeric, so this script only
    // suits requests that carry one.
    const long long pageNum = std::stoll(r.params.at("pageNum"));
    // The page size is fixed at 20 here, whatever pageSize the request names;
    // firstPageQueryAndRowsOnScreen checks that the page really asks for 20.
    const long long first = (pageNum - 1) * 20 + 1;
    // Clamping covers the short last page and pages past it. With a total of 45, page 3 starts at
    // 41 and gets 5 rows; page 4 starts at 61, where 45 - 61 + 1 = -15 becomes 0 rows.
    return supplierListAnswer(suppliers(first, int(std::clamp<long long>(total - first + 1, 0, 20))), total);
}

}  // namespace

class TestSupplierList : public QObject {
    Q_OBJECT
private:
    // Declared before the world that is built on it, so it is also destroyed after it.
    FakeBackOffice server;
    std::unique_ptr<InventoryWorld> world;

    // Looks the controller up on each call and keeps no pointer, because every case opens a new
    // world. Call it only after open().
    SupplierController* c() { return toolkit::find<SupplierController>(); }
    void open()
    {
        // Only the list is a real page. The add and detail routes are blank, so cases can navigate
        // to them and read the arguments passed without loading those screens.
        world = std::make_unique<InventoryWorld>(
            server,
            std::vector<toolkit::RouteEntry> {routePage<SupplierBinding, SupplierView>("/supplier"), blankRoutePage("/supplier-add"),
                                           blankRoutePage("/supplier-detail")},
            QStringLiteral("/supplier"));
    }
    // The requests recorded for the list path since they were last cleared, as a copy: a later
    // request does not show up in a result already taken.
    std::vector<FakeBackOffice::Request> asked() const { return server.requestsTo(listPath); }
    QStringList shownNames()
    {
        // Names in the order the list shows them; a supplier without a name gives an empty string,
        // so positions still match the rows.
        QStringList out;
        for (const SupplierDTO& s : c()->shownSuppliers())
            out << s.name.value_or(QString());
        return out;
    }
    toolkit::TextField* searchField() { return world->screen.find<toolkit::TextField>("supplierSearch"); }

private slots:
    void initTestCase()
    {
        installEnglish();
        QVERIFY(server.start() > 0);
    }
    // Scripts capture values of their own case, so none may stay behind to answer the next one.
    void init() { server.clearScripts(); }
    void cleanup()
    {
        testsupport::waitForRequestsToEnd();  // no late answer of this case lands in the next one
        world.reset();
    }

    void firstPageQueryAndRowsOnScreen()
    {
        server.on("GET", listPath, [](const FakeBackOffice::Request& r) { return pageOf(r, 3); });
        open();
        QTRY_VERIFY(!c()->isLoading());
        const auto requests = asked();
        QCOMPARE(requests.size(), size_t(1));
        const auto& params = requests[0].params;
        QCOMPARE(params.at("pageNum"), std::string("1"));
        QCOMPARE(params.at("pageSize"), std::string("20"));
        QCOMPARE(params.at("search"), std::string(""));
        QCOMPARE(params.at("sysTenantId"), std::string("11"));
        QVERIFY(world->settled());
        auto* list = world->screen.find<toolkit::ListContainer>("pagedList");
        QVERIFY(list);
        // Three suppliers are few enough to be in sight together, so each row must have a visible
        // widget lying wholly inside the viewport.
        for (int row = 0; row < 3; ++row) {
            auto* widget = qobject_cast<SupplierRow*>(list->rowWidget(row));
            QVERIFY(widget);
            QVERIFY(widget->isVisible());
            QCOMPARE(widget->name(), QStringLiteral("Supplier %1").arg(row + 1));
            // The name has to leave at least 80 pixels of the row's width free, so it is shown
            // without being shortened.
            QVERIFY(widget->fontMetrics().horizontalAdvance(widget->name()) < widget->width() - 80);
            QVERIFY(list->viewport()->rect().contains(widget->geometry()));
        }
        world->shot(QStringLiteral("supplier-list"));
    }

    void pagesStopAtTheTotal()
    {
        server.on("GET", listPath, [](const FakeBackOffice::Request& r) { return pageOf(r, 45); });
        open();
        QTRY_VERIFY(!c()->isLoading());
        // Four calls for only two remaining pages: the first two fetch pages 2 and 3, the other
        // two must finish without sending anything.
        for (int i = 0; i < 4; ++i)
            QVERIFY(waitFor(c()->loadMore()));
        QStringList pages;
        for (const auto& r : asked())
            pages << QString::fromStdString(r.params.at("pageNum") + "/" + r.params.at("pageSize"));
        QCOMPARE(pages, (QStringList {"1/20", "2/20", "3/20"}));
        QCOMPARE(int(c()->shownSuppliers().size()), 45);
    }

    void aRepeatedSupplierIsAddedOnce()
    {
        server.on("GET", listPath, [](const FakeBackOffice::Request& r) {
            const bool first = r.params.at("pageNum") == "1";
            // The second page repeats 19 and 20 (a supplier added meanwhile moved them down).
            return supplierListAnswer(first ? suppliers(1, 20) : suppliers(19, 5), 45);
        });
        open();
        QTRY_VERIFY(!c()->isLoading());
        QVERIFY(waitFor(c()->loadMore()));
        // 20 rows plus 5, less the repeated 19 and 20, leaves 23. The repeats keep their first
        // position, as the names from index 18 on show.
        QCOMPARE(int(c()->shownSuppliers().size()), 23);
        QCOMPARE(shownNames().mid(18), (QStringList {"Supplier 19", "Supplier 20", "Supplier 21", "Supplier 22", "Supplier 23"}));
    }

    void typedSearchIsSentOnceAsTyped()
    {
        server.on("GET", listPath, [](const FakeBackOffice::Request& r) { return pageOf(r, 2); });
        open();
        QTRY_VERIFY(!c()->isLoading());
        QVERIFY(world->settled());
        // Drops the request made on opening, so the counts below are about the typed search alone.
        server.clearRequests();
        auto* field = searchField();
        QVERIFY(field);
        field->setFocus();
        // The debounce time is moved by hand from here on, so the 400 ms limit can be tested to
        // the millisecond however slow the machine is.
        DebounceClock clock;
        // The spaces matter: the search has to go out untrimmed, with both leading blanks and the
        // trailing one.
        for (QChar key : QStringLiteral("  ab ")) {
            QTest::keyClicks(field, QString(key));
            // This also runs after the last key, so 40 ms of the quiet time have already passed
            // when the loop ends.
            clock.now += 40;  // the user's pace
        }
        clock.now += 359;  // 399 ms after the last key: still within the quiet time
        QVERIFY(waitForRequestsToEnd());
        QVERIFY(asked().empty());
        clock.now += 1;  // 400 ms after the last change
        QTRY_VERIFY(!asked().empty());
        QVERIFY(waitUntilQuiet());  // no second search follows
        QCOMPARE(asked().size(), size_t(1));
        QCOMPARE(asked()[0].params.at("search"), std::string("  ab "));
        QCOMPARE(asked()[0].params.at("pageNum"), std::string("1"));
    }

    void lateAnswerOfAnEarlierSearchIsDropped_data()
    {
        // The two rows need different checks at the end: late rows would replace the names shown,
        // a late failure would set the failed state or start a retry.
        QTest::addColumn<int>("lateCode");
        QTest::newRow("late rows") << 200;
        QTest::newRow("late failure") << 500;
    }
    void lateAnswerOfAnEarlierSearchIsDropped()
    {
        QFETCH(int, lateCode);
        server.on("GET", listPath, [lateCode](const FakeBackOffice::Request& r) {
            if (r.params.at("search").empty())
                return lateCode == 200 ? supplierListAnswer(suppliers(1, 3), 3)
                                       : FakeBackOffice::json(FakeBackOffice::envelope(lateCode, "busy"));
            return supplierListAnswer(suppliers(9, 1), 1);
        });
        // Set before open() so that the very first request, whose search is empty, is caught. The
        // later search for "S" does not match and is answered at once.
        server.hold(listPath, [](const FakeBackOffice::Request& r) { return r.params.at("search").empty(); });
        open();
        QTRY_COMPARE(server.heldCount(listPath), 1);
        // Set on the text controller directly, without key presses; the debounce runs in real time
        // here, hence the long timeout below.
        c()->searchController.setText(QStringLiteral("S"));
        // Two requests: the held one from opening and the search for "S".
        QTRY_VERIFY_WITH_TIMEOUT(asked().size() == 2, testsupport::waitMs(20000));
        QTRY_VERIFY(!c()->isLoading());
        server.release(listPath);  // the earlier search answers last
        QVERIFY(waitUntilQuiet());  // its answer has come, and a retry would have followed it
        QVERIFY(!c()->loadFailed());
        QCOMPARE(asked().size(), size_t(2));
        QCOMPARE(shownNames(), (QStringList {"Supplier 9"}));
    }

    void failedFirstPageRetriesWhileCurrent()
    {
        server.on("GET", listPath, [](const FakeBackOffice::Request&) {
            return FakeBackOffice::json(FakeBackOffice::envelope(500, "busy"));
        });
        open();
        QTRY_VERIFY(c()->loadFailed());
        QTRY_VERIFY(world->screen.find<QWidget>("loadRetryIcon"));
        // Three requests mean the first load and at least two retries, which shows that retrying
        // goes on and does not stop after one attempt.
        QTRY_VERIFY_WITH_TIMEOUT(asked().size() >= 3, testsupport::waitMs(15000));  // every 300 ms in tests (3 s in the app)
        for (const auto& r : asked())
            QCOMPARE(r.params.at("pageNum"), std::string("1"));
        toolkit::Navigator::instance().toNamed(QStringLiteral("/supplier-add"));
        QVERIFY(testsupport::waitForRequestsToEnd());  // the poll under way when leaving has come back
        // Counted only after the running request has ended, so that one is not mistaken for a
        // retry sent after leaving.
        const size_t afterLeaving = asked().size();
        QVERIFY(waitUntilQuiet());  // a retry already scheduled has come due: the poll has stopped
        QCOMPARE(asked().size(), afterLeaving);
    }

    void malformedFirstPageFailsWithoutRetry_data()
    {
        QTest::addColumn<QString>("data");
        QTest::newRow("no total") << R"({"list":[]})";
        // 3.0 parses as a floating-point number, and a whole value is not enough: the total has to
        // be written as an integer.
        QTest::newRow("total with a point") << R"({"list":[],"total":3.0})";
        QTest::newRow("a row that is no map") << R"({"list":[7],"total":1})";
        QTest::newRow("a name that is a number") << R"({"list":[{"id":1,"name":5}],"total":1})";
        QTest::newRow("no data") << R"(null)";
    }
    void malformedFirstPageFailsWithoutRetry()
    {
        QFETCH(QString, data);
        // The envelope itself reports success with code 200; only its data is malformed. That
        // separates this case from the 500 answer, which is retried.
        const Json body = FakeBackOffice::envelope(200, "success", Json::parse(data.toStdString()));
        server.on("GET", listPath, [body](const FakeBackOffice::Request&) { return FakeBackOffice::json(body); });
        open();
        QTRY_VERIFY(c()->loadFailed());
        QVERIFY(!c()->isLoading());
        QVERIFY(waitUntilQuiet());  // a retry would have been scheduled and sent by now
        QCOMPARE(asked().size(), size_t(1));
        QVERIFY(world->screen.find<QWidget>("loadRetryIcon"));
    }

    void aFailedFurtherPageIsAskedAgain()
    {
        int pageTwoAsked = 0;
        server.on("GET", listPath, [&pageTwoAsked](const FakeBackOffice::Request& r) {
            // The count goes up only for page 2, because && skips the right side for other pages.
            // The first request for page 2 therefore fails and later ones succeed.
            if (r.params.at("pageNum") == "2" && pageTwoAsked++ == 0)
                return FakeBackOffice::json(FakeBackOffice::envelope(500, "busy"));
            return pageOf(r, 30);
        });
        open();
        QTRY_VERIFY(!c()->isLoading());
        QVERIFY(waitFor(c()->loadMore()));
        // A failed further page leaves the page number at 1 and the 20 rows in place, and does not
        // count as a failed load. The next loadMore() thus asks for page 2 again and adds
        // suppliers 21 to 30.
        QCOMPARE(c()->pageNum(), 1);
        QVERIFY(!c()->loadFailed());
        QCOMPARE(int(c()->shownSuppliers().size()), 20);
        QVERIFY(waitFor(c()->loadMore()));
        QCOMPARE(asked().back().params.at("pageNum"), std::string("2"));
        QCOMPARE(int(c()->shownSuppliers().size()), 30);
    }

    // The demo's suppliers page through the real list as the demo shows them.
    void demoSuppliersLoadInThreePages()
    {
        DemoSuppliers::install(server);
        open();
        QTRY_VERIFY(!c()->isLoading());
        QCOMPARE(c()->total(), 60LL);
        // With 60 suppliers this loads twice: 1 * 20 and 2 * 20 are below 60, 3 * 20 is not.
        // Together with the first page that makes the three requests counted below.
        while (c()->pageNum() * 20 < c()->total())
            QVERIFY(waitFor(c()->loadMore()));
        QCOMPARE(int(c()->shownSuppliers().size()), 60);
        QCOMPARE(asked().size(), size_t(3));
        c()->searchController.setText(QStringLiteral("dairy"));
        // The fourth request is the search; the three before it were the pages.
        QTRY_VERIFY_WITH_TIMEOUT(asked().size() == 4, testsupport::waitMs(15000));
        QTRY_VERIFY(!c()->isLoading());
        QVERIFY(!shownNames().isEmpty());
        // The comparison is case-sensitive, so the lower-case search has matched names written
        // with a capital.
        for (const QString& name : shownNames())
            QVERIFY(name.contains(QStringLiteral("Dairy")));
    }

    // An answer far longer than the page asked for: every row is kept, the last one can be
    // reached with the keys, is drawn and is read, while only the rows in sight have widgets.
    void anAnswerFarLongerThanAPageIsShownWhole()
    {
        constexpr int rows = 30000;
        Json list = suppliers(1, rows);
        list.push_back(supplier(1));  // a repeat within the answer is still added once
        // Built once outside the handler, so the 30001 rows are not assembled again for a request.
        const FakeBackOffice::Response answer = supplierListAnswer(list, rows);
        server.on("GET", listPath, [answer](const FakeBackOffice::Request&) { return answer; });
        open();
        QTRY_VERIFY_WITH_TIMEOUT(!c()->isLoading(), testsupport::waitMs(60000));
        QVERIFY(!c()->loadFailed());
        QCOMPARE(int(c()->shownSuppliers().size()), rows);
        QVERIFY(world->settled());
        auto* shown = world->screen.find<toolkit::ListContainer>("pagedList");
        QVERIFY(shown);
        QCOMPARE(shown->rowCount(), rows);
        shown->setFocus();
        QTest::keyClick(shown, Qt::Key_End);
        // Row indexes start at 0, so the last of 30000 rows is 29999.
        QTRY_COMPARE(shown->currentRow(), rows - 1);
        const QString last = QStringLiteral("Supplier %1").arg(rows);
        QCOMPARE(selectedItemNames(QAccessible::queryAccessibleInterface(shown)), QStringList {last});
        auto* row = qobject_cast<SupplierRow*>(shown->rowWidget(rows - 1));
        QVERIFY(row);
        QVERIFY(shown->viewport()->rect().contains(row->geometry()));
        testsupport::flushLayouts();
        // The name as drawn, read between the grey square in front of it and the keyboard's ring
        // around the row.
        const int textFrom = toolkit::scaledWidth(16) + toolkit::scaledWidth(30) + 2;
        // In viewport coordinates, since the viewport is what gets grabbed. The 4 pixels taken off
        // at the top, bottom and right keep the ring out of the picture.
        const QRect nameBox(row->x() + textFrom, row->y() + 4, row->width() - textFrom - 4, row->height() - 8);
        QVERIFY(drawnAt(shown->viewport()->grab(nameBox).toImage(), last, row->font(), Qt::LeftEdge));
        // Bounds the widgets made during the whole jump from the first row to the last: far fewer
        // than 60 may exist for 30000 rows.
        QVERIFY(shown->createdRowWidgets() < 60);
    }

    void noSuppliersShowTheInbox()
    {
        server.on("GET", listPath, [](const FakeBackOffice::Request&) { return supplierListAnswer(Json::array(), 0); });
        open();
        QTRY_VERIFY(!c()->isLoading());
        QTRY_VERIFY(world->screen.find<QWidget>("emptyInbox"));
        // An empty result is not a failure, so the retry icon must not appear beside the inbox.
        QVERIFY(!world->screen.find<QWidget>("loadRetryIcon"));
    }

    void aResultReloadsFromPageOne_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("reloads");
        QTest::newRow("editor saved") << "/supplier-add" << "updateSuccess" << 1;
        QTest::newRow("detail deleted") << "/supplier-detail" << "deleteSuccess" << 1;
        QTest::newRow("editor left by back") << "/supplier-add" << "" << 0;
    }
    void aResultReloadsFromPageOne()
    {
        QFETCH(QString, route);
        QFETCH(QString, result);
        server.on("GET", listPath, [](const FakeBackOffice::Request& r) { return pageOf(r, 45); });
        open();
        QTRY_VERIFY(!c()->isLoading());
        // Two pages, 40 rows, are loaded first so the end can tell the cases apart: a reload from
        // page one leaves 20 rows, no reload keeps all 40.
        QVERIFY(waitFor(c()->loadMore()));
        QVERIFY(world->settled());
        if (route == QLatin1String("/supplier-add")) {
            QTest::mouseClick(world->screen.find<QWidget>("addSupplier"), Qt::LeftButton);
        } else {
            auto* list = world->screen.find<toolkit::ListContainer>("pagedList");
            // Row 4 counted from 0 shows the supplier with id 5, which is the id expected in the
            // route arguments below.
            QTest::mouseClick(list->rowWidget(4), Qt::LeftButton);
        }
        QTRY_COMPARE(world->screen.route(), route);
        const SupplierRouteArgs args = SupplierRoutes::argsOf(toolkit::Navigator::instance().arguments());
        // The same tenant number as in the list's own query has to travel with the route, to the
        // editor as well as to the detail page.
        QVERIFY(args.userDetail && args.userDetail->sysTenantId == 11);
        if (route == QLatin1String("/supplier-detail"))
            QCOMPARE(args.supplierId, std::optional<long long>(5));
        // From here on only requests caused by the return are counted.
        server.clearRequests();
        // An empty result goes back as an invalid QVariant, the way a plain back leaves the page,
        // and not as an empty string.
        toolkit::Navigator::instance().back(result.isEmpty() ? QVariant() : QVariant(result));
        QTRY_COMPARE(world->screen.route(), QStringLiteral("/supplier"));
        QVERIFY(waitUntilQuiet());  // every reload the return sets off has been sent
        // Compares the count with the "reloads" column of the current data row.
        QTEST(int(asked().size()), "reloads");
        if (!asked().empty()) {
            QCOMPARE(asked()[0].params.at("pageNum"), std::string("1"));
            QTRY_VERIFY(!c()->isLoading());
            QCOMPARE(int(c()->shownSuppliers().size()), 20);
        } else {
            QCOMPARE(int(c()->shownSuppliers().size()), 40);
        }
    }
};

// Supplies main() with an application object, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSupplierList)
#include "tst_supplier_list.moc"
