// Esc is the keyboard's shortcut for a page's back arrow and never costs typed input: on the
// receiving and return pages, the supplier forms, the damaged goods line and the unpaid goods
// line, Esc after a typed change leaves the page open with what was typed (none of them has a
// leave question), while Esc on a page left as it opened leaves it like the back arrow. The back
// arrow, asked for in earnest, leaves at once and drops what was typed. The wide supplier detail,
// which has no Save in a bar, keeps a back arrow.
#include "DemoDamage.h"
#include "DemoInventory.h"
#include "DemoOrders.h"
#include "DemoPurchases.h"
#include "DemoSuppliers.h"
#include "DemoTenant.h"
#include "DemoTransfers.h"
#include "InventoryTestWorld.h"
#include "modules/inventoryPage/allocatePage/allocateAccept/AllocateAcceptBinding.h"
#include "modules/inventoryPage/allocatePage/allocateAccept/AllocateAcceptView.h"
#include "modules/inventoryPage/purchasePage/PurchaseRoutes.h"
#include "modules/inventoryPage/purchasePage/purchaseAccept/PurchaseAcceptBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseAccept/PurchaseAcceptView.h"
#include "modules/inventoryPage/purchasePage/purchaseDetail/PurchaseDetailBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseDetail/PurchaseDetailView.h"
#include "modules/inventoryPage/purchasePage/purchaseRefund/PurchaseRefundBinding.h"
#include "modules/inventoryPage/purchasePage/purchaseRefund/PurchaseRefundView.h"
#include "modules/inventoryPage/scrapPage/ScrapLineArgs.h"
#include "modules/inventoryPage/scrapPage/scrapGoodDetail/ScrapGoodDetailBinding.h"
#include "modules/inventoryPage/scrapPage/scrapGoodDetail/ScrapGoodDetailView.h"
#include "modules/inventoryPage/supplierPage/SupplierRouteArgs.h"
#include "modules/inventoryPage/supplierPage/supplierAdd/SupplierAddBinding.h"
#include "modules/inventoryPage/supplierPage/supplierAdd/SupplierAddView.h"
#include "modules/inventoryPage/supplierPage/supplierDetail/SupplierDetailBinding.h"
#include "modules/inventoryPage/supplierPage/supplierDetail/SupplierDetailView.h"
#include "modules/noPayOrderPage/noPayGoodDetail/NoPayGoodDetailBinding.h"
#include "modules/noPayOrderPage/noPayGoodDetail/NoPayGoodDetailView.h"
#include "support/ScreenCheck.h"
#include "toolkit/IconButton.h"
#include "toolkit/PageFrame.h"

using namespace inventorytest;
using namespace inventorytest::ui;
using namespace testsupport;
using toolkit::Navigator;

