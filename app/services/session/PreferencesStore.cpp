/*
 * Answers reads from a JSON object loaded on first use and rewrites the whole file on every
 * change. Each public access calls ensureLoaded before it touches m_values; a save without it
 * would replace the stored preferences with the new key alone. The prefix comes off on loading and
 * goes back on when saving.
 */
#include "services/session/PreferencesStore.h"

#include "services/session/PrivateFiles.h"
#include "services/session/VelmoraStorageFolders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

PreferencesStore& PreferencesStore::instance()
{
    static PreferencesStore store;
    return store;
}

QString PreferencesStore::filePath() const
{
    return QDir(VelmoraStorageFolders::dataFolder()).filePath(QStringLiteral("preferences.json"));
}

void PreferencesStore::resetForTests()
{
    m_loaded = false;
    m_values = Json::object();
}

void PreferencesStore::ensureLoaded()
{
    if (m_loaded)
        return;
    // Set before reading, so a missing, unopenable or broken file also counts as loaded and is not
    // tried again.
    m_loaded = true;
    m_values = Json::object();
    // Copies left by a kill inside a rewrite would hold older values (legacy secrets among them).
    PrivateFiles::tidy(filePath());
    QFile file(filePath());
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    file.close();
    const std::optional<Json> values = parseFile(bytes);
    if (!values) {
        const QString aside = filePath() + QStringLiteral(".broken-")
            + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss"));
        // QFile::rename refuses an existing target, so a copy set aside within the same second
        // goes first. If the move still fails, the broken file is deleted.
        QFile::remove(aside);
        if (!QFile::rename(filePath(), aside))
            QFile::remove(filePath());
        return;
    }
    m_values = *values;
}

std::optional<Json> PreferencesStore::parseFile(const QByteArray& bytes)
{
    Json values = Json::object();
    if (bytes.trimmed().isEmpty())
        return values;
    const Json parsed = JsonUtil::parse(bytes);
    if (parsed.is_discarded())
        return std::nullopt;
    if (!parsed.is_object())
        return values;
    const std::string prefixed = prefix.toStdString();
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        const Json& v = it.value();
        // Searching backwards from position 0 matches only at the start: "velmora.lang" is kept as
        // "lang", "x.velmora.lang" is skipped.
        if (it.key().rfind(prefixed, 0) != 0 || !(v.is_string() || v.is_boolean() || v.is_number()))
            continue;
        values[it.key().substr(prefixed.size())] = v;
    }
    return values;
}

bool PreferencesStore::save()
{
    Json out = Json::object();
    const std::string prefixed = prefix.toStdString();
    for (auto it = m_values.begin(); it != m_values.end(); ++it)
        out[prefixed + it.key()] = it.value();
    return PrivateFiles::write(filePath(), JsonUtil::dump(out));
}

std::optional<Json> PreferencesStore::value(const QString& key)
{
    ensureLoaded();
    auto it = m_values.find(key.toStdString());
    if (it == m_values.end())
        return std::nullopt;
    return *it;
}

bool PreferencesStore::setValue(const QString& key, const Json& value)
{
    ensureLoaded();
    // A failed save does not undo this: later reads see the value, and the next successful save
    // writes it.
    m_values[key.toStdString()] = value;
    return save();
}

bool PreferencesStore::remove(const QString& key)
{
    ensureLoaded();
    // Erasing an absent key changes nothing, yet the file is still rewritten.
    m_values.erase(key.toStdString());
    return save();
}
