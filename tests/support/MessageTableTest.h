#pragma once

// Test base for a message table that translates every screen text: the checks that hold for any
// such table (its key set, the rows its wording fixes, whole display strings, currency codes, the
// screens that recognise a choice by its text, the keys it leaves to English). A language's test
// derives from it, passes its table's facts and adds the slots of its own conventions.

#include "constant/translationsMap/ScreenTextChecks.h"
#include "support/TranslationTable.h"

#include <QObject>
#include <QStringList>
#include <QtTest>

#include <utility>
#include <vector>

class MessageTableTest : public QObject {
    Q_OBJECT

public:
    struct Row {
        const char* key;
        const char* text;
    };

protected:
    MessageTableTest(QString fileName, QStringList absent, std::vector<Row> givenRows)
        : m_fileName(std::move(fileName))
        , m_absent(std::move(absent))
        , m_givenRows(std::move(givenRows))
    {
    }

    const TranslationTable::Rows& rows() const { return m_rows; }

    // Keys whose text holds a letter of another script, leaving out the keys in `except`.
    QStringList textsOutsideScript(QChar::Script script, const QStringList& except = {}) const
    {
        QStringList out;
        for (const auto& [key, text] : m_rows) {
            bool outside = false;
            for (const QChar c : text)
                outside = outside || (c.isLetter() && c.script() != script);
            if (outside && !except.contains(key))
                out.append(key);
        }
        return out;
    }

    // Keys whose text holds a letter of the script: the opposite test, for scripts that share
    // their texts with Latin codes ("SKU", "token").
    QStringList textsWithoutScript(QChar::Script script, const QStringList& except = {}) const
    {
        QStringList out;
        for (const auto& [key, text] : m_rows) {
            bool inScript = false;
            for (const QChar c : text)
                inScript = inScript || (c.isLetter() && c.script() == script);
            if (inScript == except.contains(key))
                out.append(key);
        }
        return out;
    }

    // Keys whose text holds a punctuation mark or symbol outside ASCII and outside `allowed`.
    QStringList textsWithMarksOutside(const QString& allowed) const
    {
        QStringList out;
        for (const auto& [key, text] : m_rows) {
            for (const QChar c : text) {
                if (c.unicode() > 0x7F && !c.isLetterOrNumber() && !allowed.contains(c)) {
                    out.append(key);
                    break;
                }
            }
        }
        return out;
    }

    // Keys whose text is written wholly in capitals, leaving out abbreviations of three letters
    // or fewer ("OK", "CAP").
    QStringList textsInCapitals() const
    {
        QStringList out;
        for (const auto& [key, text] : m_rows) {
            int letters = 0;
            bool allUpper = true;
            for (const QChar c : text) {
                if (c.isLetter()) {
                    ++letters;
                    allUpper = allUpper && c.isUpper();
                }
            }
            if (letters > 3 && allUpper)
                out.append(key);
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        m_rows = TranslationTable::rows(m_fileName);
        QVERIFY(!m_rows.empty());
    }

    // The catalogue's key list, in its order, less the keys the table lacks; each listed once.
    void holdsTheCatalogueLessItsAbsentKeys()
    {
        QStringList expected = TranslationTable::keys();
        for (const QString& key : std::as_const(m_absent))
            expected.removeAll(key);
        QCOMPARE(TranslationTable::keyOrder(m_rows), expected);
        QCOMPARE(qsizetype(m_rows.size()), expected.size());
    }

    void givenRows_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        for (const Row& row : m_givenRows)
            QTest::newRow(row.key) << QString::fromUtf8(row.key) << QString::fromUtf8(row.text);
    }

    void givenRows()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QCOMPARE(TranslationTable::texts(m_rows).value(key), text);
    }

    void textsAreWholeDisplayStrings() { QCOMPARE(TranslationTable::badTexts(m_rows), QStringList()); }

    void currencyNamesKeepTheirCode() { QCOMPARE(ScreenTextChecks::currencyMismatches(m_rows), QStringList()); }

    void screenComparisonsHold()
    {
        QCOMPARE(ScreenTextChecks::comparisonClashes(TranslationTable::texts(m_rows)), QStringList());
    }

    // A key the table lacks shows the English text; "所有类型", which English lacks too, itself.
    void absentKeysShowEnglishOrTheKey()
    {
        const auto texts = TranslationTable::texts(m_rows);
        for (const QString& key : std::as_const(m_absent)) {
            const QString expected = ScreenTextChecks::englishTexts().value(key, key);
            QCOMPARE(ScreenTextChecks::shown(texts, key), expected);
        }
        QCOMPARE(ScreenTextChecks::shown(texts, QStringLiteral("生产")), QStringLiteral("Production"));
        QCOMPARE(ScreenTextChecks::shown(texts, QStringLiteral("所有类型")), QStringLiteral("所有类型"));
    }

private:
    QString m_fileName;
    QStringList m_absent;
    std::vector<Row> m_givenRows;
    TranslationTable::Rows m_rows;
};
