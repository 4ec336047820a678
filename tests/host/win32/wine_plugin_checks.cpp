// Checks of the Windows plug-ins, run under Wine on the Win32 test engine's messenger: secure
// storage round-trips through the system's data protection, the URL launcher refuses every scheme
// but web and mail, permissions are granted, and the file dialogs answer on their channel. Prints
// one line per check and exits with the number of failed checks.
#include "MethodChannel.h"
#include "MethodReplies.h"
#include "WineCheck.h"
#include "velmora_file_dialogs.h"
#include "velmora_permissions.h"
#include "velmora_secure_storage.h"
#include "velmora_url_launcher.h"

#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>

using namespace velmora::engine;
using namespace methodtest;

namespace {

// Watches the caller's variable, which the reply handler fills while messages are dispatched here;
// without this loop the answer could not arrive. On a timeout it just returns and reply stays
// empty.
void pumpUntil(const std::optional<MethodReply>& reply, DWORD milliseconds)
{
    const DWORD end = GetTickCount() + milliseconds;
    while (!reply && GetTickCount() < end) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(5);
    }
}

// One round trip on a channel made for this call alone. The result is empty if no answer comes
// within 10 s; without an argument a default value is sent.
std::optional<MethodReply> call(VelmoraMessengerRef messenger, const char* channel, const std::string& method,
                                const EncodableValue& argument = {})
{
    MethodChannel app(messenger, channel);
    std::optional<MethodReply> reply;
    app.invokeMethod(method, argument, [&reply](const MethodReply& r) { reply = r; });
    pumpUntil(reply, 10000);
    return reply;
}

}  // namespace

int main()
{
    SetEnvironmentVariableW(L"VELMORA_TEST_APP_QUIET", L"1");
    VelmoraEngineProject project {};
    project.app_library_path = "data\\app.so";
    VelmoraViewControllerRef controller = velmora_view_controller_create(400, 300, &project);
    check(controller != nullptr, "the test engine starts");
    // Everything below needs the engine, so the program stops here and reports the one check that
    // failed.
    if (!controller)
        return 1;
    VelmoraEngineRef engine = velmora_view_controller_get_engine(controller);
    velmora_file_dialogs_register(velmora_engine_get_plugin_registrar(engine, "file_dialogs"));
    velmora_secure_storage_register(velmora_engine_get_plugin_registrar(engine, "secure_storage"));
    velmora_permissions_register(velmora_engine_get_plugin_registrar(engine, "permissions"));
    velmora_url_launcher_register(velmora_engine_get_plugin_registrar(engine, "url_launcher"));
    // Asking twice under the same name must give the same registrar, not a new one for each call.
    check(velmora_engine_get_plugin_registrar(engine, "url_launcher") == velmora_engine_get_plugin_registrar(engine, "url_launcher"),
          "one registrar per plug-in name");
    VelmoraMessengerRef messenger = velmora_engine_get_messenger(engine);

    const char* store = "quilmar/secure_storage";
    // The process id keeps the entry apart from one that another run of these checks writes at the
    // same time or left behind.
    const std::string key = "velmora-check-" + std::to_string(GetCurrentProcessId());
    // The text holds a two-byte and a three-byte UTF-8 character, so the round trip would show a
    // loss of anything beyond ASCII.
    check(isSuccess(call(messenger, store, "write", map({{"key", key}, {"value", "t\xc3\xb6k\xe2\x82\xac" "n 1"}})), {}),
          "secure storage: write answers success");
    check(isSuccess(call(messenger, store, "read", map({{"key", key}})), "t\xc3\xb6k\xe2\x82\xac" "n 1"),
          "secure storage: read gives the written text back");
    check(isSuccess(call(messenger, store, "delete", map({{"key", key}})), {}), "secure storage: delete answers success");
    // A missing key is not an error: the answer is a success that holds null.
    check(isSuccess(call(messenger, store, "read", map({{"key", key}})), {}), "secure storage: a deleted key reads null");
    check(isError(call(messenger, store, "write", map({{"key", key}})), "invalid_arguments"),
          "secure storage: write without a value is refused");

    const char* launcher = "quilmar/url_launcher";
    for (const char* address : {"file:///C:/Windows/notepad.exe", "javascript:alert(1)", "ftp://example.com/a",
                                "calc.exe", "https://exa mple.com", ""}) {
        check(isError(call(messenger, launcher, "launch", address), "invalid_url"),
              (std::string("url launcher refuses \"") + address + "\"").c_str());
    }
    // An argument of the wrong type gets the same error code as a bad address.
    check(isError(call(messenger, launcher, "launch", EncodableValue(5)), "invalid_url"), "url launcher refuses a non-text");

    // Both methods must answer 1 for the same permission number, so a request gives the same
    // result as a mere check.
    for (const char* method : {"check", "request"})
        check(isSuccess(call(messenger, "quilmar/permissions", method, EncodableValue(3)), 1),
              (std::string("permissions: ") + method + " answers granted").c_str());

    check(isNotImplemented(call(messenger, "quilmar/file_dialogs", "saveFile")), "file dialogs answer an unknown method on their channel");

    // Comes after the last call, since the engine and the messenger were obtained from this
    // controller.
    velmora_view_controller_destroy(controller);
    return checksDone();
}
