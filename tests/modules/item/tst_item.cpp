#include "constant/HttpsCodeMap.h"
#include "constant/Messages.h"
#include "modules/item/ItemBinding.h"
#include "modules/item/ItemController.h"
#include "modules/item/ItemView.h"
#include "routes/RoutePage.h"
#include "services/session/HomeController.h"
#include "support/Screenshots.h"
#include "support/SessionTestSupport.h"
#include "toolkit/DropDown.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/ListContainer.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "widget/EmptyInbox.h"
#include "widget/LoadRetryIcon.h"
#include "widget/LoadingSpinner.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QWheelEvent>
#include <QtTest>

using namespace testsupport;
using toolkit::Navigator;

namespace {

Json itemJson(const char* text)
{
    return Json::parse(text);
}

std::vector<ItemModel> models(const QString& rows)
{
    std::vector<ItemModel> out;
    for (const Json& row : Json::parse(rows.toStdString()))
        out.push_back(ItemModel::fromJson(row));
    return out;
}

// "name" or "name[sku,sku]" per shown row.
QString describe(const std::vector<ItemModel>& rows)
{
    QStringList parts;
    for (const ItemModel& row : rows) {
        QString text = row.goodsName.value_or(QString());
        if (row.childList) {
            QStringList skus;
            for (const Json& sku : *row.childList)
                skus << QString::fromStdString(sku["goodsSkuName"].get<std::string>());
            text += QLatin1Char('[') + skus.join(QLatin1Char(',')) + QLatin1Char(']');
        }
        parts << text;
    }
    return parts.join(QLatin1Char(' '));
}

const char* stockRows = R"([
  {"goodsId":1,"goodsName":"A","stock":5},
  {"goodsId":2,"goodsName":"B","stock":2},
  {"goodsId":3,"goodsName":"C","childList":[{"goodsSkuName":"c1","stock":3},{"goodsSkuName":"c2","stock":2}]},
  {"goodsId":4,"goodsName":"D","stock":0},
  {"goodsId":5,"goodsName":"E","stock":0.01},
  {"goodsId":6,"goodsName":"F","childList":[{"goodsSkuName":"f1","stock":4},{"goodsSkuName":"f2","stock":-1}]},
  {"goodsId":7,"goodsName":"G","stock":1,"childList":[{"goodsSkuName":"g1","stock":-5}]}])";

}  // namespace

class TestItem : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    std::unique_ptr<SessionWorld> world;

    ItemController* controller() { return toolkit::find<ItemController>(); }
    QWidget* open()
    {
        Navigator::instance().offAllNamed(QStringLiteral("/item"));
        return Navigator::instance().currentPage();
    }
    // The names of the list's rows on screen, top to bottom.
    QStringList shownNames(QWidget* page)
    {
        QStringList names;
        auto* list = page->findChild<toolkit::ListContainer*>(QStringLiteral("itemList"));
        for (int i = 0; list && i < list->rowCount(); ++i)
            if (QWidget* row = list->rowWidget(i); row && row->isVisible())
                names << row->accessibleName();
        return names;
    }

    // The shop check lists the shop, the stock list answers the seven rows.
    void scriptService()
    {
        server.onEnvelope("GET", "/m/zorvApp/sale/getSetAreaShop", 200, "ok",
                          itemJson(R"([{"setAreaId":2,"setAreaName":"Harbour","zorvShopList":[{"shopId":21,"shopName":"Pier"}]}])"));
        server.onEnvelope("POST", "/m/zorvApp/skuStock/skuStock", 200, "ok", Json::parse(stockRows));
    }

    // The list row of that name, on screen.
    static QWidget* itemNamed(QWidget* page, const QString& name)
    {
        auto* list = page->findChild<toolkit::ListContainer*>(QStringLiteral("itemList"));
        for (int i = 0; list && i < list->rowCount(); ++i)
            if (QWidget* row = list->rowWidget(i); row && row->isVisible() && row->accessibleName() == name)
                return row;
        return nullptr;
    }
    static void wheelUp(toolkit::ListContainer* list)
    {
        const QPointF at(list->viewport()->width() / 2.0, 10);
        QWheelEvent event(at, list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(list->viewport(), &event);
    }

    static int visibleSkuLines(QWidget* page)
    {
        int n = 0;
        for (auto* line : page->findChildren<QWidget*>(QStringLiteral("itemSku")))
            n += line->isVisible() ? 1 : 0;
        return n;
    }

    // Rows for each reading direction: column "direction".
    static void addDirectionRows()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("left to right") << Qt::LeftToRight;
        QTest::newRow("right to left") << Qt::RightToLeft;
    }
    // Opens the items read in `direction` and moves the keyboard from the filter, past the search
    // button, onto the list; the caller returns when the test failed on the way.
    void tabOntoItemList(Qt::LayoutDirection direction, QWidget*& page, toolkit::ListContainer*& list)
    {
        world->window.setLayoutDirection(direction);
        page = open();
        QTRY_COMPARE_WITH_TIMEOUT(shownNames(page).size(), 7, testsupport::waitMs(20000));
        list = page->findChild<toolkit::ListContainer*>(QStringLiteral("itemList"));
        QVERIFY(list);
        auto* filter = page->findChild<QWidget*>(QStringLiteral("itemFilter"));
        filter->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), filter);
        QTest::keyClick(filter, Qt::Key_Tab);  // the search button
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), list);
    }

