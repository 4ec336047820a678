#include "widget/statistics/Bar.h"

#include "constant/FontStyleConstant.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/FocusRing.h"
#include "toolkit/FocusTools.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "utils/numbers/AmountText.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

QString textOf(const Json& row, const char* key)
{
    if (!row.is_object())
        return QString();
    auto it = row.find(key);
    return it == row.end() ? QString() : JsonUtil::displayText(*it);
}

const QColor axisColor(0xBF, 0xBF, 0xBF);
const QColor labelColor(0x78, 0x78, 0x78);
// The axis labels are the chart's smallest texts: a wide window's design size scales them down
// to a few pixels, so they never go below this, the size of a phone's labels.
const double barLabelLeastPixelSize = 11;

}  // namespace

Bar::Bar(QWidget* parent) : QWidget(parent)
{
    // The chart's values as a list a screen reader can read: "label: amount" per bar.
    toolkit::AccessibleItems items;
    items.role = QAccessible::Chart;
    items.count = [this] { return int(m_bars.size()); };
    items.name = [this](int i) { return m_bars[size_t(i)].label + QStringLiteral(": ") + AmountText::format(m_bars[size_t(i)].value); };
    // Each bar where it is drawn, so a reader's highlight lies on it; a bar panned out of the
    // window is out of sight.
    items.rect = [this](int i) { return barRect(i); };
    // The bar the keys are on is the node a reader is on while the chart has the focus; with no
    // bars the chart itself is, by its name.
    items.current = [this] { return currentBar(); };
    toolkit::setAccessibleItems(this, items);
    // A page built anew puts the keys back on the bar they were on in the chart it replaces.
    toolkit::setKeysRow(this, [this] { return currentBar(); }, [this](int bar) { moveCurrent(bar); });
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr_(QStringLiteral("净销售收入")));
    setMinimumHeight(120);
}

bool Bar::knownGroup(const QString& groupDate)
{
    return groupDate == QLatin1String("HOURS") || groupDate == QLatin1String("DAY")
        || groupDate == QLatin1String("WEEK") || groupDate == QLatin1String("MONTH");
}

std::vector<BarSales> Bar::bars(const Json& saleList, const QString& groupDate)
{
    std::vector<BarSales> out;
    if (!saleList.is_array() || !knownGroup(groupDate))
        return out;
    for (const Json& row : saleList) {
        const double amount = JsonUtil::number(row, "amount");
        if (groupDate == QLatin1String("HOURS")) {
            if (amount + JsonUtil::number(row, "aveAmount") + JsonUtil::number(row, "num") == 0)
                continue;
            const QStringList parts = textOf(row, "date").split(QLatin1Char(' '));
            if (parts.size() < 2)
                continue;
            out.push_back({parts.at(1) + QStringLiteral(":00"), amount});
        } else if (groupDate == QLatin1String("DAY")) {
            out.push_back({textOf(row, "startFormat").section(QLatin1Char(' '), 0, 0), amount});
        } else if (groupDate == QLatin1String("WEEK")) {
            const QString date = textOf(row, "date");
            out.push_back({date.size() > 20 ? date.mid(5, 6) + date.mid(16, 5) : QString(), amount});
        } else {
            out.push_back({textOf(row, "date"), amount});
        }
    }
    return out;
}

std::optional<int> Bar::initialWindow(const Json& saleList, const QString& groupDate, int barCount)
{
    const int rows = saleList.is_array() ? int(saleList.size()) : 0;
    if (groupDate == QLatin1String("HOURS") && rows >= 9)
        return std::min(8, barCount);
    if (groupDate == QLatin1String("MONTH") && barCount >= 13)
        return 12;
    return std::nullopt;
}

