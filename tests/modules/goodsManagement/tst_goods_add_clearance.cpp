// The goods list under its floating add button: scrolled to its end, by the keys or the wheel,
// the last row lies clear of the button, its price readable, in English and Arabic, on a phone
// and in the wide index's pane, in a small window and a large one.

#include "DemoGoods.h"
#include "modules/goodsManagement/CatalogueLayout.h"
#include "modules/goodsManagement/goodsIndexPage/bindings/GoodsIndexPageBinding.h"
#include "modules/goodsManagement/goodsIndexPage/views/GoodsIndexPageView.h"
#include "modules/goodsManagement/goodsListPage/bindings/GoodsListPageBinding.h"
#include "modules/goodsManagement/goodsListPage/views/GoodsListPageView.h"
#include "support/DisplayLanguage.h"
#include "support/ListEnd.h"
#include "support/ScreenReaderFixture.h"
#include "support/ScreenWorld.h"
#include "toolkit/ListContainer.h"
#include "toolkit/ScreenAdapter.h"

#include <QLabel>
#include <QScrollBar>
#include <QtTest>

using namespace testsupport;

namespace {

// Enough priced goods to fill two windows of the wide pane.
Json clearanceGoodsRows()
{
    Json rows = Json::array();
    for (int i = 1; i <= 30; ++i)
        rows.push_back(Json {{"id", i}, {"name", "Goods " + std::to_string(i)}, {"type", 1}, {"stockNum", 10}, {"price", 1000 + i}});
    return rows;
}

// The windows the list is tried in: a phone, a small landscape window and a large desktop one.
QList<QSize> clearanceWindowSizes()
{
    return {QSize(430, 800), QSize(1000, 620), QSize(1400, 900)};
}

// The pixels of `area` in `shot` dark enough to be text.
int darkPixelsIn(const QImage& shot, const QRect& area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(shot.pixel(x, y)) < 110)
                ++dark;
    return dark;
}

}  // namespace

class TestGoodsAddClearance : public QObject, private ScreenReaderFixture {
    Q_OBJECT
    std::unique_ptr<ScreenWorld> world;

    toolkit::ListContainer* rows() { return world->find<toolkit::ListContainer>("pagedList"); }

    // A window wider than it is tall shows the list in the index's wide pane.
    void openList(const QString& language, const QSize& size)
    {
        QVERIFY(useDisplayLanguage(language));
        CatalogueLayout::resetForTests();
        world = std::make_unique<ScreenWorld>(server, ownerJson());
        world->useShop();
        const bool wide = size.width() > size.height();
        world->window.resize(size);
        world->pageHost->resize(size);
        toolkit::ScreenAdapter::instance().update(wide ? QSizeF(1194, 834) : QSizeF(375, 812), QSizeF(size));
        world->open({screen<GoodsIndexPageBinding, GoodsIndexPageView>("/goods-index-page"),
                     screen<GoodsListPageBinding, GoodsListPageView>("/goods-list-page"), blankScreen("/edit-goods-page")},
                    QStringLiteral("/goods-index-page"));
        if (!wide) {
            QTest::mouseClick(world->find("goodsIndexTile0"), Qt::LeftButton);
            QTRY_COMPARE(world->route(), QStringLiteral("/goods-list-page"));
        }
        QTRY_VERIFY(rows() && rows()->rowCount() >= 30 && rows()->rowWidget(0));
        world->window.show();
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
    }

private slots:
    void initTestCase() { QVERIFY(startService()); }
    void init()
    {
        freshService();
        server.onEnvelope("GET", "/m/app/goods/type/goodsTypeList", 200, "ok", Json::array());
        server.onEnvelope("POST", "/m/app/goods/goodsList", 200, "ok", clearanceGoodsRows());
    }
    void cleanup() { QVERIFY(closeScreen(world)); }

