// Stands in for the application library under the Win32 test engine: like the application on its
// first route, it asks the host for the "authentication" layout as soon as it starts, unless
// VELMORA_TEST_APP_QUIET is set (to see the window as it was created). With
// VELMORA_TEST_APP_REFUSES_CLOSE set it would keep the window if the host asked before closing: it
// answers "mayClose" on "quilmar/velmora_window_close" with false. The host asks nothing.
#include "MethodChannel.h"

#include <cstdlib>
#include <memory>

extern "C" __declspec(dllexport) void velmora_app_main(void*, VelmoraMessengerRef messenger, int, const char* const*)
{
    if (std::getenv("VELMORA_TEST_APP_QUIET"))
        return;
    static velmora::engine::MethodChannel channel(messenger, "quilmar/velmora_window");
    channel.invokeMethod("setLayout", "authentication");
    if (!std::getenv("VELMORA_TEST_APP_REFUSES_CLOSE"))
        return;
    static velmora::engine::MethodChannel closeChannel(messenger, "quilmar/velmora_window_close");
    closeChannel.setMethodCallHandler(
        [](const velmora::engine::MethodCall& call, std::unique_ptr<velmora::engine::MethodResult> result) {
            if (call.method == "mayClose")
                result->success(velmora::engine::EncodableValue(false));
            else
                result->notImplemented();
        });
}
