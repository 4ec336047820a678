/*
 * Drives the price-editing controller against a scripted back office and checks what it loads, how
 * it edits tiers and what it sends on save. Helpers build the service's answers; open() puts one
 * behind the detail query, opens the page over the goods list and waits for the load. The tests
 * then call the controller directly and read its rows, markers, toasts or the saved body. The two
 * fake servers live across tests, so init() wipes the scripted one before a test, and cleanup()
 * drops navigator, registry and world after it.
 */
#include "DemoCatalogue.h"
#include "DemoGoodsPrices.h"
#include "constant/Messages.h"
#include "modules/goodsManagement/editGoodsPricePage/bindings/EditGoodsPricePageBinding.h"
#include "support/ScreenWorld.h"
#include "toolkit/Translations.h"
#include "utils/numbers/NumberJson.h"

#include <QtTest>

using namespace testsupport;
using toolkit::Navigator;
using Type = EditGoodsPricePageController::PricingType;

namespace {

// Wraps data in a successful envelope. Without an argument the data is null, which is what the
// save request gets as its answer.
Json editGoodsPriceControllerOk(const Json& data = Json())
{
    return FakeBackOffice::envelope(200, "ok", data);
}

// The page with its controller only: these tests drive the controller as the boxes do.
class ControllerOnly : public QWidget {
public:
    // The result is dropped on purpose: the page draws nothing, and asking for the controller here
    // is what lets c() look the same one up later.
    ControllerOnly() { toolkit::find<EditGoodsPricePageController>(); }
};

// The row handed to the page as its navigation argument. Type 2 stands for goods of several SKUs,
// whose price elements must carry a priceList; type 1 loads without one.
Json goodsRow(long long type, long long unit = 1)
{
    return Json {{"id", 1004}, {"name", "Latte"}, {"type", type}, {"unit", unit}};
}

// One element of a price list; `skus` gives one priceList entry per SKU id (ids 501, 502, ...).
Json element(int type, Json bNum, Json eNum, int isChecked, const std::vector<double>& skus)
{
    // A null bNum or eNum stands for a bound that is not set. The element has its own id (92 for
    // type 2) and always names SKU 501, so a test can tell whether a row took its values from the
    // element or from its priceList entry.
    Json e = {{"id", 90 + type}, {"goodsName", "Latte"}, {"shopId", 11}, {"goodsSkuId", 501}, {"type", type}, {"bNum", bNum},
              {"eNum", eNum}, {"price", 3}, {"isChecked", isChecked}, {"updateTime", 1767225600}, {"createTime", 1767225600}};
    Json list = Json::array();
    // Entry ids depend on type and position alone: type 2 gives 200 and 201 in each of its tiers,
    // so an id does not tell one tier from another.
    for (size_t i = 0; i < skus.size(); ++i)
        list.push_back(Json {{"skuName", i == 0 ? "Small" : "Large"}, {"id", 100 * type + int(i)}, {"goodsSkuId", 501 + int(i)},
                             {"price", skus[i]}, {"goodsName", "Latte"}});
    e["priceList"] = list;
    return e;
}

Json minimums(const std::vector<double>& bottoms)
{
    // SKU ids run from 501 as in element(), so position i here belongs to priceList entry i there.
    // A shorter list leaves the later SKUs without a minimum.
    Json list = Json::array();
    for (size_t i = 0; i < bottoms.size(); ++i)
        list.push_back(Json {{"goodsSkuName", i == 0 ? "Small" : "Large"}, {"bottomPrice", bottoms[i]}, {"goodsSkuId", 501 + int(i)}});
    return list;
}

// Two SKUs, floating active with tiers 0 (0-10), 1 (10-20), 2 (20-open), one tiered tier.
Json twoSkuFloating()
{
    Json d = Json::object();
    // isChecked is 1 on the active type and 2 on the others. The fixed prices 3 and 4.5 lie above
    // the minimums 2 and 4, so a test has to change a price to get a minimum fault.
    d["fixPrice"] = Json::array({element(1, Json(), Json(), 2, {3, 4.5})});
    d["floatPrice"] = Json::array({element(2, 0, 10, 1, {3, 4}), element(2, 10, 20, 1, {2.8, 3.8}), element(2, 20, Json(), 1, {2.5, 3.5})});
    d["stairPrice"] = Json::array({element(3, 1, 5, 2, {3, 4})});
    d["goodsMinPriceList"] = minimums({2, 4});
    return d;
}

// Goods with one SKU: name, SKU id and price sit on the element itself, with no priceList. Fits
// goodsRow(1).
Json singleFixed(Json price, Json bottom)
{
    Json e = {{"id", 7}, {"goodsName", "Tea"}, {"skuName", "Tea"}, {"shopId", 11}, {"goodsSkuId", 601}, {"type", 1}, {"price", price}, {"isChecked", 1}};
    return Json {{"fixPrice", Json::array({e})}, {"goodsMinPriceList", Json::array({Json {{"goodsSkuName", "Tea"}, {"bottomPrice", bottom}, {"goodsSkuId", 601}}})}};
}

}  // namespace

class TestEditGoodsPriceController : public QObject {
    Q_OBJECT
private:
    // Answers come from scripts that init() clears, so a test registers what it needs before it
    // opens the page.
    FakeBackOffice server;
    // Keeps its prices between requests and is not cleared by init(). The save-and-reload test
    // depends on that.
    FakeBackOffice demo;
    // Replaced by each opening of the page and released in cleanup(), after navigator and registry
    // have been reset.
    std::unique_ptr<ScreenWorld> world;

