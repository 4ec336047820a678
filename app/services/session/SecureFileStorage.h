#pragma once

#include "services/session/SecureStorageBackend.h"
#include "services/session/SecureStoreCipher.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <string>
#include <memory>
#include <optional>

class QThreadPool;
struct SecureStoreFiles;

// The secure store as one encrypted file in the data folder: a JSON object of texts, encrypted as a
// whole (SecureStoreCipher: the user's data protection on Windows; elsewhere a key kept in the
// Secret Service, or in a key file only where there is no Secret Service at all).
//
// All file work runs on one worker thread, one job after another: an operation that outlives the
// session store's time limit still finishes before the next one touches the file, and every write
// replaces the file atomically (temporary file, then rename). Files are owner-only; temporary
// copies a kill left behind are removed by the first job of the run and by every removal. A file
// whose key cannot be had now is left as it is and the operation fails; only a file that can never
// be opened again is removed.
//
// The end of the run stops every store's worker before the program tears down what it uses
// (shutDownWorkers, run when the application object goes and again before the cipher library's
// own exit handler): a job under way finishes, queued jobs are dropped, later ones fail.
class SecureFileStorage : public SecureStorageBackend {
public:
    using KeyMode = SecureStoreCipher::KeyMode;
    using KeyringLimits = SecureStoreCipher::KeyringLimits;

    explicit SecureFileStorage(KeyMode mode = KeyMode::Automatic, KeyringLimits limits = {});
    ~SecureFileStorage() override;

    Future<QString> read(const QString& key) override;
    Future<Done> write(const QString& key, const QString& value) override;
    Future<Done> writeAll(const std::vector<std::pair<QString, QString>>& values) override;
    Future<Done> remove(const QString& key) override;
    Future<Done> deleteAll() override;

    QString filePath() const;
    QString keyFilePath() const;

    // The decrypted content: a JSON object whose text members are the values (others skipped);
    // none when it is not a JSON object.
    static std::optional<std::map<std::string, std::string>> parseContent(const QByteArray& plain);

    // Runs `job` on the worker thread in turn with the store's own work (tests park the worker).
    Future<Done> enqueue(std::function<void()> job);

    // Waits for the job under way of every store and stops their workers for the rest of the run.
    static void shutDownWorkers();

private:
    template <class T>
    Future<T> onWorker(std::function<T(const SecureStoreFiles&)> job);

    bool m_tidied = false;  // the first job of the run removes stray temporary copies
    std::unique_ptr<SecureStoreCipher> m_cipher;
    std::unique_ptr<QThreadPool> m_worker;
};
