// The price editor driven as a user would: clicks, typing, Esc and resizes against the fake service.
#include "DemoCatalogue.h"
#include "DemoGoods.h"
#include "DemoKit.h"
#include "constant/Messages.h"
#include "modules/goodsManagement/CatalogueLayout.h"
#include "modules/goodsManagement/goodsIndexPage/bindings/GoodsIndexPageBinding.h"
#include "modules/goodsManagement/goodsIndexPage/views/GoodsIndexPageView.h"
#include "modules/goodsManagement/goodsListPage/bindings/GoodsListPageBinding.h"
#include "modules/goodsManagement/goodsListPage/views/GoodsListPageView.h"
#include "modules/goodsManagement/editGoodsPricePage/bindings/EditGoodsPricePageBinding.h"
#include "modules/goodsManagement/editGoodsPricePage/views/EditGoodsPricePageView.h"
#include "support/DisplayLanguage.h"
#include "support/FieldNotice.h"
#include "support/FocusMarks.h"
#include "support/LeaveQuestionLook.h"
#include "support/NumberEntry.h"
#include "support/ScreenWorld.h"
#include "support/TextFit.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/FocusChain.h"
#include "toolkit/PageFrame.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextField.h"
#include "toolkit/Translations.h"
#include "utils/input/DoubleTapGuard.h"
#include "utils/input/InputFormatters.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QClipboard>
#include <QtTest>

using namespace testsupport;
using toolkit::Navigator;
using Type = EditGoodsPricePageController::PricingType;

namespace {

Json editGoodsPriceOk(const Json& data = Json())
{
    return FakeBackOffice::envelope(200, "ok", data);
}

const char* const kSingle = R"({
  "fixPrice": [{"id": 31, "goodsName": "Flat white", "skuName": "Flat white", "shopId": 11, "goodsSkuId": 601, "type": 1,
                "price": 3.6, "isChecked": 1, "updateTime": 1767225600, "createTime": 1767225600}],
  "floatPrice": [{"id": 32, "goodsName": "Flat white", "shopId": 11, "goodsSkuId": 601, "type": 2, "bNum": 0, "eNum": 10, "price": 3.6, "isChecked": 2},
                 {"id": 33, "goodsName": "Flat white", "shopId": 11, "goodsSkuId": 601, "type": 2, "bNum": 10, "eNum": 20, "price": 3.4, "isChecked": 2},
                 {"id": 34, "goodsName": "Flat white", "shopId": 11, "goodsSkuId": 601, "type": 2, "bNum": 20, "price": 3.2, "isChecked": 2}],
  "stairPrice": [],
  "goodsMinPriceList": [{"goodsSkuName": "Flat white", "bottomPrice": 3, "goodsSkuId": 601}]})";

Json sku(int i, double price)
{
    const char* names[] = {"Small", "Medium", "Large"};
    return Json {{"skuName", names[i]}, {"id", 400 + i}, {"goodsSkuId", 501 + i}, {"price", price}, {"goodsName", "Latte"}};
}

Json variantsAnswer(int active)
{
    auto element = [active](int type, Json bNum, Json eNum, double base) {
        return Json {{"id", type}, {"goodsName", "Latte"}, {"shopId", 11}, {"type", type}, {"bNum", bNum}, {"eNum", eNum},
                     {"isChecked", active == type ? 1 : 2}, {"priceList", Json::array({sku(0, base), sku(1, base + 0.5), sku(2, base + 1)})}};
    };
    Json d = Json::object();
    d["fixPrice"] = Json::array({element(1, Json(), Json(), 3.2)});
    d["floatPrice"] = Json::array({element(2, 0, 12, 3.2), element(2, 12, Json(), 3)});
    d["stairPrice"] = Json::array({element(3, 1, Json(), 3.2), element(3, 24, Json(), 2.9)});
    Json minimums = Json::array();
    for (int i = 0; i < 3; ++i)
        minimums.push_back(Json {{"goodsSkuName", sku(i, 0)["skuName"]}, {"bottomPrice", 2.5 + i * 0.5}, {"goodsSkuId", 501 + i}});
    d["goodsMinPriceList"] = minimums;
    return d;
}

}  // namespace

class TestEditGoodsPrice : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    FakeBackOffice demo;
    std::unique_ptr<ScreenWorld> world;

    EditGoodsPricePageController* c() { return toolkit::Registry::instance().tryFind<EditGoodsPricePageController>(); }

    void openEditor(const Json& row, int width = 430, int height = 800)
    {
        world->window.resize(width, height);
        world->pageHost->resize(width, height);
        const bool wide = width > height;
        toolkit::ScreenAdapter::instance().update(wide ? QSizeF(1194, 834) : QSizeF(375, 812), QSizeF(width, height));
        world->open({blankScreen("/goods-list-page"), screen<EditGoodsPricePageBinding, EditGoodsPricePageView>("/edit-goods-price-page")},
                    QStringLiteral("/goods-list-page"));
        Navigator::instance().toNamed(QStringLiteral("/edit-goods-price-page"), QVariant::fromValue(row));
        QTRY_VERIFY(c());
    }
    void waitForPrices()
    {
        QTRY_VERIFY_WITH_TIMEOUT(c()->isLoaded(), testsupport::waitMs(20000));
        QVERIFY(testsupport::waitForStillness(world->window));  // the page has slid in
    }
    void openSingle(const char* answer = kSingle, int width = 430, int height = 800)
    {
        server.onJson("GET", "/m/app/goods/queryPriceDetail", editGoodsPriceOk(Json::parse(answer)));
        openEditor(Json {{"id", 1004}, {"name", "Flat white"}, {"type", 1}, {"unit", 1}}, width, height);
        waitForPrices();
    }
    void openVariants(int active, int width = 430, int height = 800)
    {
        server.onJson("GET", "/m/app/goods/queryPriceDetail", editGoodsPriceOk(variantsAnswer(active)));
        openEditor(Json {{"id", 1001}, {"name", "Latte"}, {"type", 2}, {"unit", 1}}, width, height);
        waitForPrices();
    }
    toolkit::TextField* field(const char* name, QWidget* within = nullptr)
    {
        for (auto* f : (within ? within : &world->window)->findChildren<toolkit::TextField*>(QString::fromLatin1(name)))
            if (f->isVisible())
                return f;
        return nullptr;
    }
    QWidget* tier(const char* list, int key)
    {
        QWidget* box = world->find(list);
        return box ? box->findChild<QWidget*>(QStringLiteral("tier%1").arg(key)) : nullptr;
    }
    void retype(toolkit::TextField* f, const QString& text)
    {
        QVERIFY(f);
        f->setFocus();
        f->selectAll();
        QTest::keyClick(f, Qt::Key_Backspace);
        QTest::keyClicks(f, text);
    }
    void click(QWidget* w)
    {
        QVERIFY(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
    }
    void save() { click(world->find("savePrice")); }
    // By keys: the field's text replaced by `keys`, then Return on the save action.
    void typeAndSaveByKeys(toolkit::TextField* f, const QString& keys)
    {
        f->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f, Qt::Key_Backspace);
        QTest::keyClicks(f, keys);
        QWidget* saveAction = world->find("savePrice");
        QVERIFY(saveAction);
        saveAction->setFocus(Qt::TabFocusReason);
        QTest::keyClick(saveAction, Qt::Key_Return);
    }
    // The demo service's catalogue on a phone in shop 11, its prices tile chosen: the prices list.
    void openDemoPricesList()
    {
        world = std::make_unique<ScreenWorld>(demo, ownerJson());
        world->useShop();  // shop 11
        world->window.resize(430, 800);
        world->pageHost->resize(430, 800);
        toolkit::ScreenAdapter::instance().update(QSizeF(375, 812), QSizeF(430, 800));
        CatalogueLayout::resetForTests();
        world->open({screen<GoodsIndexPageBinding, GoodsIndexPageView>("/goods-index-page"),
                     screen<GoodsListPageBinding, GoodsListPageView>("/goods-list-page"),
                     screen<EditGoodsPricePageBinding, EditGoodsPricePageView>("/edit-goods-price-page")},
                    QStringLiteral("/goods-index-page"));
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
        QTRY_VERIFY(world->find("goodsIndexTile3"));
        QVERIFY(testsupport::waitForStillness(world->window));
        click(world->find("goodsIndexTile3"));
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
    }
    static bool marked(QWidget* w) { return w && w->property("marked").toBool(); }
    // The widget lies inside the window and the window finds it there.
    bool onScreen(QWidget* w)
    {
        if (!w || !w->isVisible())
            return false;
        const QPoint centre = w->mapTo(&world->window, QPoint(w->width() / 2, w->height() / 2));
        QWidget* hit = world->window.childAt(centre);
        return world->window.rect().contains(centre) && hit && (hit == w || w->isAncestorOf(hit));
    }

