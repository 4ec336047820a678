/*
 * Drives the goods pickers for goods receipt, purchase and production against a scripted back
 * office, and checks what they request, list, tick and hand back. A test scripts the replies,
 * builds an InventoryWorld that starts on "/sale", opens a picker route with a hand-off and waits
 * for the controller to load. Some routes carry a plain QWidget, which leaves the controller to be
 * tested without a view; others use the real view, where rows, search field and drawn text count.
 * The server lasts the whole run, while init() restores the usual replies and cleanup() takes the
 * world down.
 */
#include "InventoryTestWorld.h"
#include "support/DrawnText.h"
#include "modules/inventoryPage/kit/GoodsLabel.h"
#include "modules/inventoryPage/productPage/productAdd/ProductAddBinding.h"
#include "modules/inventoryPage/productPage/productAdd/ProductAddController.h"
#include "modules/inventoryPage/productPage/productAdd/ProductAddView.h"
#include "modules/inventoryPage/purchasePage/purchaseGoodsAdd/PurchaseGoodsAddBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseGoodsAdd/PurchaseGoodsAddView.h"
#include "support/ScreenCheck.h"
#include "toolkit/ListContainer.h"
#include "modules/inventoryPage/warehousingPage/warehousingGoodAdd/WarehousingGoodAddBinding.h"
#include "modules/inventoryPage/warehousingPage/warehousingGoodAdd/WarehousingGoodAddView.h"

using namespace inventorytest;
using namespace testsupport;

namespace {

// Cups is of type 2 and reads "Cups(12oz)"; Sugar has goodsTypeId 0 and so no category; Lid is of
// type 1, so its SKU name "oz" stays out of its label. Unfiltered, the tests' row numbers are
// positions in this list: 0 Tea, 1 Cups, 2 Sugar, 3 Lid.
const char* skuRows = R"([
  {"goodsId":1,"goodsName":"Tea","goodsSkuId":11,"goodsSkuName":"Tea","goodsSkuSku":"T","unit":1,"type":1,"goodsTypeId":1,"price":2.5,"stockNum":1.0},
  {"goodsId":2,"goodsName":"Cups","goodsSkuId":21,"goodsSkuName":"12oz","goodsSkuSku":"C12","unit":1,"type":2,"goodsTypeId":2,"price":0.5,"stockNum":1.0},
  {"goodsId":3,"goodsName":"Sugar","goodsSkuId":31,"goodsSkuName":"Sugar","goodsSkuSku":"S","unit":1,"type":1,"goodsTypeId":0,"price":0.1,"stockNum":1.0},
  {"goodsId":4,"goodsName":"Lid","goodsSkuId":41,"goodsSkuName":"oz","goodsSkuSku":"L","unit":1,"type":1,"goodsTypeId":2,"price":0.1,"stockNum":1.0}])";

// The ids answer to goodsTypeId in the rows: Drinks takes in Tea, Packaging takes in Cups and Lid.
// Sugar's 0 has no entry here.
const char* types = R"([{"id":1,"name":"Drinks"},{"id":2,"name":"Packaging"}])";
// Stock and price of three SKUs; 41 has none and stays grey.
const char* stock = R"([{"goodsSkuId":11,"stock":5.0,"price":1.25},{"goodsSkuId":21,"stock":0.5,"price":0.07},{"goodsSkuId":31,"stock":12.0,"price":0.02}])";

// The inventory requests in the order they came (the session holder's own requests left out).
std::vector<FakeBackOffice::Request> inventoryRequests(const FakeBackOffice& server)
{
    std::vector<FakeBackOffice::Request> out;
    // Searching backwards from position 0 can match only at the very front, so this is a
    // starts-with test.
    for (const auto& r : server.requests())
        if (r.path.rfind("/m/app/", 0) == 0)
            out.push_back(r);
    return out;
}

// Keeps the order of the lines, so comparing the result checks their order as well as which goods
// are there.
QStringList labels(const std::vector<PurchaseGoodModel>& lines)
{
    QStringList out;
    for (const auto& l : lines)
        out << GoodsLabel::text(l);
    return out;
}

}  // namespace

