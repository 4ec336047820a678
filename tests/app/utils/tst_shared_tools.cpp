/*
 * Checks small shared helpers for amounts, repeated taps, number fields and screen size, mostly
 * from tables of input and expected result. The tap test also depends on state outside itself: a
 * HomeController registered before the first test, and a replaceable clock that it drives by hand.
 */
#include "platform/VelmoraFormFactor.h"
#include "services/session/HomeController.h"
#include "toolkit/Registry.h"
#include "utils/input/DoubleTapGuard.h"
#include "utils/input/FieldText.h"
#include "utils/numbers/AmountText.h"

#include <QLineEdit>
#include <QtTest>

class TestSharedTools : public QObject {
    Q_OBJECT
private slots:
    // doubleTap() looks this controller up to reset its last tap time, so it has to be registered
    // before that test runs.
    void initTestCase() { toolkit::Registry::instance().put(new HomeController, true); }

    void numberFormat_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("100.0") << 100.0 << "100";
        QTest::newRow("1234567.0 ungrouped") << 1234567.0 << "1234567";
        QTest::newRow("12.0") << 12.0 << "12";
        QTest::newRow("-3.0") << -3.0 << "-3";
        // Minus zero counts as a whole number and loses its sign, while -0.001 further down is a
        // fraction and keeps it as "-0.00".
        QTest::newRow("-0.0") << -0.0 << "0";
        QTest::newRow("0.1") << 0.1 << "0.10";
        QTest::newRow("2.5") << 2.5 << "2.50";
        // The double nearest 2.675 lies just below it, so it rounds down, and 1.005 does the same.
        // 0.125 is exact in binary, a true half, and goes up to 0.13.
        QTest::newRow("2.675") << 2.675 << "2.67";
        QTest::newRow("0.125") << 0.125 << "0.13";
        QTest::newRow("1.005") << 1.005 << "1.00";
        QTest::newRow("-3.456") << -3.456 << "-3.46";
        QTest::newRow("-0.001") << -0.001 << "-0.00";
        QTest::newRow("-0.5") << -0.5 << "-0.50";
    }
    void numberFormat()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(AmountText::format(value), expected);
    }

    // An amount worked in decimal is written from its exact digits: a half rounds away from zero
    // where the binary value lies just under it, and a fraction keeps two decimals even when they
    // round to a whole number.
    void decimalNumberFormat_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("12") << "12" << "12";
        QTest::newRow("12.000") << "12.000" << "12";
        QTest::newRow("-3") << "-3" << "-3";
        QTest::newRow("2.675") << "2.675" << "2.68";
        QTest::newRow("1.005") << "1.005" << "1.01";
        QTest::newRow("0.125") << "0.125" << "0.13";
        QTest::newRow("4.998") << "4.998" << "5.00";
        QTest::newRow("-2.525") << "-2.525" << "-2.53";
        // Unlike the double version, a decimal that rounds to zero is written without a minus
        // sign.
        QTest::newRow("-0.001") << "-0.001" << "0.00";
    }
    void decimalNumberFormat()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        const std::optional<Decimal> amount = Decimal::fromText(value);
        QVERIFY(amount);
        QCOMPARE(AmountText::format(*amount), expected);
    }

    void doubleTap_data()
    {
        QTest::addColumn<QList<int>>("taps");  // ms after a long quiet time
        QTest::addColumn<QList<bool>>("passes");
        QTest::newRow("200 apart is refused") << QList<int> {0, 200} << QList<bool> {true, false};
        QTest::newRow("201 apart passes") << QList<int> {0, 201} << QList<bool> {true, true};
        // The tap at 300 comes 300 ms after the last accepted one, but 150 ms after the refused
        // one. It is refused too, so the window is measured from the latest tap of either kind.
        QTest::newRow("refused taps restart the window")
            << QList<int> {0, 150, 300, 450} << QList<bool> {true, false, false, false};
    }
    void doubleTap()
    {
        QFETCH(QList<int>, taps);
        QFETCH(QList<bool>, passes);
        qint64 now = 1'000'000'000;
        // The guard reads now by reference, so each assignment in the loop moves its clock without
        // any waiting.
        DoubleTapGuard::clockMs() = [&now] { return now; };
        // The last tap is put at the epoch, 1,000,000 seconds before the first one here, so that
        // first tap always falls outside the window.
        toolkit::find<HomeController>()->lastTapTime = QDateTime::fromMSecsSinceEpoch(0);
        const qint64 start = now;
        for (int i = 0; i < taps.size(); ++i) {
            now = start + taps[i];
            QCOMPARE(DoubleTapGuard::allows(), passes[i]);
        }
        DoubleTapGuard::clockMs() = [] { return QDateTime::currentMSecsSinceEpoch(); };
    }

    void singleZero_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("007") << "007" << "7";
        QTest::newRow("-05") << "-05" << "-5";
        QTest::newRow("00") << "00" << "0";
        QTest::newRow("-0") << "-0" << "0";
        QTest::newRow("000") << "000" << "0";
        QTest::newRow("decimal unchanged") << "1.5" << "1.5";
        QTest::newRow("single char unchanged") << "0" << "0";
    }
    void singleZero()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QLineEdit field;
        field.setText(text);
        // The cursor starts at the front, so finding it at the end later shows that rewriting the
        // text moved it there.
        field.setCursorPosition(0);
        FieldText::singleZero(text, &field);
        QCOMPARE(field.text(), expected);
        if (expected != text)
            QCOMPARE(field.cursorPosition(), int(expected.size()));
    }

    void isPadSize_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<bool>("pad");
        QTest::newRow("0x0") << QSizeF(0, 0) << false;
        QTest::newRow("600x600") << QSizeF(600, 600) << true;
        QTest::newRow("599x400") << QSizeF(599, 400) << false;
        // Both sides are above 600, yet the size is refused because it is taller than wide;
        // 599x400 is wide enough in shape but falls short of 600. A square of exactly 600 passes.
        QTest::newRow("700x701") << QSizeF(700, 701) << false;
        QTest::newRow("1000x620") << QSizeF(1000, 620) << true;
    }
    void isPadSize()
    {
        QFETCH(QSizeF, size);
        QFETCH(bool, pad);
        QCOMPARE(VelmoraFormFactor::isPadSize(size), pad);
    }
};

// QLineEdit is a widget and needs a full application object, which the guiless main would not
// create.
QTEST_MAIN(TestSharedTools)
#include "tst_shared_tools.moc"
