#pragma once

#include <QHash>
#include <QLocale>
#include <QObject>
#include <QString>

#include <vector>

namespace toolkit {

// Translation lookup by key. Tables are registered once under locale keys such as "en",
// "zh_CN" or "zh_TW"; a key is looked up in the table of language and region, then the table of
// the language alone (of two tables of one language the later registered stands for it), then
// the fallback table, then it is shown as itself.
class Translations : public QObject {
    Q_OBJECT
public:
    static Translations& instance();

    void setTables(std::vector<std::pair<QString, QHash<QString, QString>>> tables);
    void setFallbackLocale(const QLocale& locale) { m_fallback = locale; }
    // Switches the language; every screen is rebuilt through localeChanged().
    void setLocale(const QLocale& locale);
    QLocale locale() const { return m_locale; }

    QString tr(const QString& key) const;
    QString trIn(const QLocale& locale, const QString& key) const;

signals:
    void localeChanged();

private:
    const QHash<QString, QString>* table(const QString& localeKey) const;
    const QHash<QString, QString>* languageTable(const QString& language) const;

    std::vector<std::pair<QString, QHash<QString, QString>>> m_tables;
    QLocale m_locale {QLocale::English};
    QLocale m_fallback {QLocale::English};
};

}  // namespace toolkit

// Looks a key up in the current language.
inline QString tr_(const QString& key)
{
    return toolkit::Translations::instance().tr(key);
}
