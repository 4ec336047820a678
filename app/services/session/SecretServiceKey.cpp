#ifndef _WIN32
// The Secret Service speaks through GLib, whose headers use the word Qt reserves for signals.
#undef signals
#include <libsecret/secret.h>
#define signals Q_SIGNALS

#include "services/session/SecureFileStorage.h"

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
    GError* error = nullptr;
    gchar* text = secret_password_lookup_sync(schema(), nullptr, &error, "purpose", kPurpose, nullptr);
    if (error) {
        g_error_free(error);
        return std::nullopt;
    }
    serviceAnswered = true;
    if (!text)
        return std::nullopt;
    const QByteArray key = QByteArray::fromBase64(QByteArray(text));
    secret_password_free(text);
    if (key.size() != 32)
        return std::nullopt;
    return key;
}

bool store(const QByteArray& key)
{
    GError* error = nullptr;
    const QByteArray text = key.toBase64();
    const gboolean ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, "Quilmar Velmora secure store key",
                                                   text.constData(), nullptr, &error, "purpose", kPurpose, nullptr);
    if (error) {
        g_error_free(error);
        return false;
    }
    return ok;
}

}  // namespace SecretServiceKey

#endif
