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
#include "support/TextFit.h"
#include "toolkit/ListContainer.h"
#include "widget/QuantityField.h"

using namespace inventorytest;
using namespace testsupport;

namespace {

const Json demoShop = Json {{"setAreaId", 1}, {"setAreaName", "City centre"}, {"shopId", 11}, {"shopName", "Harbour Street"}};

toolkit::ListContainer* listOf(QWidget* page, const char* name)
{
    auto* l = page ? page->findChild<toolkit::ListContainer*>(QString::fromLatin1(name)) : nullptr;
    return l && l->isVisible() ? l : nullptr;
}

}  // namespace

class TestInventoryLanguages : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;

    static bool checkFit(InventoryWorld& world, const QString& name)
    {
        if (!world.settled())
            return false;
        QTest::qWait(100);
        const QStringList clipped = clippedTexts(world.page());
        if (!clipped.isEmpty()) {
            qWarning("%s: %s", qPrintable(name), qPrintable(clipped.join(QLatin1Char('\n'))));
            return false;
        }
        return world.shot(name);
    }

private slots:
    void initTestCase()
    {
        Messages::install();
        DemoInventory::install(server);
        QVERIFY(server.start() > 0);
    }

    void screens_data()
    {
        QTest::addColumn<QString>("language");
        for (const char* language : {"en", "zh_CN", "zh_TW", "ja", "ko", "vi", "th", "km", "my", "id", "ar", "de", "es", "fr",
                                     "it", "pl", "pt", "ru"})
            QTest::addRow("%s", language) << language;
    }
    void screens()
    {
        QFETCH(QString, language);
        InventoryWorld world(server,
                             {routePage<InventroyBinding, InventroyView>("/inventroy"),
                              routePage<WarehousingBinding, WarehousingView>("/warehousing"),
                              routePage<WarehousingAddBinding, WarehousingAddView>("/warehousing-add"),
                              routePage<WarehousingDetailBinding, WarehousingDetailView>("/warehousing-detail"),
                              routePage<WarehousingGoodAddBinding, WarehousingGoodAddView>("/warehousing-good-add")},
                             QStringLiteral("/sale"), demoShop);
        QVERIFY(useDisplayLanguage(language));
        world.screen.overlay->resize(430, 800);
        const bool rtl = language == QLatin1String("ar");
        auto& nav = toolkit::Navigator::instance();

        nav.offAllNamed(QStringLiteral("/inventroy"));
        QTRY_VERIFY(listOf(world.page(), "inventoryTiles") && listOf(world.page(), "inventoryTiles")->rowWidget(7));
        QVERIFY(checkFit(world, QStringLiteral("inventroy-") + language));
        if (rtl) {
            // The icon stands at the right of its label.
            QWidget* tile = listOf(world.page(), "inventoryTiles")->rowWidget(0);
            const auto labels = tile->findChildren<QLabel*>();
            QVERIFY(labels.size() == 2);
            QVERIFY(labels[0]->mapTo(tile, QPoint()).x() > labels[1]->mapTo(tile, QPoint()).x());
        }

        nav.toNamed(QStringLiteral("/warehousing"));
        QTRY_VERIFY(listOf(world.page(), "pagedList") && listOf(world.page(), "pagedList")->rowWidget(1));
        QVERIFY(checkFit(world, QStringLiteral("warehousing-") + language));

        nav.toNamed(QStringLiteral("/warehousing-add"));
        QVERIFY(checkFit(world, QStringLiteral("warehousing-add-") + language));
        QTest::mouseClick(world.page()->findChild<QToolButton*>(QStringLiteral("editorAddGoods")), Qt::LeftButton);
        QCOMPARE(nav.currentRoute(), QStringLiteral("/warehousing-good-add"));
        QTRY_VERIFY(listOf(world.page(), "pickerRows") && listOf(world.page(), "pickerRows")->rowWidget(3));
        auto* picker = toolkit::find<WarehousingGoodAddController>();
        picker->toggle(1);
        picker->toggle(3);
        QVERIFY(checkFit(world, QStringLiteral("warehousing-good-add-") + language));
        nav.back(QVariant::fromValue(picker->result()));
        QTRY_COMPARE(world.page()->findChildren<QuantityField*>().size(), 2);
        QVERIFY(checkFit(world, QStringLiteral("warehousing-add-lines-") + language));
        if (rtl) {
            auto* field = world.page()->findChildren<QuantityField*>().front();
            QVERIFY(field->mapTo(world.page(), QPoint()).x() < world.page()->width() / 2);  // the field at the left
        }
        nav.back();
        nav.toNamed(QStringLiteral("/warehousing-detail"), QVariant::fromValue(Json {{"warehousingId", 1}}));
        QTRY_VERIFY(world.page()->findChild<QLabel*>(QStringLiteral("documentCode")));
        QVERIFY(checkFit(world, QStringLiteral("warehousing-detail-") + language));
        qApp->setLayoutDirection(Qt::LeftToRight);
    }
};

QTEST_MAIN(TestInventoryLanguages)
#include "tst_inventory_languages.moc"
