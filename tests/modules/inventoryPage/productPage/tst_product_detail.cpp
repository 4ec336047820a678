// The production detail "/product-detail": the narrow body up to 600 logical pixels with each
// line's amount over "quantity x cost", the wide table of cost and quantity above that, the title
// by the route's type, and the failure toast with the retry icon for a bad answer.

#include "DemoProduction.h"
#include "ProductTestWorld.h"
#include "modules/inventoryPage/productPage/productDetail/ProductDetailBinding.h"
#include "modules/inventoryPage/productPage/productDetail/ProductDetailView.h"
#include "support/DisplayLanguage.h"
#include "support/ScreenCheck.h"
#include "support/TextFit.h"
#include "toolkit/Decimal.h"
#include "toolkit/MultiLineElidedLabel.h"
#include "toolkit/PageFrame.h"
#include "utils/input/DoubleTapGuard.h"
#include "utils/numbers/AmountText.h"
#include "utils/requests/ZorvRequestResult.h"
#include "widget/SingleLineElidedLabel.h"

#include <QLabel>
#include <QRegularExpression>

using namespace inventorytest;
using namespace producttest;
using namespace testsupport;

namespace {

// Builds the service's answer data around the given lines. The header's totalNum stays 5.0 and its
// type stays 1 whatever the lines are, so a test whose lines add up to another quantity, or whose
// route carries another type, shows which source the screen reads.
Json document(const Json& lines)
{
    Json doc = json(R"({"id":5,"userDutyId":21,"sysTenantId":5,"code":"SC000042","shopId":17,"shopName":"S1","userId":8,
        "userName":"Ann","type":1,"totalNum":5.0,"memo":"Morning batch","createTime":1796000000,"setAreaName":"North"})");
    doc["detailList"] = lines;
    return doc;
}

// Costs 1.25 and 2 (a whole number, as some answers write it), quantities 2 and 3; the amounts the
// service wrote on the lines (2.6 and 6.1) are not cost × quantity, so the lines' figures and the
// total (from cost and quantity: 8.50, not 8.70) tell which one a screen shows.
Json twoLines()
{
    return json(R"([
      {"cost":1.25,"goodsId":1,"goodsName":"Cola","goodsSkuId":12,"goodsSkuName":"Large","id":2,"sku":"C-L","unit":3,"totalAmount":2.6,"totalNum":2.0,"type":2},
      {"cost":2,"goodsId":2,"goodsName":"Tea","goodsSkuId":21,"goodsSkuName":"Tea","id":1,"sku":"T","unit":1,"totalAmount":6.1,"totalNum":3,"type":1}])");
}

}  // namespace

// Each test calls open(), waits for total() to be non-null as the sign that the document is drawn,
// and then reads labels or painted texts from world->page(). Two services run side by side:
// `scripted` answers what the test sets, `demo` answers from DemoProduction.
class TestProductDetail : public QObject {
    Q_OBJECT
private:
    FakeBackOffice scripted;
    FakeBackOffice demo;
    std::unique_ptr<InventoryWorld> world;
    // Starts the fake tap clock. It is not reset between tests, so its readings keep rising over
    // the whole run.
    qint64 m_clock = 70'000'000;