// Taps, row kinds and stock texts go by row number, while selectFlag() takes a SKU id: unfiltered,
// row 1 is SKU 21. A new test must not mix the two.
class TestGoodsPicker : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    // Built by the tests themselves, since their routes differ. cleanup() has emptied it before
    // the next test; assigning over a live world would build the new one before the old one is
    // gone.
    std::unique_ptr<InventoryWorld> world;
    GoodsPickerHandOff handOff;

    // Looked up on each call and not kept in a member, so no pointer to a controller is carried
    // over from one test's world to the next.
    WarehousingGoodAddController* receipt() { return toolkit::find<WarehousingGoodAddController>(); }
    PurchaseGoodsAddController* purchase() { return toolkit::find<PurchaseGoodsAddController>(); }
    void openReceipt(const GoodsPickerHandOff& given)
    {
        // The page is a plain QWidget, so tests that open the picker this way check the controller
        // alone and draw no rows.
        world = std::make_unique<InventoryWorld>(
            server, std::vector<toolkit::RouteEntry> {routePage<WarehousingGoodAddBinding, QWidget>("/warehousing-good-add")},
            QStringLiteral("/sale"));
        toolkit::Navigator::instance().toNamed(QStringLiteral("/warehousing-good-add"), QVariant::fromValue(given));
        // The plain page does not use the controller itself, so it is looked up here, before the
        // test goes on or opens another page on top.
        receipt();
    }
    // The two tables are shared pointers: the copy handed to the picker and the one kept by the
    // test point to the same tables, which is how a test reads what the picker wrote.
    GoodsPickerHandOff editorHandOff()
    {
        GoodsPickerHandOff h;
        h.userDetail = UserDetail::fromJson(json(R"({"id":17,"sysTenantId":11})"));
        h.shopDetail = json(R"({"setAreaId":3,"shopId":7})");
        // SKU 99 is in none of the replies. Its 4.0 shows whether the picker adds to the editor's
        // table or replaces it.
        h.goodStock = std::make_shared<SkuNumbers>(SkuNumbers {{99, 4.0}});
        h.goodPrice = std::make_shared<SkuNumbers>();
        return h;
    }

