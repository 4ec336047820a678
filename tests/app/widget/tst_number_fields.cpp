// Every kind of numeric field reads a typed or pasted number as the display language writes it,
// in English, German and Arabic: the language's decimal mark and the keypad's decimal key are the
// point where the field takes decimals, its thousands separator is refused, Arabic-Indic digits
// are digits, blanks around a paste go; whatever cannot be taken whole leaves the text as it was
// and says why at the field, never a different number. The field shows the number with the
// language's own decimal mark however it got there; its screen reads it with ".".
#include "constant/Messages.h"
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

namespace {

struct NumberFieldUnderTest {
    toolkit::TextEditingController text;
    std::unique_ptr<toolkit::TextField> field;

    explicit NumberFieldUnderTest(NumberFieldKind kind)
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

// `stored` ("12.5", as the screen reads it) as a field of `kind` shows it in `language`: with the
// language's decimal mark where the field takes decimals.
QString numberAsShown(const QString& language, NumberFieldKind kind, QString stored)
{
    if (kind == NumberFieldKind::PieceCount)
        return stored;
    const QString mark = language == QLatin1String("de")   ? QStringLiteral(",")
                         : language == QLatin1String("ar") ? QString(QChar(0x066B))
                                                           : QStringLiteral(".");
    return stored.replace(QLatin1Char('.'), mark);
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

// One step of an edit: "t:" types, "p:" pastes over the whole text, "k:Backspace" and "k:Delete"
// press that key, "leave" moves the focus to `elsewhere` and back. False if the focus did not move.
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
    } else if (step == QLatin1String("leave")) {
        if (!elsewhere)
            return false;
        elsewhere->setFocus();
        if (!QTest::qWaitFor([field] { return !field->hasFocus(); }, testsupport::waitMs(20000)))
            return false;
        field->setFocus();
        return QTest::qWaitFor([field] { return field->hasFocus(); }, testsupport::waitMs(20000));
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
        const char* grouping = "千位分隔符不能输入，请输入不带分隔符的数字";
        const Case cases[] = {
            // The language's decimal mark is the point: the number meant, in every field that
            // takes decimals.
            {NumberFieldKind::Quantity, "quantity", "typed", "2D5", "2.5", ""},
            {NumberFieldKind::Quantity, "quantity", "pasted", "1D5", "1.5", ""},
            {NumberFieldKind::Amount, "amount", "typed", "3D75", "3.75", ""},
            {NumberFieldKind::Amount, "amount", "pasted", "2D5", "2.5", ""},
            {NumberFieldKind::LowStock, "low stock", "typed", "0D75", "0.75", ""},
            {NumberFieldKind::LowStock, "low stock", "pasted", "1D20", "1.20", ""},
            {NumberFieldKind::PurchasePrice, "purchase price", "typed", "2D5", "2.5", ""},
            {NumberFieldKind::PurchasePrice, "purchase price", "pasted", "1234D56", "1234.56", ""},
            // The thousands separator is never the point: typed, it is refused with its reason
            // and the digits after it do not join; a paste holding it is refused whole.
            {NumberFieldKind::Amount, "amount", "typed", "1G234D5", "1", grouping},
            {NumberFieldKind::Amount, "amount", "pasted", "1G234D5", "4", grouping},
            {NumberFieldKind::Quantity, "quantity", "typed", "1G000", "1", grouping},
            {NumberFieldKind::Quantity, "quantity", "pasted", "1G000", "4", grouping},
            {NumberFieldKind::PieceCount, "piece count", "pasted", "2G500", "4", grouping},
            // Arabic-Indic and Extended Arabic-Indic digits, and the Arabic decimal separator.
            {NumberFieldKind::PieceCount, "piece count", "typed", "١٢", "12", ""},
            // A pasted spreadsheet cell keeps its number, without its line end.
            {NumberFieldKind::Quantity, "quantity", "pasted", "7D5\n", "7.5", ""},
            {NumberFieldKind::Amount, "amount", "pasted", " 7D5\t", "7.5", ""},
            // Pastes that cannot be taken whole leave the old text and say why.
            {NumberFieldKind::Amount, "amount", "pasted", "1e3", "4", "只能输入数字和一个小数点"},
            {NumberFieldKind::Amount, "amount", "pasted", "-3", "4", "不能输入负数"},
            {NumberFieldKind::Quantity, "quantity", "pasted", "12345678901234567890", "4", "数字位数过多"},
            {NumberFieldKind::Amount, "amount", "pasted", "2D675", "4", "最多两位小数"},
            {NumberFieldKind::Amount, "amount", "pasted", "12345678", "4", "数字位数过多"},
            {NumberFieldKind::LowStock, "low stock", "pasted", "1234567", "4", "数字位数过多"},
            {NumberFieldKind::PurchasePrice, "purchase price", "pasted", "12345D67", "4", "数字位数过多"},
            {NumberFieldKind::PurchasePrice, "purchase price", "pasted", "123456789", "4", "数字位数过多"},
            {NumberFieldKind::PieceCount, "piece count", "pasted", "7D5", "4", "只能输入整数"},
            {NumberFieldKind::PieceCount, "piece count", "pasted", "1234567", "4", "数字位数过多"},
            {NumberFieldKind::Quantity, "quantity", "pasted", "1 5", "4", "只能输入数字和一个小数点"},
            // Typed key by key: a refused key changes nothing, its reason stays shown, and the keys
            // after a refused mark or letter are refused too until the user corrects (no digits
            // join around it).
            {NumberFieldKind::PieceCount, "piece count", "typed", "7D5", "7", "只能输入整数"},
            {NumberFieldKind::Amount, "amount", "typed", "-3", "", "不能输入负数"},
            {NumberFieldKind::Amount, "amount", "typed", "2D675", "2.67", "最多两位小数"},
            {NumberFieldKind::Quantity, "quantity", "typed", "1D2D3", "1.2", "只能有一个小数点"},
            {NumberFieldKind::Quantity, "quantity", "typed", "1e3", "1", "只能输入数字和一个小数点"},
            {NumberFieldKind::PurchasePrice, "purchase price", "typed", "12345D67", "12345.6", "数字位数过多"},
            // A refused blank holds nothing up: the digits after it go in, and answer its reason.
            {NumberFieldKind::Quantity, "quantity", "typed", " 77", "77", ""},
            {NumberFieldKind::Amount, "amount", "typed", "1 5", "15", ""},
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
                    << QString::fromUtf8(c.shown) << QString::fromUtf8(c.message);
            }
        }
        // Arabic also takes "." as the point, and refuses its own thousands separator "٬".
        QTest::newRow("ar quantity typed \"2.5\"") << "ar" << NumberFieldKind::Quantity << "typed" << "2.5" << "2.5" << "";
        QTest::newRow("ar amount pasted \"۱۲٫۵\"") << "ar" << NumberFieldKind::Amount << "pasted" << QString::fromUtf8("۱۲٫۵") << "12.5" << "";
        QTest::newRow("ar amount pasted \"١٬٢٣٤\"") << "ar" << NumberFieldKind::Amount << "pasted" << QString::fromUtf8("١٬٢٣٤") << "4" << grouping;
        QTest::newRow("ar piece count typed \"2.5\"") << "ar" << NumberFieldKind::PieceCount << "typed" << "2.5" << "2" << "只能输入整数";
        // A whole-number field in German: the comma is a point it cannot take, the point a
        // thousands separator (a tier's quantity "2,5" is never saved as 2).
        QTest::newRow("de piece count typed \"2,5\"") << "de" << NumberFieldKind::PieceCount << "typed" << "2,5" << "2" << "只能输入整数";
        QTest::newRow("de piece count typed \"2.500\"") << "de" << NumberFieldKind::PieceCount << "typed" << "2.500" << "2" << grouping;
        QTest::newRow("en piece count typed \"2,5\"") << "en" << NumberFieldKind::PieceCount << "typed" << "2,5" << "2" << grouping;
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
        QCOMPARE(field->text(), numberAsShown(language, kind, shown));
        QCOMPARE(under.text.text(), shown);  // what the screen's controller reads and sends
        const QString expected = message.isEmpty() ? QString() : tr_(message);
        QVERIFY(message.isEmpty() || expected != message);  // translated
        QCOMPARE(field->notice(), expected);
        QCOMPARE(shownNotice(field), expected);
        QCOMPARE(field->accessibleDescription(), expected);
    }

