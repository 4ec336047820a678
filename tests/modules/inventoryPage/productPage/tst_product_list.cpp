// The production list "/product": two requests (production, then disassembly) merged under day
// headers, the type menu and the code search on the loaded documents, the type dialog before the
// editor, the detail opened with the row's id and type, no automatic retry.

#include "DemoInventory.h"
#include "DemoProduction.h"
#include "ProductTestWorld.h"
#include "modules/inventoryPage/productPage/product/ProductBinding.h"
#include "modules/inventoryPage/productPage/product/ProductView.h"
#include "support/DisplayLanguage.h"
#include "support/TextFit.h"
#include "toolkit/DropDown.h"
#include "utils/input/DoubleTapGuard.h"
#include "widget/RadioChoiceDialog.h"
#include "widget/RadioRow.h"

#include <QPushButton>

using namespace inventorytest;
using namespace producttest;
using namespace testsupport;

namespace {

std::vector<toolkit::RouteEntry> listRoutes()
{
    return {routePage<ProductBinding, ProductView>("/product"), blankRoutePage("/product-new"),
            blankRoutePage("/product-detail")};
}

// A document of `type` made on day `day` of December 2026 at `hour` (UTC).
Json doc(long long id, const char* code, int day, int hour, int type)
{
    const qint64 at = QDateTime(QDate(2026, 12, day), QTime(hour, 0), Qt::UTC).toSecsSinceEpoch();
    return Json {{"id", id}, {"code", code}, {"createTime", at}, {"type", type}};
}

FakeBackOffice::Response listAnswer(const Json& rows)
{
    return FakeBackOffice::json(FakeBackOffice::envelope(200, "ok", Json {{"list", rows}}));
}

// The shown entries: "#<day>" for a header, the code for a row.
QStringList entries(const InventoryListController* c)
{
    QStringList out;
    const auto& groups = c->groups();
    for (int i = 0; i < groups.size(); ++i)
        out << (groups.entry(i).row < 0 ? QStringLiteral("#") + groups.groupOf(i).day.left(10) : groups.rowAt(i).code);
    return out;
}

}  // namespace

class TestProductList : public QObject {
    Q_OBJECT
private:
    FakeBackOffice demo;      // the demo tenant
    FakeBackOffice scripted;  // answers scripted per case
    std::unique_ptr<InventoryWorld> world;
    qint64 m_clock = 50'000'000;

    QString route() const { return toolkit::Navigator::instance().currentRoute(); }
    ProductController* list() const { return toolkit::Registry::instance().tryFind<ProductController>(); }
    std::vector<FakeBackOffice::Request> listRequests() const { return scripted.requestsTo("/m/app/stockProduce/list"); }

    // Production answers `production`, disassembly `disassembly`.
    void scriptLists(const Json& production, const Json& disassembly)
    {
        scripted.on("POST", "/m/app/stockProduce/list", [production, disassembly](const FakeBackOffice::Request& r) {
            return listAnswer(r.json()["type"] == 1 ? production : disassembly);
        });
    }
    void open()
    {
        world = std::make_unique<InventoryWorld>(scripted, listRoutes(), QStringLiteral("/product"), productShop, user);
        QTRY_VERIFY(list() && !list()->isLoading());
    }
    RadioChoiceDialog* typeDialog() const { return productShown<RadioChoiceDialog>("radioChoiceDialog", true); }

private slots:
    void initTestCase()
    {
        installEnglish();
        useTimeZone("UTC");
        DemoInventory::install(demo);
        DemoProduction::install(demo, [](const FakeBackOffice::Request&) { return true; });
        QVERIFY(demo.start() > 0);
        QVERIFY(scripted.start() > 0);
    }
    void init()
    {
        DoubleTapGuard::clockMs() = [this] { return m_clock += 1000; };
        scripted.clearScripts();
        scripted.clearRequests();
    }
    void cleanup()
    {
        QVERIFY(testsupport::waitForRequestsToEnd());
        world.reset();
        installEnglish();
        DoubleTapGuard::clockMs() = [] { return QDateTime::currentMSecsSinceEpoch(); };
    }

