#include "model/ItemModel.h"

#include <QtTest>

// A row is read leniently: an id or type the service sends out of range is absent, as a mistyped
// one is, instead of being converted (undefined for a real beyond the range).
class TestItemModel : public QObject {
    Q_OBJECT
private slots:
    void integersOutOfRangeAreAbsent_data()
    {
        QTest::addColumn<QString>("goodsId");
        QTest::addColumn<QString>("expected");  // "absent" or the id
        QTest::newRow("integer") << "17" << "17";
        QTest::newRow("real") << "17.0" << "17";
        QTest::newRow("huge real") << "1e300" << "absent";
        QTest::newRow("beyond the range") << "18446744073709551615" << "absent";
        QTest::newRow("text") << R"("17")" << "absent";
    }
    void integersOutOfRangeAreAbsent()
    {
        QFETCH(QString, goodsId);
        QFETCH(QString, expected);
        Json row = Json::object();
        row["goodsId"] = Json::parse(goodsId.toStdString());
        row["type"] = 1e300;
        row["goodsName"] = "Tea";
        const ItemModel m = ItemModel::fromJson(row);
        QCOMPARE(m.goodsId ? QString::number(*m.goodsId) : QStringLiteral("absent"), expected);
        QVERIFY(!m.type);
        QCOMPARE(m.goodsName.value_or(QString()), QStringLiteral("Tea"));
    }
};

QTEST_MAIN(TestItemModel)
#include "tst_item_model.moc"
