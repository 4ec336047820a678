#include "widget/ElidedLabel.h"

#include <QApplication>
#include <QEvent>

void alignToLayoutStart(QLabel* label)
{
    const bool rtl = label->layoutDirection() == Qt::RightToLeft;
    label->setAlignment((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter);
}

void alignToLayoutEnd(QLabel* label)
{
    const bool rtl = label->layoutDirection() == Qt::RightToLeft;
    label->setAlignment((rtl ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute | Qt::AlignVCenter);
}

QString isolatedInLine(const QString& text)
{
    if (QApplication::layoutDirection() != Qt::RightToLeft || text.isEmpty())
        return text;
    // First strong isolate: an Arabic name stays right to left, digits and Latin left to right.
    return QChar(0x2068) + text + QChar(0x2069);
}

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setFullText(text);
}

void ElidedLabel::setFullText(const QString& text)
{
    m_text = text;
    setToolTip(text);
    setAccessibleName(text);
    elide();
    updateGeometry();
}

QSize ElidedLabel::sizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(m_text) + 2, QLabel::sizeHint().height());
}

QSize ElidedLabel::minimumSizeHint() const
{
    return QSize(1, QLabel::minimumSizeHint().height());
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange)
        elide();
}

void ElidedLabel::elide()
{
    alignToLayoutStart(this);
    const Qt::TextElideMode mode = layoutDirection() == Qt::RightToLeft ? Qt::ElideLeft : Qt::ElideRight;
    const QString shown = fontMetrics().elidedText(m_text, mode, std::max(1, width()));
    if (shown != text())
        setText(shown);
}