    // Production first, then disassembly, each the shop's newest 100; merged newest first.
    void twoRequestsMergedNewestFirst()
    {
        scriptLists(Json::array({doc(1, "P-A1", 4, 9, 1), doc(2, "P-B", 6, 8, 1)}),
                    Json::array({doc(3, "D-A1", 6, 10, 2), doc(4, "D-C", 4, 12, 2)}));
        open();
        const auto sent = listRequests();
        QCOMPARE(sent.size(), size_t(2));
        QCOMPARE(sent[0].json().dump(),
                 json(R"({"pageNum":1,"pageSize":100,"search":"","shopIds":[17],"sysTenantId":5,"setAreaId":3,"type":1})").dump());
        QCOMPARE(sent[1].json().dump(),
                 json(R"({"pageNum":1,"pageSize":100,"search":"","shopIds":[17],"sysTenantId":5,"setAreaId":3,"type":2})").dump());
        // One day section holds both kinds alike.
        QCOMPARE(entries(list()), (QStringList {"#2026-12-06", "D-A1", "P-B", "#2026-12-04", "D-C", "P-A1"}));
        QVERIFY(world->settled());
        QVERIFY(rowOnScreen("pagedList", 1));
        QVERIFY(clippedTexts(world->page()).isEmpty());
        world->shot(QStringLiteral("product_list"));
    }

    // The menu filters the loaded documents; the search covers both types, case-sensitive; a
    // reload while a text stands shows the type's documents again.
    void typeMenuAndSearch()
    {
        scriptLists(Json::array({doc(1, "P-A1", 4, 9, 1), doc(2, "P-B", 6, 8, 1)}),
                    // Disassembly days stay in the order the answer names them, rows newest first.
                    Json::array({doc(4, "D-C", 4, 8, 2), doc(3, "D-A1", 6, 10, 2), doc(5, "D-E", 4, 12, 2)}));
        open();
        auto* menu = productShown<toolkit::DropDown>("inventoryStatus");
        QVERIFY(menu);
        QCOMPARE(menu->count(), 3);
        QCOMPARE((QStringList {menu->itemText(0), menu->itemText(1), menu->itemText(2)}),
                 (QStringList {"All", "Production", "Disassembly"}));
        menu->setFocus();
        QTest::keyClick(menu, Qt::Key_Down);  // Production
        QTRY_COMPARE(entries(list()), (QStringList {"#2026-12-06", "P-B", "#2026-12-04", "P-A1"}));
        QTest::keyClick(menu, Qt::Key_Down);  // Disassembly
        QTRY_COMPARE(entries(list()), (QStringList {"#2026-12-04", "D-E", "D-C", "#2026-12-06", "D-A1"}));
        QTest::keyClick(menu, Qt::Key_Up);    // Production again
        QCOMPARE(listRequests().size(), size_t(2));  // no request for a filter

        QTest::mouseClick(productShown<QWidget>("inventorySearchCell"), Qt::LeftButton);
        QTRY_VERIFY(productShown<QLineEdit>("inventorySearch"));
        QTest::keyClicks(productShown<QLineEdit>("inventorySearch"), QStringLiteral("A1"));
        QTRY_COMPARE(entries(list()), (QStringList {"#2026-12-06", "D-A1", "#2026-12-04", "P-A1"}));
        list()->searchController.setText(QStringLiteral("a1"));
        QTRY_COMPARE(entries(list()), QStringList());
        list()->searchController.setText(QStringLiteral("A1"));
        list()->getList();
        QTRY_VERIFY(!list()->isLoading());
        QCOMPARE(entries(list()), (QStringList {"#2026-12-06", "P-B", "#2026-12-04", "P-A1"}));
        // Closing the search clears it: the production documents again.
        m_clock += 1000;
        QTest::mouseClick(productShown<QWidget>("inventorySearchClose"), Qt::LeftButton);
        QTRY_VERIFY(list()->searchController.text().isEmpty());
        QCOMPARE(entries(list()), (QStringList {"#2026-12-06", "P-B", "#2026-12-04", "P-A1"}));
        QCOMPARE(listRequests().size(), size_t(4));
    }

    // A failed load shows the retry icon and nothing else: no rows, no toast, no second try.
    void failedLoadWaitsForTheRetryIcon_data()
    {
        QTest::addColumn<Json>("production");
        QTest::addColumn<Json>("disassembly");
        QTest::addColumn<int>("requests");
        const Json ok = FakeBackOffice::envelope(200, "ok", Json {{"list", Json::array({doc(1, "P-1", 4, 9, 1)})}});
        QTest::newRow("disassembly -1") << ok << FakeBackOffice::envelope(-1, "timeout") << 2;
        QTest::newRow("production 500") << FakeBackOffice::envelope(500, "no") << ok << 1;
        QTest::newRow("createTime a text")
            << FakeBackOffice::envelope(200, "ok", json(R"({"list":[{"id":1,"code":"X","createTime":"today","type":1}]})")) << ok << 2;
        QTest::newRow("disassembly list not a list")
            << ok << FakeBackOffice::envelope(200, "ok", json(R"({"list":{"id":1}})")) << 2;
    }
    void failedLoadWaitsForTheRetryIcon()
    {
        QFETCH(Json, production);
        QFETCH(Json, disassembly);
        QFETCH(int, requests);
        scripted.on("POST", "/m/app/stockProduce/list", [production, disassembly](const FakeBackOffice::Request& r) {
            return FakeBackOffice::json(r.json()["type"] == 1 ? production : disassembly);
        });
        open();
        QVERIFY(list()->loadFailed());
        QTRY_VERIFY(productShown<QWidget>("loadRetryIcon"));
        QCOMPARE(list()->rowCount(), 0);
        QVERIFY(waitUntilQuiet());  // the lists that retry have retried
        QCOMPARE(listRequests().size(), size_t(requests));
        QCOMPARE(world->toast(), QString());
        // The retry icon loads again.
        QTest::mouseClick(productShown<QWidget>("loadRetryIcon"), Qt::LeftButton);
        QTRY_COMPARE(listRequests().size(), size_t(2 * requests));
    }

