#pragma once

#include <QProxyStyle>

namespace toolkit {

// The application's one look of a scroll bar, on every scrolling area alike: a slim bar of
// 8 pixels without arrows or track, whose handle is a rounded grey bar (darker under the mouse
// or while dragged). Everything else is drawn by the base style (Fusion).
//
//     QApplication::setStyle(new toolkit::SlimScrollBarStyle);
class SlimScrollBarStyle : public QProxyStyle {
    Q_OBJECT
public:
    SlimScrollBarStyle();
    // One instance for the widgets that set it on themselves; it lives for the whole run.
    static SlimScrollBarStyle* instance();

    static constexpr int extent = 8;
    static constexpr int minimumHandle = 32;

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace toolkit
