#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace toolkit {

// A circular progress indicator: a turning arc that grows and shrinks (indeterminate), or an arc
// whose length shows a fraction (determinate, e.g. how far a pull-to-refresh has been pulled).
// It animates only while visible.
class Spinner : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(QWidget* parent = nullptr);

    void setColor(const QColor& color);
    QColor color() const { return m_color; }
    // Pen width in pixels (4 by default).
    void setStrokeWidth(qreal width);
    // Outer diameter in pixels (36 by default); the widget keeps a square of that size.
    void setDiameter(int diameter);
    int diameter() const { return m_diameter; }

    // A value in [0, 1] makes the indicator determinate; a negative value makes it turn again.
    void setProgress(qreal progress);
    qreal progress() const { return m_progress; }
    bool isAnimating() const { return m_timer.isActive(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updateTimer();

    QColor m_color;
    qreal m_stroke = 4;
    int m_diameter = 36;
    qreal m_progress = -1;
    QTimer m_timer;
    QElapsedTimer m_clock;
};

}  // namespace toolkit
