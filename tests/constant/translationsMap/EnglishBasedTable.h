#pragma once

// Checks shared by the Vietnamese, Thai, Korean and Khmer tables. These tables have the English
// table's keys in its order, less five keys, and English texts except the native rows: a user of
// these languages sees native side-menu entries, order-page labels and the client's own notices
// and controls (number checks, "Loading", the menu button), English elsewhere.
// Each table's test derives from EnglishBasedTableTest and hands it the table's own rows; its
// source includes "moc_EnglishBasedTable.cpp" so that this class is moc'ed in its target.

#include "support/TranslationTable.h"

#include <QtTest>

#include <algorithm>
#include <vector>

struct TableRow {
    const char* key;
    const char* text;
};

class EnglishBasedTableTest : public QObject {
    Q_OBJECT

public:
    struct Script {
        char16_t first;
        char16_t last;
    };

    EnglishBasedTableTest(const QString& fileName, std::vector<TableRow> nativeRows,
                          std::vector<TableRow> englishRows, Script script)
        : m_rows(TranslationTable::rows(fileName))
        , m_native(std::move(nativeRows))
        , m_english(std::move(englishRows))
        , m_script(script)
    {
    }

protected:
    const TranslationTable::Rows& rows() const { return m_rows; }

    static const TranslationTable::Rows& englishTable()
    {
        static const TranslationTable::Rows rows = TranslationTable::rows(QStringLiteral("en.json"));
        return rows;
    }

    // Number of distinct keys whose text has at least one character of the given block.
    static int textsInScript(const TranslationTable::Rows& rows, Script script)
    {
        int count = 0;
        for (const QString& text : TranslationTable::texts(rows)) {
            if (std::any_of(text.cbegin(), text.cend(),
                            [&](QChar c) { return c >= script.first && c <= script.last; }))
                ++count;
        }
        return count;
    }

private:
    // Two keys no screen shows, and three that then fall back to the English table.
    static QStringList missingKeys()
    {
        return {QStringLiteral("所有类型"), QStringLiteral("无分类1"), QStringLiteral("门店"),
                QStringLiteral("请选择手机区号或国家"), QStringLiteral("请选择国家")};
    }

    // Where the English table lists a key twice with two wordings, these tables keep the first.
    static std::vector<TableRow> firstWordingRows()
    {
        return {{"网络请求超时", "Network request timed out"},
                {"验证码已发送，请注意查收", "Verification code has been sent, please check"},
                {"请输入密码", "Please enter the password"}};
    }

    static void addRows(const std::vector<TableRow>& rows)
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        for (const TableRow& row : rows)
            QTest::newRow(row.key) << QString::fromUtf8(row.key) << QString::fromUtf8(row.text);
    }

    void checkRow() const
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        const auto texts = TranslationTable::texts(m_rows);
        QVERIFY2(texts.contains(key), qPrintable(key));
        QCOMPARE(texts.value(key), text);
    }

private slots:
    // All of the catalogue's keys but the five missing ones, in the English table's order, each
    // listed once except the Syrian pound, which the currency table lists twice.
    void keysAreTheEnglishTablesLessFive()
    {
        QStringList expected = TranslationTable::keyOrder(englishTable());
        QVERIFY(!expected.isEmpty());
        for (const QString& key : missingKeys())
            expected.removeAll(key);
        QCOMPARE(TranslationTable::keyOrder(m_rows), expected);

        QStringList catalogue = TranslationTable::keys();
        for (const QString& key : missingKeys())
            catalogue.removeAll(key);
        catalogue.sort();
        expected.sort();
        QCOMPARE(expected, catalogue);

        QStringList listedTwice;
        QSet<QString> seen;
        for (const auto& row : m_rows) {
            if (seen.contains(row.first))
                listedTwice.append(row.first);
            seen.insert(row.first);
        }
        QCOMPARE(listedTwice, QStringList {QStringLiteral("叙利亚镑 (SYP)")});
        QCOMPARE(int(m_rows.size()), int(catalogue.size()) + 1);
    }

    void nativeRows_data() { addRows(m_native); }
    void nativeRows() { checkRow(); }

    void firstWordings_data() { addRows(firstWordingRows()); }
    void firstWordings() { checkRow(); }

    void englishRows_data() { addRows(m_english); }
    void englishRows() { checkRow(); }

    // Every other text is the English table's; server messages that arrive in English are shown
    // as sent.
    void otherTextsAreTheEnglishTables()
    {
        QStringList expected;
        for (const TableRow& row : m_native)
            expected.append(QString::fromUtf8(row.key));
        for (const TableRow& row : firstWordingRows())
            expected.append(QString::fromUtf8(row.key));
        expected.sort();

        const auto englishTexts = TranslationTable::texts(englishTable());
        QVERIFY(!englishTexts.isEmpty());
        const auto texts = TranslationTable::texts(m_rows);
        QStringList differing;
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            if (englishTexts.value(it.key()) != it.value())
                differing.append(it.key());
        }
        differing.sort();
        QCOMPARE(differing, expected);

        for (const char* message :
             {"name is replace", "Error:The shop no longer exists", "Error:The list of sku cannot be empty",
              "Sku is Delete", "Sku is null", "Specification parameter is null", "Specification is null",
              "Less than two specification parameters", "pin_code is error", "part is empty"})
            QCOMPARE(texts.value(QString::fromUtf8(message)), QString::fromUtf8(message));
    }

    // Clean texts, except the goods-name hint, which keeps the trailing blank of the English table.
    void textsAreClean()
    {
        QVERIFY(!m_rows.empty());
        QCOMPARE(TranslationTable::badTexts(m_rows), QStringList {QStringLiteral("请输入商品名称")});
        static const QRegularExpression chinese(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
        for (const auto& [key, text] : m_rows)
            QVERIFY2(!chinese.match(text).hasMatch(), qPrintable(key));
    }

    // The native rows are written in the language's letters, and no other text is.
    void onlyNativeRowsAreInTheLanguagesScript()
    {
        TranslationTable::Rows native;
        for (const TableRow& row : m_native)
            native.emplace_back(QString::fromUtf8(row.key), QString::fromUtf8(row.text));
        QCOMPARE(textsInScript(native, m_script), int(native.size()));
        QCOMPARE(textsInScript(m_rows, m_script), int(native.size()));
    }

private:
    const TranslationTable::Rows m_rows;
    const std::vector<TableRow> m_native;
    const std::vector<TableRow> m_english;
    const Script m_script;
};
