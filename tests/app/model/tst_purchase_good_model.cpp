#include "model/PurchaseGoodModel.h"

#include <QtTest>

class TestPurchaseGoodModel : public QObject {
    Q_OBJECT
private slots:
    void readsTypedRow()
    {
        const auto m = PurchaseGoodModel::fromJson(Json::parse(
            R"({"goodsId":7,"goodsName":"Tea","goodsSkuId":70,"goodsSkuName":"Large","goodsSkuSku":"T-L","unit":1,"type":2,"goodsTypeId":3,"price":5.0,"stockNum":12.5,"isProduce":0})"));
        QCOMPARE(m.goodsId.value(), 7LL);
        QCOMPARE(m.sku.value(), QStringLiteral("T-L"));
        QCOMPARE(m.price.value(), 5.0);
        const auto empty = PurchaseGoodModel::fromJson(Json::parse(R"({"goodsId":null})"));
        QVERIFY(!empty.goodsId && !empty.price);
    }

    void wrongTypeFailsTheRead_data()
    {
        QTest::addColumn<QString>("row");
        QTest::newRow("id as text") << R"({"goodsId":"7"})";
        QTest::newRow("price as integer") << R"({"price":5})";
        QTest::newRow("stock as text") << R"({"stockNum":"1.5"})";
        QTest::newRow("isProduce as real") << R"({"isProduce":1.0})";
        QTest::newRow("name as number") << R"({"goodsName":12})";
        QTest::newRow("not a map") << R"([1,2])";
    }
    void wrongTypeFailsTheRead()
    {
        QFETCH(QString, row);
        QVERIFY_THROWS_EXCEPTION(PurchaseGoodModel::ParseError,
                                 PurchaseGoodModel::fromJson(Json::parse(row.toStdString())));
    }
};

QTEST_GUILESS_MAIN(TestPurchaseGoodModel)
#include "tst_purchase_good_model.moc"
