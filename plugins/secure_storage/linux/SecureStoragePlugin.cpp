// Keeps texts under keys in the desktop's secret service, encrypted for the current user:
// "read" {"key"} answers the text or null, "write" {"key", "value"} and "delete" {"key"} answer
// null. A failure of the secret service answers the error "secure_storage_unavailable".
#include "velmora_secure_storage.h"

#include "PluginChannel.h"

#include "toolkit/SecretServiceClient.h"

namespace {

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
        toolkit::secretServiceClient()->freeError(error);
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
                          const toolkit::SecretServiceClient* secret = toolkit::secretServiceClient();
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
