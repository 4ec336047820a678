#include "DemoGoods.h"
#include "constant/Messages.h"
#include "modules/goodsManagement/CatalogueLayout.h"
#include "modules/goodsManagement/goodsIndexPage/bindings/GoodsIndexPageBinding.h"
#include "modules/goodsManagement/goodsIndexPage/views/GoodsIndexPageView.h"
#include "modules/goodsManagement/goodsListPage/bindings/GoodsListPageBinding.h"
#include "modules/goodsManagement/goodsListPage/views/GoodsListPageView.h"
#include "modules/goodsManagement/goodsListPage/views/GoodsListRow.h"
#include "support/AccessibleItems.h"
#include "support/DisplayLanguage.h"
#include "support/ListFocusFrame.h"
#include "support/ScreenCheck.h"
#include "support/ScreenWorld.h"
#include "toolkit/DropDown.h"
#include "toolkit/ListContainer.h"
#include "toolkit/MultiLineElidedLabel.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Spinner.h"
#include "toolkit/Translations.h"
#include "widget/NetworkImage.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>

using namespace testsupport;
using toolkit::Navigator;

namespace {

// One notch of a mouse wheel (negative: down), as the mouse gives it, with no gesture phase.
void goodsListWheel(toolkit::ListContainer& list, int notches)
{
    const QPointF at(list.viewport()->width() / 2.0, list.viewport()->height() / 2.0);
    QWheelEvent event(at, list.viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(list.viewport(), &event);
}

// Where the scroll bar draws its handle now.
QRect goodsListHandle(QScrollBar* bar)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
}

// Drags the scroll bar's handle with the mouse to the bar's end (`down`) or its start, and on past
// it, as a hand does.
void goodsListDragHandle(QScrollBar* bar, bool down)
{
    const QPoint from = goodsListHandle(bar).center();
    const QPoint to(from.x(), down ? bar->height() + 40 : -40);
    QTest::mousePress(bar, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 12; ++step)
        QTest::mouseMove(bar, from + (to - from) * step / 12);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, to);
}

// The ways a reader reaches an end of the list on a desktop.
enum class GoodsListWay { Wheel, ScrollBarDrag, ScrollBarSet, EndKey, PageKey, ArrowKey };

// "Goods 1" … "Goods <count>", served 40 (or pageSize) to a page; `renamed` holds names that
// the service has changed since.
using Renames = std::map<int, std::string>;
FakeBackOffice::Handler numberedGoods(int count, std::shared_ptr<Renames> renamed = std::make_shared<Renames>())
{
    return [count, renamed](const FakeBackOffice::Request& r) {
        const Json body = r.json();
        const int pageNum = body["pageNum"].get<int>();
        const int size = body["pageSize"].get<int>();
        Json rows = Json::array();
        for (int i = (pageNum - 1) * size + 1; i <= std::min(count, pageNum * size); ++i) {
            const auto name = renamed->find(i);
            rows.push_back(Json {{"id", i}, {"name", name != renamed->end() ? name->second : "Goods " + std::to_string(i)},
                                 {"type", 1}, {"price", 2.5}, {"stockNum", 3.0}});
        }
        return FakeBackOffice::json(FakeBackOffice::envelope(200, "ok", rows));
    };
}

}  // namespace

