/*
 * Implements a clickable settings row that paints itself: optional icon, label, optional chevron
 * and a bottom line. The constructor prepares the icon once, and painting then works inward from
 * both edges, so the label gets whatever width is left between icon and chevron.
 */
#include "modules/settingPage/SettingRow.h"

#include "constant/FontStyleConstant.h"
#include "toolkit/FocusRing.h"
#include "toolkit/ScreenAdapter.h"
#include "widget/AppImage.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

SettingRow::SettingRow(const QString& label, const QString& iconAsset, bool chevron, QWidget* parent)
    : QAbstractButton(parent), m_chevron(chevron), m_font(FontStyleConstant::fontStylew400_16())
{
    setText(label);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_iconAsset = iconAsset;
    // Needs m_iconAsset to be set already, since setIconEdge returns early on an empty name.
    setIconEdge(24);
}

void SettingRow::setIconEdge(int edge)
{
    if (m_iconAsset.isEmpty())
        return;
    const int scaled = toolkit::scaledWidth(edge);
    m_icon = AppImage::pixmap(m_iconAsset, QSize(scaled, scaled), devicePixelRatioF());
    update();
}

QSize SettingRow::sizeHint() const
{
    // The font height wins once it outgrows the base height: at scale 1, a font 40 high gives 64
    // instead of 52.
    return QSize(toolkit::scaledWidth(200), qMax(toolkit::scaledWidth(52), QFontMetrics(m_font).height() + 24));
}

void SettingRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isDown())
        p.fillRect(rect(), QColor(0, 0, 0, 18));
    const int side = toolkit::scaledWidth(16);
    // Laid out from the leading edge; a right-to-left layout mirrors every place, and the
    // chevron points the other way.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Turns a distance from the leading edge into a left coordinate. In a row 300 wide, x 16 and
    // width 24 stay at 16, or become 260 from right to left.
    auto mirrored = [this, rtl](double x, double w) { return rtl ? width() - x - w : x; };
    int x = side;
    if (!m_icon.isNull()) {
        // The logical size is used because the pixmap may hold more pixels: 48 pixels at ratio 2
        // take up 24.
        const QSize s = m_icon.deviceIndependentSize().toSize();
        p.drawPixmap(int(mirrored(x, s.width())), (height() - s.height()) / 2, m_icon);
        x += s.width() + toolkit::scaledWidth(12);
    }
    int right = width() - side;
    if (m_chevron) {
        const int c = toolkit::scaledWidth(6);
        const double midX = mirrored(right - c, 0);
        // Flips the tip: with c 6 and the middle at 278, the arrow runs from 275 to 281; mirrored,
        // the middle is 22 and it runs from 25 to 19.
        const double dir = rtl ? -1 : 1;
        const QPointF mid(midX, height() / 2.0);
        QPainterPath arrow;
        arrow.moveTo(mid.x() - dir * c / 2.0, mid.y() - c);
        arrow.lineTo(mid.x() + dir * c / 2.0, mid.y());
        arrow.lineTo(mid.x() - dir * c / 2.0, mid.y() + c);
        p.setPen(QPen(QColor::fromRgba(0xFF7A7A7A), 1.6));
        p.drawPath(arrow);
        right -= 2 * c + toolkit::scaledWidth(8);
    }
    p.setFont(m_font);
    p.setPen(Qt::black);
    // A very narrow row could make this negative, so it stops at zero.
    const int textWidth = qMax(0, right - x);
    const QRect textRect(int(mirrored(x, textWidth)), 0, textWidth, height());
    // From the leading edge, whatever the label's own script.
    const Qt::Alignment leading = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter;
    p.drawText(textRect, leading, QFontMetrics(m_font).elidedText(text(), Qt::ElideRight, textRect.width()));
    p.setPen(QPen(QColor::fromRgba(0xFFE5E5E5), 1));
    p.drawLine(side, height() - 1, width() - side, height() - 1);
    if (toolkit::FocusRing::shows(this))
        toolkit::FocusRing::paint(p, rect(), toolkit::FocusRing::backgroundOf(this));
}

void SettingRow::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter click at once; other keys, such as Space, keep the base class handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
