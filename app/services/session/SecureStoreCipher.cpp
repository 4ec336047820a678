/*
 * Encrypts and decrypts the store's content as one block: with the user's data protection on
 * Windows, elsewhere with AES-256-GCM from a crypto library opened at first use. There, unseal
 * reads from the header which key is needed and reports it, and the caller hands that source back
 * to seal so the file stays under the same key; without a source, seal picks or makes one. Both
 * share the keyring key kept in m_keyringKey. An empty result from unseal means the content cannot
 * be opened, while a thrown SecureStoreKeyUnavailable means the key cannot be had now.
 */
#include "services/session/SecureStoreCipher.h"

#include "services/session/PrivateFiles.h"
#include "services/session/SecretServiceKey.h"
#include "toolkit/OnDemandLibrary.h"

#include <QFile>

#include <atomic>
#include <thread>

#if defined(Q_OS_WIN)
#include <windows.h>
#include <dpapi.h>
#else
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#endif

namespace {

std::atomic<void (*)()> g_libraryOpened {nullptr};

[[noreturn]] void failSealing(const char* what)
{
    throw std::runtime_error(what);
}

}  // namespace

// Has to be set before the library is first opened: cipherLibrary calls the hook once, during its
// one-time initialisation, and a hook set later is not called.
void SecureStoreCipher::whenLibraryOpened(void (*hook)())
{
    g_libraryOpened = hook;
}

#if defined(Q_OS_WIN)

SecureStoreCipher::SecureStoreCipher(KeyMode, KeyringLimits) {}

void SecureStoreCipher::setKeyFile(const QString&) {}

// Windows keeps the key itself, so the key source is ignored. With no flags the data is bound to
// the current user and not to the whole machine. The system allocates the output, which is
// therefore copied and then released with LocalFree.
QByteArray SecureStoreCipher::seal(const QByteArray& plain, std::optional<KeySource>)
{
    DATA_BLOB in {DWORD(plain.size()), reinterpret_cast<BYTE*>(const_cast<char*>(plain.constData()))};
    DATA_BLOB out {};
    if (!CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr, 0, &out))
        failSealing("secure store: the data could not be protected");
    QByteArray sealed(reinterpret_cast<const char*>(out.pbData), int(out.cbData));
    LocalFree(out.pbData);
    return sealed;
}

std::optional<SecureStoreCipher::Opened> SecureStoreCipher::unseal(const QByteArray& sealed)
{
    DATA_BLOB in {DWORD(sealed.size()), reinterpret_cast<BYTE*>(const_cast<char*>(sealed.constData()))};
    DATA_BLOB out {};
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, 0, &out))
        return std::nullopt;
    QByteArray plain(reinterpret_cast<const char*>(out.pbData), int(out.cbData));
    // This buffer holds the plain text, so it is wiped before it goes back to the heap; the one in
    // seal holds only encrypted data.
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return Opened {plain, std::nullopt};
}

#else

