#include "../OrderScreenSupport.h"
#include "DemoOrders.h"
#include "modules/exceptionalInvoiceDetail/ExceptionalInvoiceDetailBinding.h"
#include "modules/exceptionalInvoiceDetail/ExceptionalInvoiceDetailView.h"
#include "modules/exceptionalInvoiceList/ExceptionalInvoiceListBinding.h"
#include "modules/exceptionalInvoiceList/ExceptionalInvoiceListView.h"
#include "modules/noPayOrderPage/noPayGoodDetail/NoPayGoodDetailBinding.h"
#include "modules/noPayOrderPage/noPayGoodDetail/NoPayGoodDetailView.h"
#include "modules/noPayOrderPage/noPayOrderDetail/NoPayOrderDetailBinding.h"
#include "modules/noPayOrderPage/noPayOrderDetail/NoPayOrderDetailController.h"
#include "modules/noPayOrderPage/noPayOrderDetail/NoPayOrderDetailView.h"
#include "modules/noPayOrderPage/noPayOrderList/NoPayOrderListBinding.h"
#include "modules/noPayOrderPage/noPayOrderList/NoPayOrderListController.h"
#include "modules/noPayOrderPage/noPayOrderList/NoPayOrderListView.h"
#include "support/AccessibleItems.h"
#include "support/DisplayLanguage.h"
#include "support/FocusMarks.h"
#include "support/DrawnText.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/IconButton.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "utils/input/DoubleTapGuard.h"
#include "support/DrawnControl.h"
#include "widget/LoadingSpinner.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace testsupport;
using namespace ordertest;
using toolkit::Navigator;

namespace {
const char* kUnpaid = "/m/zorvApp/receipt/unpaid";
const char* kExceptional = "/m/zorvApp/exception/list";

Json unpaidPage(const Json& amounts)
{
    Json rows = Json::array();
    int i = 0;
    for (const Json& a : amounts)
        rows.push_back(Json {{"ordersId", "u" + std::to_string(i++)}, {"ordersName", "Table"}, {"amount", a}, {"timeStr", "12:00"}});
    Json out = FakeBackOffice::envelope(200, "success", Json::array({Json {{"dateStr", "2024-05-12 0"}, {"zorvReceiptList", rows}}}));
    out["totalcount"] = int(amounts.size());
    return out;
}
// Three exceptional invoices of one day.
Json exceptionalPage()
{
    Json rows = Json::array();
    for (int i = 0; i < 3; ++i)
        rows.push_back(Json {{"ordersId", "e" + std::to_string(i)}, {"code", "E-10" + std::to_string(i)},
                             {"createTime", 1700000000 - i * 60}, {"totalAmount", 12.0 + i}});
    Json out = FakeBackOffice::envelope(200, "success", rows);
    out["totalcount"] = 3;
    return out;
}
}  // namespace

class TestUnpaidAndExceptional : public QObject {
    Q_OBJECT
    FakeBackOffice server;
    std::unique_ptr<ScreenWorld> world;

    void open(const char* start)
    {
        world = std::make_unique<ScreenWorld>(server, ownerJson());
        world->useShop(1, 11);
        world->window.resize(430, 800);
        world->pageHost->resize(430, 800);
        world->open({screen<NoPayOrderListBinding, NoPayOrderListView>("/no-pay-order-list"),
                     screen<NoPayOrderDetailBinding, NoPayOrderDetailView>("/no-pay-order-detail"),
                     screen<NoPayGoodDetailBinding, NoPayGoodDetailView>("/no-pay-good-detail"),
                     screen<ExceptionalInvoiceListBinding, ExceptionalInvoiceListView>("/exceptional-invoice-list"),
                     screen<ExceptionalInvoiceDetailBinding, ExceptionalInvoiceDetailView>("/exceptional-invoice-detail"),
                     blankScreen("/select-shop")},
                    QString::fromLatin1(start));
    }

    // The demo's unpaid list, and the second ticket's receipt opened by a click, its goods shown.
    void openDemoTicket()
    {
        DemoOrders::install(server, [](const FakeBackOffice::Request&) { return true; });
        open("/no-pay-order-list");
        QTRY_VERIFY_WITH_TIMEOUT(shownRows(*world).size() > 3, testsupport::waitMs(20000));
        QTest::mouseClick(list(*world)->rowWidget(1), Qt::LeftButton);
        QTRY_COMPARE(world->route(), QStringLiteral("/no-pay-order-detail"));
        QTRY_VERIFY_WITH_TIMEOUT(world->page()->findChild<QWidget*>(QStringLiteral("goodsBlock")), testsupport::waitMs(20000));
    }

private slots:
    void initTestCase()
    {
        useTimeZone("UTC");
        useLanguage(QLocale::English);
        QVERIFY(server.start() > 0);
    }
    void init()
    {
        server.clearScripts();
        server.clearRequests();
        server.onEnvelope("GET", "/m/zorvApp/sale/getSetAreaShop", 200, "success", areasWithShop());
    }
    void cleanup()
    {
        world.reset();
        // The world's tap clock, or the frozen one of a case, goes with the case.
        DoubleTapGuard::clockMs() = [] { return QDateTime::currentMSecsSinceEpoch(); };
    }