    // Replaces the world and goes to the detail route at the given width. Without a server the
    // scripted one is used and gives `answer` to every getOne; with a server, `answer` is ignored
    // and that server's own data is shown. Returns null if the page that came up is not an
    // InventoryDetailView.
    InventoryDetailView* open(int width, const Json& answer, int type = 1, FakeBackOffice* server = nullptr, long long id = 5)
    {
        if (!server) {
            // The answer is captured by value because the handler runs after open() has returned,
            // and again on each retry.
            scripted.on("GET", "/m/app/stockProduce/getOne",
                        [answer](const FakeBackOffice::Request&) { return FakeBackOffice::json(answer); });
            server = &scripted;
        }
        world = std::make_unique<InventoryWorld>(
            *server, std::vector<toolkit::RouteEntry> {routePage<ProductDetailBinding, ProductDetailView>("/product-detail")},
            QString(), productShop, user);
        // The size is set before the navigation, so that the page is built at the width under test
        // and not switched to it later.
        world->screen.useWindowSize(width, 800);
        world->screen.overlay->resize(width, 800);
        toolkit::Navigator::instance().toNamed(QStringLiteral("/product-detail"),
                                               QVariant::fromValue(Json {{"id", id}, {"type", type}}));
        return qobject_cast<InventoryDetailView*>(world->page());
    }
    // Null until a document is drawn, and still null after a failed load, which badAnswers relies
    // on. It needs a current page, since page() is dereferenced unchecked.
    QWidget* total() const { return world->page()->findChild<QWidget*>(QStringLiteral("documentTotal")); }
    // Gives one string for each row of that name, its "cell" labels joined by a bar: a wide line
    // of cost 1.25 and quantity 2 reads "1.25|2.00". No such row gives an empty list.
    QStringList cells(const char* rowName) const
    {
        QStringList out;
        for (QWidget* row : world->page()->findChildren<QWidget*>(QString::fromLatin1(rowName))) {
            QStringList texts;
            for (QLabel* label : row->findChildren<QLabel*>(QStringLiteral("cell")))
                texts << label->text();
            out << texts.join('|');
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        installEnglish();
        QVERIFY(scripted.start() > 0);
        // The demo data is installed once for the whole run. init() clears the scripts of
        // `scripted` only, so these handlers stay in place for every demo test.
        DemoProduction::install(demo, [](const FakeBackOffice::Request&) { return true; });
        QVERIFY(demo.start() > 0);
    }
    void init()
    {
        // Each reading moves the clock on by 1000 ms, so two clicks made at once by a test still
        // look a second or more apart to the double-tap guard and neither is swallowed.
        DoubleTapGuard::clockMs() = [this] { return m_clock += 1000; };
        scripted.clearScripts();
    }
    void cleanup()
    {
        // Requests must end before the world goes, so that no answer arrives for screens already
        // destroyed.
        QVERIFY(testsupport::waitForRequestsToEnd());
        world.reset();
        // The Arabic test changes the language. English has to be back before the next test, whose
        // expected texts come from T(), some of them already in its _data function.
        installEnglish();
        // The fake clock captures this object, so the real time is put back once the test is over.
        DoubleTapGuard::clockMs() = [] { return QDateTime::currentMSecsSinceEpoch(); };
    }

    void layoutFollowsTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::newRow("600 is narrow") << 600 << false;
        QTest::newRow("601 is wide") << 601 << true;
    }
    void layoutFollowsTheWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, wide);
        InventoryDetailView* view = open(width, FakeBackOffice::envelope(200, "ok", document(twoLines())));
        QVERIFY(view);
        QCOMPARE(view->isWide(), wide);
        QTRY_VERIFY(total());
        // Only the narrow body sits in a PageFrame; the wide one has none, so code that reads the
        // title label must run at 600 or less.
        QCOMPARE(world->page()->findChild<toolkit::PageFrame*>() != nullptr, !wide);
        QVERIFY(world->settled());
        if (wide) {
            QCOMPARE(cells("documentHeading"), (QStringList {T("商品21") + "|" + T("成本") + "|" + T("数量11")}));
            QCOMPARE(cells("documentLine"), (QStringList {"1.25|2.00", "2.00|3.00"}));
            QCOMPARE(cells("documentTotal"), (QStringList {T("总计1") + ": |3.25|5.00"}));  // the unit costs' sum, 1.25 + 2
            const auto labels = world->page()->findChildren<toolkit::MultiLineElidedLabel*>();
            QCOMPARE(labels.size(), 2);
            // The SKU name is added in brackets only where it differs from the goods name, hence
            // "Cola(Large)" but plain "Tea" below.
            QCOMPARE(labels[0]->fullText(), QStringLiteral("Cola(Large)"));
            QCOMPARE(labels[1]->fullText(), QStringLiteral("Tea"));  // the SKU name equals the goods name
            // No title bar and no back arrow (Esc goes back, below).
            QVERIFY(!world->page()->findChild<QWidget*>(QStringLiteral("backButton")));
            // A grey band across the page between the remark and the headings.
            QWidget* memo = world->page()->findChild<QWidget*>(QStringLiteral("documentMemo"));
            QWidget* heading = world->page()->findChild<QWidget*>(QStringLiteral("documentHeading"));
            QWidget* window = world->page()->window();
            const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const int memoBottom = memo->mapTo(window, QPoint(0, memo->height())).y();
            const int headingTop = heading->mapTo(window, QPoint()).y();
            const int left = memo->mapTo(window, QPoint()).x(), right = memo->mapTo(window, QPoint(memo->width(), 0)).x();
            int greyLines = 0;
            // Walks the gap between remark and headings one logical line at a time. Positions are
            // multiplied by the device pixel ratio because the grabbed image is in device pixels:
            // at ratio 2, logical x 10 reads pixel 20.
            for (int y = memoBottom; y < headingTop; ++y) {
                int grey = 0;
                for (int x = left; x < right; ++x)
                    grey += QColor(shot.pixel(x * shot.devicePixelRatio(), y * shot.devicePixelRatio())).lightness() < 248;
                // A line counts as grey when more than nine tenths of its pixels are darker than
                // lightness 248: for a remark 500 wide, more than 450 of them. At least six such
                // lines make the band.
                greyLines += grey > (right - left) * 9 / 10;
            }
            QVERIFY2(greyLines >= 6, qPrintable(QString::number(greyLines)));
        } else {
            QStringList lines;
            // Joins each line as name=amount;factors. The amount is the service's own 2.60,
            // although 2 x 1.25 is 2.50, while the total below is worked out as 2.50 + 6 = 8.50.
            for (QWidget* row : world->page()->findChildren<QWidget*>(QStringLiteral("documentLine")))
                lines << row->findChild<SingleLineElidedLabel*>(QStringLiteral("documentLineLabel"))->fullText() + '='
                             + row->findChild<QLabel*>(QStringLiteral("figure"))->text() + ';'
                             + row->findChild<QLabel*>(QStringLiteral("documentLineFactors"))->text();
            QCOMPARE(lines, (QStringList {"Cola=2.60;2 x 1.25", "Tea=6.10;3 x 2"}));
            QCOMPARE(total()->findChild<QLabel*>(QStringLiteral("figure"))->text(), QStringLiteral("8.50"));
            // As drawn, the header labels' colons have no blank after them.
            QStringList drawn;
            for (const DrawnText& run : drawnTexts(world->page()))
                drawn << run.text;
            // The pattern is anchored at the start of a painted run and wants a non-blank
            // character straight after the colon. Exactly one run must match for each label, so a
            // missing label fails as well as a blank.
            for (const char* key : {"日期8", "店铺5", "操作员7", "备注18"})
                QVERIFY2(drawn.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(T(key)) + QStringLiteral(":\\S"))).size() == 1,
                         qPrintable(drawn.join('|')));
        }
        const QStringList clipped = clippedTexts(world->page());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
        world->shot(QStringLiteral("product_detail_%1").arg(width));
        // The app-wide Esc leaves either layout.
        toolkit::Navigator::instance().escape();
        QTRY_VERIFY(toolkit::Navigator::instance().currentRoute() != QLatin1String("/product-detail"));
    }

    void titleByType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("title");
        QTest::newRow("1") << 1 << T("生产详情");
        QTest::newRow("2") << 2 << T("拆卸详情");
        // A type that is neither 1 nor 2 takes the disassembly title.
        QTest::newRow("7") << 7 << T("拆卸详情");
    }
    void titleByType()
    {
        QFETCH(int, type);
        QFETCH(QString, title);
        // The document itself always says type 1, so the disassembly titles can only come from the
        // route's argument.
        open(430, FakeBackOffice::envelope(200, "ok", document(twoLines())), type);
        QTRY_VERIFY(total());
        QCOMPARE(world->page()->findChild<toolkit::PageFrame*>()->titleLabel()->text(), title);
    }

    void oneLineAndNoLines_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<Json>("lines");
        QTest::addColumn<QStringList>("expected");
        const Json one = json(R"([{"cost":1.5,"goodsName":"Cola","goodsSkuName":"Large","sku":"C-L","totalAmount":3.25,"totalNum":2.0}])");
        // Expected in the order factors, line amount, total. The amount 3.25 is the service's; the
        // total is 2 x 1.50 = 3, and a whole result is written without decimals.
        QTest::newRow("one line narrow") << 430 << one << QStringList {"2 x 1.50", "3.25", "3"};
        // The quantity total is 2.00 although the document's header says 5.0, so it is added up
        // from the lines. With no lines both sums are 0.00.
        QTest::newRow("one line wide") << 1000 << one << QStringList {"1.50|2.00", T("总计1") + ": |1.50|2.00"};
        QTest::newRow("no lines narrow") << 430 << Json::array() << QStringList {"0"};
        QTest::newRow("no lines wide") << 1000 << Json::array() << QStringList {T("总计1") + ": |0.00|0.00"};
    }
    void oneLineAndNoLines()
    {
        QFETCH(int, width);
        QFETCH(Json, lines);
        QFETCH(QStringList, expected);
        open(width, FakeBackOffice::envelope(200, "ok", document(lines)));
        QTRY_VERIFY(total());
        QStringList shown;
        if (width > 600) {
            shown = cells("documentLine") + cells("documentTotal");
        } else {
            for (QWidget* row : world->page()->findChildren<QWidget*>(QStringLiteral("documentLine")))
                shown << row->findChild<QLabel*>(QStringLiteral("documentLineFactors"))->text()
                      << row->findChild<QLabel*>(QStringLiteral("figure"))->text();
            shown << total()->findChild<QLabel*>(QStringLiteral("figure"))->text();
        }
        QCOMPARE(shown, expected);
    }

    // A bad answer ends in the failure toast and the retry icon; the retry asks again.
    void badAnswers_data()
    {
        QTest::addColumn<Json>("answer");
        QTest::addColumn<QString>("toast");
        // The message for an empty answer. The rows below that use it have code 200 but data of
        // the wrong shape, and they must end in this same message.
        const QString timeout = ZorvRequestResult::failureMessage(Json());
        QTest::newRow("refused") << FakeBackOffice::envelope(20067, "记录不存在")
                                 << ZorvRequestResult::failureMessage(FakeBackOffice::envelope(20067, "记录不存在"));
        QTest::newRow("data a list") << FakeBackOffice::envelope(200, "ok", Json::array()) << timeout;
        QTest::newRow("cost a text") << FakeBackOffice::envelope(200, "ok", document(json(R"([{"cost":"1","totalNum":1.0}])"))) << timeout;
        QTest::newRow("createTime a real") << FakeBackOffice::envelope(200, "ok", json(R"({"code":"X","createTime":1.5})")) << timeout;
        QTest::newRow("line not a map") << FakeBackOffice::envelope(200, "ok", document(json(R"([3])"))) << timeout;
    }
    void badAnswers()
    {
        QFETCH(Json, answer);
        QFETCH(QString, toast);
        open(430, answer);
        QTRY_VERIFY(world->page()->findChild<QWidget*>(QStringLiteral("loadRetryIcon"))
                    && world->page()->findChild<QWidget*>(QStringLiteral("loadRetryIcon"))->isVisible());
        QCOMPARE(world->toast(), toast);
        QVERIFY(!total());
        // The good answer has to be in place before the click, because the retry asks at once.
        scripted.onEnvelope("GET", "/m/app/stockProduce/getOne", 200, "ok", document(twoLines()));
        QTest::mouseClick(world->page()->findChild<QWidget*>(QStringLiteral("loadRetryIcon")), Qt::LeftButton);
        QTRY_VERIFY(total());
        QCOMPARE(scripted.requestsTo("/m/app/stockProduce/getOne").back().query, std::string("id=5"));
    }

    // Left while the answer is on its way: nothing is toasted afterwards.
    void lateAnswerIsDropped()
    {
        scripted.on("GET", "/m/app/stockProduce/getOne", [](const FakeBackOffice::Request&) {
            return FakeBackOffice::json(FakeBackOffice::envelope(500, "late"));
        });
        // Held before the navigation, so that the request cannot be answered while the page is
        // still open.
        scripted.hold("/m/app/stockProduce/getOne");
        world = std::make_unique<InventoryWorld>(
            scripted, std::vector<toolkit::RouteEntry> {routePage<ProductDetailBinding, ProductDetailView>("/product-detail")},
            QString(), productShop, user);
        toolkit::Navigator::instance().toNamed(QStringLiteral("/product-detail"), QVariant::fromValue(json(R"({"id":5,"type":1})")));
        QVERIFY(world->settled());
        toolkit::Navigator::instance().back();
        scripted.release("/m/app/stockProduce/getOne");  // the failure answers after the user has left
        // Without this wait the toast check would pass simply because the failure had not arrived
        // yet.
        QVERIFY(waitUntilQuiet());
        QCOMPARE(world->toast(), QString());
    }

    // Demo documents: each total is the sum of the figures drawn above it. Narrow, the total under
    // the lines' amounts; wide, the sum of the unit costs under the costs and of the quantities
    // under the quantities.
    void demoTotalsAddTheirColumns_data()
    {
        QTest::addColumn<long long>("id");
        for (long long offset = 0; offset < 4; ++offset)
            QTest::addRow("demo %lld", DemoProduction::firstId + offset) << DemoProduction::firstId + offset;
    }
    void demoTotalsAddTheirColumns()
    {
        QFETCH(long long, id);
        // Reads the texts as painted, not the labels' own text, so a figure that is set but not
        // drawn is missed from the row.
        const auto drawnIn = [this](const char* rowName) {
            QStringList out;
            for (QWidget* row : world->page()->findChildren<QWidget*>(QString::fromLatin1(rowName))) {
                QStringList texts;
                for (const DrawnText& run : drawnTexts(row))
                    texts << run.text;
                out << texts.join('|');
            }
            return out;
        };
        const auto figure = [](const QString& text) {
            const std::optional<Decimal> value = Decimal::fromText(text);
            return value.value_or(Decimal());
        };
        open(430, Json(), 1, &demo, id);
        QTRY_VERIFY(total());
        QVERIFY(world->settled());
        double amounts = 0;
        for (QWidget* row : world->page()->findChildren<QWidget*>(QStringLiteral("documentLine")))
            amounts += row->findChild<QLabel*>(QStringLiteral("figure"))->text().toDouble();
        const QStringList narrowTotal = drawnIn("documentTotal");
        QCOMPARE(narrowTotal.size(), 1);
        QVERIFY2(narrowTotal[0].endsWith(AmountText::format(amounts)), qPrintable(narrowTotal[0]));

        // The first world is destroyed before open() makes the next one; plain assignment would
        // build the new world while the old one still existed.
        world.reset();
        open(1280, Json(), 1, &demo, id);
        QTRY_VERIFY(total());
        QVERIFY(world->settled());
        Decimal costs;
        Decimal quantities;
        const QStringList lines = drawnIn("documentLine");
        QVERIFY(!lines.isEmpty());
        for (const QString& line : lines) {
            // Counted from the end, where the last run is the quantity and the one before it the
            // unit cost, so the number of name and SKU runs in front does not matter.
            costs += figure(line.section('|', -2, -2));
            quantities += figure(line.section('|', -1));
        }
        const QStringList wideTotal = drawnIn("documentTotal");
        QCOMPARE(wideTotal, (QStringList {T("总计1") + ": |" + costs.toFixed(2) + '|' + quantities.toFixed(2)}));
    }

    // A demo document in Arabic, narrow and wide: nothing cut, the rows mirrored.
    void demoDocumentInArabic_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 430;
        QTest::newRow("wide") << 1000;
    }
    void demoDocumentInArabic()
    {
        QFETCH(int, width);
        // Chosen before open(), so the page is built in Arabic from the start.
        QVERIFY(useDisplayLanguage(QStringLiteral("ar")));
        InventoryDetailView* view = open(width, Json(), 1, &demo, DemoProduction::firstId + 3);
        QVERIFY(view);
        QTRY_VERIFY(world->page() && world->page()->findChild<QWidget*>(QStringLiteral("documentTotal")));
        QVERIFY(world->settled());
        QWidget* page = world->page();
        QVERIFY(page->isRightToLeft());
        const QStringList clipped = clippedTexts(page);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
        if (width <= 600)
            QCOMPARE(page->findChild<toolkit::PageFrame*>()->titleLabel()->text(), QStringLiteral("تفاصيل الإنتاج"));
        // The code and the Latin goods names and SKUs keep the right (leading) edge.
        const auto drawnRight = [page](QLabel* label) {
            return label && (label->alignment() & Qt::AlignRight) && (label->alignment() & Qt::AlignAbsolute)
                && label->mapTo(page, QPoint(label->width(), 0)).x() > page->width() - 40;
        };
        QVERIFY(drawnRight(page->findChild<QLabel*>(QStringLiteral("documentCode"))));
        QLabel* name = page->findChild<QLabel*>(QStringLiteral("documentLineLabel"));
        QVERIFY(name && name->text().startsWith(QStringLiteral("Ginger")));
        QVERIFY(drawnRight(name));
        if (width > 600)
            QVERIFY(drawnRight(page->findChild<QLabel*>(QStringLiteral("documentLineSku"))));
        world->shot(QStringLiteral("product_detail_ar_%1").arg(width));
    }
};

QTEST_MAIN(TestProductDetail)
#include "tst_product_detail.moc"