private slots:
    void initTestCase()
    {
        installEnglish();
        QVERIFY(server.start() > 0);
    }
    void init()
    {
        // The server is shared, so replies a test scripted for itself must go before the next one,
        // or an empty goods list or a refused request would carry over.
        server.clearScripts();
        // The goods receipt picker reads its rows from stockChange and the purchase picker from
        // stockPurchase; both get the same rows, so the tests can share row numbers.
        server.onEnvelope("GET", "/m/app/stockChange/listSku", 200, "ok", Json::parse(skuRows));
        server.onEnvelope("GET", "/m/app/stockPurchase/listSku", 200, "ok", Json::parse(skuRows));
        server.onEnvelope("GET", "/m/app/common/listGoodsType", 200, "ok", Json::parse(types));
        server.onEnvelope("POST", "/m/app/stockProduce/skuStock", 200, "ok", Json::parse(stock));
        // Cups has 2.25 here but 0.5 in the skuStock reply, so a figure tells which service it
        // came from. Sugar is left out here, which makes its row inert in the purchase picker
        // though it has stock in the goods receipt picker.
        server.onEnvelope("POST", "/m/app/stockPurchase/skuDetail", 200, "ok",
                          json(R"([{"goodsSkuId":11,"stock":5.0},{"goodsSkuId":21,"stock":2.25}])"));
    }
    void cleanup()
    {
        // Waits before the world goes, so that no reply is still on its way to pages and
        // controllers that are being taken down.
        QVERIFY(testsupport::waitForRequestsToEnd());
        world.reset();
        // The clock is one function for the whole process. A frozen or jumping one left behind by
        // a test would change how later tests' taps are counted.
        DoubleTapGuard::clockMs() = [] { return QDateTime::currentMSecsSinceEpoch(); };
    }

    void receiptPickerLoadsInTurnAndFillsTheEditorsTables()
    {
        const auto h = editorHandOff();
        openReceipt(h);
        QTRY_VERIFY(receipt()->isLoaded());
        const auto requests = inventoryRequests(server);
        QStringList order;
        for (const auto& r : requests)
            order << QString::fromStdString(r.path);
        // The types come before the stock here; the purchase picker asks the other way round. The
        // stock request has to follow the rows, since it sends their SKU ids.
        QCOMPARE(order, (QStringList {"/m/app/stockChange/listSku", "/m/app/common/listGoodsType", "/m/app/stockProduce/skuStock"}));
        QCOMPARE(QString::fromStdString(requests[0].query), QStringLiteral("search=&sysTenantId=11&shopId=7"));
        // Lid's 41 is asked for like the others, so its missing figure comes from the reply and
        // not from the request.
        QCOMPARE(requests[2].json().dump(), json(R"({"goodsSkuIds":[11,21,31,41],"shopId":7,"sysTenantId":11})").dump());
        QStringList menu;
        for (const auto& [name, id] : receipt()->typeMap)
            menu << name;
        // The two fixed entries stand first, then the service's types in the order they came.
        QCOMPARE(menu, (QStringList {T("所有商品2"), T("无分类1"), "Drinks", "Packaging"}));
        // Read through the test's own hand-off: the picker has written into the editor's table as
        // soon as it loaded, with nothing ticked or confirmed.
        QCOMPARE(h.goodStock->at(21), 0.5);
        QCOMPARE(h.goodStock->at(99), 4.0);  // other keys stay
        QCOMPARE(h.goodPrice->at(11), 1.25);
        QCOMPARE(labels(receipt()->shownGoods), (QStringList {"Tea", "Cups(12oz)", "Sugar", "Lid"}));
        // Row 3 is Lid, SKU 41, which the stock reply leaves out.
        QCOMPARE(int(receipt()->rowKind(3)), int(GoodsPickerController::RowKind::Inert));
        // A whole figure loses its decimals and a broken one gets two: 0.5 shows as "0.50", 12.0
        // as "12".
        QCOMPARE(receipt()->stockText(1), QStringLiteral("0.50"));
        QCOMPARE(receipt()->stockText(2), QStringLiteral("12"));
    }

    void tickUntickTickGivesAFreshField()
    {
        auto h = editorHandOff();
        // Tea comes in as a line the editor already has, with "3" typed into its field, so SKU 11
        // is ticked from the start.
        h.selectGoods.push_back(PurchaseGoodModel::fromJson(Json::parse(skuRows)[0]));
        h.numController.push_back(std::make_shared<toolkit::TextEditingController>(QStringLiteral("3")));
        openReceipt(h);
        QTRY_VERIFY(receipt()->isLoaded());
        QVERIFY(receipt()->selectFlag(11));
        receipt()->toggle(1);
        // Holding a copy of the shared pointer keeps the dropped field alive, so a new field
        // cannot get the same address and the comparison below means something.
        const auto first = receipt()->pickedNumController.back();
        receipt()->toggle(1);
        QVERIFY(!receipt()->selectFlag(21));
        receipt()->toggle(1);
        // Two fields for two ticked lines: Tea's from the editor and the new one for Cups. The
        // field dropped by the untick does not linger.
        QCOMPARE(receipt()->pickedNumController.size(), size_t(2));
        QVERIFY(receipt()->pickedNumController.back() != first);
        QVERIFY(receipt()->pickedNumController.back()->text().isEmpty());
        QCOMPARE(receipt()->pickedNumController.front(), h.numController.front());  // the editor's field, typed text kept
        receipt()->toggle(3);  // no stock: takes no tap
        const GoodsPickerResult result = receipt()->result();
        QCOMPARE(labels(result.selectGoods), (QStringList {"Tea", "Cups(12oz)"}));
        QCOMPARE(result.numController.size(), size_t(2));
        // Unticking a handed-over line drops its field with it.
        receipt()->toggle(0);
        QCOMPARE(labels(receipt()->result().selectGoods), (QStringList {"Cups(12oz)"}));
        // Goods and fields are matched by position, so with Tea gone the field of Cups must have
        // moved to the front along with its line.
        QCOMPARE(receipt()->result().numController.front(), result.numController.back());
    }

    void backReturnsNothingButTheTablesAreFilled()
    {
        const auto h = editorHandOff();
        openReceipt(h);
        // Opens another page over the picker and comes back while the picker may still be loading;
        // the load must finish all the same.
        Future<QVariant> closed = toolkit::Navigator::instance().toNamed(QStringLiteral("/setting"));
        Q_UNUSED(closed);
        toolkit::Navigator::instance().back();
        QTRY_VERIFY(receipt()->isLoaded());
        auto* nav = &toolkit::Navigator::instance();
        QCOMPARE(nav->currentRoute(), QStringLiteral("/warehousing-good-add"));
        nav->back();
        QCOMPARE(nav->currentRoute(), QStringLiteral("/sale"));
        // The price table started empty and now holds SKUs 11, 21 and 31. It is filled by the
        // load, so leaving without a result does not undo it.
        QCOMPARE(h.goodPrice->size(), size_t(3));
    }

    void filterAndSearch_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("all") << T("所有商品2") << "" << QStringList {"Tea", "Cups(12oz)", "Sugar", "Lid"};
        QTest::newRow("no category") << T("无分类1") << "" << QStringList {"Sugar"};
        QTest::newRow("a type") << "Packaging" << "" << QStringList {"Cups(12oz)", "Lid"};
        // With Drinks chosen, "s" still finds Cups and Sugar, neither of them a drink, and finds
        // Sugar by its capital S.
        QTest::newRow("search ignores the type and case") << "Drinks" << "s" << QStringList {"Cups(12oz)", "Sugar"};
        QTest::newRow("search in the SKU part of a type-2 label") << T("所有商品2") << "12OZ" << QStringList {"Cups(12oz)"};
        // Lid's SKU name is "oz" too, but a type-1 label shows just the goods name, so the search
        // passes over it.
        QTest::newRow("a SKU name outside the label") << T("所有商品2") << "oz" << QStringList {"Cups(12oz)"};
        QTest::newRow("nothing matches") << T("所有商品2") << "zz" << QStringList {};
    }
    void filterAndSearch()
    {
        QFETCH(QString, type);
        QFETCH(QString, search);
        openReceipt(editorHandOff());
        QTRY_VERIFY(receipt()->isLoaded());
        receipt()->chooseType(type);
        receipt()->searchController.setText(search);
        // Compared at once, with no waiting: choosing a type and setting the search text must
        // refilter the list before they return.
        QTEST(labels(receipt()->shownGoods), "shown");
        receipt()->searchController.clear();  // clearing the search brings back the chosen type
        receipt()->chooseType(type);
        if (!search.isEmpty())
            QVERIFY(receipt()->isLoaded());
    }

    // A search typed, or a type chosen, while the stock is still on its way ends the spinner: the
    // rows come so far show at once, grey and inert, and take their figures when the stock comes.
    void searchOrTypeWhileLoadingShowsTheRowsSoFar_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("stockPath");
        QTest::addColumn<QString>("search");  // typed; empty: the type "Packaging" is chosen instead
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("stockOfFirst");
        // The goods receipt picker takes its stock from skuStock, the other two from skuDetail.
        // The same first row, Cups, therefore ends at "0.50" in one and "2.25" in the other.
        const QString receiptStock = QStringLiteral("/m/app/stockProduce/skuStock");
        const QString detailStock = QStringLiteral("/m/app/stockPurchase/skuDetail");
        QTest::newRow("goods receipt, search") << "/warehousing-good-add" << receiptStock << "su" << QStringList {"Sugar"} << "12";
        QTest::newRow("goods receipt, type") << "/warehousing-good-add" << receiptStock << "" << QStringList {"Cups(12oz)", "Lid"} << "0.50";
        // The purchase picker asks for the types after the stock, so while its stock is held back
        // it has no "Packaging" to choose; it gets a search row alone.
        QTest::newRow("purchase, search") << "/purchase-goods-add" << detailStock << "CUP" << QStringList {"Cups(12oz)"} << "2.25";
        QTest::newRow("production, search") << "/product-add" << detailStock << "tea" << QStringList {"Tea"} << "5";
        QTest::newRow("production, type") << "/product-add" << detailStock << "" << QStringList {"Cups(12oz)", "Lid"} << "2.25";
    }
    void searchOrTypeWhileLoadingShowsTheRowsSoFar()
    {
        QFETCH(QString, route);
        QFETCH(QString, stockPath);
        QFETCH(QString, search);
        QFETCH(QStringList, shown);
        QFETCH(QString, stockOfFirst);
        DoubleTapGuard::clockMs() = [] {
            static qint64 now = 9'000'000;
            return now += 1000;  // every guarded tap a second after the last
        };
        // The production picker has a list address of its own, which init() does not script.
        server.onEnvelope("GET", "/m/app/stockProduce/listSku", 200, "ok", Json::parse(skuRows));
        // Must come before the page opens, or the stock reply could arrive before the test has
        // looked at the loading state.
        server.hold(stockPath.toStdString());
        world = std::make_unique<InventoryWorld>(
            server,
            std::vector<toolkit::RouteEntry> {routePage<PurchaseGoodsAddBinding, PurchaseGoodsAddView>("/purchase-goods-add"),
                                           routePage<WarehousingGoodAddBinding, WarehousingGoodAddView>("/warehousing-good-add"),
                                           routePage<ProductAddBinding, ProductAddView>("/product-add")},
            QStringLiteral("/sale"));
        toolkit::Navigator::instance().toNamed(route, QVariant::fromValue(editorHandOff()));
        QVERIFY(world->settled());
        // One held request means the rows have come and the picker is now waiting for their stock,
        // the moment this test is about.
        QTRY_COMPARE(server.heldCount(stockPath.toStdString()), 1);
        // Both sides of a conditional need one pointer type, hence the casts to the common base
        // class.
        GoodsPickerController* picker = route == QLatin1String("/warehousing-good-add") ? static_cast<GoodsPickerController*>(receipt())
                                        : route == QLatin1String("/purchase-goods-add") ? static_cast<GoodsPickerController*>(purchase())
                                                                                         : toolkit::find<ProductAddController>();
        QVERIFY(picker && !picker->isLoaded());
        QVERIFY(!ui::shown<toolkit::ListContainer>("pickerRows"));
        if (search.isEmpty()) {
            picker->chooseType(QStringLiteral("Packaging"));
        } else {
            // The search field is not shown until its cell is clicked, so the test clicks first
            // and then waits for the field.
            QTest::mouseClick(ui::shown("pickerSearchCell"), Qt::LeftButton);
            QTRY_VERIFY(ui::shown<QLineEdit>("pickerSearch"));
            QTest::keyClicks(ui::shown<QLineEdit>("pickerSearch"), search);
        }
        QTRY_VERIFY(ui::shown<toolkit::ListContainer>("pickerRows"));
        auto* rows = ui::shown<toolkit::ListContainer>("pickerRows");
        QCOMPARE(labels(picker->shownGoods), shown);
        QTRY_COMPARE(rows->rowCount(), int(shown.size()));
        QTRY_VERIFY(rows->rowWidget(0));
        // Without stock figures the row takes no tap yet, though it is already listed.
        QCOMPARE(int(picker->rowKind(0)), int(GoodsPickerController::RowKind::Inert));
        QCOMPARE(rows->rowWidget(0)->findChild<QLabel*>(QStringLiteral("pickerStock"))->text(), picker->stockText(0));
        // The stock comes: the rows stay as searched and take their figures and taps.
        server.release(stockPath.toStdString());
        // The row and its label are looked up anew on each try, so the check does not depend on
        // the list keeping the same widgets.
        QTRY_COMPARE(rows->rowWidget(0)->findChild<QLabel*>(QStringLiteral("pickerStock"))->text(), stockOfFirst);
        QVERIFY(picker->isLoaded());
        QCOMPARE(labels(picker->shownGoods), shown);
        QCOMPARE(int(picker->rowKind(0)), int(GoodsPickerController::RowKind::Live));
    }

    // The search field takes what is typed as it is, a leading blank too: " tea" finds the goods
    // whose label holds a blank before "tea", not those that start with it.
    void searchTakesALeadingBlank_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("purchase") << "/purchase-goods-add";
        QTest::newRow("goods receipt") << "/warehousing-good-add";
    }
    void searchTakesALeadingBlank()
    {
        QFETCH(QString, route);
        // Adds a label with a blank inside, "Iced Tea". Both list addresses get the new rows,
        // since each picker reads its own.
        Json rows = Json::parse(skuRows);
        rows.push_back(json(R"({"goodsId":5,"goodsName":"Iced Tea","goodsSkuId":51,"goodsSkuName":"Iced Tea","goodsSkuSku":"I",
                                "unit":1,"type":1,"goodsTypeId":1,"price":3.0,"stockNum":1.0})"));
        server.onEnvelope("GET", "/m/app/stockChange/listSku", 200, "ok", rows);
        server.onEnvelope("GET", "/m/app/stockPurchase/listSku", 200, "ok", rows);
        world = std::make_unique<InventoryWorld>(
            server,
            std::vector<toolkit::RouteEntry> {routePage<PurchaseGoodsAddBinding, PurchaseGoodsAddView>("/purchase-goods-add"),
                                           routePage<WarehousingGoodAddBinding, WarehousingGoodAddView>("/warehousing-good-add")},
            QStringLiteral("/sale"));
        toolkit::Navigator::instance().toNamed(route, QVariant::fromValue(editorHandOff()));
        GoodsPickerController* picker = nullptr;
        // The lookup is part of the tried expression, so it is repeated until a controller is
        // there and has loaded.
        QTRY_VERIFY((picker = route == QLatin1String("/purchase-goods-add") ? static_cast<GoodsPickerController*>(purchase())
                                                                             : static_cast<GoodsPickerController*>(receipt()))
                    && picker->isLoaded());
        QVERIFY(world->settled());
        QTest::mouseClick(ui::shown("pickerSearchCell"), Qt::LeftButton);
        QTRY_VERIFY(ui::shown<QLineEdit>("pickerSearch"));
        auto* search = ui::shown<QLineEdit>("pickerSearch");
        QTest::keyClicks(search, QStringLiteral(" tea"));
        QCOMPARE(search->text(), QStringLiteral(" tea"));
        // If the blank were trimmed, "tea" would find both Tea and Iced Tea. A single row proves
        // that the blank took part in the search.
        QCOMPARE(labels(picker->shownGoods), QStringList {"Iced Tea"});
        auto* list = ui::shown<toolkit::ListContainer>("pickerRows");
        QVERIFY(list);
        QTRY_COMPARE(list->rowCount(), 1);
        QTRY_VERIFY(list->rowWidget(0));
        QVERIFY(world->settled());
        QStringList drawn;
        // Zero-width spaces in the drawn text cannot be seen but would spoil the comparison, so
        // they are taken out of a copy of each run.
        for (DrawnText run : drawnTexts(list->rowWidget(0)))
            drawn << run.text.remove(QChar(0x200B));
        QVERIFY2(drawn.contains(QStringLiteral("Iced Tea")), qPrintable(drawn.join(u'|')));
    }

    void unreadableLoadsFail_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("toast");
        // A price written as 5, without a decimal point, makes the whole list unreadable, whereas
        // 2.5 in the usual rows is read.
        QTest::newRow("an integer price") << "/m/app/stockChange/listSku"
                                          << R"([{"goodsId":1,"goodsName":"Tea","goodsSkuId":11,"price":5}])"
                                          << T("网络请求超时") + " " + T("错误码") + ":-1";
        QTest::newRow("rows not a list") << "/m/app/stockChange/listSku" << R"({})" << T("网络请求超时") + " " + T("错误码") + ":-1";
        // Here the rows load well and the failure comes at the last step, yet the picker still
        // counts as failed and not as partly loaded.
        QTest::newRow("stock entry without an id") << "/m/app/stockProduce/skuStock" << R"([{"stock":1.0}])"
                                                   << T("网络请求超时") + " " + T("错误码") + ":-1";
    }
    void unreadableLoadsFail()
    {
        QFETCH(QString, path);
        QFETCH(QString, data);
        // The replies are scripted by method and path together: skuStock is a POST, the goods list
        // a GET.
        const std::string method = path.contains("skuStock") ? "POST" : "GET";
        server.onEnvelope(method, path.toStdString(), 200, "ok", Json::parse(data.toStdString()));
        openReceipt(editorHandOff());
        QTRY_VERIFY(receipt()->loadFailed());
        QVERIFY(!receipt()->isLoaded());
        QTEST(world->overlay()->text(), "toast");
        // The retry loads everything again.
        server.onEnvelope("GET", "/m/app/stockChange/listSku", 200, "ok", Json::parse(skuRows));
        // Either of the two replies may be the one the data row broke, so both are put right
        // before the retry.
        server.onEnvelope("POST", "/m/app/stockProduce/skuStock", 200, "ok", Json::parse(stock));
        receipt()->retryLoad();
        QTRY_VERIFY(receipt()->isLoaded());
        QCOMPARE(receipt()->shownGoods.size(), size_t(4));
    }

    void refusedTypesLeaveTheFixedEntries()
    {
        // A refused type list, unlike an unreadable goods list, does not fail the load: the stock
        // is still fetched and the menu keeps its two fixed entries.
        server.onEnvelope("GET", "/m/app/common/listGoodsType", 500, "no");
        openReceipt(editorHandOff());
        QTRY_VERIFY(receipt()->isLoaded());
        QCOMPARE(receipt()->typeMap.size(), size_t(2));
    }

    void emptyShopSendsNoStockRequest()
    {
        // With no rows there are no SKU ids to ask about, so the picker must count as loaded
        // without a stock reply.
        server.onEnvelope("GET", "/m/app/stockChange/listSku", 200, "ok", Json::array());
        openReceipt(editorHandOff());
        QTRY_VERIFY(receipt()->isLoaded());
        QVERIFY(server.requestsTo("/m/app/stockProduce/skuStock").empty());
    }

    void purchasePickerOnlyAdds()
    {
        world = std::make_unique<InventoryWorld>(
            server, std::vector<toolkit::RouteEntry> {routePage<PurchaseGoodsAddBinding, QWidget>("/purchase-goods-add")},
            QStringLiteral("/sale"));
        // This hand-off names neither user nor shop, yet the requests below carry tenant 11 and
        // shop 7, so the picker does not depend on the hand-off for them.
        GoodsPickerHandOff h;
        h.selectGoods.push_back(PurchaseGoodModel::fromJson(Json::parse(skuRows)[1]));
        h.selectId = {21};
        server.onEnvelope("GET", "/m/app/common/listGoodsType", 200, "ok",
                          Json::array({Json {{"id", 9}, {"name", T("所有商品").toStdString()}}, Json {{"id", 1}, {"name", "Drinks"}}}));
        toolkit::Navigator::instance().toNamed(QStringLiteral("/purchase-goods-add"), QVariant::fromValue(h));
        QTRY_VERIFY(purchase()->isLoaded());
        const auto requests = inventoryRequests(server);
        QStringList order;
        for (const auto& r : requests)
            order << QString::fromStdString(r.path);
        // The stock is asked for before the types here, the reverse of the goods receipt picker.
        QCOMPARE(order, (QStringList {"/m/app/stockPurchase/listSku", "/m/app/stockPurchase/skuDetail", "/m/app/common/listGoodsType"}));
        QCOMPARE(QString::fromStdString(requests[0].query), QStringLiteral("sysTenantId=11"));
        QCOMPARE(requests[1].json()["shopId"], Json(7));
        // A service type named like the fixed entry takes its id but keeps its place; it still shows all.
        QCOMPARE(purchase()->typeMap.front(), (std::pair<QString, long long> {T("所有商品"), 9}));
        purchase()->chooseType(T("所有商品"));
        // No row has goodsTypeId 9, so filtering by the entry's id would leave the list empty.
        // Four rows show that this entry is not treated as a filter.
        QCOMPARE(purchase()->shownGoods.size(), size_t(4));
        // SKU 21 came in through selectId, so its row is held: it shows its stock but cannot be
        // unticked.
        QCOMPARE(int(purchase()->rowKind(1)), int(GoodsPickerController::RowKind::Held));
        QCOMPARE(purchase()->stockText(1), QStringLiteral("2.25"));
        // The tap on held Cups changes nothing; Tea is then added behind it, which gives the order
        // in the result.
        purchase()->toggle(1);
        purchase()->toggle(0);
        purchase()->toggle(2);  // no stock value: inert
        QCOMPARE(labels(purchase()->result().selectGoods), (QStringList {"Cups(12oz)", "Tea"}));
        // The purchase picker hands back goods without quantity fields, so its caller must not
        // match the two lists by position.
        QVERIFY(purchase()->result().numController.empty());
        // A second tap unticks a line that was added here. Row 2 was tapped in between; two taps
        // on one row in direct succession are the case of doubleTapCountsOnce().
        purchase()->toggle(0);
        QCOMPARE(labels(purchase()->result().selectGoods), (QStringList {"Cups(12oz)"}));
    }

    // A goods with several SKUs, as its row draws it: the purchase picker's label is one text,
    // "Cups(12oz)"; the goods receipt picker sets the SKU part apart, right after the name.
    void typeTwoLabelAsDrawn_data()
    {
        QTest::addColumn<bool>("purchasing");
        QTest::newRow("purchase") << true;
        QTest::newRow("goods receipt") << false;
    }
    void typeTwoLabelAsDrawn()
    {
        QFETCH(bool, purchasing);
        world = std::make_unique<InventoryWorld>(
            server,
            std::vector<toolkit::RouteEntry> {routePage<PurchaseGoodsAddBinding, PurchaseGoodsAddView>("/purchase-goods-add"),
                                           routePage<WarehousingGoodAddBinding, WarehousingGoodAddView>("/warehousing-good-add")},
            QStringLiteral("/sale"));
        toolkit::Navigator::instance().toNamed(purchasing ? QStringLiteral("/purchase-goods-add") : QStringLiteral("/warehousing-good-add"),
                                               QVariant::fromValue(purchasing ? GoodsPickerHandOff {} : editorHandOff()));
        // The list and its row widget can appear at different moments, so both are waited for. Row
        // 1 is Cups, the one type-2 goods.
        QTRY_VERIFY(ui::shown<toolkit::ListContainer>("pickerRows") && ui::shown<toolkit::ListContainer>("pickerRows")->rowWidget(1));
        QVERIFY(world->settled());
        QWidget* row = ui::shown<toolkit::ListContainer>("pickerRows")->rowWidget(1);
        std::vector<DrawnText> runs;
        for (DrawnText run : drawnTexts(row)) {
            run.text.remove(QChar(0x200B));
            // Runs that hold nothing but blanks are left out, as they would not be found by their
            // text anyway.
            if (!run.text.trimmed().isEmpty())
                runs.push_back(run);
        }
        // Matches the whole text of a run, so "Cups(12oz)" drawn as one piece is not taken for
        // "Cups".
        const auto named = [&runs](const QString& text) {
            return std::find_if(runs.begin(), runs.end(), [&text](const DrawnText& r) { return r.text == text; });
        };
        if (purchasing) {
            QVERIFY(named(QStringLiteral("Cups(12oz)")) != runs.end());
            QVERIFY(named(QStringLiteral("(12oz)")) == runs.end());
            return;
        }
        const auto name = named(QStringLiteral("Cups"));
        const auto sku = named(QStringLiteral("(12oz)"));
        QVERIFY(name != runs.end() && sku != runs.end());
        // No blank's width between them: the parenthesis follows the name's last letter.
        const int gap = sku->ink.left() - name->ink.right();
        // Measured between the inked pixels and not the labels' boxes, so empty margins inside a
        // box count as part of the gap.
        QVERIFY2(gap < 4, qPrintable(QString::number(gap)));
    }

    void heldStockKeepsItsPoint()
    {
        // The stock comes as a whole number without a decimal point, which is accepted here.
        server.onEnvelope("POST", "/m/app/stockPurchase/skuDetail", 200, "ok", json(R"([{"goodsSkuId":21,"stock":5}])"));
        world = std::make_unique<InventoryWorld>(
            server, std::vector<toolkit::RouteEntry> {routePage<PurchaseGoodsAddBinding, QWidget>("/purchase-goods-add")},
            QStringLiteral("/sale"));
        GoodsPickerHandOff h;
        // The SKU id alone makes the row held; no goods line needs to come with it.
        h.selectId = {21};
        toolkit::Navigator::instance().toNamed(QStringLiteral("/purchase-goods-add"), QVariant::fromValue(h));
        QTRY_VERIFY(purchase()->isLoaded());
        // A held row shows 5 as "5.0", whereas the goods receipt picker's live row shows 12.0 as
        // "12".
        QCOMPARE(purchase()->stockText(1), QStringLiteral("5.0"));
        QCOMPARE(GoodsLabel::text(purchase()->shownGoods[1], GoodsLabel::Mode::NameOnly), QStringLiteral("Cups"));
    }

    void doubleTapCountsOnce()
    {
        world = std::make_unique<InventoryWorld>(
            server, std::vector<toolkit::RouteEntry> {routePage<PurchaseGoodsAddBinding, QWidget>("/purchase-goods-add")},
            QStringLiteral("/sale"));
        DoubleTapGuard::clockMs() = [] { return qint64(5'000'000); };  // both taps at the same moment
        toolkit::Navigator::instance().toNamed(QStringLiteral("/purchase-goods-add"), QVariant::fromValue(GoodsPickerHandOff {}));
        QTRY_VERIFY(purchase()->isLoaded());
        purchase()->toggle(0);
        purchase()->toggle(0);
        // A second tap that counted would untick Tea and leave the list empty, so a size of 1
        // proves it was ignored.
        QCOMPARE(purchase()->pickedGoods.size(), size_t(1));
    }

    // The head's type menu keeps its room from the window's edge on the leading side, the right
    // in Arabic: its text does not touch the edge.
    void headTextClearOfTheEdge_data() { addLanguageRowsOf({"ar", "de", "my"}); }
    void headTextClearOfTheEdge()
    {
        QFETCH(QString, language);
        world = std::make_unique<InventoryWorld>(
            server, std::vector<toolkit::RouteEntry> {routePage<WarehousingGoodAddBinding, WarehousingGoodAddView>("/warehousing-good-add")},
            QStringLiteral("/sale"));
        // The language and the window's width of 430 are set before the picker opens, so its head
        // is laid out in the right direction from the start.
        QVERIFY(world->useLanguage(language, 430));
        toolkit::Navigator::instance().toNamed(QStringLiteral("/warehousing-good-add"), QVariant::fromValue(editorHandOff()));
        QTRY_VERIFY(receipt() && receipt()->isLoaded());
        world->shot(QStringLiteral("goods-picker-head-") + language);
        auto* menu = world->page()->findChild<QWidget*>(QStringLiteral("pickerTypes"));
        QVERIFY(menu);
        QWidget* head = menu->parentWidget();
        const QImage image = drawn(head);
        // The bounds take in whatever is drawn in the head, so the mark nearest the edge decides
        // the result.
        const QRect ink = InkMask(image).bounds();
        QVERIFY(!ink.isEmpty());
        // The last column is width - 1 and right() is the last inked one, so in an image 430 wide,
        // ink that ends at 417 leaves 430 - 1 - 417 = 12, just enough. Left to right, the first
        // inked column is itself the room.
        const int room = head->isRightToLeft() ? image.width() - 1 - ink.right() : ink.left();
        QVERIFY2(room >= 12, qPrintable(QString::number(room)));
        // Language and layout direction belong to the application and cleanup() does not reset
        // them, so they go back here for the rows and tests that follow. The world goes first, so
        // its pages are not laid out again.
        world.reset();
        qApp->setLayoutDirection(Qt::LeftToRight);
        installEnglish();
    }
};

QTEST_MAIN(TestGoodsPicker)
#include "tst_goods_picker.moc"
#include "utils/input/DoubleTapGuard.h"
