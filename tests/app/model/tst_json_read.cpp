#include "model/JsonRead.h"

#include <QtTest>

// Each case reads the value under "v" with one kind; "absent" when the field stays empty,
// "throws" when the read refuses the value, else the value's text.
class TestJsonRead : public QObject {
    Q_OBJECT

    static QString readAs(const QString& kind, const Json& object)
    {
        auto shown = [](const auto& v) -> QString {
            if (!v)
                return QStringLiteral("absent");
            using V = std::decay_t<decltype(*v)>;
            if constexpr (std::is_same_v<V, QString>)
                return *v;
            else if constexpr (std::is_same_v<V, Json>)
                return QString::fromStdString(v->dump());
            else
                return QString::number(*v);
        };
        try {
            if (kind == QLatin1String("text"))
                return shown(JsonRead::text(object, "v"));
            if (kind == QLatin1String("number"))
                return shown(JsonRead::number(object, "v"));
            if (kind == QLatin1String("real"))
                return shown(JsonRead::real(object, "v"));
            if (kind == QLatin1String("strict real"))
                return shown(JsonRead::real(object, "v", JsonRead::Real::Strict));
            if (kind == QLatin1String("integer"))
                return shown(JsonRead::integer(object, "v"));
            if (kind == QLatin1String("list"))
                return shown(JsonRead::list(object, "v"));
            if (kind == QLatin1String("map"))
                return shown(JsonRead::map(object, "v"));
        } catch (const JsonRead::ParseError&) {
            return QStringLiteral("throws");
        }
        return QStringLiteral("?");
    }

private slots:
    void readsEachKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("expected");
        QTest::newRow("integer 7") << "integer" << R"({"v":7})" << "7";
        QTest::newRow("integer refuses 7.0") << "integer" << R"({"v":7.0})" << "throws";
        QTest::newRow("integer at the top of the range") << "integer" << R"({"v":9223372036854775807})" << "9223372036854775807";
        QTest::newRow("integer at the bottom of the range") << "integer" << R"({"v":-9223372036854775808})" << "-9223372036854775808";
        QTest::newRow("integer refuses one beyond") << "integer" << R"({"v":9223372036854775808})" << "throws";
        QTest::newRow("integer refuses 2^64-1") << "integer" << R"({"v":18446744073709551615})" << "throws";
        QTest::newRow("integer refuses \"7\"") << "integer" << R"({"v":"7"})" << "throws";
        QTest::newRow("real takes an integer") << "real" << R"({"v":12})" << "12";
        QTest::newRow("real 2.5") << "real" << R"({"v":2.5})" << "2.5";
        QTest::newRow("real refuses a text") << "real" << R"({"v":"2.5"})" << "throws";
        QTest::newRow("strict real refuses an integer") << "strict real" << R"({"v":12})" << "throws";
        QTest::newRow("number keeps an integer") << "number" << R"({"v":12})" << "12";
        QTest::newRow("number keeps a real") << "number" << R"({"v":12.0})" << "12.0";
        QTest::newRow("number refuses a text") << "number" << R"({"v":"12"})" << "throws";
        QTest::newRow("text") << "text" << R"({"v":"0.5"})" << "0.5";
        QTest::newRow("text refuses a number") << "text" << R"({"v":0.5})" << "throws";
        QTest::newRow("null is absent") << "text" << R"({"v":null})" << "absent";
        QTest::newRow("missing is absent") << "integer" << R"({})" << "absent";
        QTest::newRow("empty list is present") << "list" << R"({"v":[]})" << "[]";
        QTest::newRow("list refuses a map") << "list" << R"({"v":{}})" << "throws";
        QTest::newRow("map") << "map" << R"({"v":{"a":1}})" << R"({"a":1})";
        QTest::newRow("host no map") << "text" << R"([1])" << "throws";
    }
    void readsEachKind()
    {
        QFETCH(QString, kind);
        QFETCH(QString, object);
        QFETCH(QString, expected);
        QCOMPARE(readAs(kind, Json::parse(object.toStdString())), expected);
    }

    void recordsKeepAbsentApartFromEmpty()
    {
        auto read = [](const Json& j) { return JsonRead::integer(j, "id").value_or(-1); };
        QVERIFY(!(JsonRead::records<long long>(Json::parse(R"({})"), "rows", read)));
        QCOMPARE(JsonRead::records<long long>(Json::parse(R"({"rows":[]})"), "rows", read)->size(), size_t(0));
        QCOMPARE(JsonRead::records<long long>(Json::parse(R"({"rows":[{"id":3}]})"), "rows", read)->front(), 3LL);
        QVERIFY_THROWS_EXCEPTION(JsonRead::ParseError,
                                 JsonRead::records<long long>(Json::parse(R"({"rows":[3]})"), "rows", read));
    }
};

QTEST_GUILESS_MAIN(TestJsonRead)
#include "tst_json_read.moc"