namespace {

struct Screen {
    const char* route;  // the page that is typed into
    const char* field;  // the object name of the field typed into
    // Opens the page from "/sale" as the page before it does, with the demo's data.
    std::function<void()> open;
};

void go(const char* route, const QVariant& args)
{
    Navigator::instance().toNamed(QString::fromLatin1(route), args);
}

// What the purchase detail hands its receiving page, and the list the detail.
PurchaseRouteArgs purchase(long long id)
{
    return {.purchaseId = id, .userDetail = ScreenWorld::home()->userDetail, .shopDetail = ScreenWorld::home()->saleShop};
}

// The demo's purchase orders of the first shop are numbered 1 … 64 from the oldest: 64 is still
// to arrive, 58 has arrived whole (its receipt can be sent back).
const std::map<QString, Screen>& screens()
{
    static const std::map<QString, Screen> all {
        {"transfer receiving", {"/allocate-accept", "memoText", [] { go("/allocate-accept", QVariant::fromValue(Json {{"id", 1}})); }}},
        {"purchase receiving", {"/purchase-accept", "memoText", [] { go("/purchase-accept", QVariant::fromValue(purchase(64))); }}},
        {"purchase return", {"/purchase-refund", "memoText", [] {
                                 go("/purchase-detail", QVariant::fromValue(purchase(58)));
                                 QPushButton* refund = nullptr;
                                 QTRY_VERIFY((refund = shown<QPushButton>("recordRefund")));
                                 QTest::mouseClick(refund, Qt::LeftButton);
                             }}},
        {"new supplier", {"/supplier-add", "supplierField_供应商3", [] {
                              go("/supplier-add", QVariant::fromValue(SupplierRouteArgs {std::nullopt, ScreenWorld::home()->userDetail}));
                          }}},
        {"supplier", {"/supplier-detail", "supplierField_供应商3", [] {
                          const long long id = DemoSuppliers::seed().front()["id"].get<long long>();
                          go("/supplier-detail", QVariant::fromValue(SupplierRouteArgs {id, ScreenWorld::home()->userDetail}));
                      }}},
        {"damaged goods line", {"/scrap-good-detail", "scrapLineQuantity", [] {
                                    // A new line of the report, as the editor hands it over.
                                    ScrapLineArgs args;
                                    args.selectGoodsDetail = PurchaseGoodModel::fromJson(DemoInventory::skuLines().front());
                                    args.numController = std::make_shared<toolkit::TextEditingController>();
                                    args.userDetail = ScreenWorld::home()->userDetail;
                                    args.shopDetail = ScreenWorld::home()->saleShop;
                                    args.goodDetail = std::static_pointer_cast<ScrapLineDetail>(ScrapLineDetail::forNewLine(args.selectGoodsDetail));
                                    args.goodCost = std::make_shared<SkuCosts>();
                                    go("/scrap-good-detail", QVariant::fromValue(args));
                                }}},
        {"unpaid goods line", {"/no-pay-good-detail", "lineDiscount", [] {
                                   // The first line of today's first open ticket of the shop.
                                   go("/no-pay-good-detail", QVariant::fromValue(Json {{"goodDetail", Json {{"id", "U11-0-0-L0"},
                                                                                                            {"goodsSkuId", 1000},
                                                                                                            {"ordersId", "U11-0-0"},
                                                                                                            {"goodsName", "Latte"}}}}));
                               }}},
    };
    return all;
}

std::vector<toolkit::RouteEntry> routes()
{
    return {routePage<AllocateAcceptBinding, AllocateAcceptView>("/allocate-accept"),
            routePage<PurchaseDetailBinding, PurchaseDetailView>("/purchase-detail"),
            routePage<PurchaseAcceptBinding, PurchaseAcceptView>("/purchase-accept"),
            routePage<PurchaseRefundBinding, PurchaseRefundView>("/purchase-refund"),
            routePage<SupplierAddBinding, SupplierAddView>("/supplier-add"),
            routePage<SupplierDetailBinding, SupplierDetailView>("/supplier-detail"),
            routePage<ScrapGoodDetailBinding, ScrapGoodDetailView>("/scrap-good-detail"),
            routePage<NoPayGoodDetailBinding, NoPayGoodDetailView>("/no-pay-good-detail")};
}

// The shown field of that object name on the current page (names may hold any script).
QLineEdit* shownField(const char* name)
{
    for (QLineEdit* field : Navigator::instance().currentPage()->findChildren<QLineEdit*>(QString::fromUtf8(name)))
        if (field->isVisible())
            return field;
    return nullptr;
}

// The leave question when it is on screen (in the application's dialog or a panel of its own).
QWidget* shownLeaveQuestion()
{
    for (const QString& name : {QStringLiteral("tfDiaLog"), QStringLiteral("confirmPanel")})
        for (QWidget* dialog : Navigator::instance().host()->window()->findChildren<QWidget*>(name))
            if (dialog->isVisible())
                return dialog;
    return nullptr;
}

// The texts drawn inside `field` on the current page, as a person reads them there.
QString drawnIn(QWidget* field)
{
    QWidget* page = Navigator::instance().currentPage();
    const QRect box(field->mapTo(page, QPoint()), field->size());
    QString out;
    for (const DrawnText& run : drawnTexts(page))
        if (box.contains(run.box.center()) && !run.visible.intersected(run.ink).isEmpty())
            out += run.text;
    return out;
}

}  // namespace

class TestEscKeepsInput : public QObject {
    Q_OBJECT
private:
    FakeBackOffice demo;
    std::unique_ptr<InventoryWorld> world;

    // Keys as the keyboard sends them: to the control with the focus, else to the window.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const
    {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : &world->screen.window, key, modifiers);
    }