    // Looked up on each call instead of cached, because cleanup() resets the registry and the next
    // opening registers another controller. Null while none is registered.
    EditGoodsPricePageController* c() { return toolkit::Registry::instance().tryFind<EditGoodsPricePageController>(); }

    // Returns the controller once loading has ended, or null if it never appeared or did not
    // finish in time. A failed load counts as loaded too, so callers that need good data also
    // check isError(). With `on` given, that server answers by itself and `data` is ignored.
    EditGoodsPricePageController* open(const Json& row, const Json& data, const FakeBackOffice* on = nullptr)
    {
        // Has to be scripted before the page is opened, since opening it is what starts the query.
        if (!on)
            server.onJson("GET", "/m/app/goods/queryPriceDetail", editGoodsPriceControllerOk(data));
        world = std::make_unique<ScreenWorld>(on ? *on : server, ownerJson());
        world->useShop();
        // The list page lies underneath so that a successful save has a route to return to.
        world->open({blankScreen("/goods-list-page"), screen<EditGoodsPricePageBinding, ControllerOnly>("/edit-goods-price-page")},
                    QStringLiteral("/goods-list-page"));
        Navigator::instance().toNamed(QStringLiteral("/edit-goods-price-page"), QVariant::fromValue(row));
        if (!c())
            return nullptr;
        if (!QTest::qWaitFor([this] { return c()->isLoaded(); }, testsupport::waitMs(5000)))
            return nullptr;
        return c()->isLoaded() ? c() : nullptr;
    }
    // Reading the first row is enough, because the rows of a tier share its start and end.
    static QString start(PriceTierMap& map, int key) { return map.first(key)->item.b_num_str; }
    static QString end(PriceTierMap& map, int key) { return map.first(key)->item.e_num_str; }
    // Null until a save has reached the server, so tests can wait for the request with QTRY_VERIFY
    // on a body that is not null.
    Json lastBody()
    {
        const auto sent = server.requestsTo("/m/app/goods/editGoodsPrice");
        return sent.empty() ? Json() : sent.back().json();
    }

private slots:
    void initTestCase()
    {
        Messages::install();
        toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
        QVERIFY(server.start() > 0);
        DemoGoodsPrices::install(demo);
        QVERIFY(demo.start() > 0);
    }
    // Qt Test runs this before each data row as well, so requests counted in one row never include
    // those of the row before. The default save answer must follow clearScripts(), which would
    // remove it; a test may script the same path again to replace it.
    void init()
    {
        server.clearScripts();
        server.clearRequests();
        server.onJson("POST", "/m/app/goods/editGoodsPrice", editGoodsPriceControllerOk());
    }
    // Runs after each test and is also called by hand in the middle of the demo service test, to
    // force a real reload.
    void cleanup()
    {
        Navigator::instance().resetForTests();
        toolkit::Registry::instance().resetForTests();
        world.reset();
    }

