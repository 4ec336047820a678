// The production editor "/product-new" and its goods picker "/product-add": the picker's three
// reads and its search, the cost asked for after the picker and again at the save, the checks,
// and the document posted with its quantities as reals and each line's "id" as its goods type.

#include "ProductTestWorld.h"
#include "modules/inventoryPage/productPage/productAdd/ProductAddBinding.h"
#include "modules/inventoryPage/productPage/productAdd/ProductAddView.h"
#include "modules/inventoryPage/productPage/productNew/ProductNewBinding.h"
#include "modules/inventoryPage/productPage/productNew/ProductNewView.h"
#include "support/DisplayLanguage.h"
#include "support/TextFit.h"
#include "toolkit/IconButton.h"
#include "toolkit/PageFrame.h"
#include "utils/input/DoubleTapGuard.h"
#include "utils/requests/ZorvRequestResult.h"
#include "widget/QuantityField.h"
#include "widget/SingleLineElidedLabel.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace inventorytest;
using namespace producttest;
using namespace testsupport;

namespace {

std::vector<toolkit::RouteEntry> editorRoutes()
{
    return {routePage<ProductNewBinding, ProductNewView>("/product-new"),
            routePage<ProductAddBinding, ProductAddView>("/product-add")};
}

// A: several SKUs (whole numbers for its price and stock); B: one SKU whose name differs; C: no stock figure.
const char* const skuList = R"([
  {"goodsId":1,"goodsName":"Cola","goodsSkuId":12,"goodsSkuName":"Large","goodsSkuSku":"C-L","unit":3,"type":2,"goodsTypeId":4,"isProduce":1,"price":2,"stockNum":8},
  {"goodsId":2,"goodsName":"Tea","goodsSkuId":21,"goodsSkuName":"Hot","goodsSkuSku":"T-H","unit":1,"type":1,"goodsTypeId":5},
  {"goodsId":3,"goodsName":"Mint","goodsSkuId":31,"goodsSkuName":"Mint","goodsSkuSku":"M","unit":1,"type":1,"goodsTypeId":0}])";

QStringList productKeysOf(const Json& map)
{
    QStringList keys;
    for (auto it = map.begin(); it != map.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}

}  // namespace

class TestProductEditor : public QObject {
    Q_OBJECT
private:
    FakeBackOffice scripted;
    std::unique_ptr<InventoryWorld> world;
    qint64 m_clock = 90'000'000;
    Future<QVariant> m_editorResult = Future<QVariant>::ready(QVariant());
    Json m_costs;  // the cost answer's data

    QString route() const { return toolkit::Navigator::instance().currentRoute(); }
    ProductNewController* editor() const { return toolkit::Registry::instance().tryFind<ProductNewController>(); }
    ProductAddController* picker() const { return toolkit::Registry::instance().tryFind<ProductAddController>(); }

