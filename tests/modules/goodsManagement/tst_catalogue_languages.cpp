// The catalogue screens in every language: texts are not cut, and Arabic mirrors whole rows.
#include "DemoGoods.h"
#include "constant/Messages.h"
#include "modules/goodsManagement/CatalogueLayout.h"
#include "modules/goodsManagement/editGoodsPage/bindings/EditGoodsPageBinding.h"
#include "modules/goodsManagement/editGoodsPage/views/EditGoodsPageView.h"
#include "modules/goodsManagement/goodsIndexPage/bindings/GoodsIndexPageBinding.h"
#include "modules/goodsManagement/goodsIndexPage/views/GoodsIndexPageView.h"
#include "modules/goodsManagement/goodsListPage/bindings/GoodsListPageBinding.h"
#include "modules/goodsManagement/goodsListPage/views/GoodsListPageView.h"
#include "support/DisplayLanguage.h"
#include "support/ScreenWorld.h"
#include "toolkit/ScreenAdapter.h"

#include <QLabel>
#include <QtTest>

using namespace testsupport;
using toolkit::Navigator;

class TestCatalogueLanguages : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;

    // Labels on screen whose one-line text is wider than the label.
    static QStringList cutTexts(QWidget* page)
    {
        QStringList out;
        for (QLabel* label : page->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(page) || label->text().isEmpty() || label->wordWrap() || !label->pixmap().isNull())
                continue;
            if (label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width() + 1)
                out << label->text();
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        Messages::install();
        QVERIFY(server.start() > 0);
        DemoGoods::install(server);
    }

    void screens_data()
    {
        QTest::addColumn<QString>("language");
        for (const char* language : {"zh_CN", "en", "zh_TW", "ja", "ko", "vi", "th", "km", "my", "id", "ar", "de", "es", "fr", "it",
                                     "pl", "pt", "ru"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }
    void screens()
    {
        QFETCH(QString, language);
        ScreenWorld world(server, ownerJson());
        world.useShop();
        QVERIFY(useDisplayLanguage(language));
        const bool rtl = language == QLatin1String("ar");
        world.window.resize(430, 800);
        world.pageHost->resize(430, 800);
        toolkit::ScreenAdapter::instance().update(QSizeF(375, 812), QSizeF(430, 800));
        CatalogueLayout::resetForTests();
        world.open({screen<GoodsIndexPageBinding, GoodsIndexPageView>("/goods-index-page"),
                    screen<GoodsListPageBinding, GoodsListPageView>("/goods-list-page"),
                    screen<EditGoodsPageBinding, EditGoodsPageView>("/edit-goods-page")},
                   QStringLiteral("/goods-index-page"));
        QTest::qWait(400);
        QWidget* tile = world.find("goodsIndexTile3");
        QVERIFY(tile);
        QVERIFY2(cutTexts(world.page()).isEmpty(), qPrintable(cutTexts(world.page()).join(", ")));
        // The tile's icon sits at its leading end: the right in Arabic.
        QLabel* icon = nullptr;
        for (QLabel* l : tile->findChildren<QLabel*>())
            if (!l->pixmap().isNull())
                icon = l;
        QVERIFY(icon);
        QCOMPARE(icon->mapTo(tile, QPoint(0, 0)).x() > tile->width() / 2, rtl);

        QTest::mouseClick(world.find("goodsIndexTile0"), Qt::LeftButton);
        QTRY_COMPARE(world.route(), QStringLiteral("/goods-list-page"));
        QTRY_VERIFY(world.find("goodsRow"));
        QTest::qWait(400);
        QVERIFY2(cutTexts(world.page()).isEmpty(), qPrintable(cutTexts(world.page()).join(", ")));
        QWidget* row = world.find("goodsRow");
        // The price or SKU count closes the row: at the left in Arabic.
        QWidget* end = row->findChild<QWidget*>("goodsPrice");
        if (!end->isVisibleTo(row))
            end = row->findChild<QWidget*>("goodsSkuIcon");
        QCOMPARE(end->mapTo(row, QPoint(0, 0)).x() < row->width() / 2, rtl);
        if (rtl || language == QLatin1String("de"))
            QVERIFY(world.saveScreenshot(QStringLiteral("goods_list_%1").arg(language)));

        Navigator::instance().toNamed(QStringLiteral("/edit-goods-page"), QVariant::fromValue(Json {{"id", 1001}, {"type", 2}}));
        QTRY_VERIFY_WITH_TIMEOUT(world.find("variantsSection"), 5000);
        QTest::qWait(400);
        QVERIFY2(cutTexts(world.page()).isEmpty(), qPrintable(cutTexts(world.page()).join(", ")));
        if (rtl || language == QLatin1String("de"))
            QVERIFY(world.saveScreenshot(QStringLiteral("edit_goods_%1").arg(language)));
        Navigator::instance().resetForTests();
        toolkit::Registry::instance().resetForTests();
        qApp->setLayoutDirection(Qt::LeftToRight);
    }
};

QTEST_MAIN(TestCatalogueLanguages)
#include "tst_catalogue_languages.moc"
