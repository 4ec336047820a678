// A stock count by keyboard alone: the list's Add, the goods picked in the picker with the
// arrows and Space, the counts typed into the lines (reached before the add-goods icon below
// them), Save and the confirmation answered with Return; a refused save hands the keyboard to
// the count it is about, and the count is sent once.

#include "InventoryTestWorld.h"
#include "StockCountFixture.h"
#include "modules/inventoryPage/stocktakingPage/stocktaking/StocktakingBinding.h"
#include "modules/inventoryPage/stocktakingPage/stocktaking/StocktakingView.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingAdd/StocktakingAddBinding.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingAdd/StocktakingAddController.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingAdd/StocktakingAddView.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingGoodAdd/StocktakingGoodAddBinding.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingGoodAdd/StocktakingGoodAddView.h"
#include "support/FocusMarks.h"
#include "support/SessionTestSupport.h"
#include "toolkit/ListContainer.h"
#include "widget/QuantityField.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QToolButton>

using namespace inventorytest;
using namespace inventorytest::ui;
using namespace testsupport;

namespace {

const std::string countKeysAddPath = "/m/app/stockCheck/add";
const std::string countKeysListPath = "/m/app/stockCheck/list";

const char* countKeysSkus = R"([
  {"goodsId":1,"goodsName":"Cola","goodsSkuId":12,"goodsSkuName":"Cola","goodsSkuSku":"C-1","unit":3,"type":1,"goodsTypeId":4,"price":2.5,"stockNum":7.0},
  {"goodsId":2,"goodsName":"Tonic","goodsSkuId":13,"goodsSkuName":"Lemon","goodsSkuSku":"T-2","unit":1,"type":2,"goodsTypeId":0,"price":1.5,"stockNum":3.0}])";

}  // namespace

class TestStockCountKeys : public QObject, private StockCountFixture {
    Q_OBJECT
private:
    QWidget* window() const { return &world->screen.window; }
    static QWidget* focused() { return QApplication::focusWidget(); }

    // Tab from the title bar's first button until `reached` holds.
    template <class F>
    bool tabFromTheTop(F reached)
    {
        QWidget* first = world->screen.find("backButton");
        if (!first)
            return false;
        first->setFocus(Qt::TabFocusReason);
        return tabUntil(window(), reached);
    }
    template <class W>
    bool tabTo(W* target)
    {
        return target && tabFromTheTop([target](QWidget* w) { return w == target; });
    }

    bool openEditorByKeys()
    {
        world = std::make_unique<InventoryWorld>(server,
                                                 std::vector<toolkit::RouteEntry> {
                                                     routePage<StocktakingBinding, StocktakingView>("/stocktaking"),
                                                     routePage<StocktakingAddBinding, StocktakingAddView>("/stocktaking-add"),
                                                     routePage<StocktakingGoodAddBinding, StocktakingGoodAddView>("/stocktaking-good-add")},
                                                 QStringLiteral("/sale"));
        toolkit::Navigator::instance().toNamed(QStringLiteral("/stocktaking"));
        world->screen.window.activateWindow();
        if (!QTest::qWaitForWindowActive(window()) || !QTest::qWaitFor([this] { return server.requestsTo(countKeysListPath).size() == 1; }, testsupport::waitMs(20000))
            || !world->settled())
            return false;
        auto* add = shown<QPushButton>("inventoryAdd");
        if (!tabTo(add))
            return false;
        QTest::keyClick(add, Qt::Key_Return);
        return QTest::qWaitFor([this] { return world->screen.route() == QLatin1String("/stocktaking-add"); }, testsupport::waitMs(20000)) && world->settled();
    }

    // Return on the add-goods icon, then in the picker: Down and Space on each row, Tab to the
    // title bar's confirm and Return on it.
    bool pickBothGoodsByKeys()
    {
        auto* add = shown<QToolButton>("editorAddGoods");
        if (!tabTo(add))
            return false;
        QTest::keyClick(add, Qt::Key_Return);
        if (!QTest::qWaitFor([this] { return world->screen.route() == QLatin1String("/stocktaking-good-add"); }, testsupport::waitMs(20000)) || !world->settled())
            return false;
        toolkit::ListContainer* rows = nullptr;
        if (!QTest::qWaitFor([&rows] { return (rows = shown<toolkit::ListContainer>("pickerRows")) && rows->rowWidget(1); }, testsupport::waitMs(20000)))
            return false;
        if (!tabTo(rows))
            return false;
        if (rows->currentRow() != 0)
            QTest::keyClick(rows, Qt::Key_Home);
        QTest::keyClick(rows, Qt::Key_Space);
        QTest::keyClick(rows, Qt::Key_Down);
        QTest::keyClick(rows, Qt::Key_Space);
        if (!rows->rowWidget(0)->property("ticked").toBool() || !rows->rowWidget(1)->property("ticked").toBool())
            return false;
        auto* confirm = shown<QPushButton>("pickerConfirm");
        if (!tabTo(confirm))
            return false;
        QTest::keyClick(confirm, Qt::Key_Return);
        return QTest::qWaitFor([this] { return world->screen.route() == QLatin1String("/stocktaking-add"); }, testsupport::waitMs(20000)) && world->settled();
    }

