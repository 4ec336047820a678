/*
 * Checks the demo catalogue in itself and against the stock list built from it. The first slot
 * walks all goods and SKUs for unique ids and codes and for enough variety, the second compares
 * the stock rows with the catalogue one by one, and the third decodes a picture.
 */
#include "DemoCatalogue.h"
#include "DemoKit.h"
#include "DemoSales.h"

#include <QtTest>

#include <set>

class TestDemoCatalogue : public QObject {
    Q_OBJECT
private slots:
    void aboutAHundredGoodsWithUniqueIdsAndCodes()
    {
        const auto& goods = DemoCatalogue::goods();
        QVERIFY(goods.size() >= 95 && goods.size() <= 110);
        // The sets live outside the loops, so ids and codes have to be unique across the whole
        // catalogue and not just within one goods item.
        std::set<long long> ids, skuIds;
        std::set<std::string> codes;
        int variants = 0, pictures = 0, uncategorised = 0;
        for (const auto& g : goods) {
            QVERIFY(ids.insert(g.id).second);
            QVERIFY(!g.skus.empty());
            // Checks both directions: type 2 needs more than one SKU, and other types must have
            // exactly one.
            QCOMPARE(g.type == 2, g.skus.size() > 1);
            variants += g.type == 2;
            pictures += g.showType == 2;
            uncategorised += g.typeId == 0;
            QVERIFY(g.color >= 1 && g.color <= 8);
            for (const auto& s : g.skus) {
                QVERIFY(skuIds.insert(s.id).second);
                QVERIFY(codes.insert(s.sku).second);
                QVERIFY(s.price > 0);
            }
        }
        QVERIFY(variants >= 5);
        QVERIFY(pictures >= 10);
        QVERIFY(uncategorised >= 1);
    }

    // The sales figures sell the catalogue's best sellers; the item stock names the catalogue's goods.
    void salesUseTheCatalogueGoods()
    {
        const auto best = DemoCatalogue::bestSellers();
        QCOMPARE(best.size(), size_t(12));
        QCOMPARE(best.front().name, std::string("Flat white"));
        // The item stock list holds every goods item whose stock is kept, in catalogue order.
        std::vector<const DemoCatalogue::Goods*> kept;
        for (const DemoCatalogue::Goods& g : DemoCatalogue::goods())
            if (g.stockTracked)
                kept.push_back(&g);
        DemoStock::Ledger ledger;
        const auto stock = DemoSales::stock(ledger, DemoKit::shopIds().front(), "");
        // Sizes are compared first, as the loop indexes stock by positions in kept.
        QCOMPARE(stock.size(), kept.size());
        for (size_t i = 0; i < kept.size(); ++i) {
            QCOMPARE(stock[i]["goodsId"].get<long long>(), kept[i]->id);
            QCOMPARE(stock[i]["goodsName"].get<std::string>(), kept[i]->name);
            // Only goods of type 2 carry a childList. For others the key has to be absent, not
            // empty.
            QCOMPARE(stock[i].contains("childList"), kept[i]->type == 2);
        }
    }

    void picturesAreReadableBitmaps()
    {
        const std::string bmp = DemoCatalogue::picture(DemoCatalogue::goods().front().id);
        QImage image;
        QVERIFY(image.loadFromData(reinterpret_cast<const uchar*>(bmp.data()), int(bmp.size()), "BMP"));
        QCOMPARE(image.size(), QSize(96, 96));
    }
};

QTEST_MAIN(TestDemoCatalogue)
#include "tst_demo_catalogue.moc"
