// The inventory index and the goods receipt screens in every language, with the demo service's
// data: nothing of their texts is cut, and in Arabic the rows are mirrored.
#include "DemoInventory.h"
#include "InventoryTestWorld.h"
#include "modules/inventoryPage/inventroy/InventroyBinding.h"
#include "modules/inventoryPage/inventroy/InventroyView.h"
#include "modules/inventoryPage/warehousingPage/warehousing/WarehousingBinding.h"
#include "modules/inventoryPage/warehousingPage/warehousing/WarehousingView.h"
#include "modules/inventoryPage/warehousingPage/warehousingAdd/WarehousingAddBinding.h"
#include "modules/inventoryPage/warehousingPage/warehousingAdd/WarehousingAddView.h"
#include "modules/inventoryPage/warehousingPage/warehousingDetail/WarehousingDetailBinding.h"
#include "modules/inventoryPage/warehousingPage/warehousingDetail/WarehousingDetailView.h"
#include "modules/inventoryPage/warehousingPage/warehousingGoodAdd/WarehousingGoodAddBinding.h"
#include "modules/inventoryPage/warehousingPage/warehousingGoodAdd/WarehousingGoodAddView.h"
#include "support/DisplayLanguage.h"
#include "support/ScreenCheck.h"
#include "support/TextFit.h"
#include "toolkit/ListContainer.h"
#include "widget/QuantityField.h"

using namespace inventorytest;
using namespace inventorytest::ui;
using namespace testsupport;

// Each language row runs the whole walk in one world: the index, the receipt list, the entry page,
// the goods picker, back to the entry page with lines, and last a receipt's detail. A step starts
// from the page the step before left on top, so moving or dropping one changes what the later ones
// measure.
class TestInventoryLanguages : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;


private slots:
    void initTestCase()
    {
        Messages::install();
        DemoInventory::install(server);
        QVERIFY(server.start() > 0);
    }

    // The helper has to fill a QString column called "language", since QFETCH looks the value up
    // by that name.
    void screens_data() { addEveryLanguageRow(); }
    void screens()
    {
        QFETCH(QString, language);
        // The world starts on /sale, so none of the five screens opens before the language and the
        // size are set below.
        InventoryWorld world(server,
                             {routePage<InventroyBinding, InventroyView>("/inventroy"),
                              routePage<WarehousingBinding, WarehousingView>("/warehousing"),
                              routePage<WarehousingAddBinding, WarehousingAddView>("/warehousing-add"),
                              routePage<WarehousingDetailBinding, WarehousingDetailView>("/warehousing-detail"),
                              routePage<WarehousingGoodAddBinding, WarehousingGoodAddView>("/warehousing-good-add")},
                             QStringLiteral("/sale"), demoShop());
        QVERIFY(useDisplayLanguage(language));
        world.screen.overlay->resize(430, 800);
        const bool rtl = language == QLatin1String("ar");
        auto& nav = toolkit::Navigator::instance();

        nav.offAllNamed(QStringLiteral("/inventroy"));
        // Rows count from 0, so this waits for the eighth tile. The shown() test comes first
        // because the list may not be there yet when the polling starts.
        QTRY_VERIFY(shown<toolkit::ListContainer>("inventoryTiles") && shown<toolkit::ListContainer>("inventoryTiles")->rowWidget(7));
        QVERIFY(world.fits(world.page(), QStringLiteral("inventroy-") + language));
        // Drawn, each tile's label shows whole: the hook of a J ("Jumlah …") that swings past
        // the line's start too.
        for (const DrawnText& run : drawnTexts(world.page()))
            QVERIFY2(!inkCut(run) || cutOnlyWhereItScrolls(world.page(), run), qPrintable(run.text));
        if (rtl) {
            // The icon stands at the right of its label.
            QWidget* tile = shown<toolkit::ListContainer>("inventoryTiles")->rowWidget(0);
            const auto labels = tile->findChildren<QLabel*>();
            // Checked before indexing, and because a third label would leave it unclear which one
            // is the icon.
            QVERIFY(labels.size() == 2);
            // labels[0] is the icon and labels[1] the text, which relies on the tile adding its
            // icon first. Both are mapped to the tile so that their x values can be compared.
            QVERIFY(labels[0]->mapTo(tile, QPoint()).x() > labels[1]->mapTo(tile, QPoint()).x());
        }

        nav.toNamed(QStringLiteral("/warehousing"));
        QTRY_VERIFY(shown<toolkit::ListContainer>("pagedList") && shown<toolkit::ListContainer>("pagedList")->rowWidget(1));
        QVERIFY(world.fits(world.page(), QStringLiteral("warehousing-") + language));

        nav.toNamed(QStringLiteral("/warehousing-add"));
        // The entry page is measured twice: here without goods, and later under another name with
        // two lines.
        QVERIFY(world.fits(world.page(), QStringLiteral("warehousing-add-") + language));
        QTest::mouseClick(world.page()->findChild<QToolButton*>(QStringLiteral("editorAddGoods")), Qt::LeftButton);
        // Compared without waiting, so the click itself has to change the route.
        QCOMPARE(nav.currentRoute(), QStringLiteral("/warehousing-good-add"));
        // Row 3 has to exist before the choices below are made.
        QTRY_VERIFY(shown<toolkit::ListContainer>("pickerRows") && shown<toolkit::ListContainer>("pickerRows")->rowWidget(3));
        auto* picker = toolkit::find<WarehousingGoodAddController>();
        // Two goods are chosen, which is why two quantity fields are expected after the return.
        picker->toggle(1);
        picker->toggle(3);
        QVERIFY(world.fits(world.page(), QStringLiteral("warehousing-good-add-") + language));
        // The result is an argument, so it is read from the picker before back() runs and can
        // close that page.
        nav.back(QVariant::fromValue(picker->result()));
        QTRY_COMPARE(world.page()->findChildren<QuantityField*>().size(), 2);
        QVERIFY(world.fits(world.page(), QStringLiteral("warehousing-add-lines-") + language));
        if (rtl) {
            auto* field = world.page()->findChildren<QuantityField*>().front();
            // On a page 430 wide, the field's left edge has to lie below 215.
            QVERIFY(field->mapTo(world.page(), QPoint()).x() < world.page()->width() / 2);  // the field at the left
        }
        // Leaves the entry page, so the detail opens above the receipt list.
        nav.back();
        nav.toNamed(QStringLiteral("/warehousing-detail"), QVariant::fromValue(Json {{"warehousingId", 1}}));
        // The code label marks the detail as filled; measuring sooner could check a page without
        // its texts.
        QTRY_VERIFY(world.page()->findChild<QLabel*>(QStringLiteral("documentCode")));
        QVERIFY(world.fits(world.page(), QStringLiteral("warehousing-detail-") + language));
        qApp->setLayoutDirection(Qt::LeftToRight);
    }
};

QTEST_MAIN(TestInventoryLanguages)
#include "tst_inventory_languages.moc"
