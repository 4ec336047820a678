#include "services/session/SecureFileStorage.h"

#include "services/session/PrivateFiles.h"
#include "services/session/VelmoraStorageFolders.h"
#include "toolkit/Json.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QThreadPool>

#if !defined(Q_OS_WIN)
#include "services/session/SecretServiceKey.h"
#endif

#include <cstdlib>
#include <mutex>
#include <set>
#include <stdexcept>

// What one job works on: the folders are read when the job is queued (tests move them between
// cases), the cipher belongs to the store that queued it.
struct SecureStoreFiles {
    QString store;
    QString keyFile;
    SecureStoreCipher* cipher = nullptr;
};

namespace {

using Store = std::map<std::string, std::string>;
using KeySource = SecureStoreCipher::KeySource;

[[noreturn]] void fail(const char* what)
{
    throw std::runtime_error(what);
}

using Files = SecureStoreFiles;

// Loads the store; `source` tells which key opened it (none for a missing file). A file whose key
// cannot be had now stays as it is (the cipher throws); one that can never be opened goes.
Store load(const Files& files, std::optional<KeySource>& source)
{
    source.reset();
    QFile f(files.store);
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly))
        fail("secure store: the file cannot be read");
    const QByteArray sealed = f.readAll();
    f.close();
    const std::optional<SecureStoreCipher::Opened> opened = files.cipher->unseal(sealed);
    std::optional<Store> store = opened ? SecureFileStorage::parseContent(opened->plain) : std::nullopt;
    if (!store) {
        // Unreadable for good: start afresh rather than fail every later call.
        QFile::remove(files.store);
        fail("secure store: the file could not be decrypted");
    }
    source = opened->source;
    return std::move(*store);
}

void save(const Files& files, const Store& store, std::optional<KeySource> source)
{
    Json object = Json::object();
    for (const auto& [k, v] : store)
        object[k] = v;
    const QByteArray sealed = files.cipher->seal(JsonUtil::dump(object), source);
    if (!PrivateFiles::write(files.store, sealed))
        fail("secure store: the file could not be written");
}

// Temporary copies left by a kill inside a write may decrypt to older tokens and the password.
void tidyStore(const Files& files)
{
    PrivateFiles::tidy(files.store);
}

// Every store's worker, so that the end of the run can stop them all. Never destroyed: the
// last stores go with the program's static objects, in an order no one chooses.
struct Workers {
    std::mutex mutex;
    std::set<QThreadPool*> pools;
    bool ended = false;
};

Workers& workers()
{
    static Workers* all = new Workers;
    return *all;
}

void shutDownAtExit()
{
    SecureFileStorage::shutDownWorkers();
}

// A store job runs libcrypto, the Secret Service client and Qt's file classes on its worker; the
// end of the run takes those down (the cipher library's exit handler frees its state, the
// application object its own). So the workers stop first: when the application object goes, and
// again before the cipher library's exit handler for a program that exits without it.
void hookEndOfRun()
{
    static std::once_flag hooked;
    std::call_once(hooked, [] {
        qAddPostRoutine(shutDownAtExit);
        SecureStoreCipher::whenLibraryOpened([] { std::atexit(shutDownAtExit); });
    });
}

}  // namespace

SecureFileStorage::SecureFileStorage(KeyMode mode, KeyringLimits limits)
    : m_cipher(std::make_unique<SecureStoreCipher>(mode, limits)), m_worker(std::make_unique<QThreadPool>())
{
    m_worker->setMaxThreadCount(1);
    m_worker->setExpiryTimeout(-1);
    hookEndOfRun();
    Workers& all = workers();
    std::lock_guard lock(all.mutex);
    all.pools.insert(m_worker.get());
}

SecureFileStorage::~SecureFileStorage()
{
    {
        Workers& all = workers();
        std::lock_guard lock(all.mutex);
        all.pools.erase(m_worker.get());
    }
    m_worker->waitForDone();
}

void SecureFileStorage::shutDownWorkers()
{
#if !defined(Q_OS_WIN)
    // A keyring call may wait a long time; cancelled, it ends the job under way at once.
    SecretServiceKey::shutDown();
#endif
    Workers& all = workers();
    std::set<QThreadPool*> pools;
    {
        std::lock_guard lock(all.mutex);
        all.ended = true;
        pools = all.pools;
    }
    for (QThreadPool* pool : pools) {
        pool->clear();
        pool->waitForDone();
    }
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
    return QDir(VelmoraStorageFolders::dataFolder()).filePath(QStringLiteral("secure_store.bin"));
}

QString SecureFileStorage::keyFilePath() const
{
    return QDir(VelmoraStorageFolders::configFolder()).filePath(QStringLiteral("secure_store.key"));
}

template <class T>
Future<T> SecureFileStorage::onWorker(std::function<T(const SecureStoreFiles&)> job)
{
    {
        Workers& all = workers();
        std::lock_guard lock(all.mutex);
        if (all.ended)
            return Future<T>::failed(std::make_exception_ptr(std::runtime_error("secure store: the program is ending")));
    }
    Promise<T> promise;
    const Files files {filePath(), keyFilePath(), m_cipher.get()};
    QPointer<QCoreApplication> app(QCoreApplication::instance());
    const bool first = !m_tidied;
    m_tidied = true;
    m_worker->start([promise, job = std::move(job), files, app, first] {
        files.cipher->setKeyFile(files.keyFile);
        if (first) {
#if !defined(Q_OS_WIN)
            PrivateFiles::tidy(files.keyFile);
#endif
            tidyStore(files);
        }
        std::optional<T> value;
        std::exception_ptr error;
        try {
            value = job(files);
        } catch (...) {
            error = std::current_exception();
        }
        // The application object outlives every job: the end of the run waits for them.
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
    return onWorker<QString>([key](const Files& files) {
        std::optional<KeySource> source;
        const Store store = load(files, source);
        auto it = store.find(key.toStdString());
        return it == store.end() ? QString() : QString::fromStdString(it->second);
    });
}

Future<Done> SecureFileStorage::write(const QString& key, const QString& value)
{
    return writeAll({{key, value}});
}

Future<Done> SecureFileStorage::writeAll(const std::vector<std::pair<QString, QString>>& values)
{
    return onWorker<Done>([values](const Files& files) {
        std::optional<KeySource> source;
        Store store = load(files, source);
        for (const auto& [key, value] : values)
            store[key.toStdString()] = value.toStdString();
        save(files, store, source);
        return Done {};
    });
}

Future<Done> SecureFileStorage::remove(const QString& key)
{
    return onWorker<Done>([key](const Files& files) {
        std::optional<KeySource> source;
        Store store = load(files, source);
        if (store.erase(key.toStdString()) > 0)
            save(files, store, source);
        tidyStore(files);
        return Done {};
    });
}

Future<Done> SecureFileStorage::deleteAll()
{
    return onWorker<Done>([](const Files& files) {
        tidyStore(files);
        if (QFile::exists(files.store) && !QFile::remove(files.store))
            fail("secure store: the file could not be deleted");
        return Done {};
    });
}

Future<Done> SecureFileStorage::enqueue(std::function<void()> job)
{
    return onWorker<Done>([job = std::move(job)](const Files&) {
        job();
        return Done {};
    });
}
