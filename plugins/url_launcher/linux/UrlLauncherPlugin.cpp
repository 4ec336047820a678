// Opens a web or mail address with the user's default handler. Only http, https and mailto
// addresses are opened: anything else (files, custom schemes) could start a local program.
#include "velmora_url_launcher.h"

#include "PluginChannel.h"

#include <QDesktopServices>
#include <QUrl>

extern "C" void velmora_url_launcher_register(VelmoraPluginRegistrarRef registrar)
{
    openPluginChannel(registrar, "quilmar/url_launcher",
                      [](const velmora::engine::MethodCall& call, std::unique_ptr<velmora::engine::MethodResult> result) {
                          if (call.method != "launch") {
                              result->notImplemented();
                              return;
                          }
                          const auto* text = call.argument.get<std::string>();
                          const QUrl url = text ? QUrl(QString::fromStdString(*text), QUrl::StrictMode) : QUrl();
                          const QString scheme = url.scheme().toLower();
                          if (!url.isValid() || (scheme != "http" && scheme != "https" && scheme != "mailto")) {
                              result->error("invalid_url", "Only http, https and mailto addresses can be opened");
                              return;
                          }
                          result->success(QDesktopServices::openUrl(url));
                      });
}
