// The detail of a stock document with amounts (the loss detail): the narrow body with each line's
// amount and the wide body's table, chosen by the window's width.

#include "InventoryTestWorld.h"
#include "modules/inventoryPage/kit/InventoryDetailController.h"
#include "modules/inventoryPage/kit/InventoryDetailView.h"
#include "support/DisplayLanguage.h"
#include "support/TextFit.h"
#include "toolkit/MultiLineElidedLabel.h"
#include "toolkit/PageFrame.h"
#include "widget/SingleLineElidedLabel.h"

using namespace inventorytest;
using namespace testsupport;

namespace {

// Shows the detail page of a stock document from a scripted reply and reads its labels back by
// object name. The constant below configures the controller, the binding registers that
// controller, and the view finds it. open() ties these together: it scripts the reply, builds a
// world, sets the width and only then navigates, so the page is created with all of it in place.
// The tests wait for the total row before they read anything, since the document arrives by
// request. The server is shared by all tests, while the world is replaced on every open().
const InventoryDetailKind amountKind {
    .getOnePath = "/m/app/stockChange/getOne",
    .idKey = "loseId",
    .titleKey = "报丢详情",
    .dateKey = "日期6",
    .shopKey = "店铺3",
    .operatorKey = "操作员5",
    .memoKey = "备注13",
    .totalKey = "总额4",
    .amountBodies = true,
    .areaKey = "区域2",
    .wideHeadingKeys = {"商品15", "现有库存2", "数量9", "价格1", "金额4", "之后库存1"},
    .wideTotalKey = "总计1",
};

// Reads the navigation arguments in its constructor, so it has to be created after the navigation
// that carries loseId.
class AmountController : public InventoryDetailController {
public:
    AmountController() : InventoryDetailController(amountKind, toolkit::Navigator::instance().arguments()) {}
};
struct AmountBinding {
    void dependencies()
    {
        // Registers a factory instead of a finished object, which leaves the reading of the
        // arguments to the moment the controller is built.
        toolkit::Registry::instance().lazyPut<AmountController>([] { return new AmountController; });
    }
};
class AmountView : public InventoryDetailView {
public:
    // Looks the controller up while the view is being constructed, so the binding must have
    // registered it by then.
    AmountView() : InventoryDetailView(toolkit::find<AmountController>()) {}
};

// The lines are passed in so that the same header serves a filled document and an empty one; id 5
// is the loseId that open() navigates with.
Json lossDocument(const Json& lines)
{
    return Json {{"id", 5},          {"code", "BS0005"},        {"createTime", 1765000000}, {"shopName", "Pier"},
                 {"userName", "Ada"}, {"memo", "dropped crate"}, {"setAreaName", "North"},   {"changeDetails", lines}};
}

// Cups: 10 in stock, 2 lost at 3.5, amount 7; Lids (sku L-12): 4 in stock, 1.5 lost at 2, amount 3.
Json inventoryDetailAmountsTwoLines()
{
    // Whole and fractional JSON numbers are mixed on purpose of coverage: 10 beside 4.0, 2 beside
    // 1.5. Cups repeats its goods name as SKU name and is shown as "Cups", while Lids has a
    // different one and is shown as "Lids(12oz)".
    return Json::array({Json {{"goodsName", "Cups"}, {"goodsSkuName", "Cups"}, {"sku", "C-1"}, {"oldNum", 10}, {"changeNum", 2},
                              {"price", 3.5}, {"totalAmount", 7.0}},
                        Json {{"goodsName", "Lids"}, {"goodsSkuName", "12oz"}, {"sku", "L-12"}, {"oldNum", 4.0}, {"changeNum", 1.5},
                              {"price", 2}, {"totalAmount", 3}}});
}

}  // namespace

class TestInventoryDetailAmounts : public QObject {
    Q_OBJECT
private:
    // Declared before the world, so it is destroyed after the world that was built on it.
    FakeBackOffice server;
    std::unique_ptr<InventoryWorld> world;

