/*
 * Checks the parts a sign-in form is built from: the text and consent validators, the underline
 * and padding rules, the shell that shakes a field on error, the message slot, the terms row, the
 * form column's size and the floating label. Most checks are table driven: a function ending in
 * _data fills the rows, and its namesake runs once for each. The interface language is shared by
 * the whole process, so initTestCase sets English before any expected text is compared, and the
 * tests that switch it restore it through a scope guard. Those tests also share one member that
 * owns the terms row on show.
 */
#include "constant/Messages.h"
#include "modules/loginPage/layouts/VelmoraDesktopScrollableForm.h"
#include "services/locale/LocaleEnvironment.h"
#include "support/ScreenCheck.h"
#include "toolkit/Translations.h"
#include "widget/forms/DecoratedTextField.h"
#include "widget/forms/ZorvFieldValidationDecoration.h"
#include "widget/forms/ZorvFieldValidationLayout.h"
#include "widget/forms/ZorvFieldValidationMessage.h"
#include "widget/forms/ZorvFieldValidationShell.h"
#include "widget/forms/ZorvFieldValidators.h"
#include "widget/forms/ZorvTermsAgreementField.h"

#include <QAccessible>
#include <QGlyphRun>
#include <QLabel>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

#include <memory>

using Opt = std::optional<QString>;
// Lets an optional string travel in a QVariant, which the table columns of the shake test and
// their QFETCH calls rely on. It has to stand at file scope, ahead of that use.
Q_DECLARE_METATYPE(Opt)

class TestFieldValidation : public QObject {
    Q_OBJECT
    std::unique_ptr<ZorvTermsAgreementField> m_termsRow;

    // The terms row in `language`, `width` wide, shown until its test ends; the caller returns
    // the language to English.
    ZorvTermsAgreementField& shownTermsRow(const QString& language, int width)
    {
        // The language is switched before the row is built, so the row is created under the
        // language being tested.
        toolkit::Translations::instance().setLocale(toolkit::LocaleTag::fromName(language));
        m_termsRow = std::make_unique<ZorvTermsAgreementField>(false, [](std::optional<bool>) {}, std::nullopt, 0);
        m_termsRow->resize(width, 300);
        m_termsRow->show();
        return *m_termsRow;
    }

private slots:
    void initTestCase()
    {
        Messages::install();
        toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
    }
    // Runs after every table row, also after a failed one, so no terms row stays on screen into
    // the next test. Where a test made none, the reset does nothing.
    void cleanup() { m_termsRow.reset(); }

