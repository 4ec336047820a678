// What a screen reader finds in the goods list: each row named by all it shows in words (the
// name, the stock line, the price at its end or how many SKUs its badge counts), in the display
// language, and the row the arrow keys move to reported as focused and selected.

#include "modules/goodsManagement/CatalogueLayout.h"
#include "modules/goodsManagement/goodsIndexPage/bindings/GoodsIndexPageBinding.h"
#include "modules/goodsManagement/goodsIndexPage/views/GoodsIndexPageView.h"
#include "modules/goodsManagement/goodsListPage/bindings/GoodsListPageBinding.h"
#include "modules/goodsManagement/goodsListPage/views/GoodsListPageView.h"
#include "support/AccessibleItems.h"
#include "support/DisplayLanguage.h"
#include "support/ScreenReaderFixture.h"
#include "support/ScreenWorld.h"
#include "toolkit/ListContainer.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"

#include <QAccessible>
#include <QLabel>
#include <QtTest>

using namespace testsupport;
using toolkit::Navigator;

namespace {

// A goods item with one SKU, one with three, and one whose price the service left out.
Json accessibleGoodsRows()
{
    return Json::array({Json {{"id", 1}, {"name", "Green tea"}, {"type", 1}, {"stockNum", 27}, {"price", 3.5}, {"color", 2}},
                        Json {{"id", 2}, {"name", "Latte"}, {"type", 2}, {"stockNum", 4}, {"skuNum", 3}},
                        Json {{"id", 3}, {"name", "Scone"}, {"type", 3}, {"stockNum", 0.5}}});
}

}  // namespace

class TestAccessibleGoodsList : public QObject, private ScreenReaderFixture {
    Q_OBJECT
    std::unique_ptr<ScreenWorld> world;

    toolkit::ListContainer* rows() { return world->find<toolkit::ListContainer>("pagedList"); }

    // The goods list from the portrait index, in a phone-sized window, its rows drawn.
    void openList(const QString& language)
    {
        QVERIFY(useDisplayLanguage(language));
        CatalogueLayout::resetForTests();
        world = std::make_unique<ScreenWorld>(server, ownerJson());
        world->useShop();
        world->window.resize(430, 800);
        world->pageHost->resize(430, 800);
        toolkit::ScreenAdapter::instance().update(QSizeF(375, 812), QSizeF(430, 800));
        world->open({screen<GoodsIndexPageBinding, GoodsIndexPageView>("/goods-index-page"),
                     screen<GoodsListPageBinding, GoodsListPageView>("/goods-list-page"), blankScreen("/edit-goods-page")},
                    QStringLiteral("/goods-index-page"));
        QTest::mouseClick(world->find("goodsIndexTile0"), Qt::LeftButton);
        QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
        QTRY_VERIFY(rows() && rows()->rowCount() == 3 && rows()->rowWidget(2));
    }

private slots:
    void initTestCase() { QVERIFY(startService()); }
    void init()
    {
        freshService();
        server.onEnvelope("GET", "/m/app/goods/type/goodsTypeList", 200, "ok", Json::array());
        server.onEnvelope("POST", "/m/app/goods/goodsList", 200, "ok", accessibleGoodsRows());
    }
    void cleanup()
    {
        QVERIFY(closeScreen(world));
    }

    void rowsReadWhatTheyShowAndFollowTheArrows_data() { addLanguageRowsOf({"en", "ar"}); }
    void rowsReadWhatTheyShowAndFollowTheArrows()
    {
        QFETCH(QString, language);
        openList(language);
        toolkit::ListContainer* list = rows();
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(list);
        QCOMPARE(node->role(), QAccessible::List);
        const QList<QAccessibleInterface*> items = listItemsOf(node);
        QCOMPARE(items.size(), 3);
        QStringList names;
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(items[i]->object(), list->rowWidget(i));
            names << items[i]->text(QAccessible::Name);
        }
        // Every text the row shows is in its name, as shown, in the display language.
        for (int i = 0; i < 3; ++i) {
            for (auto* label : list->rowWidget(i)->findChildren<QLabel*>()) {
                if (label->isVisible() && !label->text().isEmpty())
                    QVERIFY2(names[i].contains(label->text()), qPrintable(names[i] + QStringLiteral(" / ") + label->text()));
            }
        }
        auto shown = [list](int row, const char* label) { return list->rowWidget(row)->findChild<QLabel*>(QString::fromLatin1(label))->text(); };
        // The parts are joined as the language reads a list: with the Arabic comma in Arabic.
        const QString sep = language == QLatin1String("ar") ? QStringLiteral(u"\u060C ") : QStringLiteral(", ");
        QCOMPARE(names[0], QStringLiteral("Green tea") + sep + shown(0, "goodsStock") + sep + T("价格8") + QStringLiteral("：") + shown(0, "goodsPrice"));
        QVERIFY2(shown(0, "goodsStock").startsWith(T("库存-glpc")), qPrintable(shown(0, "goodsStock")));
        // The stacked icon's badge: how many SKUs.
        QCOMPARE(names[1], QStringLiteral("Latte") + sep + T("多规格") + QStringLiteral("：") + shown(1, "goodsSkuBadge"));
        QCOMPARE(shown(1, "goodsSkuBadge"), QStringLiteral("3"));
        // No price from the service: nothing is said for it.
        QCOMPARE(names[2], QStringLiteral("Scone") + sep + shown(2, "goodsStock"));

        // Down and Up move the row the list reports as focused and selected.
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
        list->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(list->hasFocus());
        QCOMPARE(list->currentRow(), 0);  // the row at the top
        for (int to : {1, 2, 1, 0}) {
            QTest::keyClick(list, to > list->currentRow() ? Qt::Key_Down : Qt::Key_Up);
            QCOMPARE(list->currentRow(), to);
            QAccessibleInterface* focused = node->focusChild();
            QVERIFY(focused);
            QCOMPARE(focused->object(), list->rowWidget(to));
            QVERIFY(focused->state().focused);
            QVERIFY(focused->state().selected);
            for (int other = 0; other < 3; ++other)
                if (other != to)
                    QVERIFY(!QAccessible::queryAccessibleInterface(list->rowWidget(other))->state().selected);
        }
    }
};

QTEST_MAIN(TestAccessibleGoodsList)
#include "tst_accessible_goods_list.moc"
