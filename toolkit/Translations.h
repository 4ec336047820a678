#pragma once

#include <QHash>
#include <QLocale>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

namespace toolkit {

// A locale as the translation lookup sees it: a language code, an optional script code and an
// optional region code, kept exactly as given. (QLocale would replace a combination it has no
// data for, such as zh-Hans-TW, by its closest known locale and lose the region.)
struct LocaleTag {
    QString language;  // "zh"; deprecated codes in their current form ("in" reads as "id")
    QString script;    // "Hant", or empty
    QString region;    // "TW", or empty

    // "zh-Hans-TW", "zh_TW", "pt-BR", "in"; extensions and variants are ignored.
    static LocaleTag fromName(const QString& name);
    static LocaleTag fromQLocale(const QLocale& locale);
    QLocale toQLocale() const;
    QString name() const;  // "zh_Hans_TW"
    bool operator==(const LocaleTag&) const = default;
};

// Translation lookup by key. Tables are registered once under locale keys such as "en",
// "zh_CN" or "zh_TW"; a key is looked up in the table of language and region, then the table of
// the language alone (of two tables of one language the later registered stands for it), then
// the fallback table, then it is shown as itself. Before a locale is set every key shows as
// itself.
class Translations : public QObject {
    Q_OBJECT
public:
    static Translations& instance();

    using Table = QHash<QString, QString>;
    // Registers built tables under their locale keys, in order; lookups read only these.
    void setTables(std::vector<std::pair<QString, Table>> tables);
    // The tables registered.
    int tableCount() const;
    void setFallbackLocale(const QLocale& locale) { m_fallback = LocaleTag::fromQLocale(locale); }
    // Switches the language; every screen is rebuilt through localeChanged().
    void setLocale(const LocaleTag& locale);
    void setLocale(const QLocale& locale) { setLocale(LocaleTag::fromQLocale(locale)); }
    // English until a locale is set.
    QLocale locale() const { return m_locale.toQLocale(); }
    const LocaleTag& localeTag() const { return m_locale; }
    bool hasLocale() const { return m_hasLocale; }

    // The device's primary locale exactly as the platform reports it now (its first preferred
    // language); tests replace the source.
    static std::function<LocaleTag()>& systemLocaleSource();
    // From now on a change of the operating system's preferred languages switches to the
    // device's new primary locale as reported (a language without a table shows the fallback).
    void followSystemLocaleChanges();

    QString tr(const QString& key) const;
    QString trIn(const LocaleTag& locale, const QString& key) const;

signals:
    void localeChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Table* table(const QString& localeKey) const;
    const Table* languageTable(const QString& language) const;

    std::vector<std::pair<QString, Table>> m_tables;
    LocaleTag m_locale {QStringLiteral("en"), {}, {}};
    LocaleTag m_fallback {QStringLiteral("en"), {}, {}};
    bool m_hasLocale = false;
    bool m_following = false;
};

}  // namespace toolkit

// Looks a key up in the current language.
inline QString tr_(const QString& key)
{
    return toolkit::Translations::instance().tr(key);
}

namespace toolkit {
// One of Qt's own texts in the current language (its translator follows the display language),
// without the keyboard mnemonic and arrows that Qt's buttons carry: ("QWizard", "< &Back") gives
// "Back", "上一步" or "Zurück". For accessible names that the message catalogue has no key for.
QString qtOwnText(const char* context, const char* source);
}
