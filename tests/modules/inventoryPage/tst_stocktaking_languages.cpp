// The stock count screens in every language, with the demo service's counts, on a phone and (for
// the long, tall and right-to-left scripts) in a wide window: the list, a count in progress, its
// editor with the confirmation before the save, and the goods picker. Nothing of their texts is
// cut, the confirmation shows no scroll bar, and in Arabic the rows are mirrored.

#include "DemoInventory.h"
#include "DemoStockCounts.h"
#include "InventoryTestWorld.h"
#include "constant/AppColorConstant.h"
#include "modules/inventoryPage/stocktakingPage/stocktaking/StocktakingBinding.h"
#include "modules/inventoryPage/stocktakingPage/stocktaking/StocktakingView.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingAdd/StocktakingAddBinding.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingAdd/StocktakingAddView.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingDetail/StocktakingDetailBinding.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingDetail/StocktakingDetailView.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingGoodAdd/StocktakingGoodAddBinding.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingGoodAdd/StocktakingGoodAddView.h"
#include "support/TextFit.h"
#include "toolkit/ListContainer.h"
#include "widget/QuantityField.h"
#include "widget/SingleLineElidedLabel.h"

#include <QMenu>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>

using namespace inventorytest;
using namespace inventorytest::ui;
using namespace testsupport;

namespace {

const Json stocktakingLanguagesAnn = Json {{"sysTenantId", 5}, {"id", 8}, {"name", "Ann"}, {"userDutyId", 21}};

toolkit::ListContainer* listOf(const char* name)
{
    auto* l = shown<toolkit::ListContainer>(name);
    return l && l->rowWidget(1) ? l : nullptr;
}

}  // namespace

class TestStocktakingLanguages : public QObject {
    Q_OBJECT
private:
    FakeBackOffice demo;

private slots:
    void initTestCase()
    {
        Messages::install();
        DemoInventory::install(demo);
        DemoStockCounts::install(demo);
        QVERIFY(demo.start() > 0);
    }
    void cleanup() { qApp->setLayoutDirection(Qt::LeftToRight); }

    void screens_data()
    {
        addLanguageRows();
    }
    void screens()
    {
        QFETCH(QString, language);
        QFETCH(int, width);
        const QString tag = dataTagForFiles();
        const bool rtl = language == QLatin1String("ar");
        InventoryWorld world(demo,
                             {routePage<StocktakingBinding, StocktakingView>("/stocktaking"),
                              routePage<StocktakingGoodAddBinding, StocktakingGoodAddView>("/stocktaking-good-add"),
                              routePage<StocktakingAddBinding, StocktakingAddView>("/stocktaking-add"),
                              routePage<StocktakingDetailBinding, StocktakingDetailView>("/stocktaking-detail")},
                             QStringLiteral("/sale"), demoShop(), stocktakingLanguagesAnn);
        QVERIFY(world.useLanguage(language, width));
        auto& nav = toolkit::Navigator::instance();

        // The list: codes at the leading edge.
        nav.offAllNamed(QStringLiteral("/stocktaking"));
        QTRY_VERIFY(listOf("pagedList"));
        QVERIFY(world.fits(world.page(), QStringLiteral("stocktaking-") + tag));
        QCOMPARE(world.page()->isRightToLeft(), rtl);
        auto* code = listOf("pagedList")->rowWidget(1)->findChild<QLabel*>(QStringLiteral("documentCode"));
        QVERIFY(atLeadingEdge(world.page(), code));
        // The add button at the end corner, clear of the codes and times.
        QCOMPARE(shown<QPushButton>("inventoryAdd")->geometry().center().x() < width / 2, rtl);
        // The day header names its day in this language.
        auto* day = qobject_cast<QLabel*>(listOf("pagedList")->rowWidget(0));
        QVERIFY(day);
        const QStringList days {T("周一"), T("周二"), T("周三"), T("周四"), T("周五"), T("周六"), T("周日")};
        QVERIFY2(std::any_of(days.begin(), days.end(), [day](const QString& name) { return day->text().endsWith(QLatin1Char(' ') + name); }),
                 qPrintable(day->text()));
        // The day in the accent orange over a thin grey line; the add button the 40-unit add image.
        QVERIFY(dayHeaderDrawn(day, AppColorConstant::accentOrange, true));
        const QRect addDrawn = drawnExtentOf(shown<QPushButton>("inventoryAdd"), QColor(0x24459D), toolkit::scaledWidth(12));
        const int disc = toolkit::scaledWidth(40) * 5 / 6;  // the image's blue disc leaves a sixth of it clear
        QVERIFY2(std::abs(addDrawn.width() - disc) <= 2 && std::abs(addDrawn.height() - disc) <= 2,
                 qPrintable(QStringLiteral("%1x%2").arg(addDrawn.width()).arg(addDrawn.height())));

        // The newest count, still in progress: its menu offers the editor.
        QVERIFY(clickRow("pagedList", 1));
        QCOMPARE(nav.currentRoute(), QStringLiteral("/stocktaking-detail"));
        QTRY_VERIFY(shown("documentLine") && shown<QToolButton>("stocktakingMenu"));
        QVERIFY(world.fits(world.page(), QStringLiteral("stocktaking-detail-") + tag));
        QVERIFY(atLeadingEdge(world.page(), shown<QLabel>("documentCode")));
        QVERIFY(atLeadingEdge(world.page(), shown<QLabel>("documentLineLabel")));
        if (rtl) {
            QWidget* page = world.page();
            QWidget* line = shown("documentLine");
            QVERIFY(line->findChild<QLabel*>(QStringLiteral("documentLineLabel"))->mapTo(page, QPoint()).x()
                    > line->findChild<QLabel*>(QStringLiteral("figure"))->mapTo(page, QPoint()).x());
        }
        QTest::mouseClick(shown<QToolButton>("stocktakingMenu"), Qt::LeftButton);
        QTRY_VERIFY(shownAnywhere<QMenu>("stocktakingMenuList"));
        auto* menu = shownAnywhere<QMenu>("stocktakingMenuList");
        QAction* edit = menu->findChild<QAction*>(QStringLiteral("menuEdit"));
        QVERIFY(edit);
        QCOMPARE(edit->text(), T("编辑"));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(edit).center());

