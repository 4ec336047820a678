#include "toolkit/Spinner.h"

#include "toolkit/Theme.h"

#include <QPainter>

#include <cmath>

namespace toolkit {

namespace {
constexpr int kFrameMs = 16;
// One full grow-and-shrink cycle of the arc, in milliseconds.
constexpr double kCycleMs = 1333.0;
}  // namespace

Spinner::Spinner(QWidget* parent) : QWidget(parent), m_color(Theme::primary())
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_timer.setInterval(kFrameMs);
    connect(&m_timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    m_clock.start();
}

void Spinner::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void Spinner::setStrokeWidth(qreal width)
{
    m_stroke = width;
    update();
}

void Spinner::setDiameter(int diameter)
{
    m_diameter = diameter;
    updateGeometry();
    update();
}

void Spinner::setProgress(qreal progress)
{
    m_progress = progress < 0 ? -1 : std::min<qreal>(progress, 1);
    updateTimer();
    update();
}

QSize Spinner::sizeHint() const
{
    return {m_diameter, m_diameter};
}

void Spinner::showEvent(QShowEvent*)
{
    updateTimer();
}

void Spinner::hideEvent(QHideEvent*)
{
    updateTimer();
}

void Spinner::updateTimer()
{
    if (isVisible() && m_progress < 0)
        m_timer.start();
    else
        m_timer.stop();
}

void Spinner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min({width(), height(), m_diameter}) - m_stroke;
    const QRectF box((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    QPen pen(m_color, m_stroke, Qt::SolidLine, Qt::FlatCap);
    p.setPen(pen);
    // Qt measures arcs in 1/16 degree, counter-clockwise from three o'clock.
    if (m_progress >= 0) {
        p.drawArc(box, 90 * 16, -int(m_progress * 360 * 16));
        return;
    }
    const double t = m_clock.elapsed();
    const double cycle = std::fmod(t, kCycleMs) / kCycleMs;
    // The head runs ahead in the first half, the tail catches up in the second.
    const double ease = (1 - std::cos(cycle * 2 * M_PI)) / 2;
    const double span = 20 + 250 * ease;
    // The whole arc turns at 0.3 degree per millisecond, clockwise.
    const double rotation = std::fmod(t * 0.3, 360.0);
    p.drawArc(box, int(-rotation * 16), -int(span * 16));
}

}  // namespace toolkit
