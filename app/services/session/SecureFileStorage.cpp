#include "services/session/SecureFileStorage.h"

#include "services/session/PrivateFiles.h"
#include "services/session/VelmoraStorageFolders.h"
#include "toolkit/Json.h"
#include "toolkit/OnDemandLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QThreadPool>

#include <stdexcept>

#if defined(Q_OS_WIN)
#include <windows.h>
#include <dpapi.h>
#else
#include <openssl/evp.h>
#include <openssl/rand.h>
#endif

namespace {

using Store = std::map<std::string, std::string>;

[[noreturn]] void fail(const char* what)
{
    throw std::runtime_error(what);
}

#if defined(Q_OS_WIN)

QByteArray seal(const QByteArray& plain, bool)
{
    DATA_BLOB in {DWORD(plain.size()), reinterpret_cast<BYTE*>(const_cast<char*>(plain.constData()))};
    DATA_BLOB out {};
    if (!CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr, 0, &out))
        fail("secure store: the data could not be protected");
    QByteArray sealed(reinterpret_cast<const char*>(out.pbData), int(out.cbData));
    LocalFree(out.pbData);
    return sealed;
}

std::optional<QByteArray> unseal(const QByteArray& sealed)
{
    DATA_BLOB in {DWORD(sealed.size()), reinterpret_cast<BYTE*>(const_cast<char*>(sealed.constData()))};
    DATA_BLOB out {};
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, 0, &out))
        return std::nullopt;
    QByteArray plain(reinterpret_cast<const char*>(out.pbData), int(out.cbData));
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return plain;
}

#else

constexpr int kKeyBytes = 32;
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;
const QByteArray kMagic("QZV1");

QString g_keyFile;
SecureFileStorage::KeyMode g_mode = SecureFileStorage::KeyMode::Automatic;

// The cipher library is opened when the store first touches its file (on the worker thread), not
// at start-up: the sign-in screen of a fresh user needs no key at all.
struct Cipher {
    decltype(&RAND_bytes) randomBytes = nullptr;
    decltype(&EVP_aes_256_gcm) aes256Gcm = nullptr;
    decltype(&EVP_CIPHER_CTX_new) contextNew = nullptr;
    decltype(&EVP_CIPHER_CTX_free) contextFree = nullptr;
    decltype(&EVP_CIPHER_CTX_ctrl) contextControl = nullptr;
    decltype(&EVP_EncryptInit_ex) encryptInit = nullptr;
    decltype(&EVP_EncryptUpdate) encryptUpdate = nullptr;
    decltype(&EVP_EncryptFinal_ex) encryptFinal = nullptr;
    decltype(&EVP_DecryptInit_ex) decryptInit = nullptr;
    decltype(&EVP_DecryptUpdate) decryptUpdate = nullptr;
    decltype(&EVP_DecryptFinal_ex) decryptFinal = nullptr;
};

const Cipher& cipherLibrary()
{
    static const std::optional<Cipher> loaded = []() -> std::optional<Cipher> {
        static toolkit::OnDemandLibrary library(QStringLiteral("crypto"), 3);
        Cipher c;
        const bool complete = library.resolve(c.randomBytes, "RAND_bytes") && library.resolve(c.aes256Gcm, "EVP_aes_256_gcm")
            && library.resolve(c.contextNew, "EVP_CIPHER_CTX_new") && library.resolve(c.contextFree, "EVP_CIPHER_CTX_free")
            && library.resolve(c.contextControl, "EVP_CIPHER_CTX_ctrl")
            && library.resolve(c.encryptInit, "EVP_EncryptInit_ex") && library.resolve(c.encryptUpdate, "EVP_EncryptUpdate")
            && library.resolve(c.encryptFinal, "EVP_EncryptFinal_ex")
            && library.resolve(c.decryptInit, "EVP_DecryptInit_ex") && library.resolve(c.decryptUpdate, "EVP_DecryptUpdate")
            && library.resolve(c.decryptFinal, "EVP_DecryptFinal_ex");
        if (!complete)
            return std::nullopt;
        return c;
    }();
    if (!loaded)
        fail("secure store: the cipher library is missing");
    return *loaded;
}

std::optional<QByteArray> readKeyFile()
{
    QFile f(g_keyFile);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray key = QByteArray::fromBase64(f.readAll().trimmed());
    if (key.size() != kKeyBytes)
        return std::nullopt;
    return key;
}

