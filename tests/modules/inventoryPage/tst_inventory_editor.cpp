/*
 * Drives the warehousing editor's controller against a fake back office, with plain widgets
 * standing in for the list and editor pages. Each test starts in a fresh world: init() scripts an
 * empty list reply, opens the list route and then pushes the editor route on top of it. Tests fill
 * the editor through setLines(), which goes by way of the goods picker's result, and then read
 * totals, toasts and the requests the server recorded. The server outlives the tests, so its
 * scripts are cleared before each one.
 */
#include "InventoryTestWorld.h"
#include "modules/inventoryPage/warehousingPage/warehousing/WarehousingBinding.h"
#include "modules/inventoryPage/warehousingPage/warehousingAdd/WarehousingAddBinding.h"

using namespace inventorytest;
using namespace testsupport;

namespace {

const std::string inventoryEditorAddPath = "/m/app/stockChange/add";
const std::string inventoryEditorListPath = "/m/app/stockChange/list";

// Builds a goods line from JSON with its other ids derived from skuId: 101 gives goodsId 10 and
// SKU text "S101". Because of the integer division 101 and 102 share goodsId 10, so they are two
// SKUs of the same goods.
PurchaseGoodModel inventoryEditorLine(long long skuId, const char* name, const char* skuName = nullptr, long long type = 1)
{
    Json j = {{"goodsId", skuId / 10}, {"goodsName", name}, {"goodsSkuId", skuId}, {"goodsSkuSku", "S" + std::to_string(skuId)},
              {"unit", 2}, {"type", type}, {"goodsTypeId", 1}};
    // Without a skuName the goods name serves for both, which is why the expected body below has
    // "Tea" twice.
    j["goodsSkuName"] = skuName ? skuName : name;
    return PurchaseGoodModel::fromJson(j);
}

}  // namespace

class TestInventoryEditor : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    std::unique_ptr<InventoryWorld> world;

    WarehousingAddController* c() { return toolkit::find<WarehousingAddController>(); }
    void open()
    {
        world = std::make_unique<InventoryWorld>(
            server,
            std::vector<toolkit::RouteEntry> {routePage<WarehousingBinding, QWidget>("/warehousing"),
                                           routePage<WarehousingAddBinding, QWidget>("/warehousing-add")},
            QStringLiteral("/warehousing"));
        auto* list = toolkit::find<WarehousingController>();
        // The list's first load must be over before the editor opens, so that a later
        // clearRequests() drops it whole and the reload counts start from zero.
        QTRY_VERIFY(!list->isLoading());
        InventoryEditorArgs args {ScreenWorld::home()->userDetail, ScreenWorld::home()->saleShop};
        toolkit::Navigator::instance().toNamed(QStringLiteral("/warehousing-add"), QVariant::fromValue(args));
        c();
    }
    // Lines with the given quantity texts, as the goods picker would hand them back.
    void setLines(const QStringList& quantities)
    {
        // The two vectors run in parallel: quantity field i belongs to goods line i. SKU ids count
        // up from 101, and tests use those ids as keys for prices and stock.
        GoodsPickerResult result;
        long long id = 101;
        for (const QString& q : quantities) {
            result.selectGoods.push_back(inventoryEditorLine(id, "Tea"));
            auto field = std::make_shared<toolkit::TextEditingController>(q);
            result.numController.push_back(field);
            ++id;
        }
        c()->applyPickerResult(result);
    }
    QString toast() const { return world->overlay()->isShowingToast() ? world->overlay()->text() : QString(); }

