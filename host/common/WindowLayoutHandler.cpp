/*
 * Carries out one layout request: it checks the method and the layout name before touching the
 * window, then goes from DPI to client size, outer size and centred bounds. Each early exit
 * answers before it returns.
 */
#include "WindowLayoutHandler.h"

void WindowLayoutHandler(LayoutWindow& window, const velmora::engine::MethodCall& call,
                         velmora::engine::MethodResult& result)
{
    if (call.method != "setLayout") {
        result.notImplemented();
        return;
    }
    const auto* layout = call.argument.get<std::string>();
    if (!layout || (*layout != "authentication" && *layout != "portrait")) {
        result.error("invalid_layout", "Unsupported window layout");
        return;
    }
    // With no native window there is nothing to resize, and the caller still gets success; an
    // unreadable work area below is treated the same way.
    if (!window.hasNativeWindow()) {
        result.success();
        return;
    }
    const unsigned dpi = window.dpi();
    const WindowMetrics::Size client = WindowMetrics::layoutClientSize(*layout == "portrait", dpi);
    const WindowMetrics::Size outer = window.outerSizeForClient(client, dpi);
    const auto workArea = window.workArea();
    if (!workArea) {
        result.success();
        return;
    }
    window.setOuterBounds(WindowMetrics::centreInWorkArea(outer, *workArea));
    result.success();
}