class TestGoodsList : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    std::unique_ptr<ScreenWorld> world;

    GoodsListPageController* list() { return toolkit::Registry::instance().tryFind<GoodsListPageController>(); }
    GoodsIndexPageController* index() { return toolkit::Registry::instance().tryFind<GoodsIndexPageController>(); }
    toolkit::ListContainer* container() { return world->find<toolkit::ListContainer>("pagedList"); }

    void useWindow(int width, int height)
    {
        world->window.resize(width, height);
        world->pageHost->resize(width, height);
        const bool wide = width >= 600 && height <= width;
        toolkit::ScreenAdapter::instance().update(wide ? QSizeF(1194, 834) : QSizeF(375, 812), QSizeF(width, height));
    }
    void openIndex(int width, int height)
    {
        useWindow(width, height);
        world->open({screen<GoodsIndexPageBinding, GoodsIndexPageView>("/goods-index-page"),
                     screen<GoodsListPageBinding, GoodsListPageView>("/goods-list-page"), blankScreen("/edit-goods-page"),
                     blankScreen("/login")},
                    QStringLiteral("/goods-index-page"));
    }
    // Opens the goods list from the portrait index and waits for its first page.
    void openList()
    {
        openIndex(430, 800);
        QTest::mouseClick(world->find("goodsIndexTile0"), Qt::LeftButton);
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
        QTRY_VERIFY(list() && list()->pagingAttached);
    }
    // The goods list with its first rows in: on a phone, or in the landscape index's pane.
    void openListOrPane(bool landscape)
    {
        if (!landscape) {
            openList();
            return;
        }
        openIndex(1000, 620);
        QTRY_VERIFY(list() && list()->pagingAttached);
        QTRY_VERIFY(container() && container()->rowWidget(0));
    }
    // The goods list (on a phone or in the landscape pane) in the active window, the keys on its
    // first row; false when it never gets there.
    bool openWithTheKeys(bool landscape)
    {
        openListOrPane(landscape);
        world->window.show();
        world->window.activateWindow();
        if (!QTest::qWaitForWindowActive(&world->window) || !container())
            return false;
        toolkit::ListContainer* l = container();
        l->setFocus(Qt::TabFocusReason);
        return QTest::qWaitFor([l] { return l->hasFocus() && l->currentRow() == 0; }, testsupport::waitMs(20000));
    }
    // The name of the goods the keys stand on.
    QString currentName()
    {
        const int row = container()->currentRow();
        return row >= 0 && row < int(list()->itemList().size()) ? list()->itemList()[size_t(row)].name.value_or(QString()) : QString();
    }
    QString paneTitle()
    {
        auto* title = world->find<QLabel>("paneTitle");
        return title ? title->text() : QString();
    }
    QStringList rowNames()
    {
        QStringList names;
        for (const auto& row : list()->itemList())
            names << row.name.value_or(QString());
        return names;
    }
    std::vector<Json> listBodies()
    {
        std::vector<Json> out;
        for (const auto& r : server.requestsTo("/m/app/goods/goodsList"))
            out.push_back(r.json());
        return out;
    }
    // The page has turned and the list has taken it in: neither end is loading any more.
    bool settled()
    {
        toolkit::ListContainer* l = container();
        return !list()->busy && !list()->loading() && l->footerState() != toolkit::ListContainer::FooterState::Loading
            && !l->isLoadingPrevious();
    }
    // The reader turns the wheel on past the end or the top of the list, and the page turns once.
    void pull(int direction)
    {
        const size_t before = server.requestsTo("/m/app/goods/goodsList").size();
        QVERIFY(container());
        QVERIFY(reachAnEnd(GoodsListWay::Wheel, direction > 0));
        QTRY_COMPARE(server.requestsTo("/m/app/goods/goodsList").size(), before + 1);
        QTRY_VERIFY(settled());
    }
    // Drives `way` towards the end (`down`) or the top until the list asks for a page; false when
    // it never does.
    bool reachAnEnd(GoodsListWay way, bool down)
    {
        toolkit::ListContainer* l = container();
        QScrollBar* bar = l->verticalScrollBar();
        l->setFocus();
        const auto asked = [this] { return list()->busy; };
        switch (way) {
        case GoodsListWay::Wheel:
            for (int notch = 0; notch < 200 && !asked(); ++notch)
                goodsListWheel(*l, down ? -1 : 1);
            break;
        case GoodsListWay::ScrollBarDrag:
            goodsListDragHandle(bar, down);
            break;
        case GoodsListWay::ScrollBarSet:
            bar->setValue(down ? bar->maximum() : bar->minimum());
            break;
        case GoodsListWay::EndKey:
            QTest::keyClick(l, down ? Qt::Key_End : Qt::Key_Home);
            break;
        case GoodsListWay::PageKey:
            for (int press = 0; press < 200 && !asked(); ++press)
                QTest::keyClick(l, down ? Qt::Key_PageDown : Qt::Key_PageUp);
            break;
        case GoodsListWay::ArrowKey:
            for (int press = 0; press < 200 && !asked(); ++press)
                QTest::keyClick(l, down ? Qt::Key_Down : Qt::Key_Up);
            break;
        }
        return asked();
    }
    // The names of the rows drawn in the list's window, top to bottom.
    QStringList drawnNames()
    {
        toolkit::ListContainer* l = container();
        QStringList names;
        for (int row = 0; row < l->rowCount(); ++row) {
            QWidget* w = l->rowWidget(row);
            if (w && w->isVisible() && l->viewport()->rect().intersects(w->geometry()))
                names << w->findChild<QLabel*>("goodsName")->text();
        }
        return names;
    }
    // The spinning indicator at the end of the list while more is loading, when it is drawn in the
    // window: a spinner alone, with no text drawn beside it.
    QWidget* loadingRow()
    {
        toolkit::ListContainer* l = container();
        auto* footer = l->viewport()->findChild<QWidget*>(QStringLiteral("loadFooter"));
        if (!footer || !footer->isVisible() || !l->viewport()->rect().contains(footer->geometry()))
            return nullptr;
        auto* spinner = footer->findChild<toolkit::Spinner*>();
        if (!spinner || !spinner->isVisible() || !drawnTexts(footer).empty())
            return nullptr;
        return spinner;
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
        CatalogueLayout::resetForTests();
        world = std::make_unique<ScreenWorld>(server, ownerJson());
        world->useShop();
        server.onEnvelope("GET", "/m/app/goods/type/goodsTypeList", 200, "ok",
                          Json::array({Json {{"typeId", 4}, {"typeName", "Tea"}, {"orderNum", 1}}}));
        server.on("POST", "/m/app/goods/goodsList", numberedGoods(100));
    }
    void cleanup()
    {
        testsupport::waitForRequestsToEnd();  // no late answer of this case lands in the next one
        Navigator::instance().resetForTests();
        toolkit::Registry::instance().resetForTests();
        world.reset();
        // A case in another display language leaves the next one in English, left to right.
        toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    void windowOfPagesMovesWithPulls()
    {
        openList();
        QCOMPARE(rowNames().size(), 40);
        QCOMPARE(rowNames().front(), QStringLiteral("Goods 1"));
        QCOMPARE(listBodies().back()["pageNum"], Json(1));
        // The rows are on screen, their texts whole.
        auto* first = container()->rowWidget(0);
        QVERIFY(first && first->isVisible());
        QCOMPARE(first->findChild<QLabel*>("goodsName")->text(), QStringLiteral("Goods 1"));

        struct Step {
            int direction;
            int pageNum;
            int rows;
            const char* first;
            const char* last;
        };
        const Step steps[] = {{1, 2, 40, "Goods 41", "Goods 80"},
                              {1, 3, 60, "Goods 41", "Goods 100"},
                              {1, 3, 60, "Goods 41", "Goods 100"},
                              {-1, 1, 40, "Goods 1", "Goods 40"}};
        for (const Step& s : steps) {
            pull(s.direction);
            QCOMPARE(listBodies().back()["pageNum"], Json(s.pageNum));
            QCOMPARE(rowNames().size(), s.rows);
            QCOMPARE(rowNames().front(), QString::fromLatin1(s.first));
            QCOMPARE(rowNames().back(), QString::fromLatin1(s.last));
            QTRY_COMPARE(container()->verticalScrollBar()->value(), 0);
        }
        world->saveScreenshot(QStringLiteral("goods_list_portrait"));
    }

    static void addWays()
    {
        QTest::addColumn<GoodsListWay>("way");
        QTest::newRow("wheel") << GoodsListWay::Wheel;
        QTest::newRow("scroll bar dragged") << GoodsListWay::ScrollBarDrag;
        QTest::newRow("scroll bar set") << GoodsListWay::ScrollBarSet;
        QTest::newRow("End or Home") << GoodsListWay::EndKey;
        QTest::newRow("Page Down or Page Up") << GoodsListWay::PageKey;
        QTest::newRow("Down or Up") << GoodsListWay::ArrowKey;
    }

    // However the reader gets to the end, the list asks for the next page and says at its end
    // that more is loading; the next page then shows from its top, and nothing more is asked.
    void everyWayToTheEndTurnsToTheNextPage_data() { addWays(); }
    void everyWayToTheEndTurnsToTheNextPage()
    {
        QFETCH(GoodsListWay, way);
        openList();
        QTRY_VERIFY(drawnNames().value(0) == QStringLiteral("Goods 1"));
        server.hold("/m/app/goods/goodsList");
        QVERIFY(reachAnEnd(way, true));
        QTRY_COMPARE(server.heldCount("/m/app/goods/goodsList"), 1);
        QCOMPARE(listBodies().back()["pageNum"], Json(2));
        // While it loads, the last goods of the page stand above a spinner that shows more is coming.
        QWidget* loading = nullptr;
        QTRY_VERIFY((loading = loadingRow()));
        QCOMPARE(drawnNames().back(), QStringLiteral("Goods 40"));
        QVERIFY(loading->mapTo(container()->viewport(), QPoint(0, 0)).y() > container()->rowWidget(39)->geometry().bottom());
        server.release("/m/app/goods/goodsList");
        if (way == GoodsListWay::EndKey) {
            // End goes on to the last goods there are: the short page after, the keys on its end.
            QTRY_COMPARE(listBodies().size(), size_t(3));
            QCOMPARE(listBodies().back()["pageNum"], Json(3));
            QTRY_VERIFY(settled());
            QTRY_COMPARE(container()->currentRow(), 59);
            QCOMPARE(rowNames().front(), QStringLiteral("Goods 41"));
            QCOMPARE(rowNames().back(), QStringLiteral("Goods 100"));
            QVERIFY(drawnNames().contains(QStringLiteral("Goods 100")));
            QVERIFY(waitUntilQuiet());  // what it set off has run: proves nothing more is asked
            QCOMPARE(listBodies().size(), size_t(3));
            return;
        }
        QTRY_VERIFY(settled());
        QTRY_COMPARE(drawnNames().value(0), QStringLiteral("Goods 41"));
        QCOMPARE(container()->verticalScrollBar()->value(), 0);
        QVERIFY(!loadingRow());
        // The jump to the new page's top asked for nothing.
        QVERIFY(waitUntilQuiet());  // what it set off has run: proves nothing more is asked
        QCOMPARE(listBodies().size(), size_t(2));
        QCOMPARE(rowNames().front(), QStringLiteral("Goods 41"));
        QCOMPARE(rowNames().back(), QStringLiteral("Goods 80"));
    }

    // However the reader gets back to the top of the second page, the list asks for the first.
    void everyWayToTheTopTurnsToThePreviousPage_data() { addWays(); }
    void everyWayToTheTopTurnsToThePreviousPage()
    {
        QFETCH(GoodsListWay, way);
        openList();
        pull(1);
        QCOMPARE(rowNames().front(), QStringLiteral("Goods 41"));
        // Somewhere in the middle of the page (a jump of the list's own asks nothing).
        toolkit::ListContainer* l = container();
        l->setFocus();
        l->setCurrentRow(20);
        QTRY_VERIFY(l->verticalScrollBar()->value() > 0);
        QVERIFY(waitUntilQuiet());
        QCOMPARE(listBodies().size(), size_t(2));
        QVERIFY(reachAnEnd(way, false));
        QTRY_COMPARE(listBodies().size(), size_t(3));
        QCOMPARE(listBodies().back()["pageNum"], Json(1));
        QTRY_VERIFY(settled());
        if (way == GoodsListWay::ArrowKey) {
            // Up goes on to the row just before the page's first: the last goods of the first page.
            QTRY_COMPARE(l->currentRow(), 39);
            QTRY_VERIFY(drawnNames().contains(QStringLiteral("Goods 40")));
        } else {
            QTRY_COMPARE(drawnNames().value(0), QStringLiteral("Goods 1"));
        }
        QCOMPARE(rowNames().size(), 40);
        QVERIFY(waitUntilQuiet());  // what it set off has run: proves nothing more is asked
        QCOMPARE(listBodies().size(), size_t(3));
    }

    // Refreshing from the keyboard leaves the page where it is.
    void f5KeepsThePage()
    {
        openList();
        pull(1);
        container()->setFocus();
        QTest::keyClick(container(), Qt::Key_F5);
        QVERIFY(waitUntilQuiet());  // what it set off has run: proves nothing is asked
        QCOMPARE(listBodies().size(), size_t(2));
        QCOMPARE(rowNames().front(), QStringLiteral("Goods 41"));
    }

    // With the keyboard, Down stops on the last goods of a page; one more Down turns the page and
    // goes on from its first goods.
    void downStopsOnTheLastRowThenTurns()
    {
        openList();
        toolkit::ListContainer* l = container();
        l->setFocus();
        l->setCurrentRow(0);
        for (int press = 0; press < 39; ++press)
            QTest::keyClick(l, Qt::Key_Down);
        QCOMPARE(l->currentRow(), 39);
        QVERIFY(!list()->busy);
        QCOMPARE(listBodies().size(), size_t(1));
        QTest::keyClick(l, Qt::Key_Down);
        QTRY_COMPARE(listBodies().size(), size_t(2));
        QTRY_VERIFY(settled());
        QTRY_COMPARE(drawnNames().value(0), QStringLiteral("Goods 41"));
        QCOMPARE(l->currentRow(), 0);
        QTest::keyClick(l, Qt::Key_Down);
        QCOMPARE(l->currentRow(), 1);
        QVERIFY(l->rowWidget(1) && l->rowWidget(1)->isVisible());
    }

    // The keys walk the whole list, whatever window of pages shows: Down from a page's last goods
    // goes on to the next goods, Up from a page's first back to the goods before it, End to the
    // very last goods (asking for the pages on the way) and Home to the very first; a list that
    // ends on a short page asks for nothing more. After each press the keys stand on the goods
    // named, which a screen reader hears as the current row and the ring outlines on screen.
    void keysWalkTheWholeListAcrossItsPages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("goods");
        QTest::addColumn<QStringList>("keys");   // a key, or "key*n" for n presses
        QTest::addColumn<QStringList>("names");  // the current goods after each entry of keys
        QTest::addColumn<QList<int>>("pages");   // the pageNum of every list request, in order
        struct Walk {
            const char* name;
            int goods;
            QStringList keys;
            QStringList names;
            QList<int> pages;
        };
        const Walk walks[] = {
            {"Down past a page", 100, {"Down*39", "Down"}, {"Goods 40", "Goods 41"}, {1, 2}},
            {"Down past a page and Up back", 100, {"Down*39", "Down", "Up"}, {"Goods 40", "Goods 41", "Goods 40"}, {1, 2, 1}},
            {"End", 100, {"End"}, {"Goods 100"}, {1, 2, 3}},
            {"End then Up", 100, {"End", "Up"}, {"Goods 100", "Goods 99"}, {1, 2, 3}},
            {"End then Home", 100, {"End", "Home"}, {"Goods 100", "Goods 1"}, {1, 2, 3, 1}},
            {"End of exactly two pages, then Home", 80, {"End", "Home"}, {"Goods 80", "Goods 1"}, {1, 2, 3, 2, 1}},
            {"End and Down on one page", 12, {"End", "Down", "Home"}, {"Goods 12", "Goods 12", "Goods 1"}, {1}},
        };
        for (const char* language : {"en", "ar"})
            for (const bool landscape : {false, true})
                for (const Walk& w : walks)
                    QTest::addRow("%s %s %s", language, landscape ? "wide" : "phone", w.name)
                        << QString::fromLatin1(language) << landscape << w.goods << w.keys << w.names << w.pages;
    }
    void keysWalkTheWholeListAcrossItsPages()
    {
        QFETCH(QString, language);
        QFETCH(bool, landscape);
        QFETCH(int, goods);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, pages);
        server.on("POST", "/m/app/goods/goodsList", numberedGoods(goods));
        QVERIFY(useDisplayLanguage(language));
        QVERIFY(openWithTheKeys(landscape));
        toolkit::ListContainer* l = container();
        for (int step = 0; step < keys.size(); ++step) {
            const QString key = keys[step].section(QLatin1Char('*'), 0, 0);
            const int presses = keys[step].contains(QLatin1Char('*')) ? keys[step].section(QLatin1Char('*'), 1).toInt() : 1;
            const Qt::Key code = key == QLatin1String("Down") ? Qt::Key_Down
                : key == QLatin1String("Up")                  ? Qt::Key_Up
                : key == QLatin1String("End")                 ? Qt::Key_End
                                                              : Qt::Key_Home;
            for (int press = 0; press < presses; ++press)
                QTest::keyClick(l, code);
            // The keys stand on the goods named once the pages they asked for are in.
            QTRY_COMPARE(currentName(), names[step]);
            QTRY_VERIFY(settled());
            QCOMPARE(currentName(), names[step]);
            // A screen reader hears that goods as the current row ...
            const QStringList selected = selectedItemNames(QAccessible::queryAccessibleInterface(l));
            QCOMPARE(selected.size(), 1);
            const QString heard = selected.front();
            QVERIFY2(heard.startsWith(names[step] + QLatin1Char(',')) || heard.startsWith(names[step] + QChar(0x060C)), qPrintable(heard));
            // ... and it shows whole, outlined by the ring, clear of the floating add button.
            QWidget* row = l->rowWidget(l->currentRow());
            QVERIFY(row && row->isVisible());
            QCOMPARE(row->findChild<QLabel*>("goodsName")->text(), names[step]);
            QVERIFY(l->viewport()->rect().contains(row->geometry()));
            QWidget* ring = focusFrameOf(l);
            QVERIFY(ring);
            QTRY_VERIFY(ring->isVisible());
            QCOMPARE(ring->geometry(), row->geometry());
            QWidget* add = world->find("goodsAdd");
            QVERIFY(add && add->isVisible());
            const QRect shown(row->mapTo(&world->window, QPoint(0, 0)), row->size());
            QVERIFY(shown.bottom() < add->mapTo(&world->window, QPoint(0, 0)).y());
        }
        QVERIFY(waitUntilQuiet());  // what the keys set off has run: proves nothing more is asked
        QList<int> sent;
        for (const Json& body : listBodies())
            sent << body["pageNum"].get<int>();
        QCOMPARE(sent, pages);
        for (const Json& body : listBodies())
            QCOMPARE(body["pageSize"], Json(40));
    }

    // Up from the first goods of the second page turns back to the first page and stands on its
    // last goods, drawn whole above the floating add button: its price shows the same pixels with
    // the button there and without it. The demo's rows are not all of one height, so the rows
    // scrolled over on the way there are measured only as they come into view.
    void upBackIntoAPageClearsTheAddButton_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::newRow("phone 430x800") << false;
        QTest::newRow("landscape pane 1000x620") << true;
    }
    void upBackIntoAPageClearsTheAddButton()
    {
        QFETCH(bool, landscape);
        server.clearScripts();
        DemoGoods::install(server);
        QVERIFY(openWithTheKeys(landscape));
        toolkit::ListContainer* l = container();
        for (int press = 0; press < 40; ++press)
            QTest::keyClick(l, Qt::Key_Down);
        QTRY_COMPARE(list()->windowFirst, 40);
        QTRY_VERIFY(settled());
        QTRY_COMPARE(l->currentRow(), 0);
        QTest::keyClick(l, Qt::Key_Up);
        QTRY_COMPARE(list()->windowFirst, 0);
        QTRY_COMPARE(currentName(), QStringLiteral("Sourdough loaf"));
        QTRY_VERIFY(settled());
        QVERIFY(waitUntilQuiet());  // the turn has ended: whatever it moves has moved
        QVERIFY(waitForStillness(world->window));
        QCOMPARE(l->currentRow(), 39);

        QWidget* row = l->rowWidget(39);
        QVERIFY(row && row->isVisible());
        QCOMPARE(row->findChild<QLabel*>("goodsName")->text(), QStringLiteral("Sourdough loaf"));
        auto* price = row->findChild<QLabel*>("goodsPrice");
        QVERIFY(price && price->isVisible() && !price->text().isEmpty());
        QWidget* add = world->find("goodsAdd");
        QVERIFY(add && add->isVisible());
        const auto onScreen = [this](QWidget* w) { return QRect(w->mapTo(&world->window, QPoint(0, 0)), w->size()); };
        // The whole row, its price with it, lies in the list's window and above the button.
        QVERIFY(l->viewport()->rect().contains(row->geometry()));
        QVERIFY2(onScreen(row).bottom() < onScreen(add).top(),
                 qPrintable(QStringLiteral("row ends at %1, button starts at %2").arg(onScreen(row).bottom()).arg(onScreen(add).top())));
        QVERIFY(onScreen(price).bottom() < onScreen(add).top());
        const QImage withButton = world->window.grab(onScreen(price)).toImage();
        add->parentWidget()->hide();
        const QImage withoutButton = world->window.grab(onScreen(price)).toImage();
        add->parentWidget()->show();
        QCOMPARE(withButton, withoutButton);
    }

    // Page Down until the page turns: the ring, the row a screen reader hears as selected and the
    // row Return opens are all the first goods of the new page.
    void pageDownRingsAndOpensTheFirstRowOfTheNewPage_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("slow");  // the page comes while the list says more is loading
        QTest::newRow("phone") << false << false;
        QTest::newRow("phone, slow answer") << false << true;
        QTest::newRow("landscape pane") << true << false;
        QTest::newRow("landscape pane, slow answer") << true << true;
    }
    void pageDownRingsAndOpensTheFirstRowOfTheNewPage()
    {
        QFETCH(bool, landscape);
        QFETCH(bool, slow);
        openListOrPane(landscape);
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
        toolkit::ListContainer* l = container();
        l->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(l->hasFocus());
        if (slow)
            server.hold("/m/app/goods/goodsList");
        QVERIFY(reachAnEnd(GoodsListWay::PageKey, true));
        if (slow) {
            QTRY_COMPARE(server.heldCount("/m/app/goods/goodsList"), 1);
            QTRY_VERIFY(loadingRow());
            server.release("/m/app/goods/goodsList");
        }
        QTRY_VERIFY(settled());
        QTRY_COMPARE(drawnNames().value(0), QStringLiteral("Goods 41"));
        QCOMPARE(l->currentRow(), 0);
        QWidget* first = l->rowWidget(0);
        QVERIFY(first);
        // The ring outlines the first row.
        QWidget* ring = focusFrameOf(l);
        QVERIFY(ring);
        QTRY_VERIFY(ring->isVisible());
        QCOMPARE(ring->geometry(), first->geometry());
        // A screen reader hears the same row as the selected and focused one.
        const QStringList selected = selectedItemNames(QAccessible::queryAccessibleInterface(l));
        QCOMPARE(selected.size(), 1);
        QVERIFY2(selected.front().startsWith(QStringLiteral("Goods 41,")), qPrintable(selected.front()));
        // Return opens that row.
        QTest::keyClick(l, Qt::Key_Return);
        QTRY_COMPARE(world->route(), QStringLiteral("/edit-goods-page"));
        QCOMPARE(Navigator::instance().arguments().value<Json>()["name"], Json("Goods 41"));
    }

    // Back from the editor while rows 41 to 100 show: the item just renamed shows its new name,
    // both pages of the window are asked again and the list stays where it was.
    void renamedItemShowsItsNewNameInAWindowOfTwoPages()
    {
        auto renamed = std::make_shared<Renames>();
        server.on("POST", "/m/app/goods/goodsList", numberedGoods(100, renamed));
        openList();
        pull(1);
        pull(1);
        QCOMPARE(rowNames().size(), 60);
        toolkit::ListContainer* l = container();
        l->scrollToRow(9);
        QTRY_VERIFY(l->rowWidget(9) && l->viewport()->rect().intersects(l->rowWidget(9)->geometry()));
        const int offset = l->verticalScrollBar()->value();
        QCOMPARE(l->rowWidget(9)->findChild<QLabel*>("goodsName")->text(), QStringLiteral("Goods 50"));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->rowWidget(9)->geometry().center());
        QTRY_COMPARE(world->route(), QStringLiteral("/edit-goods-page"));
        (*renamed)[50] = "Jasmine tea";  // what the editor saved
        const size_t before = server.requestsTo("/m/app/goods/goodsList").size();
        Navigator::instance().back();
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
        QTRY_COMPARE(server.requestsTo("/m/app/goods/goodsList").size(), before + 2);
        QTRY_VERIFY(!list()->loading());
        const auto bodies = listBodies();
        QCOMPARE(bodies[bodies.size() - 2]["pageNum"], Json(2));
        QCOMPARE(bodies.back()["pageNum"], Json(3));
        QCOMPARE(rowNames().size(), 60);
        QTRY_COMPARE(container()->rowWidget(9)->findChild<QLabel*>("goodsName")->text(), QStringLiteral("Jasmine tea"));
        QCOMPARE(container()->verticalScrollBar()->value(), offset);
    }

    void searchAndCategorySendTheirBodies()
    {
        openList();
        QTest::mouseClick(world->find("goodsSearch"), Qt::LeftButton);
        QLineEdit* field = nullptr;
        QTRY_VERIFY((field = world->find<QLineEdit>("goodsSearchField")));
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClicks(field, QStringLiteral("tea"));
        QVERIFY(waitUntilQuiet());  // what it set off has run: proves typing alone sends nothing
        QCOMPARE(listBodies().size(), size_t(1));
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE(listBodies().size(), size_t(2));
        QCOMPARE(listBodies().back(),
                 Json::parse(R"({"pageNum":1,"pageSize":40,"queryText":"tea","shopId":11,"sysTenantId":5,"typeId":-1})"));
        QTest::mouseClick(world->find("goodsSearchClose"), Qt::LeftButton);
        QTRY_COMPARE(listBodies().size(), size_t(3));
        QCOMPARE(listBodies().back()["queryText"], Json(""));
        QCOMPARE(listBodies().back()["typeId"], Json(-1));

        auto* filter = world->find<toolkit::DropDown>("goodsCategory");
        QTRY_VERIFY(filter);
        QCOMPARE(filter->currentText(), T("所有商品7"));
        filter->setFocus();
        QTest::keyClick(filter, Qt::Key_Down);  // "无分类1"
        QTRY_COMPARE(listBodies().size(), size_t(4));
        QCOMPARE(listBodies().back()["typeId"], Json(0));
        QCOMPARE(listBodies().back()["pageNum"], Json(1));
        QTest::keyClick(filter, Qt::Key_Down);  // the service's "Tea"
        QTRY_COMPARE(listBodies().size(), size_t(5));
        QCOMPARE(listBodies().back()["typeId"], Json(4));
    }

    void rowsShowStockPriceOrSkuBadge_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("price");  // "" when the SKU badge shows instead
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("colour");
        QTest::newRow("single goods") << R"({"id":1,"name":"Tea","type":1,"stockNum":12,"price":9.5,"color":3})"
                                      << T("库存-glpc") + "：12.0" << "9.5" << "" << "#e81f63";
        QTest::newRow("third kind like single") << R"({"id":1,"name":"Bag","type":3,"stockNum":0.5,"price":0.1})"
                                                << T("库存-glpc") + "：0.5" << "0.1" << "" << "#f1f3f4";
        QTest::newRow("several SKUs") << R"({"id":2,"name":"Latte","type":2,"stockNum":4,"skuNum":3,"showType":1,"color":7})"
                                      << "" << "" << "3" << "#2196f3";
        QTest::newRow("no kind: stock line and badge") << R"({"id":3,"name":"Odd","stockNum":1})" << T("库存-glpc") + "：1.0" << ""
                                                       << "" << "#f1f3f4";
        QTest::newRow("colour outside the palette") << R"({"id":4,"name":"X","type":1,"price":1,"stockNum":1,"color":12})"
                                                    << T("库存-glpc") + "：1.0" << "1.0" << "" << "#f1f3f4";
    }
    void rowsShowStockPriceOrSkuBadge()
    {
        QFETCH(QString, row);
        const Json rowJson = Json::parse(row.toStdString());
        server.onEnvelope("POST", "/m/app/goods/goodsList", 200, "ok", Json::array({rowJson}));
        openList();
        QWidget* widget = nullptr;
        QTRY_VERIFY((widget = container()->rowWidget(0)));
        auto* stock = widget->findChild<QLabel*>("goodsStock");
        QTEST(stock->isVisible() ? stock->text() : QString(), "stock");
        auto* price = widget->findChild<QLabel*>("goodsPrice");
        QTEST(price->isVisible() ? price->text() : QString(), "price");
        const bool badgeShown = widget->findChild<QWidget*>("goodsSkuIcon")->isVisible();
        QCOMPARE(badgeShown, price->isHidden());
        QTEST(badgeShown ? widget->findChild<QLabel*>("goodsSkuBadge")->text() : QString(), "badge");
        QTEST(GoodsListRow::colorOf(GoodsListItemModel::fromJson(rowJson)).name(), "colour");
        // Texts fit their labels.
        QVERIFY(widget->findChild<QLabel*>("goodsName")->sizeHint().width() <= widget->width());
    }

    // A screen reader finds nothing nameless in a row: what it shows beside the texts (the colour,
    // the SKU icon and its count) is said by the row's name and left out of the tree.
    void rowsHoldNoNamelessNode_data()
    {
        QTest::addColumn<QString>("row");
        QTest::newRow("priced goods") << R"({"id":1,"name":"Tea","type":1,"price":2,"stockNum":5,"color":2})";
        QTest::newRow("goods with SKUs") << R"({"id":2,"name":"Flat white","type":2,"skuNum":2,"color":3})";
    }
    void rowsHoldNoNamelessNode()
    {
        QFETCH(QString, row);
        server.onEnvelope("POST", "/m/app/goods/goodsList", 200, "ok", Json::array({Json::parse(row.toStdString())}));
        openList();
        QWidget* widget = nullptr;
        QTRY_VERIFY((widget = container()->rowWidget(0)) && widget->isVisible());
        QStringList nameless;
        std::function<void(QAccessibleInterface*, const QString&)> walk = [&](QAccessibleInterface* node, const QString& path) {
            for (int i = 0; i < node->childCount(); ++i) {
                QAccessibleInterface* child = node->child(i);
                if (!child || child->state().invisible)
                    continue;
                const QString at = path + QLatin1Char('/') + child->object()->objectName();
                if (child->text(QAccessible::Name).trimmed().isEmpty())
                    nameless << at + QLatin1Char(' ') + child->object()->metaObject()->className();
                walk(child, at);
            }
        };
        QAccessibleInterface* rowNode = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(rowNode);
        QVERIFY(!rowNode->text(QAccessible::Name).isEmpty());
        walk(rowNode, widget->objectName());
        QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(QStringLiteral(", "))));
    }

    void pictureRowsLoadFromTheirAddress()
    {
        const std::string address = server.hostUrl() + "/pics/tea.png";
        server.on("GET", "/pics/tea.png", [](const FakeBackOffice::Request&) {
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(Qt::darkGreen);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            FakeBackOffice::Response r;
            r.body = bytes.toStdString();
            r.contentType = "image/png";
            return r;
        });
        server.onEnvelope("POST", "/m/app/goods/goodsList", 200, "ok",
                          Json::array({Json {{"id", 1}, {"name", "Tea"}, {"type", 1}, {"showType", 2}, {"picUrl", address}, {"price", 2.0}}}));
        openList();
        QTRY_VERIFY(container()->rowWidget(0));
        auto* picture = container()->rowWidget(0)->findChild<NetworkImage*>("goodsPicture");
        QVERIFY(picture && picture->isVisible());
        QTRY_VERIFY(picture->hasPicture());
    }

    void failedLoadsToastAndKeepTheRows_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("refused") << R"({"code":500,"msg":"busy"})";
        QTest::newRow("data not a list") << R"({"code":200,"msg":"ok","data":{"rows":[]}})";
        QTest::newRow("row of the wrong kind") << R"({"code":200,"msg":"ok","data":[{"id":"7","name":"x"}]})";
        QTest::newRow("not an object") << R"([1,2])";
    }
    void failedLoadsToastAndKeepTheRows()
    {
        QFETCH(QString, answer);
        openList();
        QCOMPARE(rowNames().size(), 40);
        server.onJson("POST", "/m/app/goods/goodsList", Json::parse(answer.toStdString()));
        pull(1);
        QVERIFY(list()->loadFailed());
        QCOMPARE(rowNames().size(), 40);
        QTRY_VERIFY(!world->toast().isEmpty());
        QVERIFY(world->toast().contains(T("错误码")));
        // The rows stay on screen: the list was pulled at its end, where they still are.
        QVERIFY(container()->rowWidget(39) && container()->rowWidget(39)->isVisible());
    }

    // The floating add button stands as far in from the window's trailing edge in Arabic, where
    // that edge is the left one, as in English from the right one: its ring never touches the
    // edge. On a phone and in the landscape index's pane.
    void addButtonKeepsItsMarginInRightToLeft_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::newRow("phone") << false;
        QTest::newRow("landscape pane") << true;
    }
    void addButtonKeepsItsMarginInRightToLeft()
    {
        QFETCH(bool, landscape);
        openListOrPane(landscape);
        QWidget* add = nullptr;
        QTRY_VERIFY((add = world->find("goodsAdd")));
        QVERIFY(waitForStillness(world->window));
        const QRect english(add->mapTo(&world->window, QPoint(0, 0)), add->size());
        const int fromRight = world->window.width() - 1 - english.right();
        QVERIFY(fromRight > 0);

        QVERIFY(useDisplayLanguage(QStringLiteral("ar")));
        Navigator::instance().rebuildAll();  // as a switch of the display language does
        QTRY_VERIFY((add = world->find("goodsAdd")) && add->isRightToLeft());
        QVERIFY(waitForStillness(world->window));
        const QRect arabic(add->mapTo(&world->window, QPoint(0, 0)), add->size());
        QCOMPARE(arabic.left(), fromRight);
        QCOMPARE(arabic.top(), english.top());
        QCOMPARE(arabic.size(), english.size());
        world->saveScreenshot(QStringLiteral("goods_list_add_ar"));  // for a person to look at
    }

    // Scrolled to its end, the list leaves the last row's price clear of the floating add
    // button: the price's pixels are the same with the button there and without it. On a phone
    // and in the landscape index's pane, however the reader gets to the end.
    void lastRowClearsTheAddButton_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<GoodsListWay>("way");
        QTest::newRow("phone") << false << GoodsListWay::ScrollBarSet;
        QTest::newRow("landscape pane") << true << GoodsListWay::ScrollBarSet;
        QTest::newRow("phone, End") << false << GoodsListWay::EndKey;
        QTest::newRow("phone, Page Down") << false << GoodsListWay::PageKey;
        QTest::newRow("phone, Down") << false << GoodsListWay::ArrowKey;
        QTest::newRow("phone, wheel") << false << GoodsListWay::Wheel;
        QTest::newRow("landscape pane, Page Down") << true << GoodsListWay::PageKey;
        QTest::newRow("landscape pane, End") << true << GoodsListWay::EndKey;
    }
    void lastRowClearsTheAddButton()
    {
        QFETCH(bool, landscape);
        QFETCH(GoodsListWay, way);
        openListOrPane(landscape);
        toolkit::ListContainer* l = container();
        // Reaching the end asks for the next page: the end is looked at while that is held back.
        server.hold("/m/app/goods/goodsList");
        QVERIFY(reachAnEnd(way, true));
        QTRY_COMPARE(server.heldCount("/m/app/goods/goodsList"), 1);
        QTRY_VERIFY(loadingRow());
        QWidget* last = nullptr;
        QTRY_VERIFY((last = l->rowWidget(39)) && last->isVisible());
        auto* price = last->findChild<QLabel*>("goodsPrice");
        QVERIFY(price && price->isVisible() && !price->text().isEmpty());
        QWidget* add = world->find("goodsAdd");
        QVERIFY(add && add->isVisible());
        world->saveScreenshot(QStringLiteral("goods_list_end"));  // for a person to look at
        const QRect priceBox(price->mapTo(&world->window, QPoint(0, 0)), price->size());
        const QImage withButton = world->window.grab(priceBox).toImage();
        add->parentWidget()->hide();
        const QImage withoutButton = world->window.grab(priceBox).toImage();
        add->parentWidget()->show();
        QCOMPARE(withButton, withoutButton);
        // The loading row clears the button too.
        QWidget* loading = loadingRow();
        QVERIFY(loading);
        const QRect loadingBox(loading->mapTo(&world->window, QPoint(0, 0)), loading->size());
        QVERIFY(!loadingBox.intersects(QRect(add->mapTo(&world->window, QPoint(0, 0)), add->size())));
        server.release("/m/app/goods/goodsList");
        QTRY_VERIFY(settled());
    }

    // Down onto the last row chooses it without turning the page: that row too is read whole,
    // its price clear of the add button.
    void lastRowChosenWithDownClearsTheAddButton()
    {
        openList();
        toolkit::ListContainer* l = container();
        l->setFocus();
        QTRY_VERIFY(l->hasFocus());
        for (int press = 0; press < 200 && l->currentRow() < 39; ++press)
            QTest::keyClick(l, Qt::Key_Down);
        QCOMPARE(l->currentRow(), 39);
        QVERIFY(!list()->busy);
        QWidget* last = l->rowWidget(39);
        QVERIFY(last && last->isVisible());
        auto* price = last->findChild<QLabel*>("goodsPrice");
        QVERIFY(price && price->isVisible() && !price->text().isEmpty());
        QWidget* add = world->find("goodsAdd");
        QVERIFY(add && add->isVisible());
        const auto onScreen = [this](QWidget* w) { return QRect(w->mapTo(&world->window, QPoint(0, 0)), w->size()); };
        QTRY_VERIFY(!onScreen(price).intersects(onScreen(add)));
        QVERIFY(l->viewport()->rect().contains(QRect(price->mapTo(l->viewport(), QPoint(0, 0)), price->size())));
        QVERIFY(!list()->busy);  // the row is chosen, the page not turned
        const QRect priceBox = onScreen(price);
        const QImage withButton = world->window.grab(priceBox).toImage();
        add->parentWidget()->hide();
        const QImage withoutButton = world->window.grab(priceBox).toImage();
        add->parentWidget()->show();
        QCOMPARE(withButton, withoutButton);
        // One more Down goes past the last row and turns the page.
        const size_t before = server.requestsTo("/m/app/goods/goodsList").size();
        QTest::keyClick(l, Qt::Key_Down);
        QTRY_COMPARE(server.requestsTo("/m/app/goods/goodsList").size(), before + 1);
        QTRY_VERIFY(settled());
    }

    void emptyAndFailedFirstLoads()
    {
        server.onEnvelope("POST", "/m/app/goods/goodsList", 500, "down");
        openList();
        QTRY_VERIFY(world->find("loadRetryIcon") || list()->emptyFailed());
        QVERIFY(list()->emptyFailed());
        server.onEnvelope("POST", "/m/app/goods/goodsList", 200, "ok", Json::array());
        list()->retryListLoad();
        QTRY_VERIFY(world->find("noGoods"));
        QVERIFY(world->find<QLabel>("noGoods") == nullptr);
        bool found = false;
        for (auto* label : world->find("noGoods")->findChildren<QLabel*>())
            found = found || label->text() == T("您还没有商品-glpc");
        QVERIFY(found);
        QVERIFY(world->find("goodsAdd"));
    }

    void portraitPricesTileLeavesModeAtZero()
    {
        openIndex(430, 800);
        world->saveScreenshot(QStringLiteral("goods_index_portrait"));
        for (int round = 0; round < 2; ++round) {
            QTest::mouseClick(world->find("goodsIndexTile3"), Qt::LeftButton);
            QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
            QCOMPARE(index()->mode(), int(GoodsIndexPageController::Prices));
            QTRY_VERIFY(list() && list()->pagingAttached);
            QCOMPARE(list()->listMode, 2);
            QVERIFY(!world->find("goodsAdd"));
            // A repeated tap that reaches the index while the list is open does nothing.
            index()->openSection(GoodsIndexPageController::Prices);
            QCOMPARE(Navigator::instance().stack().size(), 2);
            Navigator::instance().back();
            QTRY_COMPARE(world->route(), QStringLiteral("/goods-index-page"));
            QTRY_COMPARE(index()->mode(), int(GoodsIndexPageController::Items));
        }
        // Sections that this build does not have yet keep the index as it is.
        QTest::mouseClick(world->find("goodsIndexTile1"), Qt::LeftButton);
        QVERIFY(waitUntilQuiet());  // what it set off has run: proves the index stays
        QCOMPARE(world->route(), QStringLiteral("/goods-index-page"));
        QCOMPARE(index()->mode(), int(GoodsIndexPageController::Items));
    }

    void landscapePaneRebuildsItsList()
    {
        openIndex(1000, 620);
        QTRY_VERIFY(list() && list()->pagingAttached);
        QPointer<GoodsListPageController> items = list();
        QCOMPARE(items->listMode, 1);
        QCOMPARE(paneTitle(), T("商品27"));
        QTRY_VERIFY(container() && container()->rowWidget(0));
        world->saveScreenshot(QStringLiteral("goods_index_landscape"));

        QTest::mouseClick(world->find("goodsIndexEntry3"), Qt::LeftButton);
        QTRY_COMPARE(paneTitle(), T("价格6"));
        QTRY_VERIFY(items.isNull());
        QTRY_VERIFY(list() && list()->pagingAttached);
        QCOMPARE(list()->listMode, 2);
        QCOMPARE(server.requestsTo("/m/app/goods/goodsList").size(), size_t(2));
        // The entry of the section shown does nothing.
        QPointer<GoodsListPageController> prices = list();
        QTest::mouseClick(world->find("goodsIndexEntry3"), Qt::LeftButton);
        QVERIFY(waitUntilQuiet());  // what it set off has run: proves the entry does nothing
        QCOMPARE(list(), prices.data());
        QCOMPARE(server.requestsTo("/m/app/goods/goodsList").size(), size_t(2));
        // A resize rebuilds the page and keeps the section and its list.
        useWindow(1100, 700);
        Navigator::instance().rebuildAll();
        QTRY_COMPARE(paneTitle(), T("价格6"));
        QCOMPARE(list(), prices.data());
        QCOMPARE(list()->listMode, 2);
        // Back to goods items: a fresh list in items mode.
        QTest::mouseClick(world->find("goodsIndexEntry0"), Qt::LeftButton);
        QTRY_VERIFY(prices.isNull());
        QTRY_VERIFY(list() && list()->pagingAttached);
        QCOMPARE(list()->listMode, 1);
        // The pane's controller ends with the index.
        QPointer<GoodsListPageController> last = list();
        Navigator::instance().offAllNamed(QStringLiteral("/login"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(last.isNull());
    }

    // The wide index narrowed to a phone's width keeps its side menu: the screen's title and every
    // section's label still read whole there, wrapped or in a smaller type rather than cut.
    void narrowedSideMenuKeepsItsTextsWhole_data() { addLanguageRowsOf({"en", "ar"}); }
    void narrowedSideMenuKeepsItsTextsWhole()
    {
        QFETCH(QString, language);
        QVERIFY(useDisplayLanguage(language));
        openIndex(1000, 620);
        QTRY_VERIFY(list() && list()->pagingAttached);
        useWindow(430, 800);
        Navigator::instance().rebuildAll();
        QWidget* side = nullptr;
        QTRY_VERIFY((side = world->find("goodsIndexSide")) && side->isVisible());
        QVERIFY(waitForStillness(world->window));
        QStringList cut;
        for (auto* label : side->findChildren<toolkit::MultiLineElidedLabel*>()) {
            const QStringList lines = label->linesFor(label->contentsRect().width());
            // Cut short, or broken inside a word.
            if (lines.join(QLatin1Char(' ')) != label->fullText().simplified())
                cut << QStringLiteral("\"%1\" shows as \"%2\" in %3 px").arg(label->fullText(), lines.join(QLatin1Char('|'))).arg(label->contentsRect().width());
            else if (label->heightForWidth(label->width()) > label->height())
                cut << QStringLiteral("\"%1\" needs %2 px of height, has %3").arg(label->fullText()).arg(label->heightForWidth(label->width())).arg(label->height());
        }
        world->saveScreenshot(QStringLiteral("goods_index_narrowed_") + language);  // for a person to look at
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // A window made wide after the index first showed keeps the portrait layout.
    void layoutIsChosenOncePerRun()
    {
        openIndex(430, 800);
        QVERIFY(world->find("goodsIndexTile0"));
        openIndex(1000, 620);
        QVERIFY(world->find("goodsIndexTile0"));
        QVERIFY(!world->find("goodsIndexEntry0"));
    }

    void demoServiceListsItsCatalogue()
    {
        server.clearScripts();
        DemoGoods::install(server);
        openList();
        QCOMPARE(rowNames().size(), 40);
        QCOMPARE(rowNames().front(), QStringLiteral("Flat white"));
        QVERIFY(list()->categories().size() > 5);
    }
};

QTEST_MAIN(TestGoodsList)
#include "tst_goods_list.moc"
