#include "toolkit/FilledButton.h"

#include "toolkit/FocusRing.h"
#include "toolkit/FocusTools.h"
#include "toolkit/Theme.h"
#include "toolkit/WrappedText.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace toolkit {

namespace {
constexpr int kButtonMinHeight = 36;
constexpr int kButtonMinWidth = 64;
constexpr int kHorizontalPadding = 16;
constexpr int kIconGap = 8;
}  // namespace

FilledButton::FilledButton(const QString& text, QWidget* parent) : FilledButton(Style::Filled, text, parent) {}

FilledButton::FilledButton(Style style, const QString& text, QWidget* parent)
    : QPushButton(parent), m_style(style), m_color(Theme::brand())
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setText(text);
    clickOnReturn(this);
}

void FilledButton::setText(const QString& text)
{
    QPushButton::setText(text);
    setAccessibleName(text);
    updateGeometry();
}

void FilledButton::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void FilledButton::setTextColor(const QColor& color)
{
    m_textColor = color;
    update();
}

QColor FilledButton::textColor() const
{
    if (m_textColor.isValid())
        return m_textColor;
    return m_style == Style::Filled ? QColor(Qt::white) : m_color;
}

void FilledButton::setRadius(qreal radius)
{
    m_radius = radius;
    update();
}

QSize FilledButton::sizeHint() const
{
    const QFontMetrics fm(font());
    const int iconRoom = icon().isNull() ? 0 : iconSize().width() + (text().isEmpty() ? 0 : kIconGap);
    const int content = std::max(fm.height(), icon().isNull() ? 0 : iconSize().height());
    return {std::max(kButtonMinWidth, fm.horizontalAdvance(text()) + iconRoom + 2 * kHorizontalPadding),
            std::max(kButtonMinHeight, content + 16)};
}

void FilledButton::setWrapsText(bool wraps)
{
    m_wraps = wraps;
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(wraps);
    if (wraps) {
        // Narrower than its label on one line, it takes more lines and grows as high as they need.
        policy.setHorizontalPolicy(QSizePolicy::Preferred);
        policy.setVerticalPolicy(QSizePolicy::Minimum);
    }
    setSizePolicy(policy);
    updateGeometry();
    update();
}

int FilledButton::heightForWidth(int width) const
{
    // The label's lines inside the 8 pixels kept clear at each side, and 8 above and below them.
    const int lines = wrappedHeight(text(), font(), width - 16) + 16;
    return std::max({kButtonMinHeight, lines, icon().isNull() ? 0 : iconSize().height() + 16});
}

QSize FilledButton::minimumSizeHint() const
{
    // A wrapping label takes its height from the width it is given (heightForWidth).
    if (m_wraps)
        return {kButtonMinWidth / 2, kButtonMinHeight};
    return {kButtonMinWidth / 2, std::min(kButtonMinHeight, QFontMetrics(font()).height() + 8)};
}

void FilledButton::keyPressEvent(QKeyEvent* event)
{
    // Plain Return and Enter are taken before they get here (shown pressed while held, clicked
    // when let go); held with Ctrl, Shift or Alt they click at once.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void FilledButton::paintRingInside(QPainter& painter, const QColor& under) const
{
    const int in = FocusRing::insideEdge;
    FocusRing::paint(painter, QRectF(rect()).adjusted(in, in, -in, -in), under, m_radius - in);
}

void FilledButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabled();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, m_radius, m_radius);

    if (m_style == Style::Filled)
        p.fillPath(shape, enabled ? m_color : Theme::disabledFill());
    else if (m_style == Style::Outlined)
        p.strokePath(shape, QPen(enabled ? m_color : Theme::disabledFill(), 1));

    // Press and hover tint the box; a filled button gets a white veil, the others a veil of their
    // own colour. Keyboard focus has the ring below.
    int alpha = 0;
    if (isDown())
        alpha = 61;
    else if (underMouse())
        alpha = 20;
    if (enabled && alpha > 0) {
        QColor veil = m_style == Style::Filled ? QColor(Qt::white) : m_color;
        veil.setAlpha(m_style == Style::Filled ? alpha + 10 : alpha / 2);
        p.fillPath(shape, veil);
    }
    if (FocusRing::shows(this)) {
        // On a filled box the ring runs inside it, a band of the fill around it, in a colour
        // that stands out from the fill. Inside a border it runs apart from the border, a band of
        // the page between the two: at the edge it would only make the border look thicker.
        // A text button has no edge of its own: the ring is at its edge, against the page.
        if (m_style == Style::Filled && enabled)
            paintRingInside(p, m_color);
        else if (m_style == Style::Outlined)
            paintRingInside(p, FocusRing::backgroundOf(this));
        else
            FocusRing::paint(p, rect(), FocusRing::backgroundOf(this));
    }

    QRect textBox = rect().adjusted(8, 0, -8, 0);
    if (!icon().isNull()) {
        // Icon and label centred as one group; the icon keeps the leading side.
        const QSize edge = iconSize();
        const int gap = text().isEmpty() ? 0 : kIconGap;
        const int label = std::min(fontMetrics().horizontalAdvance(text()), std::max(0, textBox.width() - edge.width() - gap));
        const int start = textBox.left() + std::max(0, (textBox.width() - edge.width() - gap - label) / 2);
        QRect iconBox(QPoint(start, (height() - edge.height()) / 2), edge);
        textBox = QRect(iconBox.right() + 1 + gap, 0, label, height());
        if (layoutDirection() == Qt::RightToLeft) {
            iconBox.moveLeft(width() - iconBox.right() - 1);
            textBox.moveLeft(width() - textBox.right() - 1);
        }
        icon().paint(&p, iconBox, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
    }
    // Disabled: a label of the button's own colour (white on a title bar) is dimmed to half, so it
    // stays on its background; any other turns grey.
    QColor disabledText = Theme::disabledText();
    if (m_textColor.isValid()) {
        disabledText = m_textColor;
        disabledText.setAlphaF(m_textColor.alphaF() / 2);
    }
    p.setPen(enabled ? textColor() : disabledText);
    p.setFont(font());
    const QString shown = m_wraps ? wrappedLines(text(), font(), textBox.width()).join(QLatin1Char('\n'))
                                  : fontMetrics().elidedText(text(), Qt::ElideRight, textBox.width() + 1);
    p.drawText(textBox, Qt::AlignCenter, shown);
}

}  // namespace toolkit