void Bar::setData(const Json& saleList, const QString& groupDate)
{
    std::vector<BarSales> given = bars(saleList, groupDate);
    // A page built anew (for a resized window) shows the same answer again: the keys stay where
    // they were rather than jump back to the first bar.
    const bool same = m_known == knownGroup(groupDate) && given == m_bars;
    m_known = knownGroup(groupDate);
    m_bars = std::move(given);
    const int count = int(m_bars.size());
    const auto window = initialWindow(saleList, groupDate, count);
    m_first = 0;
    m_visible = std::max(1, window.value_or(count));
    const bool narrowInset = groupDate == QLatin1String("MONTH") && count >= 13;
    m_insetLeft = narrowInset ? 4 : 12;
    m_insetRight = narrowInset ? 0 : 12;
    update();
    if (same) {
        bringCurrentIntoView();
        return;
    }
    // New bars: the keys start again at the first, and a reader on the chart hears where they are.
    m_current = 0;
    if (!m_bars.empty())
        toolkit::reportCurrentItem(this, m_current);
}

std::vector<double> Bar::ticks(double minValue, double maxValue, int desired)
{
    minValue = std::min(minValue, 0.0);
    maxValue = std::max(maxValue, 0.0);
    if (maxValue - minValue <= 0)
        maxValue = minValue + 1;
    const double rough = (maxValue - minValue) / std::max(1, desired - 1);
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    double step = magnitude;
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        step = m * magnitude;
        if (step >= rough)
            break;
    }
    std::vector<double> out;
    const double first = std::floor(minValue / step) * step;
    for (double v = first; v < maxValue + step * 0.999; v += step)
        out.push_back(std::abs(v) < step * 1e-9 ? 0.0 : v);
    return out;
}

QRectF Bar::plotRect() const
{
    return QRectF(rect());
}

void Bar::clampViewport()
{
    const double count = double(m_bars.size());
    m_visible = std::clamp(m_visible, 1.0, std::max(1.0, count));
    m_first = std::clamp(m_first, 0.0, std::max(0.0, count - m_visible));
}

void Bar::panBy(double categories)
{
    m_first += categories;
    clampViewport();
    update();
}

void Bar::zoomBy(double factor)
{
    const double centre = m_first + m_visible / 2;
    m_visible *= factor;
    clampViewport();
    m_first = centre - m_visible / 2;
    clampViewport();
    update();
}

void Bar::moveCurrent(int index)
{
    if (m_bars.empty())
        return;
    m_current = std::clamp(index, 0, int(m_bars.size()) - 1);
    bringCurrentIntoView();
    update();
    toolkit::reportCurrentItem(this, m_current);
}

void Bar::bringCurrentIntoView()
{
    if (m_bars.empty())
        return;
    const double slack = 1e-9;
    if (m_current >= m_first - slack && m_current + 1 <= m_first + m_visible + slack)
        return;
    // Slid in, the bar comes to the window's middle, with whole bars at the window's ends.
    m_first = std::round(m_current + 0.5 - m_visible / 2);
    clampViewport();
}

void Bar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.save();
    paintChart(p);
    p.restore();
    // Its keys move among the bars and zoom: the ring tells a user of the keyboard that they go
    // to the chart, also while it has no bars to show.
    if (toolkit::FocusRing::shows(this))
        toolkit::FocusRing::paint(p, rect(), toolkit::FocusRing::backgroundOf(this));
}

QFont Bar::labelFont() const
{
    return FontStyleConstant::font(400, std::max(toolkit::scaledFontSize(10), barLabelLeastPixelSize));
}

double Bar::Geometry::yOf(double value) const
{
    const double low = ticks.front();
    const double high = ticks.back();
    return plot.bottom() - (value - low) / (high - low) * plot.height();
}

std::optional<Bar::Geometry> Bar::geometry() const
{
    if (!m_known)
        return std::nullopt;
    // Positions are mirrored by hand; the painter's alignments are taken as written.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QFontMetricsF fm(labelFont());
    Geometry g;
    double minV = 0, maxV = 0;
    for (const BarSales& b : m_bars) {
        minV = std::min(minV, b.value);
        maxV = std::max(maxV, b.value);
    }
    g.ticks = ticks(minV, maxV);
    for (double t : g.ticks)
        g.tickWidth = std::max(g.tickWidth, fm.horizontalAdvance(AmountText::format(t)));

    double labelDepth = fm.height() + 6;
    if (labelsRotated()) {
        double longest = 0;
        for (const BarSales& b : m_bars)
            longest = std::max(longest, fm.horizontalAdvance(b.label));
        labelDepth = std::min(height() * 0.45, (longest + fm.height()) * 0.7071 + 6);
    }
    const double insetStart = toolkit::sw(rtl ? m_insetRight : m_insetLeft);
    const double insetEnd = toolkit::sw(rtl ? m_insetLeft : m_insetRight);
    g.plot = QRectF(insetStart + g.tickWidth + 6, fm.height() / 2 + 2, 0, 0);
    g.plot.setRight(width() - insetEnd - 2);
    g.plot.setBottom(height() - labelDepth);
    if (rtl)
        g.plot.moveLeft(width() - g.plot.right());
    if (g.plot.width() < 10 || g.plot.height() < 10)
        return std::nullopt;
    g.slot = g.plot.width() / m_visible;
    return g;
}

