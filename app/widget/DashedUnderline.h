#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

// A grey dashed line along the bottom of a box: dashes of `dashWidth` with `dashGap` between,
// the last one may reach past the right edge.
void paintDashedUnderline(QPainter& painter, const QSizeF& box, double dashWidth, double dashGap,
                          const QColor& color = QColor::fromRgba(0xFF7A7A7A));

class DashedUnderline : public QWidget {
    Q_OBJECT
public:
    DashedUnderline(double dashWidth, double dashGap, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double m_dashWidth;
    double m_dashGap;
};