    void unpaidAmountsAndSundayHeader()
    {
        server.onJson("POST", kUnpaid, unpaidPage(Json::array({12.5, 12.001, 7.0, 7})));
        open("/no-pay-order-list");
        QTRY_COMPARE(shownRows(*world).size(), 5);
        QCOMPARE(shownRows(*world),
                 (QStringList {"# 2024-05-12 " + T("周日"), "Table | 12.50 |  | 12:00", "Table | 12 |  | 12:00", "Table | 7 |  | 12:00",
                               "Table | 7 |  | 12:00"}));
        world->saveScreenshot(QStringLiteral("no-pay-order-list"));
    }

    // Days as the list groups them: a day's own rows are shown as sent (one order twice in a day
    // shows twice), a day without orders keeps its header, and a day met again joins its section,
    // leaving out only the orders that section held before.
    void unpaidDayGroups()
    {
        auto order = [](const char* id, const char* name) {
            return Json {{"ordersId", id}, {"ordersName", name}, {"amount", 5}, {"timeStr", "12:00"}};
        };
        const Json days = Json::array({
            Json {{"dateStr", "2024-05-12 0"}, {"zorvReceiptList", Json::array({order("u1", "A1"), order("u1", "A1 again")})}},
            Json {{"dateStr", "2024-05-11 6"}, {"zorvReceiptList", Json::array()}},
            Json {{"dateStr", "2024-05-12 0"}, {"zorvReceiptList", Json::array({order("u1", "A1 later"), order("u2", "A2")})}},
            Json {{"dateStr", "2024-05-10 5"}, {"zorvReceiptList", Json::array({order("u3", "C3")})}},
        });
        Json page = FakeBackOffice::envelope(200, "success", days);
        page["totalcount"] = 5;
        server.onJson("POST", kUnpaid, page);
        open("/no-pay-order-list");
        QTRY_COMPARE(shownRows(*world).size(), 7);
        QCOMPARE(shownRows(*world), (QStringList {"# 2024-05-12 " + T("周日"), "A1 | 5 |  | 12:00", "A1 again | 5 |  | 12:00",
                                                   "A2 | 5 |  | 12:00", "# 2024-05-11 " + T("周六"), "# 2024-05-10 " + T("周五"),
                                                   "C3 | 5 |  | 12:00"}));
    }

    // A further page whose second day cannot be read: the day before it joins the list, what
    // follows it does not, no toast is shown, and the next load-more asks for that page again.
    void unreadableDayOnAFurtherPageKeepsTheDaysBeforeIt()
    {
        auto order = [](const char* id, const char* name) {
            return Json {{"ordersId", id}, {"ordersName", name}, {"amount", 5}, {"timeStr", "12:00"}};
        };
        auto page = [](const Json& days) {
            Json out = FakeBackOffice::envelope(200, "success", days);
            out["totalcount"] = 25;
            return out;
        };
        const Json first = page(Json::array({Json {{"dateStr", "2024-05-12 0"}, {"zorvReceiptList", Json::array({order("u1", "A1")})}}}));
        const Json second = page(Json::array({
            Json {{"dateStr", "2024-05-12 0"}, {"zorvReceiptList", Json::array({order("u1", "A1"), order("u2", "A2")})}},
            Json {{"dateStr", "2024-05-11 6"}, {"zorvReceiptList", Json::array({order("u3", "B3")})}},
            Json {{"dateStr", "2024-05-10 5"}},  // no list of orders: unreadable
            Json {{"dateStr", "2024-05-09 4"}, {"zorvReceiptList", Json::array({order("u5", "D5")})}},
        }));
        server.on("POST", kUnpaid, [first, second](const FakeBackOffice::Request& r) {
            return FakeBackOffice::json(r.json()["pageNum"] == 1 ? first : second);
        });
        open("/no-pay-order-list");
        QTRY_COMPARE(shownRows(*world), (QStringList {"# 2024-05-12 " + T("周日"), "A1 | 5 |  | 12:00"}));
        auto* c = toolkit::find<NoPayOrderListController>();
        QVERIFY(waitFor(c->loadMore()));
        QCOMPARE(server.requestsTo(kUnpaid).back().json()["pageNum"], Json(2));
        const QStringList kept {"# 2024-05-12 " + T("周日"), "A1 | 5 |  | 12:00", "A2 | 5 |  | 12:00", "# 2024-05-11 " + T("周六"),
                                "B3 | 5 |  | 12:00"};
        QTRY_COMPARE(shownRows(*world), kept);
        QVERIFY(waitForRequestsToEnd());
        QCOMPARE(world->toast(), QString());
        QVERIFY(!world->find("loadRetryIcon"));
        // The same page is asked for again; what it brings again is not shown twice.
        QVERIFY(waitFor(c->loadMore()));
        QCOMPARE(server.requestsTo(kUnpaid).size(), size_t(3));
        QCOMPARE(server.requestsTo(kUnpaid).back().json()["pageNum"], Json(2));
        QVERIFY(waitForRequestsToEnd());
        QCOMPARE(shownRows(*world), kept);
    }

    // A code-200 answer without its list of days: the service's message with its code 200, and
    // the retry icon.
    void unpaidPageWithoutItsListShowsTheServiceMessage()
    {
        server.onJson("POST", kUnpaid, FakeBackOffice::envelope(200, "no tickets today", Json::object()));
        open("/no-pay-order-list");
        QTRY_COMPARE(world->toast(), QStringLiteral("no tickets today ") + T("错误码") + QStringLiteral(":200"));
        QTRY_VERIFY(world->find("loadRetryIcon"));
    }

