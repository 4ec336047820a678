// Stands in for the application library under the Win32 test engine: like the application on its
// first route, it asks the host for the "authentication" layout as soon as it starts, unless
// VELMORA_TEST_APP_QUIET is set (to see the window as it was created).
#include "MethodChannel.h"

#include <cstdlib>

extern "C" __declspec(dllexport) void velmora_app_main(void*, VelmoraMessengerRef messenger, int, const char* const*)
{
    if (std::getenv("VELMORA_TEST_APP_QUIET"))
        return;
    static velmora::engine::MethodChannel channel(messenger, "quilmar/velmora_window");
    channel.invokeMethod("setLayout", "authentication");
}
