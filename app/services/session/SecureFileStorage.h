#pragma once

#include "services/session/SecureStorageBackend.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <string>
#include <memory>
#include <optional>

class QThreadPool;

// The secure store as one encrypted file in the data folder: a JSON object of texts, encrypted as a
// whole. On Windows the file is protected for the current user (DPAPI); elsewhere it is sealed with
// AES-256-GCM under a 256-bit key kept in the Secret Service, or, when none answers, in a key file
// readable only by the user (0600) in the config folder.
//
// All file work runs on one worker thread, one job after another: an operation that outlives the
// session store's time limit still finishes before the next one touches the file, and every write
// replaces the file atomically (temporary file, then rename). Files are owner-only; temporary
// copies a kill left behind are removed by the first job of the run and by every removal.
class SecureFileStorage : public SecureStorageBackend {
public:
    enum class KeyMode { Automatic, KeyFileOnly };

    explicit SecureFileStorage(KeyMode mode = KeyMode::Automatic);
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

private:
    template <class T>
    Future<T> onWorker(std::function<T()> job);

    KeyMode m_mode;
    bool m_tidied = false;  // the first job of the run removes stray temporary copies
    std::unique_ptr<QThreadPool> m_worker;
};

// The Secret Service part (libsecret); none when no service answers.
namespace SecretServiceKey {
std::optional<QByteArray> lookup(bool& serviceAnswered);
bool store(const QByteArray& key);
}  // namespace SecretServiceKey
