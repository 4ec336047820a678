#pragma once

#include "toolkit/Json.h"

#include <QString>

#include <optional>

// The plain preferences: one JSON file in the data folder, held in memory for the run. Members
// are named by a fixed prefix and the key; values are texts, bools or numbers.
class PreferencesStore {
public:
    static PreferencesStore& instance();

    // Loads the file at the first call. A file that is not JSON is moved aside and the run goes on
    // with no preferences rather than failing every start.
    std::optional<Json> value(const QString& key);
    // Memory changes at once; false when the file could not be rewritten.
    bool setValue(const QString& key, const Json& value);
    bool remove(const QString& key);

    QString filePath() const;
    // The file's content as the store keeps it: the values under the prefix that are texts,
    // bools or numbers, keyed without the prefix. An empty file, or JSON that is not an object,
    // holds none; none at all when the bytes are not JSON.
    static std::optional<Json> parseFile(const QByteArray& bytes);
    // Forgets what was loaded, so that the next call reads the file again.
    void resetForTests();

    static inline const QString prefix = QStringLiteral("velmora.");  // 8 characters

private:
    void ensureLoaded();
    bool save();

    bool m_loaded = false;
    Json m_values = Json::object();  // keys without the prefix
};
