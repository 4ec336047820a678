#include "InventoryTestWorld.h"
#include "modules/inventoryPage/inventroy/InventroyBinding.h"
#include "modules/inventoryPage/inventroy/InventroyView.h"
#include "toolkit/ListContainer.h"

#include <QLabel>

using namespace inventorytest;
using namespace testsupport;

class TestInventroy : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    std::unique_ptr<InventoryWorld> world;

    toolkit::ListContainer* tiles() { return world->page()->findChild<toolkit::ListContainer*>(QStringLiteral("inventoryTiles")); }
    void tap(int index)
    {
        QWidget* row = tiles()->rowWidget(index);
        QVERIFY(row);
        QTest::mouseClick(tiles()->viewport(), Qt::LeftButton, {}, row->geometry().center());
    }
    QString route() const { return toolkit::Navigator::instance().currentRoute(); }

private slots:
    void initTestCase()
    {
        installEnglish();
        QVERIFY(server.start() > 0);
    }
    void init()
    {
        // The stock screens this test opens stand in as empty pages; "/purchase" is not built.
        world = std::make_unique<InventoryWorld>(
            server,
            std::vector<toolkit::RouteEntry> {routePage<InventroyBinding, InventroyView>("/inventroy"), blankRoutePage("/warehousing"),
                                           blankRoutePage("/stocktaking"), blankRoutePage("/scrap")},
            QStringLiteral("/inventroy"));
    }
    void cleanup() { world.reset(); }

    void tilesAreOnScreenAndFit()
    {
        QVERIFY(world->settled());
        QTRY_VERIFY(tiles() && tiles()->rowWidget(7));
        const QRect view = tiles()->viewport()->rect();
        QStringList labels;
        for (int i = 0; i < 8; ++i) {
            QWidget* row = tiles()->rowWidget(i);
            QVERIFY(view.contains(row->geometry()));
            auto* label = row->findChild<QLabel*>(QStringLiteral("inventoryTileLabel"));
            QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
            QCOMPARE(row->accessibleName(), label->text());
            labels << label->text();
        }
        QCOMPARE(labels, (QStringList {T("采购"), T("库存调拨"), T("商品入库"), T("商品报损"), T("商品报丢"), T("库存盘点"),
                                       T("生产/拆卸"), T("供应商")}));
        QVERIFY(world->shot(QStringLiteral("inventroy")));
    }

    void receiveOpensTheGoodsReceipts()
    {
        QTRY_VERIFY(tiles() && tiles()->rowWidget(2));
        tap(2);
        QCOMPARE(route(), QStringLiteral("/warehousing"));
        QCOMPARE(toolkit::Navigator::instance().stack(), (QStringList {"/inventroy", "/warehousing"}));
    }

    void keyboardOpensATile()
    {
        QTRY_VERIFY(tiles() && tiles()->rowWidget(5));
        tiles()->setFocus();
        tiles()->setCurrentRow(5);
        QTest::keyClick(tiles(), Qt::Key_Return);
        QCOMPARE(route(), QStringLiteral("/stocktaking"));
    }

    void guardedTilesIgnoreAQuickSecondTap_data()
    {
        QTest::addColumn<int>("tile");
        QTest::addColumn<QString>("opens");
        QTest::newRow("receive is guarded") << 2 << "/inventroy";
        QTest::newRow("damage is guarded") << 3 << "/inventroy";
        QTest::newRow("count acts on every tap") << 5 << "/stocktaking";
    }
    void guardedTilesIgnoreAQuickSecondTap()
    {
        QFETCH(int, tile);
        QTRY_VERIFY(tiles() && tiles()->rowWidget(tile));
        DoubleTapGuard::clockMs() = [] { return qint64(9'000'000); };  // every tap at the same moment
        QVERIFY(DoubleTapGuard::allows());                  // another guarded tap just now
        tap(tile);
        QTEST(route(), "opens");
    }

    void aScreenNotBuiltOpensNothing()
    {
        QTRY_VERIFY(tiles() && tiles()->rowWidget(0));
        tap(0);
        QCOMPARE(route(), QStringLiteral("/inventroy"));
        QCOMPARE(toolkit::Navigator::instance().stack().size(), 1);
    }
};

QTEST_MAIN(TestInventroy)
#include "tst_inventroy.moc"
#include "utils/input/DoubleTapGuard.h"