private slots:
    void initTestCase()
    {
        Messages::install();
        toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
        QVERIFY(server.start() > 0);
        DemoGoods::install(demo);
        QVERIFY(demo.start() > 0);
    }
    void init()
    {
        toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
        server.clearScripts();
        server.clearRequests();
        server.onJson("POST", "/m/app/goods/editGoodsPrice", editGoodsPriceOk(), 300);
        world = std::make_unique<ScreenWorld>(server, ownerJson());
        world->useShop();
    }
    void cleanup()
    {
        testsupport::waitForRequestsToEnd();  // no late answer of this case lands in the next one
        Navigator::instance().resetForTests();
        toolkit::Registry::instance().resetForTests();
        world.reset();
    }

    // By keys alone: every price field of the active list's tiers is a Tab stop that takes typing,
    // named by the quantity its tier starts at (and its SKU), and no two stops sound alike (name
    // and value, as a reader says them). A
    // tier's SKU prices are unfolded from the keyboard on the way.
    void tierPricesAreTabStopsNamedByTheirTier_data()
    {
        QTest::addColumn<bool>("variants");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("prices");  // price fields in the list's tiers
        QTest::newRow("floating, one SKU") << false << int(Type::Floating) << 3;
        QTest::newRow("tiered, one SKU") << false << int(Type::Tiered) << 2;
        QTest::newRow("floating, several SKUs") << true << int(Type::Floating) << 6;
        QTest::newRow("tiered, several SKUs") << true << int(Type::Tiered) << 6;
    }
    void tierPricesAreTabStopsNamedByTheirTier()
    {
        QFETCH(bool, variants);
        QFETCH(int, type);
        const char* list = type == Type::Floating ? "floatingPriceList" : "ladderPriceList";
        if (variants) {
            openVariants(type);
        } else {
            openSingle();
            click(world->find(QStringLiteral("priceType%1").arg(type).toLatin1().constData()));
            QTRY_VERIFY(tier(list, 0) && tier(list, 0)->isVisible());
            if (type == Type::Tiered) {
                click(world->find(list)->findChild<QWidget*>("addTier"));  // a second tier to tell apart
                QTRY_VERIFY(tier(list, 1) && tier(list, 1)->isVisible());
                retype(field("tierStart", tier(list, 1)), QStringLiteral("24"));
            }
        }
        QWidget* page = Navigator::instance().currentPage();
        QWidget* first = toolkit::firstTabStop(page);
        QVERIFY(first);
        first->setFocus(Qt::TabFocusReason);
        QList<QWidget*> stops;
        QStringList names;
        QStringList heard;
        for (int i = 0; i < 120; ++i) {
            QWidget* w = QApplication::focusWidget();
            QVERIFY(w);
            if (!stops.isEmpty() && w == stops.first())
                break;
            if (w->objectName() == QLatin1String("foldArrow") && !w->property("expanded").toBool()) {
                QTest::keyClick(w, Qt::Key_Space);
                QTRY_VERIFY(w->property("expanded").toBool());
            }
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(w);
            stops << w;
            names << (node ? node->text(QAccessible::Name) : QString());
            // A reader says a field's value after its name.
            heard << (node ? toolkit::spokenJoin({node->text(QAccessible::Name), node->text(QAccessible::Value)}) : QString());
            QTest::keyClick(w, Qt::Key_Tab);
        }
        QStringList faults;
        for (int i = 0; i < names.size(); ++i) {
            if (names[i].trimmed().isEmpty())
                faults << QStringLiteral("stop %1 (%2) has no name").arg(i).arg(stops[i]->objectName());
            else if (heard.indexOf(heard[i]) != i)
                faults << QStringLiteral("stop %1 (%2) sounds like stop %3: \"%4\"").arg(i).arg(stops[i]->objectName()).arg(heard.indexOf(heard[i])).arg(heard[i]);
        }
        int prices = 0;
        for (int key = 0; tier(list, key); ++key) {
            QWidget* t = tier(list, key);
            const QString start = t->findChild<toolkit::TextField*>("tierStart")->text();
            for (auto* price : t->findChildren<toolkit::TextField*>()) {
                if (!price->objectName().startsWith(QLatin1String("tierPrice")) || !price->isVisible())
                    continue;
                ++prices;
                const int at = stops.indexOf(price);
                if (at < 0 || price->isReadOnly())
                    faults << QStringLiteral("%1 of tier %2 is no stop that takes typing").arg(price->objectName()).arg(key);
                else if (!names[at].contains(toolkit::spokenJoin({T("销售数量-egpv"), start})) || !names[at].contains(T("价格-egpv")))
                    faults << QStringLiteral("%1 of tier %2 is named \"%3\"").arg(price->objectName()).arg(key).arg(names[at]);
            }
        }
        QTEST(prices, "prices");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // The first tier's price takes what is typed there from the keyboard.
        auto* price = field("tierPrice0", tier(list, 0));
        QVERIFY(tabUntil(&world->window, [price](QWidget* w) { return w == price; }));
        QTest::keyClick(price, Qt::Key_End);
        QTest::keyClicks(price, QStringLiteral("5"));
        QVERIFY(price->text().endsWith(QLatin1Char('5')));
    }

    void fixedPriceBelowTheMinimumIsRefused()
    {
        openSingle();
        QCOMPARE(world->find<QLabel>("goodsName")->text(), QStringLiteral("Flat white"));
        QVERIFY(onScreen(field("fixedPrice")));
        QVERIFY(!world->find("floatingBody"));
        world->saveScreenshot(QStringLiteral("edit_price_fixed_single"));
        retype(field("fixedPrice"), QStringLiteral("10"));
        QCOMPARE(field("minPrice")->text(), QStringLiteral("10"));
        retype(field("minPrice"), QStringLiteral("12"));
        QVERIFY(marked(field("fixedPrice")));
        QVERIFY(marked(field("minPrice")));
        save();
        QTRY_COMPARE(world->toast(), T("最低价格与固定价格冲突-egpv"));
        QVERIFY(waitUntilQuiet());  // what it set off has run: proves nothing is sent
        QVERIFY(server.requestsTo("/m/app/goods/editGoodsPrice").empty());
        QTRY_VERIFY_WITH_TIMEOUT(!world->overlay->isShowingToast(), testsupport::waitMs(15000));  // the toast has gone
        retype(field("minPrice"), QStringLiteral("10"));
        QVERIFY(!marked(field("fixedPrice")));
        save();
        save();  // a second tap while the request runs
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
        QCOMPARE(server.requestsTo("/m/app/goods/editGoodsPrice").size(), size_t(1));
        QCOMPARE(server.requestsTo("/m/app/goods/editGoodsPrice").front().json()["fixPrice"][0]["price"], Json(10));
    }

    // The refusal's toast leaves the keyboard with the user: the field typed in keeps its focus
    // through the tap on Save, and the corrected minimum typed while the toast shows is saved.
    void keysTypedDuringAToastReachTheField()
    {
        openSingle();
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
        retype(field("fixedPrice"), QStringLiteral("10"));
        retype(field("minPrice"), QStringLiteral("12"));
        save();
        QTRY_COMPARE(world->toast(), T("最低价格与固定价格冲突-egpv"));
        QCOMPARE(QApplication::focusWidget(), field("minPrice"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9.5"));
        QCOMPARE(world->toast(), T("最低价格与固定价格冲突-egpv"));  // typed while the toast shows
        QCOMPARE(field("minPrice")->text(), QStringLiteral("9.5"));
        QVERIFY(!marked(field("minPrice")));

        QTRY_VERIFY_WITH_TIMEOUT(!world->overlay->isShowingToast(), testsupport::waitMs(15000));
        save();
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
        const auto saved = server.requestsTo("/m/app/goods/editGoodsPrice");
        QCOMPARE(saved.size(), size_t(1));
        QCOMPARE(saved.front().json()["skuPriceList"][0]["bottomPrice"], Json(9.5));
    }

    // Saved with Return on the save action, a refused save gives the keyboard to the field its
    // toast is about, which a screen reader hears described by the toast until it is edited: the
    // fixed price below its minimum, or the start of the floating tier out of order.
    void refusalByReturnTakesTheKeyboard_data()
    {
        QTest::addColumn<bool>("floating");
        QTest::newRow("fixed price below the minimum") << false;
        QTest::newRow("floating tier out of order") << true;
    }
    void refusalByReturnTakesTheKeyboard()
    {
        QFETCH(bool, floating);
        openSingle();
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
        QString toast;
        toolkit::TextField* refused = nullptr;
        if (floating) {
            click(world->find("priceType2"));
            QTRY_VERIFY(world->find("floatingBody"));
            retype(field("tierStart", tier("floatingPriceList", 1)), QStringLiteral("12"));
            retype(field("tierStart", tier("floatingPriceList", 2)), QStringLiteral("10"));
            toast = T("浮动价格数据异常-egpv");
            refused = field("tierStart", tier("floatingPriceList", 2));
        } else {
            retype(field("fixedPrice"), QStringLiteral("10"));
            retype(field("minPrice"), QStringLiteral("12"));
            toast = T("最低价格与固定价格冲突-egpv");
            refused = field("fixedPrice");
        }
        QWidget* saveAction = world->find("savePrice");
        QVERIFY(saveAction);
        saveAction->setFocus(Qt::TabFocusReason);
        QTest::keyClick(saveAction, Qt::Key_Return);
        QTRY_COMPARE(world->toast(), toast);
        QVERIFY(marked(refused));
        QCOMPARE(QApplication::focusWidget(), refused);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(refused);
        QCOMPARE(node->text(QAccessible::Description), toast);
        QTest::keyClicks(refused, QStringLiteral("5"));
        QVERIFY(node->text(QAccessible::Description) != toast);
        QVERIFY(server.requestsTo("/m/app/goods/editGoodsPrice").empty());
    }

    void priceFieldTakesAmountsOnly_data()
    {
        QTest::addColumn<QString>("typed");  // put in at once over the whole field, as a paste
        QTest::addColumn<QString>("shown");
        QTest::newRow("seven digits and two decimals") << "1234567.89" << "1234567.89";
        QTest::newRow("eighth digit") << "12345678" << "7";
        QTest::newRow("third decimal") << "1.234" << "7";
        QTest::newRow("second point") << "1.2.3" << "7";
        QTest::newRow("letter") << "1a2" << "7";
        // One key's worth put in is read as typed: a lone point stays for the digits after it.
        QTest::newRow("lone point") << "." << ".";
        QTest::newRow("two zeros") << "00" << "7";
        QTest::newRow("half") << "0.5" << "0.5";
        QTest::newRow("point first") << ".5" << ".5";
        QTest::newRow("empty") << "" << "";
    }
    void priceFieldTakesAmountsOnly()
    {
        QFETCH(QString, typed);
        openSingle();
        retype(field("fixedPrice"), QStringLiteral("7"));
        field("fixedPrice")->selectAll();
        if (typed.isEmpty())
            QTest::keyClick(field("fixedPrice"), Qt::Key_Delete);
        else
            field("fixedPrice")->insert(typed);
        QTEST(field("fixedPrice")->text(), "shown");
        QTEST(c()->fixedRows()->front()->item.price_str, "shown");
        // The single SKU's minimum follows the fixed price.
        QTEST(field("minPrice")->text(), "shown");
    }

    void minimumAboveTheFixedPriceMarksBoth()
    {
        openSingle();
        retype(field("fixedPrice"), QStringLiteral("12.5"));
        QCOMPARE(field("minPrice")->text(), QStringLiteral("12.5"));
        QVERIFY(!marked(field("fixedPrice")) && !marked(field("minPrice")));
        retype(field("minPrice"), QStringLiteral("13"));
        QVERIFY(marked(field("fixedPrice")) && marked(field("minPrice")));
        retype(field("minPrice"), QStringLiteral("12"));
        QVERIFY(!marked(field("fixedPrice")) && !marked(field("minPrice")));
    }

    void resizeWhileTypingKeepsTextAndFocus()
    {
        openSingle();
        toolkit::TextField* f = field("minPrice");
        retype(f, QStringLiteral("3.2"));
        QTest::keyClick(f, Qt::Key_Left);
        QTRY_VERIFY(f->hasFocus());
        world->window.resize(440, 780);
        world->pageHost->resize(440, 780);
        Navigator::instance().rebuildAll();
        QTRY_VERIFY(field("minPrice") && field("minPrice") != f);
        toolkit::TextField* rebuilt = field("minPrice");
        QCOMPARE(rebuilt->text(), QStringLiteral("3.2"));
        QTRY_VERIFY(rebuilt->hasFocus());
        QCOMPARE(rebuilt->cursorPosition(), 2);
        QTest::keyClicks(rebuilt, QStringLiteral("5"));
        QCOMPARE(c()->minimumRows()->front()->item.price_str, QStringLiteral("3.52"));
    }

    // A price that keeps a thousands separator as typed stays marked when the window turns
    // between the phone and the wide layout (the page is built anew): the mark and the reason are
    // drawn in and under the rebuilt field, and Save sends nothing but moves the keyboard to it,
    // until the user corrects it.
    void resizeKeepsARefusedPriceMarked_data()
    {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::newRow("phone to wide") << QSize(430, 800) << QSize(1200, 800);
        QTest::newRow("wide to phone") << QSize(1200, 800) << QSize(430, 800);
    }
    void resizeKeepsARefusedPriceMarked()
    {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        openSingle(kSingle, from.width(), from.height());
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
        toolkit::TextField* f = field("fixedPrice");
        retype(f, QStringLiteral("1,"));  // the thousands separator: kept as typed, the field marked
        QCOMPARE(f->text(), QStringLiteral("1,"));
        const QString why = T("小数点请用“.”：2.5");
        QCOMPARE(f->notice(), why);

        world->window.resize(to);
        world->pageHost->resize(to);
        toolkit::ScreenAdapter::instance().update(to.width() > to.height() ? QSizeF(1194, 834) : QSizeF(375, 812), QSizeF(to));
        Navigator::instance().rebuildAll();
        QTRY_VERIFY(field("fixedPrice") && field("fixedPrice") != f);
        QVERIFY(waitForStillness(world->window));
        toolkit::TextField* rebuilt = field("fixedPrice");
        QCOMPARE(rebuilt->text(), QStringLiteral("1,"));
        QVERIFY(rebuilt->typingRefused());
        QCOMPARE(rebuilt->notice(), why);
        const QString fault = fieldNoticeFault(rebuilt, &world->window);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));

        save();
        QTRY_COMPARE(QApplication::focusWidget(), rebuilt);
        QCOMPARE(world->toast(), T("标红的输入框里的内容不是数字或已被截短，请先更正"));
        QVERIFY(waitUntilQuiet());  // what it set off has run: proves nothing is sent
        QVERIFY(server.requestsTo("/m/app/goods/editGoodsPrice").empty());

        // A digit typed next goes in beside the mark: still no number, still held.
        rebuilt->setFocus();
        QTest::keyClick(rebuilt, Qt::Key_End);
        QTest::keyClicks(rebuilt, QStringLiteral("0"));
        QCOMPARE(rebuilt->text(), QStringLiteral("1,0"));
        QVERIFY(rebuilt->typingRefused());
        QTest::keyClick(rebuilt, Qt::Key_Left);
        QTest::keyClick(rebuilt, Qt::Key_Backspace);
        QCOMPARE(rebuilt->text(), QStringLiteral("10"));
        QVERIFY(!rebuilt->typingRefused());
        QTRY_VERIFY_WITH_TIMEOUT(!world->overlay->isShowingToast(), testsupport::waitMs(15000));
        save();
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
        QCOMPARE(server.requestsTo("/m/app/goods/editGoodsPrice").front().json()["fixPrice"][0]["price"], Json(10));
    }

    // The price kinds are radio choices to a screen reader, the active one checked, though the
    // screen keeps them exclusive itself.
    void priceKindsReadAsRadioChoices()
    {
        openSingle();
        QList<QAccessibleInterface*> kinds;
        for (const char* name : {"priceType1", "priceType2", "priceType3"}) {
            QVERIFY2(world->find(name), name);
            kinds << QAccessible::queryAccessibleInterface(world->find(name));
        }
        for (QAccessibleInterface* kind : kinds) {
            QCOMPARE(kind->role(), QAccessible::RadioButton);
            QVERIFY(!kind->text(QAccessible::Name).isEmpty());
            QVERIFY(kind->state().checkable);
        }
        QVERIFY(kinds[0]->state().checked);
        QVERIFY(!kinds[1]->state().checked);
        click(world->find("priceType2"));
        QTRY_VERIFY(world->find("floatingBody"));
        QVERIFY(kinds[1]->state().checked);
        QVERIFY(!kinds[0]->state().checked);
        QVERIFY(!kinds[2]->state().checked);
    }

    void floatingTiersFollowTheUser()
    {
        openSingle();
        click(world->find("priceType2"));
        QTRY_VERIFY(world->find("floatingBody"));
        QVERIFY(!world->find("fixedPriceBody"));
        world->saveScreenshot(QStringLiteral("edit_price_floating_single"));
        // The first tier's start is fixed and it cannot be deleted.
        QVERIFY(field("tierStart", tier("floatingPriceList", 0))->isReadOnly());
        QVERIFY(!tier("floatingPriceList", 0)->findChild<QWidget*>("deleteTier")->isVisible());
        QVERIFY(field("tierEnd", tier("floatingPriceList", 0))->isReadOnly());
        retype(field("tierStart", tier("floatingPriceList", 1)), QStringLiteral("12"));
        QCOMPARE(field("tierEnd", tier("floatingPriceList", 0))->text(), QStringLiteral("12"));
        retype(field("tierStart", tier("floatingPriceList", 2)), QStringLiteral("10"));
        QCOMPARE(field("tierEnd", tier("floatingPriceList", 1))->text(), QStringLiteral("10"));
        QVERIFY(marked(field("tierStart", tier("floatingPriceList", 2))));
        save();
        QTRY_COMPARE(world->toast(), T("浮动价格数据异常-egpv"));
        // Deleting the middle tier hands its end to the first one and clears the fault.
        click(tier("floatingPriceList", 1)->findChild<QWidget*>("deleteTier"));
        QTRY_VERIFY(!tier("floatingPriceList", 1)->isVisible());
        QCOMPARE(field("tierEnd", tier("floatingPriceList", 0))->text(), QStringLiteral("10"));
        QVERIFY(!marked(field("tierStart", tier("floatingPriceList", 2))));
        // A new tier is added at the end; its start is typed like the others.
        click(world->find("addTier"));
        QTRY_VERIFY(tier("floatingPriceList", 3));
        QVERIFY(onScreen(field("tierPrice0", tier("floatingPriceList", 3))) || tier("floatingPriceList", 3)->isVisible());
        QCOMPARE(field("tierStart", tier("floatingPriceList", 3))->text(), QStringLiteral("0"));
    }

    void quantityFieldsFollowTheUnit_data()
    {
        QTest::addColumn<long long>("unit");
        QTest::addColumn<long long>("goodsType");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("count: six digits") << 1LL << 1LL << "1234567" << "123456";
        // A point stays, shown as its lookalike and marked: never 2 or 25.
        QTest::newRow("count: a point stays") << 1LL << 1LL << "2.5" << QString(QStringLiteral("2") + QChar(0x2024) + QStringLiteral("5"));
        QTest::newRow("count: no letter") << 1LL << 1LL << "1x" << "1";
        QTest::newRow("weight: decimals") << 2LL << 1LL << "2.5" << "2.5";
        QTest::newRow("weight: third decimal") << 2LL << 1LL << "2.555" << "2.55";
        QTest::newRow("several SKUs, tiered: any length") << 1LL << 2LL << "123456789" << "123456789";
    }
    void quantityFieldsFollowTheUnit()
    {
        QFETCH(long long, unit);
        QFETCH(long long, goodsType);
        QFETCH(QString, typed);
        server.onJson("GET", "/m/app/goods/queryPriceDetail", editGoodsPriceOk(goodsType == 2 ? variantsAnswer(3) : Json::parse(kSingle)));
        openEditor(Json {{"id", 1004}, {"name", "Beans"}, {"type", goodsType}, {"unit", unit}});
        waitForPrices();
        if (goodsType != 2) {
            click(world->find("priceType3"));
            QTRY_VERIFY(world->find("ladderBody"));
            click(world->find("addTier"));
            QTRY_VERIFY(tier("ladderPriceList", 1));
        }
        retype(field("tierStart", tier("ladderPriceList", 1)), typed);
        QTEST(field("tierStart", tier("ladderPriceList", 1))->text(), "shown");
    }

    // A tier's sales quantity of goods sold by the piece takes whole numbers: "7.5" or "7,5" typed
    // stays as typed, the field marked as taking whole numbers only and the save held (never 7
    // or 75), and pasted leaves the start as it was, each with its reason at the field; a tier
    // price typed with a comma is the price meant. In English, German and Arabic, up to the body
    // sent. `number` is the start saved once the field holds a number.
    void tierNumbersReadAsMeant_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("number");
        for (const char* language : {"en", "de", "ar"}) {
            const auto row = [language](const char* name) -> QTestData& { return QTest::addRow("%s %s", language, name) << QString::fromLatin1(language); };
            // Each language's own decimal mark; its other mark is a thousands separator, refused as such.
            const bool german = QLatin1String(language) == QLatin1String("de");
            const QString point = german ? QStringLiteral(",") : QStringLiteral(".");
            const QString grouping = german ? QStringLiteral(".") : QStringLiteral(",");
            const QString pointed = QStringLiteral("7") + point + QStringLiteral("5");
            const QString grouped = QStringLiteral("7") + grouping + QStringLiteral("5");
            // A "." typed there shows as its lookalike: a "." in a whole number is one the service gave.
            const auto asShown = [](QString typed) { return typed.replace(QLatin1Char('.'), QChar(0x2024)); };
            row("typed 7 point 5") << "typed" << pointed << asShown(pointed) << "只能输入整数" << "7";
            row("typed 7 grouping 5") << "typed" << grouped << asShown(grouped) << "只能输入整数" << "75";
            row("pasted 7 point 5") << "pasted" << pointed << "5" << "只能输入整数" << "5";
            row("Arabic digits") << "typed" << QString::fromUtf8("١٢") << "12" << "" << "12";
            row("pasted with a line end") << "pasted" << "12\n" << "12" << "" << "12";
        }
    }
    void tierNumbersReadAsMeant()
    {
        QFETCH(QString, language);
        QFETCH(QString, mode);
        QFETCH(QString, input);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        QFETCH(QString, number);
        toolkit::Translations::instance().setLocale(QLocale(language));
        openSingle();
        click(world->find("priceType3"));
        QTRY_VERIFY(world->find("ladderBody"));
        click(world->find("addTier"));
        QTRY_VERIFY(tier("ladderPriceList", 1));
        toolkit::TextField* start = field("tierStart", tier("ladderPriceList", 1));
        retype(start, QStringLiteral("5"));
        replaceNumber(start, input, mode == QLatin1String("pasted"));
        QCOMPARE(start->text(), shown);
        QCOMPARE(start->notice(), message.isEmpty() ? QString() : tr_(message));
        if (start->typingRefused()) {
            // The field holds no whole number: the save sends nothing until it is changed.
            save();
            QTRY_COMPARE(world->toast(), T("标红的输入框里的内容不是数字或已被截短，请先更正"));
            QVERIFY(waitUntilQuiet());
            QCOMPARE(server.requestsTo("/m/app/goods/editGoodsPrice").size(), size_t(0));
            QVERIFY(start->hasFocus());
            retype(start, number);
            QVERIFY(!start->typingRefused());
        }
        retype(field("tierPrice0", tier("ladderPriceList", 1)), NumberInput::marks().decimal.contains(u',') ? QStringLiteral("2,5") : QStringLiteral("2.5"));
        // Shown with the language's own mark ("2,5" in German, "2٫5" in Arabic), read as 2.5.
        QCOMPARE(field("tierPrice0", tier("ladderPriceList", 1))->text(), QStringLiteral("2") + NumberInput::marks().decimal.left(1) + QStringLiteral("5"));
        QCOMPARE(field("tierPrice0", tier("ladderPriceList", 1))->storedText(), QStringLiteral("2.5"));
        save();
        QTRY_COMPARE(server.requestsTo("/m/app/goods/editGoodsPrice").size(), size_t(1));
        bool found = false;
        const Json body = server.requestsTo("/m/app/goods/editGoodsPrice").front().json();
        for (const Json& o : body["stairPrice"]) {
            if (o["bNum"].is_number() && o["bNum"].get<double>() == number.toDouble()) {
                QCOMPARE(o["price"].get<double>(), 2.5);
                found = true;
            }
        }
        QVERIFY2(found, qPrintable(QString::fromStdString(body["stairPrice"].dump())));
        toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
    }

    void variantsOpenFolded()
    {
        openVariants(1);
        QVERIFY(world->find("fixedFold"));
        QVERIFY(!world->find("fixedLines"));
        QVERIFY(!world->find("minLines"));
        world->saveScreenshot(QStringLiteral("edit_price_fixed_variants_folded"));
        click(world->find("fixedFold"));
        QTRY_VERIFY(world->find("fixedLines"));
        QVERIFY(!world->find("minLines"));
        QVERIFY(world->find("fixedFold")->property("expanded").toBool());
        retype(field("fixedPrice2"), QStringLiteral("5"));
        click(world->find("minFold"));
        QTRY_VERIFY(world->find("minLines"));
        QCOMPARE(field("minPrice2")->text(), QStringLiteral("5"));
        QCOMPARE(field("minPrice1")->text(), QStringLiteral("3.0"));  // as the service wrote it
        retype(field("minPrice2"), QStringLiteral("6"));
        QVERIFY(marked(field("fixedPrice2")) && marked(field("minPrice2")));
        QVERIFY(!marked(field("fixedPrice1")));
        world->saveScreenshot(QStringLiteral("edit_price_fixed_variants"));
    }

    // A variant's price folded away while it keeps a typed thousands separator is no number: the
    // save sends nothing (never the price as 0), unfolds the prices and says why.
    void foldedPriceKeptBackHoldsTheSave()
    {
        openVariants(1);
        click(world->find("fixedFold"));
        QTRY_VERIFY(world->find("fixedLines"));
        retype(field("fixedPrice1"), QStringLiteral("2,5"));
        QCOMPARE(field("fixedPrice1")->text(), QStringLiteral("2,5"));
        QVERIFY(field("fixedPrice1")->typingRefused());
        click(world->find("fixedFold"));
        QTRY_VERIFY(!world->find("fixedLines"));
        save();
        QTRY_COMPARE(world->toast(), T("标红的输入框里的内容不是数字或已被截短，请先更正"));
        QVERIFY(waitUntilQuiet());  // what it set off has run: proves nothing is sent
        QVERIFY(server.requestsTo("/m/app/goods/editGoodsPrice").empty());
        QTRY_VERIFY(world->find("fixedLines"));
        QCOMPARE(field("fixedPrice1")->text(), QStringLiteral("2,5"));
        QVERIFY(field("fixedPrice1")->typingRefused());
    }

    void variantTiersFoldOneByOne()
    {
        openVariants(3);
        QVERIFY(world->find("ladderBody"));
        QVERIFY(!world->find("tierLines"));
        click(tier("ladderPriceList", 1)->findChild<QWidget*>("foldArrow"));
        QTRY_VERIFY(tier("ladderPriceList", 1)->findChild<QWidget*>("tierLines")->isVisible());
        QVERIFY(!tier("ladderPriceList", 0)->findChild<QWidget*>("tierLines")->isVisible());
        retype(field("tierPrice1", tier("ladderPriceList", 1)), QStringLiteral("2.75"));
        QCOMPARE(c()->stairPriceMap.list(1)->at(1)->item.price_str, QStringLiteral("2.75"));
        QCOMPARE(c()->stairPriceMap.list(1)->at(0)->item.price_str, QStringLiteral("2.9"));
        world->saveScreenshot(QStringLiteral("edit_price_tiered_variants"));
    }

    void markerTapsAddOneTier()
    {
        Json answer = Json::parse(kSingle);
        answer["fixPrice"][0]["isChecked"] = 2;
        answer["floatPrice"] = Json::array();
        server.onJson("GET", "/m/app/goods/queryPriceDetail", editGoodsPriceOk(answer));
        openEditor(Json {{"id", 1004}, {"name", "Flat white"}, {"type", 1}, {"unit", 1}});
        waitForPrices();
        // No type active: three headers, nothing selected.
        for (const char* marker : {"priceType1", "priceType2", "priceType3"})
            QVERIFY(!world->find<QAbstractButton>(marker)->isChecked());
        QVERIFY(!world->find("fixedPriceBody") && !world->find("floatingBody") && !world->find("ladderBody"));
        click(world->find("priceType2"));
        click(world->find("priceType2"));
        QTRY_VERIFY(world->find("floatingBody"));
        QVERIFY(world->find<QAbstractButton>("priceType2")->isChecked());
        QCOMPARE(c()->floatPriceMap.keys(), std::vector<int>({0}));
        click(world->find("priceType1"));
        QTRY_VERIFY(world->find("fixedPriceBody"));
        QVERIFY(!world->find("floatingBody"));
        QVERIFY(!world->find<QAbstractButton>("priceType2")->isChecked());
    }

    // Goods of one SKU with no floating prices yet, chosen floating from the keyboard (an arrow
    // from the fixed price's marker, then Return): the first tier comes up under its marker, and
    // Tab goes down the page as it is seen, through the new tier's price to its Add button, and
    // on past the tiered price's marker, which is no stop of its own.
    void newFloatingTierTabsDownThePage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("Arabic") << "ar";
    }
    void newFloatingTierTabsDownThePage()
    {
        QFETCH(QString, language);
        QVERIFY(useDisplayLanguage(language));
        const auto english = qScopeGuard([] { useDisplayLanguage(QStringLiteral("en")); qApp->setLayoutDirection(Qt::LeftToRight); });
        Json answer = Json::parse(kSingle);
        answer["floatPrice"] = Json::array();
        server.onJson("GET", "/m/app/goods/queryPriceDetail", editGoodsPriceOk(answer));
        openEditor(Json {{"id", 1005}, {"name", "Cappuccino"}, {"type", 1}, {"unit", 1}}, 1000, 620);
        waitForPrices();
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
        QWidget* fixed = world->find("priceType1");
        QWidget* floating = world->find("priceType2");
        QWidget* tiered = world->find("priceType3");
        QVERIFY(fixed && floating && tiered);
        toolkit::firstTabStop(Navigator::instance().currentPage())->setFocus(Qt::TabFocusReason);
        QVERIFY(tabUntil(&world->window, [fixed](QWidget* w) { return w == fixed; }));
        QTest::keyClick(fixed, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), floating);
        QTest::keyClick(floating, Qt::Key_Return);
        QTRY_VERIFY(tier("floatingPriceList", 0) && tier("floatingPriceList", 0)->isVisible());
        QCOMPARE(QApplication::focusWidget(), floating);

        QWidget* price = field("tierPrice0", tier("floatingPriceList", 0));
        QWidget* add = world->find("floatingPriceList")->findChild<QWidget*>("addTier");
        QVERIFY(price && add);
        QList<QWidget*> stops;
        QVERIFY(tabUntil(&world->window, [&stops, add](QWidget* w) {
            stops << w;
            return w == add;
        }, 12));
        QVERIFY(stops.contains(price));
        QTest::keyClick(add, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != tiered && QApplication::focusWidget() != fixed);
        // Positions on the page, which scrolls as the keyboard goes down it.
        QWidget* page = world->find("floatingPriceList")->parentWidget();
        QStringList order;
        for (QWidget* stop : stops)
            order << QStringLiteral("%1 at %2").arg(stop->objectName()).arg(stop->mapTo(page, QPoint()).y());
        for (int i = 1; i < stops.size(); ++i)
            QVERIFY2(stops[i]->mapTo(page, QPoint()).y() > stops[i - 1]->mapTo(page, QPoint()).y(), qPrintable(order.join(QStringLiteral(", "))));
    }

    // Add pressed from the keyboard, at the foot of a short window after the user paged the form
    // on: the new tier's start takes the keyboard, whole in sight, and what is typed next is that
    // tier's start, up to the body sent.
    void addedTierTakesTheKeyboard_data()
    {
        QTest::addColumn<bool>("variants");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("floating, one SKU, Space") << false << int(Type::Floating) << int(Qt::Key_Space) << int(Qt::NoModifier);
        QTest::newRow("tiered, one SKU, Return") << false << int(Type::Tiered) << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("floating, several SKUs, Return") << true << int(Type::Floating) << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("tiered, several SKUs, keypad Enter") << true << int(Type::Tiered) << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void addedTierTakesTheKeyboard()
    {
        QFETCH(bool, variants);
        QFETCH(int, type);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        const char* list = type == Type::Floating ? "floatingPriceList" : "ladderPriceList";
        if (variants) {
            openVariants(type, 430, 520);
        } else {
            openSingle(kSingle, 430, 520);
            click(world->find(QStringLiteral("priceType%1").arg(type).toLatin1().constData()));
            QTRY_VERIFY(tier(list, 0) && tier(list, 0)->isVisible());
        }
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
        int made = 0;
        while (tier(list, made))
            ++made;
        QWidget* add = world->find(list)->findChild<QWidget*>("addTier");
        toolkit::firstTabStop(Navigator::instance().currentPage())->setFocus(Qt::TabFocusReason);
        QVERIFY(tabUntil(&world->window, [add](QWidget* w) { return w == add; }));
        // The user pages the form on: from here the view scrolls only as the keyboard moves.
        QTest::keyClick(add, Qt::Key_PageDown);
        QCOMPARE(QApplication::focusWidget(), add);
        QTest::keyClick(add, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        QTRY_VERIFY(tier(list, made) && tier(list, made)->isVisible());
        toolkit::TextField* start = field("tierStart", tier(list, made));
        QVERIFY(start);
        QTRY_COMPARE(QApplication::focusWidget(), start);
        // Whole in sight with its ring's room, once the page has settled.
        auto* scroll = world->find<QAbstractScrollArea>("editPriceScroll");
        QVERIFY(scroll);
        const auto inSight = [start, scroll] {
            const QRect place(start->mapTo(scroll->viewport(), QPoint(0, 0)), start->size());
            return scroll->viewport()->rect().contains(place);
        };
        QVERIFY(testsupport::waitForStillness(world->window));
        QTRY_VERIFY2(inSight(), qPrintable(QStringLiteral("start at %1 in a view %2 high")
                                               .arg(start->mapTo(scroll->viewport(), QPoint(0, 0)).y())
                                               .arg(scroll->viewport()->height())));
        QVERIFY(onScreen(start));
        world->saveScreenshot(QStringLiteral("edit_price_added_tier"));

        // Typed straight away, the quantity replaces the new tier's 0.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("30"));
        QCOMPARE(start->text(), QStringLiteral("30"));
        save();
        QTRY_COMPARE(server.requestsTo("/m/app/goods/editGoodsPrice").size(), size_t(1));
        const Json body = server.requestsTo("/m/app/goods/editGoodsPrice").front().json();
        const char* sent = type == Type::Floating ? "floatPrice" : "stairPrice";
        std::function<bool(const Json&)> startsAt30 = [&startsAt30](const Json& v) {
            if (v.is_object() && v.contains("bNum") && v["bNum"].is_number() && v["bNum"].get<double>() == 30)
                return true;
            if (v.is_structured())
                for (const Json& inner : v)
                    if (startsAt30(inner))
                        return true;
            return false;
        };
        QVERIFY2(startsAt30(body[sent]), qPrintable(QString::fromStdString(body[sent].dump())));
    }

    // The three pricing types are one Tab stop, entered at the active one; the arrows (Left and
    // Right mirrored in Arabic, going round at the ends) move the keys among them and choose
    // nothing, since choosing tiered pricing adds a first tier that a save would send: what Save
    // sends is what the loaded prices were. Space then chooses the type the keys are on.
    void priceTypesAreOneTabStop_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QList<int>>("keys");  // from the fixed price's marker to the tiered one's
        QTest::addColumn<bool>("chooses");     // Space there, else Save at once
        QTest::newRow("down twice, saved") << "en" << QList<int> {Qt::Key_Down, Qt::Key_Down} << false;
        QTest::newRow("up goes round, saved") << "en" << QList<int> {Qt::Key_Up} << false;
        QTest::newRow("right, end, home, end, then Space") << "en" << QList<int> {Qt::Key_Right, Qt::Key_End, Qt::Key_Home, Qt::Key_End} << true;
        QTest::newRow("Arabic: left twice, then Space") << "ar" << QList<int> {Qt::Key_Left, Qt::Key_Left} << true;
        QTest::newRow("Arabic: right goes round, saved") << "ar" << QList<int> {Qt::Key_Right} << false;
    }
    void priceTypesAreOneTabStop()
    {
        QFETCH(QString, language);
        QFETCH(QList<int>, keys);
        QFETCH(bool, chooses);
        QVERIFY(useDisplayLanguage(language));
        const auto english = qScopeGuard([] { useDisplayLanguage(QStringLiteral("en")); qApp->setLayoutDirection(Qt::LeftToRight); });
        openSingle();
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
        QWidget* page = Navigator::instance().currentPage();
        const QList<QWidget*> types {world->find("priceType1"), world->find("priceType2"), world->find("priceType3")};
        QVERIFY(!types.contains(nullptr));
        const auto typeStops = [page, &types] {
            QList<QWidget*> out;
            for (QWidget* stop : toolkit::tabStops(page))
                if (types.contains(stop))
                    out << stop;
            return out;
        };
        QCOMPARE(typeStops(), QList<QWidget*> {types[0]});
        toolkit::firstTabStop(page)->setFocus(Qt::TabFocusReason);
        QVERIFY(tabUntil(&world->window, [&types](QWidget* w) { return types.contains(w); }));
        QCOMPARE(QApplication::focusWidget(), types[0]);

        for (int key : keys) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            QVERIFY(types.contains(QApplication::focusWidget()));
            QCOMPARE(c()->priceType(), int(Type::Fixed));
        }
        QCOMPARE(QApplication::focusWidget(), types[2]);
        QCOMPARE(typeStops(), QList<QWidget*> {types[2]});
        QVERIFY(!world->find("ladderBody") && !world->find("floatingBody"));
        QVERIFY(world->find("fixedPriceBody"));
        QAccessibleInterface* tiered = QAccessible::queryAccessibleInterface(types[2]);
        QVERIFY(tiered && tiered->state().focused && !tiered->state().checked);
        QVERIFY(QAccessible::queryAccessibleInterface(types[0])->state().checked);

        if (chooses) {
            QTest::keyClick(types[2], Qt::Key_Space);
            QTRY_VERIFY(world->find("ladderBody"));
            QCOMPARE(c()->priceType(), int(Type::Tiered));
            QVERIFY(tiered->state().checked);
            QTRY_VERIFY(tier("ladderPriceList", 0) && tier("ladderPriceList", 0)->isVisible());
            retype(field("tierPrice0", tier("ladderPriceList", 0)), QStringLiteral("2.5"));
        }
        // The keys leave the types for the save action: Tab comes back to the type in force.
        QWidget* saveAction = world->find("savePrice");
        QVERIFY(saveAction);
        saveAction->setFocus(Qt::TabFocusReason);
        QCOMPARE(typeStops(), QList<QWidget*> {types[chooses ? 2 : 0]});
        QTest::keyClick(saveAction, Qt::Key_Return);
        QTRY_COMPARE(server.requestsTo("/m/app/goods/editGoodsPrice").size(), size_t(1));
        const Json body = server.requestsTo("/m/app/goods/editGoodsPrice").front().json();
        const auto summary = [&body](const char* kind) {
            QStringList out;
            for (const Json& o : body[kind])
                out << QStringLiteral("%1 from %2 at %3%4")
                           .arg(o["type"].get<int>())
                           .arg(QString::fromStdString(o["bNum"].dump()), QString::fromStdString(o["price"].dump()),
                                o["isChecked"].get<int>() == 1 ? QStringLiteral(", active") : QString());
            return out;
        };
        QCOMPARE(summary("fixPrice"), QStringList {chooses ? QStringLiteral("1 from null at 3.6") : QStringLiteral("1 from null at 3.6, active")});
        QCOMPARE(summary("floatPrice"), (QStringList {QStringLiteral("2 from 0 at 3.6"), QStringLiteral("2 from 10 at 3.4"),
                                                      QStringLiteral("2 from 20 at 3.2")}));
        QCOMPARE(summary("stairPrice"), chooses ? QStringList {QStringLiteral("3 from 1 at 2.5, active")} : QStringList());
    }

    void leavingAsksFirst()
    {
        openSingle();
        retype(field("fixedPrice"), QStringLiteral("9"));
        QTest::keyClick(&world->window, Qt::Key_Escape);
        QTRY_VERIFY(Navigator::instance().isPopupOpen());
        QCOMPARE(world->find<QLabel>("dialogTitle")->text(), T("未保存的更改"));
        QTest::mouseClick(world->find("popupBarrier"), Qt::LeftButton, {}, QPoint(3, 3));
        QTRY_VERIFY(!Navigator::instance().isPopupOpen());
        QCOMPARE(world->route(), QStringLiteral("/edit-goods-price-page"));
        Navigator::instance().escape();
        QTRY_VERIFY(world->find("dialogCancel"));
        QCOMPARE(world->find<QPushButton>("dialogCancel")->text(), T("继续编辑"));
        click(world->find("dialogCancel"));
        QTRY_VERIFY(!Navigator::instance().isPopupOpen());
        QCOMPARE(field("fixedPrice")->text(), QStringLiteral("9"));
        Navigator::instance().escape();
        QTRY_VERIFY(world->find("dialogConfirm"));
        click(world->find("dialogConfirm"));
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
        QVERIFY(server.requestsTo("/m/app/goods/editGoodsPrice").empty());
    }

    // The question does not weigh what was changed: Back right after opening asks too, and its
    // discard button closes the page without a save.
    void leavingUntouchedAsksToo()
    {
        openSingle();
        QTest::keyClick(&world->window, Qt::Key_Escape);
        QTRY_VERIFY(Navigator::instance().isPopupOpen());
        QCOMPARE(world->find<QLabel>("dialogTitle")->text(), T("未保存的更改"));
        QTRY_VERIFY(world->find("dialogConfirm"));
        click(world->find("dialogConfirm"));
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
        QVERIFY(server.requestsTo("/m/app/goods/editGoodsPrice").empty());
    }

    // The question as drawn on a phone and in a wide window: text buttons in the brand blue at its
    // lower right. The wide top bar's back arrow asks only when the tap guard admits it; the
    // phone's back button always asks. Each of the question's buttons acts only when the guard
    // admits the tap.
    void leaveQuestionLooksAndGuards_data() { addLeaveQuestionWindows(); }
    void leaveQuestionLooksAndGuards()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        const bool landscape = width > height;
        openSingle(kSingle, width, height);
        QWidget* back = landscape ? world->find("editPriceBack")
                                  : static_cast<QWidget*>(world->window.findChild<toolkit::PageFrame*>()->leadingButton());
        QVERIFY(back && back->isVisible());
        // The taps' own clock.
        DoubleTapGuard::clockMs() = [w = world.get()] { return w->now; };
        tapRightAfterAGuardedTap(world->now, back);
        if (landscape) {
            QVERIFY(waitUntilQuiet());  // what the tap set off has run
            QVERIFY(!Navigator::instance().isPopupOpen());
            world->now += 300;
            click(back);
        }
        QTRY_VERIFY(Navigator::instance().isPopupOpen());
        QVERIFY(waitForStillness(world->window));
        QCOMPARE(world->find<QLabel>("dialogTitle")->text(), T("未保存的更改"));
        QCOMPARE(world->find<QLabel>("dialogContent")->text(), T("您确定要关闭且不储存更改吗？"));
        QCOMPARE(world->find<QPushButton>("dialogCancel")->text(), T("继续编辑"));
        QCOMPARE(world->find<QPushButton>("dialogConfirm")->text(), T("放弃变更"));
        world->saveScreenshot(QStringLiteral("edit_price_leave_") + QTest::currentDataTag());
        const QStringList faults = leaveQuestionLookFaults(&world->window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

        tapRightAfterAGuardedTap(world->now, world->find("dialogConfirm"));
        QVERIFY(waitUntilQuiet());
        QVERIFY(Navigator::instance().isPopupOpen());
        QCOMPARE(world->route(), QStringLiteral("/edit-goods-price-page"));
        world->now += 300;
        click(world->find("dialogConfirm"));
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
        QVERIFY(!Navigator::instance().isPopupOpen());
        QVERIFY(server.requestsTo("/m/app/goods/editGoodsPrice").empty());
    }

    void errorPageDimsSave_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("portrait") << 430 << 800;
        QTest::newRow("landscape") << 1000 << 620;
    }
    void errorPageDimsSave()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        server.onEnvelope("GET", "/m/app/goods/queryPriceDetail", 200, "ok", Json::parse(R"({"fixPrice":[]})"));
        server.hold("/m/app/goods/queryPriceDetail");
        openEditor(Json {{"id", 1004}, {"name", "Flat white"}, {"type", 1}}, width, height);
        // While loading the save is fully white; a tap sends nothing.
        QTRY_VERIFY(world->find("savePrice"));
        QTRY_COMPARE(server.heldCount("/m/app/goods/queryPriceDetail"), 1);
        QVERIFY(world->find("savePrice")->isEnabled());
        save();
        server.release("/m/app/goods/queryPriceDetail");
        QTRY_VERIFY(c()->isLoaded());
        QTRY_VERIFY(world->find("priceError"));
        QCOMPARE(world->find<QLabel>("priceError")->text(), T("数据异常，请尝试同步数据！-egpv"));
        QCOMPARE(world->find("savePrice")->isEnabled(), width > height);
        world->saveScreenshot(QStringLiteral("edit_price_error_") + QTest::currentDataTag());
        save();
        QVERIFY(waitUntilQuiet());  // what it set off has run: proves nothing is sent
        QVERIFY(server.requestsTo("/m/app/goods/editGoodsPrice").empty());
        QCOMPARE(world->toast(), QString());
    }

    void landscapeShowsACentredColumn()
    {
        openVariants(2, 1000, 620);
        QVERIFY(world->find("editPriceTopBar"));
        QWidget* column = world->find("editPriceColumn");
        QVERIFY(column);
        const QPoint left = column->mapTo(&world->window, QPoint(0, 0));
        QVERIFY(qAbs(left.x() - (1000 - column->width() - left.x())) <= 20);
        world->saveScreenshot(QStringLiteral("edit_price_floating_landscape"));
        click(tier("floatingPriceList", 0)->findChild<QWidget*>("foldArrow"));
        QTRY_VERIFY(field("tierPrice2", tier("floatingPriceList", 0)));
        retype(field("tierPrice2", tier("floatingPriceList", 0)), QStringLiteral("4.8"));
        save();
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
        const Json body = server.requestsTo("/m/app/goods/editGoodsPrice").front().json();
        QCOMPARE(body["skuPriceList"][2]["price"], Json(4.8));
    }

    void uploadingOverlayGivesWayToATap()
    {
        server.onJson("POST", "/m/app/goods/editGoodsPrice", editGoodsPriceOk());
        server.hold("/m/app/goods/editGoodsPrice");
        openSingle();
        save();
        QTRY_COMPARE(server.heldCount("/m/app/goods/editGoodsPrice"), 1);
        QTRY_VERIFY(world->overlay->isShowingLoading());
        QCOMPARE(world->overlay->text(), T("上传中"));
        click(world->overlay);
        QTRY_VERIFY(!world->overlay->isShowingLoading());
        save();  // the first save still runs: nothing more is sent
        server.release("/m/app/goods/editGoodsPrice");
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
        QCOMPARE(server.requestsTo("/m/app/goods/editGoodsPrice").size(), size_t(1));
    }

    void deletedTiersStayDeleted()
    {
        openSingle();
        click(world->find("priceType2"));
        QTRY_VERIFY(world->find("floatingBody"));
        click(tier("floatingPriceList", 2)->findChild<QWidget*>("deleteTier"));
        click(tier("floatingPriceList", 1)->findChild<QWidget*>("deleteTier"));
        QTRY_VERIFY(!tier("floatingPriceList", 1)->isVisible());
        QCOMPARE(field("tierEnd", tier("floatingPriceList", 0))->text(), QString());
        click(world->find("priceType3"));
        QTRY_VERIFY(world->find("ladderBody"));
        QCOMPARE(field("tierStart", tier("ladderPriceList", 0))->text(), QStringLiteral("1"));
        click(world->find("priceType2"));
        QTRY_VERIFY(world->find("floatingBody"));
        QVERIFY(tier("floatingPriceList", 0)->isVisible());
        QVERIFY(!tier("floatingPriceList", 1)->isVisible() && !tier("floatingPriceList", 2)->isVisible());
        QCOMPARE(c()->floatPriceMap.keys().size(), size_t(3));
        save();
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
        const Json sent = server.requestsTo("/m/app/goods/editGoodsPrice").front().json();
        QCOMPARE(sent["floatPrice"].size(), size_t(3));
        QCOMPARE(sent["floatPrice"][2]["flag"], Json(true));
        QCOMPARE(sent["skuPriceList"].size(), size_t(1));
    }

    // A new user's way in: the catalogue, its prices tile and a goods row of the demo service.
    void demoGoodsOpenFromThePricesList()
    {
        openDemoPricesList();
        if (QTest::currentTestFailed())
            return;
        // The first goods item of the list with several SKUs.
        QString name;
        QWidget* row = nullptr;
        const auto findRow = [&] {
            for (QWidget* r : world->window.findChildren<QWidget*>(QStringLiteral("goodsRow"))) {
                if (!r->isVisible() || row)
                    continue;
                for (QLabel* label : r->findChildren<QLabel*>())
                    for (const auto& g : DemoCatalogue::goods())
                        if (g.type == 2 && label->text() == QString::fromStdString(g.name))
                            name = label->text(), row = r;
            }
            return row != nullptr;
        };
        QTRY_VERIFY(findRow());
        QVERIFY(testsupport::waitForStillness(world->window));
        click(row);
        QTRY_COMPARE(world->route(), QStringLiteral("/edit-goods-price-page"));
        waitForPrices();
        QVERIFY(!c()->isError());
        QVERIFY(c()->hasVariants());
        QCOMPARE(world->find<QLabel>("goodsName")->text(), name);
        QVERIFY(c()->priceType() != -1);
        world->saveScreenshot(QStringLiteral("edit_price_demo_variants"));
        Navigator::instance().escape();
        QTRY_VERIFY(world->find("dialogConfirm"));
        click(world->find("dialogConfirm"));
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
    }

    // In Arabic, a fixed price typed with the decimal comma and saved by keys is what the prices
    // list shows on return, on screen and to a screen reader, and what the service keeps for the
    // shop: the list's next answer and the editor's next load both carry it.
    void savedFixedPriceShowsInThePricesList()
    {
        QVERIFY(useDisplayLanguage(QStringLiteral("ar")));
        openDemoPricesList();
        if (QTest::currentTestFailed())
            return;
        // A goods item with one SKU, priced by its fixed price in this shop, not at 4.35 yet.
        const DemoCatalogue::Goods* goods = nullptr;
        for (const auto& g : DemoCatalogue::goods())
            if (!goods && g.type == 1 && g.skus.size() == 1 && (g.id + 11) % 3 == 0 && g.skus.front().price != 4.35)
                goods = &g;
        QVERIFY(goods);
        const QString name = QString::fromStdString(goods->name);
        const auto rowOf = [&]() -> QWidget* {
            for (QWidget* r : world->window.findChildren<QWidget*>(QStringLiteral("goodsRow")))
                if (r->isVisible())
                    for (QLabel* label : r->findChildren<QLabel*>())
                        if (label->text() == name)
                            return r;
            return nullptr;
        };
        QTRY_VERIFY(rowOf());
        QVERIFY(testsupport::waitForStillness(world->window));
        const QString before = rowOf()->findChild<QLabel*>(QStringLiteral("goodsPrice"))->text();
        QVERIFY(!before.isEmpty());
        QVERIFY(before != QStringLiteral("4.35"));
        click(rowOf());
        QTRY_COMPARE(world->route(), QStringLiteral("/edit-goods-price-page"));
        waitForPrices();
        QCOMPARE(world->find<QLabel>("goodsName")->text(), name);

        // By keys: the fixed price emptied and typed anew, then Return on the save action.
        demo.clearRequests();
        toolkit::TextField* fixed = field("fixedPrice");
        QVERIFY(fixed);
        typeAndSaveByKeys(fixed, QStringLiteral("4.35"));
        QCOMPARE(fixed->text(), testsupport::inDisplayMark(QStringLiteral("4.35")));
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
        const auto saved = demo.requestsTo("/m/app/goods/editGoodsPrice");
        QCOMPARE(saved.size(), size_t(1));
        QCOMPARE(saved.front().json()["fixPrice"][0]["price"], Json(4.35));

        // The list has asked again after the save and shows the new price in the row.
        QTRY_COMPARE(demo.requestsTo("/m/app/goods/goodsList").size(), size_t(1));
        QVERIFY(testsupport::waitForRequestsToEnd());
        const Json asked = demo.requestsTo("/m/app/goods/goodsList").front().json();
        QCOMPARE(asked["shopId"], Json(11));
        QTRY_VERIFY(rowOf() && rowOf()->findChild<QLabel*>(QStringLiteral("goodsPrice"))->text() == QStringLiteral("4.35"));
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(rowOf());
        QVERIFY(node);
        QVERIFY2(node->text(QAccessible::Name).contains(QStringLiteral("4.35")), qPrintable(node->text(QAccessible::Name)));
        QVERIFY(!node->text(QAccessible::Name).contains(before));
        world->saveScreenshot(QStringLiteral("prices_list_after_save_ar"));

        // What the service keeps: the editor opened again loads 4.35 for this shop.
        click(rowOf());
        QTRY_COMPARE(world->route(), QStringLiteral("/edit-goods-price-page"));
        waitForPrices();
        QCOMPARE(field("fixedPrice")->text(), testsupport::inDisplayMark(QStringLiteral("4.35")));
        const auto loads = demo.requestsTo("/m/app/goods/queryPriceDetail");
        QCOMPARE(loads.size(), size_t(1));
        QCOMPARE(loads.front().params.at("shopId"), std::string("11"));
        // The price is this shop's: the goods list of another shop still answers the old one.
        const auto listed = [&](long long shop) -> Json {
            PostOptions options;
            options.data = Json {{"pageNum", 1}, {"pageSize", 200}, {"queryText", goods->name}, {"shopId", shop}, {"sysTenantId", 5}, {"typeId", -1}};
            const auto answer = valueOf(HttpsClient::post(HttpsClient::address(QStringLiteral("/m/app/goods/goodsList")), options));
            if (answer)
                for (const Json& row : (*answer)["data"])
                    if (row["id"] == Json(goods->id))
                        return row["price"];
            return Json();
        };
        QCOMPARE(listed(11), Json(4.35));
        long long otherShop = 0;
        for (long long shop : DemoKit::shopIds())
            if (shop != 11 && !otherShop)
                otherShop = shop;
        QVERIFY(otherShop);
        QCOMPARE(listed(otherShop), Json(goods->skus.front().price));
        Navigator::instance().escape();
        QTRY_VERIFY(world->find("dialogConfirm"));
        click(world->find("dialogConfirm"));
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
        QVERIFY(useDisplayLanguage(QStringLiteral("en")));
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    // Goods priced by tiers or by floating ranges sell at their first tier's price. That price,
    // typed by keys and saved with Return, is what the prices list shows on return (not the fixed
    // price, saved alongside but not in use), and what the editor opened again shows.
    void savedTierPriceShowsInThePricesList_data()
    {
        QTest::addColumn<int>("priceType");
        QTest::addColumn<QString>("list");
        QTest::newRow("tiered") << 3 << "ladderPriceList";
        QTest::newRow("floating") << 2 << "floatingPriceList";
    }
    void savedTierPriceShowsInThePricesList()
    {
        QFETCH(int, priceType);
        QFETCH(QString, list);
        const QByteArray listName = list.toLatin1();
        openDemoPricesList();
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(!world->window.findChildren<QWidget*>(QStringLiteral("goodsRow")).isEmpty());
        QVERIFY(testsupport::waitForStillness(world->window));
        const auto rowNamed = [&](const QString& name) -> QWidget* {
            for (QWidget* r : world->window.findChildren<QWidget*>(QStringLiteral("goodsRow")))
                if (r->isVisible() && onScreen(r))
                    for (QLabel* label : r->findChildren<QLabel*>())
                        if (label->text() == name)
                            return r;
            return nullptr;
        };
        const auto priceOf = [&](const QString& name) {
            QWidget* r = rowNamed(name);
            QLabel* price = r ? r->findChild<QLabel*>(QStringLiteral("goodsPrice")) : nullptr;
            return price ? price->text() : QString();
        };
        // A goods item with one SKU in sight, priced in this shop the way the row asks for.
        const DemoCatalogue::Goods* goods = nullptr;
        for (const auto& g : DemoCatalogue::goods())
            if (!goods && g.type == 1 && g.skus.size() == 1 && (g.id + 11) % 3 == priceType - 1 && g.skus.front().price != 5.15
                && rowNamed(QString::fromStdString(g.name)))
                goods = &g;
        QVERIFY(goods);
        const QString name = QString::fromStdString(goods->name);
        const QString before = priceOf(name);
        QVERIFY(!before.isEmpty());
        click(rowNamed(name));
        QTRY_COMPARE(world->route(), QStringLiteral("/edit-goods-price-page"));
        waitForPrices();
        QCOMPARE(c()->priceType(), priceType);

        // By keys: the first tier's price typed anew, then Return on the save action.
        demo.clearRequests();
        toolkit::TextField* first = field("tierPrice0", tier(listName.constData(), 0));
        QVERIFY(first);
        typeAndSaveByKeys(first, QStringLiteral("5.15"));
        QCOMPARE(first->text(), QStringLiteral("5.15"));
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
        const auto saved = demo.requestsTo("/m/app/goods/editGoodsPrice");
        QCOMPARE(saved.size(), size_t(1));
        QCOMPARE(saved.front().json()["skuPriceList"][0]["price"], Json(5.15));
        const Json fixedKept = saved.front().json()["fixPrice"][0]["price"];
        QVERIFY(fixedKept.is_number() && fixedKept != Json(5.15));  // the fixed price, not in use, is another

        // The list asked again after the save and shows the price the goods now sells at.
        QTRY_COMPARE(demo.requestsTo("/m/app/goods/goodsList").size(), size_t(1));
        QVERIFY(testsupport::waitForRequestsToEnd());
        QTRY_COMPARE(priceOf(name), QStringLiteral("5.15"));

        // The editor opened again: the tier keeps 5.15.
        click(rowNamed(name));
        QTRY_COMPARE(world->route(), QStringLiteral("/edit-goods-price-page"));
        waitForPrices();
        QCOMPARE(c()->priceType(), priceType);
        QVERIFY(field("tierPrice0", tier(listName.constData(), 0)));
        QCOMPARE(field("tierPrice0", tier(listName.constData(), 0))->text(), QStringLiteral("5.15"));
        Navigator::instance().escape();
        QTRY_VERIFY(world->find("dialogConfirm"));
        click(world->find("dialogConfirm"));
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
        QCOMPARE(priceOf(name), QStringLiteral("5.15"));
    }

    // Leaving while the load or the save is under way: the late answers find no page and change nothing.
    void lateAnswersTouchNothing()
    {
        server.onJson("GET", "/m/app/goods/queryPriceDetail", editGoodsPriceOk(Json::parse(kSingle)));
        server.hold("/m/app/goods/queryPriceDetail");
        openEditor(Json {{"id", 1004}, {"name", "Flat white"}, {"type", 1}, {"unit", 1}});
        QTRY_COMPARE(server.heldCount("/m/app/goods/queryPriceDetail"), 1);  // its answer waits
        Navigator::instance().escape();
        QTRY_VERIFY(world->find("dialogConfirm"));
        click(world->find("dialogConfirm"));
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
        QTRY_VERIFY(!c());
        server.release("/m/app/goods/queryPriceDetail");
        QVERIFY(testsupport::waitForRequestsToEnd());  // the load's answer has come

        server.onJson("POST", "/m/app/goods/editGoodsPrice", editGoodsPriceOk());
        server.hold("/m/app/goods/editGoodsPrice");
        server.onJson("GET", "/m/app/goods/queryPriceDetail", editGoodsPriceOk(Json::parse(kSingle)));
        Navigator::instance().toNamed(QStringLiteral("/edit-goods-price-page"),
                                      QVariant::fromValue(Json {{"id", 1004}, {"name", "Flat white"}, {"type", 1}, {"unit", 1}}));
        QTRY_VERIFY(c());
        waitForPrices();
        save();
        QTRY_COMPARE(server.heldCount("/m/app/goods/editGoodsPrice"), 1);
        QTRY_VERIFY(world->overlay->isShowingLoading());
        click(world->overlay);
        QTRY_VERIFY(!world->overlay->isShowingLoading());
        Navigator::instance().escape();
        QTRY_VERIFY(world->find("dialogConfirm"));
        click(world->find("dialogConfirm"));
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
        server.release("/m/app/goods/editGoodsPrice");
        QVERIFY(testsupport::waitForRequestsToEnd());  // the save's answer has come
        QCOMPARE(world->route(), QStringLiteral("/goods-list-page"));
        QCOMPARE(Navigator::instance().stack().size(), 1);
    }

    // A tier's start and end are read as the tier's caption in the display language, each with the
    // quantity it holds as its value, in the floating and the tiered list alike.
    void tierBoundsAreReadByTheirCaption_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("bounds");  // start and end fields of the list's tiers
        QTest::newRow("en, floating") << "en" << int(Type::Floating) << 4;
        QTest::newRow("ar, floating") << "ar" << int(Type::Floating) << 4;
        QTest::newRow("en, tiered") << "en" << int(Type::Tiered) << 2;
    }
    void tierBoundsAreReadByTheirCaption()
    {
        QFETCH(QString, language);
        QFETCH(int, type);
        QVERIFY(useDisplayLanguage(language));
        const auto restore = qScopeGuard([] {
            useDisplayLanguage(QStringLiteral("en"));
            qApp->setLayoutDirection(Qt::LeftToRight);
        });
        openVariants(type);
        const char* list = type == Type::Floating ? "floatingPriceList" : "ladderPriceList";
        const QString caption = T("销售数量-egpv");
        QVERIFY(caption != QStringLiteral("销售数量-egpv"));
        QStringList heard;
        for (int key = 0; tier(list, key); ++key) {
            for (const char* bound : {"tierStart", "tierEnd"}) {
                toolkit::TextField* f = field(bound, tier(list, key));
                if (!f)
                    continue;
                QAccessibleInterface* node = QAccessible::queryAccessibleInterface(f);
                QVERIFY(node);
                QCOMPARE(node->text(QAccessible::Name), caption);
                QCOMPARE(node->text(QAccessible::Value), f->text());
                heard << f->text();
            }
        }
        QTEST(int(heard.size()), "bounds");
        // The quantities the tiers were loaded with, first tier first.
        QCOMPARE(heard.first(), type == Type::Floating ? QStringLiteral("0") : QStringLiteral("1"));
    }

    void languages_data() { testsupport::addEveryLanguageRow(); }
    void languages()
    {
        QFETCH(QString, language);
        QVERIFY(useDisplayLanguage(language));
        openVariants(2);
        click(tier("floatingPriceList", 1)->findChild<QWidget*>("foldArrow"));
        QTRY_VERIFY(tier("floatingPriceList", 1)->findChild<QWidget*>("tierLines")->isVisible());
        const bool rtl = language == QLatin1String("ar");
        // Once the unfolded lines are laid out, every text has its room.
        QTRY_VERIFY2(clippedTexts(world->page()).isEmpty(), qPrintable(clippedTexts(world->page()).join(u'\n')));
        // The start sits at the leading edge: the right in Arabic.
        QWidget* start = field("tierStart", tier("floatingPriceList", 1));
        QWidget* price = field("tierPrice0", tier("floatingPriceList", 1));
        QVERIFY(start && price);
        const int startX = start->mapTo(&world->window, QPoint(0, 0)).x();
        QCOMPARE(startX > world->window.width() / 2, rtl);
        if (rtl || language == QLatin1String("ru") || language == QLatin1String("my"))
            world->saveScreenshot(QStringLiteral("edit_price_floating_") + language);
        QVERIFY(useDisplayLanguage(QStringLiteral("en")));
        qApp->setLayoutDirection(Qt::LeftToRight);
    }
};

QTEST_MAIN(TestEditGoodsPrice)
#include "tst_edit_goods_price.moc"