    void numberTextKeepsIntegersApartFromReals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("json");  // "" when the text cannot be sent
        QTest::newRow("empty") << "" << "0";
        QTest::newRow("digits") << "12" << "12";
        QTest::newRow("point") << "12.50" << "12.5";
        // The trailing zero keeps the number a real: 12.0 must not collapse to the integer 12.
        QTest::newRow("whole real") << "12.0" << "12.0";
        QTest::newRow("leading point") << ".5" << "0.5";
        QTest::newRow("loaded negative") << "-3" << "-3";
        QTest::newRow("loaded exponent") << "1e+21" << "1e+21";
        // Twenty nines exceed even an unsigned 64-bit integer. The text is refused instead of
        // being turned into a rounded real.
        QTest::newRow("too long for an integer") << "99999999999999999999" << "";
        QTest::newRow("letters") << "12a" << "";
        QTest::newRow("lone point") << "." << "";
    }
    void numberTextKeepsIntegersApartFromReals()
    {
        QFETCH(QString, text);
        QFETCH(QString, json);
        const std::optional<Json> n = NumberJson::fromText(text);
        // Compared as dumped text because Json treats 12 and 12.0 as equal. A refused text becomes
        // a null QString, which compares equal to "".
        QCOMPARE(n ? QString::fromStdString(n->dump()) : QString(), json);
    }

    void loadReadsRowsAndActiveType_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("fixedRows");
        QTest::addColumn<int>("skus");
        QTest::addColumn<QString>("floatKeys");
        // With nothing checked the type is -1, yet the rows load and saving stays possible.
        QTest::newRow("nothing checked") << R"({"fixPrice":[{"goodsSkuId":1,"price":2,"isChecked":2}],"floatPrice":[{"bNum":0,"isChecked":2}],
            "goodsMinPriceList":[{"goodsSkuId":1,"bottomPrice":1}]})" << -1 << 1 << 1 << "0";
        // The expected type is 1 although the checked element is in floatPrice: the list an
        // element sits in does not decide the type, and a missing type field ends up as 1.
        QTest::newRow("floating checked without type") << R"({"fixPrice":[{"goodsSkuId":1,"price":2,"isChecked":2}],"floatPrice":[{"bNum":0,"isChecked":1}],
            "goodsMinPriceList":[{"goodsSkuId":1,"bottomPrice":1}]})" << 1 << 1 << 1 << "0";
        QTest::newRow("fixed wins over floating") << R"({"fixPrice":[{"goodsSkuId":1,"price":2,"type":1,"isChecked":1}],"floatPrice":[{"type":2,"bNum":0,"isChecked":1}],
            "goodsMinPriceList":[{"goodsSkuId":1,"bottomPrice":1}]})" << 1 << 1 << 1 << "0";
        // Goods of one row may still list several fixed elements: a single fixed row is kept while
        // both SKUs enter skuList. floatPrice is absent here, which is accepted and gives no
        // tiers.
        QTest::newRow("two fixed elements, one row, two SKUs") << R"({"fixPrice":[{"goodsSkuId":1,"skuName":"A","price":2},{"goodsSkuId":2,"skuName":"B","price":3}],
            "stairPrice":[{"type":3,"bNum":1,"isChecked":1}],"goodsMinPriceList":[{"goodsSkuId":1,"bottomPrice":1}]})" << 3 << 1 << 2 << "";
        // Tier keys are positions in the service's list. The middle element has an empty priceList
        // and yields no tier, so the keys are 0 and 2 and are not closed up to 0 and 1.
        QTest::newRow("floating element without SKU rows leaves a gap") << R"({"fixPrice":[{"goodsSkuId":1,"price":2}],
            "floatPrice":[{"bNum":0,"eNum":5},{"bNum":5,"priceList":[]},{"bNum":9}],"goodsMinPriceList":[{"goodsSkuId":1,"bottomPrice":1}]})" << -1 << 1 << 1 << "0,2";
    }
    void loadReadsRowsAndActiveType()
    {
        QFETCH(QString, answer);
        QVERIFY(open(goodsRow(1), Json::parse(answer.toStdString())));
        // Needed besides open(), which also returns the controller when the load has failed.
        QVERIFY(!c()->isError());
        QTEST(c()->priceType(), "type");
        QTEST(int(c()->fixedRows()->size()), "fixedRows");
        QTEST(int(c()->skuList.size()), "skus");
        QStringList keys;
        for (int k : c()->floatPriceMap.keys())
            keys << QString::number(k);
        QTEST(keys.join(u','), "floatKeys");
        QVERIFY(c()->canSave());
    }

    void loadKeepsNumbersAsSent()
    {
        QVERIFY(open(goodsRow(2), twoSkuFloating()));
        PriceList& fixed = *c()->fixedRows();
        QCOMPARE(fixed.size(), size_t(2));
        QCOMPARE(fixed[0]->item.name, std::optional<QString>(QStringLiteral("Small")));
        QCOMPARE(fixed[1]->item.price_str, QStringLiteral("4.5"));
        // The loaded integer 0 must read "0" and not "0.0", as it would after a detour through a
        // real. A null end, checked next, becomes empty text.
        QCOMPARE(c()->floatPriceMap.first(0)->item.b_num_str, QStringLiteral("0"));
        QCOMPARE(end(c()->floatPriceMap, 2), QString());
        // Rows of a tier share the tier's data and carry their own SKU, id and price.
        PriceList& tier1 = *c()->floatPriceMap.list(1);
        QCOMPARE(tier1[1]->item.b_num_str, QStringLiteral("10"));
        // The element itself names SKU 501, so 502 proves that the second row took its SKU from
        // its own priceList entry.
        QCOMPARE(tier1[1]->item.goods_sku_id, std::optional<long long>(502));
        QCOMPARE(tier1[1]->item.price_str, QStringLiteral("3.8"));
        QCOMPARE(c()->skuList[1]["name"], Json("Latte"));  // goods of several SKUs: the SKU entry's goodsName
        QCOMPARE(c()->skuList[1]["goods_sku_id"], Json(502));
        QCOMPARE(c()->priceType(), int(Type::Floating));
        // The record writes its keys in the service's order, markers left out.
        const Json written = tier1[0]->item.toJson();
        // id 200 is the priceList entry's (100 * 2 + 0), not the element's 92. Comparing the dump
        // pins key order and number form together: 10 stays an integer beside the real 2.8.
        QCOMPARE(QString::fromStdString(written.dump()), QStringLiteral(
            R"({"id":200,"name":"Small","shop_id":11,"goods_sku_id":501,"type":2,"b_num":10,"e_num":20,"price":2.8,"is_checked":1,)"
            R"("update_time":1767225600,"create_time":1767225600,"flag":false,"price_str":"2.8","b_num_str":"10","e_num_str":"20"})"));
    }

    // Each answer must end on the error page, whether the envelope, the shape of the data or the
    // kind of a single value is wrong. Fixed and minimum prices are required and must not be
    // empty.
    void badAnswersShowTheErrorPage_data()
    {
        QTest::addColumn<QString>("answer");  // the whole envelope
        QTest::addColumn<long long>("goodsType");
        QTest::newRow("refused") << R"({"code":500,"msg":"x"})" << 1LL;
        QTest::newRow("data not a map") << R"({"code":200,"data":[1]})" << 1LL;
        QTest::newRow("no fixed list") << R"({"code":200,"data":{"goodsMinPriceList":[{"goodsSkuId":1,"bottomPrice":1}]}})" << 1LL;
        QTest::newRow("no minimum list") << R"({"code":200,"data":{"fixPrice":[{"goodsSkuId":1,"price":1}]}})" << 1LL;
        QTest::newRow("fixed empty") << R"({"code":200,"data":{"fixPrice":[],"goodsMinPriceList":[{"goodsSkuId":1}]}})" << 1LL;
        QTest::newRow("minimum empty") << R"({"code":200,"data":{"fixPrice":[{"goodsSkuId":1}],"goodsMinPriceList":[]}})" << 1LL;
        // Goods type 2 is what makes this answer bad: it needs a priceList, while elements without
        // one load for type 1.
        QTest::newRow("several SKUs without priceList") << R"({"code":200,"data":{"fixPrice":[{"goodsSkuId":1}],"goodsMinPriceList":[{"goodsSkuId":1}]}})" << 2LL;
        QTest::newRow("price is text") << R"({"code":200,"data":{"fixPrice":[{"goodsSkuId":1,"price":"12"}],"goodsMinPriceList":[{"goodsSkuId":1}]}})" << 1LL;
        QTest::newRow("element not a map") << R"({"code":200,"data":{"fixPrice":[3],"goodsMinPriceList":[{"goodsSkuId":1}]}})" << 1LL;
        QTest::newRow("sku name is a number") << R"({"code":200,"data":{"fixPrice":[{"goodsSkuId":1,"skuName":5}],"goodsMinPriceList":[{"goodsSkuId":1}]}})" << 1LL;
        // An absent floating list is accepted, but one that is present must be an array.
        QTest::newRow("floating list is a map") << R"({"code":200,"data":{"fixPrice":[{"goodsSkuId":1}],"floatPrice":{},"goodsMinPriceList":[{"goodsSkuId":1}]}})" << 1LL;
        QTest::newRow("not json") << "<html>" << 1LL;
    }
    void badAnswersShowTheErrorPage()
    {
        QFETCH(QString, answer);
        QFETCH(long long, goodsType);
        // Scripted by hand because open() would wrap the text in a good envelope, and one row is
        // not JSON. The answer is captured by value since the handler stays on the server until
        // init() clears it, longer than this function's locals live.
        server.on("GET", "/m/app/goods/queryPriceDetail", [answer](const FakeBackOffice::Request&) {
            FakeBackOffice::Response r;
            r.body = answer.toStdString();
            return r;
        });
        world = std::make_unique<ScreenWorld>(server, ownerJson());
        world->useShop();
        world->open({blankScreen("/goods-list-page"), screen<EditGoodsPricePageBinding, ControllerOnly>("/edit-goods-price-page")},
                    QStringLiteral("/goods-list-page"));
        Navigator::instance().toNamed(QStringLiteral("/edit-goods-price-page"), QVariant::fromValue(goodsRow(goodsType)));
        // The controller may not exist yet on the first tries, so the null check has to come
        // before isLoaded().
        QTRY_VERIFY(c() && c()->isLoaded());
        QVERIFY(c()->isError());
        // Nothing can be saved that would wipe the goods' prices.
        c()->createOrUpdatePrice();
        QVERIFY(waitUntilQuiet());  // what it set off has run: proves nothing is sent
        QVERIFY(server.requestsTo("/m/app/goods/editGoodsPrice").empty());
        QCOMPARE(world->toast(), QString());
    }

    void loadAsksForTheGoodsInTheShop()
    {
        QVERIFY(open(goodsRow(1), singleFixed(12, 10)));
        const auto asked = server.requestsTo("/m/app/goods/queryPriceDetail");
        QCOMPARE(asked.size(), size_t(1));
        QCOMPARE(asked.front().params.at("goodsId"), std::string("1004"));
        // The goods row carries no shop, so 11 has to come from the shop chosen by useShop().
        QCOMPARE(asked.front().params.at("shopId"), std::string("11"));
    }

    // Both tier lists start empty here, so choosing a type has to create its first tier, with one
    // row for each SKU.
    void addNewItemMakesOneRowPerSku()
    {
        Json d = twoSkuFloating();
        d["floatPrice"] = Json::array();
        d["stairPrice"] = Json::array();
        QVERIFY(open(goodsRow(2), d));
        c()->selectPriceType(Type::Tiered);
        c()->selectPriceType(Type::Tiered);  // a second choice adds nothing
        QCOMPARE(c()->stairPriceMap.keys(), std::vector<int>({0}));
        PriceList& rows = *c()->stairPriceMap.list(0);
        QCOMPARE(rows.size(), size_t(2));
        // The first tier of tiered pricing starts at 1, that of floating pricing at 0. A tiered
        // tier added later gets 0 and waits for a typed start.
        QCOMPARE(rows[0]->item.b_num_str, QStringLiteral("1"));
        QCOMPARE(rows[1]->item.price_str, QStringLiteral("0"));
        QCOMPARE(rows[1]->item.goods_sku_id, std::optional<long long>(502));
        // New rows stay unchecked even though tiered pricing is now chosen. Choosing a type does
        // not touch this field; the save writes isChecked from the active type.
        QCOMPARE(rows[1]->item.is_checked, std::optional<long long>(2));
        QCOMPARE(rows[1]->item.shop_id, std::optional<long long>(11));
        // Without an id the row is one the service has not stored yet.
        QVERIFY(!rows[0]->item.id);
        c()->addNewItem(Type::Tiered);
        QCOMPARE(c()->stairPriceMap.keys(), std::vector<int>({0, 1}));
        QCOMPARE(start(c()->stairPriceMap, 1), QStringLiteral("0"));
        c()->selectPriceType(Type::Floating);
        QCOMPARE(start(c()->floatPriceMap, 0), QStringLiteral("0"));
        QCOMPARE(end(c()->floatPriceMap, 0), QString());
    }

    void deletingRelinksTheFloatingEnds_data()
    {
        QTest::addColumn<QList<int>>("deleted");
        QTest::addColumn<QStringList>("ends");  // of tiers 0, 1, 2 afterwards
        // Tier 1 (10-20) goes, so tier 0 now runs up to tier 2's start: 0-20. The deleted tier
        // keeps its key and its old end "20".
        QTest::newRow("middle") << QList<int> {1} << QStringList {"20", "20", ""};
        // Tier 1 becomes the last one left, so its end opens.
        QTest::newRow("last") << QList<int> {2} << QStringList {"10", "", ""};
        // Two steps: deleting tier 1 moves tier 0's end to 20, then deleting tier 2 opens it.
        QTest::newRow("all but the first") << QList<int> {1, 2} << QStringList {"", "20", ""};
        QTest::newRow("the first is kept") << QList<int> {0} << QStringList {"10", "20", ""};
    }
    void deletingRelinksTheFloatingEnds()
    {
        QFETCH(QList<int>, deleted);
        QFETCH(QStringList, ends);
        QVERIFY(open(goodsRow(2), twoSkuFloating()));
        for (int key : deleted)
            c()->deleteItem(Type::Floating, key);
        QStringList now;
        for (int key : {0, 1, 2})
            now << end(c()->floatPriceMap, key);
        QCOMPARE(now, ends);
        QVERIFY(!c()->floatPriceMap.first(0)->item.flag);
        // The number behind the text must be emptied too, not just the text shown in the box.
        if (deleted == QList<int> {1, 2})
            QVERIFY(!c()->floatPriceMap.first(0)->item.e_num);
    }

    void typedStartBecomesThePreviousEnd()
    {
        QVERIFY(open(goodsRow(2), twoSkuFloating()));
        // Tier 1 becomes 10-15. Its start 10 is below its new end, so textCheck() gives -1, its
        // value for no fault; otherwise it gives the pricing type at fault.
        c()->textChange(QStringLiteral("15"), 2, Type::Floating);
        QCOMPARE(end(c()->floatPriceMap, 1), QStringLiteral("15"));
        QCOMPARE(c()->textCheck(), -1);
        c()->textChange(QStringLiteral("8"), 2, Type::Floating);  // tier 1 starts at 10
        // The marker lands on tier 2, where 8 was typed, although it is tier 1 that now runs from
        // 10 to 8.
        QVERIFY(c()->floatPriceMap.first(2)->item.quantityError);
        QCOMPARE(c()->textCheck(), int(Type::Floating));
        c()->createOrUpdatePrice();
        QCOMPARE(world->toast(), T("浮动价格数据异常-egpv"));
        // A save stopped by a check must not leave the flag set, or later saves would be dropped
        // as second taps.
        QVERIFY(!c()->isSubmitting);
        // With tier 1 deleted, tier 2's start ends tier 0.
        c()->deleteItem(Type::Floating, 1);
        c()->textChange(QStringLiteral("12"), 2, Type::Floating);
        QCOMPARE(end(c()->floatPriceMap, 0), QStringLiteral("12"));
        QCOMPARE(c()->textCheck(), -1);
        // The marker left by the 8 has to go once the start is valid again.
        QVERIFY(!c()->floatPriceMap.first(2)->item.quantityError);
    }

    void addedFloatingTierIsAFaultUntilItsStartIsTyped()
    {
        QVERIFY(open(goodsRow(2), twoSkuFloating()));
        c()->addNewItem(Type::Floating);
        QCOMPARE(c()->textCheck(), int(Type::Floating));
        // Key 3 follows the loaded keys 0 to 2, and 30 lies above tier 2's start of 20.
        c()->textChange(QStringLiteral("30"), 3, Type::Floating);
        QCOMPARE(c()->textCheck(), -1);
    }

    void tieredStartsMustRise_data()
    {
        QTest::addColumn<QStringList>("starts");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("marked");  // tier positions with a marker
        QTest::newRow("equal starts") << QStringList {"1", "5", "5"} << 3 << "2";
        QTest::newRow("rising") << QStringList {"1", "5", "6"} << -1 << "";
        QTest::newRow("falling") << QStringList {"1", "5", "3"} << 3 << "2";
        // An empty start marks its own tier, and also the next one, which has no number before it
        // to rise from.
        QTest::newRow("empty start") << QStringList {"1", "", "6"} << 3 << "1,2";
        // As text "10" would sort before "9" and fail; as numbers 9 < 10 passes.
        QTest::newRow("compared as numbers") << QStringList {"1", "9", "10"} << -1 << "";
    }
    void tieredStartsMustRise()
    {
        QFETCH(QStringList, starts);
        QFETCH(QString, marked);
        Json d = twoSkuFloating();
        d["stairPrice"] = Json::array({element(3, 1, Json(), 1, {3, 4}), element(3, 5, Json(), 1, {3, 4}), element(3, 9, Json(), 1, {3, 4})});
        d["floatPrice"] = Json::array();
        QVERIFY(open(goodsRow(2), d));
        QCOMPARE(c()->priceType(), int(Type::Tiered));
        // Begins at tier 1: tier 0 keeps its loaded start of 1, so the first entry of `starts` is
        // never typed.
        for (int k = 1; k < 3; ++k)
            c()->textChange(starts[k], k, Type::Tiered);
        QTEST(c()->textCheck(), "result");
        QStringList marks;
        for (int k = 0; k < 3; ++k)
            if (c()->stairPriceMap.first(k)->item.quantityError)
                marks << QString::number(k);
        QCOMPARE(marks.join(u','), marked);
    }

    // Walks one SKU through fault, repair and a change of type. The pair of markers belongs
    // together: priceError on the fixed row, quantityError on the minimum row.
    void minPriceCheckComparesFixedPricesOnly()
    {
        QVERIFY(open(goodsRow(2), twoSkuFloating()));
        c()->priceType = Type::Fixed;
        c()->changeFixedPrice(1, QStringLiteral("5"));
        // Changing a fixed price also writes it into the minimum of the same SKU, here from 4 to
        // 5. The other SKU's minimum is left alone.
        QCOMPARE(c()->minimumRows()->at(1)->item.price_str, QStringLiteral("5"));
        QCOMPARE(c()->minimumRows()->at(0)->item.price_str, QStringLiteral("2.0"));  // as the service wrote it
        // Minimum 6 against the fixed price 5 is a fault; SKU 501, with 3 against 2, must stay
        // unmarked.
        c()->changeMinPrice(1, QStringLiteral("6"));
        QCOMPARE(c()->minPriceCheck(), 1);
        QVERIFY(c()->fixedRows()->at(1)->item.priceError);
        QVERIFY(c()->minimumRows()->at(1)->item.quantityError);
        QVERIFY(!c()->fixedRows()->at(0)->item.priceError);
        c()->changeMinPrice(1, QStringLiteral("5"));  // equal prices pass
        QCOMPARE(c()->minPriceCheck(), -1);
        QVERIFY(!c()->fixedRows()->at(1)->item.priceError);
        QVERIFY(!c()->minimumRows()->at(1)->item.quantityError);
        // Another active type clears the minimum markers; the fixed ones wait for fixed pricing.
        c()->changeMinPrice(1, QStringLiteral("9"));
        c()->priceType = Type::Floating;
        QCOMPARE(c()->minPriceCheck(), -1);
        QVERIFY(!c()->minimumRows()->at(1)->item.quantityError);
        // The repair above had cleared this marker, and the minimum of 9 against 5 has set it
        // again. Checking under floating pricing leaves it in place.
        QVERIFY(c()->fixedRows()->at(1)->item.priceError);
    }

    // Two faults at once: minimum 99 against the fixed price 3, and tier 1 running from 25 to 20.
    // The toast must name floating pricing, the active type.
    void floatingFaultIsReportedBeforeTheMinimum()
    {
        QVERIFY(open(goodsRow(2), twoSkuFloating()));
        c()->changeMinPrice(0, QStringLiteral("99"));  // a fixed price below its minimum
        c()->textChange(QStringLiteral("25"), 1, Type::Floating);  // tier 1 starts after its end 20
        c()->createOrUpdatePrice();
        QCOMPARE(world->toast(), T("浮动价格数据异常-egpv"));
        QVERIFY(waitUntilQuiet());  // what it set off has run: proves nothing is sent
        QVERIFY(server.requestsTo("/m/app/goods/editGoodsPrice").empty());
    }

    void saveBodyHoldsEveryListInOrder()
    {
        QVERIFY(open(goodsRow(2), twoSkuFloating()));
        c()->deleteItem(Type::Floating, 1);
        // Deleting tier 1 had stretched tier 0 to 20. Typing 10 here pulls that end back to 10,
        // which the body must show as the eNum of tier 0 and the bNum of tier 2.
        c()->textChange(QStringLiteral("10"), 2, Type::Floating);
        c()->changeFixedPrice(0, QStringLiteral("12"));
        c()->changeFixedPrice(1, QStringLiteral("12.50"));
        // Changing the fixed prices had also set the minimums, to 12 and 12.50. Emptying the
        // second one afterwards shows that it is sent as 0.0.
        c()->changeMinPrice(1, QString());
        c()->changeTierPrice(Type::Floating, 0, 1, QStringLiteral("4.25"));
        // Taken before the save so that createTime can be checked against the time of saving, in
        // seconds.
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        c()->createOrUpdatePrice();
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
        const Json body = lastBody();
        QStringList keys;
        for (const auto& [key, value] : body.items())
            keys << QString::fromStdString(key);
        QCOMPARE(keys, QStringList({"fixPrice", "floatPrice", "stairPrice", "skuPriceList", "appSyncReqList", "sysTenantId", "goodsId"}));
        QCOMPARE(body["sysTenantId"], Json(5));
        QCOMPARE(body["goodsId"], Json(1004));
        QCOMPARE(body["appSyncReqList"], Json::array());

        const Json& fixed = body["fixPrice"];
        QCOMPARE(fixed.size(), size_t(2));
        // The kind is checked apart from the value, since Json(12) would also equal 12.0.
        QVERIFY(fixed[0]["price"].is_number_integer());
        QCOMPARE(fixed[0]["price"], Json(12));
        QVERIFY(fixed[1]["price"].is_number_float());
        QCOMPARE(fixed[1]["price"].get<double>(), 12.5);
        QStringList objectKeys;
        for (const auto& [key, value] : fixed[0].items())
            objectKeys << QString::fromStdString(key);
        QCOMPARE(objectKeys, QStringList({"bNum", "createTime", "eNum", "flag", "goodsId", "goodsName", "goodsSkuId", "goodsType", "id",
                                          "isChecked", "price", "shopId", "type", "unit", "updateTime"}));
        QCOMPARE(fixed[1]["goodsSkuId"], Json(502));
        // 101 is the priceList entry's id (100 * 1 + 1), so the service can match the row to the
        // one it sent.
        QCOMPARE(fixed[1]["id"], Json(101));
        QCOMPARE(fixed[0]["goodsName"], Json("Latte"));
        QCOMPARE(fixed[0]["goodsType"], Json(2));
        QCOMPARE(fixed[0]["unit"], Json(1));
        QCOMPARE(fixed[0]["shopId"], Json(11));
        QVERIFY(fixed[0]["bNum"].is_null());
        QVERIFY(fixed[0]["createTime"].get<long long>() >= before);

        const Json& floating = body["floatPrice"];
        // Three tiers of two SKUs each. The deleted tier is still sent, with flag true on its rows
        // at positions 2 and 3, and its isChecked follows the active type like the others.
        QCOMPARE(floating.size(), size_t(6));
        const bool flags[] = {false, false, true, true, false, false};
        for (size_t i = 0; i < 6; ++i) {
            QCOMPARE(floating[i]["flag"], Json(flags[i]));
            QCOMPARE(floating[i]["isChecked"], Json(1));
            QCOMPARE(floating[i]["type"], Json(2));
        }
        QCOMPARE(floating[0]["eNum"], Json(10));
        QCOMPARE(floating[4]["bNum"], Json(10));
        QVERIFY(floating[5]["eNum"].is_null());
        for (const Json& o : fixed)
            QCOMPARE(o["isChecked"], Json(2));
        for (const Json& o : body["stairPrice"]) {
            QCOMPARE(o["isChecked"], Json(2));
            // The loaded tier ended at 5, but tiered pricing is sent with starts alone.
            QVERIFY(o["eNum"].is_null());
            QCOMPARE(o["bNum"], Json(1));
        }
        const Json& base = body["skuPriceList"];
        QCOMPARE(base.size(), size_t(2));
        // Base prices come from the first tier of the active type: 3.0 as loaded and 4.25 as typed
        // for SKU 502. The minimum 12 is an integer because it was copied from the typed fixed
        // price. The dump also pins the key order.
        QCOMPARE(QString::fromStdString(base.dump()),
                 QStringLiteral(R"([{"goodsSkuId":501,"price":3.0,"shopId":11,"bottomPrice":12},{"goodsSkuId":502,"price":4.25,"shopId":11,"bottomPrice":0.0}])"));
    }

    void noActiveTypeSendsNoBasePrices()
    {
        Json d = twoSkuFloating();
        // Unchecks floating, the one active type of the fixture, so that none is left.
        for (Json& e : d["floatPrice"])
            e["isChecked"] = 2;
        QVERIFY(open(goodsRow(2), d));
        QCOMPARE(c()->priceType(), -1);
        c()->createOrUpdatePrice();
        // Waits for the request itself, as the save runs on after createOrUpdatePrice() has
        // returned.
        QTRY_VERIFY(!lastBody().is_null());
        const Json body = lastBody();
        QCOMPARE(body["skuPriceList"], Json::array());
        for (const char* list : {"fixPrice", "floatPrice", "stairPrice"})
            for (const Json& o : body[list])
                QCOMPARE(o["isChecked"], Json(2));
    }

    void skuWithoutMinimumPassesAndSendsNull()
    {
        Json d = twoSkuFloating();
        // SKU 502 gets no minimum. Moving the check from floating to fixed matters, because
        // minimums are compared for fixed pricing alone.
        d["goodsMinPriceList"] = minimums({2});
        d["floatPrice"][0]["isChecked"] = 2;
        d["floatPrice"][1]["isChecked"] = 2;
        d["floatPrice"][2]["isChecked"] = 2;
        d["fixPrice"][0]["isChecked"] = 1;
        QVERIFY(open(goodsRow(2), d));
        c()->changeFixedPrice(1, QStringLiteral("0.5"));
        QCOMPARE(c()->minPriceCheck(), -1);
        c()->createOrUpdatePrice();
        QTRY_VERIFY(!lastBody().is_null());
        // A missing minimum goes out as null, unlike an emptied one, which is sent as 0.0.
        QVERIFY(lastBody()["skuPriceList"][1]["bottomPrice"].is_null());
        QCOMPARE(lastBody()["skuPriceList"][0]["bottomPrice"], Json(2.0));
    }

    void startTooLongForAnIntegerIsRefused()
    {
        Json d = twoSkuFloating();
        d["stairPrice"] = Json::array({element(3, 1, Json(), 1, {3, 4}), element(3, 5, Json(), 1, {3, 4})});
        d["floatPrice"] = Json::array();
        QVERIFY(open(goodsRow(2), d));
        c()->textChange(QStringLiteral("99999999999999999999"), 1, Type::Tiered);
        // The order check compares sizes and 5 has become a larger number, so it passes. The fault
        // shows up when the body is built, because the text does not fit an integer.
        QCOMPARE(c()->textCheck(), -1);
        c()->createOrUpdatePrice();
        QCOMPARE(world->toast(), T("阶梯价格数据异常-egpv"));
        QVERIFY(c()->stairPriceMap.first(1)->item.quantityError);
        QVERIFY(!c()->isSubmitting);
        QVERIFY(waitUntilQuiet());  // what it set off has run: proves nothing is sent
        QVERIFY(server.requestsTo("/m/app/goods/editGoodsPrice").empty());
        // Deleted, the tier no longer holds the save back.
        c()->deleteItem(Type::Tiered, 1);
        c()->createOrUpdatePrice();
        QTRY_VERIFY(!lastBody().is_null());
        // Index 2 is the first row of tier 1, after the two rows of tier 0. The deleted tier still
        // has to be sent, so its unusable start is replaced by 0.
        QCOMPARE(lastBody()["stairPrice"][2]["bNum"], Json(0));
        QCOMPARE(lastBody()["stairPrice"][2]["flag"], Json(true));
    }

    void emptyStartIsSentAsZero()
    {
        Json d = twoSkuFloating();
        // A null start loads as empty text, and the single tier has nothing before it to compare
        // with.
        d["floatPrice"] = Json::array({element(2, Json(), Json(), 1, {3, 4})});
        QVERIFY(open(goodsRow(2), d));
        QCOMPARE(start(c()->floatPriceMap, 0), QString());
        c()->createOrUpdatePrice();
        QTRY_VERIFY(!lastBody().is_null());
        QCOMPARE(lastBody()["floatPrice"][0]["bNum"], Json(0));
    }

    void failedSaveKeepsTheEdits_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("refused") << 500;
        QTest::newRow("gateway, outcome unknown") << -1;
    }
    void failedSaveKeepsTheEdits()
    {
        QFETCH(int, code);
        QVERIFY(open(goodsRow(1), singleFixed(12, 10)));
        // -1 is no service code here; it selects an HTTP 502 whose body is not an envelope.
        if (code == -1)
            server.on("POST", "/m/app/goods/editGoodsPrice", [](const FakeBackOffice::Request&) {
                FakeBackOffice::Response r;
                r.status = 502;
                r.body = "gateway";
                return r;
            });
        else
            server.onEnvelope("POST", "/m/app/goods/editGoodsPrice", code, "busy");
        c()->changeFixedPrice(0, QStringLiteral("14"));
        c()->createOrUpdatePrice();
        // The flag is set before createOrUpdatePrice() returns. That is why the second tap can be
        // dropped even though no answer has arrived.
        QVERIFY(c()->isSubmitting);
        c()->createOrUpdatePrice();  // a second tap while the request runs
        QTRY_VERIFY(!c()->isSubmitting);
        QCOMPARE(server.requestsTo("/m/app/goods/editGoodsPrice").size(), size_t(1));
        QCOMPARE(world->route(), QStringLiteral("/edit-goods-price-page"));
        QCOMPARE(c()->fixedRows()->front()->item.price_str, QStringLiteral("14"));
        // A gateway's 502 leaves the outcome of the keyed save unknown, which the user must check;
        // the service's refusal keeps the page without a word.
        if (code == -1) {
            QTRY_COMPARE(world->toast(), T("保存可能已成功，请查看列表"));
        } else {
            // An empty toast proves something only after pending work has run; checked at once, a
            // late toast would be missed.
            QVERIFY(waitUntilQuiet());
            QCOMPARE(world->toast(), QString());
        }
        QVERIFY(!world->overlay->isShowingLoading());
    }

    void demoServiceKeepsWhatWasSaved()
    {
        // A several-SKU goods item of the demo catalogue, as the goods list would pass it.
        const DemoCatalogue::Goods* goods = nullptr;
        // Without a break the last match wins. The pointer outlives the loop, so goods() has to
        // return a lasting list. The condition must pick goods whose demo prices have floating
        // active, which is verified after opening.
        for (const auto& g : DemoCatalogue::goods())
            if (g.type == 2 && (g.id + 11) % 3 == 1)
                goods = &g;
        QVERIFY(goods);
        const Json row = {{"id", goods->id}, {"name", goods->name}, {"type", 2}, {"unit", goods->unit}};
        QVERIFY(open(row, Json(), &demo));
        QVERIFY(!c()->isError());
        QCOMPARE(c()->priceType(), int(Type::Floating));
        QCOMPARE(c()->fixedRows()->size(), goods->skus.size());
        c()->deleteItem(Type::Floating, 2);
        c()->selectPriceType(Type::Tiered);
        c()->changeTierPrice(Type::Tiered, 0, 0, QStringLiteral("7.5"));
        c()->createOrUpdatePrice();
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
        // Drops controller and world, so whatever the second opening shows can come only from the
        // demo service.
        cleanup();
        QVERIFY(open(row, Json(), &demo));
        QCOMPARE(c()->priceType(), int(Type::Tiered));
        // The tier deleted before the save is gone after reloading: the service removes rows sent
        // with the flag instead of returning them.
        QCOMPARE(c()->floatPriceMap.keys().size(), size_t(2));
        QCOMPARE(c()->stairPriceMap.list(0)->front()->item.price_str, QStringLiteral("7.5"));
    }
};

// The Q_OBJECT class is defined in this source file, so its generated moc code has to be included
// below, after the class.
QTEST_MAIN(TestEditGoodsPriceController)
#include "tst_edit_goods_price_controller.moc"