    void openEditor(int type)
    {
        world = std::make_unique<InventoryWorld>(scripted, editorRoutes(), QStringLiteral("/sale"), productShop, user);
        m_editorResult = toolkit::Navigator::instance().toNamed(
            QStringLiteral("/product-new"),
            QVariant::fromValue(InventoryEditorArgs {UserDetail::fromJson(user), productShop, type}));
        QVERIFY(world->settled());
    }
    // Opens the picker, waits for its rows and ticks `rows` (shown positions), then confirms.
    void pick(std::initializer_list<int> rows)
    {
        QTest::mouseClick(productShown<QToolButton>("editorAddGoods"), Qt::LeftButton);
        QTRY_COMPARE(route(), QStringLiteral("/product-add"));
        QVERIFY(world->settled());
        QTRY_VERIFY(productShown<toolkit::ListContainer>("pickerRows") && productShown<toolkit::ListContainer>("pickerRows")->rowWidget(2));
        for (int row : rows)
            QVERIFY(productClickRow("pickerRows", row));
        QTest::mouseClick(productShown<QPushButton>("pickerConfirm"), Qt::LeftButton);
        QTRY_COMPARE(route(), QStringLiteral("/product-new"));
        QVERIFY(world->settled());
    }
    QList<QuantityField*> fields() const { return world->page()->findChildren<QuantityField*>(); }
    // Types a quantity as a user would; a leading point goes in after the digits.
    static void typeQuantity(QuantityField* field, const QString& text)
    {
        field->setFocus();
        if (text.startsWith(QLatin1Char('.'))) {
            QTest::keyClicks(field, text.mid(1));
            QTest::keyClick(field, Qt::Key_Home);
            QTest::keyClicks(field, QStringLiteral("."));
        } else {
            QTest::keyClicks(field, text);
        }
    }
    QPushButton* dialogButton(const char* name) const { return productShown<QPushButton>(name, true); }
    void saveAndConfirm()
    {
        QTest::mouseClick(productShown<QPushButton>("editorSave"), Qt::LeftButton);
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        QTest::mouseClick(dialogButton("dialogConfirm"), Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        installEnglish();
        QVERIFY(scripted.start() > 0);
    }
    void init()
    {
        DoubleTapGuard::clockMs() = [this] { return m_clock += 1000; };
        scripted.clearScripts();
        scripted.clearRequests();
        scripted.onEnvelope("GET", "/m/app/stockProduce/listSku", 200, "ok", json(skuList));
        scripted.onEnvelope("GET", "/m/app/common/listGoodsType", 200, "ok", json(R"([{"id":4,"name":"Drinks"}])"));
        scripted.onEnvelope("POST", "/m/app/stockPurchase/skuDetail", 200, "ok",
                            json(R"([{"goodsSkuId":12,"stock":8},{"goodsSkuId":21,"stock":2.5}])"));
        m_costs = json(R"([{"goodsSkuId":12,"cost":2},{"goodsSkuId":21,"cost":1.25}])");
        scripted.on("POST", "/m/app/stockProduce/skuStock", [this](const FakeBackOffice::Request&) {
            return FakeBackOffice::json(FakeBackOffice::envelope(200, "ok", m_costs));
        });
        scripted.onEnvelope("POST", "/m/app/stockProduce/add", 200, "ok", Json());
    }
    void cleanup()
    {
        QVERIFY(testsupport::waitForRequestsToEnd());
        world.reset();
        installEnglish();
        DoubleTapGuard::clockMs() = [] { return QDateTime::currentMSecsSinceEpoch(); };
    }

    // The title and the confirmation follow the type the list chose.
    void titleFollowsTheType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("question");
        QTest::newRow("production") << 1 << T("生产2") << T("是否生产");
        QTest::newRow("disassembly") << 2 << T("拆卸3") << T("是否拆卸");
    }
    void titleFollowsTheType()
    {
        QFETCH(int, type);
        QFETCH(QString, title);
        QFETCH(QString, question);
        openEditor(type);
        QCOMPARE(world->page()->findChild<toolkit::PageFrame*>()->titleLabel()->text(), title);
        QTest::mouseClick(productShown<QPushButton>("editorSave"), Qt::LeftButton);
        QTRY_VERIFY(productShown<QLabel>("dialogTitle", true));
        QCOMPARE(productShown<QLabel>("dialogTitle", true)->text(), question);
        // No lines: the dialog's Save says so and the dialog stays.
        QTest::mouseClick(dialogButton("dialogConfirm"), Qt::LeftButton);
        QTRY_COMPARE(world->toast(), T("商品数量不为0或空4"));
        QVERIFY(dialogButton("dialogConfirm"));
        QVERIFY(scripted.requestsTo("/m/app/stockProduce/skuStock").empty());
    }