namespace {

using Clock = std::chrono::steady_clock;
using SecretServiceKey::Answer;

// These sizes are part of the file format, so changing one makes existing files unreadable. Ten
// bytes of content give a file of 4 + 1 + 12 + 10 + 16 = 43 bytes now, and gave 42 without the
// source byte.
constexpr int kKeyBytes = 32;
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;
// Files of older builds: magic, nonce, cipher text, tag; sealed under the key file when there was
// one, else under the keyring. Files now: magic, the key's source, nonce, cipher text, tag, with
// the first five bytes authenticated along with the content.
const QByteArray kMagicUnnamedKey("QZV1");
const QByteArray kMagic("QZV2");

// The cipher library is opened when the store first touches its file (on the worker thread), not
// at start-up: the sign-in screen of a fresh user needs no key at all.
struct Cipher {
    // The types come from the OpenSSL headers through decltype, which does not refer to the
    // functions at link time; the pointers are filled by cipherLibrary.
    decltype(&OPENSSL_init_crypto) init = nullptr;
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
    // Runs once, and its outcome is kept: when the library or one function is missing, each later
    // call throws without trying again.
    static const std::optional<Cipher> loaded = []() -> std::optional<Cipher> {
        static toolkit::OnDemandLibrary library(QStringLiteral("crypto"), 3);
        Cipher c;
        const bool complete = library.resolve(c.init, "OPENSSL_init_crypto") && library.resolve(c.randomBytes, "RAND_bytes")
            && library.resolve(c.aes256Gcm, "EVP_aes_256_gcm")
            && library.resolve(c.contextNew, "EVP_CIPHER_CTX_new") && library.resolve(c.contextFree, "EVP_CIPHER_CTX_free")
            && library.resolve(c.contextControl, "EVP_CIPHER_CTX_ctrl")
            && library.resolve(c.encryptInit, "EVP_EncryptInit_ex") && library.resolve(c.encryptUpdate, "EVP_EncryptUpdate")
            && library.resolve(c.encryptFinal, "EVP_EncryptFinal_ex")
            && library.resolve(c.decryptInit, "EVP_DecryptInit_ex") && library.resolve(c.decryptUpdate, "EVP_DecryptUpdate")
            && library.resolve(c.decryptFinal, "EVP_DecryptFinal_ex");
        // Initialised here, so the library's own exit handler (which tears its state down) is
        // registered before the store's: exit handlers run last-registered first, so the store's
        // worker is stopped before the library is torn down under it.
        if (!complete || c.init(0, nullptr) != 1)
            return std::nullopt;
        if (auto hook = g_libraryOpened.load())
            hook();
        return c;
    }();
    if (!loaded)
        failSealing("secure store: the cipher library is missing");
    return *loaded;
}

QByteArray randomBytes(int count, const char* what)
{
    QByteArray bytes(count, '\0');
    if (cipherLibrary().randomBytes(reinterpret_cast<unsigned char*>(bytes.data()), count) != 1)
        failSealing(what);
    return bytes;
}

// The file holds the key as base64 text. A file that cannot be opened and one that does not decode
// to exactly 32 bytes both count as no key.
std::optional<QByteArray> readKeyFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray key = QByteArray::fromBase64(f.readAll().trimmed());
    if (key.size() != kKeyBytes)
        return std::nullopt;
    return key;
}

// Has its own exception type, so a caller can tell a key that may be had later from content that
// can never be opened.
[[noreturn]] void keyNotNow()
{
    throw SecureStoreKeyUnavailable("secure store: the keyring does not give the store's key now");
}

// The keyring's answer, asked again once when a try failed at once; all within `deadline`.
SecretServiceKey::Lookup askKeyring(Clock::time_point deadline, std::chrono::milliseconds retryPause)
{
    const auto left = [deadline] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    };
    SecretServiceKey::Lookup answer = SecretServiceKey::lookup(left());
    // Only `failed` is worth a second try, as the other answers are definite. With a pause of 200
    // ms, more than 400 ms must be left, so over half of that remains for the second lookup after
    // the sleep.
    if (answer.answer == Answer::failed && left() > retryPause * 2) {
        std::this_thread::sleep_for(retryPause);
        answer = SecretServiceKey::lookup(left());
    }
    return answer;
}

// Gives the plain text only when the tag matches, so a wrong key and a changed file both end as
// none. The caller must have checked the length, since the parts are cut out by fixed sizes.
// `authenticatedHeader` is false for files without a source byte, whose header was not covered by
// the tag.
std::optional<QByteArray> decrypt(const QByteArray& key, const QByteArray& sealed, int headerBytes, bool authenticatedHeader)
{
    const Cipher& c = cipherLibrary();
    const QByteArray header = sealed.left(headerBytes);
    const QByteArray nonce = sealed.mid(headerBytes, kNonceBytes);
    const QByteArray cipher = sealed.mid(headerBytes + kNonceBytes, sealed.size() - headerBytes - kNonceBytes - kTagBytes);
    QByteArray tag = sealed.right(kTagBytes);
    QByteArray plain(cipher.size(), '\0');
    EVP_CIPHER_CTX* ctx = c.contextNew();
    int len = 0;
    // The order matters: the nonce length is set before the nonce, the header goes in with no
    // output buffer before the cipher text, and the tag is set before the final call, which does
    // the comparison.
    const bool ok = ctx && c.decryptInit(ctx, c.aes256Gcm(), nullptr, nullptr, nullptr) == 1
        && c.contextControl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) == 1
        && c.decryptInit(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                         reinterpret_cast<const unsigned char*>(nonce.constData())) == 1
        && (!authenticatedHeader
            || c.decryptUpdate(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(header.constData()), int(header.size())) == 1)
        && c.decryptUpdate(ctx, reinterpret_cast<unsigned char*>(plain.data()), &len,
                           reinterpret_cast<const unsigned char*>(cipher.constData()), int(cipher.size())) == 1
        && c.contextControl(ctx, EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) == 1
        && c.decryptFinal(ctx, reinterpret_cast<unsigned char*>(plain.data()) + len, &len) == 1;
    c.contextFree(ctx);
    if (!ok)
        return std::nullopt;
    return plain;
}

}  // namespace

