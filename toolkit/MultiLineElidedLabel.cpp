#include "toolkit/MultiLineElidedLabel.h"

#include "toolkit/AccessibleItems.h"
#include "toolkit/TextInk.h"
#include "toolkit/WrappedText.h"


namespace toolkit {

MultiLineElidedLabel::MultiLineElidedLabel(const QString& text, int maxLines, QWidget* parent)
    : FittedTextLabel(text, parent), m_maxLines(std::max(1, maxLines))
{
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    refit();
}

void MultiLineElidedLabel::setFullText(const QString& text)
{
    if (text == fullText())
        return;
    setHeldText(text);
    refit();
    updateGeometry();
}

void MultiLineElidedLabel::setMaxLines(int lines)
{
    m_maxLines = std::max(1, lines);
    refit();
    updateGeometry();
}

QStringList MultiLineElidedLabel::linesFor(int width) const
{
    QStringList lines;
    const QString full = fullText();
    if (full.isEmpty() || width <= 0)
        return lines;
    // Broken as every wrapping text is (between words and syllables; a long word with a hyphen,
    // an address before its "@" or a "."); what the last line cannot hold ends in "…".
    const QStringList all = wrappedLines(full, font(), width);
    if (all.size() <= m_maxLines)
        return all;
    lines = all.mid(0, m_maxLines - 1);
    const int lastStart = wrappedLineStarts(full, font(), width).value(m_maxLines - 1);
    lines << QFontMetrics(font()).elidedText(full.mid(lastStart).simplified(), Qt::ElideRight, width);
    return lines;
}

int MultiLineElidedLabel::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    const QStringList lines = linesFor(width - m.left() - m.right());
    int height = std::max<int>(1, lines.size()) * fontMetrics().lineSpacing();
    // A script drawn from a taller fallback font (Burmese) lays out taller lines than the font's
    // own and stacks marks above and below them: the label grows to show them whole.
    if (!lines.isEmpty()) {
        const QString shown = lines.join(QLatin1Char('\n'));
        if (alignment() & Qt::AlignVCenter) {
            height = std::max(height, centredTextHeight(font(), shown));
        } else {
            const TextInk ink = textInk(font(), shown);
            height = std::max({height, ink.box.height(), ink.ink.bottom() + 1});
        }
    }
    return height + m.top() + m.bottom();
}

QSize MultiLineElidedLabel::sizeHint() const
{
    const QMargins m = contentsMargins();
    const int w = std::max(1, fontMetrics().horizontalAdvance(fullText())) + m.left() + m.right();
    return QSize(w, heightForWidth(w));
}

QSize MultiLineElidedLabel::minimumSizeHint() const
{
    const QMargins m = contentsMargins();
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("…")) + m.left() + m.right(),
                 fontMetrics().lineSpacing() + m.top() + m.bottom());
}

void MultiLineElidedLabel::refit()
{
    const QMargins m = contentsMargins();
    const QString shown = linesFor(width() - m.left() - m.right()).join(QLatin1Char('\n'));
    if (text() != shown)
        QLabel::setText(shown);
    // Blanks at the ends of a text (a caption followed by one before its value) are never read
    // out, nor the marks that steer its drawing, and lines broken at blanks lose nothing: only a
    // cut text has its whole as a tip.
    const QString full = fullText();
    setAccessibleName(spokenText(full).trimmed());
    setPlainToolTip(this, shown.simplified() == full.simplified() ? QString() : full.trimmed());
}

}  // namespace toolkit
