// Names composed of parts, as a screen reader gets them: the parts joined by the comma of the
// display language (the Arabic one in Arabic), empty parts left out, and the marks that only
// steer the drawing of a line (isolates, embeddings, direction marks) left out of what is read.

#include "modules/queryDutyPage/widget/DutyRow.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/Translations.h"
#include "widget/ReceiptLines.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

// Checks the text a screen reader is given at three levels: the string helpers alone, the
// accessible names of real receipt and duty rows, and the child nodes of a painted widget. Each
// slot ending in _data fills a table, and Qt Test runs the slot of the same name once per row of
// it. The display language lives in the shared Translations instance, so a test that depends on it
// sets it before composing or reading a name.
class TestSpokenNames : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each data row as well as after each plain test, so an Arabic row
    // can't leave its comma to whatever runs next.
    void cleanup() { toolkit::Translations::instance().setLocale(QLocale(QLocale::English)); }

    void marksAreLeftOut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("heard");
        // U+2068 and U+2069 are dropped one character at a time; the space inside the date stays,
        // because spokenText doesn't trim.
        QTest::newRow("first strong isolate") << QStringLiteral(u"التاريخ:\u20682023-11-14 10:00\u2069") << QStringLiteral(u"التاريخ:2023-11-14 10:00");
        QTest::newRow("left-to-right isolate") << QStringLiteral(u"\u206612-07 - 12-13\u2069") << QStringLiteral("12-07 - 12-13");
        QTest::newRow("right-to-left isolate") << QStringLiteral(u"\u2067abc\u2069") << QStringLiteral("abc");
        QTest::newRow("direction marks") << QStringLiteral(u"\u200FVAT,\u200E20%\u061C") << QStringLiteral("VAT,20%");
        // Covers the whole range U+202A to U+202E, both ends included. The marks needn't be
        // balanced, since each character is judged alone.
        QTest::newRow("embeddings and overrides") << QStringLiteral(u"\u202Aa\u202Bb\u202Cc\u202Dd\u202Ee") << QStringLiteral("abcde");
        // Joiners and spaces shape or break the text; they stay.
        QTest::newRow("joiners kept") << QStringLiteral(u"a\u200Db\u200Cc\u00A0d") << QStringLiteral(u"a\u200Db\u200Cc\u00A0d");
        QTest::newRow("plain") << QStringLiteral("Flat white(Regular)") << QStringLiteral("Flat white(Regular)");
        // QString compares null and empty as equal, so either result passes.
        QTest::newRow("empty") << QString() << QString();
    }
    void marksAreLeftOut()
    {
        QFETCH(QString, text);
        QFETCH(QString, heard);
        QCOMPARE(toolkit::spokenText(text), heard);
    }

    void partsAreJoinedInTheDisplayLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("heard");
        QTest::newRow("en") << "en" << QStringList {"Cola", "7.0"} << QStringLiteral("Cola, 7.0");
        // The parts are finished text: "7.0" keeps its point in German, and only the separator
        // depends on the locale.
        QTest::newRow("de") << "de" << QStringList {"Cola", "7.0"} << QStringLiteral("Cola, 7.0");
        QTest::newRow("ar") << "ar" << QStringList {"Cola", "7.0"} << QStringLiteral(u"Cola\u060C 7.0");
        // Each part is trimmed before the test for emptiness, so " " goes like "": five parts
        // leave two, with one separator between them.
        QTest::newRow("ar, empty parts left out") << "ar" << QStringList {"", "Cola", " ", "7.0", ""} << QStringLiteral(u"Cola\u060C 7.0");
        QTest::newRow("ar, marks left out") << "ar" << QStringList {QStringLiteral(u"\u2068Cola\u2069"), QStringLiteral(u"\u2068x 2\u2069")}
                                           << QStringLiteral(u"Cola\u060C x 2");
        QTest::newRow("one part") << "ar" << QStringList {"Cola"} << QStringLiteral("Cola");
        QTest::newRow("nothing") << "en" << QStringList {} << QString();
    }
    void partsAreJoinedInTheDisplayLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, parts);
        QFETCH(QString, heard);
        toolkit::Translations::instance().setLocale(QLocale(language));
        QCOMPARE(toolkit::spokenJoin(parts), heard);
    }

    // The rows of the screens that name themselves by the texts they show: a receipt's amount row
    // (its label and its value; "receipt") and a shift record's row (an employee and the figure at
    // its end, or a shift's code and times; "duty").
    void screenRowsReadAsParts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("heard");
        QTest::newRow("receipt goods, en") << "en" << "receipt" << QStringList {"Sparkling water", "2.20"} << QStringLiteral("Sparkling water, 2.20");
        QTest::newRow("receipt goods, ar") << "ar" << "receipt" << QStringList {"Sparkling water", "2.20"}
                                           << QStringLiteral(u"Sparkling water\u060C 2.20");
        // spokenJoin leaves colons alone, so the receipt row has to drop the one ending its label
        // before the comma follows.
        QTest::newRow("receipt label's colon gives way") << "ar" << "receipt" << QStringList {QStringLiteral(u"المجموع:"), "-10"}
                                                         << QStringLiteral(u"المجموع\u060C -10");
        // A colon inside the label stays, unlike one at its end.
        QTest::newRow("receipt cashier and isolated date") << "ar" << "receipt"
                                                           << QStringList {QStringLiteral(u"أمين الصندوق:Mia"), QStringLiteral(u"\u20682023-11-14\u2069")}
                                                           << QStringLiteral(u"أمين الصندوق:Mia\u060C 2023-11-14");
        QTest::newRow("receipt heading without value") << "ar" << "receipt" << QStringList {QStringLiteral(u"الدفع نقداً"), ""}
                                                       << QStringLiteral(u"الدفع نقداً");
        QTest::newRow("employee, en") << "en" << "duty" << QStringList {"Mira Okafor", "", "45"} << QStringLiteral("Mira Okafor, 45");
        QTest::newRow("employee, ar") << "ar" << "duty" << QStringList {"Mira Okafor", "", "45"} << QStringLiteral(u"Mira Okafor\u060C 45");
        // Both times form one part, so no comma comes between them; their four isolates go and the
        // "~" stays.
        QTest::newRow("shift, ar") << "ar" << "duty"
                                   << QStringList {"SH00012", QStringLiteral(u"\u20682026-03-15 00:00:00\u2069 ~ \u20682026-03-15 08:00:00\u2069"), ""}
                                   << QStringLiteral(u"SH00012\u060C 2026-03-15 00:00:00 ~ 2026-03-15 08:00:00");
    }
    void screenRowsReadAsParts()
    {
        QFETCH(QString, language);
        QFETCH(QString, row);
        QFETCH(QStringList, shown);
        QFETCH(QString, heard);
        // Set before the row is built, so the expected comma holds whether the name is composed
        // then or when it is asked for.
        toolkit::Translations::instance().setLocale(QLocale(language));
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        QWidget* line = nullptr;
        if (row == QLatin1String("receipt")) {
            ReceiptLines::amountRow(column, shown.at(0), shown.at(1));
            // Found by object name among the page's descendants; if that name changes, line stays
            // null and the check below fails.
            line = page.findChild<QWidget*>(QStringLiteral("receiptAmountRow"));
        } else {
            auto* duty = new DutyRow(&page);
            // Duty rows must list three texts, with "" for one not shown, while receipt rows list
            // two; at() doesn't accept an index past the end.
            duty->setTexts(shown.at(0), shown.at(1), shown.at(2));
            line = duty;
        }
        QVERIFY(line);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(line);
        QVERIFY(node);
        QCOMPARE(node->text(QAccessible::Name), heard);
    }

    // A row without a name of its own is read as the texts it shows, joined the same way; an
    // items widget's items too, through the accessibility tree.
    void rowsAndItemsReadInArabic()
    {
        toolkit::Translations::instance().setLocale(QLocale(QStringLiteral("ar")));
        QWidget row;
        auto* layout = new QHBoxLayout(&row);
        layout->addWidget(new QLabel(QStringLiteral("PO-7")));
        layout->addWidget(new QLabel(QStringLiteral(u"\u206812:30\u2069")));
        layout->addWidget(new QPushButton(QStringLiteral("Open")));
        // The row is never shown: visibleTextsOf asks isVisibleTo(&row), which holds for children
        // not hidden themselves. The texts come in the order the widgets were added.
        QCOMPARE(toolkit::visibleTextsOf(&row), QStringLiteral(u"PO-7\u060C 12:30\u060C Open"));

        QWidget painted;
        toolkit::AccessibleItems items;
        items.count = [] { return 2; };
        items.name = [](int i) { return toolkit::spokenJoin({QStringLiteral("Line %1").arg(i + 1), QStringLiteral(u"\u20683.50\u2069")}); };
        // Registering comes before the query below, so the factory finds the widget and answers
        // with a node that takes its children from these callbacks.
        toolkit::setAccessibleItems(&painted, items);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&painted);
        QVERIFY(node);
        QCOMPARE(node->childCount(), 2);
        QCOMPARE(node->child(1)->text(QAccessible::Name), QStringLiteral(u"Line 2\u060C 3.50"));
    }
};

// Supplies main() with the application object that the widgets built here need.
QTEST_MAIN(TestSpokenNames)
#include "tst_spoken_names.moc"