    // An empty list cannot be pulled; a list with documents can, and its pull reloads both.
    void emptyListIsNotPullable()
    {
        scriptLists(Json::array(), Json::array());
        open();
        QVERIFY(world->settled());
        QVERIFY(productShown<QWidget>("emptyInbox") || list()->rowCount() == 0);
        productShown<toolkit::ListContainer>("pagedList")->refresh();
        QVERIFY(waitUntilQuiet());  // a reload the pull had started would have been sent by now
        QCOMPARE(listRequests().size(), size_t(2));
        scriptLists(Json::array({doc(1, "P-1", 4, 9, 1)}), Json::array());
        QTest::mouseClick(productShown<QPushButton>("inventoryAdd"), Qt::LeftButton);
        QTRY_VERIFY(typeDialog());
        QTest::mouseClick(typeDialog()->findChild<QPushButton*>(QStringLiteral("radioChoiceConfirm")), Qt::LeftButton);
        QTRY_COMPARE(route(), QStringLiteral("/product-new"));
        toolkit::Navigator::instance().back(QStringLiteral("refreshData"));
        QTRY_COMPARE(list()->rowCount(), 1);
        QCOMPARE(listRequests().size(), size_t(4));
        productShown<toolkit::ListContainer>("pagedList")->refresh();
        QTRY_COMPARE(listRequests().size(), size_t(6));
    }

    // The add button is the list's own add picture, 40 units wide, not the goods editor's.
    void addButtonDrawsItsOwnPicture()
    {
        scriptLists(Json::array(), Json::array());
        open();
        QVERIFY(world->settled());
        auto* add = productShown<QPushButton>("inventoryAdd");
        QVERIFY(add);
        const int edge = toolkit::scaledWidth(40);
        const double own = ui::pictureDistance(add, QStringLiteral("images/3.0x/icon_refund_add3x.png"), edge);
        const double other = ui::pictureDistance(add, QStringLiteral("images/3.0x/good_add3x.png"), edge);
        QVERIFY2(own < 10 && own * 2 < other, qPrintable(QStringLiteral("%1 against %2").arg(own).arg(other)));
    }

