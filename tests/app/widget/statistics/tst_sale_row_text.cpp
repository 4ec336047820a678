/*
 * Checks the texts SaleRowText makes from a JSON statistics row: the quantity, the name cut for
 * display, the whole name and the amount. Each data-driven test pairs with its _data function,
 * which fills a table that the test reads row by row through QFETCH and QTEST. The rows are parsed
 * from literals or built in place, so no widget is shown. The English locale set once at the start
 * is shared by all the tests.
 */
#include "constant/Messages.h"
#include "toolkit/Translations.h"
#include "widget/statistics/SaleRowText.h"

#include <QtTest>

class TestSaleRowText : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Messages::install();
        // The tables expect the English "No category", so the language is fixed here instead of
        // following the machine's.
        toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
    }

    void quantity_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("text");
        // A num of 0 that is present drops out and leaves the refund with a minus; a num that is
        // absent, as in a later row, is written as 0 in the bracketed form.
        QTest::newRow("none sold, refunds negated") << R"({"num":0,"refundNum":2})" << "-2";
        QTest::newRow("sold and refunded") << R"({"num":5,"refundNum":2})" << "(5 - 2)";
        QTest::newRow("sold only") << R"({"num":3})" << "3";
        QTest::newRow("fraction") << R"({"num":2.5})" << "2.50";
        // The nearest double to 1.005 lies just below it, so two decimals give 1.00, and a whole
        // result is shown without its decimals.
        QTest::newRow("rounded to two decimals") << R"({"num":1.005,"refundNum":0})" << "1";
        QTest::newRow("missing num with a refund") << R"({"refundNum":1})" << "(0 - 1)";
        QTest::newRow("missing num, no refund") << R"({})" << "0";
    }
    void quantity()
    {
        QFETCH(QString, row);
        QTEST(SaleRowText::getPrice(Json::parse(row.toStdString())), "text");
    }

    void name_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        const QString eighteen = QStringLiteral("abcdefghijklmnopqr");
        QTest::newRow("18 units whole") << eighteen << eighteen;
        QTest::newRow("19 units cut") << eighteen + QLatin1Char('s') << eighteen + QStringLiteral("···");
        // The limit counts UTF-16 units, not bytes: these 19 characters take 57 bytes in UTF-8,
        // yet 18 of them stay.
        QTest::newRow("Chinese") << QStringLiteral("一二三四五六七八九十一二三四五六七八九") << QStringLiteral("一二三四五六七八九十一二三四五六七八···");
        // A pair of surrogates across the cut stays whole: the cut keeps 17 units.
        const QString emoji = QString::fromUtf8("\xF0\x9F\x8D\xB0");  // 2 units
        QTest::newRow("surrogate pair at the cut") << QStringLiteral("abcdefghijklmnopq") + emoji + QStringLiteral("z")
                                                   << QStringLiteral("abcdefghijklmnopq···");
        // 16 letters and the pair make exactly 18 units, so the cut falls after the pair and keeps
        // it.
        QTest::newRow("surrogate pair before the cut") << QStringLiteral("abcdefghijklmnop") + emoji + QStringLiteral("zz")
                                                       << QStringLiteral("abcdefghijklmnop") + emoji + QStringLiteral("···");
    }
    void name()
    {
        QFETCH(QString, name);
        QTEST(SaleRowText::name(name), "shown");
        // A row shows its name cut the same way and keeps it whole for a screen reader.
        Json row = Json::object();
        row["goodsName"] = name.toStdString();
        QTEST(SaleRowText::rowName(row, "goodsName"), "shown");
        QCOMPARE(SaleRowText::wholeRowName(row, "goodsName"), name);
    }

    void rowNames_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("category");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("whole");
        const QString longName = QStringLiteral(R"({"typeId":0,"typeName":"A very long category name here"})");
        QTest::newRow("category 0") << longName << true << "No category" << "No category";
        QTest::newRow("category 4") << R"({"typeId":4,"typeName":"Tea"})" << true << "Tea" << "Tea";
        // A JSON float zero counts as id 0 too, so the id is matched by value and not by its
        // stored number type.
        QTest::newRow("category 0.0") << R"({"typeId":0.0,"typeName":"Tea"})" << true << "No category" << "No category";
        // A missing id is not taken for 0: the sent name stays.
        QTest::newRow("category without id") << R"({"typeName":"Tea"})" << true << "Tea" << "Tea";
        // A discount row shares the key "typeName" but never reads "No category".
        QTest::newRow("discount 0") << longName << false << "A very long catego···" << "A very long category name here";
        QTest::newRow("discount 0, short") << R"({"typeId":0,"typeName":"Happy"})" << false << "Happy" << "Happy";
    }
    void rowNames()
    {
        QFETCH(QString, row);
        QFETCH(bool, category);
        const Json json = Json::parse(row.toStdString());
        const auto rule = category ? SaleRowText::NameRule::Category : SaleRowText::NameRule::AsSent;
        QTEST(SaleRowText::rowName(json, "typeName", rule), "shown");
        QTEST(SaleRowText::wholeRowName(json, "typeName", rule), "whole");
        // The spoken name is held to the whole text, so a cut name's dots must not reach it.
        QTEST(SaleRowText::spokenRowName(json, "typeName", false, rule), "whole");
    }

    void amounts()
    {
        QCOMPARE(SaleRowText::amount(Json::parse(R"({"amount":12.5})")), QStringLiteral("12.50"));
        QCOMPARE(SaleRowText::amount(Json::parse(R"({"amount":12.0})")), QStringLiteral("12"));
        QCOMPARE(SaleRowText::amount(Json::parse(R"({})")), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestSaleRowText)
#include "tst_sale_row_text.moc"