double Bar::slotStart(const Geometry& g, int index) const
{
    const double offset = (index - m_first) * g.slot;
    return layoutDirection() == Qt::RightToLeft ? g.plot.right() - offset - g.slot : g.plot.left() + offset;
}

QRectF Bar::barRectIn(const Geometry& g, int index) const
{
    const double x = slotStart(g, index);
    if (x + g.slot < g.plot.left() || x > g.plot.right())
        return QRectF();
    const double value = m_bars[size_t(index)].value;
    const double barWidth = std::max(2.0, g.slot * 0.6);
    const double top = g.yOf(std::max(0.0, value));
    const double bottom = g.yOf(std::min(0.0, value));
    // Bars stay inside the plot: one half out of the window shows its part inside.
    const QRectF barClip(g.plot.left(), 0, g.plot.width(), height());
    return QRectF(x + (g.slot - barWidth) / 2, top, barWidth, std::max(0.5, bottom - top)).intersected(barClip);
}

QRect Bar::barRect(int index) const
{
    if (index < 0 || index >= int(m_bars.size()))
        return QRect();
    const std::optional<Geometry> g = geometry();
    return g ? barRectIn(*g, index).toAlignedRect() : QRect();
}

void Bar::paintChart(QPainter& p)
{
    const std::optional<Geometry> laidOut = geometry();
    if (!laidOut)
        return;
    const Geometry& g = *laidOut;
    const QRectF& plot = g.plot;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    p.setFont(labelFont());
    const QFontMetricsF fm(p.font());

    // Measure axis: labels and dashed grid lines.
    QPen grid(axisColor, 1, Qt::CustomDashLine);
    grid.setDashPattern({4, 4});
    for (double t : g.ticks) {
        const double y = g.yOf(t);
        p.setPen(grid);
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(labelColor);
        const QString label = AmountText::format(t);
        const QRectF box = rtl ? QRectF(plot.right() + 4, y - fm.height() / 2, g.tickWidth, fm.height())
                               : QRectF(plot.left() - g.tickWidth - 4, y - fm.height() / 2, g.tickWidth, fm.height());
        p.drawText(box, (rtl ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute | Qt::AlignVCenter, label);
    }
    p.setPen(QPen(axisColor, 1));
    p.drawLine(QPointF(plot.left(), g.yOf(0)), QPointF(plot.right(), g.yOf(0)));

    for (int i = 0; i < int(m_bars.size()); ++i) {
        const QRectF bar = barRectIn(g, i);
        if (!bar.isNull())
            p.fillRect(bar, barChartColor);
    }
    if (toolkit::FocusRing::shows(this))
        paintCurrentMark(p, g);

    // A tilted label reaches back past the plot's start (under the measure axis) and may use the
    // whole width there, or its first characters are cut.
    p.save();
    for (int i = 0; i < int(m_bars.size()); ++i) {
        if (barRectIn(g, i).isNull())
            continue;

        // Category tick and label, only for a bar whose middle is in view: the bar just past the
        // window's end would show half a label at the chart's edge.
        const double x = slotStart(g, i);
        const double slot = g.slot;
        const double cx = x + slot / 2;
        if (cx < plot.left() - 0.5 || cx > plot.right() + 0.5)
            continue;
        p.setPen(QPen(axisColor, 1));
        p.drawLine(QPointF(cx, plot.bottom()), QPointF(cx, plot.bottom() + 4));
        p.setPen(labelColor);
        const QString& label = m_bars[i].label;
        if (labelsRotated()) {
            p.save();
            p.translate(cx, plot.bottom() + 6);
            // The label ends under its bar and runs down and away from it.
            p.rotate(rtl ? 45 : -45);
            const double w = fm.horizontalAdvance(label);
            const QRectF box = rtl ? QRectF(0, 0, w, fm.height()) : QRectF(-w, 0, w, fm.height());
            p.drawText(box, Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignLeft : Qt::AlignRight), label);
            p.restore();
        } else {
            p.drawText(QRectF(x, plot.bottom() + 5, slot, fm.height()), Qt::AlignHCenter | Qt::AlignTop, label);
        }
    }
    p.restore();
}

