#pragma once

// What a person sees of a screen's texts: every label and push button shown has room for its
// whole text. Texts a screen elides on purpose (ending in "…" or "···") are excepted.

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTextDocument>
#include <QWidget>

#include <climits>

namespace testsupport {

// One line per text that needs more room than its widget gives it: "text: needs WxH, has wxh".
inline QStringList clippedTexts(QWidget* root)
{
    QStringList out;
    auto report = [&out](const QString& text, QSize needs, QSize has) {
        out << QStringLiteral("%1: needs %2x%3, has %4x%5")
                   .arg(text.left(60))
                   .arg(needs.width())
                   .arg(needs.height())
                   .arg(has.width())
                   .arg(has.height());
    };
    const auto elided = [](const QString& text) {
        return text.contains(QChar(0x2026)) || text.contains(QStringLiteral("···"));
    };
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(root) || label->text().trimmed().isEmpty() || elided(label->text()))
            continue;
        const int m = label->margin();
        const QRect box = label->contentsRect().adjusted(m, m, -m, -m);
        const QFontMetrics fm(label->font());
        const bool rich = label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        QSize needs;
        if (rich) {
            QTextDocument doc;
            doc.setDefaultFont(label->font());
            doc.setDocumentMargin(0);
            doc.setHtml(label->text());
            if (label->wordWrap())
                doc.setTextWidth(box.width());
            needs = QSize(label->wordWrap() ? box.width() : int(doc.idealWidth()), int(doc.size().height()));
        } else if (label->wordWrap()) {
            needs = fm.boundingRect(QRect(0, 0, box.width(), INT_MAX), Qt::TextWordWrap | label->alignment(), label->text()).size();
            needs.setWidth(std::min(needs.width(), box.width()));
        } else {
            // Laid out with the fonts the text really uses (a script's fallback font included).
            needs = fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, label->text()).size();
        }
        // A pixel of rounding either way is not a cut.
        if (needs.width() > box.width() + 1 || needs.height() > box.height() + 1)
            report(label->text(), needs, box.size());
    }
    for (QPushButton* button : root->findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(root) || button->text().trimmed().isEmpty() || elided(button->text()))
            continue;
        const QFontMetrics fm(button->font());
        const QSize needs = fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, button->text().remove(QLatin1Char('&'))).size();
        if (needs.width() > button->width() || needs.height() > button->height())
            report(button->text(), needs, button->size());
    }
    return out;
}

}  // namespace testsupport
