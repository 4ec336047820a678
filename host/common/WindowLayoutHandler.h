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
// area. Answers exactly once; keeps no state, so the same layout twice re-centres twice.
void WindowLayoutHandler(LayoutWindow& window, const velmora::engine::MethodCall& call,
                         velmora::engine::MethodResult& result);

inline constexpr const char* kWindowChannelName = "quilmar/velmora_window";
// Before the window closes the host calls "mayClose" on this channel of the application: true (or
// no answer: an application that does not serve it) closes at once; false keeps the window, and
// the application asks the user, then calls "close" on the window-layout channel to close after
// all.
inline constexpr const char* kWindowCloseChannelName = "quilmar/velmora_window_close";
inline constexpr const char* kMayCloseMethod = "mayClose";
inline constexpr const char* kCloseMethod = "close";
// An application that has not answered "mayClose" within this time is taken as not serving it
// (stuck or gone): the window closes, so that a close never hangs on an answer that never comes.
inline constexpr int kMayCloseAnswerLimitMs = 3000;
