// A wrapping label as a person reads it: every line drawn whole inside the label, nothing of the
// text left out, and a line broken only where a reader of the language sees a break: between
// words, between Burmese or Khmer syllables (never tearing a sign from its letter), inside a word
// too long for a line only with a hyphen, an e-mail address before its "@" or a ".", a country's
// name before its dialling code; in Chinese and Japanese between words (a row of rule Words marks
// them with "|" in its text, which the label is given without), not between any two ideographs.
#include "support/LineBreaks.h"
#include "toolkit/WrappingLabel.h"

#include <QFontMetrics>
#include <QtTest>

using testsupport::BreakRule;

class TestWrappedText : public QObject {
    Q_OBJECT
private slots:
    void linesBreakWhereTheLanguageDoes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        // The label's width: a number of pixels, or as wide as the text given here needs.
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("widthOf");
        QTest::addColumn<BreakRule>("rule");
        QTest::addColumn<int>("brokenWords");

        const QString burmeseTitle = QString::fromUtf8("ပျောက်ဆုံးမှုအစီရင်ခံစာတင်သွင်းမည်လား?");
        QTest::newRow("Burmese loss question as a phone's dialog title") << burmeseTitle << 22 << 334 << QString() << BreakRule::Syllables << 1;
        QTest::newRow("Burmese loss question, narrower") << burmeseTitle << 22 << 180 << QString() << BreakRule::Syllables << 2;
        QTest::newRow("Burmese stock question")
            << QString::fromUtf8("ပစ္စည်းများကိုလက်ခံရန်သေချာပါသလား? စတော့အရေအတွက်ကိုအပ်ဒိတ်လုပ်ပါမည်။") << 16 << 200 << QString()
            << BreakRule::Syllables << 2;
        QTest::newRow("Khmer delete question") << QString::fromUtf8("តើអ្នកប្រាកដថាចង់លុបទំនិញមែនទេ?") << 16 << 100 << QString() << BreakRule::Syllables << 2;
        QTest::newRow("Thai delete question") << QString::fromUtf8("คุณแน่ใจหรือไม่ว่าต้องการลบสินค้า") << 16 << 100 << QString() << BreakRule::Syllables << 2;
        QTest::newRow("German compound wider than the line")
            << QStringLiteral("Der Tausendertrennzeichen fehlt") << 16 << 120 << QString() << BreakRule::Hyphen << 1;
        QTest::newRow("Russian country before its dialling code")
            << QString::fromUtf8("+44 7700900123 Великобритания(+44)") << 16 << 0 << QString::fromUtf8("Великобритания(+") << BreakRule::Bracket << 1;
        QTest::newRow("e-mail address") << QStringLiteral("owner.account@demo-shop.example.com") << 16 << 130 << QString() << BreakRule::Address << 1;
        // One ideograph narrower than the whole: the weekday's last one would go to a line of its own.
        QTest::newRow("Chinese date one ideograph too wide")
            << QString::fromUtf8("2026年|12月|18日|星期五") << 22 << 0 << QString::fromUtf8("2026年12月18日星期") << BreakRule::Words << 1;
        QTest::newRow("Japanese date one ideograph too wide")
            << QString::fromUtf8("2026年|12月|18日|金曜日") << 22 << 0 << QString::fromUtf8("2026年12月18日金曜") << BreakRule::Words << 1;
        QTest::newRow("Chinese date, narrow")
            << QString::fromUtf8("2026年|12月|18日|星期五") << 22 << 0 << QString::fromUtf8("2026年") << BreakRule::Words << 2;
    }
    void linesBreakWhereTheLanguageDoes()
    {
        QFETCH(QString, text);
        QFETCH(int, pixelSize);
        QFETCH(int, width);
        QFETCH(QString, widthOf);
        QFETCH(BreakRule, rule);
        QFETCH(int, brokenWords);
        // Where the words a row names begin.
        QList<int> wordStarts;
        for (qsizetype at = text.indexOf(QLatin1Char('|')); at >= 0; at = text.indexOf(QLatin1Char('|'), at)) {
            text.remove(at, 1);
            wordStarts << int(at);
        }

        QWidget window;
        auto* label = new toolkit::WrappingLabel(text, &window);
        QFont font = label->font();
        font.setPixelSize(pixelSize);
        label->setFont(font);
        if (!widthOf.isEmpty())
            width = QFontMetrics(font).horizontalAdvance(widthOf) + 1;
        label->setGeometry(0, 0, width, label->heightForWidth(width));
        window.resize(width, label->height());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QStringList cut;
        const QStringList lines = testsupport::linesDrawnBy(label, &cut);
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("cut: ") + cut.join(QStringLiteral(" / "))));
        int inside = 0;
        const QStringList faults = testsupport::lineBreakFaults(rule, text, lines, &inside, wordStarts);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n')) + QStringLiteral("\nlines: ") + lines.join(QStringLiteral(" | "))));
        // The case has words to break: it breaks them at least this often.
        QVERIFY2(inside >= brokenWords, qPrintable(lines.join(QStringLiteral(" | "))));
    }
};

QTEST_MAIN(TestWrappedText)
#include "tst_wrapped_text.moc"
