// The system's file-open dialog. "openFiles" takes {"title", "filter"} (both optional; the filter
// as "Images (*.png *.jpg)") and answers the chosen paths, an empty list when cancelled.
#include "velmora_file_dialogs.h"

#include "PluginChannel.h"
#include "Utf8Wide.h"

#include <commdlg.h>

#include <vector>

using velmora::engine::EncodableList;

namespace {

// "Images (*.png *.jpg)" becomes the dialog's pair list "Images\0*.png;*.jpg\0\0".
std::wstring filterPairs(const std::wstring& filter)
{
    const auto open = filter.find(L'(');
    const auto close = filter.rfind(L')');
    // In "Images (*.png *.jpg)" the brackets are at 7 and 19, so 11 characters from position 8 are
    // taken. Without an opening bracket the whole text serves as the pattern; without a closing
    // one, everything after the opening bracket does.
    std::wstring patterns = (open != std::wstring::npos && close > open) ? filter.substr(open + 1, close - open - 1) : filter;
    // The dialog separates the patterns of one entry with semicolons.
    for (auto& c : patterns) {
        if (c == L' ')
            c = L';';
    }
    // The label is the whole filter text, bracketed patterns included.
    std::wstring out = filter;
    out.push_back(L'\0');
    out += patterns;
    out.push_back(L'\0');
    // The first zero ends the pattern, the second ends the list; without it the dialog would read
    // on past the pair.
    out.push_back(L'\0');
    return out;
}

}  // namespace

// Captures the view by value for later calls. "openFiles" converts its texts to UTF-16, runs the
// modal dialog, splits the returned buffer and answers with UTF-8 paths before the handler
// returns.
extern "C" void velmora_file_dialogs_register(VelmoraPluginRegistrarRef registrar)
{
    VelmoraViewRef view = velmora_plugin_registrar_get_view(registrar);
    openPluginChannel(registrar, "quilmar/file_dialogs",
                      [view](const velmora::engine::MethodCall& call, std::unique_ptr<velmora::engine::MethodResult> result) {
                          if (call.method != "openFiles") {
                              result->notImplemented();
                              return;
                          }
                          const auto* title = textArgument(call.argument, "title");
                          const auto* filter = textArgument(call.argument, "filter");
                          // The dialog structure keeps bare pointers into both strings, so they
                          // are named locals that live until the dialog has closed.
                          const std::wstring wideTitle = title ? utf8ToWide(*title) : std::wstring();
                          const std::wstring pairs = filter ? filterPairs(utf8ToWide(*filter)) : std::wstring();
                          // One buffer receives the entire selection, so its size limits the
                          // folder and all names together. Its leading zero also means that no
                          // file name is preselected.
                          std::vector<wchar_t> buffer(65536, L'\0');
                          OPENFILENAMEW dialog {};
                          dialog.lStructSize = sizeof dialog;
                          // The view's window can be a child; the owner should be the top-level
                          // window, so that the whole application window is disabled while the
                          // dialog is open.
                          dialog.hwndOwner = GetAncestor(static_cast<HWND>(velmora_view_get_native_window(view)), GA_ROOT);
                          dialog.lpstrFilter = pairs.empty() ? nullptr : pairs.c_str();
                          dialog.lpstrFile = buffer.data();
                          dialog.nMaxFile = DWORD(buffer.size());
                          dialog.lpstrTitle = wideTitle.empty() ? nullptr : wideTitle.c_str();
                          // With multiple selection, OFN_EXPLORER gives the zero-separated result
                          // that the loop below splits; the older style separates names with
                          // spaces.
                          dialog.Flags = OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
                          EncodableList paths;
                          if (GetOpenFileNameW(&dialog)) {
                              // One path, or the folder followed by the file names, each ending in a zero.
                              std::vector<std::wstring> parts;
                              // Stops at the empty string that ends the list. "C:\pics", "a.png"
                              // and "b.jpg" give three parts, and so two paths.
                              for (const wchar_t* p = buffer.data(); *p; p += wcslen(p) + 1)
                                  parts.emplace_back(p);
                              // A single part is already a full path, and the loop below, starting
                              // at 1, then adds nothing.
                              if (parts.size() == 1)
                                  paths.emplace_back(wideToUtf8(parts.front()));
                              for (std::size_t i = 1; i < parts.size(); ++i)
                                  paths.emplace_back(wideToUtf8(parts.front() + L"\\" + parts[i]));
                          }
                          // Reached after a cancel as well, so the caller still gets its answer.
                          result->success(std::move(paths));
                      });
}
