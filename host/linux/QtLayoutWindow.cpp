/*
 * Translates between the layout handler's physical pixels and Qt's logical ones: sizes read from
 * the window are multiplied by the device pixel ratio, and bounds to apply are divided by it. The
 * methods use the window pointer unchecked, so hasNativeWindow must be true before they are
 * called.
 */
#include "QtLayoutWindow.h"

#include <QScreen>

#include <cmath>

unsigned QtLayoutWindow::dpi() const
{
    return unsigned(std::lround(WindowMetrics::kBaseDpi * m_window->devicePixelRatioF()));
}

QMargins QtLayoutWindow::frameMargins() const
{
    const QRect frame = m_window->frameGeometry();
    const QRect client = m_window->geometry();
    // QRect's right and bottom lie one short of the true edge in both rectangles, so the
    // differences come out exact.
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

WindowMetrics::Size QtLayoutWindow::outerSizeForClient(WindowMetrics::Size client, unsigned dpi) const
{
    const QMargins m = frameMargins();
    const double scale = dpi / double(WindowMetrics::kBaseDpi);
    // With side and bottom borders of 1, a title bar of 30 and scale 2, a client of 800 x 600
    // gives 804 x 662.
    return {client.width + int(std::lround((m.left() + m.right()) * scale)),
            client.height + int(std::lround((m.top() + m.bottom()) * scale))};
}

std::optional<WindowMetrics::Rect> QtLayoutWindow::workArea() const
{
    const QScreen* screen = m_window->screen();
    if (!screen)
        return std::nullopt;
    const QRect area = screen->availableGeometry();
    const double ratio = m_window->devicePixelRatioF();
    return WindowMetrics::Rect {int(std::lround(area.x() * ratio)), int(std::lround(area.y() * ratio)),
                                int(std::lround(area.width() * ratio)), int(std::lround(area.height() * ratio))};
}

void QtLayoutWindow::setOuterBounds(const WindowMetrics::Rect& bounds)
{
    const double ratio = m_window->devicePixelRatioF();
    const QMargins m = frameMargins();
    const int outerWidth = int(std::lround(bounds.width / ratio));
    const int outerHeight = int(std::lround(bounds.height / ratio));
    // resize takes the client size, so the frame comes off after the division: 804 x 662 at ratio
    // 2 is 402 x 331, less 2 and 31, which leaves 400 x 300.
    m_window->resize(outerWidth - m.left() - m.right(), outerHeight - m.top() - m.bottom());
    // A top-level widget's position is that of its frame.
    m_window->move(int(std::lround(bounds.left / ratio)), int(std::lround(bounds.top / ratio)));
    m_applied = true;
}
