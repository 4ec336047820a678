// The supplier screens in every language with the demo's suppliers: nothing of their texts is
// cut in either layout.
#include "DemoSuppliers.h"
#include "SupplierTestWorld.h"
#include "support/DisplayLanguage.h"
#include "support/DrawnText.h"
#include "support/SearchLine.h"
#include "support/TextFit.h"

#include <QAccessible>

using namespace suppliertest;
using namespace testsupport;

class TestSupplierLanguages : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;

    // Called once the page has settled: every pending layout runs before the texts are measured.
    static void noneClipped(QWidget* page)
    {
        flushLayouts();
        const QStringList clipped = clippedTexts(page);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
    }

private slots:
    void initTestCase()
    {
        Messages::install();
        QVERIFY(server.start() > 0);
        DemoSuppliers::install(server);
    }

    void screens_data() { addEveryLanguageRow(); }
    void screens()
    {
        QFETCH(QString, language);
        SupplierWorld world(server);
        QVERIFY(world.showListIn(language));
        noneClipped(world.page());
        world.screen.saveScreenshot(QStringLiteral("supplier-list-") + language);

        world.click("addSupplier");
        QTRY_COMPARE(world.screen.route(), QStringLiteral("/supplier-add"));
        QVERIFY(world.settled());
        noneClipped(world.page());
        world.resizeTo(1000, 620);
        QVERIFY(world.settled());
        noneClipped(world.page());
        world.screen.saveScreenshot(QStringLiteral("supplier-add-wide-") + language);
        toolkit::Navigator::instance().back();
        world.resizeTo(430);
        QTRY_COMPARE(world.screen.route(), QStringLiteral("/supplier"));
        QVERIFY(world.settled());

        auto* list = world.find<toolkit::ListContainer>("pagedList");
        QVERIFY(list && list->rowWidget(0));
        QTest::mouseClick(list->rowWidget(0), Qt::LeftButton);
        QTRY_COMPARE(world.screen.route(), QStringLiteral("/supplier-detail"));
        QTRY_VERIFY(toolkit::find<SupplierDetailController>()->isLoaded());
        QVERIFY(world.settled());
        noneClipped(world.page());
        world.screen.saveScreenshot(QStringLiteral("supplier-detail-") + language);
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    // The new-supplier page is read by its title in the display language in either layout: the
    // narrow one's title bar, and the wide one, which has no bar, as a page of that name.
    void newSupplierPageIsNamedByItsTitle_data() { addLanguageRowsOf({"en", "ar"}); }
    void newSupplierPageIsNamedByItsTitle()
    {
        QFETCH(QString, language);
        SupplierWorld world(server);
        QVERIFY(world.showListIn(language));
        world.click("addSupplier");
        QTRY_COMPARE(world.screen.route(), QStringLiteral("/supplier-add"));
        QVERIFY(world.settled());
        const QString title = tr_(QStringLiteral("新增供应商"));
        QVERIFY(title != QStringLiteral("新增供应商"));
        QWidget* narrow = world.find("supplierAddPhone");
        QVERIFY(narrow);
        QCOMPARE(QAccessible::queryAccessibleInterface(narrow)->text(QAccessible::Name), title);
        world.resizeTo(1000, 620);
        QWidget* wide = nullptr;
        QTRY_VERIFY((wide = world.find("supplierAddWide")));
        QVERIFY(world.settled());
        QAccessibleInterface* page = QAccessible::queryAccessibleInterface(wide);
        QVERIFY(page);
        QCOMPARE(page->text(QAccessible::Name), title);
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    // The search line as a screen reader and the eye meet it: the field reads as its name in the
    // display language and no button or picture on that line is nameless, while the search icon is
    // still drawn in front of the field, on the right in Arabic.
    void searchLineHasNoNamelessControl_data() { addLanguageRowsOf({"en", "ar"}); }
    void searchLineHasNoNamelessControl()
    {
        QFETCH(QString, language);
        SupplierWorld world(server);
        QVERIFY(world.showListIn(language));
        auto* search = world.find<toolkit::TextField>("supplierSearch");
        QVERIFY(search && search->isVisible());
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(search);
        QVERIFY(field);
        QCOMPARE(field->text(QAccessible::Name), tr_(QStringLiteral("搜索14")));

        const QStringList silent = namelessControlsOnLineOf(search, world.page());
        QVERIFY2(silent.isEmpty(), qPrintable(silent.join(QLatin1Char('\n'))));

        // The icon: dark pixels on the line before the field, on its leading side.
        const int dark = inkInFrontOf(search, world.page());
        QVERIFY2(dark >= 10, qPrintable(QStringLiteral("%1 dark pixels in front of the field").arg(dark)));
        world.screen.saveScreenshot(QStringLiteral("supplier-search-") + language);
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    // Names too long for a phone's row: each is cut at its own end, the Latin one at the right and
    // the Arabic one at the left, in a left-to-right and a right-to-left list alike.
    void longNamesCutAtTheirEnd_data() { addLanguageRowsOf({"ar", "de", "my"}); }
    void longNamesCutAtTheirEnd()
    {
        QFETCH(QString, language);
        const std::string latin = "Northern Mill & Bakery Supply Wholesale Cooperative of the Western Valleys";
        const std::string arabic = "مطاحن الشمال لتوريد المخابز والحلويات ومستلزمات المطاعم بالجملة والتجزئة";
        server.on("GET", listPath, [=](const FakeBackOffice::Request&) {
            const Json list = Json::array({Json {{"id", 1}, {"name", latin}}, Json {{"id", 2}, {"name", arabic}}});
            return FakeBackOffice::json(FakeBackOffice::envelope(200, "success", Json {{"list", list}, {"total", 2}}));
        });
        SupplierWorld world(server);
        QVERIFY(useDisplayLanguage(language));
        toolkit::Navigator::instance().offAllNamed(QStringLiteral("/supplier"));
        QTRY_VERIFY(world.find<toolkit::ListContainer>("pagedList") && world.find<toolkit::ListContainer>("pagedList")->rowWidget(1));
        auto* list = world.find<toolkit::ListContainer>("pagedList");
        QVERIFY(world.settled());
        world.screen.saveScreenshot(QStringLiteral("supplier-long-names-") + language);
        const struct {
            int row;
            QString start;
            Qt::Edge startSide;
        } rows[] {{0, QStringLiteral("Northern"), Qt::LeftEdge}, {1, QString::fromUtf8("مطاحن"), Qt::RightEdge}};
        for (const auto& r : rows) {
            QWidget* row = list->rowWidget(r.row);
            const QImage image = drawn(row);
            QVERIFY2(drawnAt(image, r.start, row->font(), r.startSide), qPrintable(r.start));
            QVERIFY2(ellipsisAt(image, r.startSide == Qt::LeftEdge ? Qt::RightEdge : Qt::LeftEdge), qPrintable(r.start));
        }
        qApp->setLayoutDirection(Qt::LeftToRight);
    }
};

QTEST_MAIN(TestSupplierLanguages)
#include "tst_supplier_languages.moc"
