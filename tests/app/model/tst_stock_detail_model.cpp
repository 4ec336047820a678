#include "model/PurchaseGoodModel.h"
#include "model/StockDetailModel.h"

#include <QtTest>

class TestStockDetailModel : public QObject {
    Q_OBJECT
private slots:
    // toJson: the 14 keys in order, empty fields as null, the lines as received, no setAreaName.
    void writesTheFourteenKeys()
    {
        const auto doc = StockDetailModel::fromJson(Json::parse(
            R"({"setAreaName":"North","id":40,"code":"PD-40","status":1,"createTime":1709539200,
                "detailList":[{"checkId":5,"goodsSkuId":12,"foo":"x","checkNum":5}]})"));
        QCOMPARE(QString::fromStdString(doc.toJson().dump()),
                 QStringLiteral(R"({"id":40,"userDutyId":null,"sysTenantId":null,"code":"PD-40","shopId":null,"shopName":null,)"
                                R"("userId":null,"userName":null,"memo":null,"type":null,"status":1,"finishTime":null,)"
                                R"("createTime":1709539200,"detailList":[{"checkId":5,"goodsSkuId":12,"foo":"x","checkNum":5}]})"));
        QVERIFY(StockDetailModel::fromJson(Json::parse(R"({"id":1})")).toJson()["detailList"].is_null());
    }

    void wrongKindFailsTheRead_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("id as text") << R"({"id":"7"})";
        QTest::newRow("id as real") << R"({"id":7.0})";
        QTest::newRow("status as real") << R"({"status":1.0})";
        QTest::newRow("memo as number") << R"({"memo":3})";
        QTest::newRow("lines as map") << R"({"detailList":{}})";
        QTest::newRow("area name as number") << R"({"setAreaName":3})";
        QTest::newRow("not a map") << R"([1])";
    }
    void wrongKindFailsTheRead()
    {
        QFETCH(QString, answer);
        QVERIFY_THROWS_EXCEPTION(JsonRead::ParseError, StockDetailModel::fromJson(Json::parse(answer.toStdString())));
    }

    // The stock count screens read whole numbers in real fields; other pickers stay strict.
    void goodsLinesTakeWholeNumbersWhereAsked()
    {
        const Json row = Json::parse(R"({"goodsSkuId":12,"price":2,"stockNum":7})");
        const auto line = PurchaseGoodModel::fromJson(row, JsonRead::Real::IntegerAccepted);
        QCOMPARE(line.price.value(), 2.0);
        QCOMPARE(line.stockNum.value(), 7.0);
        QVERIFY_THROWS_EXCEPTION(JsonRead::ParseError, PurchaseGoodModel::fromJson(row));
        QVERIFY_THROWS_EXCEPTION(JsonRead::ParseError,
                                 PurchaseGoodModel::fromJson(Json::parse(R"({"goodsSkuId":12.0})"), JsonRead::Real::IntegerAccepted));
    }
};

QTEST_MAIN(TestStockDetailModel)
#include "tst_stock_detail_model.moc"