void Bar::paintCurrentMark(QPainter& p, const Geometry& g)
{
    if (currentBar() < 0)
        return;
    const QRectF bar = barRectIn(g, m_current);
    if (bar.isNull())
        return;
    using toolkit::FocusRing;
    const double w = FocusRing::width;
    const QColor ground = FocusRing::backgroundOf(this);
    // The ring stands a ring's width off the bar. Where bars stand close it crosses the ones
    // beside it, in their own colour: a band of the ground on either side of it keeps it apart.
    const QRectF ring = bar.adjusted(-2 * w, -2 * w, 2 * w, 2 * w);
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ground, w));
    p.drawRect(bar.adjusted(-w / 2, -w / 2, w / 2, w / 2));
    p.drawRoundedRect(ring.adjusted(-w / 2, -w / 2, w / 2, w / 2), FocusRing::radius + w, FocusRing::radius + w);
    p.restore();
    FocusRing::paint(p, ring, ground);
}

void Bar::mousePressEvent(QMouseEvent* event)
{
    m_dragFrom = event->position();
    m_dragStartFirst = m_first;
}

void Bar::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragFrom || m_bars.empty() || width() <= 0)
        return;
    const double slot = plotRect().width() / std::max(1.0, m_visible);
    double moved = (event->position().x() - m_dragFrom->x()) / std::max(1.0, slot);
    if (layoutDirection() == Qt::RightToLeft)
        moved = -moved;
    m_first = m_dragStartFirst - moved;
    clampViewport();
    update();
}

void Bar::mouseReleaseEvent(QMouseEvent*)
{
    m_dragFrom.reset();
}

void Bar::wheelEvent(QWheelEvent* event)
{
    // The chart sits in a scrolling page: the plain wheel scrolls the page (the event goes on to
    // it), Ctrl with the wheel zooms, a sideways wheel pans the bars.
    const QPoint delta = event->angleDelta();
    const bool sideways = delta.x() != 0 && std::abs(delta.x()) > std::abs(delta.y());
    if (event->modifiers().testFlag(Qt::ControlModifier) && !sideways && delta.y() != 0) {
        zoomBy(delta.y() > 0 ? 0.8 : 1.25);
        event->accept();
    } else if (sideways && !m_bars.empty()) {
        panBy(-delta.x() / 120.0);
        event->accept();
    } else {
        event->ignore();
    }
}

void Bar::keyPressEvent(QKeyEvent* event)
{
    // The bars run from the leading edge: the arrow towards it goes to the bar before, as drawn.
    const int back = layoutDirection() == Qt::RightToLeft ? 1 : -1;
    switch (event->key()) {
    case Qt::Key_Left:
        moveCurrent(m_current + back);
        break;
    case Qt::Key_Right:
        moveCurrent(m_current - back);
        break;
    case Qt::Key_Home:
        moveCurrent(0);
        break;
    case Qt::Key_End:
        moveCurrent(int(m_bars.size()) - 1);
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The arrows stay in the chart, with or without bars: only Tab leaves it.
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoomBy(0.8);
        bringCurrentIntoView();
        break;
    case Qt::Key_Minus:
        zoomBy(1.25);
        bringCurrentIntoView();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void Bar::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Reached by Tab, the chart shows the bar the keys come back to; a click leaves the window
    // where the pointer found it.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        bringCurrentIntoView();
    update();
    if (!m_bars.empty())
        toolkit::reportCurrentItem(this, m_current);
}

void Bar::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void Bar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        update();
    QWidget::changeEvent(event);
}
