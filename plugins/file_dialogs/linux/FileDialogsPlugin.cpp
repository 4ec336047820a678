// The system's file-open dialog. "openFiles" takes {"title", "filter"} (both optional; the filter
// in the form "Images (*.png *.jpg)") and answers the chosen paths, an empty list when cancelled.
#include "velmora_file_dialogs.h"

#include "PluginChannel.h"

#include <QFileDialog>

using velmora::engine::EncodableList;

// Captures the view by value, so the handler can outlive this function. Each "openFiles" call
// shows the dialog and answers within the same call, once the dialog has closed.
extern "C" void velmora_file_dialogs_register(VelmoraPluginRegistrarRef registrar)
{
    VelmoraViewRef view = velmora_plugin_registrar_get_view(registrar);
    openPluginChannel(registrar, "quilmar/file_dialogs",
                      [view](const velmora::engine::MethodCall& call, std::unique_ptr<velmora::engine::MethodResult> result) {
                          if (call.method != "openFiles") {
                              result->notImplemented();
                              return;
                          }
                          // Either pointer is null when its argument is absent or not text; the
                          // dialog then gets an empty string and uses its defaults.
                          const auto* title = textArgument(call.argument, "title");
                          const auto* filter = textArgument(call.argument, "filter");
                          // The engine's native window is used as a QWidget here, which makes the
                          // dialog modal to it.
                          auto* parent = static_cast<QWidget*>(velmora_view_get_native_window(view));
                          // Blocks in a nested event loop until the user finishes. Qt reads the
                          // "Images (*.png *.jpg)" form directly, so the filter needs no
                          // conversion.
                          const QStringList files = QFileDialog::getOpenFileNames(
                              parent, title ? QString::fromStdString(*title) : QString(), QString(),
                              filter ? QString::fromStdString(*filter) : QString());
                          EncodableList paths;
                          // toStdString gives UTF-8; after a cancel the list is empty and the loop
                          // adds nothing.
                          for (const QString& file : files)
                              paths.emplace_back(file.toStdString());
                          result->success(std::move(paths));
                      });
}
