// Money as a user meets it: quantity × price is sent with every digit of its decimal value (2.5 ×
// 1.01 as 2.525, whose binary product 2.52499… lies just under the half cent) and shown rounded
// from that value (2.53), in the document opened again too; a total adds the unrounded values and
// rounds once, so it can differ by a cent from the rounded lines above it.

#include "DemoInventory.h"
#include "DemoPurchases.h"
#include "DemoSuppliers.h"
#include "InventoryTestWorld.h"
#include "modules/inventoryPage/losePage/lose/LoseBinding.h"
#include "modules/inventoryPage/losePage/lose/LoseView.h"
#include "modules/inventoryPage/losePage/loseAdd/LoseAddBinding.h"
#include "modules/inventoryPage/losePage/loseAdd/LoseAddView.h"
#include "modules/inventoryPage/losePage/loseDetail/LoseDetailBinding.h"
#include "modules/inventoryPage/losePage/loseDetail/LoseDetailView.h"
#include "modules/inventoryPage/losePage/loseGoodAdd/LoseGoodAddBinding.h"
#include "modules/inventoryPage/losePage/loseGoodAdd/LoseGoodAddView.h"
#include "modules/inventoryPage/productPage/productDetail/ProductDetailBinding.h"
#include "modules/inventoryPage/productPage/productDetail/ProductDetailView.h"
#include "modules/inventoryPage/purchasePage/PurchaseRoutes.h"
#include "modules/inventoryPage/purchasePage/purchase/PurchaseBinding.h"
#include "modules/inventoryPage/purchasePage/purchase/PurchaseView.h"
#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddView.h"
#include "modules/inventoryPage/purchasePage/purchaseDetail/PurchaseDetailBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseDetail/PurchaseDetailView.h"
#include "modules/inventoryPage/purchasePage/purchaseGoodsAdd/PurchaseGoodsAddBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseGoodsAdd/PurchaseGoodsAddView.h"
#include "modules/inventoryPage/stocktakingPage/StocktakingRouteArgs.h"
#include "modules/inventoryPage/stocktakingPage/stocktaking/StocktakingBinding.h"
#include "modules/inventoryPage/stocktakingPage/stocktaking/StocktakingView.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingAdd/StocktakingAddBinding.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingAdd/StocktakingAddView.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingDetail/StocktakingDetailBinding.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingDetail/StocktakingDetailView.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingGoodAdd/StocktakingGoodAddBinding.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingGoodAdd/StocktakingGoodAddView.h"
#include "toolkit/DropDown.h"
#include "toolkit/ListContainer.h"
#include "toolkit/NumberText.h"
#include "utils/numbers/AmountText.h"
#include "widget/QuantityField.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <memory>
#include <mutex>

using namespace inventorytest;
using namespace inventorytest::ui;
using namespace testsupport;

// The last body a scripted save took, to answer the document's reopening with. Not file-local:
// the test class holds one, and in a batch program a member of a file-local type is refused.
struct MoneySaved {
    std::mutex mutex;
    Json body;
};

namespace {

using MoneyRequest = FakeBackOffice::Request;

std::vector<toolkit::RouteEntry> moneyRoutes()
{
    return {routePage<LoseBinding, LoseView>("/lose"),
            routePage<LoseAddBinding, LoseAddView>("/lose-add"),
            routePage<LoseGoodAddBinding, LoseGoodAddView>("/lose-good-add"),
            routePage<LoseDetailBinding, LoseDetailView>("/lose-detail"),
            routePage<StocktakingBinding, StocktakingView>("/stocktaking"),
            routePage<StocktakingGoodAddBinding, StocktakingGoodAddView>("/stocktaking-good-add"),
            routePage<StocktakingAddBinding, StocktakingAddView>("/stocktaking-add"),
            routePage<StocktakingDetailBinding, StocktakingDetailView>("/stocktaking-detail"),
            routePage<PurchaseBinding, PurchaseView>("/purchase"),
            routePage<PurchaseGoodsAddBinding, PurchaseGoodsAddView>("/purchase-goods-add"),
            routePage<PurchaseAddBinding, PurchaseAddView>("/purchase-add"),
            routePage<PurchaseDetailBinding, PurchaseDetailView>("/purchase-detail"),
            routePage<ProductDetailBinding, ProductDetailView>("/product-detail")};
}

Json moneyDocument(const char* linesKey, const Json& lines)
{
    Json doc = json(R"({"id":40,"code":"DOC-40","createTime":1765000000,"shopId":7,"shopName":"Pier","userName":"Ada",
        "memo":"","setAreaName":"North","status":2,"type":1,"totalNum":3.0,"sysTenantId":11,"userDutyId":88,"userId":17})");
    doc[linesKey] = lines;
    return doc;
}

