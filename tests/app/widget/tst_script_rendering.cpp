/*
 * Checks that the fonts in use can draw the interface in each supported language. One page gets a
 * row per canonical locale key, holding a label and a button with translated texts; once the
 * window is shown, each text is laid out again in its widget's own font and searched for glyph 0.
 * A screenshot follows when no row has failed.
 */
#include "constant/Messages.h"
#include "services/locale/VelmoraLocaleResolver.h"
#include "support/Screenshots.h"
#include "toolkit/TextButton.h"
#include "toolkit/Translations.h"
#include "widget/VelmoraLanguageSelector.h"

#include <QtTest>

using toolkit::LocaleTag;

namespace {

// Glyph 0 of a font is its "missing glyph" box: a text shows boxes when the font and all its
// fallbacks lack a character.
QStringList missingCharacters(const QString& text, const QFont& font)
{
    // No line width is set, so the whole text is laid out as one line. Fallback fonts come back as
    // glyph runs of their own, so a character is reported only if the font finally chosen for it
    // lacks it. A family name appears once per missing glyph, and an empty list means the text
    // draws fully.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList missing;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const auto glyphs = run.glyphIndexes();
        for (quint32 g : glyphs) {
            if (g == 0)
                missing << run.rawFont().familyName();
        }
    }
    return missing;
}

}  // namespace

class TestScriptRendering : public QObject {
    Q_OBJECT
private slots:
    // One line per language: its name in its own script, then two side-menu texts from its table
    // on one of our buttons. The picture is kept for a person to look at.
    void everyLanguageRendersWithoutBoxes()
    {
        Messages::install();
        QWidget page;
        page.setAutoFillBackground(true);
        page.setPalette(QPalette(Qt::white));
        auto* rows = new QVBoxLayout(&page);
        struct Line {
            QString key;
            QLabel* label;
            toolkit::TextButton* button;
        };
        std::vector<Line> lines;
        for (const QString& key : VelmoraLocaleResolver::canonicalKeys()) {
            // The dereference relies on each canonical key resolving to a locale.
            const LocaleTag locale = *VelmoraLocaleResolver::localeFromCanonicalKey(key);
            const auto& t = toolkit::Translations::instance();
            auto* row = new QHBoxLayout;
            auto* label = new QLabel(VelmoraLanguageSelector::labelFor(key) + QStringLiteral(" · ")
                                     + t.trIn(locale, QStringLiteral("销售")) + QStringLiteral(" 2026-12-14 905"));
            QFont f = label->font();
            f.setPixelSize(16);
            label->setFont(f);
            auto* button = new toolkit::TextButton(t.trIn(locale, QStringLiteral("未付款订单")));
            auto* holder = new QWidget;
            holder->setLayout(row);
            // The direction is set on the holder, so the row is mirrored and the label and button
            // inherit it.
            if (locale.toQLocale().textDirection() == Qt::RightToLeft)
                holder->setLayoutDirection(Qt::RightToLeft);
            row->addWidget(label);
            row->addWidget(button);
            row->addStretch();
            rows->addWidget(holder);
            lines.push_back({key, label, button});
        }
        page.resize(640, page.sizeHint().height());
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        for (const Line& line : lines) {
            const QStringList inLabel = missingCharacters(line.label->text(), line.label->font());
            QVERIFY2(inLabel.isEmpty(), qPrintable(line.key + QStringLiteral(": ") + line.label->text()));
            const QStringList inButton = missingCharacters(line.button->text(), line.button->font());
            QVERIFY2(inButton.isEmpty(), qPrintable(line.key + QStringLiteral(": ") + line.button->text()));
        }

        // A failed check returns from the test early, so the picture is saved only when each
        // language has passed.
        testsupport::saveScreenshot(page, QStringLiteral("velmora_scripts"));
    }
};

QTEST_MAIN(TestScriptRendering)
#include "tst_script_rendering.moc"
