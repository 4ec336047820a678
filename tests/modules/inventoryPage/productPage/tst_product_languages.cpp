// The production screens in every language, with the demo service's documents, on a phone and
// (for the long, tall and right-to-left scripts) in a wide window: the list, the type choice, the
// editor with its picker and its confirmation, and a document. Nothing of their texts is cut, the
// title is the language's own, and in Arabic rows, codes and Latin goods names keep the right
// (leading) edge.

#include "DemoInventory.h"
#include "DemoProduction.h"
#include "ProductTestWorld.h"
#include "modules/inventoryPage/productPage/product/ProductBinding.h"
#include "modules/inventoryPage/productPage/product/ProductView.h"
#include "modules/inventoryPage/productPage/productAdd/ProductAddBinding.h"
#include "modules/inventoryPage/productPage/productAdd/ProductAddView.h"
#include "modules/inventoryPage/productPage/productDetail/ProductDetailBinding.h"
#include "modules/inventoryPage/productPage/productDetail/ProductDetailView.h"
#include "modules/inventoryPage/productPage/productNew/ProductNewBinding.h"
#include "modules/inventoryPage/productPage/productNew/ProductNewView.h"
#include "support/TextFit.h"
#include "toolkit/PageFrame.h"
#include "utils/input/DoubleTapGuard.h"
#include "utils/input/InputFormatters.h"
#include "widget/QuantityField.h"
#include "widget/RadioRow.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

using namespace inventorytest;
using namespace producttest;
using namespace testsupport;

class TestProductLanguages : public QObject {
    Q_OBJECT
private:
    FakeBackOffice demo;
    qint64 m_clock = 40'000'000;

