// The transfer screens in every language with the demo data: nothing of their texts is cut, and
// in Arabic the rows are mirrored; the goods picker also in its wide layout.
#include "AllocateTestWorld.h"
#include "support/DisplayLanguage.h"
#include "support/TextFit.h"
#include "toolkit/DropDown.h"
#include "toolkit/ListContainer.h"
#include "widget/QuantityField.h"

#include <QToolButton>

using namespace allocatetest;
using namespace inventorytest;
using namespace inventorytest::ui;
using namespace testsupport;

class TestAllocateLanguages : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;

    static void resizeTo(InventoryWorld& world, int width)
    {
        world.screen.useWindowSize(width, 800);  // a tablet's design size when wide, as the app does
        world.screen.overlay->resize(width, 800);
        toolkit::Navigator::instance().rebuildAll();
    }

private slots:
    void initTestCase()
    {
        Messages::install();
        useTimeZone("UTC");
        installDemo(server);
        QVERIFY(server.start() > 0);
    }

    void screens_data() { addEveryLanguageRow(); }
    void screens()
    {
        QFETCH(QString, language);
        InventoryWorld world(server, allocateRoutes(), QStringLiteral("/sale"), shop(7));
        QVERIFY(useDisplayLanguage(language));
        world.screen.overlay->resize(430, 800);
        const bool rtl = language == QLatin1String("ar");
        auto& nav = toolkit::Navigator::instance();

        nav.offAllNamed(QStringLiteral("/allocate"));
        QTRY_VERIFY(shown<toolkit::ListContainer>("pagedList") && shown<toolkit::ListContainer>("pagedList")->rowWidget(2));
        QVERIFY(world.fits(world.page(), QStringLiteral("allocate-") + language));
        const InventoryListRow first = toolkit::find<AllocateController>()->groups().rowAt(1);

        nav.toNamed(QStringLiteral("/allocate-add"),
                    QVariant::fromValue(InventoryEditorArgs {ScreenWorld::home()->userDetail, ScreenWorld::home()->saleShop}));
        auto* editor = toolkit::find<AllocateAddController>();
        QTRY_VERIFY(editor->isLoaded());
        QVERIFY(world.fits(world.page(), QStringLiteral("allocate-add-") + language));
        editor->chooseShop(10);
        editor->chooseDate(QDate(2026, 3, 9));
        QTest::mouseClick(world.page()->findChild<QToolButton*>(QStringLiteral("editorAddGoods")), Qt::LeftButton);
        QCOMPARE(nav.currentRoute(), QStringLiteral("/allocate-good-add"));
        QTRY_VERIFY(shown<toolkit::ListContainer>("pickerRows") && shown<toolkit::ListContainer>("pickerRows")->rowWidget(3));
        auto* picker = toolkit::find<AllocateGoodAddController>();
        picker->toggle(1);
        picker->toggle(3);
        QVERIFY(world.fits(world.page(), QStringLiteral("allocate-good-add-") + language));
        if (rtl || language == QLatin1String("en")) {
            resizeTo(world, 900);
            QTRY_VERIFY(shown<toolkit::ListContainer>("pickerRows") && shown<toolkit::ListContainer>("pickerRows")->rowWidget(3));
            QVERIFY(shown<toolkit::ListContainer>("pickerRows")->property("wideLayout").toBool());
            QVERIFY(world.fits(world.page(), QStringLiteral("allocate-good-add-wide-") + language));
            resizeTo(world, 430);
            QTRY_VERIFY(shown<toolkit::ListContainer>("pickerRows"));
        }
        nav.back(QVariant::fromValue(toolkit::find<AllocateGoodAddController>()->result()));
        QTRY_COMPARE(world.page()->findChildren<QuantityField*>().size(), 2);
        world.page()->findChildren<QuantityField*>().at(0)->setText(QStringLiteral("2.5"));
        QVERIFY(world.fits(world.page(), QStringLiteral("allocate-add-lines-") + language));
        if (rtl) {
            auto* field = world.page()->findChildren<QuantityField*>().front();
            QVERIFY(field->mapTo(world.page(), QPoint()).x() < world.page()->width() / 2);  // the field at the left
        }
        nav.back();

        nav.toNamed(QStringLiteral("/allocate-detail"), QVariant::fromValue(Json {{"id", *first.id}, {"shopDetail", shop(7)}}));
        QTRY_VERIFY(world.page()->findChild<QLabel*>(QStringLiteral("documentCode")));
        QVERIFY(world.fits(world.page(), QStringLiteral("allocate-detail-") + language));
        if (rtl) {
            // A goods line's quantity stands at the left of its label.
            auto* line = world.page()->findChild<QWidget*>(QStringLiteral("documentLine"));
            QVERIFY(line);
            auto* figure = line->findChild<QLabel*>(QStringLiteral("figure"));
            QVERIFY(figure->mapTo(world.page(), QPoint()).x() < world.page()->width() / 2);
        }

        nav.toNamed(QStringLiteral("/allocate-accept"), QVariant::fromValue(Json {{"id", *first.id}}));
        QTRY_VERIFY(!world.page()->findChildren<QuantityField*>().isEmpty());
        QVERIFY(world.fits(world.page(), QStringLiteral("allocate-accept-") + language));
        qApp->setLayoutDirection(Qt::LeftToRight);
    }
};

QTEST_MAIN(TestAllocateLanguages)
#include "tst_allocate_languages.moc"
