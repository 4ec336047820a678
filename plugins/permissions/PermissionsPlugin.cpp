// A desktop grants its programs the resources the application asks about (photos, files); the
// plug-in answers so, for every permission, on both platforms.
#include "velmora_permissions.h"

#include "PluginChannel.h"

namespace {
constexpr int kGranted = 1;
}

extern "C" void velmora_permissions_register(VelmoraPluginRegistrarRef registrar)
{
    openPluginChannel(registrar, "quilmar/permissions",
                      [](const velmora::engine::MethodCall& call, std::unique_ptr<velmora::engine::MethodResult> result) {
                          if (call.method == "check" || call.method == "request")
                              result->success(kGranted);
                          else
                              result->notImplemented();
                      });
}
