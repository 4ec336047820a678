// Every kind of numeric field reads a typed or pasted number as the display language writes it,
// in English, German and Arabic: the language's decimal mark and the keypad's decimal key are the
// point where the field takes decimals, Arabic-Indic digits are digits, typed letters and blanks
// go without a word. A typed mark the field does not take (a thousands separator, a second point,
// a point in a whole-number field) stays in the text as typed, the field marked and its text no
// number, until the user edits it into one: no digits ever join across it, whatever happens
// between the keys. A paste that cannot be taken whole leaves the text as it was and says why.
// The field shows the number with the language's own decimal mark however it got there; its
// screen reads it with ".".
#include "constant/Messages.h"
#include "support/PatientWaits.h"
#include "toolkit/Decimal.h"
#include "toolkit/TextEditingController.h"
#include "toolkit/TextField.h"
#include "toolkit/Translations.h"
#include "utils/input/FieldText.h"
#include "utils/input/InputFormatters.h"
#include "widget/QuantityField.h"

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QtTest>

// The field kinds of the editors, as each builds its field.
enum class NumberFieldKind {
    Quantity,       // stock editors, receiving and returns, damage line, purchase quantity
    PurchasePrice,  // the purchase price: a quantity field of at most 7 characters
    Amount,         // goods price and cost, price editor prices (7 digits, 2 decimals)
    LowStock,       // goods low stock, modifier option price (6 digits, 2 decimals)
    PieceCount,     // a tier's sales quantity of goods sold by the piece (6 digits)
};
Q_DECLARE_METATYPE(NumberFieldKind)

// Not file-local: the test class holds one across a page rebuild (a lambda captures it).
struct NumberFieldUnderTest {
    toolkit::TextEditingController text;
    std::unique_ptr<toolkit::TextField> field;

    explicit NumberFieldUnderTest(NumberFieldKind kind) { build(kind); }

    // A field of `kind` bound to `text`, built as the editors build theirs.
    void build(NumberFieldKind kind)
    {
        switch (kind) {
        case NumberFieldKind::Quantity:
            field = std::make_unique<QuantityField>(&text, QStringLiteral("quantity"));
            break;
        case NumberFieldKind::PurchasePrice: {
            auto* price = new QuantityField(&text, QStringLiteral("price"));
            price->setMaxTextLength(7);
            field.reset(price);
            break;
        }
        case NumberFieldKind::Amount:
        case NumberFieldKind::LowStock:
            field = std::make_unique<toolkit::TextField>();
            field->setFormatters({std::make_shared<PrecisionLimitFormatter>(2, kind == NumberFieldKind::Amount ? 9 : 8)});
            toolkit::bindTextField(field.get(), &text);
            break;
        case NumberFieldKind::PieceCount:
            field = std::make_unique<toolkit::TextField>();
            field->setFormatters({PrecisionLimitFormatter::wholeNumber(6)});
            toolkit::bindTextField(field.get(), &text);
            break;
        }
        field->resize(200, 30);
    }

    // The field in `window`, with the keyboard focus in it.
    toolkit::TextField* shownIn(QWidget* window)
    {
        field->setParent(window);
        field->show();
        field->setFocus();
        return field.get();
    }
};

namespace {

// Keys as a keyboard sends them, one character a key; characters outside Latin-1 (Arabic digits
// and separator) come as text without a key code, as an input method delivers them.
void typeInto(QWidget* field, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClicks(field, QString(c));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }
}

void pasteInto(QWidget* field, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

// The languages the tests use: German and Spanish write "," for decimals, Arabic "٫".
bool writesCommaForDecimals(const QString& language)
{
    return language == QLatin1String("de") || language == QLatin1String("es");
}

QString decimalMarkOf(const QString& language)
{
    return writesCommaForDecimals(language) ? QStringLiteral(",") : language == QLatin1String("ar") ? QString(QChar(0x066B)) : QStringLiteral(".");
}

QString groupingMarkOf(const QString& language)
{
    return writesCommaForDecimals(language) ? QStringLiteral(".") : QStringLiteral(",");
}

// `written` with "D" for the language's decimal mark and "G" for its thousands separator, as the
// field shows it in `language`.
QString inLanguage(const QString& language, QString written)
{
    return written.replace(QLatin1Char('D'), decimalMarkOf(language)).replace(QLatin1Char('G'), groupingMarkOf(language));
}

// `stored` ("12.5", as the screen reads it) as a field of `kind` shows it in `language`: with the
// language's decimal mark where the field takes decimals.
QString numberAsShown(const QString& language, NumberFieldKind kind, QString stored)
{
    if (kind == NumberFieldKind::PieceCount)
        return stored;
    return stored.replace(QLatin1Char('.'), decimalMarkOf(language));
}

// What the screen reads from a field of `kind` showing `shown` in `language`: its decimal mark is
// ".", and a "." or "," it does not take is a lookalike no language reads as a point (a lookalike
// shown, after a language switch, stays as it is).
QString storedOf(const QString& language, NumberFieldKind kind, const QString& shown)
{
    const bool whole = kind == NumberFieldKind::PieceCount;
    const QString mark = decimalMarkOf(language);
    QString out;
    for (const QChar c : shown) {
        if (c == u'.' && !whole && mark != QLatin1String("."))
            out += QChar(0x2024);
        else if (c == u',' && (whole || mark != QLatin1String(",")))
            out += QChar(0x201A);
        else if (!whole && QString(c) == mark)
            out += u'.';
        else
            out += c;
    }
    return out;
}

// `shown` as a field of `kind` shows what was typed: a whole-number field shows a typed "." as its
// lookalike, as a "." there is a point the screen gave ("7.0").
QString typedAsShown(NumberFieldKind kind, QString shown)
{
    if (kind == NumberFieldKind::PieceCount)
        shown.replace(QLatin1Char('.'), QChar(0x2024));
    return shown;
}

// Reasons under which the field keeps a typed mark: its text is then no number to the screen.
bool keepsAMark(const QString& messageKey)
{
    return messageKey == QStringLiteral("小数点请用“.”：2.5") || messageKey == QStringLiteral("只能输入整数")
           || messageKey == QStringLiteral("只能有一个小数点");
}

// The field's value as a screen reader reads it.
QString spokenValue(QWidget* field)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(field);
    return node ? node->text(QAccessible::Value) : QString();
}