    // Tab to Save, Return on it, and `confirmKey` on the confirmation's button that has the
    // keyboard.
    bool saveByKeys(Qt::Key confirmKey = Qt::Key_Return)
    {
        auto* save = shown<QPushButton>("editorSave");
        if (!tabTo(save))
            return false;
        QTest::keyClick(save, Qt::Key_Return);
        if (!QTest::qWaitFor([] { return dialogButton("dialogConfirm") && focused() == dialogButton("dialogConfirm"); }, testsupport::waitMs(20000)))
            return false;
        QTest::keyClick(focused(), confirmKey);
        return true;
    }

    QList<QuantityField*> counts() const
    {
        QWidget* lines = world->page()->findChild<QWidget*>(QStringLiteral("editorLines"));
        return lines ? lines->findChildren<QuantityField*>() : QList<QuantityField*>();
    }

private slots:
    void initTestCase() { QVERIFY(startService()); }
    void init()
    {
        freshService();
        server.onEnvelope("POST", countKeysListPath, 200, "success", Json {{"list", Json::array()}});
        server.onEnvelope("GET", "/m/app/common/listGoodsType", 200, "success", json(R"([{"id":4,"name":"Drinks"}])"));
        server.onEnvelope("GET", "/m/app/stockCheck/listSku", 200, "success", json(countKeysSkus));
        server.onEnvelope("POST", "/m/app/stockCheck/skuStock", 200, "success",
                          json(R"([{"goodsSkuId":12,"stock":7.0,"price":2.5},{"goodsSkuId":13,"stock":3.0,"price":1.5}])"));
        server.onEnvelope("POST", countKeysAddPath, 200, "success");
    }
    void cleanup() { QVERIFY(dropWorldWhenQuiet()); }

    // Back from the picker in a short window, the goods ticked by keys: the keyboard is on the
    // add-goods icon that opened the picker, in sight under the new lines, and Shift+Tab goes up
    // to the last line's count, in sight as well, which takes what is typed.
    void addGoodsLeavesTheKeyboardInSight()
    {
        QVERIFY(openEditorByKeys());
        world->screen.useWindowSize(430, 330);
        world->screen.overlay->resize(430, 330);
        QVERIFY(world->settled());
        QVERIFY(pickBothGoodsByKeys());
        QTRY_COMPARE(counts().size(), 2);
        QVERIFY(waitUntilQuiet());  // the expected stock has come and the lines are drawn anew
        QVERIFY(world->settled());
        auto* add = shown<QToolButton>("editorAddGoods");
        auto* scroll = world->page()->findChild<QAbstractScrollArea*>(QStringLiteral("editorScroll"));
        QVERIFY(add && scroll);
        const auto inSight = [scroll](QWidget* w) {
            return w && scroll->viewport()->rect().contains(QRect(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size()));
        };
        QTRY_COMPARE(focused(), static_cast<QWidget*>(add));
        QTRY_VERIFY(inSight(add));
        QTest::keyClick(add, Qt::Key_Backtab);
        QuantityField* last = counts()[1];
        QCOMPARE(focused(), static_cast<QWidget*>(last));
        QTRY_VERIFY(inSight(last));
        QTest::keyClicks(last, QStringLiteral("4"));
        QCOMPARE(last->text(), QStringLiteral("4"));
    }

    void emptyCountRefusedThenSentOnceByKeys()
    {
        QVERIFY(openEditorByKeys());
        QVERIFY(pickBothGoodsByKeys());
        QTRY_COMPARE(counts().size(), 2);
        QTRY_VERIFY(world->page()->findChildren<QWidget*>(QStringLiteral("editorLineStock")).size() == 2);
        QVERIFY(waitUntilQuiet());  // the expected stock has come and the lines are drawn anew

        // Tab meets both counts, top to bottom, before the add-goods icon under them.
        auto* add = shown<QToolButton>("editorAddGoods");
        QList<QWidget*> stops;
        QVERIFY(tabFromTheTop([&stops, add](QWidget* w) {
            stops << w;
            return w == add;
        }));
        const QList<QuantityField*> fields = counts();
        const qsizetype first = stops.indexOf(fields[0]);
        const qsizetype second = stops.indexOf(fields[1]);
        QVERIFY2(first >= 0 && second > first, "the counts are not reached in order before the add-goods icon");

        // Only the first line counted: the save is refused, and once the confirmation is closed
        // with Esc the keyboard is on the empty count, which carries the refusal.
        QVERIFY(tabTo(fields[0]));
        QTest::keyClicks(fields[0], QStringLiteral("5"));
        server.clearRequests();
        QVERIFY(saveByKeys());
        QTRY_COMPARE(world->toast(), T("盘点数量不为空"));
        QVERIFY(dialogButton("dialogConfirm"));  // the confirmation stays for another try
        QTRY_VERIFY(world->toast().isEmpty());  // the overlay no longer holds the keys back
        QTest::keyClick(focused(), Qt::Key_Escape);
        QTRY_VERIFY(!dialogButton("dialogConfirm"));
        QTRY_COMPARE(focused(), static_cast<QWidget*>(counts()[1]));
        QCOMPARE(counts()[1]->accessibleDescription(), T("盘点数量不为空"));
        QVERIFY(server.requestsTo(countKeysAddPath).empty());

        QTest::keyClicks(focused(), QStringLiteral("3"));
        QVERIFY(counts()[1]->accessibleDescription().isEmpty());
        QVERIFY(saveByKeys());
        QTRY_COMPARE(world->screen.route(), QStringLiteral("/stocktaking"));
        QVERIFY(waitUntilQuiet());
        QCOMPARE(server.requestsTo(countKeysAddPath).size(), size_t(1));
        const Json lines = server.requestsTo(countKeysAddPath)[0].json()["detailList"];
        QCOMPARE(lines.size(), size_t(2));
        QCOMPARE(lines[0]["goodsSkuId"], Json(12));
        QCOMPARE(lines[0]["checkNum"], Json(5.0));
        QCOMPARE(lines[0]["checkDiffNum"], Json(-2.0));
        QCOMPARE(lines[1]["goodsSkuId"], Json(13));
        QCOMPARE(lines[1]["checkNum"], Json(3.0));
    }