    // The add button asks for the type in a dialog that only its confirm closes; the type goes to
    // the editor as a number, whatever the labels read.
    void typeDialogOpensTheEditor_data()
    {
        QTest::addColumn<int>("radio");
        QTest::addColumn<int>("type");
        QTest::newRow("Production") << 0 << 1;
        QTest::newRow("Disassembly") << 1 << 2;
    }
    void typeDialogOpensTheEditor()
    {
        QFETCH(int, radio);
        QFETCH(int, type);
        scriptLists(Json::array(), Json::array());
        open();
        QVERIFY(world->settled());
        QTest::mouseClick(productShown<QPushButton>("inventoryAdd"), Qt::LeftButton);
        QTRY_VERIFY(typeDialog() && typeDialog()->isVisible());
        const auto rows = typeDialog()->findChildren<RadioRow*>();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0]->text(), QStringLiteral("Production"));
        QCOMPARE(rows[1]->text(), QStringLiteral("Disassembly"));
        QVERIFY(rows[0]->isChecked());
        QCOMPARE(typeDialog()->findChild<QLabel*>(QStringLiteral("radioChoiceTitle"))->text(), QStringLiteral("Type"));
        // Neither a tap outside nor Esc nor back closes it.
        QTest::mouseClick(productShown<QWidget>("popupBarrier", true), Qt::LeftButton, {}, QPoint(2, 2));
        toolkit::Navigator::instance().escape();
        toolkit::Navigator::instance().back();
        QVERIFY(typeDialog());
        QCOMPARE(route(), QStringLiteral("/product"));
        if (radio == 0)
            world->shot(QStringLiteral("product_type_dialog"));
        QTest::mouseClick(rows[radio], Qt::LeftButton, {}, QPoint(rows[radio]->width() - 4, rows[radio]->height() / 2));
        auto* confirm = typeDialog()->findChild<QPushButton*>(QStringLiteral("radioChoiceConfirm"));
        QCOMPARE(confirm->text(), T("确定24"));
        QTest::mouseClick(confirm, Qt::LeftButton);
        QTRY_COMPARE(route(), QStringLiteral("/product-new"));
        QVERIFY(!typeDialog());
        const auto args = toolkit::Navigator::instance().arguments().value<InventoryEditorArgs>();
        QCOMPARE(args.type, std::optional<int>(type));
        QCOMPARE(args.shopDetail.dump(), productShop.dump());
        QVERIFY(args.userDetail && args.userDetail->sysTenantId == 5);
        // Back out of the editor without a result: no reload. The dialog remembers the choice.
        toolkit::Navigator::instance().back();
        QTRY_COMPARE(route(), QStringLiteral("/product"));
        QVERIFY(waitUntilQuiet());  // a reload the return had started would have been sent by now
        QCOMPARE(listRequests().size(), size_t(2));
        QVERIFY(world->settled());
        QTest::mouseClick(productShown<QPushButton>("inventoryAdd"), Qt::LeftButton);
        QTRY_VERIFY(typeDialog());
        QVERIFY(typeDialog()->findChildren<RadioRow*>()[radio]->isChecked());
    }

    // A row opens the detail with its id and type; coming back does not reload.
    void rowOpensTheDetail()
    {
        scriptLists(Json::array({doc(1, "P-1", 4, 9, 1)}), Json::array({doc(9, "D-9", 5, 9, 2)}));
        open();
        QVERIFY(world->settled());
        QVERIFY(productClickRow("pagedList", 1));  // under the first day's header: D-9
        QCOMPARE(route(), QStringLiteral("/product-detail"));
        QCOMPARE(toolkit::Navigator::instance().arguments().value<Json>().dump(), json(R"({"id":9,"type":2})").dump());
        toolkit::Navigator::instance().back(QStringLiteral("anything"));
        QTRY_COMPARE(route(), QStringLiteral("/product"));
        QVERIFY(waitUntilQuiet());  // a reload the return had started would have been sent by now
        QCOMPARE(listRequests().size(), size_t(2));
    }

    // The demo's documents in a wide window and in Arabic: rows mirrored, nothing cut.
    void demoListWideAndArabic_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        QTest::newRow("en wide") << "en" << 1000;
        QTest::newRow("ar") << "ar" << 430;
        QTest::newRow("my") << "my" << 430;
    }
    void demoListWideAndArabic()
    {
        QFETCH(QString, language);
        QFETCH(int, width);
        const Json demoShop = json(R"({"setAreaId":1,"setAreaName":"City centre","shopId":11,"shopName":"Harbour Street"})");
        world = std::make_unique<InventoryWorld>(demo, listRoutes(), QStringLiteral("/sale"), demoShop, user);
        QVERIFY(useDisplayLanguage(language));
        world->screen.useWindowSize(width, 800);
        world->screen.overlay->resize(width, 800);
        toolkit::Navigator::instance().toNamed(QStringLiteral("/product"));
        QTRY_VERIFY(list() && !list()->isLoading());
        QVERIFY(list()->rowCount() > 5);
        QVERIFY(world->settled());
        QVERIFY(rowOnScreen("pagedList", 1));
        const QStringList clipped = clippedTexts(world->page());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
        if (language == QLatin1String("ar")) {
            QVERIFY(world->page()->isRightToLeft());
            auto* l = productShown<toolkit::ListContainer>("pagedList");
            auto* code = l->rowWidget(1)->findChild<QLabel*>(QStringLiteral("documentCode"));
            QVERIFY(code->mapTo(l, QPoint(code->width(), 0)).x() > l->width() / 2);
        }
        world->shot(QStringLiteral("product_list_") + QTest::currentDataTag());
        QTest::mouseClick(productShown<QPushButton>("inventoryAdd"), Qt::LeftButton);
        QTRY_VERIFY(typeDialog() && typeDialog()->isVisible());
        for (RadioRow* row : typeDialog()->findChildren<RadioRow*>())
            QVERIFY(row->fontMetrics().horizontalAdvance(row->text()) < row->width());
        world->shot(QStringLiteral("product_type_dialog_") + QTest::currentDataTag());
    }
};

QTEST_MAIN(TestProductList)
#include "tst_product_list.moc"
