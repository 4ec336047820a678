#ifndef _WIN32
// The Secret Service speaks through GLib, whose headers use the word Qt reserves for signals.
#undef signals
#include "toolkit/SecretServiceClient.h"
#define signals Q_SIGNALS

#include "services/session/SecretServiceKey.h"

#include <QDir>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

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
constexpr int kStoreKeyBytes = 32;

// Calls under way, so that the end of the program can cancel them instead of waiting for a
// keyring that does not answer.
std::mutex g_callsMutex;
std::set<GCancellable*> g_calls;
std::atomic<bool> g_closing {false};

// One keyring call's cancellation: at `limit`, or at once when the program is ending. A D-Bus
// call left to itself may wait 25 s, and a prompt to unlock the keyring for ever.
class CallLimit {
public:
    CallLimit(const toolkit::SecretServiceClient& client, std::chrono::milliseconds limit) : m_client(client), m_cancellable(client.cancellableNew())
    {
        {
            std::lock_guard lock(g_callsMutex);
            g_calls.insert(m_cancellable);
            if (g_closing)
                m_client.cancel(m_cancellable);
        }
        m_watch = std::thread([this, limit] {
            std::unique_lock lock(m_mutex);
            if (!m_ended.wait_for(lock, limit, [this] { return m_done; }))
                m_client.cancel(m_cancellable);
        });
    }
    ~CallLimit()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_ended.notify_all();
        m_watch.join();
        {
            std::lock_guard lock(g_callsMutex);
            g_calls.erase(m_cancellable);
        }
        m_client.objectUnref(m_cancellable);
    }
    CallLimit(const CallLimit&) = delete;
    CallLimit& operator=(const CallLimit&) = delete;

    GCancellable* cancellable() const { return m_cancellable; }

private:
    const toolkit::SecretServiceClient& m_client;
    GCancellable* m_cancellable;
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
    std::thread m_watch;
};

// Nobody provides the Secret Service on the bus (no keyring installed or running), as opposed to
// a keyring that is there and failed this time.
bool nobodyThere(const toolkit::SecretServiceClient& client, const GError* error)
{
    return error->domain == client.dbusErrors()
        && (error->code == G_DBUS_ERROR_SERVICE_UNKNOWN || error->code == G_DBUS_ERROR_NAME_HAS_NO_OWNER);
}

bool noSessionBus()
{
#if defined(Q_OS_UNIX)
    // Without a session bus there is no Secret Service to ask (and asking could start one).
    return qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
#else
    return false;
#endif
}
}  // namespace

namespace SecretServiceKey {

Lookup lookup(std::chrono::milliseconds limit)
{
    using A = Answer;
    if (noSessionBus())
        return {A::absent, {}};
    const toolkit::SecretServiceClient* client = toolkit::secretServiceClient();
    if (!client)
        return {A::absent, {}};
    if (g_closing)
        return {A::failed, {}};
    CallLimit call(*client, limit);
    GError* error = nullptr;
    const auto failedWith = [client](GError* e, A otherwise) {
        const A answer = nobodyThere(*client, e) ? A::absent : otherwise;
        client->freeError(e);
        return Lookup {answer, {}};
    };

    // First whether the key is there at all, locked or not: a locked keyring whose unlocking was
    // dismissed gives no key and no error, as if it had never held one.
    GList* items = client->search(schema(), SECRET_SEARCH_ALL, call.cancellable(), &error, "purpose", kPurpose, nullptr);
    if (error && nobodyThere(*client, error)) {
        // The client keeps its connection to the service for the run, addressed to the process
        // that answered first: after a restart of the keyring that one is gone. Asked again
        // afresh, by the service's name, only a service that is really not there says so again.
        client->freeError(error);
        error = nullptr;
        client->disconnect();
        items = client->search(schema(), SECRET_SEARCH_ALL, call.cancellable(), &error, "purpose", kPurpose, nullptr);
    }
    if (error) {
        client->freeList(items, client->objectUnref);
        return failedWith(error, A::failed);
    }
    const bool held = items != nullptr;
    client->freeList(items, client->objectUnref);
    if (!held)
        return {A::notStored, {}};

    // Unlocks the keyring when needed (which may ask the user).
    gchar* text = client->lookup(schema(), call.cancellable(), &error, "purpose", kPurpose, nullptr);
    if (error) {
        client->freeError(error);
        return {A::failed, {}};
    }
    if (!text)
        return {A::failed, {}};  // still locked
    const QByteArray key = QByteArray::fromBase64(QByteArray(text));
    client->freeText(text);
    if (key.size() != kStoreKeyBytes)
        return {A::notStored, {}};  // not a key of ours: it can never open the store
    return {A::found, key};
}

bool store(const QByteArray& key, std::chrono::milliseconds limit)
{
    const toolkit::SecretServiceClient* client = toolkit::secretServiceClient();
    if (!client || noSessionBus() || g_closing)
        return false;
    CallLimit call(*client, limit);
    GError* error = nullptr;
    const QByteArray text = key.toBase64();
    const gboolean ok = client->store(schema(), SECRET_COLLECTION_DEFAULT, "Quilmar Velmora secure store key",
                                      text.constData(), call.cancellable(), &error, "purpose", kPurpose, nullptr);
    if (error) {
        client->freeError(error);
        return false;
    }
    return ok;
}

void shutDown()
{
    std::lock_guard lock(g_callsMutex);
    g_closing = true;
    if (const toolkit::SecretServiceClient* client = g_calls.empty() ? nullptr : toolkit::secretServiceClient()) {
        for (GCancellable* call : g_calls)
            client->cancel(call);
    }
}

}  // namespace SecretServiceKey

#else

#include "services/session/SecretServiceKey.h"

#endif