    // With no goods, the refusal hands the keyboard to the add-goods icon; Return there opens
    // the picker, as Space does.
    void noGoodsRefusalLeadsToTheAddIcon_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void noGoodsRefusalLeadsToTheAddIcon()
    {
        QFETCH(int, key);
        QVERIFY(openEditorByKeys());
        QVERIFY(saveByKeys());
        QTRY_COMPARE(world->toast(), T("商品数量不为0或空3"));
        QTRY_VERIFY(world->toast().isEmpty());
        QTest::keyClick(focused(), Qt::Key_Escape);
        QTRY_VERIFY(!dialogButton("dialogConfirm"));
        auto* add = shown<QToolButton>("editorAddGoods");
        QTRY_COMPARE(focused(), static_cast<QWidget*>(add));
        QTest::keyClick(add, Qt::Key(key));
        QTRY_COMPARE(world->screen.route(), QStringLiteral("/stocktaking-good-add"));
        QVERIFY(server.requestsTo(countKeysAddPath).empty());
    }
    // One count left empty: the confirmation's Save, pressed by Return or Space, shows the
    // refusal as a toast drawn over the page and the dialog, an alert a reader hears by its text;
    // nothing is sent and the confirmation stays for another try.
    void emptyCountRefusalIsSeenAndHeard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("Return, phone") << int(Qt::Key_Return) << 430 << 800;
        QTest::newRow("Space, phone") << int(Qt::Key_Space) << 430 << 800;
        QTest::newRow("Return, wide") << int(Qt::Key_Return) << 1000 << 620;
        QTest::newRow("Space, wide") << int(Qt::Key_Space) << 1000 << 620;
    }
    void emptyCountRefusalIsSeenAndHeard()
    {
        QFETCH(int, key);
        QFETCH(int, width);
        QFETCH(int, height);
        QVERIFY(openEditorByKeys());
        world->screen.useWindowSize(width, height);
        world->screen.overlay->resize(width, height);
        toolkit::Navigator::instance().rebuildAll();
        QVERIFY(world->settled());
        QVERIFY(pickBothGoodsByKeys());
        QTRY_COMPARE(counts().size(), 2);
        QVERIFY(waitUntilQuiet());
        QVERIFY(tabTo(counts()[0]));
        QTest::keyClicks(counts()[0], QStringLiteral("5"));
        server.clearRequests();
        const auto toastSpot = [this] {
            const QImage shown = window()->grab().toImage();
            return shown.pixelColor(shown.width() / 2, shown.height() - 85);
        };
        const QColor before = toastSpot();
        QVERIFY2(qGray(before.rgb()) >= 80, qPrintable(before.name()));
        QVERIFY(saveByKeys(Qt::Key(key)));
        QTRY_COMPARE(world->toast(), T("盘点数量不为空"));
        QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(world->screen.overlay);
        QVERIFY(alert);
        QCOMPARE(alert->role(), QAccessible::AlertMessage);
        QCOMPARE(alert->text(QAccessible::Name), T("盘点数量不为空"));
        QVERIFY(!(alert->state().invisible));
        const QColor under = toastSpot();  // the toast's dark box, over whatever lay there
        QVERIFY2(qGray(under.rgb()) < 80, qPrintable(under.name()));
        QVERIFY(dialogButton("dialogConfirm"));
        QVERIFY(waitUntilQuiet());
        QVERIFY(server.requestsTo(countKeysAddPath).empty());
    }
};

QTEST_MAIN(TestStockCountKeys)
#include "tst_stock_count_keys.moc"
