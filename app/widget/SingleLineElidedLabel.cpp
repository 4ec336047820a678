#include "widget/SingleLineElidedLabel.h"

#include "widget/LayoutDirectionText.h"

#include <algorithm>

SingleLineElidedLabel::SingleLineElidedLabel(const QString& text, QWidget* parent) : toolkit::FittedTextLabel(text, parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setFullText(text);
}

void SingleLineElidedLabel::setFullText(const QString& text)
{
    setHeldText(text);
    setAccessibleName(text);
    toolkit::setPlainToolTip(this, text);
    refit();
    updateGeometry();
}

QSize SingleLineElidedLabel::sizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(fullText()) + 2, QLabel::sizeHint().height());
}

QSize SingleLineElidedLabel::minimumSizeHint() const
{
    return QSize(1, QLabel::minimumSizeHint().height());
}

void SingleLineElidedLabel::refit()
{
    alignToLayoutStart(this);
    // Cut at the logical end: a label draws its text in the text's own direction, so the "…"
    // lands at the left of an Arabic text and at the right of a Latin one in either layout.
    const QString shown = fontMetrics().elidedText(fullText(), Qt::ElideRight, std::max(1, width()));
    if (shown != text())
        setText(shown);
}