void writeKeyFile(const QByteArray& key)
{
    if (!PrivateFiles::write(g_keyFile, key.toBase64()))
        fail("secure store: the key file could not be written");
}

// The file key; created (and kept) only when `create` is set.
std::optional<QByteArray> fileKey(bool create)
{
    if (auto key = readKeyFile())
        return key;
    bool serviceAnswered = false;
    if (g_mode == SecureFileStorage::KeyMode::Automatic) {
        if (auto key = SecretServiceKey::lookup(serviceAnswered))
            return key;
    }
    if (!create)
        return std::nullopt;
    QByteArray key(kKeyBytes, '\0');
    if (cipherLibrary().randomBytes(reinterpret_cast<unsigned char*>(key.data()), kKeyBytes) != 1)
        fail("secure store: no random key");
    if (serviceAnswered && SecretServiceKey::store(key))
        return key;
    writeKeyFile(key);
    return key;
}

QByteArray seal(const QByteArray& plain, bool)
{
    const Cipher& c = cipherLibrary();
    const std::optional<QByteArray> key = fileKey(true);
    QByteArray nonce(kNonceBytes, '\0');
    if (c.randomBytes(reinterpret_cast<unsigned char*>(nonce.data()), kNonceBytes) != 1)
        fail("secure store: no random nonce");
    QByteArray cipher(plain.size(), '\0');
    QByteArray tag(kTagBytes, '\0');
    EVP_CIPHER_CTX* ctx = c.contextNew();
    int len = 0;
    int total = 0;
    const bool ok = ctx && c.encryptInit(ctx, c.aes256Gcm(), nullptr, nullptr, nullptr) == 1
        && c.contextControl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) == 1
        && c.encryptInit(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key->constData()),
                              reinterpret_cast<const unsigned char*>(nonce.constData())) == 1
        && c.encryptUpdate(ctx, reinterpret_cast<unsigned char*>(cipher.data()), &len,
                             reinterpret_cast<const unsigned char*>(plain.constData()), int(plain.size())) == 1
        && (total = len, c.encryptFinal(ctx, reinterpret_cast<unsigned char*>(cipher.data()) + total, &len) == 1)
        && c.contextControl(ctx, EVP_CTRL_GCM_GET_TAG, kTagBytes, tag.data()) == 1;
    c.contextFree(ctx);
    if (!ok)
        fail("secure store: encryption failed");
    return kMagic + nonce + cipher + tag;
}

std::optional<QByteArray> unseal(const QByteArray& sealed)
{
    if (sealed.size() < kMagic.size() + kNonceBytes + kTagBytes || !sealed.startsWith(kMagic))
        return std::nullopt;
    const std::optional<QByteArray> key = fileKey(false);
    if (!key)
        return std::nullopt;
    const Cipher& c = cipherLibrary();
    const QByteArray nonce = sealed.mid(kMagic.size(), kNonceBytes);
    const QByteArray cipher = sealed.mid(kMagic.size() + kNonceBytes, sealed.size() - kMagic.size() - kNonceBytes - kTagBytes);
    QByteArray tag = sealed.right(kTagBytes);
    QByteArray plain(cipher.size(), '\0');
    EVP_CIPHER_CTX* ctx = c.contextNew();
    int len = 0;
    const bool ok = ctx && c.decryptInit(ctx, c.aes256Gcm(), nullptr, nullptr, nullptr) == 1
        && c.contextControl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) == 1
        && c.decryptInit(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key->constData()),
                              reinterpret_cast<const unsigned char*>(nonce.constData())) == 1
        && c.decryptUpdate(ctx, reinterpret_cast<unsigned char*>(plain.data()), &len,
                             reinterpret_cast<const unsigned char*>(cipher.constData()), int(cipher.size())) == 1
        && c.contextControl(ctx, EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) == 1
        && c.decryptFinal(ctx, reinterpret_cast<unsigned char*>(plain.data()) + len, &len) == 1;
    c.contextFree(ctx);
    if (!ok)
        return std::nullopt;
    return plain;
}

#endif

QString storeFile()
{
    return QDir(VelmoraStorageFolders::dataFolder()).filePath(QStringLiteral("secure_store.bin"));
}