    void validators_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("required");
        QTest::addColumn<QString>("email");
        const QString req = QStringLiteral("This field is required");
        const QString bad = QStringLiteral("Invalid email format");
        // For an empty or blank text the email check answers with the required message, not the
        // format one.
        QTest::newRow("empty") << "" << req << req;
        QTest::newRow("three blanks") << "   " << req << req;
        QTest::newRow("plain address") << "a@b.co" << "" << "";
        // Blanks around an address do not count against it, though a text of blanks alone fails.
        QTest::newRow("blanks around") << "  a.b@shop.example  " << "" << "";
        QTest::newRow("upper case") << "Owner@Demo.COM" << "" << "";
        QTest::newRow("one-letter last label") << "a@b.c" << "" << bad;
        QTest::newRow("digit in last label") << "a@b.c1" << "" << bad;
        QTest::newRow("two points in a row") << "a..b@c.com" << "" << bad;
        QTest::newRow("dotted local part") << "first.middle.last@c.com" << "" << "";
        // An address in brackets passes with four number groups and fails with three.
        QTest::newRow("bracketed four groups") << "a@[10.0.0.1]" << "" << "";
        QTest::newRow("bracketed three groups") << "a@[10.0.1]" << "" << bad;
        QTest::newRow("no point in domain") << "a@localhost" << "" << bad;
        QTest::newRow("quoted local part") << "\"a b\"@c.com" << "" << "";
    }
    void validators()
    {
        QFETCH(QString, text);
        QFETCH(QString, required);
        QFETCH(QString, email);
        // Having no error becomes a null string here, which compares equal to the empty string in
        // the table.
        QCOMPARE(ZorvFieldValidators::validateRequired(text).value_or(QString()), required);
        QCOMPARE(ZorvFieldValidators::validateEmail(text).value_or(QString()), email);
    }

    // Covers values that were never set, which a table column of plain strings cannot express. For
    // the terms, no answer and a refusal give the same message.
    void missingValuesFail()
    {
        QCOMPARE(ZorvFieldValidators::validateRequired(std::nullopt), QStringLiteral("This field is required"));
        QCOMPARE(ZorvFieldValidators::validateTermsAccepted(std::nullopt), QStringLiteral("Please check the terms and privacy policy"));
        QCOMPARE(ZorvFieldValidators::validateTermsAccepted(false), QStringLiteral("Please check the terms and privacy policy"));
        QVERIFY(!ZorvFieldValidators::validateTermsAccepted(true));
    }

    void decorationKeepsRowHeight_data()
    {
        QTest::addColumn<double>("bottom");
        QTest::addColumn<double>("expectedBottom");
        // Read from the layout class and not written as a number, so the table follows if the
        // standard padding changes.
        const double standard = ZorvFieldValidationLayout::fieldContentPadding().bottom();
        QTest::newRow("bottom 12 kept") << 12.0 << 12.0;
        QTest::newRow("bottom 4 replaced") << 4.0 << standard;
        // The negative value is a mark for the test body, which then leaves the padding unset
        // altogether.
        QTest::newRow("none given") << -1.0 << standard;
    }
    void decorationKeepsRowHeight()
    {
        QFETCH(double, bottom);
        QFETCH(double, expectedBottom);
        FieldDecoration d;
        if (bottom >= 0)
            d.contentPadding = QMarginsF(0, 2, 0, bottom);
        // The result's padding is dereferenced next, so applyErrorState has to fill it in even
        // when the caller gave none.
        const FieldDecoration out = ZorvFieldValidationDecoration::applyErrorState(d, false);
        QCOMPARE(out.contentPadding->bottom(), expectedBottom);
        QVERIFY(out.floatingLabelAuto);
    }

    void decorationUnderlines()
    {
        FieldDecoration onlyEnabled;
        // A caller's enabled underline given without a focused one is not kept: green at width 3
        // comes back as the standard grey at 1.5, and the focused line gets its own standard grey.
        onlyEnabled.enabledBorder = FieldUnderline {Qt::green, 3};
        const auto normal = ZorvFieldValidationDecoration::applyErrorState(onlyEnabled, false);
        QCOMPARE(normal.enabledBorder->color, QColor(0xFFB5B5B5));
        QCOMPARE(normal.focusedBorder->color, QColor(0xFF7A7A7A));
        QCOMPARE(normal.enabledBorder->width, 1.5);

        // With both underlines given, the caller's blue focused line survives as long as there is
        // no error.
        FieldDecoration both = onlyEnabled;
        both.focusedBorder = FieldUnderline {Qt::blue, 2};
        QCOMPARE(ZorvFieldValidationDecoration::applyErrorState(both, false).focusedBorder->color, QColor(Qt::blue));

        // The error state overrides even the caller's own two colours, so all four underlines and
        // the label turn the same red.
        const auto error = ZorvFieldValidationDecoration::applyErrorState(both, true);
        for (const auto& line : {error.enabledBorder, error.focusedBorder, error.errorBorder, error.focusedErrorBorder})
            QCOMPARE(line->color, QColor(0xFFFE5E5E));
        QCOMPARE(*error.labelColor, QColor(0xFFFE5E5E));
    }

    // The shake follows the error: a new or changed error shakes, so does a counter bump while an
    // error shows; the same error again, a bump without error and clearing the error do not.
    void shake_data()
    {
        QTest::addColumn<Opt>("firstError");
        QTest::addColumn<int>("firstCounter");
        QTest::addColumn<Opt>("nextError");
        QTest::addColumn<int>("nextCounter");
        QTest::addColumn<bool>("shakes");
        const Opt req = QStringLiteral("required");
        // Each row gives the state the shell is built with, then the state it is moved to. The
        // counter lets the same message shake again: "required" at 1 followed by "required" at 2
        // shakes, while staying at 1 does not.
        QTest::newRow("error appears") << Opt() << 0 << req << 0 << true;
        QTest::newRow("same error rebuilt") << req << 1 << req << 1 << false;
        QTest::newRow("same error, counter up") << req << 1 << req << 2 << true;
        QTest::newRow("error changes") << req << 1 << Opt(QStringLiteral("other")) << 1 << true;
        // Texts are compared without their outer blanks, so this is still the same error.
        QTest::newRow("blanks around same error") << req << 1 << Opt(QStringLiteral("  required ")) << 1 << false;
        QTest::newRow("counter up without error") << Opt() << 1 << Opt() << 2 << false;
        // A text of blanks alone counts as no error, so even the counter's step from 0 to 1 does
        // not shake.
        QTest::newRow("blank error") << Opt() << 0 << Opt(QStringLiteral("   ")) << 1 << false;
        QTest::newRow("error cleared") << req << 1 << Opt() << 1 << false;
    }
    void shake()
    {
        QFETCH(Opt, firstError);
        QFETCH(int, firstCounter);
        QFETCH(Opt, nextError);
        QFETCH(int, nextCounter);
        QFETCH(bool, shakes);
        auto* child = new QWidget;
        ZorvFieldValidationShell shell(child, firstError, firstCounter);
        shell.resize(300, shell.sizeHint().height());
        shell.show();
        QVERIFY(!shell.isShaking());  // first shown: no shake
        // Taken before the error changes, to show below that a message appearing or going away
        // does not alter the shell's height and so does not push the form around.
        const int height = shell.height();
        QSignalSpy spy(&shell, &ZorvFieldValidationShell::shakeStarted);
        shell.setValidation(nextError, nextCounter);
        // Checked without running the event loop, so the signal has to be emitted inside
        // setValidation itself.
        QCOMPARE(spy.count(), shakes ? 1 : 0);
        QCOMPARE(shell.height(), height);
        // The message slot has its full height in every row of the table, also in those that end
        // without an error.
        QCOMPARE(shell.message()->height(), qRound(ZorvFieldValidationLayout::messageSlotHeight()));
        if (shakes) {
            // The offset is zero at the very start of a shake, so the child's move has to be
            // waited for. Once the shake is over the child must stand exactly at its old place, or
            // repeated errors would let it drift.
            QTRY_VERIFY_WITH_TIMEOUT(child->x() != 0, 300);
            QTRY_VERIFY_WITH_TIMEOUT(!shell.isShaking(), testsupport::waitMs(15000));
            QCOMPARE(child->x(), 0);
        }
    }

    // The text stays the same and only the counter goes from 1 to 2, so the restart comes from the
    // counter alone.
    void secondFailureRestartsShake()
    {
        auto* child = new QWidget;
        ZorvFieldValidationShell shell(child, std::nullopt, 0);
        shell.resize(300, 80);
        shell.show();
        shell.setValidation(QStringLiteral("required"), 1);
        // The first shake is under way (it has moved) when the second error comes.
        QTRY_VERIFY(shell.shakeElapsedMs() > 0 || !shell.isShaking());
        // The wait above also ends if the shake has already finished, so that a slow machine does
        // not sit out the timeout. This line then tells the two cases apart.
        QVERIFY(shell.isShaking());
        // This is above zero thanks to the wait, without which the final comparison could not hold
        // even for a shake that started over.
        const int elapsed = shell.shakeElapsedMs();
        QSignalSpy spy(&shell, &ZorvFieldValidationShell::shakeStarted);
        shell.setValidation(QStringLiteral("required"), 2);
        QCOMPARE(spy.count(), 1);
        QVERIFY(shell.isShaking());
        QVERIFY(shell.shakeElapsedMs() < elapsed);  // it started over
    }

    // The argument is the shake's progress from 0 to 1, and the signs are dropped because only the
    // size of the swing matters here.
    void shakeAmplitudeFades()
    {
        QCOMPARE(ZorvFieldValidationShell::shakeOffset(0), 0.0);
        // An absolute bound is used because QCOMPARE's tolerance for floating point numbers is
        // relative and shrinks to nothing against zero, so a tiny rounding rest would fail it.
        QVERIFY(qAbs(ZorvFieldValidationShell::shakeOffset(1)) < 1e-9);
        QVERIFY(qAbs(ZorvFieldValidationShell::shakeOffset(1.0 / 12)) > 8);  // first swing near 10
        QVERIFY(qAbs(ZorvFieldValidationShell::shakeOffset(9.0 / 12)) < 3);   // last swing small
    }

    void longMessageTwoLinesWithEllipsis()
    {
        ZorvFieldValidationMessage message(QStringLiteral("  This message is far too long for its slot and wraps onto more than two lines "), 20);
        message.resize(120, 20);
        const QStringList lines = message.visibleLines();
        QCOMPARE(lines.size(), 2);
        // The cut is marked by the single ellipsis character, not by three points.
        QVERIFY(lines.last().endsWith(QChar(0x2026)));
        QCOMPARE(message.height(), 20);

        // A blank message shows no lines but still takes up its 20 pixels.
        ZorvFieldValidationMessage blank(QStringLiteral("   "), 20);
        blank.resize(120, 20);
        QVERIFY(blank.visibleLines().isEmpty());
        QCOMPARE(blank.height(), 20);
    }

    void termsRow()
    {
        // Starts out empty, so the comparison after the click proves that the callback ran and
        // with which value. It is declared before the row because the row's callback refers to it.
        std::optional<bool> changed;
        ZorvTermsAgreementField row(false, [&changed](std::optional<bool> v) { changed = v; }, QStringLiteral("   "), 0);
        row.resize(360, row.sizeHint().height());
        row.show();
        // The two titles are the sentence's links, by name.
        QAccessibleInterface* titles = QAccessible::queryAccessibleInterface(row.text());
        QCOMPARE(titles->childCount(), 2);
        QVERIFY(titles->child(0)->text(QAccessible::Name).contains(QStringLiteral("User Agreement")));
        QVERIFY(titles->child(1)->text(QAccessible::Name).contains(QStringLiteral("Privacy Policy")));
        QTest::mouseClick(row.checkBox(), Qt::LeftButton);
        QCOMPARE(changed, std::optional<bool>(true));

        QSignalSpy links(&row, &ZorvTermsAgreementField::agreementLinkActivated);
        // The signal is emitted directly, which spares the test from finding a title's place on
        // screen. The link's text "2" has to come out as the number 2.
        emit row.text()->linkActivated(QStringLiteral("2"));
        QCOMPARE(links.takeFirst().at(0).toInt(), 2);
        QVERIFY(row.checkBox()->isChecked());  // a link does not change the box

        QSignalSpy shakes(row.shell(), &ZorvFieldValidationShell::shakeStarted);
        // The click above left the box checked, so the unchecked state tested below comes from
        // this call. The row began with a blank error at counter 0, so a real message at 1 is a
        // new error and shakes once.
        row.setState(false, QStringLiteral("Please check the terms and privacy policy"), 1);
        QCOMPARE(shakes.count(), 1);
        QVERIFY(!row.checkBox()->isChecked());
    }

    // Each title of the terms sentence is drawn on one line, whatever the width: in a script
    // written without blanks (Japanese, Burmese) as much as in one with them. A title wider than
    // a whole line is the one left to break.
    void termsTitlesNeverBreak_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        // Eight languages at four widths make 32 rows, with names such as "ja 200".
        for (const char* language : {"ja", "my", "zh_CN", "ko", "th", "km", "en", "ru"})
            for (int width : {200, 260, 320, 380})
                QTest::addRow("%s %d", language, width) << QString::fromLatin1(language) << width;
    }
    void termsTitlesNeverBreak()
    {
        QFETCH(QString, language);
        QFETCH(int, width);
        // Set up before the language changes. A failing check returns from the function at once,
        // and the guard still brings English back for the tests that follow.
        const auto english = qScopeGuard([] { toolkit::Translations::instance().setLocale(QLocale(QLocale::English)); });
        ZorvTermsAgreementField& row = shownTermsRow(language, width);
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        // The runs drawn, gathered line by line (a line may be drawn in several runs, one per font),
        // each line's characters in the order they stand.
        std::vector<testsupport::DrawnText> runs = testsupport::drawnTexts(row.text());
        std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) {
            return a.box.center().y() != b.box.center().y() ? a.box.center().y() < b.box.center().y() : a.box.x() < b.box.x();
        });
        // A run belongs to the current line while its centre is at most half a font height below
        // the centre of that line's first run. With a height of 16 the gap is 8: centres at 10 and
        // 12 share a line, and one at 28 opens the next.
        const int lineGap = QFontMetrics(row.text()->font()).height() / 2;
        QStringList lines;
        int lineCentre = INT_MIN;
        for (const auto& run : runs) {
            // The empty check comes first, so the first run always opens a line and the smallest
            // int is never subtracted, which would overflow.
            if (lines.isEmpty() || run.box.center().y() - lineCentre > lineGap) {
                lines << QString();
                lineCentre = run.box.center().y();
            }
            lines.last() += run.text;
        }
        // The drawn text can hold invisible word joiners and no-break spaces that the translated
        // title lacks. Without this clean-up an unbroken title would not be found in its line.
        for (QString& line : lines)
            line.remove(QChar(0x2060)).replace(QChar(0x00A0), QLatin1Char(' '));
        for (const char* key : {"《用户协议》", "《隐私政策》"}) {
            // The Chinese titles are the translation keys, looked up while the tested language is
            // still set.
            const QString title = tr_(QString::fromUtf8(key));
            // A title wider than a whole line cannot help breaking somewhere.
            if (QFontMetrics(row.text()->font()).horizontalAdvance(title) > row.text()->contentsRect().width())
                continue;
            const bool whole = std::any_of(lines.cbegin(), lines.cend(), [&title](const QString& line) { return line.contains(title); });
            QVERIFY2(whole, qPrintable(QStringLiteral("\"%1\" is broken over the lines: %2").arg(title, lines.join(QStringLiteral(" | ")))));
        }
    }

    // Every character of the terms sentence is drawn by a font that has it, and no cluster is
    // broken apart: a syllable split from its base shows the shaper's dotted circle (Burmese
    // vowel signs after an invisible joiner did), a character without a glyph a box. In Arabic
    // the titles' brackets are drawn mirrored, as right-to-left text draws every bracket: "《"
    // with the glyph of "》", so that each points outward, away from the words it encloses.
    void termsTextDrawnWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        for (const char* language : {"my", "ja", "km", "th", "ar", "zh_TW", "ru"})
            for (int width : {220, 380})
                QTest::addRow("%s %d", language, width) << QString::fromLatin1(language) << width;
    }
    void termsTextDrawnWhole()
    {
        QFETCH(QString, language);
        QFETCH(int, width);
        // Besides the language, the Arabic rows change the locale and the layout direction of the
        // whole application. All three are put back even when a check fails, or later tests would
        // be laid out from right to left.
        const auto english = qScopeGuard([] {
            toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
            LocaleEnvironment::apply(QLocale::c());
            qApp->setLayoutDirection(Qt::LeftToRight);
        });
        // Arabic as the client shows it: right to left.
        if (language == QLatin1String("ar"))
            LocaleEnvironment::apply(toolkit::LocaleTag::fromName(language).toQLocale());
        ZorvTermsAgreementField& row = shownTermsRow(language, width);
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        // The glyphs are read from the laid-out document inside the label, which tells more than a
        // picture would: which font drew each character, and with which glyph.
        const QTextDocument* document = row.text()->findChild<QTextDocument*>();
        QVERIFY(document);
        // Faults are gathered and reported together at the end, so one run names every character
        // that goes wrong in a language.
        QStringList faults;
        int drawn = 0;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            const QString text = block.text();
            const QTextLayout* layout = block.layout();
            for (int l = 0; l < layout->lineCount(); ++l) {
                const QTextLine line = layout->lineAt(l);
                // A line's start is counted from the beginning of its block, so the position can
                // index the block's text directly.
                for (int at = line.textStart(); at < line.textStart() + line.textLength(); ++at) {
                    const QChar c = text.at(at);
                    // Invisible format characters and blanks have nothing to draw.
                    if (c.isSpace() || c.category() == QChar::Other_Format || c.isLowSurrogate())
                        continue;
                    // A character outside the 16-bit range takes two units and is handled at the
                    // first, which is why the second is skipped above. For example D842 and DFB7
                    // join to U+20BB7. The bound keeps a lone first unit at the end from reading
                    // past the text.
                    const char32_t ucs4 = c.isHighSurrogate() && at + 1 < text.size() ? QChar::surrogateToUcs4(c, text.at(at + 1)) : c.unicode();
                    const QList<QGlyphRun> runs = line.glyphRuns(at, 1);
                    if (runs.isEmpty())
                        faults << QStringLiteral("U+%1 not drawn").arg(uint(ucs4), 4, 16, QLatin1Char('0'));
                    for (const QGlyphRun& run : runs) {
                        const QRawFont font = run.rawFont();
                        if (language == QLatin1String("ar") && c.hasMirrored()) {
                            // Looked up in the very font of the run, because a glyph's number has
                            // a meaning only within its own font.
                            const QList<quint32> mirrored = font.glyphIndexesForString(QString(c.mirroredChar()));
                            if (!run.isRightToLeft() || run.glyphIndexes() != mirrored)
                                faults << QStringLiteral("U+%1 not drawn mirrored").arg(uint(ucs4), 4, 16, QLatin1Char('0'));
                        }
                        if (!font.supportsCharacter(ucs4))
                            faults << QStringLiteral("U+%1 drawn in %2, which lacks it").arg(uint(ucs4), 4, 16, QLatin1Char('0')).arg(font.familyName());
                        // A font without the dotted circle yields glyph 0 here. That cannot cause
                        // a false match, because the loop below deals with glyph 0 first.
                        const quint32 dottedCircle = font.glyphIndexesForString(QString(QChar(0x25CC))).value(0);
                        for (const quint32 glyph : run.glyphIndexes()) {
                            // By convention glyph 0 is the box a font draws for a character it
                            // does not have.
                            if (glyph == 0)
                                faults << QStringLiteral("U+%1 drawn as a missing glyph").arg(uint(ucs4), 4, 16, QLatin1Char('0'));
                            else if (glyph == dottedCircle && !text.contains(QChar(0x25CC)))
                                faults << QStringLiteral("U+%1 drawn with a dotted circle").arg(uint(ucs4), 4, 16, QLatin1Char('0'));
                        }
                        ++drawn;
                    }
                }
            }
        }
        // Guards against an empty pass: had the loops met no glyph run at all, the list of faults
        // would be empty as well.
        QVERIFY(drawn > 0);
        // A character that occurs several times in the sentence is reported once.
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    void formColumnNeverGoesNegative_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("formWidth");
        QTest::addColumn<int>("minHeight");
        // The expected numbers fit 64 taken off the width, capped at 440, and 40 taken off the
        // height, neither going below zero. So 583 leaves 519 and is capped to 440, 300 gives 236,
        // and 50 would give -14 and becomes 0. The heights 572, 500 and 30 give 532, 460 and 0.
        QTest::newRow("roomy panel") << 583 << 572 << 440 << 532;
        QTest::newRow("narrow panel") << 300 << 500 << 236 << 460;
        QTest::newRow("panel under 64 wide") << 50 << 30 << 0 << 0;
    }
    void formColumnNeverGoesNegative()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, formWidth);
        QFETCH(int, minHeight);
        QCOMPARE(VelmoraDesktopScrollableForm::formWidthFor(width, 440), formWidth);
        QCOMPARE(VelmoraDesktopScrollableForm::minContentHeightFor(height), minHeight);
    }

    void labelFloatsWhenFocusedOrFilled()
    {
        QWidget window;
        // Declared after its parent window, so it is destroyed first and takes itself off the
        // window's list of children. The other way round, the window would delete an object on the
        // stack.
        DecoratedTextField field(&window);
        FieldDecoration d;
        d.label = QStringLiteral("Email");
        field.setDecoration(ZorvFieldValidationDecoration::applyErrorState(d, false));
        field.resize(300, 60);
        window.show();
        QVERIFY(!field.labelFloats());
        // The key goes straight to the inner edit, so the label has to float on account of the
        // text typed there.
        QTest::keyClicks(field.edit(), QStringLiteral("x"));
        QVERIFY(field.labelFloats());
        // A screen reader gets the field's name from the decoration's label, as the edit is given
        // no name of its own here.
        QCOMPARE(field.edit()->accessibleName(), QStringLiteral("Email"));
    }
};

QTEST_MAIN(TestFieldValidation)
#include "tst_field_validation.moc"
