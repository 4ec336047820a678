#pragma once

// Checks shared by the Spanish, French, Portuguese and German tables. Each holds the catalogue's
// key list, in its order and each key once, less a few keys that then show English (or the key
// itself), and translates every other text, country and currency name. A table's test derives
// from FullTableTest, hands it the rows its wording is fixed for, adds its language's own checks,
// and includes "moc_FullTable.cpp" so that this class is moc'ed in its target.

#include "constant/translationsMap/ScreenTextChecks.h"
#include "support/TranslationTable.h"

#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <utility>
#include <vector>

// Fails the test with the offending keys listed, when the list of them is not empty.
#define EXPECT_NO_KEYS(list)                                                                       \
    do {                                                                                           \
        const QStringList offending = (list);                                                      \
        QVERIFY2(offending.isEmpty(), qPrintable(offending.join(QStringLiteral(", "))));           \
    } while (false)

struct FixedRow {
    const char* key;
    const char* text;
};

class FullTableTest : public QObject {
    Q_OBJECT

public:
    // `absent` maps each key the table lacks to what a screen then shows.
    FullTableTest(const QString& fileName, std::vector<FixedRow> absent, std::vector<FixedRow> fixedRows)
        : m_rows(TranslationTable::rows(fileName))
        , m_absent(std::move(absent))
        , m_fixed(std::move(fixedRows))
    {
    }

protected:
    const TranslationTable::Rows& rows() const { return m_rows; }

    // Keys whose text holds a letter of another script than the Latin one.
    QStringList nonLatinTexts() const
    {
        QStringList out;
        for (const auto& [key, text] : m_rows) {
            if (std::any_of(text.cbegin(), text.cend(),
                            [](QChar c) { return c.isLetter() && c.script() != QChar::Script_Latin; }))
                out.append(key);
        }
        return out;
    }

    // Keys whose text holds one of `words` as a whole word, case aside: the words of the language's
    // other variant, which the client's own texts must not mix into the table's.
    QStringList keysWithWords(const QStringList& words) const
    {
        QStringList out;
        for (const auto& [key, text] : m_rows)
            for (const QString& word : words)
                if (text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(word), QRegularExpression::CaseInsensitiveOption)))
                    out.append(QStringLiteral("%1 (%2)").arg(key, word));
        return out;
    }

    // The texts written wholly in capitals, leaving out abbreviations of three letters or fewer
    // ("OK", "CEP", "PLZ").
    QSet<QString> capitalTexts() const
    {
        QSet<QString> out;
        for (const auto& row : m_rows) {
            const QString& text = row.second;
            const auto letters = std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
            const bool allUpper = std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLower(); });
            if (letters > 3 && allUpper)
                out.insert(text);
        }
        return out;
    }

private slots:
    void holdsTheKeyListLessItsAbsentKeys()
    {
        QStringList expected = TranslationTable::keys();
        QVERIFY(!expected.isEmpty());
        for (const FixedRow& row : m_absent)
            expected.removeAll(QString::fromUtf8(row.key));
        QCOMPARE(TranslationTable::keyOrder(m_rows), expected);
        QCOMPARE(ScreenTextChecks::repeatedKeys(m_rows), QStringList());
    }

    void absentKeysShowEnglishOrTheKey_data() { addRows(m_absent); }
    void absentKeysShowEnglishOrTheKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QCOMPARE(ScreenTextChecks::shown(TranslationTable::texts(m_rows), key), text);
    }

    void fixedRows_data() { addRows(m_fixed); }
    void fixedRows()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        const auto texts = TranslationTable::texts(m_rows);
        QVERIFY2(texts.contains(key), qPrintable(key));
        QCOMPARE(texts.value(key), text);
    }

    void textsAreWholeDisplayStrings()
    {
        EXPECT_NO_KEYS(TranslationTable::badTexts(m_rows));
        EXPECT_NO_KEYS(nonLatinTexts());
    }

    void currencyNamesKeepTheirCode() { EXPECT_NO_KEYS(ScreenTextChecks::currencyMismatches(m_rows)); }

    void screenComparisonsHold()
    {
        const auto texts = TranslationTable::texts(m_rows);
        EXPECT_NO_KEYS(ScreenTextChecks::comparisonClashes(texts));
        // Further screens that compare texts: the stock and invoice filters, the goods filters of
        // the other inventory editors, the stock-count status filter, the entry for all statuses
        // or types, the supplier editor's other fields, and the customer-service code field.
        EXPECT_NO_KEYS(ScreenTextChecks::comparisonClashes(
            texts,
            {
                {"所有项目", "最低库存", "缺货"},
                {"所有发票类型", "已审核", "未审核"},
                {"所有商品2", "普通商品2", "多规格商品2", "组合商品2", "无分类1"},
                {"所有商品3", "普通商品3", "多规格商品3", "组合商品3"},
                {"所有商品4", "普通商品4", "多规格商品4", "组合商品4", "无分类1"},
                {"所有商品5", "普通商品5", "多规格商品5", "组合商品5"},
                {"所有商品6", "组合商品6"},
            },
            {
                {"正常", "部分到货", "已完成", "已取消", "所有类型1"},
                {"运送中", "部分完成", "完成", "所有类型2"},
                {"进行中", "完成1", "所有类型3"},
                {"生产", "拆卸2"},
                {"邮编", "供应商3", "经理", "地址1", "城市", "州", "区号1"},
                {"邮编", "供应商3", "经理", "地址1", "城市", "州", "电话1"},
                {"邮编", "供应商3", "经理", "地址1", "城市", "州", "网址"},
                {"邮编", "供应商3", "经理", "地址1", "城市", "州", "国家"},
                {"邮编", "供应商3", "经理", "地址1", "城市", "州", "备注17"},
                {"代码1", "姓名"},
                {"代码1", "电话"},
                {"代码1", "地址"},
            }));
    }

private:
    static void addRows(const std::vector<FixedRow>& rows)
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        for (const FixedRow& row : rows)
            QTest::newRow(row.key) << QString::fromUtf8(row.key) << QString::fromUtf8(row.text);
    }

    TranslationTable::Rows m_rows;
    std::vector<FixedRow> m_absent;
    std::vector<FixedRow> m_fixed;
};
