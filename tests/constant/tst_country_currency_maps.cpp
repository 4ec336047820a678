/*
 * Checks the country and currency tables: their ids, lookups by id, sorted lists and the language
 * of their names. The tests set the language first and build the maps afterwards, because a map
 * takes its names when it is constructed. That language is held in a shared Translations instance
 * and outlasts the test that set it, so each test sets its own. The two lookup tests take their
 * cases from data slots, and edge cases there expect an empty name.
 */
#include "constant/Messages.h"
#include "constant/countryMap.h"
#include "constant/currencyMap.h"
#include "toolkit/Translations.h"

#include <QtTest>

using toolkit::LocaleTag;

namespace {
// Has to run before a countryMap or currencyMap is constructed; calling it later leaves the names
// of an existing map as they were.
void useLanguage(const char* name)
{
    Messages::install();
    toolkit::Translations::instance().setLocale(LocaleTag::fromName(QString::fromLatin1(name)));
}
// The row is const, so reading a field cannot create it; callers must name a text field that the
// row has.
QString countryCurrencyMapsText(const Json& row, const char* field)
{
    return QString::fromStdString(row[field].get<std::string>());
}
}  // namespace

class TestCountryCurrencyMaps : public QObject {
    Q_OBJECT
private slots:
    void countryRowsStandAtIdMinusOne()
    {
        useLanguage("en");
        const countryMap map;
        QCOMPARE(map.countryRows.size(), size_t(239));
        // Ids run from 1 without a gap, so the row of id n stands at index n - 1: Mainland China,
        // id 219, is at index 218. Inserting or removing a row in the middle breaks this for all
        // rows after it.
        for (size_t i = 0; i < map.countryRows.size(); ++i)
            QCOMPARE(map.countryRows[i]["id"].get<int>(), int(i + 1));
        QSet<QString> codes;
        for (const Json& row : map.countryRows) {
            codes.insert(countryCurrencyMapsText(row, "code"));
            QVERIFY(countryCurrencyMapsText(row, "areaCode").startsWith(QLatin1Char('+')));
            QVERIFY2(!countryCurrencyMapsText(row, "name").isEmpty(), qPrintable(countryCurrencyMapsText(row, "code")));
        }
        // A set drops repeats, so 239 entries from 239 rows mean that no two countries share a
        // code.
        QCOMPARE(codes.size(), 239);
    }

