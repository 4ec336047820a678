/*
 * Answers the layout handler's questions about a Win32 window straight from the system, without
 * caching, and applies the bounds it decides on.
 */
#include "Win32LayoutWindow.h"

WindowMetrics::Size Win32LayoutWindow::outerSizeForClient(WindowMetrics::Size client, unsigned dpi) const
{
    // The frame grows outwards from 0,0, so left and top turn negative; only the differences give
    // the outer size. FALSE says the window has no menu bar.
    RECT frame {0, 0, client.width, client.height};
    const DWORD style = DWORD(GetWindowLongPtrW(m_window, GWL_STYLE));
    const DWORD exStyle = DWORD(GetWindowLongPtrW(m_window, GWL_EXSTYLE));
    AdjustWindowRectExForDpi(&frame, style, FALSE, exStyle, dpi);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

std::optional<WindowMetrics::Rect> Win32LayoutWindow::workArea() const
{
    MONITORINFO info {};
    info.cbSize = sizeof info;  // 40 bytes
    if (!GetMonitorInfoW(MonitorFromWindow(m_window, MONITOR_DEFAULTTONEAREST), &info))
        return std::nullopt;
    const RECT& work = info.rcWork;
    // On a monitor left of the primary one, edges -1920 and 0 give left -1920 and width 1920.
    return WindowMetrics::Rect {work.left, work.top, work.right - work.left, work.bottom - work.top};
}

void Win32LayoutWindow::setOuterBounds(const WindowMetrics::Rect& bounds)
{
    SetWindowPos(m_window, nullptr, bounds.left, bounds.top, bounds.width, bounds.height, SWP_NOZORDER | SWP_NOACTIVATE);
}
