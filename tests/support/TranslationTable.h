#pragma once

// Reads the shipped language tables (app/constant/translationsMap/<lang>.json: [key, text] pairs
// in source order) and the key list, so table tests compare what the application really loads.

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

namespace TranslationTable {

using Rows = std::vector<std::pair<QString, QString>>;

inline QString path(const QString& fileName)
{
    return QStringLiteral(VELMORA_SOURCE_DIR "/app/constant/translationsMap/") + fileName;
}

// The pairs in file order, a key listed twice included twice. A missing or malformed file gives
// no rows, so a test that expects rows fails instead of crashing.
inline Rows rows(const QString& fileName)
{
    QFile file(path(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const auto doc = nlohmann::ordered_json::parse(file.readAll().toStdString(), nullptr, false);
    if (!doc.is_array())
        return {};
    Rows out;
    for (const auto& pair : doc) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
            return {};
        out.emplace_back(QString::fromStdString(pair[0].get<std::string>()),
                         QString::fromStdString(pair[1].get<std::string>()));
    }
    return out;
}

// The catalogue's keys, one per line of keys.txt.
inline QStringList keys()
{
    QFile file(path(QStringLiteral("keys.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// What the lookup sees: a key listed twice takes its later text.
inline QHash<QString, QString> texts(const Rows& rows)
{
    QHash<QString, QString> out;
    for (const auto& [key, text] : rows)
        out.insert(key, text);
    return out;
}

// Keys in the order of their first listing.
inline QStringList keyOrder(const Rows& rows)
{
    QStringList out;
    QSet<QString> seen;
    for (const auto& row : rows) {
        if (!seen.contains(row.first)) {
            seen.insert(row.first);
            out.append(row.first);
        }
    }
    return out;
}

// Keys whose text is empty, padded with blanks, holds a placeholder ("%1", "%s", "{0}", "${x}")
// or a digit other than 0-9. Screens join values to fragments themselves, so a table text never
// carries a slot to fill.
inline QStringList badTexts(const Rows& rows)
{
    static const QRegularExpression placeholder(QStringLiteral(R"(%\d|%[sd@]|\{\w*\}|\$\{)"));
    QStringList out;
    for (const auto& [key, text] : rows) {
        bool foreignDigit = false;
        for (const QChar c : text)
            foreignDigit = foreignDigit || (c.isDigit() && (c < u'0' || c > u'9'));
        if (text.isEmpty() || text != text.trimmed() || placeholder.match(text).hasMatch() || foreignDigit)
            out.append(key);
    }
    return out;
}

}  // namespace TranslationTable