    static QString route() { return toolkit::Navigator::instance().currentRoute(); }

private slots:
    void initTestCase()
    {
        Messages::install();
        DemoInventory::install(demo);
        DemoProduction::install(demo, [](const FakeBackOffice::Request&) { return true; });
        QVERIFY(demo.start() > 0);
    }
    void init()
    {
        DoubleTapGuard::clockMs() = [this] { return m_clock += 1000; };
    }
    void cleanup()
    {
        qApp->setLayoutDirection(Qt::LeftToRight);
        DoubleTapGuard::clockMs() = [] { return QDateTime::currentMSecsSinceEpoch(); };
    }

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
                             {routePage<ProductBinding, ProductView>("/product"),
                              routePage<ProductNewBinding, ProductNewView>("/product-new"),
                              routePage<ProductAddBinding, ProductAddView>("/product-add"),
                              routePage<ProductDetailBinding, ProductDetailView>("/product-detail")},
                             QStringLiteral("/sale"), demoShop(), user);
        QVERIFY(world.useLanguage(language, width));
        auto& nav = toolkit::Navigator::instance();

        // The list: codes at the leading edge.
        nav.offAllNamed(QStringLiteral("/product"));
        QTRY_VERIFY(productShown<toolkit::ListContainer>("pagedList") && productShown<toolkit::ListContainer>("pagedList")->rowWidget(1));
        QVERIFY(world.fits(world.page(), QStringLiteral("product-") + tag));
        QCOMPARE(world.page()->isRightToLeft(), rtl);
        QVERIFY(rowOnScreen("pagedList", 1));
        auto* code = productShown<toolkit::ListContainer>("pagedList")->rowWidget(1)->findChild<QLabel*>(QStringLiteral("documentCode"));
        QVERIFY(atLeadingEdge(world.page(), code));
        // The add button at the end corner, clear of the codes and times.
        QCOMPARE(productShown<QPushButton>("inventoryAdd")->geometry().center().x() < width / 2, rtl);
        // The day over a light rule; the add button the 40-unit add picture, its disc a twelfth
        // short of its edge.
        QVERIFY(ui::dayHeaderDrawn(productShown<toolkit::ListContainer>("pagedList")->rowWidget(0), QColor(0x666666), true));
        const QRect addDrawn = ui::drawnExtentOf(productShown<QPushButton>("inventoryAdd"), QColor(0x24459D), toolkit::scaledWidth(12));
        QVERIFY2(std::abs(addDrawn.width() - toolkit::scaledWidth(40) * 11 / 12) <= 2, qPrintable(QString::number(addDrawn.width())));

        // The type choice before a new document.
        QTest::mouseClick(productShown<QPushButton>("inventoryAdd"), Qt::LeftButton);
        QTRY_VERIFY(productShown<QWidget>("radioChoiceDialog", true));
        QWidget* choice = productShown<QWidget>("radioChoiceDialog", true);
        QVERIFY(world.settled());
        const auto radios = choice->findChildren<RadioRow*>();
        QCOMPARE(radios.size(), 2);
        for (RadioRow* row : radios)
            QVERIFY2(row->fontMetrics().horizontalAdvance(row->text()) < row->width(), qPrintable(row->text()));
        // The production choice reads the table's own text, or English where the table has none.
        QCOMPARE(radios[0]->text(), T("生产"));
        QVERIFY(world.fits(choice, QStringLiteral("product-type-") + tag));
        QTest::mouseClick(productShown<QPushButton>("radioChoiceConfirm", true), Qt::LeftButton);
        QTRY_COMPARE(route(), QStringLiteral("/product-new"));
        QVERIFY(world.settled());

        // The picker, then the editor with two lines.
        QTest::mouseClick(productShown<QToolButton>("editorAddGoods"), Qt::LeftButton);
        QTRY_COMPARE(route(), QStringLiteral("/product-add"));
        QTRY_VERIFY(productShown<toolkit::ListContainer>("pickerRows") && productShown<toolkit::ListContainer>("pickerRows")->rowWidget(2));
        QVERIFY(productClickRow("pickerRows", 0));
        QVERIFY(productClickRow("pickerRows", 1));
        QVERIFY(world.fits(world.page(), QStringLiteral("product-add-") + tag));
        QTest::mouseClick(productShown<QPushButton>("pickerConfirm"), Qt::LeftButton);
        QTRY_COMPARE(route(), QStringLiteral("/product-new"));
        QTRY_COMPARE(world.page()->findChildren<QuantityField*>().size(), 2);
        QuantityField* field = world.page()->findChildren<QuantityField*>().front();
        field->setFocus();
        // The decimal mark as the language writes it, from a Latin keyboard.
        QTest::keyClicks(field, NumberInput::marks().decimal.contains(u',') ? QStringLiteral("12,5") : QStringLiteral("12.5"));
        QVERIFY(world.fits(world.page(), QStringLiteral("product-new-") + tag));
        if (rtl)
            QVERIFY(field->mapTo(world.page(), QPoint()).x() < width / 2);  // the field at the left

        // The confirmation: as tall as its texts, no scroll bar; Esc leaves it.
        QTest::mouseClick(productShown<QPushButton>("editorSave"), Qt::LeftButton);
        QTRY_VERIFY(productShown<QPushButton>("dialogConfirm", true));
        QWidget* dialog = productShown<QWidget>("tfDiaLog", true);
        QVERIFY(dialog);
        for (QScrollBar* bar : dialog->findChildren<QScrollBar*>())
            QVERIFY(!bar->isVisible());
        QVERIFY(world.fits(dialog, QStringLiteral("product-confirm-") + tag));
        nav.escape();
        QTRY_VERIFY(!productShown<QWidget>("tfDiaLog", true));
        nav.back();
        QTRY_COMPARE(route(), QStringLiteral("/product"));

        // A document: the title in this language, the code and the goods names at the leading edge.
        QVERIFY(world.settled());
        const InventoryListRow document = toolkit::find<ProductController>()->groups().rowAt(1);
        QVERIFY(productClickRow("pagedList", 1));
        QTRY_COMPARE(route(), QStringLiteral("/product-detail"));
        QTRY_VERIFY(productShown<QWidget>("documentTotal"));
        QWidget* page = world.page();
        QVERIFY(world.fits(page, QStringLiteral("product-detail-") + tag));
        if (auto* frame = page->findChild<toolkit::PageFrame*>())
            QCOMPARE(frame->titleLabel()->text(), T(document.status == 1 ? "生产详情" : "拆卸详情"));  // the row's type
        else
            QVERIFY(width > 600);  // the wide table has no title bar
        QVERIFY(atLeadingEdge(page, productShown<QLabel>("documentCode")));
        QVERIFY(atLeadingEdge(page, productShown<QLabel>("documentLineLabel")));
        if (width > 600)
            QVERIFY(atLeadingEdge(page, productShown<QLabel>("documentLineSku")));
    }
};

QTEST_MAIN(TestProductLanguages)
#include "tst_product_languages.moc"
