// The inventory index: its tiles, what each opens, and the keyboard user's place kept when the
// window is resized between a phone's and a wide shape (the tile the keyboard was on stays the
// selected one, holds the keyboard and is the one a screen reader hears, and a stock screen opened
// from it stays open with its documents).
#include "DemoInventory.h"
#include "DemoProduction.h"
#include "DemoTenant.h"
#include "InventoryRootWorld.h"
#include "InventoryTestWorld.h"
#include "VelmoraRootApp.h"
#include "modules/inventoryPage/inventroy/InventroyBinding.h"
#include "modules/inventoryPage/inventroy/InventroyView.h"
#include "modules/inventoryPage/productPage/product/ProductBinding.h"
#include "modules/inventoryPage/productPage/product/ProductView.h"
#include "support/AccessibleItems.h"
#include "support/FocusMarks.h"
#include "support/ListFocusFrame.h"
#include "toolkit/FocusRing.h"
#include "toolkit/ListContainer.h"
#include "utils/input/DoubleTapGuard.h"

#include <QAccessible>
#include <QLabel>

using namespace inventorytest;
using namespace testsupport;
using toolkit::Navigator;

// The index inside the application's own root. Outside the anonymous namespace: the test class's
// helpers take it.
struct IndexRootWorld : InventoryRootWorld {
    IndexRootWorld(const FakeBackOffice& server, QSize size)
        : InventoryRootWorld(server, size,
                             {routePage<InventroyBinding, InventroyView>("/inventroy"), routePage<ProductBinding, ProductView>("/product"),
                              blankRoutePage("/purchase"), blankRoutePage("/allocate"), blankRoutePage("/warehousing"),
                              blankRoutePage("/scrap"), blankRoutePage("/lose"), blankRoutePage("/stocktaking"),
                              blankRoutePage("/supplier")},
                             10000)
    {
        settled();
    }
    toolkit::ListContainer* tiles() const
    {
        return page() ? page()->findChild<toolkit::ListContainer*>(QStringLiteral("inventoryTiles")) : nullptr;
    }
};

namespace {

// The tile a screen reader is told has the focus.
QString indexReaderFocus(QWidget* tiles)
{
    QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(tiles)->focusChild();
    return focused && focused->state().focused ? focused->text(QAccessible::Name) : QString();
}

// How many pixels of the keyboard's ring colour lie in the band along the edges of `row`, as the
// window shows it.
int indexRingPixels(QWidget* row)
{
    const QColor ring = toolkit::FocusRing::colourOn(toolkit::FocusRing::backgroundOf(row));
    const QImage shown = shownPixels(row);
    const int band = 3;
    int count = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const bool edge = x < band || y < band || x >= shown.width() - band || y >= shown.height() - band;
            if (edge && QColor(shown.pixel(x, y)) == ring)
                ++count;
        }
    return count;
}

// The codes of the documents the production list shows, top to bottom.
QStringList indexShownCodes(QWidget* page)
{
    std::vector<std::pair<int, QString>> shown;
    for (QLabel* code : page->findChildren<QLabel*>(QStringLiteral("documentCode")))
        if (code->isVisible())
            shown.emplace_back(code->mapTo(page, QPoint()).y(), code->text());
    std::sort(shown.begin(), shown.end());
    QStringList codes;
    for (const auto& [y, text] : shown)
        codes << text;
    return codes;
}

// One list of codes begins with the other: the same documents from the top, a taller window
// showing more of them.
bool indexSameFromTheTop(const QStringList& a, const QStringList& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    return n > 0 && a.mid(0, n) == b.mid(0, n);
}

const QSize indexPhone(430, 800);
const QSize indexWide(1400, 900);

}  // namespace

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
    qint64 m_clock = 60'000'000;

    // Puts the keyboard on tile `tile` as a user does: Tab to the tiles, then Down.
    static bool keyboardToTile(IndexRootWorld& root, int tile)
    {
        for (int tab = 0; tab < 6 && QApplication::focusWidget() != root.tiles(); ++tab)
            root.press(Qt::Key_Tab);
        if (QApplication::focusWidget() != root.tiles())
            return false;
        for (int down = 0; down < 8 && root.tiles()->currentRow() < tile; ++down)
            root.press(Qt::Key_Down);
        return root.tiles()->currentRow() == tile;
    }
    // The tile `tile` is the one the keyboard is on, in the tree and on screen.
    static void onTile(IndexRootWorld& root, int tile)
    {
        toolkit::ListContainer* list = root.tiles();
        QVERIFY(list);
        QTRY_COMPARE(QApplication::focusWidget(), list);
        QCOMPARE(list->currentRow(), tile);
        const QString name = T(InventroyView::tiles[tile].labelKey);
        QCOMPARE(indexReaderFocus(list), name);
        QCOMPARE(selectedItemNames(QAccessible::queryAccessibleInterface(list)), QStringList {name});
        // The ring is drawn round that tile and round no other.
        QTRY_VERIFY(list->rowWidget(tile) && list->rowWidget(tile)->isVisible());
        flushLayouts();
        QWidget* ring = focusFrameOf(list);
        QVERIFY(ring && ring->isVisible());
        QCOMPARE(ring->geometry(), list->rowWidget(tile)->geometry());
        for (int row = 0; row < list->rowCount(); ++row) {
            QWidget* w = list->rowWidget(row);
            if (!w || !w->isVisible())
                continue;
            const int pixels = indexRingPixels(w);
            if (row == tile)
                QVERIFY2(pixels >= w->height(), qPrintable(QString::number(pixels)));
            else
                QVERIFY2(pixels == 0, qPrintable(QStringLiteral("row %1: %2").arg(row).arg(pixels)));
        }
    }

