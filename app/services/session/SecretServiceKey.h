#pragma once

#include <QByteArray>

#include <chrono>

// The secure store's key in the Secret Service (libsecret), asked for on the store's worker
// thread. A keyring that is there but does not give the key now is told apart from no keyring at
// all: only the second lets the store keep a key in a file of its own.
namespace SecretServiceKey {

enum class Answer {
    found,      // the key
    notStored,  // the service answered and holds no key of the store (or one that is no key)
    absent,     // no Secret Service at all: no session bus, no client library, nobody on the bus
    failed,     // a service is there but did not give the key now: locked, no answer in time, an error
};

struct Lookup {
    Answer answer = Answer::absent;
    QByteArray key;  // when found
};

// Asks for the store's key. A call still running after `limit` is cancelled and counts as failed.
Lookup lookup(std::chrono::milliseconds limit);

// Keeps `key` in the default collection; false when the service did not take it within `limit`.
bool store(const QByteArray& key, std::chrono::milliseconds limit);

// The program is ending: calls under way are cancelled and later calls fail at once.
void shutDown();

}  // namespace SecretServiceKey