    // The picker reads the SKUs, the types and then the stock; a SKU without stock is grey and
    // takes no tap; rows name their SKU whenever it differs.
    void pickerReadsAndChooses()
    {
        openEditor(1);
        QTest::mouseClick(productShown<QToolButton>("editorAddGoods"), Qt::LeftButton);
        QTRY_VERIFY(picker() && picker()->isLoaded());
        QVERIFY(world->settled());
        const auto all = scripted.requests();
        QStringList paths;
        for (const auto& r : all)
            paths << QString::fromStdString(r.path);
        QCOMPARE(paths, (QStringList {"/m/app/stockProduce/listSku", "/m/app/common/listGoodsType", "/m/app/stockPurchase/skuDetail"}));
        QCOMPARE(all[0].query, std::string("search=&sysTenantId=5"));
        QCOMPARE(all[2].json().dump(), json(R"({"goodsSkuIds":[12,21,31],"shopId":17,"sysTenantId":5})").dump());
        auto* rows = productShown<toolkit::ListContainer>("pickerRows");
        QCOMPARE(rows->rowWidget(0)->findChild<QLabel*>(QStringLiteral("pickerSku"))->text().remove(QChar(0x200B)), QStringLiteral("(Large)"));
        QCOMPARE(rows->rowWidget(1)->findChild<QLabel*>(QStringLiteral("pickerSku"))->text().remove(QChar(0x200B)), QStringLiteral("(Hot)"));
        QCOMPARE(rows->rowWidget(2)->findChild<QLabel*>(QStringLiteral("pickerStock"))->text(), QStringLiteral("-"));
        QVERIFY(productClickRow("pickerRows", 2));  // no stock: nothing happens
        QVERIFY(productClickRow("pickerRows", 1));
        QCOMPARE(picker()->pickedGoods.size(), size_t(1));
        QVERIFY(rowOnScreen("pickerRows", 2));
        QVERIFY(clippedTexts(world->page()).isEmpty());
        world->shot(QStringLiteral("product_picker"));
        QTest::mouseClick(productShown<QPushButton>("pickerConfirm"), Qt::LeftButton);
        QTRY_COMPARE(route(), QStringLiteral("/product-new"));
        // The line shows the goods name alone; its cost is asked for at once.
        QTRY_COMPARE(fields().size(), 1);
        QCOMPARE(productShown<SingleLineElidedLabel>("editorLineLabel")->fullText(), QStringLiteral("Tea"));
        QTRY_COMPARE(scripted.requestsTo("/m/app/stockProduce/skuStock").size(), size_t(1));
        QCOMPARE(scripted.requestsTo("/m/app/stockProduce/skuStock")[0].json().dump(),
                 json(R"({"goodsSkuIds":[21],"shopId":17,"sysTenantId":5})").dump());
    }

