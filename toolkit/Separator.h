#pragma once

#include <QColor>
#include <QWidget>

namespace toolkit {

// A thin solid line between parts of a screen, horizontal (full width) or vertical (full height).
class Separator : public QWidget {
    Q_OBJECT
public:
    explicit Separator(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);

    void setColor(const QColor& color);
    // Line thickness in pixels (1 by default).
    void setThickness(int thickness);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyPolicy();

    Qt::Orientation m_orientation;
    QColor m_color;
    int m_thickness = 1;
};

}  // namespace toolkit
