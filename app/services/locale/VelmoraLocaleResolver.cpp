/*
 * Maps display languages between keys, locales and service codes through one constant table, and
 * picks a start language from a forced key, a saved key or the device. Locales are first reduced
 * to a canonical key, and the table row of that key supplies the rest. Since both directions use
 * the same rows, a language is added by adding a row, except that Chinese variants are told apart
 * in code.
 */
#include "services/locale/VelmoraLocaleResolver.h"

#include <array>

namespace {

struct Row {
    const char* key;
    const char* language;
    const char* region;  // "": the key names the language alone
    const char* backendCode;
};

// Canonical order: the selector's items, the supported locales and the matching walk it.
constexpr std::array<Row, 18> kRows {{
    {"en", "en", "", "en_GB"},
    {"zh_CN", "zh", "CN", "zh_CN"},
    {"zh_TW", "zh", "TW", "zh_TW"},
    {"es", "es", "", "es_ES"},
    {"fr", "fr", "", "fr_FR"},
    {"pt", "pt", "", "pt_PT"},
    {"id", "id", "", "id_ID"},
    {"de", "de", "", "de_DE"},
    {"it", "it", "", "it_IT"},
    {"pl", "pl", "", "pl_PL"},
    {"ru", "ru", "", "ru_RU"},
    {"vi", "vi", "", "vi_VN"},
    {"th", "th", "", "th_TH"},
    {"ar", "ar", "", "ar_SA"},
    {"ja", "ja", "", "ja_JP"},
    {"ko", "ko", "", "ko_KR"},
    {"my", "my", "", "my_MM"},
    {"km", "km", "", "km_KH"},
}};

const Row* rowOf(const QString& key)
{
    for (const Row& row : kRows) {
        if (key == QLatin1String(row.key))
            return &row;
    }
    return nullptr;
}

VelmoraLocaleResolver::Locale localeOf(const Row& row)
{
    return {QLatin1String(row.language), QString(), QLatin1String(row.region)};
}

}  // namespace

const QStringList& VelmoraLocaleResolver::canonicalKeys()
{
    static const QStringList keys = [] {
        QStringList list;
        for (const Row& row : kRows)
            list << QLatin1String(row.key);
        return list;
    }();
    return keys;
}

VelmoraLocaleResolver::Locale VelmoraLocaleResolver::english()
{
    return {QStringLiteral("en"), QString(), QString()};
}

std::optional<QString> VelmoraLocaleResolver::canonicalKeyFromLocale(const Locale& locale)
{
    const QString language = locale.language.toLower();
    // Chinese is split by region first, then by script: "zh" with HK gives "zh_TW", and so does
    // "zh" with script "Hant" and region CN. Plain "zh" falls through to "zh_CN". The region is
    // compared in upper case, the script exactly as given.
    if (language == QLatin1String("zh")) {
        const QString region = locale.region.toUpper();
        if (region == QLatin1String("TW") || region == QLatin1String("HK") || region == QLatin1String("MO"))
            return QStringLiteral("zh_TW");
        if (locale.script == QLatin1String("Hant"))
            return QStringLiteral("zh_TW");
        return QStringLiteral("zh_CN");
    }
    for (const Row& row : kRows) {
        // Chinese was settled above. In the remaining rows key and language are the same text, so
        // the region plays no part: "pt" with BR gives "pt".
        if (QLatin1String(row.language) == QLatin1String("zh"))
            continue;
        if (language == QLatin1String(row.key))
            return QLatin1String(row.key);
    }
    return std::nullopt;
}
QString VelmoraLocaleResolver::toCanonicalKey(const Locale& locale)
{
    return canonicalKeyFromLocale(locale).value_or(QStringLiteral("en"));
}

std::optional<VelmoraLocaleResolver::Locale> VelmoraLocaleResolver::localeFromCanonicalKey(const QString& key)
{
    if (const Row* row = rowOf(key))
        return localeOf(*row);
    return std::nullopt;
}

std::optional<QString> VelmoraLocaleResolver::normalizeCanonicalKey(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    // Only the blanks around the text are forgiven: " zh_CN " gives "zh_CN", while "zh_cn" gives
    // nothing.
    if (trimmed.isEmpty() || !rowOf(trimmed))
        return std::nullopt;
    return trimmed;
}

QString VelmoraLocaleResolver::backendCodeForLocale(const Locale& locale)
{
    if (const Row* row = rowOf(toCanonicalKey(locale)))
        return QLatin1String(row->backendCode);
    return QStringLiteral("en_GB");
}

VelmoraLocaleResolver::Locale VelmoraLocaleResolver::matchDeviceLocale(const std::optional<Locale>& deviceLocale)
{
    if (!deviceLocale)
        return english();
    // Each key this can return has a row in the table, so the lookup that follows has a value to
    // dereference.
    if (const auto key = canonicalKeyFromLocale(*deviceLocale))
        return *localeFromCanonicalKey(*key);
    return english();
}

VelmoraLocaleResolver::Locale VelmoraLocaleResolver::resolve(const ResolveArgs& args)
{
    // A non-empty forced key ends the search even when it is unknown: the result is then English,
    // not the saved or the device language.
    if (args.forceCanonicalKey && !args.forceCanonicalKey->isEmpty())
        return localeFromCanonicalKey(*args.forceCanonicalKey).value_or(english());
    if (const auto saved = normalizeCanonicalKey(args.savedCanonicalKey))
        return *localeFromCanonicalKey(*saved);
    return matchDeviceLocale(args.deviceLocale);
}
