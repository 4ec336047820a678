// Keeps texts under keys, each in its own file in the per-user data folder
// (%APPDATA%\com.quilmar\quilmar_zorv\secure_storage), encrypted with the system's per-user data
// protection: "read" {"key"} answers the text or null, "write" {"key", "value"} and
// "delete" {"key"} answer null. The file name is the key in hexadecimal, so no key can reach
// outside the folder.
#include "velmora_secure_storage.h"

#include "PluginChannel.h"
#include "Utf8Wide.h"

#include <dpapi.h>
#include <shlobj.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::wstring storeFolder()
{
    wchar_t* roaming = nullptr;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &roaming) != S_OK)
        return {};
    std::wstring folder = std::wstring(roaming) + L"\\com.quilmar\\quilmar_zorv\\secure_storage";
    CoTaskMemFree(roaming);
    SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
    return folder;
}

std::wstring fileForKey(const std::string& key)
{
    static const wchar_t digits[] = L"0123456789abcdef";
    std::wstring name;
    for (unsigned char c : key) {
        name.push_back(digits[c >> 4]);
        name.push_back(digits[c & 15]);
    }
    const std::wstring folder = storeFolder();
    return folder.empty() ? std::wstring() : folder + L"\\" + name + L".bin";
}

}  // namespace

extern "C" void velmora_secure_storage_register(VelmoraPluginRegistrarRef registrar)
{
    openPluginChannel(registrar, "quilmar/secure_storage",
                      [](const velmora::engine::MethodCall& call, std::unique_ptr<velmora::engine::MethodResult> result) {
                          const auto* key = textArgument(call.argument, "key");
                          const auto* value = textArgument(call.argument, "value");
                          const bool known = call.method == "read" || call.method == "write" || call.method == "delete";
                          if (!known) {
                              result->notImplemented();
                              return;
                          }
                          if (!key || key->empty() || (call.method == "write" && !value)) {
                              result->error("invalid_arguments", "A text key (and for write a text value) is needed");
                              return;
                          }
                          const std::wstring file = fileForKey(*key);
                          if (file.empty()) {
                              result->error("secure_storage_unavailable", "No per-user data folder");
                              return;
                          }
                          if (call.method == "delete") {
                              DeleteFileW(file.c_str());
                              result->success();
                          } else if (call.method == "write") {
                              DATA_BLOB plain {DWORD(value->size()), reinterpret_cast<BYTE*>(const_cast<char*>(value->data()))};
                              DATA_BLOB sealed {};
                              if (!CryptProtectData(&plain, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &sealed)) {
                                  result->error("secure_storage_unavailable", "Data protection failed");
                                  return;
                              }
                              std::ofstream out(std::filesystem::path(file), std::ios::binary | std::ios::trunc);
                              out.write(reinterpret_cast<const char*>(sealed.pbData), sealed.cbData);
                              LocalFree(sealed.pbData);
                              if (out.good())
                                  result->success();
                              else
                                  result->error("secure_storage_unavailable", "The store could not be written");
                          } else {
                              std::ifstream in(std::filesystem::path(file), std::ios::binary);
                              if (!in) {
                                  result->success();  // nothing stored under the key
                                  return;
                              }
                              std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                              DATA_BLOB sealed {DWORD(bytes.size()), reinterpret_cast<BYTE*>(bytes.data())};
                              DATA_BLOB plain {};
                              if (!CryptUnprotectData(&sealed, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &plain)) {
                                  result->error("secure_storage_unavailable", "The stored value cannot be read");
                                  return;
                              }
                              result->success(std::string(reinterpret_cast<const char*>(plain.pbData), plain.cbData));
                              LocalFree(plain.pbData);
                          }
                      });
}
