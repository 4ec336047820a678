// The loss and damage report screens in every language, with the demo service's data: nothing
// of their texts is cut, and in Arabic the rows are mirrored.
#include "DemoDamage.h"
#include "DemoGoods.h"
#include "DemoInventory.h"
#include "DemoLosses.h"
#include "InventoryTestWorld.h"
#include "modules/inventoryPage/losePage/lose/LoseBinding.h"
#include "modules/inventoryPage/losePage/lose/LoseView.h"
#include "modules/inventoryPage/losePage/loseAdd/LoseAddBinding.h"
#include "modules/inventoryPage/losePage/loseAdd/LoseAddView.h"
#include "modules/inventoryPage/losePage/loseDetail/LoseDetailBinding.h"
#include "modules/inventoryPage/losePage/loseDetail/LoseDetailView.h"
#include "modules/inventoryPage/losePage/loseGoodAdd/LoseGoodAddBinding.h"
#include "modules/inventoryPage/losePage/loseGoodAdd/LoseGoodAddView.h"
#include "modules/inventoryPage/scrapPage/scrap/ScrapBinding.h"
#include "modules/inventoryPage/scrapPage/scrap/ScrapView.h"
#include "modules/inventoryPage/scrapPage/scrapAdd/ScrapAddBinding.h"
#include "modules/inventoryPage/scrapPage/scrapAdd/ScrapAddView.h"
#include "modules/inventoryPage/scrapPage/scrapDetail/ScrapDetailBinding.h"
#include "modules/inventoryPage/scrapPage/scrapDetail/ScrapDetailView.h"
#include "modules/inventoryPage/scrapPage/scrapGoodAdd/ScrapGoodAddBinding.h"
#include "modules/inventoryPage/scrapPage/scrapGoodAdd/ScrapGoodAddView.h"
#include "modules/inventoryPage/scrapPage/scrapGoodDetail/ScrapGoodDetailBinding.h"
#include "modules/inventoryPage/scrapPage/scrapGoodDetail/ScrapGoodDetailView.h"
#include "support/DisplayLanguage.h"
#include "support/TextFit.h"
#include "toolkit/ListContainer.h"
#include "widget/PickerRow.h"
#include "widget/QuantityField.h"

#include <QLineEdit>

using namespace inventorytest;
using namespace inventorytest::ui;
using namespace testsupport;

// Walks the loss and then the damage report pages once per language row: list, editor, picker,
// back to the editor, then the detail, with a fit check at the stops. The rows share one fake
// service filled in initTestCase, while each builds its own InventoryWorld. The walk is one long
// sequence in which a step relies on the page the Navigator was left on by the step before. The
// window is widened for a second look at the loss detail and set back before the damage half
// begins. Checks of mirrored positions run for "ar" alone.
class TestLossDamageLanguages : public QObject {
    Q_OBJECT
private:
    // Shared by all language rows. The walk leaves both editors without saving, so it adds no
    // report of its own for a later row to find.
    FakeBackOffice server;

    // In Arabic the first widget stands right of the second.
    static bool mirrored(QWidget* page, QWidget* first, QWidget* second)
    {
        // Both left edges are mapped into the page, because x() alone counts from each widget's
        // own parent. With the first at 300 and the second at 40 the result is true. A null widget
        // gives false, which fails the caller's QVERIFY.
        return first && second && first->mapTo(page, QPoint()).x() > second->mapTo(page, QPoint()).x();
    }

private slots:
    void initTestCase()
    {
        // No language is picked here; each row sets its own with useDisplayLanguage.
        Messages::install();
        DemoGoods::install(server);
        DemoInventory::install(server);
        DemoLosses::install(server);
        DemoDamage::install(server);
        QVERIFY(server.start() > 0);
    }

