#include "toolkit/IconButton.h"

#include "toolkit/FocusRing.h"
#include "toolkit/FocusTools.h"
#include "toolkit/Label.h"
#include "toolkit/Theme.h"

#include <QKeyEvent>
#include <QPainter>

namespace toolkit {

namespace {
constexpr int kPadding = 8;
}

IconButton::IconButton(const QIcon& icon, const QString& accessibleName, QWidget* parent) : QToolButton(parent)
{
    setIcon(icon);
    setAccessibleName(accessibleName);
    setPlainToolTip(this, accessibleName);
    // Like tool buttons: Tab reaches it, a click does not take the focus from a field.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAutoRaise(true);
    setIconEdge(24);
    clickOnReturn(this);
}

IconButton::IconButton(const QIcon& icon, const QString& accessibleName, std::function<void()> onClick, QWidget* parent)
    : IconButton(icon, accessibleName, parent)
{
    connect(this, &QToolButton::clicked, this, [onClick = std::move(onClick)] {
        if (onClick)
            onClick();
    });
}

void IconButton::setIconEdge(int edge)
{
    setIconSize(QSize(edge, edge));
    setFixedSize(sizeHint());
}

void IconButton::setMirroredRightToLeft(bool mirrored)
{
    m_mirroredRightToLeft = mirrored;
    update();
}

QSize IconButton::sizeHint() const
{
    return iconSize() + QSize(2 * kPadding, 2 * kPadding);
}

void IconButton::keyPressEvent(QKeyEvent* event)
{
    // Plain Return and Enter are taken before they get here (shown pressed while held, clicked
    // when let go); held with Ctrl, Shift or Alt they click at once.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        return;
    }
    QToolButton::keyPressEvent(event);
}

void IconButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A soft round highlight under the icon shows hover and press; keyboard focus has the ring.
    int alpha = 0;
    if (isDown())
        alpha = 40;
    else if (underMouse())
        alpha = 15;
    if (alpha > 0 && isEnabled()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(128, 128, 128, alpha * 2));
        p.drawEllipse(rect().adjusted(1, 1, -1, -1));
    }
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const QPixmap pm = icon().pixmap(iconSize(), devicePixelRatioF(), mode);
    const QRect target(QPoint((width() - iconSize().width()) / 2, (height() - iconSize().height()) / 2), iconSize());
    if (m_mirroredRightToLeft && layoutDirection() == Qt::RightToLeft) {
        p.save();
        const QPointF centre = QRectF(target).center();
        p.translate(centre);
        p.scale(-1, 1);
        p.translate(-centre);
        p.drawPixmap(target, pm);
        p.restore();
    } else {
        p.drawPixmap(target, pm);
    }
    if (FocusRing::shows(this))
        FocusRing::paint(p, rect(), FocusRing::backgroundOf(this));
}

}  // namespace toolkit
