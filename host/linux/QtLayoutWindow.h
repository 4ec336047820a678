#pragma once

#include "WindowLayoutHandler.h"

#include <QPointer>
#include <QWidget>

// The layout handler's view of a Qt top-level window: physical pixels are logical ones times the
// screen's device pixel ratio, and the work area is the screen's available geometry.
class QtLayoutWindow : public LayoutWindow {
public:
    explicit QtLayoutWindow(QWidget* window) : m_window(window) {}

    bool hasNativeWindow() const override { return !m_window.isNull(); }
    unsigned dpi() const override;
    WindowMetrics::Size outerSizeForClient(WindowMetrics::Size client, unsigned dpi) const override;
    std::optional<WindowMetrics::Rect> workArea() const override;
    void setOuterBounds(const WindowMetrics::Rect& bounds) override;
    bool applied() const { return m_applied; }

private:
    QMargins frameMargins() const;

    QPointer<QWidget> m_window;
    bool m_applied = false;
};
