#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// The message catalogue: for each display language one table from message key (the
// Simplified-Chinese wording, possibly with a number or screen tag) to display text.
//
// Each table is a UTF-8 data file compiled into the application, ":/constant/translationsMap/
// <locale key>.json", holding a JSON array of [key, text] pairs so that translators edit data,
// not code. A key listed twice keeps its first position and takes the later text.
class Messages {
public:
    using Table = QHash<QString, QString>;
    using Catalogue = std::vector<std::pair<QString, Table>>;
    using Rows = std::vector<std::pair<QString, QString>>;

    // The locale keys in registration order. Of two tables of one language the later registered
    // stands for the language, so "zh_TW" comes after "zh_CN".
    static const std::vector<QString>& localeKeys();

    // Builds all 18 tables anew from the resources. A missing or empty file is an empty table;
    // a file that is not a list of pairs is reported and counts as empty too.
    static Catalogue keys();
    // Builds the one table of a locale key the same way.
    static Table table(const QString& localeKey);

    // Registers the catalogue with the toolkit's translations (English fallback); only the
    // first call does anything. Each table is built when a lookup first needs it: a run builds
    // its language and English, and another language when the user switches to it.
    static void install();

    // The pairs of one table file in file order, duplicates included; none when the data is not
    // a JSON array of two-text arrays. Empty data is an empty list.
    static std::optional<Rows> parseRows(const QByteArray& data);
    static QString resourcePath(const QString& localeKey);
};
