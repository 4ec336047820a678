#pragma once

#include "toolkit/Future.h"

#include <QString>

#include <utility>
#include <vector>

// The platform's secure key-value store as the session store sees it. Every call completes on the
// UI thread; a missing key reads as "".
class SecureStorageBackend {
public:
    virtual ~SecureStorageBackend() = default;
    virtual Future<QString> read(const QString& key) = 0;
    virtual Future<Done> write(const QString& key, const QString& value) = 0;
    // Writes all the values in one change of the store: a kill never leaves only some of them.
    virtual Future<Done> writeAll(const std::vector<std::pair<QString, QString>>& values) = 0;
    virtual Future<Done> remove(const QString& key) = 0;
    // Removes the whole store, even when its content can no longer be read.
    virtual Future<Done> deleteAll() = 0;
};
