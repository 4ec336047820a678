#include "widget/forms/ZorvFieldValidationMessage.h"

#include "constant/FontStyleConstant.h"
#include "toolkit/AccessibleItems.h"

#include <QAccessible>

#include <QPainter>
#include <QTextLayout>

#include <algorithm>

#include <cmath>

namespace {
const QColor validationRed = QColor::fromRgba(0xFFFE5E5E);
}

ZorvFieldValidationMessage::ZorvFieldValidationMessage(const std::optional<QString>& errorText, double slotHeight, QWidget* parent)
    : QWidget(parent), m_slotHeight(qMax(0, int(std::lround(slotHeight))))
{
    setFixedHeight(m_slotHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFont(FontStyleConstant::fontStylew400_12());
    // Read as an alert: a message that comes up is announced, as a toast is.
    toolkit::AccessibleRole role;
    role.role = QAccessible::AlertMessage;
    toolkit::setAccessibleRole(this, std::move(role));
    // The slot keeps its room while it says nothing; it is out of the tree then, so that a screen
    // reader finds no empty alert under every field.
    toolkit::setDecorative(this, true);
    setErrorText(errorText);
}

void ZorvFieldValidationMessage::setErrorText(const std::optional<QString>& errorText)
{
    const QString text = errorText.value_or(QString()).trimmed();
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(m_text);
    toolkit::setDecorative(this, m_text.isEmpty());
    update();
    if (!m_text.isEmpty()) {
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

QSize ZorvFieldValidationMessage::sizeHint() const
{
    return QSize(100, m_slotHeight);
}

QStringList ZorvFieldValidationMessage::visibleLines() const
{
    QStringList lines;
    if (m_text.isEmpty() || width() <= 0)
        return lines;
    const QFontMetrics fm(font());
    const int room = 2;
    QTextLayout layout(m_text, font());
    layout.beginLayout();
    while (lines.size() < room) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width());
        if (lines.size() == room - 1 && line.textStart() + line.textLength() < m_text.size()) {
            lines << fm.elidedText(m_text.mid(line.textStart()), Qt::ElideRight, width());
            break;
        }
        lines << m_text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

void ZorvFieldValidationMessage::paintEvent(QPaintEvent*)
{
    if (m_text.isEmpty())
        return;
    QPainter p(this);
    p.setClipRect(rect());
    p.setPen(validationRed);
    p.setFont(font());
    const QFontMetrics fm(font());
    const double lineHeight = font().pixelSize() > 0 ? font().pixelSize() * 1.2 : fm.height();
    // Lines sit 1.2 apart, but each is drawn in a box as tall as the font, so descenders
    // ("g", "q", "y") are never cut off.
    const double box = std::max(lineHeight, double(fm.height()));
    // The painter mirrors AlignLeft to the right in a right-to-left layout.
    const Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    double y = 0;
    for (const QString& line : visibleLines()) {
        p.drawText(QRectF(0, y, width(), box), align, line);
        y += lineHeight;
    }
}
