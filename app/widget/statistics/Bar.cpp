#include "widget/statistics/Bar.h"

#include "constant/FontStyleConstant.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/FocusRing.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "utils/numbers/AmountText.h"

#include <QEvent>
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
    toolkit::setAccessibleItems(this, items);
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
    m_known = knownGroup(groupDate);
    m_bars = bars(saleList, groupDate);
    const int count = int(m_bars.size());
    const auto window = initialWindow(saleList, groupDate, count);
    m_first = 0;
    m_visible = std::max(1, window.value_or(count));
    const bool narrowInset = groupDate == QLatin1String("MONTH") && count >= 13;
    m_insetLeft = narrowInset ? 4 : 12;
    m_insetRight = narrowInset ? 0 : 12;
    update();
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

void Bar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.save();
    paintChart(p);
    p.restore();
    // Its keys pan and zoom: the ring tells a user of the keyboard that they go to the chart,
    // also while it has no bars to show.
    if (toolkit::FocusRing::shows(this))
        toolkit::FocusRing::paint(p, rect(), toolkit::FocusRing::backgroundOf(this));
}

void Bar::paintChart(QPainter& p)
{
    if (!m_known)
        return;
    // Positions are mirrored by hand below; alignments are taken as written.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QFont font = FontStyleConstant::font(400, std::max(toolkit::scaledFontSize(10), barLabelLeastPixelSize));
    p.setFont(font);
    const QFontMetricsF fm(font);

    double minV = 0, maxV = 0;
    for (const BarSales& b : m_bars) {
        minV = std::min(minV, b.value);
        maxV = std::max(maxV, b.value);
    }
    const std::vector<double> tickValues = ticks(minV, maxV);
    const double low = tickValues.front();
    const double high = tickValues.back();
    double tickWidth = 0;
    for (double t : tickValues)
        tickWidth = std::max(tickWidth, fm.horizontalAdvance(AmountText::format(t)));

    double labelDepth = fm.height() + 6;
    if (labelsRotated()) {
        double longest = 0;
        for (const BarSales& b : m_bars)
            longest = std::max(longest, fm.horizontalAdvance(b.label));
        labelDepth = std::min(height() * 0.45, (longest + fm.height()) * 0.7071 + 6);
    }
    const double insetStart = toolkit::sw(rtl ? m_insetRight : m_insetLeft);
    const double insetEnd = toolkit::sw(rtl ? m_insetLeft : m_insetRight);
    QRectF plot(insetStart + tickWidth + 6, fm.height() / 2 + 2, 0, 0);
    plot.setRight(width() - insetEnd - 2);
    plot.setBottom(height() - labelDepth);
    if (rtl)
        plot.moveLeft(width() - plot.right());
    if (plot.width() < 10 || plot.height() < 10)
        return;

    auto yOf = [&](double v) { return plot.bottom() - (v - low) / (high - low) * plot.height(); };

    // Measure axis: labels and dashed grid lines.
    QPen grid(axisColor, 1, Qt::CustomDashLine);
    grid.setDashPattern({4, 4});
    for (double t : tickValues) {
        const double y = yOf(t);
        p.setPen(grid);
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(labelColor);
        const QString label = AmountText::format(t);
        const QRectF box = rtl ? QRectF(plot.right() + 4, y - fm.height() / 2, tickWidth, fm.height())
                               : QRectF(plot.left() - tickWidth - 4, y - fm.height() / 2, tickWidth, fm.height());
        p.drawText(box, (rtl ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute | Qt::AlignVCenter, label);
    }
    p.setPen(QPen(axisColor, 1));
    p.drawLine(QPointF(plot.left(), yOf(0)), QPointF(plot.right(), yOf(0)));

    if (m_bars.empty())
        return;
    const double slot = plot.width() / m_visible;
    auto slotStart = [&](int i) {
        const double offset = (i - m_first) * slot;
        return rtl ? plot.right() - offset - slot : plot.left() + offset;
    };

    // Bars stay inside the plot; a tilted label reaches back past the plot's start (under the
    // measure axis) and may use the whole width there, or its first characters are cut.
    const QRectF barClip(plot.left(), 0, plot.width(), height());
    p.save();
    for (int i = 0; i < int(m_bars.size()); ++i) {
        const double x = slotStart(i);
        if (x + slot < plot.left() || x > plot.right())
            continue;
        const double barWidth = std::max(2.0, slot * 0.6);
        const double top = yOf(std::max(0.0, m_bars[i].value));
        const double bottom = yOf(std::min(0.0, m_bars[i].value));
        p.fillRect(QRectF(x + (slot - barWidth) / 2, top, barWidth, std::max(0.5, bottom - top)).intersected(barClip),
                   barChartColor);

        // Category tick and label, only for a bar whose middle is in view: the bar just past the
        // window's end would show half a label at the chart's edge.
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
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    switch (event->key()) {
    case Qt::Key_Left:
        panBy(rtl ? 1 : -1);
        break;
    case Qt::Key_Right:
        panBy(rtl ? -1 : 1);
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoomBy(0.8);
        break;
    case Qt::Key_Minus:
        zoomBy(1.25);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void Bar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        update();
    QWidget::changeEvent(event);
}
