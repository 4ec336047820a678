#include "widget/ElidedLabel.h"


#include <QApplication>
#include <QEvent>
#include <QLineEdit>

#include <algorithm>

void alignToLayoutStart(QLabel* label)
{
    const bool rtl = label->layoutDirection() == Qt::RightToLeft;
    label->setAlignment((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter);
}

void alignToLayoutStart(QLineEdit* field)
{
    const bool rtl = field->layoutDirection() == Qt::RightToLeft;
    field->setAlignment((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter);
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

QString inReadingOrder(const QStringList& parts)
{
    if (QApplication::layoutDirection() != Qt::RightToLeft)
        return parts.join(QString());
    // A right-to-left mark first: the line reads from the right even when every word in it is
    // isolated or Latin.
    QString line(QChar(0x200F));
    for (const QString& part : parts) {
        const bool words = std::any_of(part.begin(), part.end(), [](QChar c) { return c.isLetterOrNumber(); });
        line += words ? QChar(0x2068) + part + QChar(0x2069) : part;
    }
    return line;
}

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : toolkit::Label(parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setFullText(text);
}

void ElidedLabel::setFullText(const QString& text)
{
    m_text = text;
    toolkit::setPlainToolTip(this, text);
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
    // Cut at the logical end: a label draws its text in the text's own direction, so the "…"
    // lands at the left of an Arabic text and at the right of a Latin one in either layout.
    const QString shown = fontMetrics().elidedText(m_text, Qt::ElideRight, std::max(1, width()));
    if (shown != text())
        setText(shown);
}