private slots:
    void initTestCase()
    {
        Messages::install();
        toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
        QVERIFY(server.start() > 0);
    }
    void init()
    {
        server.clearScripts();
        server.clearRequests();
        world = std::make_unique<SessionWorld>(server);
        world->window.resize(430, 800);
        world->pageHost->resize(430, 800);
        toolkit::ScreenAdapter::instance().update(QSizeF(375, 812), QSizeF(430, 800));
        toolkit::RouteEntry p;
        p.name = QStringLiteral("/item");
        p.binding = [] { ItemBinding().dependencies(); };
        p.page = [] { return new ItemView; };
        Navigator::instance().setRoutes({p, blankRoutePage("/select-shop")});
        auto* home = SessionWorld::home();
        home->setToken(QStringLiteral("tok"));
        home->userDetail = UserDetail::fromJson(itemJson(R"({"id":17,"sysTenantId":5})"));
        home->setSaleShop(itemJson(R"({"setAreaId":2,"shopId":21,"setAreaName":"Harbour","shopName":"Pier"})"));
        scriptService();
    }
    void cleanup()
    {
        if (auto* c = toolkit::Registry::instance().tryFind<ItemController>(); c && c->cancelToken)
            c->cancelToken->cancel();
        testsupport::waitForRequestsToEnd();  // nothing of this case reaches the next one's request log
        Navigator::instance().resetForTests();
        toolkit::Registry::instance().resetForTests();
        world.reset();
    }

    void filter_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("shown");
        QTest::newRow("all items") << stockRows << ItemController::allItems << "A B C[c1,c2] D E F[f1,f2] G[g1]";
        QTest::newRow("low stock: lowest of rows and SKUs") << R"([{"goodsId":1,"goodsName":"A","stock":5},{"goodsId":2,"goodsName":"B","stock":2},
            {"goodsId":3,"goodsName":"C","childList":[{"goodsSkuName":"c1","stock":3},{"goodsSkuName":"c2","stock":2}]}])"
                                                            << ItemController::lowStock << "B C[c2]";
        QTest::newRow("low stock: most negative") << stockRows << ItemController::lowStock << "G[g1]";
        QTest::newRow("out of stock") << stockRows << ItemController::outOfStock << "D F[f2]";
        QTest::newRow("same id twice: all shows both") << R"([{"goodsId":1,"goodsName":"A","stock":0},{"goodsId":1,"goodsName":"A2","stock":0}])"
                                                       << ItemController::allItems << "A A2";
        QTest::newRow("same id twice: a filter shows the first") << R"([{"goodsId":1,"goodsName":"A","stock":0},{"goodsId":1,"goodsName":"A2","stock":0}])"
                                                                 << ItemController::outOfStock << "A";
    }
    void filter()
    {
        QFETCH(QString, rows);
        QFETCH(QString, filter);
        QTEST(describe(ItemController::filterDropData(models(rows), filter)), "shown");
    }

    void listFilterAndExpand()
    {
        QWidget* page = open();
        QTRY_COMPARE_WITH_TIMEOUT(controller()->shownRows().size(), size_t(7), testsupport::waitMs(20000));
        QTRY_COMPARE(shownNames(page).size(), 7);
        const Json body = server.requestsTo("/m/zorvApp/skuStock/skuStock").front().json();
        QCOMPARE(body, itemJson(R"({"pageNum":1,"pageSize":100,"search":"","setAreaId":2,"shopId":21,"sysTenantId":5})"));

        // The filter works on the rows at hand: no request.
        auto* filter = page->findChild<toolkit::DropDown*>(QStringLiteral("itemFilter"));
        QVERIFY(filter);
        // A screen reader hears what the menu narrows, and the chosen entry as its value.
        QAccessibleInterface* filterNode = QAccessible::queryAccessibleInterface(filter);
        QCOMPARE(filterNode->text(QAccessible::Name), tr_(QStringLiteral("库存")));
        QCOMPARE(filterNode->text(QAccessible::Value), tr_(ItemController::allItems));
        filter->setFocus();
        QTest::keyClick(filter, Qt::Key_Down);
        QTest::keyClick(filter, Qt::Key_Down);  // "Out of stock"
        QTRY_COMPARE(controller()->filterLabel(), ItemController::outOfStock);
        QCOMPARE(filterNode->text(QAccessible::Name), tr_(QStringLiteral("库存")));
        QCOMPARE(filterNode->text(QAccessible::Value), tr_(ItemController::outOfStock));
        QTRY_COMPARE(shownNames(page), (QStringList {"D, 0", "F"}));
        QCOMPARE(server.requestsTo("/m/zorvApp/skuStock/skuStock").size(), size_t(1));

        // An item with SKU entries opens to its lines.
        QWidget* itemF = itemNamed(page, QStringLiteral("F"));
        QVERIFY(itemF);
        QTest::mouseClick(itemF, Qt::LeftButton);
        QTRY_COMPARE(visibleSkuLines(page), 1);
        testsupport::saveScreenshot(world->window, QStringLiteral("item_list_en"));  // for a person to look at
    }

    // A screen reader reads a row whole, as it shows: the full name (the label cuts a long one)
    // and the stock; an item with SKU entries by its name, and each of its lines, once open, by
    // the entry's name and stock.
    void rowsAreReadWhole()
    {
        const QString longName = QStringLiteral("Jasmine green tea from the northern hills, loose leaf, two hundred grams");
        server.onEnvelope("POST", "/m/zorvApp/skuStock/skuStock", 200, "ok",
                          Json::array({Json {{"goodsId", 1}, {"goodsName", longName.toStdString()}, {"stock", 12.5}},
                                       Json {{"goodsId", 3}, {"goodsName", "C"},
                                             {"childList", Json::array({Json {{"goodsSkuName", "c1"}, {"stock", 3}},
                                                                        Json {{"goodsSkuName", "c2"}, {"stock", 0}}})}},
                                       Json {{"goodsId", 9}, {"goodsName", "Newly listed"}}}));
        QWidget* page = open();
        QTRY_COMPARE_WITH_TIMEOUT(shownNames(page).size(), 3, testsupport::waitMs(20000));
        // No stock record, no figure: neither shown nor read as a "0" that would claim it sold out.
        QWidget* newlyListed = itemNamed(page, QStringLiteral("Newly listed"));
        QVERIFY2(newlyListed, qPrintable(shownNames(page).join(QStringLiteral(" | "))));
        QCOMPARE(newlyListed->findChild<QLabel*>(QStringLiteral("itemStock"))->text(), QString());
        QWidget* tea = itemNamed(page, longName + QStringLiteral(", 12.50"));
        QVERIFY2(tea, qPrintable(shownNames(page).join(QStringLiteral(" | "))));
        QCOMPARE(QAccessible::queryAccessibleInterface(tea)->text(QAccessible::Name), longName + QStringLiteral(", 12.50"));
        QVERIFY(!tea->findChild<QLabel*>()->text().contains(QStringLiteral("two hundred grams")));  // cut on screen
        QVERIFY(itemNamed(page, QStringLiteral("C")));
        auto* list = page->findChild<toolkit::ListContainer*>(QStringLiteral("itemList"));
        list->setFocus();
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Space);
        QTRY_COMPARE(visibleSkuLines(page), 2);
        QStringList lines;
        for (auto* line : page->findChildren<QWidget*>(QStringLiteral("itemSku")))
            if (line->isVisible())
                lines << QAccessible::queryAccessibleInterface(line)->text(QAccessible::Name);
        QCOMPARE(lines, (QStringList {"c1, 3", "c2, 0"}));
    }

    // By keys a row is one stop: Tab goes from the head to the list and on out of it, never into
    // a row; Return and Space on an item with SKU entries open and close it, the arrow towards
    // the reading end opens it and the one back closes it (mirrored right to left); the focus
    // stays on the row, and a screen reader hears whether it is open.
    void rowIsOneStopThatOpensByKeys_data() { addDirectionRows(); }
    void rowIsOneStopThatOpensByKeys()
    {
        QFETCH(Qt::LayoutDirection, direction);
        QWidget* page = nullptr;
        toolkit::ListContainer* list = nullptr;
        tabOntoItemList(direction, page, list);
        if (QTest::currentTestFailed())
            return;

        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(list);
        const auto current = [node] { return node->focusChild(); };
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentRow(), 2);
        QVERIFY(current());
        QCOMPARE(current()->text(QAccessible::Name), QStringLiteral("C"));
        QCOMPARE(current()->role(), QAccessible::ListItem);
        QVERIFY(current()->state().expandable);
        QVERIFY(!current()->state().expanded);

        const Qt::Key forward = direction == Qt::LeftToRight ? Qt::Key_Right : Qt::Key_Left;
        const Qt::Key back = direction == Qt::LeftToRight ? Qt::Key_Left : Qt::Key_Right;
        struct Step {
            Qt::Key key;
            bool open;
        };
        const Step steps[] = {{Qt::Key_Return, true}, {Qt::Key_Space, false}, {Qt::Key_Space, true}, {Qt::Key_Return, false},
                              {forward, true}, {forward, true}, {back, false}, {back, false}};
        for (const Step& step : steps) {
            QTest::keyClick(QApplication::focusWidget(), step.key);
            QTRY_COMPARE(visibleSkuLines(page), step.open ? 2 : 0);
            QTRY_VERIFY(!testsupport::animating(*page));
            QCOMPARE(QApplication::focusWidget(), list);
            QCOMPARE(list->currentRow(), 2);
            QVERIFY(current());
            QCOMPARE(current()->text(QAccessible::Name), QStringLiteral("C"));
            QCOMPARE(bool(current()->state().expanded), step.open);
            QCOMPARE(bool(current()->state().expandable), true);
        }
        // A row without SKU entries neither opens nor says it could.
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(current()->text(QAccessible::Name), QStringLiteral("B, 2"));
        QVERIFY(!current()->state().expandable);
        QTest::keyClick(list, Qt::Key_Return);
        QTest::keyClick(list, forward);
        QCOMPARE(visibleSkuLines(page), 0);

        // Nothing inside a row takes the focus: the next Tab leaves the list.
        for (QWidget* w : list->viewport()->findChildren<QWidget*>())
            QVERIFY2(!(w->focusPolicy() & Qt::TabFocus), qPrintable(w->objectName()));
        QTest::keyClick(list, Qt::Key_Tab);
        QTRY_VERIFY(QApplication::focusWidget() != list);
        QVERIFY(!list->isAncestorOf(QApplication::focusWidget()));
    }

    // An opened item's SKU lines are reached by keys, each read as an item of its own: Down goes
    // through them before the next item, Up comes back through them, the key back on a line goes
    // up to its item (which stays open) and the key back there closes it.
    void openedItemsLinesAreStops_data() { addDirectionRows(); }
    void openedItemsLinesAreStops()
    {
        QFETCH(Qt::LayoutDirection, direction);
        QWidget* page = nullptr;
        toolkit::ListContainer* list = nullptr;
        tabOntoItemList(direction, page, list);
        if (QTest::currentTestFailed())
            return;
        const Qt::Key back = direction == Qt::LeftToRight ? Qt::Key_Left : Qt::Key_Right;

        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(list);
        // What a reader hears on the keyboard's stop: its name, as a focused and selected item.
        const auto heard = [node]() -> QString {
            QAccessibleInterface* at = node->focusChild();
            if (!at || at->role() != QAccessible::ListItem || !at->state().focused || !at->state().selected)
                return QStringLiteral("<nothing>");
            return at->text(QAccessible::Name);
        };
        const auto press = [](Qt::Key key) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("itemList"));
        };
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        QCOMPARE(heard(), QStringLiteral("C"));
        press(Qt::Key_Return);
        QTRY_COMPARE(visibleSkuLines(page), 2);
        QTRY_VERIFY(!testsupport::animating(*page));

        const QStringList lines = [page] {
            QStringList out;
            for (QWidget* line : page->findChildren<QWidget*>(QStringLiteral("itemSku")))
                if (line->isVisible())
                    out << QAccessible::queryAccessibleInterface(line)->text(QAccessible::Name);
            return out;
        }();
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith(QStringLiteral("c1")) && lines[1].startsWith(QStringLiteral("c2")), qPrintable(lines.join('|')));

        press(Qt::Key_Down);
        QCOMPARE(heard(), lines[0]);
        QCOMPARE(list->currentRow(), 2);
        // A node of its own: the line's place, inside the row, not the whole opened row.
        QAccessibleInterface* line = node->focusChild();
        QAccessibleInterface* row = QAccessible::queryAccessibleInterface(list->rowWidget(2));
        QVERIFY(row->rect().contains(line->rect()));
        QVERIFY(line->rect().height() < row->rect().height() / 2);
        QVERIFY(!row->state().focused);
        press(Qt::Key_Down);
        QCOMPARE(heard(), lines[1]);
        press(Qt::Key_Return);  // a line has no action of its own: the item stays open
        QCOMPARE(visibleSkuLines(page), 2);
        QCOMPARE(heard(), lines[1]);
        press(Qt::Key_Down);
        QCOMPARE(list->currentRow(), 3);
        QCOMPARE(heard(), QStringLiteral("D, 0"));
        press(Qt::Key_Up);  // back up into the opened item: its last line
        QCOMPARE(list->currentRow(), 2);
        QCOMPARE(heard(), lines[1]);
        press(Qt::Key_Up);
        QCOMPARE(heard(), lines[0]);
        press(back);  // up to the item, which stays open
        QCOMPARE(heard(), QStringLiteral("C"));
        QCOMPARE(visibleSkuLines(page), 2);
        QVERIFY(node->focusChild()->state().expanded);
        press(back);  // and closes from there
        QTRY_COMPARE(visibleSkuLines(page), 0);
        QCOMPARE(heard(), QStringLiteral("C"));
        press(Qt::Key_Down);
        QCOMPARE(heard(), QStringLiteral("D, 0"));
    }

    // Pulling the list down loads again and the indicator turns for a fixed second; an item with
    // SKU entries opens over 250 ms, not at once.
    void pullRefreshesAndRowsOpenOverAQuarterSecond()
    {
        QWidget* page = open();
        QTRY_COMPARE_WITH_TIMEOUT(controller()->shownRows().size(), size_t(7), testsupport::waitMs(20000));
        auto* list = page->findChild<toolkit::ListContainer*>(QStringLiteral("itemList"));
        QVERIFY(list);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_F5);
        QVERIFY(list->isRefreshing());
        QTRY_COMPARE_WITH_TIMEOUT(server.requestsTo("/m/zorvApp/skuStock/skuStock").size(), size_t(2), testsupport::waitMs(20000));
        // The indicator keeps turning after the answer has been taken in: it turns for a second.
        QVERIFY(testsupport::waitForRequestsToEnd());
        QVERIFY(list->isRefreshing());
        QTRY_VERIFY_WITH_TIMEOUT(!list->isRefreshing(), testsupport::waitMs(15000));

        const int closed = list->rowHeight(2);  // "C" with two SKU entries
        QWidget* itemC = nullptr;
        QTRY_VERIFY((itemC = itemNamed(page, QStringLiteral("C"))));
        // The row passes through heights between closed and open, and it takes its time.
        QElapsedTimer opening;
        opening.start();
        QTest::mouseClick(itemC, Qt::LeftButton);
        QSet<int> heights;
        QVERIFY(QTest::qWaitFor([&] {
            heights.insert(list->rowHeight(2));
            return visibleSkuLines(page) == 2 && !testsupport::animating(*page);
        }, testsupport::waitMs(3000)));
        QVERIFY2(opening.elapsed() >= 200, qPrintable(QStringLiteral("open after %1 ms").arg(opening.elapsed())));
        const int open = list->rowHeight(2);
        heights.remove(closed);
        heights.remove(open);
        QVERIFY2(!heights.isEmpty(), "no height between closed and open");
        QVERIFY(open >= closed + 2 * toolkit::scaledHeight(60));
        QCOMPARE(visibleSkuLines(page), 2);
    }

    // A tap on a row leaves no shade behind, neither on the row nor over an empty search result.
    void tapLeavesNoShade()
    {
        server.on("POST", "/m/zorvApp/skuStock/skuStock", [](const FakeBackOffice::Request& r) {
            return FakeBackOffice::json(FakeBackOffice::envelope(200, "ok", r.json()["search"] == "" ? Json::parse(stockRows) : Json::array()));
        });
        QWidget* page = open();
        QTRY_COMPARE_WITH_TIMEOUT(shownNames(page).size(), 7, testsupport::waitMs(20000));
        auto* list = page->findChild<toolkit::ListContainer*>(QStringLiteral("itemList"));
        QWidget* vp = list->viewport();
        QWidget* itemA = itemNamed(page, QStringLiteral("A, 5"));
        QVERIFY(itemA);
        // A blank spot of row "A", between its name and its stock.
        const QPoint blank(vp->width() / 2, itemA->mapTo(vp, itemA->rect().center()).y());
        const QColor white(Qt::white);
        QCOMPARE(QColor(vp->grab().toImage().pixel(blank)), white);
        QTest::mousePress(itemA, Qt::LeftButton, {}, itemA->mapFrom(vp, blank));
        QVERIFY(QColor(vp->grab().toImage().pixel(blank)) != white);  // shaded while pressed
        QTest::mouseRelease(itemA, Qt::LeftButton, {}, itemA->mapFrom(vp, blank));
        QTRY_COMPARE(QColor(vp->grab().toImage().pixel(blank)), white);

        QTest::mouseClick(page->findChild<QWidget*>(QStringLiteral("itemSearch")), Qt::LeftButton);
        QLineEdit* field = nullptr;
        QTRY_VERIFY((field = page->findChild<QLineEdit*>(QStringLiteral("itemSearchField"))));
        QTest::keyClicks(field, QStringLiteral("zz"));
        QTRY_VERIFY_WITH_TIMEOUT(page->findChild<EmptyInbox*>()->isVisible(), testsupport::waitMs(20000));
        testsupport::saveScreenshot(world->window, QStringLiteral("item_list_empty_search_en"));  // for a person to look at
        QCOMPARE(QColor(vp->grab().toImage().pixel(blank)), white);
    }

    // The search opened and closed by keys: Return on the close button puts the keyboard back on
    // the search button, from which Tab goes on to the rows.
    void searchClosedByKeysGivesTheFocusBack()
    {
        QWidget* page = open();
        QTRY_COMPARE_WITH_TIMEOUT(shownNames(page).size(), 7, testsupport::waitMs(20000));
        auto* filter = page->findChild<QWidget*>(QStringLiteral("itemFilter"));
        filter->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), filter);
        QTest::keyClick(filter, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("itemSearch"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->objectName() == QStringLiteral("itemSearchField"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("itemSearchClose"));
        // The close button is read as what it does, not as the search it closes.
        QCOMPARE(QAccessible::queryAccessibleInterface(QApplication::focusWidget())->text(QAccessible::Name), tr_(QStringLiteral("取消15")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!page->findChild<QWidget*>(QStringLiteral("itemSearchClose")));
        QWidget* search = QApplication::focusWidget();
        QVERIFY(search);
        QCOMPARE(search->objectName(), QStringLiteral("itemSearch"));
        QVERIFY(search->isVisible());
        QTest::keyClick(search, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), page->findChild<toolkit::ListContainer*>(QStringLiteral("itemList")));
    }

    // Notches of the wheel at the top reload the list once the wheel rests pulled far enough,
    // and only once for the turn, however many notches it has.
    void wheelAtTheTopReloadsOncePerTurn_data()
    {
        QTest::addColumn<int>("notches");
        QTest::addColumn<int>("reloads");
        QTest::newRow("six notches") << 6 << 1;
        QTest::newRow("twelve notches") << 12 << 1;
        QTest::newRow("two notches: too short a pull") << 2 << 0;
    }
    void wheelAtTheTopReloadsOncePerTurn()
    {
        QFETCH(int, notches);
        QFETCH(int, reloads);
        QWidget* page = open();
        QTRY_COMPARE_WITH_TIMEOUT(shownNames(page).size(), 7, testsupport::waitMs(20000));
        QVERIFY(testsupport::waitForRequestsToEnd());
        const size_t before = server.requestsTo("/m/zorvApp/skuStock/skuStock").size();
        auto* list = page->findChild<toolkit::ListContainer*>(QStringLiteral("itemList"));
        for (int i = 0; i < notches; ++i)
            wheelUp(list);  // notches with no pause between them: one turn of the wheel
        QVERIFY(list->headerExtent() > 0);  // the indicator is pulled out
        // The pull lets go, and a reload's indicator turns its second and closes.
        QTRY_VERIFY_WITH_TIMEOUT(list->headerExtent() == 0 && !list->isRefreshing(), testsupport::waitMs(20000));
        QVERIFY(testsupport::waitForRequestsToEnd());
        QCOMPARE(server.requestsTo("/m/zorvApp/skuStock/skuStock").size(), before + size_t(reloads));
    }

    void searchKeepsOnlyTheLastAnswer()
    {
        server.on("POST", "/m/zorvApp/skuStock/skuStock", [](const FakeBackOffice::Request& r) {
            const std::string search = r.json()["search"].get<std::string>();
            Json rows = Json::array({{{"goodsId", 1}, {"goodsName", "for '" + search + "'"}, {"stock", 1}}});
            return FakeBackOffice::json(FakeBackOffice::envelope(200, "ok", rows));
        });
        // The answer for "t" comes after the one for "te".
        server.hold("/m/zorvApp/skuStock/skuStock", [](const FakeBackOffice::Request& r) { return r.json()["search"] == "t"; });
        QWidget* page = open();
        QTRY_VERIFY_WITH_TIMEOUT(controller()->loaded() && !controller()->shownRows().empty(), testsupport::waitMs(20000));
        QTest::mouseClick(page->findChild<QWidget*>(QStringLiteral("itemSearch")), Qt::LeftButton);
        QLineEdit* field = nullptr;
        QTRY_VERIFY((field = page->findChild<QLineEdit*>(QStringLiteral("itemSearchField"))));
        QTest::keyClicks(field, QStringLiteral("te"));
        QTRY_COMPARE(server.requestsTo("/m/zorvApp/skuStock/skuStock").back().json()["search"], Json("te"));
        QTRY_COMPARE(shownNames(page), QStringList {"for 'te', 1"});
        server.release("/m/zorvApp/skuStock/skuStock");
        QVERIFY(testsupport::waitForRequestsToEnd());  // the slower answer for "t" has come too
        QTRY_COMPARE(shownNames(page), QStringList {"for 'te', 1"});
        QCOMPARE(server.requestsTo("/m/zorvApp/skuStock/skuStock").back().json()["search"], Json("te"));
    }

    // The first load shows only the loading indicator, without the head; a search or a pull
    // keeps the head and shows the empty inbox until its rows come; a shop picked in the picker
    // shows the indicator alone again until its stock has come.
    void loadingIndicatorOnlyUntilTheFirstLoadOfAShop()
    {
        const std::string path = "/m/zorvApp/skuStock/skuStock";
        auto onScreen = [](QWidget* w) { return w && w->isVisible(); };
        auto spinning = [onScreen](QWidget* page) {
            for (auto* spinner : page->findChildren<LoadingSpinner*>())
                if (onScreen(spinner))
                    return true;
            return false;
        };
        server.hold(path);
        QWidget* page = open();
        QTRY_COMPARE(server.heldCount(path), 1);
        QVERIFY(spinning(page));
        QVERIFY(!onScreen(page->findChild<QWidget*>(QStringLiteral("itemFilter"))));
        QVERIFY(!onScreen(page->findChild<QWidget*>(QStringLiteral("itemSearch"))));
        testsupport::saveScreenshot(world->window, QStringLiteral("item_list_first_load_en"));  // for a person to look at
        server.release(path);
        QTRY_COMPARE_WITH_TIMEOUT(shownNames(page).size(), 7, testsupport::waitMs(20000));
        QVERIFY(!spinning(page));
        QVERIFY(onScreen(page->findChild<QWidget*>(QStringLiteral("itemFilter"))));

        // A search: the head with its field stays, the list area is the empty inbox meanwhile.
        server.hold(path);
        QTest::mouseClick(page->findChild<QWidget*>(QStringLiteral("itemSearch")), Qt::LeftButton);
        QLineEdit* field = nullptr;
        QTRY_VERIFY((field = page->findChild<QLineEdit*>(QStringLiteral("itemSearchField"))));
        QTest::keyClicks(field, QStringLiteral("t"));
        QTRY_COMPARE(server.heldCount(path), 1);
        QTRY_VERIFY(onScreen(page->findChild<EmptyInbox*>()));
        QVERIFY(!spinning(page));
        QVERIFY(onScreen(field));
        QVERIFY(shownNames(page).isEmpty());
        server.release(path);
        QTRY_COMPARE(shownNames(page).size(), 7);

        // A shop picked: the indicator alone until that shop's stock has come.
        server.hold(path);
        QTest::mouseClick(page->findChild<QWidget*>(QStringLiteral("shopIcon")), Qt::LeftButton);
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/select-shop"));
        Navigator::instance().back(QVariant::fromValue(itemJson(R"({"shop":{"setAreaId":2,"shopId":21,"setAreaName":"Harbour","shopName":"Pier"}})")));
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/item"));
        QTRY_COMPARE(server.heldCount(path), 1);
        QTRY_VERIFY(spinning(page));
        QVERIFY(!onScreen(page->findChild<QWidget*>(QStringLiteral("itemSearchField"))));
        server.release(path);
        QTRY_COMPARE(shownNames(page).size(), 7);
        QVERIFY(!spinning(page));
        QVERIFY(onScreen(page->findChild<QWidget*>(QStringLiteral("itemSearchField"))));
    }

    // A stock list that cannot be shown ends in the empty inbox, with no retry control of its
    // own; a refusal of the service is told by its toast.
    void failedLoadEndsInTheEmptyInbox_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("toast");  // empty: none
        QTest::newRow("code 500") << 500 << "null" << (HttpsCodeMap().text(500).value_or(QStringLiteral("busy")) + QStringLiteral(" Error code:500"));
        QTest::newRow("answer not JSON") << -1 << "null" << QStringLiteral("Network request timeout Error code:-1");
        QTest::newRow("rows no list") << 200 << R"({"rows":1})" << "";
    }
    void failedLoadEndsInTheEmptyInbox()
    {
        QFETCH(int, code);
        QFETCH(QString, data);
        QFETCH(QString, toast);
        const std::string path = "/m/zorvApp/skuStock/skuStock";
        if (code == -1)
            server.on("POST", path, [](const FakeBackOffice::Request&) {
                FakeBackOffice::Response r;
                r.body = "<html>gateway</html>";
                r.contentType = "text/html";
                return r;
            });
        else
            server.onEnvelope("POST", path, code, "busy", Json::parse(data.toStdString()));
        QWidget* page = open();
        QTRY_VERIFY_WITH_TIMEOUT(controller()->loaded(), testsupport::waitMs(20000));
        QTRY_VERIFY(page->findChild<EmptyInbox*>()->isVisible());
        QVERIFY(shownNames(page).isEmpty());
        for (auto* retry : page->findChildren<LoadRetryIcon*>())
            QVERIFY(!retry->isVisible());
        QCOMPARE(world->overlay->isShowingToast(), !toast.isEmpty());
        if (!toast.isEmpty())
            QCOMPARE(world->overlay->text(), toast);
        QCOMPARE(SessionWorld::home()->saleShop["shopId"], Json(21));
        if (code == 500)
            testsupport::saveScreenshot(world->window, QStringLiteral("item_list_failed_en"));  // for a person to look at
    }

    // A shop check that cannot be acted on keeps the stored shop, and its stock is asked for.
    void shopCheckThatCannotBeActedOnKeepsTheShop_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("data");
        QTest::newRow("code 500") << 500 << "null";
        QTest::newRow("code 500 with a list") << 500 << R"([{"setAreaId":9,"zorvShopList":[{"shopId":91}]}])";
        QTest::newRow("data no list") << 200 << R"({"areas":1})";
        QTest::newRow("lists no shop") << 200 << "[]";
        QTest::newRow("area no map") << 200 << R"([1,{"setAreaId":2,"zorvShopList":[{"shopId":21}]}])";
    }
    void shopCheckThatCannotBeActedOnKeepsTheShop()
    {
        QFETCH(int, code);
        QFETCH(QString, data);
        server.onEnvelope("GET", "/m/zorvApp/sale/getSetAreaShop", code, "busy", Json::parse(data.toStdString()));
        QWidget* page = open();
        QTRY_COMPARE_WITH_TIMEOUT(shownNames(page).size(), 7, testsupport::waitMs(20000));
        const auto sent = server.requestsTo("/m/zorvApp/skuStock/skuStock");
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(sent.front().json()["shopId"], Json(21));
        QCOMPARE(sent.front().json()["setAreaId"], Json(2));
        QCOMPARE(SessionWorld::home()->saleShop["shopId"], Json(21));
        QVERIFY(!world->overlay->isShowingToast());
    }

    // A shop with no stock rows is the empty inbox, without a toast.
    void emptyStockShowsTheInbox()
    {
        server.onEnvelope("POST", "/m/zorvApp/skuStock/skuStock", 200, "ok", Json::array());
        QWidget* page = open();
        QTRY_VERIFY_WITH_TIMEOUT(controller()->loaded(), testsupport::waitMs(20000));
        QTRY_VERIFY(page->findChild<EmptyInbox*>()->isVisible());
        for (auto* retry : page->findChildren<LoadRetryIcon*>())
            QVERIFY(!retry->isVisible());
        QVERIFY(!world->overlay->isShowingToast());
    }

    // The first area that holds a shop gives the selection; areas before it with an empty,
    // missing or malformed shop list are passed over.
    void firstShopFromTheStockShopList_data()
    {
        QTest::addColumn<QString>("areas");
        QTest::newRow("empty shop list first") << R"([{"id":1,"shopList":[]},{"id":3,"shopList":[{"id":31},{"id":32}]}])";
        QTest::newRow("no shop list first") << R"([{"id":1},{"id":3,"shopList":[{"id":31},{"id":32}]}])";
        QTest::newRow("shop list a text first") << R"([{"id":1,"shopList":"none"},{"id":3,"shopList":[{"id":31}]}])";
    }
    void firstShopFromTheStockShopList()
    {
        QFETCH(QString, areas);
        SessionWorld::home()->setSaleShop(Json::object());
        server.onEnvelope("GET", "/m/zorvApp/skuStock/shopList", 200, "ok", itemJson(areas.toUtf8().constData()));
        server.onEnvelope("GET", "/m/zorvApp/sale/getSetAreaShop", 200, "ok",
                          itemJson(R"([{"setAreaId":3,"setAreaName":"Hill","zorvShopList":[{"shopId":31,"shopName":"Top"}]}])"));
        open();
        QTRY_COMPARE_WITH_TIMEOUT(server.requestsTo("/m/zorvApp/skuStock/skuStock").size(), size_t(1), testsupport::waitMs(20000));
        QCOMPARE(SessionWorld::home()->saleShop["shopId"], Json(31));
        QCOMPARE(SessionWorld::home()->saleShop["setAreaId"], Json(3));
        QTRY_COMPARE(SessionWorld::pref("SelectStore"), QStringLiteral(R"({"setAreaId":3,"shopId":31,"setAreaName":null,"shopName":null})"));
    }
};

QTEST_MAIN(TestItem)
#include "tst_item.moc"