    // The rows must fill a QString column named "language", which screens() fetches.
    void screens_data() { addEveryLanguageRow(); }
    void screens()
    {
        QFETCH(QString, language);
        // The world begins on /sale, so neither list is open yet. Both are first opened further
        // down, after the language and the 430 wide overlay are set.
        InventoryWorld world(server,
                             {routePage<LoseBinding, LoseView>("/lose"), routePage<LoseAddBinding, LoseAddView>("/lose-add"),
                              routePage<LoseGoodAddBinding, LoseGoodAddView>("/lose-good-add"),
                              routePage<LoseDetailBinding, LoseDetailView>("/lose-detail"),
                              routePage<ScrapBinding, ScrapView>("/scrap"), routePage<ScrapAddBinding, ScrapAddView>("/scrap-add"),
                              routePage<ScrapGoodAddBinding, ScrapGoodAddView>("/scrap-good-add"),
                              routePage<ScrapGoodDetailBinding, ScrapGoodDetailView>("/scrap-good-detail"),
                              routePage<ScrapDetailBinding, ScrapDetailView>("/scrap-detail")},
                             QStringLiteral("/sale"), demoShop());
        QVERIFY(useDisplayLanguage(language));
        world.screen.overlay->resize(430, 800);
        const bool rtl = language == QLatin1String("ar");
        auto& nav = toolkit::Navigator::instance();

        // Losses.
        nav.offAllNamed(QStringLiteral("/lose"));
        // Row 0 of a list is a day header and row 1 the first report, so waiting for row 1 means
        // waiting for loaded data.
        QTRY_VERIFY(shown<toolkit::ListContainer>("pagedList") && shown<toolkit::ListContainer>("pagedList")->rowWidget(1));
        QVERIFY(world.fits(world.page(), QStringLiteral("lose-") + language));
        // A loss list's day stands in grey on the page's band, with no line under it.
        QVERIFY(dayHeaderDrawn(shown<toolkit::ListContainer>("pagedList")->rowWidget(0), QColor(0x666666), false));
        nav.toNamed(QStringLiteral("/lose-add"));
        QTest::mouseClick(world.page()->findChild<QToolButton*>(QStringLiteral("editorAddGoods")), Qt::LeftButton);
        // The fourth row has to exist before toggle(3) below can mean a goods row on screen.
        QTRY_VERIFY(shown<toolkit::ListContainer>("pickerRows") && shown<toolkit::ListContainer>("pickerRows")->rowWidget(3));
        auto* picker = toolkit::find<LoseGoodAddController>();
        picker->toggle(1);
        picker->toggle(3);
        QVERIFY(world.fits(world.page(), QStringLiteral("lose-good-add-") + language));
        // The picker's choice travels back as the result of back(). It is read as an argument, so
        // before the picker is left. The two toggled goods then become the two quantity fields
        // that the next line waits for.
        nav.back(QVariant::fromValue(picker->result()));
        QTRY_COMPARE(world.page()->findChildren<QuantityField*>().size(), 2);
        QVERIFY(world.fits(world.page(), QStringLiteral("lose-add-") + language));
        if (rtl) {
            // Mirrored, the field starts in the left half: in a page 430 wide its x must be under
            // 215.
            auto* field = world.page()->findChildren<QuantityField*>().front();
            QVERIFY(field->mapTo(world.page(), QPoint()).x() < world.page()->width() / 2);  // the field at the left
        }
        nav.back();
        QTRY_VERIFY(shown<toolkit::ListContainer>("pagedList"));
        // rowAt() counts day headers too, so index 1 is the first report under the first header.
        // The id is kept because the detail is opened twice with it, narrow and wide.
        const long long loseId = toolkit::find<LoseController>()->groups().rowAt(1).id.value_or(0);
        nav.toNamed(QStringLiteral("/lose-detail"), QVariant::fromValue(Json {{"loseId", loseId}}));
        QTRY_VERIFY(world.page()->findChild<QWidget*>(QStringLiteral("documentTotal")));
        QVERIFY(world.fits(world.page(), QStringLiteral("lose-detail-") + language));
        if (rtl) {
            QWidget* total = world.page()->findChild<QWidget*>(QStringLiteral("documentTotal"));
            // The total's first label must stand right of its figure. If both were the same label
            // the strict comparison would fail.
            QVERIFY(mirrored(world.page(), total->findChildren<QLabel*>().front(), total->findChild<QLabel*>(QStringLiteral("figure"))));
        }
        nav.back();
        // Wider than 600: the table, with no title bar and no back arrow; Esc goes back.
        world.screen.window.resize(1024, 800);
        // Page host, overlay and adapter are all brought to the new size before toNamed, so that
        // the detail is opened in a wide window.
        world.screen.pageHost->resize(1024, 800);
        world.screen.overlay->resize(1024, 800);
        toolkit::ScreenAdapter::instance().update(QSizeF(375, 812), QSizeF(1024, 800));
        nav.toNamed(QStringLiteral("/lose-detail"), QVariant::fromValue(Json {{"loseId", loseId}}));
        QTRY_VERIFY(world.page()->findChild<QWidget*>(QStringLiteral("documentHeading")));
        QVERIFY(world.fits(world.page(), QStringLiteral("lose-detail-wide-") + language));
        QVERIFY(!world.page()->findChild<QToolButton*>(QStringLiteral("backButton")));
        QTest::keyClick(world.page(), Qt::Key_Escape);
        QTRY_COMPARE(nav.currentRoute(), QStringLiteral("/lose"));
        // Back to phone size before the damage half; left at 1024, its pages would have far more
        // room and the fit checks would prove little.
        world.screen.window.resize(430, 800);
        world.screen.pageHost->resize(430, 800);
        world.screen.overlay->resize(430, 800);
        toolkit::ScreenAdapter::instance().update(QSizeF(375, 812), QSizeF(430, 800));

        // Damage reports.
        nav.offAllNamed(QStringLiteral("/scrap"));
        QTRY_VERIFY(shown<toolkit::ListContainer>("pagedList") && shown<toolkit::ListContainer>("pagedList")->rowWidget(1));
        QVERIFY(world.fits(world.page(), QStringLiteral("scrap-") + language));
        // A damage report list's day in the brand blue, a thin grey line under it.
        QVERIFY(dayHeaderDrawn(shown<toolkit::ListContainer>("pagedList")->rowWidget(0), QColor(0x24459D), true));
        nav.toNamed(QStringLiteral("/scrap-add"));
        QTest::mouseClick(world.page()->findChild<QToolButton*>(QStringLiteral("editorAddGoods")), Qt::LeftButton);
        QTRY_VERIFY(shown<toolkit::ListContainer>("pickerRows") && shown<toolkit::ListContainer>("pickerRows")->rowWidget(3));
        auto* scrapPicker = toolkit::find<ScrapGoodAddController>();
        scrapPicker->toggle(0);
        scrapPicker->toggle(2);
        QVERIFY(world.fits(world.page(), QStringLiteral("scrap-good-add-") + language));
        nav.back(QVariant::fromValue(scrapPicker->result()));
        // The two goods toggled in the picker come back as two lines, here as PickerRow widgets
        // and not as quantity fields.
        QTRY_COMPARE(world.page()->findChildren<PickerRow*>(QStringLiteral("scrapLine")).size(), 2);
        QVERIFY(world.fits(world.page(), QStringLiteral("scrap-add-") + language));
        QTest::mouseClick(world.page()->findChildren<PickerRow*>(QStringLiteral("scrapLine")).front(), Qt::LeftButton);
        // The expression is evaluated again until it holds, so the first half guards isVisible()
        // against a null pointer while the line's page is still coming up.
        QTRY_VERIFY(world.page()->findChild<QLineEdit*>(QStringLiteral("scrapLineQuantity"))
                    && world.page()->findChild<QLineEdit*>(QStringLiteral("scrapLineQuantity"))->isVisible());
        QVERIFY(world.fits(world.page(), QStringLiteral("scrap-good-detail-") + language));
        if (rtl) {
            auto* quantity = world.page()->findChild<QLineEdit*>(QStringLiteral("scrapLineQuantity"));
            QCOMPARE(quantity->layoutDirection(), Qt::RightToLeft);
        }
        // Two steps back: from the line's page to the editor, then from the editor to the list.
        nav.back();
        nav.back();
        QTRY_VERIFY(shown<toolkit::ListContainer>("pagedList"));
        const long long scrapId = toolkit::find<ScrapController>()->groups().rowAt(1).id.value_or(0);
        nav.toNamed(QStringLiteral("/scrap-detail"), QVariant::fromValue(Json {{"scrapId", scrapId}}));
        QTRY_VERIFY(world.page()->findChild<QLabel*>(QStringLiteral("scrapDetailCode")));
        QVERIFY(world.fits(world.page(), QStringLiteral("scrap-detail-") + language));
        if (rtl) {
            QWidget* line = world.page()->findChild<QWidget*>(QStringLiteral("scrapDetailLine"));
            QVERIFY(mirrored(world.page(), line->findChild<QLabel*>(QStringLiteral("scrapDetailLineName")),
                             line->findChild<QLabel*>(QStringLiteral("scrapDetailLineLoss"))));
        }
        // The layout direction belongs to the whole application and would outlive this row's
        // world, so it is put back for whatever runs next.
        qApp->setLayoutDirection(Qt::LeftToRight);
    }
};

QTEST_MAIN(TestLossDamageLanguages)
#include "tst_loss_damage_languages.moc"
