/*
 * Resolves message keys to text through one shared object that holds the registered tables, the
 * current locale and a fallback. Locale names from the platform or a caller become a LocaleTag
 * first, and the lookup builds its table keys from that tag. A locale change, set directly or
 * picked up from the application's events, goes through setLocale(), which announces it by signal.
 * Qt's own button texts take a separate path through the installed translators and are stripped of
 * their decoration.
 */
#include "toolkit/Translations.h"

#include <QCoreApplication>
#include <QEvent>

namespace toolkit {

namespace {
QString languageOfKey(const QString& key)
{
    return key.section(QLatin1Char('_'), 0, 0);
}
}  // namespace

LocaleTag LocaleTag::fromName(const QString& name)
{
    LocaleTag tag;
    const QStringList parts = QString(name).replace(QLatin1Char('_'), QLatin1Char('-')).split(QLatin1Char('-'));
    if (parts.isEmpty() || parts.first().isEmpty())
        return tag;
    const QString language = parts.first();
    const auto knownLanguage = QLocale::codeToLanguage(language);
    // A code Qt does not know is kept in lower case, so a table registered under it can still be
    // found.
    tag.language = knownLanguage == QLocale::AnyLanguage || knownLanguage == QLocale::C
        ? language.toLower()
        : QLocale::languageToCode(knownLanguage);
    int i = 1;
    // The index moves on only when a script is found: in "zh-Hans-TW" the region is read from part
    // 2, in "pt-BR" from part 1. The letter test keeps a four-character variant such as "1996"
    // from passing as a script.
    if (i < parts.size() && parts[i].size() == 4 && parts[i].front().isLetter()) {
        tag.script = parts[i].left(1).toUpper() + parts[i].mid(1).toLower();
        ++i;
    }
    if (i < parts.size() && (parts[i].size() == 2 || (parts[i].size() == 3 && parts[i].front().isDigit()))) {
        tag.region = parts[i].toUpper();
        if (tag.region == QLatin1String("BU"))  // Burma's withdrawn code
            tag.region = QStringLiteral("MM");
    }
    return tag;
}

LocaleTag LocaleTag::fromQLocale(const QLocale& locale)
{
    LocaleTag tag;
    tag.language = QLocale::languageToCode(locale.language());
    if (locale.script() != QLocale::AnyScript)
        tag.script = QLocale::scriptToCode(locale.script());
    if (locale.territory() != QLocale::AnyTerritory)
        tag.region = QLocale::territoryToCode(locale.territory());
    return tag;
}

QLocale LocaleTag::toQLocale() const
{
    return QLocale(name());
}

QString LocaleTag::name() const
{
    QString out = language;
    if (!script.isEmpty())
        out += QLatin1Char('_') + script;
    if (!region.isEmpty())
        out += QLatin1Char('_') + region;
    return out;
}

Translations& Translations::instance()
{
    // Never deleted, so it stays usable while other static objects are destroyed at exit.
    static Translations* t = new Translations;
    return *t;
}

void Translations::setTables(std::vector<std::pair<QString, Table>> tables)
{
    m_tables = std::move(tables);
}

int Translations::tableCount() const
{
    return int(m_tables.size());
}

// The signal goes out even when the locale is unchanged, and only after both fields are set, so a
// slot that calls tr() already gets the new language.
void Translations::setLocale(const LocaleTag& locale)
{
    m_locale = locale;
    m_hasLocale = true;
    emit localeChanged();
}

std::function<LocaleTag()>& Translations::systemLocaleSource()
{
    static std::function<LocaleTag()> source = [] {
        const QLocale system = QLocale::system();
        const QStringList preferred = system.uiLanguages();
        return preferred.isEmpty() ? LocaleTag::fromQLocale(system) : LocaleTag::fromName(preferred.first());
    };
    return source;
}

void Translations::followSystemLocaleChanges()
{
    // A call before the application object exists leaves m_following false, so a later call can
    // still install the filter.
    if (m_following || !QCoreApplication::instance())
        return;
    m_following = true;
    QCoreApplication::instance()->installEventFilter(this);
}

// The switch is queued, so it runs from the event loop after this event has been delivered. The
// event itself is passed on, not consumed.
bool Translations::eventFilter(QObject* watched, QEvent* event)
{
    // Widgets get LocaleChange for their own locale too; only the application's counts.
    if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance())
        QMetaObject::invokeMethod(this, [this] { setLocale(systemLocaleSource()()); }, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

// The pointer reaches into m_tables and holds only until setTables() replaces them.
const Translations::Table* Translations::table(const QString& localeKey) const
{
    for (const auto& [key, entries] : m_tables) {
        if (key == localeKey)
            return &entries;
    }
    return nullptr;
}

const Translations::Table* Translations::languageTable(const QString& language) const
{
    const Table* found = nullptr;
    for (const auto& [key, entries] : m_tables) {
        // No early exit, so the last match wins: with "zh_CN" registered before "zh_TW", "zh"
        // gives the "zh_TW" table.
        if (languageOfKey(key) == language)
            found = &entries;
    }
    return found;
}

// Each step falls through when its table lacks the key, not just when the table is missing. The
// script is not consulted: zh_Hant_HK tries "zh_HK", then the table standing for "zh".
QString Translations::trIn(const LocaleTag& locale, const QString& key) const
{
    if (!locale.region.isEmpty()) {
        if (const auto* t = table(locale.language + QLatin1Char('_') + locale.region)) {
            auto it = t->constFind(key);
            if (it != t->constEnd())
                return *it;
        }
    }
    if (const auto* t = languageTable(locale.language)) {
        auto it = t->constFind(key);
        if (it != t->constEnd())
            return *it;
    }
    if (const auto* t = languageTable(m_fallback.language)) {
        auto it = t->constFind(key);
        if (it != t->constEnd())
            return *it;
    }
    return key;
}

QString Translations::tr(const QString& key) const
{
    if (!m_hasLocale)
        return key;
    return trIn(m_locale, key);
}

}  // namespace toolkit

namespace toolkit {
QString qtOwnText(const char* context, const char* source)
{
    QString text = QCoreApplication::translate(context, source);
    // An East Asian mnemonic in brackets, "(&B)", goes whole. Searched by hand: the regular
    // expression engine would be loaded and compiled for it while the first window is built.
    for (qsizetype at = text.indexOf(QLatin1String("(&")); at >= 0; at = text.indexOf(QLatin1String("(&"), at)) {
        // After a removal the index stays, because the following text has moved up to it. In
        // "Next(&N)" the match is at 4 and the bracket at 7, so four characters go.
        if (at + 3 < text.size() && text.at(at + 3) == QLatin1Char(')') && text.at(at + 2) != QLatin1Char('\n'))
            text.remove(at, 4);
        else
            ++at;
    }
    // Must come after the loop, which finds the bracketed mnemonics by their "&"; otherwise "(N)"
    // would stay in the text.
    text.remove(QLatin1Char('&'));
    text.remove(QLatin1Char('<'));
    text.remove(QLatin1Char('>'));
    return text.trimmed();
}
}  // namespace toolkit