private slots:
    void initTestCase()
    {
        installEnglish();
        // The demo's production documents, for the production screen opened from the index.
        DemoInventory::install(server);
        DemoProduction::install(server, [](const FakeBackOffice::Request&) { return true; });
        QVERIFY(server.start() > 0);
    }
    void init()
    {
        // The stock screens this test opens stand in as empty pages.
        world = std::make_unique<InventoryWorld>(
            server,
            std::vector<toolkit::RouteEntry> {routePage<InventroyBinding, InventroyView>("/inventroy"), blankRoutePage("/warehousing"),
                                           blankRoutePage("/stocktaking"), blankRoutePage("/scrap")},
            QStringLiteral("/inventroy"));
    }
    void cleanup()
    {
        QVERIFY(waitForRequestsToEnd());
        world.reset();
        DoubleTapGuard::clockMs() = [] { return QDateTime::currentMSecsSinceEpoch(); };
    }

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
        world->shot(QStringLiteral("inventroy"));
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

    void keyboardStaysOnItsTile_data()
    {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::addColumn<int>("tile");
        QTest::newRow("phone to wide, production") << indexPhone << indexWide << 6;
        QTest::newRow("wide to phone, production") << indexWide << indexPhone << 6;
        QTest::newRow("phone to wide, loss") << indexPhone << indexWide << 4;
        QTest::newRow("wide to phone, supplier") << indexWide << indexPhone << 7;
    }
    // The keyboard on a tile, the window resized: the same tile keeps the keyboard and is the
    // one selected and the reader's focus; Return opens its screen.
    void keyboardStaysOnItsTile()
    {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        QFETCH(int, tile);
        world.reset();  // the index runs in the application's own root here
        DoubleTapGuard::clockMs() = [this] { return m_clock += 1000; };
        IndexRootWorld root(server, from);
        QTRY_VERIFY(root.tiles() && root.tiles()->rowWidget(7));
        QVERIFY(keyboardToTile(root, tile));
        onTile(root, tile);
        if (QTest::currentTestFailed())
            return;

        QVERIFY(root.resize(to));
        QCOMPARE(root.root.size(), to);
        onTile(root, tile);
        if (QTest::currentTestFailed())
            return;

        root.press(Qt::Key_Return);
        QTRY_COMPARE(Navigator::instance().currentRoute(), QString::fromLatin1(InventroyView::tiles[tile].route));
    }

    void openScreenStaysOpen_data()
    {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::newRow("phone to wide") << indexPhone << indexWide;
        QTest::newRow("wide to phone") << indexWide << indexPhone;
    }
    // Production opened from the index by keys, the window resized: production stays open with
    // the documents it showed, and back on the index the keyboard is on Production again.
    void openScreenStaysOpen()
    {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        world.reset();  // the index runs in the application's own root here
        DoubleTapGuard::clockMs() = [this] { return m_clock += 1000; };
        IndexRootWorld root(server, from);
        QTRY_VERIFY(root.tiles() && root.tiles()->rowWidget(7));
        QVERIFY(keyboardToTile(root, 6));
        root.press(Qt::Key_Return);
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/product"));
        QVERIFY(root.settled());
        QTRY_VERIFY(indexShownCodes(root.page()).size() >= 2);
        QVERIFY(waitForRequestsToEnd());
        const QStringList codes = indexShownCodes(root.page());
        const size_t loads = server.requestsTo("/m/app/stockProduce/list").size();

        QVERIFY(root.resize(to));
        QCOMPARE(Navigator::instance().stack(), (QStringList {"/inventroy", "/product"}));
        QTRY_VERIFY2(indexSameFromTheTop(indexShownCodes(root.page()), codes),
                     qPrintable(indexShownCodes(root.page()).join(u',') + QStringLiteral(" / ") + codes.join(u',')));
        QVERIFY(waitForRequestsToEnd());
        QCOMPARE(server.requestsTo("/m/app/stockProduce/list").size(), loads);

        root.press(Qt::Key_Escape);
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/inventroy"));
        QVERIFY(root.settled());
        onTile(root, 6);
    }
};

QTEST_MAIN(TestInventroy)
#include "tst_inventroy.moc"
