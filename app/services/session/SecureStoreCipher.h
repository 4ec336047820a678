#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <optional>
#include <stdexcept>

// The key of the store's file cannot be had now: the keyring is locked, slow or failing, or not
// reachable from this session. The file is kept; a later operation asks again.
class SecureStoreKeyUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Seals and opens the secure store's file. On Windows with the current user's data protection
// (DPAPI); elsewhere with AES-256-GCM under a 256-bit key kept in the Secret Service or, only
// where there is no Secret Service at all, in a key file readable by the user alone (0600).
//
// A file names which of the two keys sealed it, so a key never moves from the keyring to a
// file: a store sealed under the keyring is opened and written under the keyring only, and while
// the keyring does not give its key the store fails with SecureStoreKeyUnavailable and stays as it
// is. A file whose key is gone for good (the keyring answered and holds none, the key file is
// gone, or the key does not open it) can never be opened again.
//
// Used on the store's worker thread only; the keyring's key is kept for the run once found.
class SecureStoreCipher {
public:
    enum class KeyMode { Automatic, KeyFileOnly };
    enum class KeySource : char { keyring = 'K', keyFile = 'F' };

    // The keyring's answer for one operation may take at most `perOperation`, every try together
    // (the session store gives an operation 8 s, and the sign-in screen clears a session whose
    // read runs out of it); a try that fails at once is repeated after `retryPause`.
    struct KeyringLimits {
        std::chrono::milliseconds perOperation {4000};
        std::chrono::milliseconds retryPause {250};
    };

    struct Opened {
        QByteArray plain;
        std::optional<KeySource> source;  // none on Windows
    };

    SecureStoreCipher(KeyMode mode, KeyringLimits limits);

    // Where the key file is (or would be); the folders are read when each job is queued.
    void setKeyFile(const QString& path);

    // The content of a sealed file; none when it can never be opened. Throws
    // SecureStoreKeyUnavailable when its key cannot be had now.
    std::optional<Opened> unseal(const QByteArray& sealed);

    // Seals under the key of `source` (the key that opened the file being replaced), or, for a
    // new file, under the keyring's key, or a new key file where there is no keyring at all.
    // Throws SecureStoreKeyUnavailable when the key cannot be had now.
    QByteArray seal(const QByteArray& plain, std::optional<KeySource> source);

    // Runs on the worker thread right after the cipher library was opened and initialised (its
    // exit handler is registered by then): the store hooks its own end of the run behind it.
    static void whenLibraryOpened(void (*hook)());

private:
#if !defined(Q_OS_WIN)
    std::optional<QByteArray> keyringKey(bool forNewFile);
    std::optional<QByteArray> keyFor(KeySource source);
    QByteArray newFileKey(KeySource& source);

    KeyMode m_mode;
    KeyringLimits m_limits;
    QString m_keyFile;
    std::optional<QByteArray> m_keyringKey;
#endif
};
