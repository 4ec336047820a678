#include "widget/SingleLineElidedLabel.h"

#include "widget/LayoutDirectionText.h"

#include <QEvent>

#include <algorithm>

SingleLineElidedLabel::SingleLineElidedLabel(const QString& text, QWidget* parent) : toolkit::Label(parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setFullText(text);
}

void SingleLineElidedLabel::setFullText(const QString& text)
{
    m_text = text;
    toolkit::setPlainToolTip(this, text);
    setAccessibleName(text);
    elide();
    updateGeometry();
}

QSize SingleLineElidedLabel::sizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(m_text) + 2, QLabel::sizeHint().height());
}

QSize SingleLineElidedLabel::minimumSizeHint() const
{
    return QSize(1, QLabel::minimumSizeHint().height());
}

void SingleLineElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    elide();
}

void SingleLineElidedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange)
        elide();
}

void SingleLineElidedLabel::elide()
{
    alignToLayoutStart(this);
    // Cut at the logical end: a label draws its text in the text's own direction, so the "…"
    // lands at the left of an Arabic text and at the right of a Latin one in either layout.
    const QString shown = fontMetrics().elidedText(m_text, Qt::ElideRight, std::max(1, width()));
    if (shown != text())
        setText(shown);
}