private slots:
    void initTestCase()
    {
        installEnglish();
        QVERIFY(server.start() > 0);
    }
    void init()
    {
        // Scripts go in before open(), since opening the list route already loads the list.
        server.clearScripts();
        server.on("POST", inventoryEditorListPath, [](const FakeBackOffice::Request&) {
            return FakeBackOffice::json(FakeBackOffice::envelope(200, "ok", Json {{"list", Json::array()}}));
        });
        open();
    }
    void cleanup()
    {
        // Requests still running are waited for while the world, and the controllers they report
        // to, still exists.
        QVERIFY(testsupport::waitForRequestsToEnd());
        world.reset();
    }

    void totals_data()
    {
        QTest::addColumn<QStringList>("quantities");
        QTest::addColumn<QString>("countTotal");
        QTest::addColumn<double>("totalNum");
        QTest::newRow("two lines") << QStringList {"1.5", "2"} << "3.50" << 3.5;
        // An empty field affects the two totals differently: the text total becomes empty, while
        // the number counts the field as nothing and stays at 1.5.
        QTest::newRow("an empty field") << QStringList {"1.5", ""} << "" << 1.5;
        QTest::newRow("no lines") << QStringList {} << "0.00" << 0.0;
    }
    void totals()
    {
        QFETCH(QStringList, quantities);
        setLines(quantities);
        QTEST(c()->countTotal(), "countTotal");
        QTEST(c()->getTotalNum(), "totalNum");
    }

    void checks_data()
    {
        QTest::addColumn<QStringList>("quantities");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QString>("toast");
        QTest::newRow("no lines") << QStringList {} << false << T("商品数量不为0或空1");
        QTest::newRow("an empty quantity") << QStringList {"", "5"} << false << T("商品数量不为0或空1");
        // The cap wins over the zero line here: 0 + 999999 + 999999 is 1999998, so the toast names
        // the total and not the zero quantity.
        QTest::newRow("zero, then the total") << QStringList {"0", "999999", "999999"} << false << T("商品数量总和不能超过999999");
        QTest::newRow("a zero line alone") << QStringList {"3", "0.00"} << false << T("商品数量不为0或空1");
        // Neither line is over the cap by itself, but the sum is 999999.5.
        QTest::newRow("two halves over the cap") << QStringList {"500000", "499999.5"} << false << T("商品数量总和不能超过999999");
        // The sum is exactly 999999, so the cap itself is still allowed.
        QTest::newRow("good") << QStringList {"0.5", "999998.5"} << true << QString();
    }
    void checks()
    {
        QFETCH(QStringList, quantities);
        setLines(quantities);
        // Clears what setLines() may have left on screen, so the toast read below comes from
        // checkData().
        world->overlay()->dismiss();
        QTEST(c()->checkData(), "passes");
        QTEST(toast(), "toast");
    }

    void quantityIsCapped()
    {
        setLines({""});
        c()->numController[0]->setText(QStringLiteral("1000000"));
        QCOMPARE(c()->numController[0]->text(), QStringLiteral("999999"));
        // The cursor ends up behind the last of the six digits, although the text was replaced.
        QCOMPARE(c()->numController[0]->value().selectionBase, 6);
        QCOMPARE(toast(), T("数量最大为999999-wht"));
    }

    void goodSubmitPostsReloadsTwiceAndFinishes()
    {
        server.onEnvelope("POST", inventoryEditorAddPath, 200, "success");
        setLines({"2", "0.5"});
        // Only the goods line is swapped; the quantity field at index 1 keeps its 0.5. The SKU id
        // stays 102, so the price set for 102 applies to it.
        c()->selectGoods[1] = inventoryEditorLine(102, "Cups", "12oz", 2);
        (*c()->goodPrice)[101] = 3.5;
        (*c()->goodPrice)[102] = 0.07;
        (*c()->goodStock)[101] = 10;
        c()->memoController.setText(QStringLiteral("Friday van"));
        server.clearRequests();
        const auto done = c()->submit();
        // The flag is already down when submit() returns, before the reply is handled; this is
        // what shuts out a second tap.
        QVERIFY(!c()->canSubmit);
        const auto saved = valueOf(done);
        QVERIFY(saved && *saved);
        const auto posts = server.requestsTo(inventoryEditorAddPath);
        QCOMPARE(posts.size(), size_t(1));
        // A line amount goes out with every digit: 0.5 × 0.07 is 0.035, as the service reads it.
        QVERIFY2(posts[0].body.find("\"totalAmount\":0.035,") != std::string::npos, posts[0].body.c_str());
        // Stock was set for 101 alone, so the line for 102 carries a null oldNum. The amounts are
        // 2 × 3.5 = 7 and 0.5 × 0.07 = 0.035, and totalNum is 2 + 0.5.
        QCOMPARE(posts[0].json().dump(), json(R"({"changeDetails":[
            {"changeNum":2.0,"goodsId":10,"goodsName":"Tea","goodsSkuId":101,"goodsSkuName":"Tea","sku":"S101","unit":2,"oldNum":10.0,"price":3.5,"totalAmount":7.0,"type":1},
            {"changeNum":0.5,"goodsId":10,"goodsName":"Cups","goodsSkuId":102,"goodsSkuName":"12oz","sku":"S102","unit":2,"oldNum":null,"price":0.07,"totalAmount":0.035,"type":2}],
            "memo":"Friday van","shopId":7,"shopName":"Pier","sysTenantId":11,"totalNum":2.5,"type":1,"setAreaId":3,"setAreaName":"North",
            "userDutyId":88,"userId":17,"userName":"Ada"})").dump());
        QCOMPARE(server.requestsTo(inventoryEditorListPath).size(), size_t(1));  // the list has reloaded before the end
        // The second reload is not part of what submit() waits for, so it is polled for.
        QTRY_COMPARE(server.requestsTo(inventoryEditorListPath).size(), size_t(2));
    }

    void lineWithoutPriceSendsNothing()
    {
        server.onEnvelope("POST", inventoryEditorAddPath, 200, "success");
        // No price is entered for SKU 101, and that alone makes submit() end in false, with
        // canSubmit up again for a retry.
        setLines({"2"});
        server.clearRequests();
        const auto saved = valueOf(c()->submit());
        QVERIFY(saved && !*saved);
        QCOMPARE(toast(), T("数据未加载完成，请重试-lat5"));
        QVERIFY(c()->canSubmit);
        QVERIFY(server.requestsTo(inventoryEditorAddPath).empty());
    }

    void refusedSaveShowsTheCodeAndAllowsAnother()
    {
        server.onEnvelope("POST", inventoryEditorAddPath, 7777, "Shop closed");
        setLines({"2"});
        (*c()->goodPrice)[101] = 1;
        const auto saved = valueOf(c()->submit());
        QVERIFY(saved && !*saved);
        QCOMPARE(toast(), QStringLiteral("Shop closed ") + T("错误码") + QStringLiteral(":7777"));
        QVERIFY(c()->canSubmit);
        // Requests were not cleared in this test, so the one allowed here is the load from open();
        // a reload after the refusal would make it two.
        QVERIFY(server.requestsTo(inventoryEditorListPath).size() <= 1);
    }

    void secondTapWhileSendingSendsNothing()
    {
        server.onEnvelope("POST", inventoryEditorAddPath, 200, "ok");
        server.hold(inventoryEditorAddPath);  // the first save is on its way until released
        setLines({"2"});
        (*c()->goodPrice)[101] = 1;
        const auto first = c()->submit();
        // Makes sure the first save has reached the server before the second tap, so the two
        // really overlap.
        QTRY_COMPARE(server.heldCount(inventoryEditorAddPath), 1);
        const auto second = valueOf(c()->submit());
        QVERIFY(second && !*second);
        QVERIFY(!first.isReady());  // the second tap came while the first save was still out
        // The first save can only finish once its reply is let go, so this has to come before the
        // wait.
        server.release(inventoryEditorAddPath);
        QVERIFY(waitFor(first));
        QCOMPARE(server.requestsTo(inventoryEditorAddPath).size(), size_t(1));
    }
};

QTEST_MAIN(TestInventoryEditor)
#include "tst_inventory_editor.moc"
