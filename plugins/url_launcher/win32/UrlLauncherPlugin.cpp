// Opens a web or mail address with the user's default handler. Only http, https and mailto
// addresses are opened: anything else (files, custom schemes) could start a local program.
#include "velmora_url_launcher.h"

#include "PluginChannel.h"
#include "Utf8Wide.h"

#include <shellapi.h>

#include <algorithm>
#include <cctype>

namespace {

bool isWebOrMailAddress(const std::string& url)
{
    const auto colon = url.find(':');
    if (colon == std::string::npos)
        return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const bool web = (scheme == "http" || scheme == "https") && url.compare(colon, 3, "://") == 0 && url.size() > colon + 3;
    const bool mail = scheme == "mailto" && url.size() > colon + 1;
    // Blanks and control characters have no place in an address handed to the shell.
    const bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
    return (web || mail) && clean;
}

}  // namespace

extern "C" void velmora_url_launcher_register(VelmoraPluginRegistrarRef registrar)
{
    openPluginChannel(registrar, "quilmar/url_launcher",
                      [](const velmora::engine::MethodCall& call, std::unique_ptr<velmora::engine::MethodResult> result) {
                          if (call.method != "launch") {
                              result->notImplemented();
                              return;
                          }
                          const auto* url = call.argument.get<std::string>();
                          const std::wstring wide = url ? utf8ToWide(*url) : std::wstring();
                          if (!url || wide.empty() || !isWebOrMailAddress(*url)) {
                              result->error("invalid_url", "Only http, https and mailto addresses can be opened");
                              return;
                          }
                          const auto code = reinterpret_cast<INT_PTR>(
                              ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
                          result->success(code > 32);
                      });
}