SecureStoreCipher::SecureStoreCipher(KeyMode mode, KeyringLimits limits) : m_mode(mode), m_limits(limits) {}

void SecureStoreCipher::setKeyFile(const QString& path)
{
    m_keyFile = path;
}

// The keyring's key; none when the keyring answered that it holds none. Throws when it cannot be
// had now, and, unless a new file is being sealed, when there is no keyring at all.
std::optional<QByteArray> SecureStoreCipher::keyringKey(bool forNewFile)
{
    if (m_keyringKey)
        return m_keyringKey;
    if (m_mode == KeyMode::KeyFileOnly)
        keyNotNow();
    const SecretServiceKey::Lookup answer = askKeyring(Clock::now() + m_limits.perOperation, m_limits.retryPause);
    // `notStored` is a definite answer and gives none. `failed`, and `absent` for an existing
    // file, end in a throw instead, so that a keyring that is merely out of reach does not make
    // the file look lost.
    switch (answer.answer) {
    case Answer::found:
        m_keyringKey = answer.key;
        return m_keyringKey;
    case Answer::notStored:
        return std::nullopt;
    case Answer::absent:
        if (forNewFile)
            return std::nullopt;
        break;
    case Answer::failed:
        break;
    }
    keyNotNow();
}

std::optional<QByteArray> SecureStoreCipher::keyFor(KeySource source)
{
    if (source == KeySource::keyFile)
        return readKeyFile(m_keyFile);
    return keyringKey(false);
}

// The key of a file sealed for the first time: the key file where one is kept (as older builds
// did), else the keyring's key, made when it holds none; a new key file only where there is no
// Secret Service at all.
QByteArray SecureStoreCipher::newFileKey(KeySource& source)
{
    if (auto key = readKeyFile(m_keyFile)) {
        source = KeySource::keyFile;
        return *key;
    }
    // One deadline covers both the lookup and the storing of a new key, so together they keep to
    // the limit of a single operation.
    const auto deadline = Clock::now() + m_limits.perOperation;
    const auto left = [deadline] { return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()); };
    // Starting from `absent` sends the mode that uses only a key file straight to the key file
    // below, without asking the keyring.
    Answer answer = Answer::absent;
    if (m_mode == KeyMode::Automatic) {
        if (m_keyringKey) {
            source = KeySource::keyring;
            return *m_keyringKey;
        }
        const SecretServiceKey::Lookup found = askKeyring(deadline, m_limits.retryPause);
        if (found.answer == Answer::found) {
            m_keyringKey = found.key;
            source = KeySource::keyring;
            return found.key;
        }
        answer = found.answer;
    }
    if (answer == Answer::failed)
        keyNotNow();
    const QByteArray key = randomBytes(kKeyBytes, "secure store: no random key");
    if (answer == Answer::notStored) {
        // The key is stored before it is used; otherwise a file could be sealed under a key that
        // nobody kept. The time left may have gone below zero by now, hence the lower bound.
        if (!SecretServiceKey::store(key, std::max(left(), std::chrono::milliseconds(0))))
            keyNotNow();
        m_keyringKey = key;
        source = KeySource::keyring;
        return key;
    }
    if (!PrivateFiles::write(m_keyFile, key.toBase64()))
        failSealing("secure store: the key file could not be written");
    source = KeySource::keyFile;
    return key;
}

