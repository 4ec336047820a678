/*
 * Checks the rules applied to text while it is edited, both by calling formatters directly and by
 * sending keys to a real field. A formatter receives the value before the edit and the proposed
 * one and returns the value to keep, so a refusal gives back the old text and a filter gives a
 * shortened one. The field tests add what direct calls can't show: the caret and the text after a
 * run of keys. The last two tests cover plain string helpers.
 */
#include "toolkit/TextField.h"
#include "utils/input/InputFormatters.h"

#include <QtTest>

using toolkit::TextEditingValue;

namespace {
// Builds the value a field has right after typing: the caret stands behind the last character and
// nothing is selected. The composing range keeps its default.
TextEditingValue at(const QString& text)
{
    TextEditingValue v;
    v.text = text;
    v.selectionBase = v.selectionExtent = int(text.size());
    return v;
}
}  // namespace

class TestInputFormatters : public QObject {
    Q_OBJECT
private slots:
    void precision_data()
    {
        QTest::addColumn<int>("lengthLimit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("0") << 18 << "0" << true;
        QTest::newRow("01") << 18 << "01" << true;
        QTest::newRow("12.3") << 18 << "12.3" << true;
        QTest::newRow(".5") << 18 << ".5" << true;
        QTest::newRow("0.25") << 18 << "0.25" << true;
        QTest::newRow("00.5") << 18 << "00.5" << true;
        // Two zeros alone are refused, yet "00.5" passes. Typed from left to right it would stop
        // at the second zero, so it gets in only when an edit yields it whole.
        QTest::newRow("00") << 18 << "00" << false;
        QTest::newRow("1.234") << 18 << "1.234" << false;
        QTest::newRow("1.2.3") << 18 << "1.2.3" << false;
        // Typed, a lone point stays for the digits after it (".5"), the text no number yet.
        QTest::newRow("lone point") << 18 << "." << true;
        QTest::newRow("empty") << 18 << "" << true;
        QTest::newRow("letter") << 18 << "1a" << false;
        // The whole part may have the limit less the two decimals: 18 - 2 = 16 digits here, 9 - 2
        // = 7 below.
        QTest::newRow("16 digits at 18") << 18 << "1234567890123456" << true;
        QTest::newRow("17 digits at 18") << 18 << "12345678901234567" << false;
        QTest::newRow("7 digits at 9") << 9 << "1234567" << true;
        QTest::newRow("8 digits at 9") << 9 << "12345678" << false;
        // The point doesn't count towards the limit: this text has ten characters but nine digits.
        QTest::newRow("7.2 at 9") << 9 << "1234567.12" << true;
        QTest::newRow("7.3 at 9") << 9 << "1234567.123" << false;
    }
    void precision()
    {
        QFETCH(int, lengthLimit);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        PrecisionLimitFormatter f(2, lengthLimit);
        // No row uses "9" as its text, so a result of "9" can only mean that the edit was refused.
        const TextEditingValue old = at(QStringLiteral("9"));
        const TextEditingValue result = f.formatEditUpdate(old, at(text));
        QCOMPARE(result.text, accepted ? text : old.text);
    }

    void allowList_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The lookahead makes a leading blank fail the whole match, which empties the text. The
        // lookbehind makes the greedy part step back over trailing blanks, so "123 " gives "123".
        const QString barcode = QStringLiteral("^(?![ ]).*(?<![ ])");
        const QString noBlank = QStringLiteral("^[^\\s]+");
        QTest::newRow("barcode leading blank empties") << barcode << " 123" << "";
        QTest::newRow("barcode trailing blank dropped") << barcode << "123 " << "123";
        QTest::newRow("sku stops at blank") << noBlank << "ab cd" << "ab";
        // White space in the pattern has to include Unicode blanks, not just the ASCII ones.
        QTest::newRow("sku stops at no-break space") << noBlank << QString::fromUtf8("ab\u00a0cd") << "ab";
        QTest::newRow("sku stops at ideographic space") << noBlank << QString::fromUtf8("ab\u3000cd") << "ab";
        QTest::newRow("sku leading blank empties") << noBlank << " ab" << "";
    }
    void allowList()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        CustomizedTextInputFormatter f(pattern);
        QCOMPARE(f.formatEditUpdate(at(QString()), at(text)).text, expected);
    }

    void allowListSparesComposition()
    {
        CustomizedTextInputFormatter f(QStringLiteral("^[^\\s]+"));
        TextEditingValue composing = at(QStringLiteral("ab cd"));
        // The range 3 to 5 covers "cd", as if an input method were still composing it. The text
        // must then pass unfiltered; without the range the same pattern cuts it to "ab".
        composing.composingStart = 3;
        composing.composingEnd = 5;
        QCOMPARE(f.formatEditUpdate(at(QString()), composing).text, QStringLiteral("ab cd"));
    }

    void regexFormatterInField()
    {
        toolkit::TextField field;
        field.addFormatter(std::make_shared<RegexFormatter>());
        field.show();
        QTest::keyClicks(&field, QStringLiteral("abc"));
        QCOMPARE(field.text(), QStringLiteral("abc"));
        // With the caret in front, the blank would become the first character. It is refused, and
        // the caret stays at 0.
        field.setCursorPosition(0);
        QTest::keyClick(&field, Qt::Key_Space);
        QCOMPARE(field.text(), QStringLiteral("abc"));
        QCOMPARE(field.cursorPosition(), 0);
        field.selectAll();
        QTest::keyClick(&field, Qt::Key_Backspace);
        QCOMPARE(field.text(), QString());
        // An ideographic space is white space too: typing it first changes nothing.
        QKeyEvent blank(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(0x3000)));
        // The event is built by hand with key 0, so the character reaches the field only through
        // the event's text.
        QApplication::sendEvent(&field, &blank);
        QCOMPARE(field.text(), QString());
        // A refused blank must not block the field: the next letter still gets in.
        QTest::keyClicks(&field, QStringLiteral("x"));
        QCOMPARE(field.text(), QStringLiteral("x"));
    }

    void refusedEditRestoresCaret()
    {
        toolkit::TextField field;
        field.addFormatter(std::make_shared<PrecisionLimitFormatter>(2, 18));
        field.show();
        QTest::keyClicks(&field, QStringLiteral("12.34"));
        // The caret goes between "12" and the point, so the 5 gives "125.34" and leaves the caret
        // at 3.
        field.setCursorPosition(2);
        QTest::keyClick(&field, Qt::Key_5);
        QCOMPARE(field.text(), QStringLiteral("125.34"));
        QTest::keyClick(&field, Qt::Key_Period);  // a second point is refused
        QCOMPARE(field.text(), QStringLiteral("125.34"));
        // Restoring the text alone isn't enough: a caret that jumped to the end would put the next
        // digit in the wrong place.
        QCOMPARE(field.cursorPosition(), 3);
    }

    void breakingWord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << "" << "";
        // A zero-width space follows each character, the last one too, so that a long word can
        // wrap anywhere.
        QTest::newRow("ab") << "ab" << QString::fromUtf8("a\u200bb\u200b");
        // The emoji takes two QChars, and a break between them would destroy it.
        QTest::newRow("emoji pair") << QString::fromUtf8("😀") << QString::fromUtf8("😀\u200b");
        // Without its second half the surrogate counts as a character of its own.
        QTest::newRow("unpaired high surrogate") << QString(QChar(0xD83D)) << (QString(QChar(0xD83D)) + QChar(0x200B));
    }
    void breakingWord()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(TextProcessing::breakingWord(text), expected);
    }

    void removeLeadingZeros_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("00123") << "00123" << "123";
        // Zeros are removed without keeping a last one, so a text of zeros becomes empty and "0.5"
        // loses the digit before its point.
        QTest::newRow("000") << "000" << "";
        QTest::newRow("0") << "0" << "";
        QTest::newRow("0.5") << "0.5" << ".5";
        QTest::newRow("none") << "123" << "123";
    }
    void removeLeadingZeros()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(StringRegExp::removeLeadingZeros(text), expected);
    }
};

QTEST_MAIN(TestInputFormatters)
#include "tst_input_formatters.moc"