    void typingFastSendsOneSearch()
    {
        server.onJson("POST", kUnpaid, unpaidPage(Json::array({1})));
        open("/no-pay-order-list");
        QTRY_COMPARE(server.requestsTo(kUnpaid).size(), size_t(1));
        auto* field = world->find<QLineEdit>("orderSearchField");
        QVERIFY(field);
        field->setFocus();
        DebounceClock clock;
        QTest::keyClicks(field, QStringLiteral("abc"));
        clock.now += 300;  // the user pauses, but less than the quiet time
        QVERIFY(waitForRequestsToEnd());
        QVERIFY(toolkit::Debouncer::anyPending());
        QCOMPARE(server.requestsTo(kUnpaid).size(), size_t(1));
        clock.now += 100;
        QTRY_COMPARE(server.requestsTo(kUnpaid).size(), size_t(2));
        const Json body = server.requestsTo(kUnpaid).back().json();
        QCOMPARE(QString::fromStdString(server.requestsTo(kUnpaid).back().body),
                 QStringLiteral(R"({"pageNum":1,"pageSize":20,"setAreaId":1,"shopId":11,"sysTenantId":5,"queryText":"abc"})"));
        clock.now += 1000;
        QVERIFY(waitUntilQuiet());  // the three keys sent one search
        QCOMPARE(server.requestsTo(kUnpaid).size(), size_t(2));
    }