QString shownNotice(toolkit::TextField* field)
{
    QLabel* label = field->noticeLabel();
    return label ? label->text() : QString();
}

// One step of an edit: "t:" types, "p:" pastes over the whole text, "k:Backspace", "k:Delete",
// "k:Home", "k:End", "k:Left" and "k:Right" press that key, "k:SelectAll" presses Ctrl+A, "leave"
// moves the focus to `elsewhere` and back. False if the focus did not move or the step is unknown.
bool numberFieldStep(toolkit::TextField* field, const QString& step, QWidget* elsewhere = nullptr)
{
    const QString arg = step.mid(2);
    if (step.startsWith(QLatin1String("t:"))) {
        typeInto(field, arg);
    } else if (step.startsWith(QLatin1String("p:"))) {
        field->selectAll();
        pasteInto(field, arg);
    } else if (step == QLatin1String("k:Backspace")) {
        QTest::keyClick(field, Qt::Key_Backspace);
    } else if (step == QLatin1String("k:Delete")) {
        QTest::keyClick(field, Qt::Key_Delete);
    } else if (step == QLatin1String("k:Home")) {
        QTest::keyClick(field, Qt::Key_Home);
    } else if (step == QLatin1String("k:End")) {
        QTest::keyClick(field, Qt::Key_End);
    } else if (step == QLatin1String("k:Left")) {
        QTest::keyClick(field, Qt::Key_Left);
    } else if (step == QLatin1String("k:Right")) {
        QTest::keyClick(field, Qt::Key_Right);
    } else if (step == QLatin1String("k:SelectAll")) {
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    } else if (step == QLatin1String("leave")) {
        if (!elsewhere)
            return false;
        elsewhere->setFocus();
        if (!QTest::qWaitFor([field] { return !field->hasFocus(); }, testsupport::waitMs(20000)))
            return false;
        field->setFocus();
        return QTest::qWaitFor([field] { return field->hasFocus(); }, testsupport::waitMs(20000));
    } else {
        return false;
    }
    return true;
}

}  // namespace

class TestNumberFields : public QObject {
    Q_OBJECT
private:
    QWidget window;