    // The search goes over goods names, and over SKU names only for goods with several SKUs.
    void pickerSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("a(l") << "a(l" << QStringList {"Cola"};
        QTest::newRow("hot") << "hot" << QStringList {};
        QTest::newRow("TEA") << "TEA" << QStringList {"Tea"};
        QTest::newRow("trailing blank") << "tea " << QStringList {};
    }
    void pickerSearch()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        openEditor(1);
        QTest::mouseClick(productShown<QToolButton>("editorAddGoods"), Qt::LeftButton);
        QTRY_VERIFY(picker() && picker()->isLoaded());
        QVERIFY(world->settled());
        QTest::mouseClick(productShown<QWidget>("pickerSearchCell"), Qt::LeftButton);
        QTRY_VERIFY(productShown<QLineEdit>("pickerSearch"));
        QTest::keyClicks(productShown<QLineEdit>("pickerSearch"), text);
        QStringList names;
        for (const PurchaseGoodModel& line : picker()->shownGoods)
            names << line.goodsName.value_or(QString());
        QCOMPARE(names, found);
    }

    void pickerWithoutSkusAsksNoStock()
    {
        scripted.onEnvelope("GET", "/m/app/stockProduce/listSku", 200, "ok", Json::array());
        openEditor(1);
        QTest::mouseClick(productShown<QToolButton>("editorAddGoods"), Qt::LeftButton);
        QTRY_VERIFY(picker() && picker()->isLoaded());
        QTRY_VERIFY(productShown<QWidget>("emptyInbox"));
        QVERIFY(scripted.requestsTo("/m/app/stockPurchase/skuDetail").empty());
        QCOMPARE(scripted.requestsTo("/m/app/common/listGoodsType").size(), size_t(1));
    }

    // One line of 5 at a cost of 2: the cost asked again, then the document, keys in the
    // service's order, quantities as reals, the line's "id" its goods type.
    void savesTheDocument()
    {
        m_costs = json(R"([{"goodsSkuId":12,"cost":2}])");
        openEditor(1);
        pick({0});
        QTRY_COMPARE(fields().size(), 1);
        typeQuantity(fields()[0], QStringLiteral("5"));
        QTest::keyClicks(productShown<QLineEdit>("memoText"), QStringLiteral("Morning"));
        QVERIFY(clippedTexts(world->page()).isEmpty());
        world->shot(QStringLiteral("product_editor"));
        QTRY_COMPARE(scripted.requestsTo("/m/app/stockProduce/skuStock").size(), size_t(1));  // after the picker
        QVERIFY(waitUntilQuiet());  // its answer has come
        scripted.clearRequests();
        saveAndConfirm();
        QTRY_VERIFY(m_editorResult.isReady());
        QCOMPARE(m_editorResult.result().toString(), QStringLiteral("refreshData"));
        const auto sent = scripted.requests();
        QCOMPARE(sent.size(), size_t(2));
        QCOMPARE(sent[0].path, std::string("/m/app/stockProduce/skuStock"));
        QCOMPARE(sent[0].json().dump(), json(R"({"goodsSkuIds":[12],"shopId":17,"sysTenantId":5})").dump());
        QCOMPARE(sent[1].path, std::string("/m/app/stockProduce/add"));
        QCOMPARE(sent[1].body,
                 std::string(R"({"detailList":[{"cost":2,"goodsId":1,"goodsName":"Cola","goodsSkuId":12,"goodsSkuName":"Large",)"
                             R"("id":2,"sku":"C-L","unit":3,"totalAmount":10.0,"totalNum":5.0,"type":2}],"memo":"Morning",)"
                             R"("shopId":17,"shopName":"S1","sysTenantId":5,"totalNum":5.0,"type":1,"setAreaId":3,)"
                             R"("setAreaName":"North","userDutyId":21,"userId":8,"userName":"Ann"})"));
        QVERIFY(!world->overlay()->isShowingLoading());
    }

    // What the checks let through, and the toast of what they stop.
    void quantityChecks_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("sentTotal");
        QTest::addColumn<QString>("sentLines");  // each line's totalNum as sent
        QTest::newRow("0") << "0" << "1" << T("生产或拆卸数量不为0或空") << "" << "";
        QTest::newRow("empty") << "" << "1" << T("生产或拆卸数量不为0或空") << "" << "";
        QTest::newRow("0.0 is sent as 0") << "0.0" << "1" << "" << "1.0" << "0.0,1.0";
        QTest::newRow("0.00 is sent as 0") << "1" << "0.00" << "" << "1.0" << "1.0,0.0";
        QTest::newRow(".5") << ".5" << "1" << "" << "1.5" << "0.5,1.0";
        QTest::newRow("exactly 999999") << "999998.5" << "0.5" << "" << "999999.0" << "999998.5,0.5";
        QTest::newRow("above 999999") << "999998" << "2" << T("商品数量总和不能超过999999") << "" << "";
    }
    void quantityChecks()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, toast);
        QFETCH(QString, sentTotal);
        openEditor(2);
        pick({0, 1});
        QTRY_COMPARE(fields().size(), 2);
        typeQuantity(fields()[0], first);
        typeQuantity(fields()[1], second);
        QCOMPARE(fields()[0]->text(), first);
        scripted.clearRequests();
        saveAndConfirm();
        if (!toast.isEmpty()) {
            QTRY_COMPARE(world->toast(), toast);
            QVERIFY(dialogButton("dialogConfirm"));  // the dialog stays for a correction
            QVERIFY(scripted.requestsTo("/m/app/stockProduce/add").empty());
            return;
        }
        QTRY_VERIFY(m_editorResult.isReady());
        const Json body = scripted.requestsTo("/m/app/stockProduce/add").at(0).json();
        QCOMPARE(QString::fromStdString(body["totalNum"].dump()), sentTotal);
        QCOMPARE(body["type"], Json(2));
        QStringList lines;
        for (const Json& line : body["detailList"])
            lines << QString::fromStdString(line["totalNum"].dump());
        QTEST(lines.join(','), "sentLines");
        QCOMPARE(productKeysOf(body["detailList"][1]).join(','), QStringLiteral("cost,goodsId,goodsName,goodsSkuId,goodsSkuName,id,sku,unit,totalAmount,totalNum,type"));
        QCOMPARE(body["detailList"][1]["id"], Json(1));  // Tea's goods type
    }

    // Only the save-time costs count: a SKU they leave out (or a cost that is no number) stops
    // the save with the dialog open; a refused save keeps everything for another try.
    void saveTimeFailures_data()
    {
        QTest::addColumn<Json>("costs");
        QTest::addColumn<int>("addCode");
        QTest::addColumn<QString>("toast");
        QTest::newRow("SKU missing") << json(R"([{"goodsSkuId":99,"cost":2}])") << 200 << T("数据未加载完成，请重试-pat4");
        QTest::newRow("cost a text") << json(R"([{"goodsSkuId":12,"cost":"2"}])") << 200 << T("数据未加载完成，请重试-pat4");
        QTest::newRow("cost null") << json(R"([{"goodsSkuId":12,"cost":null}])") << 200 << T("数据未加载完成，请重试-pat4");
        QTest::newRow("save refused") << json(R"([{"goodsSkuId":12,"cost":2.5}])") << 500
                                      << ZorvRequestResult::failureMessage(FakeBackOffice::envelope(500, "Stock low"));
    }
    void saveTimeFailures()
    {
        QFETCH(Json, costs);
        QFETCH(int, addCode);
        QFETCH(QString, toast);
        openEditor(1);
        pick({0});  // picked with the good costs
        QTRY_COMPARE(scripted.requestsTo("/m/app/stockProduce/skuStock").size(), size_t(1));
        QTRY_COMPARE(fields().size(), 1);
        typeQuantity(fields()[0], QStringLiteral("3"));
        m_costs = costs;
        scripted.onEnvelope("POST", "/m/app/stockProduce/add", addCode, "Stock low", Json());
        saveAndConfirm();
        QTRY_COMPARE(world->toast(), toast);
        QVERIFY(dialogButton("dialogConfirm"));
        QVERIFY(editor()->canSubmit);
        QCOMPARE(scripted.requestsTo("/m/app/stockProduce/add").size(), size_t(addCode == 200 ? 0 : 1));
        QCOMPARE(fields()[0]->text(), QStringLiteral("3"));
        QVERIFY(!m_editorResult.isReady());
    }

    // The confirmation closes on a tap outside or Esc while nothing shows over the page.
    void confirmationIsDismissible_data()
    {
        QTest::addColumn<bool>("outside");
        QTest::newRow("outside") << true;
        QTest::newRow("esc") << false;
    }
    void confirmationIsDismissible()
    {
        QFETCH(bool, outside);
        openEditor(1);
        QTest::mouseClick(productShown<QPushButton>("editorSave"), Qt::LeftButton);
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        if (outside)
            QTest::mouseClick(productShown<QWidget>("popupBarrier", true), Qt::LeftButton, {}, QPoint(2, 2));
        else
            toolkit::Navigator::instance().escape();
        QTRY_VERIFY(!dialogButton("dialogConfirm"));
        QCOMPARE(route(), QStringLiteral("/product-new"));
        // Back on the page itself leaves without a result.
        toolkit::Navigator::instance().escape();
        QTRY_VERIFY(m_editorResult.isReady());
        QVERIFY(!m_editorResult.result().isValid());
    }

    // While the overlay shows its spinner or a toast, neither the confirmation nor the page takes
    // a back request; once it is clear, both do.
    void backWaitsForTheOverlay_data()
    {
        QTest::addColumn<QString>("overlayShows");
        QTest::newRow("spinner") << "loading";
        QTest::newRow("toast") << "toast";
    }
    void backWaitsForTheOverlay()
    {
        QFETCH(QString, overlayShows);
        openEditor(1);
        const auto cover = [this, overlayShows] {
            if (overlayShows == QLatin1String("loading"))
                world->overlay()->showLoading();
            else
                world->overlay()->showToast(QStringLiteral("refused"));
        };
        QTest::mouseClick(productShown<QPushButton>("editorSave"), Qt::LeftButton);
        QTRY_VERIFY(dialogButton("dialogConfirm"));
        cover();
        toolkit::Navigator::instance().escape();
        QVERIFY(dialogButton("dialogConfirm"));
        world->overlay()->dismiss();
        toolkit::Navigator::instance().escape();
        QTRY_VERIFY(!dialogButton("dialogConfirm"));
        cover();
        toolkit::Navigator::instance().escape();
        QTest::mouseClick(world->page()->findChild<toolkit::PageFrame*>()->leadingButton(), Qt::LeftButton);
        QVERIFY(waitUntilQuiet());
        QCOMPARE(route(), QStringLiteral("/product-new"));
        QVERIFY(!m_editorResult.isReady());
        world->overlay()->dismiss();
        QTest::mouseClick(world->page()->findChild<toolkit::PageFrame*>()->leadingButton(), Qt::LeftButton);
        QTRY_VERIFY(m_editorResult.isReady());
        QVERIFY(!m_editorResult.result().isValid());
    }

    // The title bar's Save, the add icon and the confirmation's Cancel ignore a tap within 200 ms
    // of the last guarded tap, and act on the next one.
    void tapsPassTheDoubleTapGuard_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("save") << "editorSave";
        QTest::newRow("add goods") << "editorAddGoods";
        QTest::newRow("cancel") << "dialogCancel";
    }
    void tapsPassTheDoubleTapGuard()
    {
        QFETCH(QString, control);
        openEditor(1);
        if (control == QLatin1String("dialogCancel")) {
            QTest::mouseClick(productShown<QPushButton>("editorSave"), Qt::LeftButton);
            QTRY_VERIFY(dialogButton("dialogCancel"));
        }
        const auto tap = [&] {
            QWidget* target = control == QLatin1String("dialogCancel") ? static_cast<QWidget*>(dialogButton("dialogCancel"))
                                                                        : productShown<QAbstractButton>(control.toLatin1().constData());
            QVERIFY(target);
            QTest::mouseClick(target, Qt::LeftButton);
        };
        // What the tap does: the confirmation opens, the picker opens, the confirmation closes.
        const auto acted = [&] {
            if (control == QLatin1String("editorSave"))
                return dialogButton("dialogConfirm") != nullptr;
            if (control == QLatin1String("editorAddGoods"))
                return route() == QLatin1String("/product-add");
            return dialogButton("dialogConfirm") == nullptr;
        };
        // The clock stands still between the taps; the next test's taps go on from here.
        DoubleTapGuard::clockMs() = [this] { return m_clock; };
        m_clock = std::max(m_clock, QDateTime::currentMSecsSinceEpoch()) + 10'000;  // after every tap so far, on any clock
        QVERIFY(DoubleTapGuard::allows());  // a guarded tap just now
        m_clock += 100;
        tap();
        QVERIFY(waitUntilQuiet());
        QVERIFY(!acted());
        m_clock += 250;
        tap();
        QTRY_VERIFY(acted());
        QVERIFY(world->settled());
    }

    // The add icon is the production lists' own add picture, 40 units wide.
    void addIconDrawsItsOwnPicture()
    {
        openEditor(1);
        auto* add = productShown<QToolButton>("editorAddGoods");
        QVERIFY(add);
        const int edge = toolkit::scaledWidth(40);
        QVERIFY(add->width() >= edge && add->height() >= edge);
        const double own = ui::pictureDistance(add, QStringLiteral("images/3.0x/icon_refund_add3x.png"), edge);
        const double other = ui::pictureDistance(add, QStringLiteral("images/icon_add_goods.png"), edge);
        QVERIFY2(own < 10 && own * 2 < other, qPrintable(QStringLiteral("%1 against %2").arg(own).arg(other)));
    }

    // The editor with lines in Arabic and in a wide window: nothing cut, rows mirrored.
    void editorLanguages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        QTest::newRow("ar") << "ar" << 430;
        QTest::newRow("km") << "km" << 430;
        QTest::newRow("de wide") << "de" << 1000;
    }
    void editorLanguages()
    {
        QFETCH(QString, language);
        QFETCH(int, width);
        openEditor(2);
        QVERIFY(useDisplayLanguage(language));
        world->screen.useWindowSize(width, 800);
        world->screen.overlay->resize(width, 800);
        pick({0, 1});
        QTRY_COMPARE(fields().size(), 2);
        typeQuantity(fields()[0], QStringLiteral("12.5"));
        const QStringList clipped = clippedTexts(world->page());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
        if (language == QLatin1String("ar")) {
            QVERIFY(world->page()->isRightToLeft());
            QVERIFY(fields()[0]->mapTo(world->page(), QPoint(0, 0)).x() < width / 2);  // the field at the left
        }
        world->shot(QStringLiteral("product_editor_") + QTest::currentDataTag());
        QTest::mouseClick(productShown<QToolButton>("editorAddGoods"), Qt::LeftButton);
        QTRY_VERIFY(picker() && picker()->isLoaded());
        QVERIFY(world->settled());
        const QStringList clippedPicker = clippedTexts(world->page());
        QVERIFY2(clippedPicker.isEmpty(), qPrintable(clippedPicker.join(QLatin1Char('\n'))));
        world->shot(QStringLiteral("product_picker_") + QTest::currentDataTag());
    }
};

QTEST_MAIN(TestProductEditor)
#include "tst_product_editor.moc"
