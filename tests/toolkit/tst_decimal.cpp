/*
 * Checks Decimal on figures whose binary doubles fall slightly off the number as written. Values
 * enter through of(), fromDouble(), fromText() or a whole number, go through the operators, and
 * are read back as text, as fixed-place text or as a double. Two tables drive the product and
 * parsing tests; the remaining slots cover sums, comparisons and results too large to stay exact.
 */
#include "toolkit/Decimal.h"

#include <QtTest>

#include <limits>

class TestDecimal : public QObject {
    Q_OBJECT
private slots:
    // Products whose binary value sits just under a half cent: the decimal product is the half
    // itself and rounds up.
    void productRoundsHalfUp_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("exact");
        QTest::addColumn<QString>("twoPlaces");
        QTest::newRow("2.5 x 1.01") << 2.5 << 1.01 << "2.525" << "2.53";
        QTest::newRow("1.15 x 3") << 1.15 << 3.0 << "3.45" << "3.45";
        QTest::newRow("0.285 x 1") << 0.285 << 1.0 << "0.285" << "0.29";
        // The nearest double to 1.005 lies slightly below it and would round to 1.00. To reach
        // 1.01, of() has to take the number as its short decimal text reads.
        QTest::newRow("1.005 x 1") << 1.005 << 1.0 << "1.005" << "1.01";
        QTest::newRow("2.675 x 1") << 2.675 << 1.0 << "2.675" << "2.68";
        // A negative half rounds away from zero, to -2.53 and not -2.52.
        QTest::newRow("negative -2.5 x 1.01") << -2.5 << 1.01 << "-2.525" << "-2.53";
        // toString() drops trailing zeros while toFixed(2) pads to two places, hence 0.3 beside
        // 0.30 here and 10 beside 10.00 in the next row.
        QTest::newRow("0.1 x 3") << 0.1 << 3.0 << "0.3" << "0.30";
        QTest::newRow("whole") << 4.0 << 2.5 << "10" << "10.00";
        // 9999999.99 x 1000000 is 9999999990000, less one 9999999.99 gives 9999989990000.01: the
        // cent must survive thirteen digits before the point.
        QTest::newRow("large") << 999999.0 << 9999999.99 << "9999989990000.01" << "9999989990000.01";
    }
    void productRoundsHalfUp()
    {
        QFETCH(double, quantity);
        QFETCH(double, price);
        QFETCH(QString, exact);
        QFETCH(QString, twoPlaces);
        const Decimal product = Decimal::of(quantity) * Decimal::of(price);
        QCOMPARE(product.toString(), exact);
        QCOMPARE(product.toFixed(2), twoPlaces);
        QCOMPARE(product.rounded(2).toDouble(), twoPlaces.toDouble());
        QVERIFY(product.isExact());
    }

    void sumsAndDifferences()
    {
        // 0.1 + 0.2 in binary is 0.30000000000000004; 9.9 + 2 - 0.1 is 11.799999999999999.
        QCOMPARE((Decimal::of(0.1) + Decimal::of(0.2)).toDouble(), 0.3);
        QCOMPARE((Decimal::of(9.9) + Decimal(2) - Decimal::of(0.1)).toString(), QStringLiteral("11.8"));
        QCOMPARE((Decimal::of(5.7) - Decimal::of(38.04)).toString(), QStringLiteral("-32.34"));
        // Rounding leaves nothing of -0.001, and the minus sign must go with it: no "-0.00".
        QCOMPARE(Decimal::of(-0.001).toFixed(2), QStringLiteral("0.00"));
        // The rounding carries through both nines into a new leading digit.
        QCOMPARE(Decimal::of(9.995).toFixed(2), QStringLiteral("10.00"));
        QVERIFY(Decimal::of(3.0).isWhole());
        QVERIFY(!Decimal::of(3.5).isWhole());
        // Equality goes by value, not by the number of places written.
        QVERIFY(Decimal::of(1.10) == *Decimal::fromText(u"1.1000"));
        QVERIFY(Decimal::of(999999.01) > Decimal(999999));
    }

    void fromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");  // empty: not a number
        QTest::newRow("whole") << "12" << "12";
        QTest::newRow("point only before") << ".5" << "0.5";
        QTest::newRow("trailing point") << "7." << "7";
        QTest::newRow("negative") << "-0.25" << "-0.25";
        QTest::newRow("exponent") << "1.5e3" << "1500";
        QTest::newRow("small exponent") << "25e-3" << "0.025";
        // The 5 stands in the thirteenth place, so it is the half of the last kept place and
        // rounds up to a 1 in the twelfth.
        QTest::newRow("beyond twelve places") << "0.0000000000005" << "0.000000000001";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("comma") << "2,5" << "";
        QTest::newRow("two points") << "1.2.3" << "";
        // Blanks are not skipped, so text with a space in front has to be trimmed before it gets
        // here.
        QTest::newRow("blank") << " 1" << "";
        QTest::newRow("sign alone") << "-" << "";
        QTest::newRow("letter") << "1a" << "";
    }
    void fromText()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const std::optional<Decimal> value = Decimal::fromText(text);
        QCOMPARE(value ? value->toString() : QString(), expected);
    }

    // Figures beyond the exact range still give the binary result rather than a wrapped one.
    void hugeFallsBackToBinary()
    {
        // Infinity has no decimal form, so fromDouble() answers with an empty optional.
        QVERIFY(!Decimal::fromDouble(std::numeric_limits<double>::infinity()));
        const Decimal big = Decimal::of(1e30) * Decimal::of(1e30);
        QVERIFY(!big.isExact());
        QCOMPARE(big.toDouble(), 1e60);
        // An inexact value must still compare correctly with an exact one.
        QVERIFY(big > Decimal(0));
    }
};

QTEST_MAIN(TestDecimal)
#include "tst_decimal.moc"
