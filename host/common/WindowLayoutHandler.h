#pragma once

#include "MethodChannel.h"
#include "WindowMetrics.h"

#include <optional>

// What the layout handler needs of the window; each platform's host window provides it.
class LayoutWindow {
public:
    virtual ~LayoutWindow() = default;
    virtual bool hasNativeWindow() const = 0;
    virtual unsigned dpi() const = 0;
    // The outer size of a window with this client size, frame included, at `dpi`.
    virtual WindowMetrics::Size outerSizeForClient(WindowMetrics::Size client, unsigned dpi) const = 0;
    // The work area of the monitor nearest to the window, or none when it cannot be read.
    virtual std::optional<WindowMetrics::Rect> workArea() const = 0;
    // Moves and sizes the outer window, without raising or activating it.
    virtual void setOuterBounds(const WindowMetrics::Rect& bounds) = 0;
};

// The host side of the channel "quilmar/velmora_window": "setLayout" with "authentication" or
// "portrait" resizes the window to the layout's client size at its DPI and centres it in the work
// area; any other method answers not implemented. Answers exactly once; keeps no state, so the
// same layout twice re-centres twice.
void WindowLayoutHandler(LayoutWindow& window, const velmora::engine::MethodCall& call,
                         velmora::engine::MethodResult& result);

inline constexpr const char* kWindowChannelName = "quilmar/velmora_window";
