#include "widget/LoadRetryIcon.h"

#include "toolkit/Translations.h"
#include "utils/input/DoubleTapGuard.h"

#include <QPainter>
#include <QSvgRenderer>

namespace {
QIcon refreshIcon()
{
    // The shared refresh drawing, tinted grey 0xFF7A7A7A.
    QPixmap pm(56, 56);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor::fromRgba(0xFF7A7A7A), 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.drawArc(QRectF(8, 8, 40, 40), 30 * 16, 300 * 16);
    QPolygonF head({QPointF(48, 8), QPointF(48, 24), QPointF(33, 20)});
    p.setBrush(QColor::fromRgba(0xFF7A7A7A));
    p.drawPolygon(head);
    p.end();
    pm.setDevicePixelRatio(2);
    return QIcon(pm);
}
}  // namespace

LoadRetryIcon::LoadRetryIcon(std::function<void()> onRetry, QWidget* parent)
    : QToolButton(parent), m_onRetry(std::move(onRetry))
{
    setObjectName(QStringLiteral("loadRetryIcon"));
    // The language tables have no word for "retry": Qt's own dialog-button text is in every
    // display language Qt ships.
    setAccessibleName(toolkit::qtOwnText("QPlatformTheme", "Retry"));
    setIcon(refreshIcon());
    setIconSize(QSize(28, 28));
    setAutoRaise(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QToolButton::clicked, this, [this] {
        if (!DoubleTapGuard::allows())
            return;
        if (m_onRetry)
            m_onRetry();
    });
}