Store load()
{
    QFile f(storeFile());
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly))
        fail("secure store: the file cannot be read");
    const QByteArray sealed = f.readAll();
    f.close();
    const std::optional<QByteArray> plain = unseal(sealed);
    std::optional<Store> store = plain ? SecureFileStorage::parseContent(*plain) : std::nullopt;
    if (!store) {
        // Unreadable for good: start afresh rather than fail every later call.
        QFile::remove(storeFile());
        fail("secure store: the file could not be decrypted");
    }
    return std::move(*store);
}

void save(const Store& store)
{
    Json object = Json::object();
    for (const auto& [k, v] : store)
        object[k] = v;
    const QByteArray sealed = seal(JsonUtil::dump(object), true);
    if (!PrivateFiles::write(storeFile(), sealed))
        fail("secure store: the file could not be written");
}

// Temporary copies left by a kill inside a write may decrypt to older tokens and the password.
void tidyStore()
{
    PrivateFiles::tidy(storeFile());
}

}  // namespace

SecureFileStorage::SecureFileStorage(KeyMode mode) : m_mode(mode), m_worker(std::make_unique<QThreadPool>())
{
    m_worker->setMaxThreadCount(1);
    m_worker->setExpiryTimeout(-1);
}

SecureFileStorage::~SecureFileStorage()
{
    m_worker->waitForDone();
}

std::optional<std::map<std::string, std::string>> SecureFileStorage::parseContent(const QByteArray& plain)
{
    const Json parsed = JsonUtil::parse(plain);
    if (!parsed.is_object())
        return std::nullopt;
    Store store;
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        if (it.value().is_string())
            store[it.key()] = it.value().get<std::string>();
    }
    return store;
}

QString SecureFileStorage::filePath() const
{
    return storeFile();
}

QString SecureFileStorage::keyFilePath() const
{
    return QDir(VelmoraStorageFolders::configFolder()).filePath(QStringLiteral("secure_store.key"));
}

template <class T>
Future<T> SecureFileStorage::onWorker(std::function<T()> job)
{
    Promise<T> promise;
    const QString keyFile = keyFilePath();
    const KeyMode mode = m_mode;
    QPointer<QCoreApplication> app(QCoreApplication::instance());
    const bool first = !m_tidied;
    m_tidied = true;
    m_worker->start([promise, job = std::move(job), keyFile, mode, app, first] {
#if !defined(Q_OS_WIN)
        g_keyFile = keyFile;
        g_mode = mode;
        if (first)
            PrivateFiles::tidy(keyFile);
#endif
        if (first)
            tidyStore();
        std::optional<T> value;
        std::exception_ptr error;
        try {
            value = job();
        } catch (...) {
            error = std::current_exception();
        }
        if (!app)
            return;
        // Promises belong to the UI thread: settle there.
        QMetaObject::invokeMethod(app.data(), [promise, value, error] {
            if (error)
                promise.reject(error);
            else
                promise.resolve(*value);
        }, Qt::QueuedConnection);
    });
    return promise.future();
}

Future<QString> SecureFileStorage::read(const QString& key)
{
    return onWorker<QString>([key] {
        const Store store = load();
        auto it = store.find(key.toStdString());
        return it == store.end() ? QString() : QString::fromStdString(it->second);
    });
}

Future<Done> SecureFileStorage::write(const QString& key, const QString& value)
{
    return onWorker<Done>([key, value] {
        Store store = load();
        store[key.toStdString()] = value.toStdString();
        save(store);
        return Done {};
    });
}

Future<Done> SecureFileStorage::writeAll(const std::vector<std::pair<QString, QString>>& values)
{
    return onWorker<Done>([values] {
        Store store = load();
        for (const auto& [key, value] : values)
            store[key.toStdString()] = value.toStdString();
        save(store);
        return Done {};
    });
}

Future<Done> SecureFileStorage::remove(const QString& key)
{
    return onWorker<Done>([key] {
        Store store = load();
        if (store.erase(key.toStdString()) > 0)
            save(store);
        tidyStore();
        return Done {};
    });
}

Future<Done> SecureFileStorage::deleteAll()
{
    return onWorker<Done>([] {
        tidyStore();
        if (QFile::exists(storeFile()) && !QFile::remove(storeFile()))
            fail("secure store: the file could not be deleted");
        return Done {};
    });
}

Future<Done> SecureFileStorage::enqueue(std::function<void()> job)
{
    return onWorker<Done>([job = std::move(job)] {
        job();
        return Done {};
    });
}