    void lastRowScrollsClearOfTheAddButton_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("demo");
        for (const char* language : {"en", "ar"})
            for (const QSize& size : clearanceWindowSizes())
                for (const char* way : {"wheel", "bar", "End", "PageDown", "Down"})
                    QTest::addRow("%s %dx%d %s", language, size.width(), size.height(), way)
                        << QString::fromLatin1(language) << size << QString::fromLatin1(way) << false;
        for (const QSize& size : clearanceWindowSizes()) {
            if (size.width() <= size.height())
                continue;
            for (const char* way : {"wheel", "bar", "End", "PageDown", "Down"})
                QTest::addRow("ar %dx%d %s demo", size.width(), size.height(), way) << QStringLiteral("ar") << size << QString::fromLatin1(way) << true;
        }
    }
    void lastRowScrollsClearOfTheAddButton()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QFETCH(QString, way);
        QFETCH(bool, demo);
        if (demo) {
            server.clearScripts();
            DemoGoods::install(server);
        }
        openList(language, size);
        toolkit::ListContainer* list = rows();
        QWidget* add = world->find("goodsAdd");
        QVERIFY(add && add->isVisible());
        QScrollBar* bar = list->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        list->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(list->hasFocus());
        for (int move = 0; move < 100 && bar->value() < bar->maximum(); ++move)
            moveTowardTheEnd(*list, way);
        QTRY_COMPARE(bar->value(), bar->maximum());
        QWidget* last = nullptr;
        QTRY_VERIFY((last = list->rowWidget(list->rowCount() - 1)) && last->isVisible());
        auto* price = last->findChild<QLabel*>(QStringLiteral("goodsPrice"));
        QVERIFY(price && price->isVisible());
        if (!demo)
            QCOMPARE(price->text(), QStringLiteral("1030.0"));

        QWidget* top = &world->window;
        const QRect button(add->mapTo(top, QPoint(0, 0)), add->size());
        const QRect row(last->mapTo(top, QPoint(0, 0)), last->size());
        const QRect priceRect(price->mapTo(top, QPoint(0, 0)), price->size());
        const QRect viewport(list->viewport()->mapTo(top, QPoint(0, 0)), list->viewport()->size());
        const auto describe = [](const QRect& r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); };
        // The whole row shows, and above the button, not beside or under it.
        QVERIFY2(viewport.contains(row), qPrintable(describe(row) + QStringLiteral(" in ") + describe(viewport)));
        QVERIFY2(row.bottom() < button.top(), qPrintable(describe(row) + QStringLiteral(" / button ") + describe(button)));
        QVERIFY(!priceRect.intersects(button));
        // And the price is drawn where it stands: its figures, dark on the row, nothing over them.
        const QImage shot = top->grab().toImage();
        QVERIFY2(darkPixelsIn(shot, priceRect) > 20, qPrintable(describe(priceRect)));
    }

    // The row the arrow keys move to is brought up clear of the button, the first time it comes
    // into sight as much as at the end: a reader sees the row they are on, its price included.
    void rowOfTheKeysIsNeverUnderTheAddButton_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        for (const char* language : {"en", "ar"})
            for (const QSize& size : clearanceWindowSizes())
                QTest::addRow("%s %dx%d", language, size.width(), size.height()) << QString::fromLatin1(language) << size;
    }
    void rowOfTheKeysIsNeverUnderTheAddButton()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        openList(language, size);
        toolkit::ListContainer* list = rows();
        QWidget* add = world->find("goodsAdd");
        QVERIFY(add && add->isVisible());
        list->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(list->hasFocus());
        QWidget* top = &world->window;
        const QRect button(add->mapTo(top, QPoint(0, 0)), add->size());
        const QRect viewport(list->viewport()->mapTo(top, QPoint(0, 0)), list->viewport()->size());
        QCOMPARE(list->currentRow(), 0);
        for (int row = 1; row < 30; ++row) {
            QTest::keyClick(list, Qt::Key_Down);
            QCOMPARE(list->currentRow(), row);
            QWidget* on = list->rowWidget(row);
            QVERIFY(on && on->isVisible());
            const QRect shown(on->mapTo(top, QPoint(0, 0)), on->size());
            QVERIFY2(viewport.contains(shown) && shown.bottom() < button.top(),
                     qPrintable(QStringLiteral("row %1 at %2..%3, button from %4").arg(row).arg(shown.top()).arg(shown.bottom()).arg(button.top())));
        }
    }
};

QTEST_MAIN(TestGoodsAddClearance)
#include "tst_goods_add_clearance.moc"