    static void addLanguage(const char* language) { QTest::addRow("%s", language); }

private slots:
    void initTestCase()
    {
        Messages::install();
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    void cleanupTestCase() { qApp->setLayoutDirection(Qt::LeftToRight); }

    // One table of inputs against every kind of field, in the three languages. In the inputs "D"
    // stands for the language's decimal mark ("." en, "," de, "٫" ar) and "G" for its thousands
    // separator ("," en, "." de, "," ar). `mode` is typed (key by key) or pasted (over a field
    // holding "4", all selected). `shown` is the field's text afterwards and `message` the key of
    // the reason shown at the field ("" none).
    void reading_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<NumberFieldKind>("kind");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        struct Case {
            NumberFieldKind kind;
            const char* kindName;
            const char* mode;
            const char* input;
            const char* shown;
            const char* message;
        };
        const char* grouping = "小数点请用“.”：2.5";
        const char* wholeOnly = "只能输入整数";
        // `shown` as "D"/"G" notation like the inputs.
        const Case cases[] = {
            // The language's decimal mark is the point: the number meant, in every field that
            // takes decimals.
            {NumberFieldKind::Quantity, "quantity", "typed", "2D5", "2D5", ""},
            {NumberFieldKind::Quantity, "quantity", "pasted", "1D5", "1D5", ""},
            {NumberFieldKind::Amount, "amount", "typed", "3D75", "3D75", ""},
            {NumberFieldKind::Amount, "amount", "pasted", "2D5", "2D5", ""},
            {NumberFieldKind::LowStock, "low stock", "typed", "0D75", "0D75", ""},
            {NumberFieldKind::LowStock, "low stock", "pasted", "1D20", "1D20", ""},
            {NumberFieldKind::PurchasePrice, "purchase price", "typed", "2D5", "2D5", ""},
            {NumberFieldKind::PurchasePrice, "purchase price", "pasted", "1234D56", "1234D56", ""},
            // The thousands separator is never the point: typed, it stays as typed, the field
            // marked, and the digits after it do not join; a paste holding it is refused whole.
            {NumberFieldKind::Amount, "amount", "typed", "1G234D5", "1G234D5", grouping},
            {NumberFieldKind::Amount, "amount", "pasted", "1G234D5", "4", grouping},
            {NumberFieldKind::Quantity, "quantity", "typed", "1G000", "1G000", grouping},
            {NumberFieldKind::Quantity, "quantity", "typed", "2G5", "2G5", grouping},
            {NumberFieldKind::Quantity, "quantity", "pasted", "1G000", "4", grouping},
            {NumberFieldKind::PieceCount, "piece count", "pasted", "2G500", "4", wholeOnly},
            {NumberFieldKind::PieceCount, "piece count", "typed", "2G500", "2G500", wholeOnly},
            // A third decimal is refused with the cap's reason; the separator after it says what
            // the language writes for decimals.
            {NumberFieldKind::Amount, "amount", "typed", "1D234G5", "1D23G5", grouping},
            // Arabic-Indic and Extended Arabic-Indic digits, and the Arabic decimal separator.
            {NumberFieldKind::PieceCount, "piece count", "typed", "١٢", "12", ""},
            // A pasted spreadsheet cell keeps its number, without its line end.
            {NumberFieldKind::Quantity, "quantity", "pasted", "7D5\n", "7D5", ""},
            {NumberFieldKind::Amount, "amount", "pasted", " 7D5\t", "7D5", ""},
            // Pastes that cannot be taken whole leave the old text and say why.
            {NumberFieldKind::Amount, "amount", "pasted", "1e3", "4", "只能输入数字和一个小数点"},
            {NumberFieldKind::Amount, "amount", "pasted", "-3", "4", "不能输入负数"},
            {NumberFieldKind::Quantity, "quantity", "pasted", "12345678901234567890", "4", "数字位数过多"},
            {NumberFieldKind::Amount, "amount", "pasted", "2D675", "4", "最多两位小数"},
            {NumberFieldKind::Amount, "amount", "pasted", "12345678", "4", "数字位数过多"},
            {NumberFieldKind::LowStock, "low stock", "pasted", "1234567", "4", "数字位数过多"},
            {NumberFieldKind::PurchasePrice, "purchase price", "pasted", "12345D67", "4", "数字位数过多"},
            {NumberFieldKind::PurchasePrice, "purchase price", "pasted", "123456789", "4", "数字位数过多"},
            {NumberFieldKind::PieceCount, "piece count", "pasted", "7D5", "4", wholeOnly},
            {NumberFieldKind::PieceCount, "piece count", "pasted", "1234567", "4", "数字位数过多"},
            {NumberFieldKind::Quantity, "quantity", "pasted", "1 5", "4", "只能输入数字和一个小数点"},
            // Typed key by key: a mark the field does not take stays, the field marked, and the
            // digits after it go in beside it, never joined; a key over a cap or a minus changes
            // nothing and says why; a letter goes without a word.
            {NumberFieldKind::PieceCount, "piece count", "typed", "7D5", "7D5", wholeOnly},
            {NumberFieldKind::Amount, "amount", "typed", "-", "", "不能输入负数"},
            {NumberFieldKind::Amount, "amount", "typed", "2D675", "2D67", "最多两位小数"},
            {NumberFieldKind::Quantity, "quantity", "typed", "1D2D3", "1D2D3", "只能有一个小数点"},
            {NumberFieldKind::Quantity, "quantity", "typed", "1e3", "13", ""},
            // A point typed first waits for the digits: a half, never 5.
            {NumberFieldKind::Amount, "amount", "typed", "D", "D", "只能输入数字和一个小数点"},
            {NumberFieldKind::Quantity, "quantity", "typed", "D5", "D5", ""},
            {NumberFieldKind::PurchasePrice, "purchase price", "typed", "12345D67", "12345D6", "数字位数过多"},
            // A blank, before, inside or after the number, goes without a word and holds nothing.
            {NumberFieldKind::Quantity, "quantity", "typed", " 77", "77", ""},
            {NumberFieldKind::Amount, "amount", "typed", "1 5", "15", ""},
            {NumberFieldKind::Quantity, "quantity", "typed", "7 ", "7", ""},
            {NumberFieldKind::Amount, "amount", "typed", "7D5 ", "7D5", ""},
            {NumberFieldKind::PieceCount, "piece count", "typed", "7 ", "7", ""},
        };
        struct Language {
            const char* name;
            const char* decimal;
            const char* grouping;
        };
        for (const Language& l : {Language {"en", ".", ","}, Language {"de", ",", "."}, Language {"ar", "٫", ","}}) {
            for (const Case& c : cases) {
                QString input = QString::fromUtf8(c.input);
                input.replace(QLatin1Char('D'), QString::fromUtf8(l.decimal)).replace(QLatin1Char('G'), QString::fromUtf8(l.grouping));
                QTest::addRow("%s %s %s \"%s\"", l.name, c.kindName, c.mode, QByteArray(c.input).replace('\n', "\\n").replace('\t', "\\t").constData())
                    << QString::fromLatin1(l.name) << c.kind << QString::fromLatin1(c.mode) << input
                    << typedAsShown(c.kind, inLanguage(QString::fromLatin1(l.name), QString::fromUtf8(c.shown))) << QString::fromUtf8(c.message);
            }
        }
        // Arabic also takes "." as the point, and keeps its own thousands separator "٬" out of it.
        QTest::newRow("ar quantity typed \"2.5\"") << "ar" << NumberFieldKind::Quantity << "typed" << "2.5" << QString::fromUtf8("2٫5") << "";
        QTest::newRow("ar amount pasted \"۱۲٫۵\"") << "ar" << NumberFieldKind::Amount << "pasted" << QString::fromUtf8("۱۲٫۵") << QString::fromUtf8("12٫5") << "";
        QTest::newRow("ar amount pasted \"١٬٢٣٤\"") << "ar" << NumberFieldKind::Amount << "pasted" << QString::fromUtf8("١٬٢٣٤") << "4" << grouping;
        QTest::newRow("ar amount typed \"2٬5\"") << "ar" << NumberFieldKind::Amount << "typed" << QString::fromUtf8("2٬5") << QString::fromUtf8("2٬5") << grouping;
        QTest::newRow("ar piece count typed \"2.5\"") << "ar" << NumberFieldKind::PieceCount << "typed" << "2.5" << QString::fromUtf8("2․5") << wholeOnly;
        // A whole-number field in German: the comma is a point it cannot take, the point a
        // thousands separator; either stays as typed (a tier's quantity "2,5" is never saved as 2
        // or 25).
        QTest::newRow("de piece count typed \"2,5\"") << "de" << NumberFieldKind::PieceCount << "typed" << "2,5" << "2,5" << wholeOnly;
        QTest::newRow("de piece count typed \"2.500\"") << "de" << NumberFieldKind::PieceCount << "typed" << "2.500" << QString::fromUtf8("2․500") << wholeOnly;
        QTest::newRow("en piece count typed \"2,5\"") << "en" << NumberFieldKind::PieceCount << "typed" << "2,5" << "2,5" << wholeOnly;
    }
    void reading()
    {
        QFETCH(QString, language);
        QFETCH(NumberFieldKind, kind);
        QFETCH(QString, mode);
        QFETCH(QString, input);
        QFETCH(QString, message);
        toolkit::Translations::instance().setLocale(QLocale(language));
        qApp->setLayoutDirection(language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        NumberFieldUnderTest under(kind);
        toolkit::TextField* field = under.shownIn(&window);
        if (mode == QLatin1String("typed")) {
            typeInto(field, input);
        } else {
            typeInto(field, QStringLiteral("4"));
            field->selectAll();
            pasteInto(field, input);
        }
        QFETCH(QString, shown);
        QCOMPARE(field->text(), shown);
        const QString stored = under.text.text();  // what the screen's controller reads and sends
        QCOMPARE(stored, storedOf(language, kind, shown));
        if (keepsAMark(message) && shown != QLatin1String("4")) {
            QVERIFY2(!Decimal::fromText(stored), qPrintable(stored));
            QVERIFY(field->typingRefused());
        }
        const QString expected = message.isEmpty() ? QString() : tr_(message);
        QVERIFY(message.isEmpty() || expected != message);  // translated
        QCOMPARE(field->notice(), expected);
        QCOMPARE(shownNotice(field), expected);
        QCOMPARE(field->accessibleDescription(), expected);
        QCOMPARE(field->typingRefused(), !message.isEmpty());
    }

    // The keypad's decimal key types the display language's decimal mark, whatever the keyboard
    // layout puts on it (a German keyboard's comma, an English one's point): the point of a
    // quantity, and kept as typed, with its reason, in a whole-number field.
    void keypadDecimalKey_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<NumberFieldKind>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        for (const char* language : {"en", "de", "ar"}) {
            for (const int key : {int(Qt::Key_Comma), int(Qt::Key_Period)}) {
                const char* keyName = key == Qt::Key_Comma ? "comma" : "point";
                QTest::addRow("%s quantity, keypad %s", language, keyName) << language << NumberFieldKind::Quantity << key << "2D5" << "";
                QTest::addRow("%s low stock, keypad %s", language, keyName) << language << NumberFieldKind::LowStock << key << "2D5" << "";
                QTest::addRow("%s piece count, keypad %s", language, keyName)
                    << language << NumberFieldKind::PieceCount << key << "2D5" << "只能输入整数";
            }
        }
    }
    void keypadDecimalKey()
    {
        QFETCH(QString, language);
        QFETCH(NumberFieldKind, kind);
        QFETCH(int, key);
        QFETCH(QString, message);
        toolkit::Translations::instance().setLocale(QLocale(language));
        NumberFieldUnderTest under(kind);
        toolkit::TextField* field = under.shownIn(&window);
        QTest::keyClick(field, Qt::Key_2, Qt::KeypadModifier);
        QTest::keyClick(field, Qt::Key(key), Qt::KeypadModifier);
        QTest::keyClick(field, Qt::Key_5, Qt::KeypadModifier);
        QFETCH(QString, shown);
        shown = typedAsShown(kind, inLanguage(language, shown));
        QCOMPARE(field->text(), shown);
        QCOMPARE(under.text.text(), storedOf(language, kind, shown));
        QCOMPARE(field->notice(), message.isEmpty() ? QString() : tr_(message));
    }

