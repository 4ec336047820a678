/*
 * Checks how numbers become text, with a fixed count of decimals or in shortest form, and that
 * JSON keeps 5 and 5.0 distinct through parsing, display and dumping. The data functions supply
 * rows to the test functions of the same name.
 */
#include "toolkit/Json.h"
#include "toolkit/NumberText.h"

#include <QtTest>

class TestNumberText : public QObject {
    Q_OBJECT
private slots:
    // Rounding follows the stored binary value: 2.675 is held slightly below the half and gives
    // 2.67, while 0.125 is exact and rounds away from zero to 0.13. A negative value that rounds
    // to zero keeps its sign.
    void fixed_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0.1") << 0.1 << "0.10";
        QTest::newRow("2.675 below half in binary") << 2.675 << "2.67";
        QTest::newRow("0.125 exact half") << 0.125 << "0.13";
        QTest::newRow("1.005 below half in binary") << 1.005 << "1.00";
        QTest::newRow("-0.001") << -0.001 << "-0.00";
        QTest::newRow("carry") << 9.999 << "10.00";
        QTest::newRow("negative half") << -0.125 << "-0.13";
        QTest::newRow("large") << 12345678.5 << "12345678.50";
    }
    void fixed()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(NumberText::fixed(value, 2), expected);
    }

    void shortest_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("12.0") << 12.0 << "12.0";
        QTest::newRow("0.1") << 0.1 << "0.1";
        QTest::newRow("1.5") << 1.5 << "1.5";
        QTest::newRow("-3") << -3.0 << "-3.0";
    }
    void shortest()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(NumberText::shortest(value), expected);
    }

    void jsonKeepsIntegersApartFromReals()
    {
        // Key b stands before a so that the dump also shows that the order of the input is kept.
        const Json j = JsonUtil::parse(QByteArray(R"({"b":5,"a":5.0,"t":"12.0"})"));
        QVERIFY(j["b"].is_number_integer());
        QVERIFY(j["a"].is_number_float());
        QCOMPARE(JsonUtil::displayText(j["a"]), QStringLiteral("5.0"));
        QCOMPARE(JsonUtil::displayText(j["b"]), QStringLiteral("5"));
        QCOMPARE(JsonUtil::dump(j), QByteArray(R"({"b":5,"a":5.0,"t":"12.0"})"));
        const QByteArray truncated = "{\"code\":200,\"da";
        // Broken input gives a discarded value instead of an exception, so callers must test for
        // it.
        QVERIFY(JsonUtil::parse(truncated).is_discarded());
    }
};

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_number_text.moc"
