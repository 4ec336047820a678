/*
 * Checks the message catalogue from the raw table files to the text that tr_ returns. Qt Test runs
 * the slots in the order they are declared, and the first one depends on that, because
 * Translations is shared by the whole process and keeps the last locale set. The tests after it
 * install the catalogue, choose a locale and look keys up, following the fallback from one table
 * to another and finally to the key itself. The last test feeds the parser small inputs of its
 * own, so it needs neither the resources nor a locale.
 */
#include "constant/Messages.h"
#include "services/locale/VelmoraLocaleResolver.h"
#include "toolkit/Translations.h"

#include <QScopeGuard>
#include <QtTest>

using toolkit::LocaleTag;
using toolkit::Translations;

class TestMessages : public QObject {
    Q_OBJECT
private slots:
    // Runs first: nothing has set a translation locale in this process yet.
    void withoutLocaleKeysShowAsThemselves()
    {
        Messages::install();
        QVERIFY(!Translations::instance().hasLocale());
        QCOMPARE(tr_(QStringLiteral("确定27")), QStringLiteral("确定27"));
    }

    // Runs second: all 18 tables are built once the catalogue is installed, before any language
    // is chosen; nothing is read later. With the table files gone after the install, every
    // language still shows its own texts.
    void allTablesAreBuiltAtInstall()
    {
        // The expected texts are read from the files now, because the files are unregistered
        // further down.
        const QString key = QStringLiteral("确定27");
        const QString german = Messages::table(QStringLiteral("de")).value(key);
        const QString burmese = Messages::table(QStringLiteral("my")).value(key);
        // The two texts must be present and different; otherwise the comparisons below could pass
        // with a missing table or with one language standing in for the other.
        QVERIFY(!german.isEmpty() && !burmese.isEmpty() && german != burmese);
        Messages::install();
        auto& translations = Translations::instance();
        // When the whole class runs, the catalogue was already installed by the first test, so 18
        // also shows that installing again adds no second set.
        QCOMPARE(translations.tableCount(), 18);
        Q_CLEANUP_RESOURCE(apptables);
        // The guard also runs when a failed check returns early, so the later tests find the table
        // files registered again.
        auto restore = qScopeGuard([] { Q_INIT_RESOURCE(apptables); });
        // Proves that the files are really out of reach; without this the lookups below could
        // still be reading them.
        QVERIFY(Messages::table(QStringLiteral("de")).isEmpty());
        translations.setLocale(LocaleTag::fromName(QStringLiteral("de")));
        QCOMPARE(tr_(key), german);
        translations.setLocale(LocaleTag::fromName(QStringLiteral("my")));
        QCOMPARE(tr_(key), burmese);
        QCOMPARE(tr_(QStringLiteral("没有这个键7-xyz")), QStringLiteral("没有这个键7-xyz"));
    }

    void catalogueHoldsEighteenTablesInRegistrationOrder()
    {
        const auto catalogue = Messages::keys();
        // The list keeps the catalogue's order for the first comparison; the second turns it into
        // a set, as the resolver's order does not matter there.
        QStringList order;
        for (const auto& [key, table] : catalogue)
            order << key;
        QCOMPARE(order, QStringList({"en", "zh_CN", "fr", "pt", "es", "zh_TW", "ja", "id", "de", "it", "pl", "ru", "vi",
                                     "th", "ar", "ko", "my", "km"}));
        // Every canonical language has exactly one table.
        QCOMPARE(QSet<QString>(order.begin(), order.end()),
                 QSet<QString>(VelmoraLocaleResolver::canonicalKeys().begin(), VelmoraLocaleResolver::canonicalKeys().end()));
    }