    // A refusal never locks a field: after a refused key, Backspace or Delete (even in an empty
    // field, where they change nothing) or leaving the field starts over, and a paste is read on
    // its own. The reason goes with the next edit the field takes: the text shown is then the
    // user's own and nothing of it was refused; a key the field still refuses keeps it. A typed
    // mark the field does not take stays in the text, and keeps the field marked and its text no
    // number whatever comes between the keys, until the user edits the mark away. Steps: "t:"
    // types, "p:" pastes over the whole text, "k:" presses Backspace, Delete, Home, End, Left,
    // Right or Ctrl+A (SelectAll), "leave" moves the focus away and back, "rebuild" puts a new field in the old one's
    // place on the same text (a resize across the layouts), "lang:" switches the display language
    // and rebuilds. `firstRefused`: the first step is refused or kept back, and its reason shows.
    // `shown` is the field's text at the end, in the language then shown.
    void refusedEditsAndTheEditsAfter_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<NumberFieldKind>("kind");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("firstRefused");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");  // key of the reason shown at the end, "" none
        const auto row = [](const char* language, const char* name) -> QTestData& {
            return QTest::addRow("%s: %s", language, name) << QString::fromLatin1(language);
        };
        const char* grouping = "小数点请用“.”：2.5";
        // A decimal written with another language's mark, then whatever may come between two
        // keys, then another digit: the mark stays, the field marked, the text no number.
        struct Between {
            const char* name;
            const char* steps;
        };
        const Between betweens[] = {
            {"nothing", ""},
            {"leave and come back", "leave|"},
            {"caret moves", "k:Home|k:End|"},
            {"caret left and right", "k:Left|k:Right|"},
            {"rebuild", "rebuild|"},
        };
        for (const Between& between : betweens) {
            QTest::addRow("en: \"2,5\", %s, \"5\"", between.name)
                << QStringLiteral("en") << NumberFieldKind::Quantity << QStringLiteral("t:2,5|%1t:5").arg(QLatin1String(between.steps)) << false
                << "2,55" << grouping;
            QTest::addRow("de: \"2.5\", %s, \"5\"", between.name)
                << QStringLiteral("de") << NumberFieldKind::Amount << QStringLiteral("t:2.5|%1t:5").arg(QLatin1String(between.steps)) << false
                << "2.55" << grouping;
            QTest::addRow("ar: \"2,5\", %s, \"5\"", between.name)
                << QStringLiteral("ar") << NumberFieldKind::LowStock << QStringLiteral("t:2,5|%1t:5").arg(QLatin1String(between.steps)) << false
                << "2,55" << grouping;
            QTest::addRow("en: whole number \"2.5\", %s, \"5\"", between.name)
                << QStringLiteral("en") << NumberFieldKind::PieceCount << QStringLiteral("t:2.5|%1t:5").arg(QLatin1String(between.steps)) << false
                << QString::fromUtf8("2․55") << "只能输入整数";
            QTest::addRow("de: whole number \"2,5\", %s, \"5\"", between.name)
                << QStringLiteral("de") << NumberFieldKind::PieceCount << QStringLiteral("t:2,5|%1t:5").arg(QLatin1String(between.steps)) << false
                << "2,55" << "只能输入整数";
        }
        // A language switch rebuilds the page: a mark that the new language does not take as its
        // decimal mark either stays, marked, with the reason in the new language.
        row("en", "\"2,5\", switch to Arabic, \"5\"") << NumberFieldKind::Quantity << "t:2,5|lang:ar|t:5" << false << "2,55" << grouping;
        row("ar", "\"2,5\", switch to English, \"5\"") << NumberFieldKind::Amount << "t:2,5|lang:en|t:5" << false << "2,55" << grouping;
        row("de", "\"2.5\", switch to Spanish, \"5\"") << NumberFieldKind::Amount << "t:2.5|lang:es|t:5" << false << "2.55" << grouping;
        row("en", "whole number \"2.5\", switch to German, \"5\"") << NumberFieldKind::PieceCount << "t:2.5|lang:de|t:5" << false
                                                                  << QString::fromUtf8("2․55") << "只能输入整数";
        row("de", "whole number \"2,5\", switch to English, \"5\"") << NumberFieldKind::PieceCount << "t:2,5|lang:en|t:5" << false << "2,55"
                                                                   << "只能输入整数";
        // Where the new language writes that mark for decimals, the mark stays kept all the same,
        // shown as its lookalike: the new language never reads it as its point.
        row("en", "\"2,5\", switch to German, \"5\"") << NumberFieldKind::Quantity << "t:2,5|lang:de|t:5" << false
                                                       << QString::fromUtf8("2‚55") << grouping;
        row("de", "\"2.5\", switch to English, \"5\"") << NumberFieldKind::Amount << "t:2.5|lang:en|t:5" << false
                                                        << QString::fromUtf8("2․55") << grouping;
        row("ar", "whole number \"2,5\", switch to German, \"5\"") << NumberFieldKind::PieceCount << "t:2,5|lang:de|t:5" << false << "2,55"
                                                                  << "只能输入整数";
        // The user edits the mark away: the digits are the user's own number.
        row("en", "\"2,5\", the mark deleted") << NumberFieldKind::Quantity << "t:2,5|k:Left|k:Backspace" << false << "25" << "";
        row("de", "\"2.5\", the mark replaced") << NumberFieldKind::Amount << "t:2.5|k:Left|k:Backspace|t:,|leave" << false << "2,5" << "";
        // Selecting the whole marked text and typing over it replaces it, mark and all.
        row("en", "\"2,5\", select all, \"5\"") << NumberFieldKind::Quantity << "t:2,5|k:SelectAll|t:5" << false << "5" << "";
        row("de", "\"2.5\", select all, \"5\"") << NumberFieldKind::Amount << "t:2.5|k:SelectAll|t:5" << false << "5" << "";
        row("en", "whole number \"2.5\", select all, \"7\"") << NumberFieldKind::PieceCount << "t:2.5|k:SelectAll|t:7" << false << "7" << "";
        row("en", "thousands separator, leave and come back, digits") << NumberFieldKind::Amount << "t:1,|leave|t:234" << true << "1,234" << grouping;
        row("en", "thousands separator, the keys after it") << NumberFieldKind::Amount << "t:1,234.5" << true << "1,234.5" << grouping;
        row("de", "1,234.5") << NumberFieldKind::Amount << "t:1,234.5" << true << "1,23.5" << grouping;
        row("en", "point in a whole number, backspace, digit") << NumberFieldKind::PieceCount << "t:7.|k:Backspace|t:5" << true << "75" << "";
        // Letters, blanks and other signs go without a word and hold nothing.
        row("en", "trailing blank") << NumberFieldKind::Amount << "t:7 " << false << "7" << "";
        row("en", "trailing blank, leave, same digit again") << NumberFieldKind::Amount << "t:7 |leave|k:Backspace|t:7" << false << "7" << "";
        row("de", "letter, delete in an empty field, digit") << NumberFieldKind::LowStock << "t:a|k:Delete|t:1" << false << "1" << "";
        row("de", "letter, leave and come back, digit") << NumberFieldKind::LowStock << "t:a|leave|t:1" << false << "1" << "";
        row("de", "refused key, then a paste") << NumberFieldKind::Quantity << "t:a|p:2,5" << false << "2,5" << "";
        row("en", "letter, backspace deletes a digit") << NumberFieldKind::Quantity << "t:5x|k:Backspace" << false << "" << "";
        row("en", "letter, the keys after it") << NumberFieldKind::Quantity << "t:5x|t:1" << false << "51" << "";
        row("en", "blank in an empty field, digits") << NumberFieldKind::Quantity << "t: |t:77" << false << "77" << "";
        row("de", "blank in an empty field, digits") << NumberFieldKind::Amount << "t: |t:77" << false << "77" << "";
        row("ar", "blank in an empty field, digits") << NumberFieldKind::PieceCount << "t: |t:77" << false << "77" << "";
        // Refusals with a reason, and what comes after them.
        row("de", "minus, backspace in an empty field, digit") << NumberFieldKind::Amount << "t:-|k:Backspace|t:3" << true << "3" << "";
        row("de", "refused paste, then typing") << NumberFieldKind::PurchasePrice << "p:12345.67|t:1,01" << true << "1,01" << "";
        row("de", "refused paste, then a paste") << NumberFieldKind::Quantity << "t:3|p:1.234,5|p:1,5" << false << "1,5" << "";
        row("en", "minus, backspace in an empty field, digit") << NumberFieldKind::Amount << "t:-|k:Backspace|t:3" << true << "3" << "";
        row("en", "minus, backspace in an empty field") << NumberFieldKind::Amount << "t:-|k:Backspace" << true << "" << "不能输入负数";
        row("en", "third decimal, backspace, digit") << NumberFieldKind::Amount << "t:2.675|k:Backspace|t:9" << true << "2.69" << "";
        row("en", "refused paste, then a digit") << NumberFieldKind::LowStock << "p:1e3|t:7" << true << "7" << "";
        row("en", "refused paste, then a paste") << NumberFieldKind::Quantity << "p:1.234,5|p:2.5" << true << "2.5" << "";
    }
    void refusedEditsAndTheEditsAfter()
    {
        QFETCH(QString, language);
        QFETCH(NumberFieldKind, kind);
        QFETCH(QString, steps);
        QFETCH(bool, firstRefused);
        QFETCH(QString, message);
        toolkit::Translations::instance().setLocale(QLocale(language));
        auto under = std::make_unique<NumberFieldUnderTest>(kind);
        toolkit::TextField* field = under->shownIn(&window);
        QLineEdit elsewhere(&window);
        elsewhere.move(0, 200);
        elsewhere.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        // A page built anew: a new field of the same kind, in the language now shown, bound to
        // the same text; the old field goes with its page.
        const auto rebuild = [&] {
            under->field.reset();
            under->build(kind);
            field = under->shownIn(&window);
            return QTest::qWaitFor([&field] { return field->hasFocus(); }, testsupport::waitMs(20000));
        };
        bool first = true;
        for (const QString& step : steps.split(QLatin1Char('|'))) {
            if (step == QLatin1String("rebuild")) {
                QVERIFY(rebuild());
            } else if (step.startsWith(QLatin1String("lang:"))) {
                language = step.mid(5);
                toolkit::Translations::instance().setLocale(QLocale(language));
                QVERIFY(rebuild());
            } else {
                QVERIFY2(numberFieldStep(field, step, &elsewhere), qPrintable(step));
            }
            if (first && firstRefused)
                QVERIFY2(!shownNotice(field).isEmpty(), qPrintable(step));
            first = false;
        }
        QFETCH(QString, shown);
        QCOMPARE(field->text(), shown);
        const QString stored = under->text.text();  // what the screen's controller reads and sends
        QCOMPARE(stored, storedOf(language, kind, shown));
        if (keepsAMark(message))
            QVERIFY2(!Decimal::fromText(stored), qPrintable(stored));
        const QString expected = message.isEmpty() ? QString() : tr_(message);
        QCOMPARE(field->notice(), expected);
        QCOMPARE(shownNotice(field), expected);
        QCOMPARE(field->accessibleDescription(), expected);
        QCOMPARE(field->typingRefused(), !message.isEmpty());
    }

    // However a number comes into a field, the field shows it with the display language's
    // decimal mark, and a screen reader hears it so, also once the focus has left: typed with
    // the language's mark, put in by the screen's controller (a draft loaded), given to the field
    // before it knew it holds a number (a value loaded with the page), or put in with the caret
    // at its end (a service value). Its screen reads "." all the same.
    void aNumberKeepsTheLanguagesMark_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("way");
        for (const char* language : {"en", "de", "ar"}) {
            for (const char* way : {"typed", "controller", "before filters", "caret at end"})
                QTest::addRow("%s, %s", language, way) << QString::fromLatin1(language) << QString::fromLatin1(way);
        }
    }
    void aNumberKeepsTheLanguagesMark()
    {
        QFETCH(QString, language);
        QFETCH(QString, way);
        toolkit::Translations::instance().setLocale(QLocale(language));
        qApp->setLayoutDirection(language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        const QString stored = QStringLiteral("12.5");
        const QString shown = numberAsShown(language, NumberFieldKind::Amount, stored);
        QLineEdit elsewhere(&window);
        elsewhere.move(0, 200);
        elsewhere.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        NumberFieldUnderTest under(NumberFieldKind::Amount);
        QString read;  // what the field reports to its screen
        QObject::connect(under.field.get(), &toolkit::TextField::changed, under.field.get(), [&read](const QString& t) { read = t; });
        toolkit::TextField* field = under.shownIn(&window);
        std::unique_ptr<toolkit::TextField> loaded;
        if (way == QLatin1String("typed")) {
            typeInto(field, shown);
            QCOMPARE(read, stored);
        } else if (way == QLatin1String("controller")) {
            under.text.setText(stored);
        } else if (way == QLatin1String("before filters")) {
            loaded = std::make_unique<toolkit::TextField>(&window);
            loaded->setTextFromCode(stored);
            loaded->setFormatters({std::make_shared<PrecisionLimitFormatter>(2, 9)});
            loaded->show();
            loaded->setFocus();
            field = loaded.get();
        } else {
            FieldText::setWithCaretAtEnd(field, stored);
        }
        QCOMPARE(field->text(), shown);
        QCOMPARE(field->cursorPosition(), int(shown.size()));
        QCOMPARE(field->storedText(), stored);
        if (!loaded)
            QCOMPARE(under.text.text(), stored);
        QVERIFY(!field->typingRefused());
        QCOMPARE(field->notice(), QString());

        elsewhere.setFocus();
        QTRY_VERIFY(!field->hasFocus());
        QCOMPARE(field->text(), shown);
        QCOMPARE(spokenValue(field), shown);
        if (!loaded)
            QCOMPARE(under.text.text(), stored);
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    // A number the screen gives a field (a service value, a draft loaded, a page built anew on
    // it) shows as given, in the language's mark, and is never marked: only what the user types
    // is judged. A whole-number field given "7.0" shows "7.0", unmarked, and its screen keeps
    // "7.0" also when the caret moves.
    void aGivenNumberIsNeverMarked_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<NumberFieldKind>("kind");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("shown");
        for (const char* way : {"controller", "rebuild"}) {
            QTest::addRow("en whole number \"7.0\", %s", way) << "en" << NumberFieldKind::PieceCount << way << "7.0" << "7.0";
            QTest::addRow("de whole number \"7.0\", %s", way) << "de" << NumberFieldKind::PieceCount << way << "7.0" << "7.0";
            QTest::addRow("ar whole number \"7.0\", %s", way) << "ar" << NumberFieldKind::PieceCount << way << "7.0" << "7.0";
            QTest::addRow("de amount \"1234.5\", %s", way) << "de" << NumberFieldKind::Amount << way << "1234.5" << "1234,5";
            QTest::addRow("de quantity \".5\", %s", way) << "de" << NumberFieldKind::Quantity << way << ".5" << ",5";
        }
    }
    void aGivenNumberIsNeverMarked()
    {
        QFETCH(QString, language);
        QFETCH(NumberFieldKind, kind);
        QFETCH(QString, way);
        QFETCH(QString, given);
        QFETCH(QString, shown);
        toolkit::Translations::instance().setLocale(QLocale(language));
        auto under = std::make_unique<NumberFieldUnderTest>(kind);
        toolkit::TextField* field = under->shownIn(&window);
        under->text.setText(given);
        if (way == QLatin1String("rebuild")) {
            under->field.reset();
            under->build(kind);
            field = under->shownIn(&window);
        }
        QCOMPARE(field->text(), shown);
        QVERIFY(!field->typingRefused());
        QCOMPARE(shownNotice(field), QString());
        QVERIFY(!under->text.typingRefused());
        QTest::keyClick(field, Qt::Key_Home);
        QCOMPARE(under->text.text(), given);
    }

    // A check that changes what the user typed says so at the field, and its notice outlives
    // the very edit that set it off, also when a refusal's notice stood before.
    void aCheckOnTheEditKeepsItsNotice()
    {
        toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
        NumberFieldUnderTest under(NumberFieldKind::Quantity);
        toolkit::TextField* field = under.shownIn(&window);
        // A cap of 99 as the editors put it on their quantity fields: on every change of the text.
        const QString capped = QStringLiteral("lowered to 99");
        toolkit::TextEditingController* text = &under.text;
        QObject::connect(text, &toolkit::TextEditingController::changed, text, [text, capped] {
            if (text->text().toDouble() > 99) {
                text->setText(QStringLiteral("99"));
                text->showNotice(capped);
            }
        });
        typeInto(field, QStringLiteral("5,"));
        QCOMPARE(shownNotice(field), tr_(QStringLiteral("小数点请用“.”：2.5")));
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(shownNotice(field), QString());
        typeInto(field, QStringLiteral("123"));
        QCOMPARE(field->text(), QStringLiteral("99"));
        QCOMPARE(shownNotice(field), capped);
        typeInto(field, QStringLiteral("4"));  // 994, lowered again
        QCOMPARE(field->text(), QStringLiteral("99"));
        QCOMPARE(shownNotice(field), capped);
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), QStringLiteral("9"));
        QCOMPARE(shownNotice(field), QString());
    }

    // A field that keeps a mark it does not take stays marked when the user leaves it: its reason
    // stays under it, on screen, and a red frame marks the field itself, until the user edits the
    // text into a number. A refused key meanwhile says its own reason and changes nothing.
    void refusalOutlivesTheFocus()
    {
        toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
        NumberFieldUnderTest under(NumberFieldKind::Quantity);
        toolkit::TextField* field = under.shownIn(&window);
        QLineEdit other(&window);
        other.move(0, 200);
        other.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        const auto frameIsRed = [field] {
            const QImage shot = field->grab().toImage();
            const QColor red(0xB3, 0x26, 0x1E);
            const QPoint edge(shot.width() / 2, shot.height() - 2);
            return shot.pixelColor(edge) == red;
        };
        QVERIFY(!frameIsRed());
        typeInto(field, QStringLiteral("5,"));
        const QString why = tr_(QStringLiteral("小数点请用“.”：2.5"));
        QCOMPARE(why, QStringLiteral("Use \".\" for decimals: 2.5"));
        QCOMPARE(shownNotice(field), why);
        other.setFocus();
        QTRY_VERIFY(!field->hasFocus());
        QCOMPARE(shownNotice(field), why);
        QCOMPARE(field->accessibleDescription(), why);
        QVERIFY(field->typingRefused());
        QVERIFY(frameIsRed());
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Home);
        typeInto(field, QStringLiteral("-"));
        QCOMPARE(shownNotice(field), tr_(QStringLiteral("不能输入负数")));
        QCOMPARE(field->text(), QStringLiteral("5,"));
        QVERIFY(field->typingRefused());
        QTest::keyClick(field, Qt::Key_End);
        typeInto(field, QStringLiteral("1"));
        QCOMPARE(field->text(), QStringLiteral("5,1"));
        QCOMPARE(shownNotice(field), why);
        // Red once the focus ring no longer draws over the frame.
        other.setFocus();
        QTRY_VERIFY(!field->hasFocus());
        QVERIFY(frameIsRed());
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_Left);
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), QStringLiteral("51"));
        QCOMPARE(under.text.text(), QStringLiteral("51"));
        QCOMPARE(shownNotice(field), QString());
        QVERIFY(!field->typingRefused());
        QVERIFY(!frameIsRed());
    }

    // The reason names the fix in each language with that language's own decimal mark, and never
    // tells the user to leave the mark out.
    void theReasonNamesTheLanguagesMark_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("reason");
        QTest::newRow("en") << "en" << QStringLiteral("Use \".\" for decimals: 2.5");
        QTest::newRow("de") << "de" << QStringLiteral("Dezimalzeichen ist \",\": 2,5");
        QTest::newRow("ar") << "ar" << QString::fromUtf8("استخدم «٫» للكسور العشرية: 2٫5");
    }
    void theReasonNamesTheLanguagesMark()
    {
        QFETCH(QString, language);
        QFETCH(QString, reason);
        toolkit::Translations::instance().setLocale(QLocale(language));
        NumberFieldUnderTest under(NumberFieldKind::Amount);
        toolkit::TextField* field = under.shownIn(&window);
        typeInto(field, QStringLiteral("2") + groupingMarkOf(language) + QStringLiteral("5"));
        QCOMPARE(shownNotice(field), reason);
        // The example is written as the field writes a number: typed as it stands, it is taken.
        const QString example = reason.section(QLatin1Char(' '), -1);
        field->clear();
        typeInto(field, example);
        QCOMPARE(field->text(), example);
        QCOMPARE(under.text.text(), QStringLiteral("2.5"));
        QVERIFY(!field->typingRefused());
    }
};

QTEST_MAIN(TestNumberFields)
#include "tst_number_fields.moc"