// Goods lines of one quantity at the given unit prices, each carrying its amount (quantity × price).
Json moneyLines(const char* priceKey, const char* quantityKey, std::initializer_list<double> prices, double quantity,
                std::initializer_list<double> amounts)
{
    Json lines = Json::array();
    int sku = 41;
    auto amount = amounts.begin();
    for (double price : prices) {
        Json line = Json {{"goodsName", "Good " + std::to_string(sku)}, {"goodsSkuName", "Good " + std::to_string(sku)},
                          {"goodsSkuId", sku}, {"sku", "S-" + std::to_string(sku)}, {"oldNum", 5.0}, {"checkNum", quantity}};
        line[priceKey] = price;
        line[quantityKey] = quantity;
        line["totalAmount"] = *amount++;
        lines.push_back(std::move(line));
        ++sku;
    }
    return lines;
}

// Three goods of 1 each whose amounts (0.284, 0.594, 0.194) show as 0.28, 0.59 and 0.19: their
// sum is 1.072 (1.07), the sum of what is shown 1.06.
Json moneyThreeLines(const char* priceKey, const char* quantityKey)
{
    return moneyLines(priceKey, quantityKey, {0.284, 0.594, 0.194}, 1.0, {0.284, 0.594, 0.194});
}

QString moneyFigure(QWidget* row, const char* name = "figure")
{
    QLabel* label = row ? row->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
    return label ? label->text() : QStringLiteral("<none>");
}

QStringList moneyFigures(const char* rowName, const char* labelName = "figure")
{
    QStringList out;
    QWidget* page = toolkit::Navigator::instance().currentPage();
    for (QWidget* row : page->findChildren<QWidget*>(QString::fromLatin1(rowName)))
        out << moneyFigure(row, labelName);
    return out;
}

// The wide table's cells of each row of that name, joined by "|".
QStringList moneyCells(const char* rowName)
{
    QStringList out;
    QWidget* page = toolkit::Navigator::instance().currentPage();
    for (QWidget* row : page->findChildren<QWidget*>(QString::fromLatin1(rowName))) {
        QStringList cells;
        for (QLabel* cell : row->findChildren<QLabel*>(QStringLiteral("cell")))
            cells << cell->text();
        out << cells.join('|');
    }
    return out;
}

QPushButton* moneyDialogConfirm()
{
    return dialogButton("dialogConfirm");
}

}  // namespace

class TestMoneyAmounts : public QObject {
    Q_OBJECT
private:
    FakeBackOffice scripted;
    FakeBackOffice demo;
    std::unique_ptr<InventoryWorld> world;
    std::shared_ptr<MoneySaved> saved = std::make_shared<MoneySaved>();

    QString route() const { return toolkit::Navigator::instance().currentRoute(); }

    void useWidth(int width)
    {
        world->screen.useWindowSize(width, 800);
        world->screen.overlay->resize(width, 800);
    }