private slots:
    void initTestCase()
    {
        installEnglish();
        const DemoTenant::TokenCheck anyToken = [](const FakeBackOffice::Request&) { return true; };
        DemoInventory::install(demo);
        DemoSuppliers::install(demo);
        DemoPurchases::install(demo);
        DemoTransfers::install(demo);
        DemoDamage::install(demo);
        DemoOrders::install(demo, anyToken);
        QVERIFY(demo.start() > 0);
    }
    void cleanup()
    {
        waitForRequestsToEnd();
        world.reset();
    }

    void escKeepsTypedInput_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("typed");  // empty: nothing is typed
        const std::map<QString, QString> typing {
            {"transfer receiving", "Two crates short"}, {"purchase receiving", "Left at the back door"},
            {"purchase return", "Cracked lids"},       {"new supplier", "Zedwick Provisions"},
            {"supplier", "Zedwick Provisions"},        {"damaged goods line", "3"},
            {"unpaid goods line", "1.5"},
        };
        const auto rows = [&typing](const QString& name, int width, const QString& label) {
            QTest::newRow(qPrintable(name + label + QStringLiteral(", typed"))) << name << width << typing.at(name);
            QTest::newRow(qPrintable(name + label + QStringLiteral(", untouched"))) << name << width << QString();
        };
        for (const auto& [name, screen] : screens())
            rows(name, 430, QString());
        // Wide windows show the supplier forms with Save under the form.
        rows(QStringLiteral("new supplier"), 1280, QStringLiteral(", wide"));
        rows(QStringLiteral("supplier"), 1280, QStringLiteral(", wide"));
    }
    void escKeepsTypedInput()
    {
        QFETCH(QString, screen);
        QFETCH(int, width);
        QFETCH(QString, typed);
        const Screen& s = screens().at(screen);
        world = std::make_unique<InventoryWorld>(demo, routes(), QStringLiteral("/sale"), demoShop(), DemoTenant::owner());
        QVERIFY(world->useLanguage(QStringLiteral("en"), width));
        world->screen.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->screen.window));
        s.open();
        QTRY_COMPARE(Navigator::instance().currentRoute(), QString::fromLatin1(s.route));
        const QStringList stack = Navigator::instance().stack();
        QLineEdit* field = nullptr;
        QTRY_VERIFY((field = shownField(s.field)));
        QVERIFY(waitForRequestsToEnd());  // the page has filled what it loads
        QVERIFY(world->settled());
        QWidget* page = world->page();

        // Into the field as a person does: click it, select what it holds, type over it. Esc
        // comes from the field either way.
        QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
        QTRY_COMPARE(QApplication::focusWidget(), field);
        if (typed.isEmpty()) {
            press(Qt::Key_Escape);
            QTRY_COMPARE(Navigator::instance().stack(), stack.mid(0, stack.size() - 1));
            return;
        }
        press(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QCOMPARE(drawnIn(field), typed);

        press(Qt::Key_Escape);
        QVERIFY(waitUntilQuiet());  // what it set off has run: proves the page stays
        QVERIFY(!shownLeaveQuestion());
        QCOMPARE(Navigator::instance().stack(), stack);
        QCOMPARE(world->page(), page);
        QVERIFY(page->isVisible());
        field = shownField(s.field);
        QVERIFY(field);
        QCOMPARE(drawnIn(field), typed);

        QCOMPARE(QApplication::focusWidget(), field);

        // The back arrow, where the page shows one, leaves at once without a question.
        auto* frame = page->findChild<toolkit::PageFrame*>();
        if (frame && frame->isVisible() && frame->leadingButton()) {
            QTest::mouseClick(frame->leadingButton(), Qt::LeftButton);
            QTRY_COMPARE(Navigator::instance().stack(), stack.mid(0, stack.size() - 1));
            QVERIFY(!shownLeaveQuestion());
        }
    }

    // Wide, the supplier detail shows its Save and Delete under the form, and a back arrow at the
    // top: clicked on an untouched form it leaves at once.
    void wideSupplierDetailHasAWayBack()
    {
        const Screen& s = screens().at(QStringLiteral("supplier"));
        world = std::make_unique<InventoryWorld>(demo, routes(), QStringLiteral("/sale"), demoShop(), DemoTenant::owner());
        QVERIFY(world->useLanguage(QStringLiteral("en"), 1280));
        s.open();
        QTRY_COMPARE(Navigator::instance().currentRoute(), QString::fromLatin1(s.route));
        const QStringList stack = Navigator::instance().stack();
        QTRY_VERIFY(shownField(s.field));
        QVERIFY(waitForRequestsToEnd());
        QVERIFY(world->settled());
        auto* frame = world->page()->findChild<toolkit::PageFrame*>();
        QVERIFY(frame && frame->isVisible());
        QWidget* back = frame->leadingButton();
        QVERIFY(back && back->isVisible());
        QVERIFY(QRect(QPoint(), world->page()->size()).contains(QRect(back->mapTo(world->page(), QPoint()), back->size())));
        QTest::mouseClick(back, Qt::LeftButton);
        QTRY_COMPARE(Navigator::instance().stack(), stack.mid(0, stack.size() - 1));
        QVERIFY(!shownLeaveQuestion());
    }
};

QTEST_MAIN(TestEscKeepsInput)
#include "tst_esc_keeps_input.moc"
