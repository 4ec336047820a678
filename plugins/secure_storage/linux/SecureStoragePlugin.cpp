// Keeps texts under keys in the desktop's secret service, encrypted for the current user:
// "read" {"key"} answers the text or null, "write" {"key", "value"} and "delete" {"key"} answer
// null. A failure of the secret service answers the error "secure_storage_unavailable".
#include "velmora_secure_storage.h"

#include "PluginChannel.h"

#include <libsecret/secret.h>

#include <dlfcn.h>

namespace {

// The Secret Service client, and the GIO and D-Bus stack under it, is opened on the first call on
// the channel rather than with the program: most starts never touch secure storage before the
// first window is up. A client that cannot be opened answers like a service that does not answer.
struct SecretClient {
    decltype(&secret_password_lookup_sync) lookup = nullptr;
    decltype(&secret_password_store_sync) store = nullptr;
    decltype(&secret_password_clear_sync) clear = nullptr;
    decltype(&secret_password_free) freeText = nullptr;
    decltype(&g_error_free) freeError = nullptr;
};

template <class F>
bool resolve(void* library, F*& function, const char* symbol)
{
    function = reinterpret_cast<F*>(dlsym(library, symbol));
    return function != nullptr;
}

const SecretClient* secretClient()
{
    static const SecretClient* loaded = []() -> const SecretClient* {
        void* library = dlopen("libsecret-1.so.0", RTLD_NOW | RTLD_LOCAL);  // kept open for the run
        static SecretClient c;
        if (library && resolve(library, c.lookup, "secret_password_lookup_sync")
            && resolve(library, c.store, "secret_password_store_sync") && resolve(library, c.clear, "secret_password_clear_sync")
            && resolve(library, c.freeText, "secret_password_free") && resolve(library, c.freeError, "g_error_free"))
            return &c;
        return nullptr;
    }();
    return loaded;
}

const SecretSchema* schema()
{
    static const SecretSchema s = [] {
        SecretSchema schema {};
        schema.name = "com.quilmar.velmora.SecureStorage";
        schema.flags = SECRET_SCHEMA_NONE;
        schema.attributes[0] = {"key", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return schema;
    }();
    return &s;
}

void fail(velmora::engine::MethodResult& result, GError* error)
{
    result.error("secure_storage_unavailable", error ? error->message : "secret service failed");
    if (error)
        secretClient()->freeError(error);
}

}  // namespace

extern "C" void velmora_secure_storage_register(VelmoraPluginRegistrarRef registrar)
{
    openPluginChannel(registrar, "quilmar/secure_storage",
                      [](const velmora::engine::MethodCall& call, std::unique_ptr<velmora::engine::MethodResult> result) {
                          const auto* key = textArgument(call.argument, "key");
                          const auto* value = textArgument(call.argument, "value");
                          const bool read = call.method == "read" && key;
                          const bool write = call.method == "write" && key && value;
                          const bool remove = call.method == "delete" && key;
                          if (!read && !write && !remove) {
                              if (call.method == "read" || call.method == "write" || call.method == "delete")
                                  result->error("invalid_arguments", "A text key (and for write a text value) is needed");
                              else
                                  result->notImplemented();
                              return;
                          }
                          const SecretClient* secret = secretClient();
                          if (!secret)
                              return fail(*result, nullptr);
                          GError* error = nullptr;
                          if (read) {
                              gchar* text = secret->lookup(schema(), nullptr, &error, "key", key->c_str(), nullptr);
                              if (error)
                                  return fail(*result, error);
                              result->success(text ? velmora::engine::EncodableValue(std::string(text))
                                                   : velmora::engine::EncodableValue());
                              secret->freeText(text);
                          } else if (write) {
                              secret->store(schema(), SECRET_COLLECTION_DEFAULT, "Quilmar Velmora", value->c_str(), nullptr,
                                            &error, "key", key->c_str(), nullptr);
                              if (error)
                                  return fail(*result, error);
                              result->success();
                          } else {
                              secret->clear(schema(), nullptr, &error, "key", key->c_str(), nullptr);
                              if (error)
                                  return fail(*result, error);
                              result->success();
                          }
                      });
}