    // Answers the document's reopening with the lines of the last save under `linesKey`.
    void answerWithTheSaved(const std::string& getOnePath, const char* linesKey)
    {
        auto state = saved;
        scripted.on("GET", getOnePath, [state, linesKey](const MoneyRequest&) {
            std::lock_guard<std::mutex> lock(state->mutex);
            return FakeBackOffice::json(FakeBackOffice::envelope(200, "ok", moneyDocument(linesKey, state->body[linesKey])));
        });
    }
    void keepTheSaved(const std::string& path)
    {
        auto state = saved;
        scripted.on("POST", path, [state](const MoneyRequest& r) {
            std::lock_guard<std::mutex> lock(state->mutex);
            state->body = r.json();
            return FakeBackOffice::json(FakeBackOffice::envelope(200, "ok"));
        });
    }
    // From an open editor: the picker's first row, confirmed.
    void pickFirst(const char* pickerRoute, const char* editorRoute)
    {
        QTest::mouseClick(shown<QToolButton>("editorAddGoods"), Qt::LeftButton);
        QCOMPARE(route(), QString::fromLatin1(pickerRoute));
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<toolkit::ListContainer>("pickerRows") && shown<toolkit::ListContainer>("pickerRows")->rowWidget(0));
        QVERIFY(clickRow("pickerRows", 0));
        QTest::mouseClick(shown<QPushButton>("pickerConfirm"), Qt::LeftButton);
        QCOMPARE(route(), QString::fromLatin1(editorRoute));
        QVERIFY(world->settled());
    }
    // Opens a document detail (loss, count, purchase order or production) whose lines
    // `lines(priceKey, quantityKey)` gives, in a window of that width.
    void openDetail(const QString& screen, int width, const std::function<Json(const char*, const char*)>& lines)
    {
        QVariant args;
        if (screen == QLatin1String("/lose-detail")) {
            scripted.onEnvelope("GET", "/m/app/stockChange/getOne", 200, "ok", moneyDocument("changeDetails", lines("price", "changeNum")));
            args = QVariant::fromValue(json(R"({"loseId":40})"));
        } else if (screen == QLatin1String("/stocktaking-detail")) {
            scripted.onEnvelope("GET", "/m/app/stockCheck/getOne", 200, "ok", moneyDocument("detailList", lines("price", "checkNum")));
        } else if (screen == QLatin1String("/purchase-detail")) {
            Json doc = moneyDocument("detailList", lines("cost", "totalNum"));
            doc["reList"] = Json::array();
            scripted.onEnvelope("GET", "/m/app/stockPurchase/getOne", 200, "ok", doc);
        } else {
            scripted.onEnvelope("GET", "/m/app/stockProduce/getOne", 200, "ok", moneyDocument("detailList", lines("cost", "totalNum")));
            args = QVariant::fromValue(json(R"({"id":40,"type":1})"));
        }
        world = std::make_unique<InventoryWorld>(scripted, moneyRoutes(), QStringLiteral("/sale"));
        useWidth(width);
        if (screen == QLatin1String("/stocktaking-detail"))
            args = QVariant::fromValue(StocktakingDetailArgs {40, ScreenWorld::home()->userDetail, ScreenWorld::home()->saleShop});
        if (screen == QLatin1String("/purchase-detail")) {
            PurchaseRouteArgs purchase;
            purchase.purchaseId = 40;
            purchase.userDetail = ScreenWorld::home()->userDetail;
            purchase.shopDetail = ScreenWorld::home()->saleShop;
            args = QVariant::fromValue(purchase);
        }
        toolkit::Navigator::instance().toNamed(screen, args);
        QVERIFY(world->settled());
    }
    void save()
    {
        QTest::mouseClick(shown<QPushButton>("editorSave"), Qt::LeftButton);
        QTRY_VERIFY(moneyDialogConfirm());
        QTest::mouseClick(moneyDialogConfirm(), Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        installEnglish();
        useTimeZone("UTC");
        QVERIFY(scripted.start() > 0);
        QVERIFY(demo.start() > 0);
    }
    void init()
    {
        scripted.clearScripts();
        scripted.clearRequests();
        std::lock_guard<std::mutex> lock(saved->mutex);
        saved->body = Json();
    }
    void cleanup()
    {
        QVERIFY(testsupport::waitForRequestsToEnd());  // no late answer lands in the next case
        world.reset();
    }

    // The quantity × price cases: the binary product of each lies just under the half cent
    // (2.5 × 1.01 is 2.52499…), or carries binary noise (1.15 × 3 is 3.4499999999999997).
    void lossAmountRoundTrip_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("amount");  // shown
        QTest::newRow("2.5 x 1.01") << "2.5" << 1.01 << "2.525" << "2.53";
        QTest::newRow("1.15 x 3") << "1.15" << 3.0 << "3.45" << "3.45";
        QTest::newRow("1 x 0.285") << "1" << 0.285 << "0.285" << "0.29";
        QTest::newRow("1 x 1.005") << "1" << 1.005 << "1.005" << "1.01";
        QTest::newRow("3 x 2.675") << "3" << 2.675 << "8.025" << "8.03";
        QTest::newRow("7 x 0.145") << "7" << 0.145 << "1.015" << "1.02";
        QTest::newRow("0.5 x 4.21") << "0.5" << 4.21 << "2.105" << "2.11";
        QTest::newRow("0.5 x 0.25") << "0.5" << 0.25 << "0.125" << "0.13";
    }
    // A loss typed in the editor: its amount as sent, and as the loss detail shows it again, on a
    // phone and in a wide window, line and total alike.
    void lossAmountRoundTrip()
    {
        QFETCH(QString, quantity);
        QFETCH(double, price);
        QFETCH(QString, sent);
        QFETCH(QString, amount);
        scripted.onEnvelope("GET", "/m/app/stockChange/listSku", 200, "ok",
                            json(R"([{"goodsId":4,"goodsName":"Cups","goodsSkuId":41,"goodsSkuName":"Cups","type":1,"goodsTypeId":0}])"));
        scripted.onEnvelope("GET", "/m/app/common/listGoodsType", 200, "ok", Json::array());
        scripted.onEnvelope("POST", "/m/app/stockChange/skuStock", 200, "ok",
                            Json::array({Json {{"goodsSkuId", 41}, {"stock", 20}, {"price", price}}}));
        scripted.onEnvelope("POST", "/m/app/stockChange/list", 200, "ok", json(R"({"list":[]})"));
        keepTheSaved("/m/app/stockChange/add");
        answerWithTheSaved("/m/app/stockChange/getOne", "changeDetails");
        world = std::make_unique<InventoryWorld>(scripted, moneyRoutes(), QStringLiteral("/lose"));
        QVERIFY(world->settled());
        QTest::mouseClick(shown<QPushButton>("inventoryAdd"), Qt::LeftButton);
        QCOMPARE(route(), QStringLiteral("/lose-add"));
        QVERIFY(world->settled());
        pickFirst("/lose-good-add", "/lose-add");
        QTRY_VERIFY(shown<QuantityField>("quantityField"));
        QTest::keyClicks(shown<QuantityField>("quantityField"), quantity);
        QCOMPARE(shown<QuantityField>("quantityField")->text(), quantity);
        save();
        QTRY_COMPARE(scripted.requestsTo("/m/app/stockChange/add").size(), size_t(1));
        const std::string body = scripted.requestsTo("/m/app/stockChange/add")[0].body;
        QVERIFY2(body.find("\"totalAmount\":" + sent.toStdString() + ",") != std::string::npos, body.c_str());
        QVERIFY2(body.find("\"totalNum\":" + quantity.toStdString()) != std::string::npos, body.c_str());
        QTRY_COMPARE(route(), QStringLiteral("/lose"));

        toolkit::Navigator::instance().toNamed(QStringLiteral("/lose-detail"), QVariant::fromValue(json(R"({"loseId":40})")));
        QVERIFY(world->settled());
        QTRY_VERIFY(shown("documentTotal"));
        QCOMPARE(moneyFigures("documentLine"), QStringList {amount});
        QCOMPARE(moneyFigure(shown("documentTotal")), amount);
        toolkit::Navigator::instance().back();
        QTRY_COMPARE(route(), QStringLiteral("/lose"));

        useWidth(1024);
        toolkit::Navigator::instance().toNamed(QStringLiteral("/lose-detail"), QVariant::fromValue(json(R"({"loseId":40})")));
        QVERIFY(world->settled());
        QTRY_VERIFY(shown("documentTotal"));
        const QStringList line = moneyCells("documentLine");
        QCOMPARE(line.size(), 1);
        QCOMPARE(line[0].section('|', 3, 3), amount);  // in stock, quantity, price, amount, after
        const QStringList total = moneyCells("documentTotal");  // the same after the row's label
        QCOMPARE(total.size(), 1);
        QCOMPARE(total[0].section('|', 4, 4), amount);
    }

    // The wide loss table's totals row holds the sum of each column above it: stock before,
    // quantity lost, unit price and amount, and the stock after as the first total less the second.
    void wideLossTotalsEveryColumn()
    {
        scripted.onEnvelope("GET", "/m/app/stockChange/getOne", 200, "ok", json(R"({"id":5,"code":"BD000005","createTime":1765000000,
            "shopName":"Pier","userName":"Ada","memo":"","setAreaName":"North","changeDetails":[
            {"goodsName":"Cups","goodsSkuName":"Cups","sku":"C-1","oldNum":10,"changeNum":2,"price":3.5,"totalAmount":7},
            {"goodsName":"Lids","goodsSkuName":"12oz","sku":"L-12","oldNum":4,"changeNum":1.5,"price":2.0,"totalAmount":3.0}]})"));
        world = std::make_unique<InventoryWorld>(scripted, moneyRoutes(), QStringLiteral("/sale"));
        useWidth(1024);
        toolkit::Navigator::instance().toNamed(QStringLiteral("/lose-detail"), QVariant::fromValue(json(R"({"loseId":5})")));
        QVERIFY(world->settled());
        QTRY_VERIFY(shown("documentTotal"));
        QCOMPARE(moneyCells("documentLine").size(), 2);
        QCOMPARE(moneyCells("documentTotal"), QStringList {T("总计1") + ": |14.00|3.50|5.50|10.00|10.50"});
    }

    // A count typed in the editor: the difference and its value are sent exact (5.7 counted
    // against 38.04 is -32.34, 2.5 × 1.01 is 2.525), and the reopened count shows the counted value
    // rounded up at the half, with two decimals for a value that has a fraction (4.998 as 5.00).
    void countDifferenceRoundTrip_data()
    {
        QTest::addColumn<double>("stock");
        QTest::addColumn<QString>("counted");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("difference");  // as sent
        QTest::addColumn<QString>("lossAmount");  // as sent
        QTest::addColumn<QString>("value");       // shown: counted × price
        // Shown: the total rounded to two decimals, then written without them when that is whole.
        QTest::addColumn<QString>("total");
        QTest::newRow("5.7 of 38.04") << 38.04 << "5.7" << 1.0 << "-32.34" << "-32.34" << "5.70" << "5.70";
        QTest::newRow("3.3 of 1.1") << 1.1 << "3.3" << 1.0 << "2.2" << "2.2" << "3.30" << "3.30";
        QTest::newRow("2.5 of none at 1.01") << 0.0 << "2.5" << 1.01 << "2.5" << "2.525" << "2.53" << "2.53";
        QTest::newRow("1 of 2 at 0.285") << 2.0 << "1" << 0.285 << "-1.0" << "-0.285" << "0.29" << "0.29";
        QTest::newRow("2 of none at 2.499") << 0.0 << "2" << 2.499 << "2.0" << "4.998" << "5.00" << "5";
    }
    void countDifferenceRoundTrip()
    {
        QFETCH(double, stock);
        QFETCH(QString, counted);
        QFETCH(double, price);
        QFETCH(QString, difference);
        QFETCH(QString, lossAmount);
        QFETCH(QString, value);
        QFETCH(QString, total);
        scripted.onEnvelope("POST", "/m/app/stockCheck/list", 200, "ok", Json {{"list", Json::array()}});
        scripted.onEnvelope("GET", "/m/app/common/listGoodsType", 200, "ok", Json::array());
        scripted.onEnvelope("GET", "/m/app/stockCheck/listSku", 200, "ok",
                            Json::array({Json {{"goodsId", 1}, {"goodsName", "Cola"}, {"goodsSkuId", 12}, {"goodsSkuName", "Cola"},
                                               {"goodsSkuSku", "C-1"}, {"unit", 3}, {"type", 1}, {"goodsTypeId", 0},
                                               {"price", price}}}));  // the stock comes with the expected-stock answer
        scripted.onEnvelope("POST", "/m/app/stockCheck/skuStock", 200, "ok",
                            Json::array({Json {{"goodsSkuId", 12}, {"stock", stock}, {"price", price}}}));
        keepTheSaved("/m/app/stockCheck/add");
        answerWithTheSaved("/m/app/stockCheck/getOne", "detailList");
        world = std::make_unique<InventoryWorld>(scripted, moneyRoutes(), QStringLiteral("/stocktaking"));
        QVERIFY(world->settled());
        QTest::mouseClick(shown<QPushButton>("inventoryAdd"), Qt::LeftButton);
        QCOMPARE(route(), QStringLiteral("/stocktaking-add"));
        QVERIFY(world->settled());
        pickFirst("/stocktaking-good-add", "/stocktaking-add");
        // The expected stock has come: the line shows it.
        QTRY_VERIFY(shown<SingleLineElidedLabel>("editorLineStock")
                    && shown<SingleLineElidedLabel>("editorLineStock")->fullText() == NumberText::shortest(stock) + T("预期库存"));
        QTRY_VERIFY(shown<QuantityField>("quantityField"));
        QTest::keyClicks(shown<QuantityField>("quantityField"), counted);
        save();
        QTRY_COMPARE(scripted.requestsTo("/m/app/stockCheck/add").size(), size_t(1));
        const Json line = scripted.requestsTo("/m/app/stockCheck/add")[0].json()["detailList"][0];
        QCOMPARE(QString::fromStdString(line["checkDiffNum"].dump()), difference);
        QCOMPARE(QString::fromStdString(line["lossAmount"].dump()), lossAmount);
        QTRY_COMPARE(route(), QStringLiteral("/stocktaking"));

        toolkit::Navigator::instance().toNamed(QStringLiteral("/stocktaking-detail"),
                                               QVariant::fromValue(StocktakingDetailArgs {40, ScreenWorld::home()->userDetail,
                                                                                          ScreenWorld::home()->saleShop}));
        QVERIFY(world->settled());
        QTRY_VERIFY(shown("documentTotal"));
        QCOMPARE(moneyFigures("documentLine"), QStringList {value});
        QCOMPARE(moneyFigure(shown("documentTotal")), total);
    }

    // A purchase order typed as a user: the line amount and the total the editor shows, the texts
    // sent, and the order opened again from the list.
    void purchaseAmountRoundTrip_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        QTest::newRow("2.5 x 1.01") << "2.5" << "1.01" << "2.53";
        QTest::newRow("0.5 x 4.21") << "0.5" << "4.21" << "2.11";
        QTest::newRow("0.7 x 0.15") << "0.7" << "0.15" << "0.11";
        QTest::newRow("1.15 x 3") << "1.15" << "3" << "3.45";
    }
    void purchaseAmountRoundTrip()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, amount);
        demo.clearScripts();
        DemoInventory::install(demo);
        DemoSuppliers::install(demo);
        DemoPurchases::install(demo);
        world = std::make_unique<InventoryWorld>(demo, moneyRoutes(), QStringLiteral("/purchase"), demoShop());
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<toolkit::ListContainer>("pagedList") && shown<toolkit::ListContainer>("pagedList")->rowWidget(1));
        QTest::mouseClick(shown<QPushButton>("inventoryAdd"), Qt::LeftButton);
        QCOMPARE(route(), QStringLiteral("/purchase-add"));
        QVERIFY(world->settled());
        QTRY_VERIFY(shown<toolkit::DropDown>("purchaseSupplier"));
        auto* supplier = shown<toolkit::DropDown>("purchaseSupplier");
        supplier->setFocus();
        QTest::keyClick(supplier, Qt::Key_Down);
        for (const char* field : {"purchaseDay", "expectedDay"}) {
            QTest::mouseClick(shown<QPushButton>(field), Qt::LeftButton);
            QPushButton* ok = nullptr;
            QTRY_VERIFY((ok = dialogButton("datePickerConfirm")));
            QTest::mouseClick(ok, Qt::LeftButton);
            QTRY_VERIFY(!dialogButton("datePickerConfirm"));
        }
        pickFirst("/purchase-goods-add", "/purchase-add");
        QTRY_COMPARE(world->page()->findChildren<QWidget*>(QStringLiteral("purchaseLine")).size(), 1);
        auto* quantityField = shown<QuantityField>("purchaseLineQuantity");
        auto* priceField = shown<QuantityField>("purchaseLinePrice");
        QTRY_VERIFY(quantityField && priceField);
        QTest::keyClicks(quantityField, quantity);
        QTest::keyClicks(priceField, price);
        QTRY_COMPARE(shown<QLabel>("purchaseLineAmount")->text(), amount);
        QCOMPARE(shown<QLabel>("purchaseTotal")->text(), amount);
        demo.clearRequests();
        save();
        QTRY_COMPARE(demo.requestsTo("/m/app/stockPurchase/add").size(), size_t(1));
        const Json body = demo.requestsTo("/m/app/stockPurchase/add")[0].json();
        QCOMPARE(body["detailList"][0]["totalAmount"], Json(amount.toStdString()));
        QCOMPARE(body["totalAmount"], Json(amount.toStdString()));

        // The saved order heads the list it goes back to.
        QTRY_COMPARE(route(), QStringLiteral("/purchase"));
        QTRY_COMPARE(demo.requestsTo("/m/app/stockPurchase/list").size(), size_t(1));
        QTRY_VERIFY(shown<toolkit::ListContainer>("pagedList") && shown<toolkit::ListContainer>("pagedList")->rowWidget(1));
        QVERIFY(world->settled());
        QVERIFY(clickRow("pagedList", 1));
        QCOMPARE(route(), QStringLiteral("/purchase-detail"));
        QTRY_VERIFY(shown("purchaseTotal"));
        QCOMPARE(shown("purchaseLine")->findChild<SingleLineElidedLabel*>(QStringLiteral("lineName"))->fullText().section(QStringLiteral(" x "), -1),
                 AmountText::format(quantity.toDouble()));
        QCOMPARE(moneyFigures("purchaseLine", "lineAmount"), QStringList {amount});
        QCOMPARE(moneyFigure(shown("purchaseTotal"), "lineAmount"), amount);
    }

    // Each document detail with a total: three lines of 0.284, 0.594 and 0.194 show 0.28, 0.59
    // and 0.19, and the total under them is their exact sum 1.072 rounded once, 1.07, not the 1.06
    // that adding the shown figures gives.
    void totalRoundsTheLinesOnce_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("width");
        QTest::newRow("loss, phone") << "/lose-detail" << 430;
        QTest::newRow("loss, wide") << "/lose-detail" << 1024;
        QTest::newRow("count") << "/stocktaking-detail" << 430;
        QTest::newRow("purchase") << "/purchase-detail" << 430;
        QTest::newRow("production, phone") << "/product-detail" << 430;
        QTest::newRow("production, wide") << "/product-detail" << 1024;
    }
    void totalRoundsTheLinesOnce()
    {
        QFETCH(QString, screen);
        QFETCH(int, width);
        const QString total = QStringLiteral("1.07");
        const QStringList lines {"0.28", "0.59", "0.19"};
        openDetail(screen, width, moneyThreeLines);
        if (QTest::currentTestFailed())
            return;
        if (screen == QLatin1String("/purchase-detail")) {
            QTRY_VERIFY(shown("purchaseTotal"));
            QCOMPARE(moneyFigures("purchaseLine", "lineAmount"), lines);
            QCOMPARE(moneyFigure(shown("purchaseTotal"), "lineAmount"), total);
        } else if (width <= 600) {
            QTRY_VERIFY(shown("documentTotal"));
            QCOMPARE(moneyFigures("documentLine"), lines);
            QCOMPARE(moneyFigure(shown("documentTotal")), total);
        } else {
            QTRY_VERIFY(shown("documentTotal"));
            // The loss table's amount column; production shows no amounts, and the sum of its unit
            // costs (each line's quantity is 1 here) stands under the costs.
            const bool loss = screen == QLatin1String("/lose-detail");
            if (loss) {
                QStringList shownAmounts;
                for (const QString& row : moneyCells("documentLine"))
                    shownAmounts << row.section('|', 3, 3);
                QCOMPARE(shownAmounts, lines);
            }
            const int totalColumn = loss ? 4 : 1;  // after the row's label
            QCOMPARE(moneyCells("documentTotal").value(0).section('|', totalColumn, totalColumn), total);
        }
    }

    // On a phone, a line of 2 at 2.499 (amount 4.998) shows its amount with two decimals, 5.00,
    // not the 5 of an amount rounded before it is written. The details whose total is written
    // with two decimals and read back show that total as 5; the purchase order's total is the
    // amount itself, 5.00.
    void lineWithAFractionKeepsTwoDecimals_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("total");
        QTest::newRow("loss") << "/lose-detail" << "5";
        QTest::newRow("count") << "/stocktaking-detail" << "5";
        QTest::newRow("purchase") << "/purchase-detail" << "5.00";
        QTest::newRow("production") << "/product-detail" << "5";
    }
    void lineWithAFractionKeepsTwoDecimals()
    {
        QFETCH(QString, screen);
        QFETCH(QString, total);
        openDetail(screen, 430, [](const char* priceKey, const char* quantityKey) {
            return moneyLines(priceKey, quantityKey, {2.499}, 2.0, {4.998});
        });
        if (QTest::currentTestFailed())
            return;
        const char* lineName = screen == QLatin1String("/purchase-detail") ? "purchaseLine" : "documentLine";
        const char* totalName = screen == QLatin1String("/purchase-detail") ? "purchaseTotal" : "documentTotal";
        const char* figure = screen == QLatin1String("/purchase-detail") ? "lineAmount" : "figure";
        QTRY_VERIFY(shown(totalName));
        QCOMPARE(moneyFigures(lineName, figure), QStringList {QStringLiteral("5.00")});
        QCOMPARE(moneyFigure(shown(totalName), figure), total);
    }
};

QTEST_MAIN(TestMoneyAmounts)
#include "tst_money_amounts.moc"
