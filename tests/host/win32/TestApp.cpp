// Stands in for the application library under the Win32 test engine: like the application on its
// first route, it asks the host for the "authentication" layout as soon as it starts, unless
// VELMORA_TEST_APP_QUIET is set (to see the window as it was created). With
// VELMORA_TEST_APP_HOLDS_ENTRIES set it holds typed entries: it refuses the first close (and
// titles the window "Entries kept" to say it answered), and on the second it refuses again and
// then asks the host to close, as the user's "leave" does.
#include "MethodChannel.h"

#include <windows.h>

#include <cstdlib>
#include <memory>

extern "C" __declspec(dllexport) void velmora_app_main(void* view, VelmoraMessengerRef messenger, int, const char* const*)
{
    if (std::getenv("VELMORA_TEST_APP_QUIET"))
        return;
    static velmora::engine::MethodChannel channel(messenger, "quilmar/velmora_window");
    channel.invokeMethod("setLayout", "authentication");
    if (!std::getenv("VELMORA_TEST_APP_HOLDS_ENTRIES"))
        return;
    static velmora::engine::MethodChannel closeChannel(messenger, "quilmar/velmora_window_close");
    closeChannel.setMethodCallHandler(
        [view](const velmora::engine::MethodCall& call, std::unique_ptr<velmora::engine::MethodResult> result) {
            static int asked = 0;
            if (call.method != "mayClose") {
                result->notImplemented();
                return;
            }
            result->success(velmora::engine::EncodableValue(false));
            if (++asked == 1)
                SetWindowTextW(GetAncestor(static_cast<HWND>(view), GA_ROOT), L"Entries kept");
            else
                channel.invokeMethod("close", velmora::engine::EncodableValue());
        });
}