QByteArray SecureStoreCipher::seal(const QByteArray& plain, std::optional<KeySource> source)
{
    // Fetched first, so a missing library fails before a new key is made or stored.
    const Cipher& c = cipherLibrary();
    KeySource used = source.value_or(KeySource::keyring);
    QByteArray key;
    // A given source means the content was opened with that key before. If the key is gone, this
    // fails rather than quietly changing to another one.
    if (source) {
        const std::optional<QByteArray> known = keyFor(*source);
        if (!known)
            failSealing("secure store: the key that opened the file is gone");
        key = *known;
    } else {
        key = newFileKey(used);
    }
    // The source is written as its numeric value, so the values of KeySource belong to the file
    // format and must not be renumbered.
    const QByteArray header = kMagic + char(used);
    // Drawn anew for each seal: GCM loses its protection when a nonce is used twice with the same
    // key.
    const QByteArray nonce = randomBytes(kNonceBytes, "secure store: no random nonce");
    QByteArray cipher(plain.size(), '\0');
    QByteArray tag(kTagBytes, '\0');
    EVP_CIPHER_CTX* ctx = c.contextNew();
    int len = 0;
    int total = 0;
    // `len` is saved in `total` before the final call overwrites it. The tag exists only after
    // that call, so it is fetched last. GCM does not pad, so the cipher text is as long as the
    // plain text.
    const bool ok = ctx && c.encryptInit(ctx, c.aes256Gcm(), nullptr, nullptr, nullptr) == 1
        && c.contextControl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) == 1
        && c.encryptInit(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                         reinterpret_cast<const unsigned char*>(nonce.constData())) == 1
        && c.encryptUpdate(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(header.constData()), int(header.size())) == 1
        && c.encryptUpdate(ctx, reinterpret_cast<unsigned char*>(cipher.data()), &len,
                           reinterpret_cast<const unsigned char*>(plain.constData()), int(plain.size())) == 1
        && (total = len, c.encryptFinal(ctx, reinterpret_cast<unsigned char*>(cipher.data()) + total, &len) == 1)
        && c.contextControl(ctx, EVP_CTRL_GCM_GET_TAG, kTagBytes, tag.data()) == 1;
    c.contextFree(ctx);
    if (!ok)
        failSealing("secure store: encryption failed");
    return header + nonce + cipher + tag;
}

std::optional<SecureStoreCipher::Opened> SecureStoreCipher::unseal(const QByteArray& sealed)
{
    std::optional<KeySource> named;
    int headerBytes = kMagicUnnamedKey.size();
    if (sealed.startsWith(kMagic) && sealed.size() > kMagic.size()) {
        const char source = sealed.at(kMagic.size());
        if (source != char(KeySource::keyring) && source != char(KeySource::keyFile))
            return std::nullopt;
        named = KeySource(source);
        headerBytes = kMagic.size() + 1;
    } else if (!sealed.startsWith(kMagicUnnamedKey)) {
        return std::nullopt;
    }
    // The least is 33 bytes with a source byte and 32 without, which is empty content. Anything
    // shorter would give decrypt a negative cipher text length.
    if (sealed.size() < headerBytes + kNonceBytes + kTagBytes)
        return std::nullopt;

    KeySource source = named.value_or(KeySource::keyring);
    // Noted before keyringKey can fill the field, so that only a key kept from earlier, not one
    // fetched just now, leads to the second try below.
    const bool keptKey = m_keyringKey.has_value();
    std::optional<QByteArray> key;
    if (named) {
        key = keyFor(source);
    } else if ((key = readKeyFile(m_keyFile))) {
        // Reported to the caller, so the next seal uses the key file again and names it in the new
        // header.
        source = KeySource::keyFile;
    } else if (m_mode == KeyMode::Automatic) {
        key = keyringKey(false);
    }
    if (!key)
        return std::nullopt;
    std::optional<QByteArray> plain = decrypt(*key, sealed, headerBytes, named.has_value());
    if (!plain && source == KeySource::keyring && keptKey) {
        // The key kept from earlier in the run may have been replaced in the keyring since.
        m_keyringKey.reset();
        // With the kept key dropped, this asks the keyring afresh. It throws when the keyring is
        // out of reach, so the file is not reported as impossible to open on the strength of an
        // outdated key.
        if ((key = keyringKey(false)))
            plain = decrypt(*key, sealed, headerBytes, named.has_value());
    }
    if (!plain)
        return std::nullopt;
    return Opened {*plain, source};
}

#endif
