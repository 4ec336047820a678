/*
 * Pins how JSON values are read as numbers and how one list can be split off while its answer is
 * parsed. The number tests run each value through the strict and lenient readers, with -7 as the
 * fallback because no row expects it as a real result. The list test parses a body with a
 * JsonRowsAside whose callbacks collect the elements, then compares the remaining answer, the
 * collected elements and the number of list starts. Expected values are mostly kept as text, so
 * that "none" and "discarded" fit in the same column as real results.
 */
#include "toolkit/Json.h"
#include "toolkit/JsonRowsAside.h"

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
        // Fits an unsigned 64-bit integer but not a long long, so being a JSON integer is not
        // enough to be accepted.
        QTest::newRow("2^64-1") << "18446744073709551615" << "none" << "none" << -7LL;
        // The exact reader refuses a real, while the truncating and lenient ones cut toward zero:
        // 2.9 gives 2, and -2.9 in the next row gives -2, not -3.
        QTest::newRow("real with fraction") << "2.9" << "none" << "2" << 2LL;
        QTest::newRow("negative real") << "-2.9" << "none" << "-2" << -2LL;
        // One above the largest long long. A range check against that maximum converted to double
        // would let it through, since the maximum rounds up to 2^63.
        QTest::newRow("2^63 as real") << "9223372036854775808.0" << "none" << "none" << -7LL;
        // The lower bound itself is in range, unlike 2^63 above. The expected number is written as
        // a subtraction because 9223372036854775808 alone does not fit a long long literal.
        QTest::newRow("-2^63 as real") << "-9223372036854775808.0" << "none" << "-9223372036854775808" << (-9223372036854775807LL - 1);
        QTest::newRow("huge real") << "1e300" << "none" << "none" << -7LL;
        QTest::newRow("huge negative real") << "-1e300" << "none" << "none" << -7LL;
        QTest::newRow("400 million") << "400000000" << "400000000" << "400000000" << 400000000LL;
        // Only the lenient reader looks inside text; the strict one gives none even with
        // truncation on.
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
        // The lenient reader looks up a member by key, so the value is wrapped in an object first.
        QCOMPARE(JsonUtil::integer(Json {{"k", v}}, "k", -7), lenient);
    }

    // The one lenient number reader, by value and as a member (amounts, totals, quantities).
    void numbers_data()
    {
        QTest::addColumn<Json>("value");
        QTest::addColumn<double>("number");  // fallback -7
        QTest::newRow("integer") << Json(7) << 7.0;
        QTest::newRow("real") << Json(-2.5) << -2.5;
        // Blanks around the digits are tolerated.
        QTest::newRow("text") << Json(" 12.5 ") << 12.5;
        QTest::newRow("text abc") << Json("abc") << -7.0;
        // Text that a general number parser may accept as infinite must still give the fallback,
        // as the non-finite reals below do.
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
        // A missing key gives the fallback.
        QCOMPARE(JsonUtil::number(Json::object(), "k", -7), -7.0);
        // None of the rows holds an object, so looking up a member in the bare value must give the
        // fallback too and not throw.
        QCOMPARE(JsonUtil::number(value, "k", -7), -7.0);
    }

    // A list set aside while its answer is parsed: its elements come out one by one, in order and
    // whole, the answer keeps an empty list in its place and everything else as the plain parse
    // gives it, key order included.
    void rowsSetAside_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("answer");  // as written by dump(), or "discarded"
        QTest::addColumn<QString>("rows");    // the elements handed out since the last start of the list
        QTest::addColumn<int>("starts");
        // The second element nests lists and an object, so an element must end at its own closing
        // bracket and not at the first one met. The after and msg keys show that normal parsing
        // resumes behind the list.
        QTest::newRow("records under data") << R"({"code":200,"data":{"total":2,"list":[{"id":1,"name":"A"},{"id":2,"tags":[1,[2,{"k":null}]]}],"after":true},"msg":"ok"})"
                                            << R"({"code":200,"data":{"total":2,"list":[],"after":true},"msg":"ok"})"
                                            << R"([{"id":1,"name":"A"},{"id":2,"tags":[1,[2,{"k":null}]]}])" << 1;
        QTest::newRow("elements of every kind") << R"({"data":{"list":[7,-1,1.5,18446744073709551615,"a",null,true,[],{}]}})"
                                                << R"({"data":{"list":[]}})"
                                                << R"([7,-1,1.5,18446744073709551615,"a",null,true,[],{}])" << 1;
        QTest::newRow("empty list") << R"({"data":{"list":[]}})" << R"({"data":{"list":[]}})" << "[]" << 1;
        // A value at the path that is not a list stays in the answer and never calls begin, hence
        // 0 starts; an empty list does call it once.
        QTest::newRow("no list there") << R"({"data":{"list":5,"total":0}})" << R"({"data":{"list":5,"total":0}})" << "[]" << 0;
        QTest::newRow("null there") << R"({"data":{"list":null}})" << R"({"data":{"list":null}})" << "[]" << 0;
        // The path counts from the root: the same key at the top, one level too deep or inside an
        // array element is left alone.
        QTest::newRow("the key elsewhere") << R"({"list":[1],"data":{"more":{"list":[2]}},"x":[{"data":{"list":[3]}}]})"
                                           << R"({"list":[1],"data":{"more":{"list":[2]}},"x":[{"data":{"list":[3]}}]})" << "[]" << 0;
        QTest::newRow("data that is a list") << R"({"data":[{"list":[1]}]})" << R"({"data":[{"list":[1]}]})" << "[]" << 0;
        QTest::newRow("answer that is a list") << R"([{"data":{"list":[1]}}])" << R"([{"data":{"list":[1]}}])" << "[]" << 0;
        // begin runs twice here, and dropping the first batch at the second start leaves [2,3], as
        // the last duplicate wins.
        QTest::newRow("a repeated key replaces") << R"({"data":{"list":[1],"list":[2,3]}})" << R"({"data":{"list":[]}})" << "[2,3]" << 2;
        // Elements are handed out as they complete, so {"id":1} has already arrived when the parse
        // fails. A caller has to discard such rows itself when the answer comes back discarded.
        QTest::newRow("cut off") << R"({"data":{"list":[{"id":1},{"id":)" << "discarded" << R"([{"id":1}])" << 1;
        QTest::newRow("text after the end") << R"({"data":{"list":[1]}} x)" << "discarded" << "[1]" << 1;
    }
    void rowsSetAside()
    {
        QFETCH(QString, body);
        QFETCH(QString, answer);
        QFETCH(QString, rows);
        QFETCH(int, starts);
        Json handedOut = Json::array();
        int started = 0;
        JsonRowsAside aside;
        aside.path = {"data", "list"};
        aside.begin = [&] {
            ++started;
            // Starting afresh is the callback's job; without it the repeated key row would collect
            // [1,2,3].
            handedOut = Json::array();
        };
        aside.row = [&](Json&& element) { handedOut.push_back(std::move(element)); };
        const Json parsed = JsonUtil::parse(body.toUtf8(), aside);
        // Comparing the dumped text also catches a changed key order.
        QCOMPARE(parsed.is_discarded() ? QStringLiteral("discarded") : QString::fromStdString(parsed.dump()), answer);
        QCOMPARE(QString::fromStdString(handedOut.dump()), rows);
        QCOMPARE(started, starts);
        // When no list was set aside, the result must equal that of the plain parse.
        if (!parsed.is_discarded() && starts == 0)
            QCOMPARE(parsed, JsonUtil::parse(body.toUtf8()));
    }
};

QTEST_MAIN(TestJson)
#include "tst_json.moc"
