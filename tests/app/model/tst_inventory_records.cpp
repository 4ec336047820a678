#include "model/InventoryLine.h"
#include "model/PurchaseGoodModel.h"
#include "model/WarehousingListModel.h"
#include "modules/inventoryPage/kit/GoodsLabel.h"

#include <QtTest>

class TestInventoryRecords : public QObject {
    Q_OBJECT
private slots:
    void document_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("reads");
        QTest::newRow("full") << R"({"id":5,"userDutyId":1,"sysTenantId":2,"code":"RK1","shopId":7,"shopName":"Pier","userId":3,
            "userName":"Ada","status":1,"type":1,"totalNum":2.5,"totalAmount":3.25,"memo":"m","createTime":1765000000,
            "setAreaName":"North","changeDetails":[{"goodsName":"Tea","changeNum":2.5}]})" << true;
        QTest::newRow("empty") << "{}" << true;
        QTest::newRow("nulls") << R"({"id":null,"code":null,"totalNum":null,"changeDetails":null})" << true;
        QTest::newRow("whole numbers in real fields") << R"({"totalNum":12,"totalAmount":3})" << true;
        QTest::newRow("id as text") << R"({"id":"5"})" << false;
        QTest::newRow("id with a point") << R"({"id":5.0})" << false;
        QTest::newRow("createTime as text") << R"({"createTime":"1765000000"})" << false;
        QTest::newRow("code as number") << R"({"code":1})" << false;
        QTest::newRow("unkept status as text") << R"({"status":"1"})" << false;
        QTest::newRow("lines not a list") << R"({"changeDetails":{"a":1}})" << false;
        QTest::newRow("a line not a map") << R"({"changeDetails":[1]})" << false;
        QTest::newRow("not a map") << "[1]" << false;
    }
    void document()
    {
        QFETCH(QString, json);
        QFETCH(bool, reads);
        bool read = true;
        try {
            WarehousingListModel::fromJson(Json::parse(json.toStdString()));
        } catch (const WarehousingListModel::ParseError&) {
            read = false;
        }
        QCOMPARE(read, reads);
    }

    void keptFields()
    {
        const auto doc = WarehousingListModel::fromJson(Json::parse(
            R"({"id":5,"code":"RK1","totalNum":12,"createTime":1765000000,"changeDetails":[{"goodsName":"Tea","extra":true}]})"));
        QCOMPARE(doc.id, std::optional<long long>(5));
        QCOMPARE(doc.totalNum, std::optional<double>(12.0));
        QCOMPARE(doc.changeDetails.dump(), std::string(R"([{"goodsName":"Tea","extra":true}])"));  // as received
        QVERIFY(!doc.memo);
    }

    void line_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("reads");
        QTest::newRow("reals") << R"({"goodsName":"Tea","goodsSkuName":"Tea","sku":"T","oldNum":1.5,"changeNum":2.0,"price":0.5,"totalAmount":1.0})" << true;
        QTest::newRow("whole numbers") << R"({"oldNum":1,"changeNum":2,"price":3,"totalAmount":6})" << true;
        QTest::newRow("quantity as text") << R"({"changeNum":"2"})" << false;
        QTest::newRow("name as number") << R"({"goodsName":2})" << false;
        QTest::newRow("not a map") << R"("Tea")" << false;
    }
    void line()
    {
        QFETCH(QString, json);
        QFETCH(bool, reads);
        bool read = true;
        try {
            InventoryLine::fromJson(Json::parse(json.toStdString()));
        } catch (const InventoryLine::ParseError&) {
            read = false;
        }
        QCOMPARE(read, reads);
    }

    void labels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("skuName");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("severalSkus");
        QTest::addColumn<QString>("whenDifferent");
        QTest::newRow("one SKU") << "Tea" << "Tea" << 1 << "Tea" << "Tea";
        QTest::newRow("several SKUs") << "Cups" << "12oz" << 2 << "Cups(12oz)" << "Cups(12oz)";
        QTest::newRow("several SKUs, same name") << "Cups" << "Cups" << 2 << "Cups" << "Cups";
        QTest::newRow("one SKU, other name") << "Lid" << "oz" << 1 << "Lid" << "Lid(oz)";
    }
    void labels()
    {
        QFETCH(QString, name);
        QFETCH(QString, skuName);
        QFETCH(int, type);
        QTEST(GoodsLabel::text(name, skuName, type, GoodsLabel::Mode::SeveralSkus), "severalSkus");
        QTEST(GoodsLabel::text(name, skuName, type, GoodsLabel::Mode::WhenDifferent), "whenDifferent");
        QCOMPARE(GoodsLabel::text(name, skuName, type, GoodsLabel::Mode::NameOnly), name);
    }
};

QTEST_MAIN(TestInventoryRecords)
#include "tst_inventory_records.moc"