    void everyShippedTableIsWellFormed()
    {
        // Only the form is checked: an empty list would pass as well, since parseRows accepts it.
        for (const QString& key : Messages::localeKeys()) {
            QFile file(Messages::resourcePath(key));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(key));
            QVERIFY2(Messages::parseRows(file.readAll()).has_value(), qPrintable(key));
        }
    }

    void lookup_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");

        QTest::newRow("确定27 zh_CN") << "zh_CN" << "确定27" << "确定";
        QTest::newRow("确定27 en") << "en" << "确定27" << "Confirm";
        QTest::newRow("项目 zh_CN") << "zh_CN" << "项目" << "商品";
        QTest::newRow("项目 en") << "en" << "项目" << "Items";
        QTest::newRow("later listing wins") << "en" << "网络请求超时" << "Network request timeout";
        QTest::newRow("无分类1 zh_CN") << "zh_CN" << "无分类1" << "无分类";
        QTest::newRow("无分类1 en") << "en" << "无分类1" << "No category";
        // The Burmese table lacks it: like every table lacking a key, it shows the English text.
        QTest::newRow("无分类1 my") << "my" << "无分类1" << "No category";
        QTest::newRow("tag dropped in Chinese") << "zh_CN" << "日期-podv" << "日期";
        QTest::newRow("unknown key en") << "en" << "没有这个键7-xyz" << "没有这个键7-xyz";
        QTest::newRow("unknown key zh_CN") << "zh_CN" << "没有这个键7-xyz" << "没有这个键7-xyz";
        // The Traditional table has no entry for this key, so the lookup goes on to the English
        // table.
        QTest::newRow("zh_TW lacks 生产: English") << "zh_TW" << "生产" << "Production";
        // A key missing from the Simplified table is looked for in the Traditional one before
        // English, so the reader still gets Chinese.
        QTest::newRow("zh_CN lacks a key: Traditional") << "zh_CN" << "验证码已发送，请注意查收1" << "驗證碼已發送，請注意查收";
        // Dutch is not among the 18 tables, so the locale resolves to English.
        QTest::newRow("Dutch device: English") << "nl-NL" << "确定27" << "Confirm";
        QTest::newRow("Dutch device: English throughout") << "nl-NL" << "项目" << "Items";
        QTest::newRow("zh-HK device: Traditional") << "zh-HK" << "验证码已发送，请注意查收1" << "驗證碼已發送，請注意查收";
        // The region decides here, not the script: although Hans means Simplified, TW selects the
        // zh_TW table, which lacks this key and so gives the English text, as in the zh_TW row
        // above.
        QTest::newRow("zh-Hans-TW device: Taiwan table") << "zh-Hans-TW" << "生产" << "Production";
        // English is the end of the fallback, so a key it lacks is shown as it stands, even though
        // other tables may hold it.
        QTest::newRow("English has no 门店") << "en" << "门店" << "门店";
    }
    void lookup()
    {
        QFETCH(QString, locale);
        QFETCH(QString, key);
        QFETCH(QString, text);
        Messages::install();
        Translations::instance().setLocale(LocaleTag::fromName(locale));
        QCOMPARE(tr_(key), text);
    }

    void parseRows_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QStringList>("flat");  // key, text, key, text, ...

        // No content at all is a valid table without rows, which differs from the missing value
        // returned for malformed data.
        QTest::newRow("empty file") << QByteArray("") << true << QStringList();
        QTest::newRow("empty list") << QByteArray(" [ ]\n") << true << QStringList();
        QTest::newRow("duplicates kept in order")
            << QByteArray("[\n[\"a\", \"1\"],\n[\"b\", \"2\"],\n[\"a\", \"3\"]\n]") << true
            << QStringList({"a", "1", "b", "2", "a", "3"});
        QTest::newRow("escapes") << QByteArray("[[\"say \\\"hi\\\"\", \"tab\\tline\\nA\\u00e9\\ud83d\\ude00\\\\\\/\"]]") << true
                                 << QStringList({"say \"hi\"", QString::fromUtf8("tab\tline\nAé😀\\/")});
        // The three leading bytes are the UTF-8 byte-order mark, which must not end up in the
        // first key or make the data invalid.
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF[[\"k\",\"v\"]]") << true << QStringList({"k", "v"});
        QTest::newRow("utf-8 text") << QByteArray("[[\"确定\",\"ยืนยัน\"]]") << true
                                    << QStringList({QString::fromUtf8("确定"), QString::fromUtf8("ยืนยัน")});
        // From here on the rows are malformed, and one fault rejects the whole input: the good
        // pair in "trailing comma" is not returned either.
        QTest::newRow("three items") << QByteArray(R"([["a","b","c"]])") << false << QStringList();
        QTest::newRow("number text") << QByteArray(R"([["a",1]])") << false << QStringList();
        QTest::newRow("trailing comma") << QByteArray(R"([["a","b"],])") << false << QStringList();
        QTest::newRow("cut off") << QByteArray(R"([["a","b"])") << false << QStringList();
        QTest::newRow("object") << QByteArray(R"({"a":"b"})") << false << QStringList();
        // A line break inside a string is accepted only as the escape \n, as in the "escapes" row,
        // not as a raw byte.
        QTest::newRow("raw newline in text") << QByteArray("[[\"a\",\"b\nc\"]]") << false << QStringList();
        QTest::newRow("bad escape") << QByteArray("[[\"a\",\"\\x\"]]") << false << QStringList();
        QTest::newRow("garbage after") << QByteArray(R"([["a","b"]] x)") << false << QStringList();
    }
    void parseRows()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, valid);
        QFETCH(QStringList, flat);
        const auto rows = Messages::parseRows(data);
        QCOMPARE(rows.has_value(), valid);
        // Rejected input has no rows to read, and the comparison above has already confirmed that
        // this was expected.
        if (!rows)
            return;
        QStringList got;
        for (const auto& [key, text] : *rows)
            got << key << text;
        QCOMPARE(got, flat);
    }
};

QTEST_GUILESS_MAIN(TestMessages)
#include "tst_messages.moc"
