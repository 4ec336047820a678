#include "toolkit/Translations.h"

namespace toolkit {

namespace {
// "zh_Hant_TW" and "zh_TW" both give language "zh" and region "TW".
QString languageOf(const QLocale& l)
{
    return QLocale::languageToCode(l.language());
}
QString regionOf(const QLocale& l)
{
    return l.territory() == QLocale::AnyTerritory ? QString() : QLocale::territoryToCode(l.territory());
}
QString languageOfKey(const QString& key)
{
    return key.section(QLatin1Char('_'), 0, 0);
}
}  // namespace

Translations& Translations::instance()
{
    static Translations* t = new Translations;
    return *t;
}

void Translations::setTables(std::vector<std::pair<QString, QHash<QString, QString>>> tables)
{
    m_tables = std::move(tables);
}

void Translations::setLocale(const QLocale& locale)
{
    m_locale = locale;
    emit localeChanged();
}

const QHash<QString, QString>* Translations::table(const QString& localeKey) const
{
    for (const auto& [key, t] : m_tables) {
        if (key == localeKey)
            return &t;
    }
    return nullptr;
}

const QHash<QString, QString>* Translations::languageTable(const QString& language) const
{
    const QHash<QString, QString>* found = nullptr;
    for (const auto& [key, t] : m_tables) {
        if (languageOfKey(key) == language)
            found = &t;
    }
    return found;
}

QString Translations::trIn(const QLocale& locale, const QString& key) const
{
    const QString language = languageOf(locale);
    const QString region = regionOf(locale);
    if (!region.isEmpty()) {
        if (const auto* t = table(language + QLatin1Char('_') + region)) {
            auto it = t->constFind(key);
            if (it != t->constEnd())
                return *it;
        }
    }
    if (const auto* t = languageTable(language)) {
        auto it = t->constFind(key);
        if (it != t->constEnd())
            return *it;
    }
    if (const auto* t = languageTable(languageOf(m_fallback))) {
        auto it = t->constFind(key);
        if (it != t->constEnd())
            return *it;
    }
    return key;
}

QString Translations::tr(const QString& key) const
{
    return trIn(m_locale, key);
}

}  // namespace toolkit