    InventoryDetailView* open(int width, const Json& lines)
    {
        server.onEnvelope("GET", "/m/app/stockChange/getOne", 200, "ok", lossDocument(lines));
        world = std::make_unique<InventoryWorld>(
            server, std::vector<toolkit::RouteEntry> {routePage<AmountBinding, AmountView>("/amount-detail")}, QString());
        // Window, page host and screen adapter all get the same width before navigation, since the
        // page picks its body by width.
        world->screen.window.resize(width, 800);
        world->screen.pageHost->resize(width, 800);
        toolkit::ScreenAdapter::instance().update(QSizeF(375, 812), QSizeF(width, 800));
        toolkit::Navigator::instance().toNamed(QStringLiteral("/amount-detail"), QVariant::fromValue(json(R"({"loseId":5})")));
        // findChild searches descendants only, so a page that is itself the view is caught by the
        // cast below. The result is null if neither fits.
        auto* view = world->page() ? world->page()->findChild<InventoryDetailView*>() : nullptr;
        if (!view)
            view = qobject_cast<InventoryDetailView*>(world->page());
        return view;
    }
    // Returns one string per row widget, its cells joined by '|', as in
    // "10.00|2.00|3.50|7.00|8.00". Labels with another object name are left out, which is why the
    // goods name and SKU of a line don't appear there.
    QStringList texts(const char* rowName, const char* labelName = "cell") const
    {
        QStringList out;
        for (QWidget* row : world->page()->findChildren<QWidget*>(QString::fromLatin1(rowName))) {
            QStringList cells;
            for (QLabel* label : row->findChildren<QLabel*>(QString::fromLatin1(labelName)))
                cells << label->text();
            out << cells.join('|');
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        installEnglish();
        QVERIFY(server.start() > 0);
    }
    void init() { server.clearScripts(); }
    void cleanup()
    {
        // Requests must be over before the world goes, so that no reply arrives for a page already
        // destroyed or runs into the next test.
        QVERIFY(testsupport::waitForRequestsToEnd());
        world.reset();
    }

    void bodyFollowsTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        // 600 and 601 pin both sides of the limit: 600 is the last narrow width.
        QTest::newRow("600 is narrow") << 600 << false;
        QTest::newRow("601 is wide") << 601 << true;
        QTest::newRow("a desktop window") << 1024 << true;
    }
    void bodyFollowsTheWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, wide);
        InventoryDetailView* view = open(width, inventoryDetailAmountsTwoLines());
        QVERIFY(view);
        QCOMPARE(view->isWide(), wide);
        QCOMPARE(world->page()->findChild<toolkit::PageFrame*>() != nullptr, !wide);  // the wide body has no title bar
        QTRY_VERIFY(world->page()->findChild<QWidget*>(QStringLiteral("documentTotal")));
        world->shot(QStringLiteral("inventory_detail_amounts_%1").arg(width));
    }

    // Narrow: amount changeNum × price, the grey factors, the total of the amounts.
    void narrowAmounts()
    {
        open(430, inventoryDetailAmountsTwoLines());
        QTRY_VERIFY(world->page()->findChild<QWidget*>(QStringLiteral("documentTotal")));
        QStringList lines;
        // Each entry reads name=amount;factors. Whole numbers are shown bare and others with two
        // decimals, so 2 at 3.5 gives "7;2 x 3.50", and the total is 7 + 3 = 10.
        for (QWidget* row : world->page()->findChildren<QWidget*>(QStringLiteral("documentLine")))
            lines << row->findChild<SingleLineElidedLabel*>()->fullText() + '=' + row->findChild<QLabel*>(QStringLiteral("figure"))->text() + ';'
                         + row->findChild<QLabel*>(QStringLiteral("documentLineFactors"))->text();
        QCOMPARE(lines, (QStringList {"Cups=7;2 x 3.50", "Lids(12oz)=3;1.50 x 2"}));
        QCOMPARE(world->page()->findChild<QWidget*>(QStringLiteral("documentTotal"))->findChild<QLabel*>(QStringLiteral("figure"))->text(),
                 QStringLiteral("10"));
    }

    // Wide: two decimals everywhere, the amount column from totalAmount, stock after = before − lost.
    void wideTable()
    {
        open(1024, inventoryDetailAmountsTwoLines());
        QTRY_VERIFY(world->page()->findChild<QWidget*>(QStringLiteral("documentTotal")));
        // The list holds a single joined string, in which the first two headings are replaced by
        // their translations; the other four are compared as written.
        QCOMPARE(texts("documentHeading"), (QStringList {"Item|In stock|Quantity|Price|Amount|Stock after"}.replaceInStrings(
                                               "Item", T("商品15")).replaceInStrings("In stock", T("现有库存2"))));
        // The last cell is worked out from the first two: 10 - 2 = 8 and 4 - 1.5 = 2.5.
        QCOMPARE(texts("documentLine"), (QStringList {"10.00|2.00|3.50|7.00|8.00", "4.00|1.50|2.00|3.00|2.50"}));
        // Every number column is summed, the price too: 10 + 4, 2 + 1.5, 3.5 + 2, 7 + 3 and 8 +
        // 2.5.
        QCOMPARE(texts("documentTotal"), (QStringList {T("总计1") + ": |14.00|3.50|5.50|10.00|10.50"}));
        QStringList skus;
        for (QLabel* sku : world->page()->findChildren<QLabel*>(QStringLiteral("documentLineSku")))
            skus << sku->text();
        QCOMPARE(skus, (QStringList {"SKU C-1", "SKU L-12"}));
        const auto labels = world->page()->findChildren<toolkit::MultiLineElidedLabel*>();
        QCOMPARE(labels.size(), 2);
        QCOMPARE(labels[1]->fullText(), QStringLiteral("Lids(12oz)"));
    }

    // In Arabic the table runs from the right: the Latin goods names and SKUs stand at the right
    // edge of their cell, under the heading of their column, and nothing is cut.
    void wideTableInArabic()
    {
        // The language is set before the page is opened, so its texts and direction are right from
        // construction.
        QVERIFY(useDisplayLanguage(QStringLiteral("ar")));
        open(1024, inventoryDetailAmountsTwoLines());
        QTRY_VERIFY(world->page()->findChild<QWidget*>(QStringLiteral("documentTotal")));
        QVERIFY(world->settled());
        QWidget* page = world->page();
        QVERIFY(page->isRightToLeft());
        // Maps to the page because heading and line labels sit in different parents, where their
        // own x values can't be compared.
        const auto rightEdge = [page](QWidget* w) { return w->mapTo(page, QPoint(w->width(), 0)).x(); };
        QLabel* itemHeading = world->page()->findChild<QWidget*>(QStringLiteral("documentHeading"))->findChild<QLabel*>(QStringLiteral("cell"));
        // The item column comes first, so from right to left its heading must end within 40 pixels
        // of the page's right side: beyond 984 on a page 1024 wide.
        QVERIFY(rightEdge(itemHeading) > page->width() - 40);
        const auto names = page->findChildren<toolkit::MultiLineElidedLabel*>(QStringLiteral("documentLineLabel"));
        const auto skus = page->findChildren<QLabel*>(QStringLiteral("documentLineSku"));
        QCOMPARE(names.size(), 2);
        QCOMPARE(skus.size(), 2);
        // Takes the second line, "Lids(12oz)" with "SKU L-12"; the cast gives both list elements
        // the same pointer type.
        for (QLabel* label : {static_cast<QLabel*>(names[1]), skus[1]}) {
            // Drawn from the right edge, whatever the text's own direction.
            QCOMPARE(label->alignment() & (Qt::AlignRight | Qt::AlignAbsolute), Qt::AlignRight | Qt::AlignAbsolute);
            // One pixel of difference is allowed between the label's edge and the heading's.
            QVERIFY(qAbs(rightEdge(label) - rightEdge(itemHeading)) <= 1);
        }
        const QStringList clipped = clippedTexts(page);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
        world->shot(QStringLiteral("inventory_detail_amounts_ar_1024"));
        // The Arabic page is dropped before English returns. English is otherwise installed only
        // once, in initTestCase, and the tests after this one compare English texts; cleanup then
        // finds the world already empty.
        world.reset();
        installEnglish();
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    void noLines_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 430;
        QTest::newRow("wide") << 1024;
    }
    void noLines()
    {
        QFETCH(int, width);
        // An empty array, so the document itself still arrives and the total row must appear
        // without any lines.
        open(width, Json::array());
        QTRY_VERIFY(world->page()->findChild<QWidget*>(QStringLiteral("documentTotal")));
        // The two bodies write an empty sum differently: "0.00" in each of the five wide columns,
        // a bare "0" in the narrow one.
        if (width > 600)
            QCOMPARE(texts("documentTotal"), (QStringList {T("总计1") + ": |0.00|0.00|0.00|0.00|0.00"}));
        else
            QCOMPARE(world->page()->findChild<QWidget*>(QStringLiteral("documentTotal"))->findChild<QLabel*>(QStringLiteral("figure"))->text(),
                     QStringLiteral("0"));
    }
};

QTEST_MAIN(TestInventoryDetailAmounts)
#include "tst_inventory_detail_amounts.moc"
