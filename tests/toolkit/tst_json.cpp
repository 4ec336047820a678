#include "toolkit/Json.h"

#include <QtTest>

#include <cmath>

// Integers read from answers: a value beyond what a long long holds is never converted (that is
// undefined behaviour for a real); the lenient reader gives its fallback instead.
class TestJson : public QObject {
    Q_OBJECT
private slots:
    void integers_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("exact");      // integerValue(v): "none" or the number
        QTest::addColumn<QString>("truncated");  // integerValue(v, true)
        QTest::addColumn<qlonglong>("lenient");  // JsonUtil::integer with fallback -7
        QTest::newRow("integer") << "42" << "42" << "42" << 42LL;
        QTest::newRow("negative") << "-3" << "-3" << "-3" << -3LL;
        QTest::newRow("top of range") << "9223372036854775807" << "9223372036854775807" << "9223372036854775807"
                                      << 9223372036854775807LL;
        QTest::newRow("2^64-1") << "18446744073709551615" << "none" << "none" << -7LL;
        QTest::newRow("real with fraction") << "2.9" << "none" << "2" << 2LL;
        QTest::newRow("negative real") << "-2.9" << "none" << "-2" << -2LL;
        QTest::newRow("2^63 as real") << "9223372036854775808.0" << "none" << "none" << -7LL;
        QTest::newRow("-2^63 as real") << "-9223372036854775808.0" << "none" << "-9223372036854775808" << (-9223372036854775807LL - 1);
        QTest::newRow("huge real") << "1e300" << "none" << "none" << -7LL;
        QTest::newRow("huge negative real") << "-1e300" << "none" << "none" << -7LL;
        QTest::newRow("400 million") << "400000000" << "400000000" << "400000000" << 400000000LL;
        QTest::newRow("text") << R"("12")" << "none" << "none" << 12LL;
        QTest::newRow("text beyond range") << R"("99999999999999999999")" << "none" << "none" << -7LL;
        QTest::newRow("bool") << "true" << "none" << "none" << -7LL;
    }
    void integers()
    {
        QFETCH(QString, value);
        QFETCH(QString, exact);
        QFETCH(QString, truncated);
        QFETCH(qlonglong, lenient);
        const Json v = Json::parse(value.toStdString());
        const auto shown = [](const std::optional<long long>& n) { return n ? QString::number(*n) : QStringLiteral("none"); };
        QCOMPARE(shown(JsonUtil::integerValue(v)), exact);
        QCOMPARE(shown(JsonUtil::integerValue(v, true)), truncated);
        QCOMPARE(JsonUtil::integer(Json {{"k", v}}, "k", -7), lenient);
    }

    // The one lenient number reader, by value and as a member (amounts, totals, quantities).
    void numbers_data()
    {
        QTest::addColumn<Json>("value");
        QTest::addColumn<double>("number");  // fallback -7
        QTest::newRow("integer") << Json(7) << 7.0;
        QTest::newRow("real") << Json(-2.5) << -2.5;
        QTest::newRow("text") << Json(" 12.5 ") << 12.5;
        QTest::newRow("text abc") << Json("abc") << -7.0;
        QTest::newRow("text Infinity") << Json("Infinity") << -7.0;
        QTest::newRow("NaN") << Json(std::nan("")) << -7.0;
        QTest::newRow("infinity") << Json(INFINITY) << -7.0;
        QTest::newRow("true") << Json(true) << -7.0;
        QTest::newRow("null") << Json() << -7.0;
        QTest::newRow("list") << Json::array({5}) << -7.0;
    }
    void numbers()
    {
        QFETCH(Json, value);
        QFETCH(double, number);
        QCOMPARE(JsonUtil::numberValue(value, -7), number);
        QCOMPARE(JsonUtil::number(Json {{"k", value}}, "k", -7), number);
        QCOMPARE(JsonUtil::number(Json::object(), "k", -7), -7.0);
        QCOMPARE(JsonUtil::number(value, "k", -7), -7.0);
    }
};

QTEST_MAIN(TestJson)
#include "tst_json.moc"
