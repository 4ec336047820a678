#pragma once

#include <QObject>
#include <QSize>
#include <QSizeF>

namespace toolkit {

// Scales design units to the window: sizes given as widths and font sizes by the width factor,
// heights by the height factor. The design size is chosen by the application on every resize.
// The system's text scaling plays no part: font sizes are set in pixels.
class ScreenAdapter : public QObject {
    Q_OBJECT
public:
    static ScreenAdapter& instance();

    void update(const QSizeF& designSize, const QSizeF& windowSize);
    QSizeF designSize() const { return m_design; }
    QSizeF windowSize() const { return m_window; }
    double widthFactor() const;
    double heightFactor() const;

    double w(double designUnits) const { return designUnits * widthFactor(); }
    double h(double designUnits) const { return designUnits * heightFactor(); }
    double sp(double designFontSize) const { return designFontSize * widthFactor(); }

signals:
    void changed();

private:
    QSizeF m_design {375, 812};
    QSizeF m_window {375, 812};
};

// Short forms used by views.
inline double sw(double v) { return ScreenAdapter::instance().w(v); }
inline double sh(double v) { return ScreenAdapter::instance().h(v); }
inline double scaledFontSize(double v) { return ScreenAdapter::instance().sp(v); }
inline int scaledWidth(double v) { return qRound(sw(v)); }
inline int scaledHeight(double v) { return qRound(sh(v)); }

}  // namespace toolkit