    // The keypad's decimal key types the display language's decimal mark, whatever the keyboard
    // layout puts on it (a German keyboard's comma, an English one's point): the point of a
    // quantity, and refused with its reason in a whole-number field.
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
                QTest::addRow("%s quantity, keypad %s", language, keyName) << language << NumberFieldKind::Quantity << key << "2.5" << "";
                QTest::addRow("%s low stock, keypad %s", language, keyName) << language << NumberFieldKind::LowStock << key << "2.5" << "";
                QTest::addRow("%s piece count, keypad %s", language, keyName)
                    << language << NumberFieldKind::PieceCount << key << "2" << "只能输入整数";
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
        QCOMPARE(field->text(), numberAsShown(language, kind, shown));
        QCOMPARE(under.text.text(), shown);
        QCOMPARE(field->notice(), message.isEmpty() ? QString() : tr_(message));
    }

    // A refusal never locks a field: after a refused key, Backspace or Delete (even in an empty
    // field, where they change nothing) or leaving the field starts over, and a paste is read on
    // its own. The reason goes with the next edit the field takes: the text shown is then the
    // user's own and nothing of it was refused; a key the field still refuses keeps it. Steps:
    // "t:" types, "p:" pastes over the whole text, "k:" presses Backspace or Delete, "leave" moves
    // the focus away and back. `firstRefused`: the first step is refused, and its reason shows.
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
        row("de", "minus, backspace in an empty field, digit") << NumberFieldKind::Amount << "t:-|k:Backspace|t:3" << true << "3" << "";
        row("de", "letter, delete in an empty field, digit") << NumberFieldKind::LowStock << "t:a|k:Delete|t:1" << true << "1" << "";
        row("de", "letter, leave and come back, digit") << NumberFieldKind::LowStock << "t:a|leave|t:1" << true << "1" << "";
        row("de", "refused paste, then typing") << NumberFieldKind::PurchasePrice << "p:12345.67|t:1,01" << true << "1.01" << "";
        row("de", "refused paste, then a paste") << NumberFieldKind::Quantity << "t:3|p:1.234,5|p:1,5" << false << "1.5" << "";
        row("de", "refused key, then a paste") << NumberFieldKind::Quantity << "t:a|p:2,5" << true << "2.5" << "";
        row("en", "minus, backspace in an empty field, digit") << NumberFieldKind::Amount << "t:-|k:Backspace|t:3" << true << "3" << "";
        row("en", "minus, backspace in an empty field") << NumberFieldKind::Amount << "t:-|k:Backspace" << true << "" << "不能输入负数";
        row("en", "letter, backspace deletes a digit") << NumberFieldKind::Quantity << "t:5x|k:Backspace" << true << "" << "";
        row("en", "letter, backspace, digits") << NumberFieldKind::Quantity << "t:5x|k:Backspace|t:12" << true << "12" << "";
        row("en", "letter, the keys after it") << NumberFieldKind::Quantity << "t:5x|t:1" << true << "5" << "只能输入数字和一个小数点";
        row("en", "third decimal, backspace, digit") << NumberFieldKind::Amount << "t:2.675|k:Backspace|t:9" << true << "2.69" << "";
        row("en", "refused paste, then a digit") << NumberFieldKind::LowStock << "p:1e3|t:7" << true << "7" << "";
        row("en", "refused paste, then a paste") << NumberFieldKind::Quantity << "p:1.234,5|p:2.5" << true << "2.5" << "";
        row("en", "blank in an empty field, digits") << NumberFieldKind::Quantity << "t: |t:77" << true << "77" << "";
        row("de", "blank in an empty field, digits") << NumberFieldKind::Amount << "t: |t:77" << true << "77" << "";
        row("ar", "blank in an empty field, digits") << NumberFieldKind::PieceCount << "t: |t:77" << true << "77" << "";
        row("en", "thousands separator, leave and come back, digits") << NumberFieldKind::Amount << "t:1,|leave|t:234" << true << "1234" << "";
        row("en", "thousands separator, the keys after it") << NumberFieldKind::Amount << "t:1,234.5" << true << "1"
                                                             << "千位分隔符不能输入，请输入不带分隔符的数字";
        row("en", "point in a whole number, backspace, digit") << NumberFieldKind::PieceCount << "t:7.|k:Backspace|t:5" << true << "5" << "";
    }
    void refusedEditsAndTheEditsAfter()
    {
        QFETCH(QString, language);
        QFETCH(NumberFieldKind, kind);
        QFETCH(QString, steps);
        QFETCH(bool, firstRefused);
        QFETCH(QString, message);
        toolkit::Translations::instance().setLocale(QLocale(language));
        NumberFieldUnderTest under(kind);
        toolkit::TextField* field = under.shownIn(&window);
        QLineEdit elsewhere(&window);
        elsewhere.move(0, 200);
        elsewhere.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        bool first = true;
        for (const QString& step : steps.split(QLatin1Char('|'))) {
            QVERIFY2(numberFieldStep(field, step, &elsewhere), qPrintable(step));
            if (first && firstRefused)
                QVERIFY2(!shownNotice(field).isEmpty(), qPrintable(step));
            first = false;
        }
        QFETCH(QString, shown);
        QCOMPARE(field->text(), numberAsShown(language, kind, shown));
        QCOMPARE(under.text.text(), shown);  // what the screen's controller reads and sends
        const QString expected = message.isEmpty() ? QString() : tr_(message);
        QCOMPARE(field->notice(), expected);
        QCOMPARE(shownNotice(field), expected);
        QCOMPARE(field->accessibleDescription(), expected);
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
        typeInto(field, QStringLiteral("5x"));
        QCOMPARE(shownNotice(field), tr_(QStringLiteral("只能输入数字和一个小数点")));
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

    // A field that refused what was typed stays marked when the user leaves it: its reason stays
    // under it, on screen, and a red frame marks the field itself, until the user's next edit it
    // takes. Once the caret moves the field takes keys again.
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
        const QString why = tr_(QStringLiteral("千位分隔符不能输入，请输入不带分隔符的数字"));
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
        QCOMPARE(field->text(), QStringLiteral("5"));
        typeInto(field, QStringLiteral("1"));
        QCOMPARE(field->text(), QStringLiteral("5"));  // still where the minus was refused
        QTest::keyClick(field, Qt::Key_End);
        typeInto(field, QStringLiteral("1"));
        QCOMPARE(field->text(), QStringLiteral("51"));
        QCOMPARE(shownNotice(field), QString());
        QVERIFY(!field->typingRefused());
        QVERIFY(!frameIsRed());
    }
};

QTEST_MAIN(TestNumberFields)
#include "tst_number_fields.moc"
