#ifndef _WIN32
// The Secret Service speaks through GLib, whose headers use the word Qt reserves for signals.
#undef signals
#include <libsecret/secret.h>
#define signals Q_SIGNALS

#include "services/session/SecureFileStorage.h"
#include "toolkit/OnDemandLibrary.h"

namespace {
const SecretSchema* schema()
{
    static const SecretSchema s = {"com.quilmar.quilmar_zorv.SecureStore",
                                   SECRET_SCHEMA_NONE,
                                   {{"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SecretSchemaAttributeType(0)}},
                                   0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &s;
}
constexpr const char* kPurpose = "store-key";

// The Secret Service client (and the D-Bus and GIO stack under it) is opened the first time the
// store asks for its key, never at start-up; without it the store keeps its key in the key file.
struct SecretClient {
    decltype(&secret_password_lookup_sync) lookup = nullptr;
    decltype(&secret_password_store_sync) store = nullptr;
    decltype(&secret_password_free) freeText = nullptr;
    decltype(&g_error_free) freeError = nullptr;
};

const SecretClient* secretClient()
{
    static const std::optional<SecretClient> loaded = []() -> std::optional<SecretClient> {
        static toolkit::OnDemandLibrary library(QStringLiteral("secret-1"), 0);
        SecretClient c;
        if (library.resolve(c.lookup, "secret_password_lookup_sync") && library.resolve(c.store, "secret_password_store_sync")
            && library.resolve(c.freeText, "secret_password_free") && library.resolve(c.freeError, "g_error_free"))
            return c;
        return std::nullopt;
    }();
    return loaded ? &*loaded : nullptr;
}
}  // namespace

namespace SecretServiceKey {

std::optional<QByteArray> lookup(bool& serviceAnswered)
{
    serviceAnswered = false;
#if defined(Q_OS_UNIX)
    // Without a session bus there is no Secret Service to ask (and asking could start one).
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return std::nullopt;
#endif
    const SecretClient* client = secretClient();
    if (!client)
        return std::nullopt;
    GError* error = nullptr;
    gchar* text = client->lookup(schema(), nullptr, &error, "purpose", kPurpose, nullptr);
    if (error) {
        client->freeError(error);
        return std::nullopt;
    }
    serviceAnswered = true;
    if (!text)
        return std::nullopt;
    const QByteArray key = QByteArray::fromBase64(QByteArray(text));
    client->freeText(text);
    if (key.size() != 32)
        return std::nullopt;
    return key;
}

bool store(const QByteArray& key)
{
    const SecretClient* client = secretClient();
    if (!client)
        return false;
    GError* error = nullptr;
    const QByteArray text = key.toBase64();
    const gboolean ok = client->store(schema(), SECRET_COLLECTION_DEFAULT, "Quilmar Velmora secure store key",
                                      text.constData(), nullptr, &error, "purpose", kPurpose, nullptr);
    if (error) {
        client->freeError(error);
        return false;
    }
    return ok;
}

}  // namespace SecretServiceKey

#endif
