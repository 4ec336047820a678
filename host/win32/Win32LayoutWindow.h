/*
 * Adapts a window handle to the LayoutWindow interface, so the layout handler needs no Win32 calls
 * of its own. The handle is borrowed: this class neither creates nor destroys the window.
 */
#pragma once

#include "WindowLayoutHandler.h"

#include <windows.h>

// The layout handler's view of a Win32 top-level window.
class Win32LayoutWindow : public LayoutWindow {
public:
    explicit Win32LayoutWindow(HWND window) : m_window(window) {}

    bool hasNativeWindow() const override { return m_window != nullptr; }
    unsigned dpi() const override { return GetDpiForWindow(m_window); }
    WindowMetrics::Size outerSizeForClient(WindowMetrics::Size client, unsigned dpi) const override;
    std::optional<WindowMetrics::Rect> workArea() const override;
    void setOuterBounds(const WindowMetrics::Rect& bounds) override;

private:
    HWND m_window;
};