        // The editor: each line's expected stock, its label straight after the figure.
        QTRY_COMPARE(nav.currentRoute(), QStringLiteral("/stocktaking-add"));
        QTRY_VERIFY(shown<QuantityField>("quantityField") && shown<SingleLineElidedLabel>("editorLineStock"));
        QVERIFY(world.fits(world.page(), QStringLiteral("stocktaking-add-") + tag));
        const QString expected = shown<SingleLineElidedLabel>("editorLineStock")->fullText();
        const QString expectedLabel = T("预期库存");
        QVERIFY2(expected.endsWith(expectedLabel) && expected.size() > expectedLabel.size() && expected.at(0).isDigit()
                     && expected.at(expected.size() - expectedLabel.size() - 1).isDigit(),
                 qPrintable(expected));
        // The add image, 40 units, at the start of its row: the left, the right in Arabic.
        {
            QWidget* page = world.page();
            const QRect drawn = drawnExtentOf(shown<QToolButton>("editorAddGoods"), QColor(0x24459D), toolkit::scaledWidth(8));
            const QRect pageBox(page->mapTo(page->window(), QPoint()), page->size());
            const int fromStart = rtl ? pageBox.right() - drawn.right() : drawn.left() - pageBox.left();
            QVERIFY2(drawn.width() > toolkit::scaledWidth(30) && drawn.width() <= toolkit::scaledWidth(40) + 2 && fromStart < toolkit::scaledWidth(40),
                     qPrintable(QStringLiteral("%1 wide, %2 from the start").arg(drawn.width()).arg(fromStart)));
        }
        if (rtl)
            QVERIFY(shown<QuantityField>("quantityField")->mapTo(world.page(), QPoint()).x() < width / 2);  // the field at the left

        // The confirmation: as tall as its texts, no scroll bar, buttons mirrored in Arabic.
        QTest::mouseClick(shown<QPushButton>("editorSave"), Qt::LeftButton);
        QTRY_VERIFY(shownAnywhere<QPushButton>("dialogConfirm"));
        QWidget* dialog = shownAnywhere("tfDiaLog");
        QVERIFY(dialog);
        for (QScrollBar* bar : dialog->findChildren<QScrollBar*>())
            QVERIFY(!bar->isVisible());
        QVERIFY(world.fits(dialog, QStringLiteral("stocktaking-confirm-") + tag));
        QCOMPARE(shownAnywhere("dialogCancel")->mapTo(dialog, QPoint()).x() > shownAnywhere("dialogConfirm")->mapTo(dialog, QPoint()).x(), rtl);
        nav.escape();
        QTRY_VERIFY(!shownAnywhere("tfDiaLog"));
        QCOMPARE(nav.currentRoute(), QStringLiteral("/stocktaking-add"));

        // The goods picker.
        QTest::mouseClick(shown<QToolButton>("editorAddGoods"), Qt::LeftButton);
        QCOMPARE(nav.currentRoute(), QStringLiteral("/stocktaking-good-add"));
        QTRY_VERIFY(listOf("pickerRows") && listOf("pickerRows")->rowWidget(3));
        QVERIFY(world.fits(world.page(), QStringLiteral("stocktaking-good-add-") + tag));
        // A SKU name ("(Regular)") stands right after the goods name, at its leading side.
        QWidget* several = nullptr;
        for (QLabel* sku : world.page()->findChildren<QLabel*>(QStringLiteral("pickerSku")))
            if (sku->isVisible() && !sku->text().isEmpty())
                several = sku;
        QVERIFY(several);
        const Qt::Alignment toName = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
        QCOMPARE(static_cast<QLabel*>(several)->alignment() & toName, toName);
        nav.back();
        QTRY_COMPARE(nav.currentRoute(), QStringLiteral("/stocktaking-add"));
    }
};

QTEST_MAIN(TestStocktakingLanguages)
#include "tst_stocktaking_languages.moc"