    void countTaxText_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("text");
        QTest::newRow("10.0") << 10.0 << "10%";
        QTest::newRow("10.5") << 10.5 << "10.5%";
        QTest::newRow("10.001") << 10.001 << "10.0%";
        QTest::newRow("12.25") << 12.25 << "12.25%";
        QTest::newRow("0.5") << 0.5 << "0.5%";
    }
    void countTaxText()
    {
        QFETCH(double, rate);
        QFETCH(QString, text);
        QCOMPARE(NoPayOrderDetailController::countTax(rate), text);
    }

    void exceptionalBodyAndRows()
    {
        Json page = FakeBackOffice::envelope(200, "success",
                                             Json::array({Json {{"ordersId", "e1"}, {"code", "E-1"}, {"createTime", 1700000000}, {"totalAmount", 12.0}}}));
        page["totalcount"] = 1;
        server.onJson("POST", kExceptional, page);
        open("/exceptional-invoice-list");
        QTRY_COMPARE(shownRows(*world).size(), 2);
        QCOMPARE(QString::fromStdString(server.requestsTo(kExceptional).front().body),
                 QStringLiteral(R"({"pageNum":1,"pageSize":20,"queryText":"","setAreaId":1,"shopId":11,"statusList":[1,2],"sysTenantId":5,"timeType":1})"));
        QCOMPARE(shownRows(*world).at(1), QStringLiteral("E-1 | 12.0 |  | 2023-11-14 22:13:20"));
        world->saveScreenshot(QStringLiteral("exceptional-invoice-list"));
    }

    // An order row is read as what it shows and the arrows move a reported focus over the rows,
    // on every order list; a reader is offered a press only on rows that open something. The
    // exceptional invoices open nothing: a tap shades the row and that is all.
    void rowsOfferAPressOnlyWhereTheyOpen_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("detail");  // the screen a row opens; empty: none
        QTest::newRow("exceptional invoices") << "/exceptional-invoice-list" << kExceptional << "";
        QTest::newRow("unpaid orders") << "/no-pay-order-list" << kUnpaid << "/no-pay-order-detail";
    }
    void rowsOfferAPressOnlyWhereTheyOpen()
    {
        QFETCH(QString, route);
        QFETCH(QString, path);
        QFETCH(QString, detail);
        const std::string where = path.toStdString();
        server.onJson("POST", where, where == kUnpaid ? unpaidPage(Json::array({12.5, 7, 3})) : exceptionalPage());
        open(route.toLatin1().constData());
        toolkit::ListContainer* rows = nullptr;
        QTRY_VERIFY((rows = list(*world)) && rows->rowCount() == 4 && rows->rowWidget(3));
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));

        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(rows);
        const QList<QAccessibleInterface*> items = listItemsOf(node);
        QCOMPARE(items.size(), 3);
        for (int i = 0; i < 3; ++i) {
            auto* row = qobject_cast<OrderListRow*>(rows->rowWidget(i + 1));
            QVERIFY(row);
            QCOMPARE(items[i]->object(), row);
            const QString name = items[i]->text(QAccessible::Name);
            QVERIFY2(name.contains(row->titleText()) && name.contains(row->amountText()), qPrintable(name));
            const QStringList actions = items[i]->actionInterface() ? items[i]->actionInterface()->actionNames() : QStringList();
            if (detail.isEmpty())
                QVERIFY2(actions.isEmpty(), qPrintable(actions.join(QLatin1Char(','))));
            else
                QVERIFY2(actions.contains(QAccessibleActionInterface::pressAction()), qPrintable(actions.join(QLatin1Char(','))));
        }

        // The arrows move the row a reader finds focused and selected.
        rows->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(rows->hasFocus());
        QTest::keyClick(rows, Qt::Key_Home);
        QTest::keyClick(rows, Qt::Key_Down);
        QCOMPARE(rows->currentRow(), 2);
        QAccessibleInterface* focused = node->focusChild();
        QVERIFY(focused);
        QCOMPARE(focused->object(), rows->rowWidget(2));
        QVERIFY(focused->state().focused && focused->state().selected);

        // A press on a row shades it while it is held, on every list.
        QWidget* third = rows->rowWidget(3);
        const QImage before = shownPixels(third);
        QTest::mousePress(rows->viewport(), Qt::LeftButton, {}, third->geometry().center());
        QTRY_VERIFY(shownPixels(third) != before);
        if (detail.isEmpty()) {
            QTest::mouseRelease(rows->viewport(), Qt::LeftButton, {}, third->geometry().center());
            QTRY_COMPARE(shownPixels(third), before);
            QCOMPARE(world->route(), route);
        } else {
            QTest::mouseRelease(rows->viewport(), Qt::LeftButton, {}, third->geometry().center());
            QTRY_COMPARE(world->route(), detail);
            Navigator::instance().back();
            QTRY_COMPARE(world->route(), route);
            QTRY_VERIFY((rows = list(*world)) && rows->rowWidget(2));
            // The reader's press opens the row as a click does.
            QAccessible::queryAccessibleInterface(rows->rowWidget(2))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            QTRY_COMPARE(world->route(), detail);
        }
        // The opened detail's request is answered before the next case begins.
        QVERIFY(waitForRequestsToEnd());
    }

    // The shop picker opens on the list's own copy of the shop: an empty map while the first
    // check is under way, the checked ids once a load has sent them, the picked shop after a pick.
    void exceptionalShopPickerOpensOnTheListsOwnShop()
    {
        Json page = FakeBackOffice::envelope(200, "success", Json::array());
        page["totalcount"] = 0;
        server.onJson("POST", kExceptional, page);
        server.hold("/m/zorvApp/sale/getSetAreaShop");
        open("/exceptional-invoice-list");
        QTRY_COMPARE(server.heldCount("/m/zorvApp/sale/getSetAreaShop"), 1);
        auto pickerShop = [this]() -> Json {
            QTest::mouseClick(world->find<toolkit::IconButton>("shopIcon"), Qt::LeftButton);
            if (!QTest::qWaitFor([] { return Navigator::instance().currentRoute() == QLatin1String("/select-shop"); }, waitMs(5000)))
                return Json("picker not opened");
            const Json args = Navigator::instance().arguments().value<Json>();
            return args.value("shop", Json("no shop argument"));
        };
        QCOMPARE(pickerShop(), Json::object());
        QCOMPARE(Navigator::instance().arguments().value<Json>()["type"], Json("sale"));
        Navigator::instance().back();
        QTRY_COMPARE(world->route(), QStringLiteral("/exceptional-invoice-list"));
        server.release("/m/zorvApp/sale/getSetAreaShop");
        QTRY_COMPARE(server.requestsTo(kExceptional).size(), size_t(1));
        QVERIFY(waitForRequestsToEnd());
        QCOMPARE(pickerShop(), (Json {{"setAreaId", 1}, {"shopId", 11}}));
        const Json picked = {{"setAreaId", 1}, {"setAreaName", "City centre"}, {"shopId", 12}, {"shopName", "Market Hall"}};
        Navigator::instance().back(QVariant::fromValue(Json {{"shop", picked}}));
        QTRY_COMPARE(server.requestsTo(kExceptional).size(), size_t(2));
        QCOMPARE(server.requestsTo(kExceptional).back().json()["shopId"], Json(12));
        QVERIFY(waitForRequestsToEnd());
        QCOMPARE(pickerShop(), picked);
        Navigator::instance().back();
        QTRY_COMPARE(world->route(), QStringLiteral("/exceptional-invoice-list"));
    }

    // Cancelling the review closes the dialog even right after another guarded tap (here a
    // review the service refused), while a second review tap at that moment is swallowed.
    void reviewCancelPassesTheTapGuard()
    {
        Json page = FakeBackOffice::envelope(200, "success", Json::array());
        page["totalcount"] = 0;
        server.onJson("POST", kExceptional, page);
        server.onEnvelope("GET", "/m/zorvApp/unusual/getOne", 200, "success",
                          Json {{"createTime", 1700000000}, {"firstTime", 1700086400}, {"timeDiff", 1}, {"shopName", "Harbour Street"},
                                {"userName", "Mia"}, {"totalAmount", 12.5}, {"checkedStatus", 2}});
        server.onEnvelope("GET", "/m/zorvApp/unusual/checkOrders", 4711, "refused");
        open("/exceptional-invoice-list");
        const qint64 moment = QDateTime::currentMSecsSinceEpoch() + 3'600'000;
        DoubleTapGuard::clockMs() = [moment] { return moment; };  // every tap from here at the same moment
        QTRY_COMPARE(server.requestsTo(kExceptional).size(), size_t(1));
        Navigator::instance().toNamed(QStringLiteral("/exceptional-invoice-detail"), QVariant::fromValue(Json {{"ordersId", "e1"}, {"code", "E-1"}}));
        QTRY_VERIFY(world->find<QPushButton>("reviewInvoice"));
        bool pressed = false;
        QTRY_VERIFY(pressed || (pressed = clickDrawn(world->find<QPushButton>("reviewInvoice"))));
        QTRY_VERIFY(world->find<QPushButton>("dialogConfirm"));
        QTest::mouseClick(world->find<QPushButton>("dialogConfirm"), Qt::LeftButton);
        QTRY_COMPARE(server.requestsTo("/m/zorvApp/unusual/checkOrders").size(), size_t(1));
        QTRY_COMPARE(world->toast(), QStringLiteral("refused ") + T("错误码") + QStringLiteral(":4711"));
        QTRY_COMPARE(world->toast(), QString());
        QVERIFY(Navigator::instance().isPopupOpen());
        QTest::mouseClick(world->find<QPushButton>("dialogConfirm"), Qt::LeftButton);  // within the guard
        QVERIFY(waitForRequestsToEnd());
        QCOMPARE(server.requestsTo("/m/zorvApp/unusual/checkOrders").size(), size_t(1));
        QTest::mouseClick(world->find<QPushButton>("dialogCancel"), Qt::LeftButton);
        QTRY_VERIFY(!Navigator::instance().isPopupOpen());
        QCOMPARE(world->route(), QStringLiteral("/exceptional-invoice-detail"));
        QCOMPARE(server.requestsTo("/m/zorvApp/unusual/checkOrders").size(), size_t(1));
    }

    // Two fast review taps send one review; after it the list reloads, then dialog and detail close.
    void reviewSendsOnceAndClosesWithRefresh()
    {
        Json page = FakeBackOffice::envelope(200, "success", Json::array());
        page["totalcount"] = 0;
        server.onJson("POST", kExceptional, page);
        server.onEnvelope("GET", "/m/zorvApp/unusual/getOne", 200, "success",
                          Json {{"createTime", 1700000000}, {"firstTime", 1700086400}, {"timeDiff", 1}, {"shopName", "Harbour Street"},
                                {"userName", "Mia"}, {"totalAmount", 12.5}, {"checkedStatus", 2}});
        server.onEnvelope("GET", "/m/zorvApp/unusual/checkOrders", 200, "success", Json(), 150);
        open("/exceptional-invoice-list");
        QTRY_COMPARE(server.requestsTo(kExceptional).size(), size_t(1));
        // Shared with the route's answer, which may come after a failed check has left this case.
        auto result = std::make_shared<QVariant>();
        Navigator::instance()
            .toNamed(QStringLiteral("/exceptional-invoice-detail"), QVariant::fromValue(Json {{"ordersId", "e1"}, {"code", "E-1"}}))
            .then(nullptr, [result](const QVariant& r) { *result = r; });
        QTRY_VERIFY(world->find<QPushButton>("reviewInvoice"));
        // Pressed where it is drawn, once the page has slid in (and once only: the check is read again).
        bool pressed = false;
        QTRY_VERIFY(pressed || (pressed = clickDrawn(world->find<QPushButton>("reviewInvoice"))));
        QTRY_VERIFY(world->find<QPushButton>("dialogConfirm"));
        auto* confirm = world->find<QPushButton>("dialogConfirm");
        QTest::mouseClick(confirm, Qt::LeftButton);
        QTest::mouseClick(confirm, Qt::LeftButton);
        QTRY_COMPARE(world->route(), QStringLiteral("/exceptional-invoice-list"));
        QCOMPARE(server.requestsTo("/m/zorvApp/unusual/checkOrders").size(), size_t(1));
        QCOMPARE(server.requestsTo(kExceptional).size(), size_t(2));
        QTRY_COMPARE(result->toString(), QStringLiteral("refreshPage"));
    }

    // An answer a detail cannot show ends in the failure toast or closes the screen, never in a
    // spinner that turns for good without a word: the unpaid detail closes (toast for a failed
    // answer); the exceptional detail keeps its spinner only under the failure toast, as after any
    // failed load, and its back control leaves.
    void badDetailAnswers_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("toast");  // empty: none
        QTest::addColumn<bool>("closes");
        const QString failed = QStringLiteral("boom ") + T("错误码") + QStringLiteral(":70001");
        const QString unreadable = T("网络请求超时") + QStringLiteral(" ") + T("错误码") + QStringLiteral(":-1");
        for (const char* route : {"/no-pay-order-detail", "/exceptional-invoice-detail"}) {
            const bool unpaid = QByteArray(route) == "/no-pay-order-detail";
            const QString r = QString::fromLatin1(route);
            QTest::newRow(qPrintable(r + " code 70001")) << r << R"({"code":70001,"msg":"boom"})" << failed << unpaid;
            QTest::newRow(qPrintable(r + " not JSON")) << r << "<html>gateway</html>" << unreadable << unpaid;
            QTest::newRow(qPrintable(r + " data a list")) << r << R"({"code":200,"msg":"","data":[1]})" << "" << true;
            QTest::newRow(qPrintable(r + " data null")) << r << R"({"code":200,"msg":"","data":null})" << "" << true;
        }
        QTest::newRow("unpaid total as text") << "/no-pay-order-detail" << R"({"code":200,"msg":"","data":{"totalAmount":"12"}})" << "" << true;
        QTest::newRow("exceptional without its times") << "/exceptional-invoice-detail" << R"({"code":200,"msg":"","data":{"createTime":1700000000}})"
                                                       << "" << true;
    }
    void badDetailAnswers()
    {
        QFETCH(QString, route);
        QFETCH(QString, answer);
        QFETCH(QString, toast);
        QFETCH(bool, closes);
        const bool unpaid = route == QLatin1String("/no-pay-order-detail");
        const std::string path = unpaid ? "/m/zorvApp/receipt/getOne" : "/m/zorvApp/unusual/getOne";
        server.on("GET", path, [answer](const FakeBackOffice::Request&) {
            FakeBackOffice::Response r;
            r.body = answer.toStdString();
            return r;
        });
        Json page = FakeBackOffice::envelope(200, "success", Json::array());
        page["totalcount"] = 0;
        server.onJson("POST", kExceptional, page);
        server.onJson("POST", kUnpaid, unpaidPage(Json::array()));
        const QString list = unpaid ? QStringLiteral("/no-pay-order-list") : QStringLiteral("/exceptional-invoice-list");
        open(unpaid ? "/no-pay-order-list" : "/exceptional-invoice-list");
        Navigator::instance().toNamed(route, QVariant::fromValue(Json {{"orderId", "x1"}, {"ordersId", "x1"}, {"code", "X-1"}}));
        QTRY_COMPARE(server.requestsTo(path).size(), size_t(1));
        if (closes) {
            QTRY_COMPARE(world->route(), list);
        } else {
            QTRY_COMPARE(world->toast(), toast);
            QVERIFY(waitForRequestsToEnd());  // what the answer set off has run: the page stays
            QCOMPARE(world->route(), route);
            QVERIFY(world->find<LoadingSpinner>(nullptr));
            QVERIFY(!world->find<QPushButton>("reviewInvoice"));
            world->overlay->dismiss();
            QTest::keyClick(world->page(), Qt::Key_Escape);  // the user leaves by the back control
            QTRY_COMPARE(world->route(), list);
        }
        if (closes && !toast.isEmpty())
            QCOMPARE(world->toast(), toast);
        if (toast.isEmpty())
            QCOMPARE(world->toast(), QString());
    }

    // The demo's open tickets: the list, then the first ticket's detail with its goods lines.
    void demoUnpaidDetail()
    {
        DemoOrders::install(server, [](const FakeBackOffice::Request&) { return true; });
        open("/no-pay-order-list");
        QTRY_VERIFY_WITH_TIMEOUT(shownRows(*world).size() > 3, testsupport::waitMs(20000));
        for (const QString& row : shownRows(*world))
            QVERIFY2(!row.startsWith(QStringLiteral("<clipped")), qPrintable(row));
        toolkit::ListContainer* rows = list(*world);
        QTest::mouseClick(rows->rowWidget(1), Qt::LeftButton);
        QTRY_COMPARE(world->route(), QStringLiteral("/no-pay-order-detail"));
        QTRY_VERIFY_WITH_TIMEOUT(receiptLines(world->page()).size() > 5, testsupport::waitMs(20000));
        world->saveScreenshot(QStringLiteral("no-pay-order-detail"));
    }

    // An open ticket's goods name, tax label and second total each keep to one line, a text too
    // long for it cut with "…" at its end; the quantity line under the name still shows.
    void openTicketNamesStayOnOneLine()
    {
        const std::string goods = "Jasmine green tea with honey, oat milk and extra tapioca pearls";
        const std::string tax = "Metropolitan hospitality and tourism development levy";
        const Json order = {{"createTime", 1700000000},
                            {"originalAmount", "12.50"},
                            {"totalAmount", 13.2},
                            {"userName", "Mia"},
                            {"tables", "T4"},
                            {"detailReceipts", Json::array({Json {{"goodsName", goods}, {"goodsSkuName", goods}, {"totalNum", 1},
                                                                  {"strAmount", "12.50"}, {"amount", "12.50"}}})},
                            {"ordersDetailTaxs", Json::array({Json {{"name", tax}, {"taxRate", 5.5}, {"taxType", 2}, {"amount", 0.7}}})},
                            {"ordersFeeTypes", Json::array()},
                            {"refundReceipts", Json::array()}};
        server.onEnvelope("GET", "/m/zorvApp/receipt/getOne", 200, "success", order);
        server.onJson("POST", kUnpaid, unpaidPage(Json::array()));
        open("/no-pay-order-list");
        Navigator::instance().toNamed(QStringLiteral("/no-pay-order-detail"), QVariant::fromValue(Json {{"orderId", "x1"}}));
        QTRY_VERIFY_WITH_TIMEOUT(world->page()->findChild<QWidget*>(QStringLiteral("goodsBlock")), waitMs(20000));
        QVERIFY(waitForStillness(world->window));
        world->saveScreenshot(QStringLiteral("no-pay-order-detail-long-names"));
        auto oneCutLine = [](QLabel* label) {
            const QImage image = drawn(label);
            const QRect ink = InkMask(image).bounds();
            return !ink.isEmpty() && ink.height() <= QFontMetrics(label->font()).height() && ellipsisAt(image, Qt::RightEdge);
        };
        auto* name = world->page()->findChild<QLabel*>(QStringLiteral("goodsName"));
        QVERIFY(name);
        QVERIFY2(oneCutLine(name), qPrintable(name->text()));
        QCOMPARE(world->page()->findChild<QLabel*>(QStringLiteral("goodsQuantity"))->text(), QStringLiteral("1 x 12.50"));
        QLabel* taxLabel = nullptr;
        QList<QLabel*> totals;
        for (QWidget* row : world->page()->findChildren<QWidget*>(QStringLiteral("receiptAmountRow"))) {
            auto* label = row->findChild<QLabel*>(QStringLiteral("receiptLabel"));
            if (label->accessibleName().startsWith(QString::fromStdString(tax).left(12)))
                taxLabel = label;
            if (label->text() == T("总额"))
                totals << label;
        }
        QVERIFY(taxLabel);
        QVERIFY2(oneCutLine(taxLabel), qPrintable(taxLabel->text()));
        // The whole tax label is still what a screen reader hears.
        QVERIFY2(taxLabel->accessibleName().contains(QString::fromStdString(tax)), qPrintable(taxLabel->accessibleName()));
        QCOMPARE(totals.size(), 2);
        QVERIFY(InkMask(drawn(totals.back())).bounds().height() <= QFontMetrics(totals.back()->font()).height());
    }

    // The goods line editor shows the line's quantity as the number text of the exact value:
    // 2.004 is "2.00", not a pre-rounded "2".
    void goodsLineQuantityText_data()
    {
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << 2.0 << "2";
        QTest::newRow("just above whole") << 2.004 << "2.00";
        QTest::newRow("half") << 2.5 << "2.50";
        QTest::newRow("three decimals") << 1.236 << "1.24";
    }
    void goodsLineQuantityText()
    {
        QFETCH(double, number);
        server.onEnvelope("GET", "/m/zorvApp/receipt/getGoods", 200, "success",
                          Json {{"orderDetailId", "d1"}, {"skuName", "Large"}, {"skuPrice", 10}, {"batchingCarList", Json::array()},
                                {"number", number}, {"memo", ""}, {"rebateAmount", 0}, {"rebatePerAmount", 0}, {"bottomPrice", 7.5}, {"type", 2}});
        server.onJson("POST", kUnpaid, unpaidPage(Json::array({1})));
        open("/no-pay-order-list");
        Navigator::instance().toNamed(QStringLiteral("/no-pay-good-detail"),
                                      QVariant::fromValue(Json {{"goodDetail", Json {{"id", "d1"}, {"goodsSkuId", 5}, {"ordersId", "u0"}, {"goodsName", "Tea"}}}}));
        QTRY_VERIFY(world->find<QLineEdit>("lineQuantity"));
        QTRY_VERIFY(!world->find<QLineEdit>("lineQuantity")->text().isEmpty());
        QTEST(world->find<QLineEdit>("lineQuantity")->text(), "shown");
    }

    // An open ticket's goods lines open nothing: a screen reader finds each as a plain part of
    // the receipt, neither a control nor a frame, named by all the line shows (goods, add-ons,
    // quantity and price, amount).
    void openTicketGoodsLinesAreReadWhole()
    {
        openDemoTicket();
        if (QTest::currentTestFailed())
            return;
        const QList<QWidget*> lines = world->page()->findChildren<QWidget*>(QStringLiteral("goodsBlock"));
        QVERIFY(!lines.isEmpty());
        for (QWidget* line : lines) {
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(line);
            QVERIFY(node);
            const QString name = node->text(QAccessible::Name);
            QVERIFY2(node->role() != QAccessible::Button && node->role() != QAccessible::Border, qPrintable(name));
            QVERIFY(!node->state().focusable);
            QVERIFY(!node->actionInterface() || node->actionInterface()->actionNames().isEmpty());
            QStringList shown;
            for (QLabel* label : line->findChildren<QLabel*>())
                shown << label->text();
            QVERIFY(shown.size() >= 3);
            for (QString part : shown) {
                if (part.startsWith(QStringLiteral("+ ")))
                    part.remove(0, 2);
                QVERIFY2(name.contains(toolkit::spokenText(part)), qPrintable(name + QStringLiteral(" lacks ") + part));
            }
        }
    }

    // The open ticket's receipt reads its lines as they show, top to bottom, and none of them
    // tells a screen reader it can take the focus.
    void openTicketLinesClaimNoFocus()
    {
        openDemoTicket();
        if (QTest::currentTestFailed())
            return;
        auto* scroll = world->page()->findChild<QScrollArea*>(QStringLiteral("receiptScroll"));
        QVERIFY(scroll);
        const QStringList faults = receiptReadingFaults(scroll);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(" / "))));
    }

    void goodsLineSaveWithinTheLimit()
    {
        server.onJson("POST", kUnpaid, unpaidPage(Json::array({1})));
        server.onEnvelope("GET", "/m/zorvApp/receipt/getGoods", 200, "success",
                          Json {{"orderDetailId", "d1"}, {"skuName", "Large"}, {"skuPrice", 10}, {"batchingCarList", Json::array()},
                                {"number", 2.0}, {"memo", "less sugar"}, {"rebateAmount", 0}, {"rebatePerAmount", 0}, {"bottomPrice", 7.5}, {"type", 2}});
        server.onEnvelope("POST", "/m/zorvApp/receipt/updateGoods", 200, "success", Json(), 100);
        Json user = ownerJson();
        user["menuDtoList"] = Json::array({Json {{"id", 125}, {"dataValue", 50}}});
        open("/no-pay-order-list");
        world->home()->userDetail = UserDetail::fromJson(user);
        QTRY_COMPARE(server.requestsTo(kUnpaid).size(), size_t(1));
        // Shared with the route's answer, which may come after a failed check has left this case.
        auto result = std::make_shared<QVariant>();
        Navigator::instance()
            .toNamed(QStringLiteral("/no-pay-good-detail"),
                     QVariant::fromValue(Json {{"goodDetail", Json {{"id", "d1"}, {"goodsSkuId", 5}, {"ordersId", "u0"}, {"goodsName", "Tea"}}}}))
            .then(nullptr, [result](const QVariant& r) { *result = r; });
        QTRY_VERIFY(world->find<QLineEdit>("lineDiscount"));
        // The line's remark is shown with its count and cannot be edited here.
        auto* memo = world->find<QLineEdit>("lineMemo");
        QTRY_COMPARE(memo->text(), QStringLiteral("less sugar"));
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->accessibleName(), T("备注"));
        QCOMPARE(world->find<QLabel>("memoCounter")->text(), QStringLiteral("10/100"));
        auto* amount = world->find<QLineEdit>("lineDiscount");
        amount->selectAll();
        QTest::keyClicks(amount, QStringLiteral("2.51"));
        auto* save = world->find<QPushButton>("saveLine");
        QVERIFY(waitForStillness(world->window));  // Save is pressed where it shows once the page has slid in
        QVERIFY(clickDrawn(save));
        QCOMPARE(world->toast(), T("折扣错误"));
        QCOMPARE(server.requestsTo("/m/zorvApp/receipt/updateGoods").size(), size_t(0));
        QTRY_COMPARE(world->toast(), QString());  // keys reach the page again once the toast has gone
        amount->setFocus();
        QTest::keyClick(amount, Qt::Key_End);
        QTest::keyClick(amount, Qt::Key_Backspace);  // "2.51" -> "2.5"
        // No busy state: a second tap while the first save is on its way sends its own save, of the
        // same line under the same key, which the service applies once.
        server.hold("/m/zorvApp/receipt/updateGoods");
        QVERIFY(clickDrawn(save));
        QTRY_COMPARE(server.heldCount("/m/zorvApp/receipt/updateGoods"), 1);
        QVERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE(server.heldCount("/m/zorvApp/receipt/updateGoods"), 2);
        server.release("/m/zorvApp/receipt/updateGoods");
        QTRY_COMPARE(world->route(), QStringLiteral("/no-pay-order-list"));
        const auto saves = server.requestsTo("/m/zorvApp/receipt/updateGoods");
        QCOMPARE(saves.size(), size_t(2));
        QCOMPARE(saves[0].json()["rebateAmount"], Json(2.5));
        QCOMPARE(saves[1].body, saves[0].body);
        QCOMPARE(saves[1].header("idempotency-key"), saves[0].header("idempotency-key"));
        QTRY_COMPARE(result->toString(), QStringLiteral("refreshPage"));
        QTRY_VERIFY(server.requestsTo(kUnpaid).size() >= size_t(2));
        QVERIFY(waitForRequestsToEnd());
    }

    // The goods line editor of a line with a size and an add-on, both named in Latin: each name
    // opens its row at the leading edge (the right in Arabic) and its price closes it at the other.
    void goodsLineNamesOpenTheirRows_data() { addLanguageRowsOf({"ar", "de", "my"}); }
    void goodsLineNamesOpenTheirRows()
    {
        QFETCH(QString, language);
        QVERIFY(useDisplayLanguage(language));
        const bool rtl = language == QLatin1String("ar");
        const Json addOns = Json::array({Json {{"batchingName", "Extras"},
                                               {"detailCarList", Json::array({Json {{"detailName", "Oat milk"}, {"price", 0.5}}})}}});
        server.onEnvelope("GET", "/m/zorvApp/receipt/getGoods", 200, "success",
                          Json {{"orderDetailId", "d1"}, {"skuName", "Large"}, {"skuPrice", 10}, {"batchingCarList", addOns},
                                {"number", 2.0}, {"memo", ""}, {"rebateAmount", 0}, {"rebatePerAmount", 0}, {"bottomPrice", 7.5}, {"type", 2}});
        server.onJson("POST", kUnpaid, unpaidPage(Json::array({1})));
        open("/no-pay-order-list");
        Navigator::instance().toNamed(QStringLiteral("/no-pay-good-detail"),
                                      QVariant::fromValue(Json {{"goodDetail", Json {{"id", "d1"}, {"goodsSkuId", 5}, {"ordersId", "u0"}, {"goodsName", "Tea"}}}}));
        QTRY_VERIFY(world->find<QLineEdit>("lineDiscount"));
        QVERIFY(waitForStillness(world->window));
        world->saveScreenshot(QStringLiteral("no-pay-good-detail-") + language);
        const Qt::Edge leading = rtl ? Qt::RightEdge : Qt::LeftEdge;
        const Qt::Edge trailing = rtl ? Qt::LeftEdge : Qt::RightEdge;
        const auto label = [this](const QString& text) -> QLabel* {
            for (QLabel* l : world->page()->findChildren<QLabel*>())
                if (l->isVisible() && l->text() == text)
                    return l;
            return nullptr;
        };
        for (const char* name : {"Large", "Extras", "Oat milk"}) {
            QLabel* l = label(QString::fromLatin1(name));
            QVERIFY2(l && textAtEdge(l, leading), name);
        }
        for (const char* price : {"10.00", "0.50"}) {
            QLabel* l = label(QString::fromLatin1(price));
            QVERIFY2(l && textAtEdge(l, trailing), price);
        }
        world.reset();
        QVERIFY(useDisplayLanguage(QStringLiteral("en")));
        qApp->setLayoutDirection(Qt::LeftToRight);
    }
};

QTEST_MAIN(TestUnpaidAndExceptional)
#include "tst_unpaid_and_exceptional.moc"
