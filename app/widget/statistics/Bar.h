#pragma once

#include "toolkit/Json.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

class QPainter;

#include <optional>
#include <vector>

// One bar of the statistics chart: a bucket's label and its net sales.
struct BarSales {
    QString label;
    double value = 0;
    bool operator==(const BarSales&) const = default;
};

// The bar chart of statistics buckets (sales and tip overviews): vertical bars over text
// categories, a measure axis with dashed grid lines, and a sliding window over the categories
// that a drag or a sideways wheel pans and Ctrl with the wheel (or + and -) zooms; the plain
// wheel scrolls the page around the chart. Past two bars the labels turn by 45°.
// With the keyboard on it, Left and Right (as laid out on screen), Home and End move a current bar
// that is ringed and read by screen readers; the window slides to bring it into sight. Mirrors in
// right-to-left layouts.
class Bar : public QWidget {
    Q_OBJECT
public:
    static inline const QColor barChartColor = QColor(0x24, 0x45, 0x9D, 0xFF);

    explicit Bar(QWidget* parent = nullptr);

    // `saleList`: the summary's bucket rows; `groupDate`: "HOURS", "DAY", "WEEK" or "MONTH".
    // New bars put the keys on the first; the same bars again leave them on their bar.
    void setData(const Json& saleList, const QString& groupDate);

    // The bars a bucket size takes from the rows; none for an unknown size.
    static std::vector<BarSales> bars(const Json& saleList, const QString& groupDate);
    static bool knownGroup(const QString& groupDate);
    // How many bars the first view shows (none: all of them).
    static std::optional<int> initialWindow(const Json& saleList, const QString& groupDate, int barCount);

    const std::vector<BarSales>& currentBars() const { return m_bars; }
    bool labelsRotated() const { return m_bars.size() > 2; }
    // The categories in view: first index and count.
    double viewportStart() const { return m_first; }
    double viewportSize() const { return m_visible; }
    bool isEmptyBox() const { return !m_known; }
    // The bar the keys are on (-1: no bars); kept while the keyboard goes elsewhere and back.
    int currentBar() const { return m_bars.empty() ? -1 : m_current; }

    // Measure-axis ticks for a value range: about five round steps covering it.
    static std::vector<double> ticks(double minValue, double maxValue, int desired = 5);

    QSize sizeHint() const override { return QSize(343, 200); }

    // Where bar `index` is drawn, in the widget's coordinates (its place for a screen reader);
    // empty while it lies out of the chart's window or the chart has no room to draw.
    QRect barRect(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Where the chart's parts lie at the widget's size: the plot, the measure axis's ticks and
    // the width of a category's slot.
    struct Geometry {
        QRectF plot;
        std::vector<double> ticks;
        double tickWidth = 0;
        double slot = 0;
        double yOf(double value) const;
    };
    QFont labelFont() const;
    std::optional<Geometry> geometry() const;
    double slotStart(const Geometry& g, int index) const;
    QRectF barRectIn(const Geometry& g, int index) const;
    void paintChart(QPainter& p);
    void paintCurrentMark(QPainter& p, const Geometry& g);
    void moveCurrent(int index);
    // Slides the window so the current bar shows whole, in the window's middle where it was out.
    void bringCurrentIntoView();
    void panBy(double categories);
    void zoomBy(double factor);
    void clampViewport();
    QRectF plotRect() const;

    std::vector<BarSales> m_bars;
    bool m_known = false;
    double m_first = 0;
    double m_visible = 0;
    int m_current = 0;
    double m_insetLeft = 12;
    double m_insetRight = 12;
    std::optional<QPointF> m_dragFrom;
    double m_dragStartFirst = 0;
};