    void countryName_data()
    {
        QTest::addColumn<QString>("language");
        // The id is kept as JSON text so that a row can hold a real number, null or a string as
        // well as an integer.
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<QString>("name");

        QTest::newRow("219 Chinese") << "zh_CN" << QByteArray("219") << "中国大陆";
        // A real number with a whole value counts as an id, while 219.5 and the quoted "219"
        // further down give an empty name. 0 and 240 lie just outside the valid ids 1 to 239.
        QTest::newRow("219 as a real") << "zh_CN" << QByteArray("219.0") << "中国大陆";
        QTest::newRow("0") << "zh_CN" << QByteArray("0") << "";
        QTest::newRow("240") << "zh_CN" << QByteArray("240") << "";
        QTest::newRow("none") << "zh_CN" << QByteArray("null") << "";
        QTest::newRow("number as text") << "zh_CN" << QByteArray("\"219\"") << "";
        QTest::newRow("fraction") << "zh_CN" << QByteArray("219.5") << "";
        QTest::newRow("Germany in English") << "en" << QByteArray("110") << "Germany";
    }
    void countryName()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, id);
        QFETCH(QString, name);
        useLanguage(qPrintable(language));
        QCOMPARE(countryMap().getCountryName(Json::parse(id.toStdString())), name);
    }

    void countryRowById()
    {
        useLanguage("en");
        const countryMap map;
        const Json um = map.getCountryMap(239);
        QCOMPARE(countryCurrencyMapsText(um, "code"), QStringLiteral("UM"));
        QCOMPARE(countryCurrencyMapsText(um, "areaCode"), QStringLiteral("+1"));
        // An unknown id gives an empty object; a JSON null would not compare equal to it.
        QCOMPARE(map.getCountryMap(300), Json::object());
        QVERIFY(map.getCountryMap(0).empty());
    }

    void areaCodeSort()
    {
        useLanguage("en");
        const countryMap map;
        const auto sorted = map.sortByAreaCodeList();
        QCOMPARE(sorted.size(), size_t(239));
        // Three countries share "+1" and their order among themselves is left open, so their codes
        // are compared as a set.
        QSet<QString> firstThree;
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(countryCurrencyMapsText(sorted[i], "areaCode"), QStringLiteral("+1"));
            firstThree.insert(countryCurrencyMapsText(sorted[i], "code"));
        }
        QCOMPARE(firstThree, QSet<QString>({"CA", "US", "UM"}));
        // Codes are compared as text, where a string comes before any longer one that begins with
        // it, so "+1242" follows the three "+1" rows.
        QCOMPARE(countryCurrencyMapsText(sorted[3], "areaCode"), QStringLiteral("+1242"));
        QCOMPARE(countryCurrencyMapsText(sorted[3], "code"), QStringLiteral("BS"));
        QCOMPARE(countryCurrencyMapsText(sorted.back(), "areaCode"), QStringLiteral("+998"));
        QCOMPARE(countryCurrencyMapsText(sorted.back(), "code"), QStringLiteral("UZ"));
        // Plain text order: "+1876" before "+20".
        for (size_t i = 1; i < sorted.size(); ++i)
            QVERIFY(countryCurrencyMapsText(sorted[i - 1], "areaCode") <= countryCurrencyMapsText(sorted[i], "areaCode"));
        // The table itself stays in id order.
        QCOMPARE(map.countryRows.front()["id"].get<int>(), 1);
    }

    // Ids rise strictly from above 0 to 156 and skip 95, which leaves 155 possible values for 155
    // rows, so every other id is present. Because of the gap a currency's index is not simply its
    // id less one: after 95 it is the id less two, so id 137 stands at index 135.
    void currencyRows()
    {
        useLanguage("en");
        const currencyMap map;
        QCOMPARE(map.currencyRows.size(), size_t(155));
        int previous = 0;
        for (const Json& row : map.currencyRows) {
            const int id = row["id"].get<int>();
            QVERIFY(id > previous);
            QVERIFY(id != 95);
            previous = id;
            QVERIFY2(!countryCurrencyMapsText(row, "name").isEmpty(), qPrintable(countryCurrencyMapsText(row, "code")));
            QVERIFY(!countryCurrencyMapsText(row, "symbol").isEmpty());
        }
        QCOMPARE(previous, 156);
    }

    void currencyName_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");

        // The gap at 95 has to behave like the ids outside the table, 0 and 157: an empty name,
        // not that of a neighbour.
        QTest::newRow("95 has no row") << "en" << 95 << "";
        QTest::newRow("0") << "en" << 0 << "";
        QTest::newRow("157") << "en" << 157 << "";
        QTest::newRow("euro in Chinese") << "zh_CN" << 88 << "欧元 (EUR)";
        // Ids 137 and 140 are separate rows with one name, so a name does not lead back to a
        // single id.
        QTest::newRow("137 Chinese") << "zh_CN" << 137 << "叙利亚镑 (SYP)";
        QTest::newRow("140 Chinese") << "zh_CN" << 140 << "叙利亚镑 (SYP)";
        QTest::newRow("137 English") << "en" << 137 << "Syrian Pound (SYP)";
        QTest::newRow("140 English") << "en" << 140 << "Syrian Pound (SYP)";
    }
    void currencyName()
    {
        QFETCH(QString, language);
        QFETCH(int, id);
        QFETCH(QString, name);
        useLanguage(qPrintable(language));
        QCOMPARE(currencyMap().getCurrencyName(id), name);
    }

    void codeSort()
    {
        useLanguage("en");
        const auto sorted = currencyMap().sortByCodeList();
        QCOMPARE(sorted.size(), size_t(155));
        QCOMPARE(countryCurrencyMapsText(sorted.front(), "code"), QStringLiteral("AED"));
        QCOMPARE(countryCurrencyMapsText(sorted.back(), "code"), QStringLiteral("ZWL"));
        for (size_t i = 1; i < sorted.size(); ++i)
            QVERIFY(countryCurrencyMapsText(sorted[i - 1], "code") <= countryCurrencyMapsText(sorted[i], "code"));
    }

    void namesKeepTheLanguageOfConstruction()
    {
        useLanguage("en");
        const countryMap english;
        const currencyMap englishCurrencies;
        // The language changes while both maps exist. They must go on giving English names, and
        // only the map constructed after the change gives the Chinese one; code that switches
        // language has to build new maps.
        useLanguage("zh_CN");
        QCOMPARE(english.getCountryName(219), QStringLiteral("Mainland China"));
        QCOMPARE(englishCurrencies.getCurrencyName(88), QStringLiteral("Euro (EUR)"));
        QCOMPARE(countryMap().getCountryName(219), QStringLiteral("中国大陆"));
    }
};

QTEST_GUILESS_MAIN(TestCountryCurrencyMaps)
#include "tst_country_currency_maps.moc"
