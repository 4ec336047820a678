#include "services/locale/LocaleEnvironment.h"

#include "toolkit/Translations.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QScopeGuard>
#include <QTranslator>

#include <optional>

namespace {

// Qt's own texts that the message tables hold as well: in every language the table's text wins,
// and in the languages Debian ships no Qt translation for (Indonesian, Vietnamese, Thai, Burmese,
// Khmer) it is all that keeps them from showing English.
class TableQtTexts : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        const QLatin1String from(source);
        if (qstrcmp(context, "QShortcut") == 0 && from == QLatin1String("Menu"))
            return tr_(QStringLiteral("菜单"));
        // The Delete entry of a text field's context menu.
        if ((qstrcmp(context, "QLineEdit") == 0 || qstrcmp(context, "QWidgetTextControl") == 0) && from == QLatin1String("Delete"))
            return tr_(QStringLiteral("删除"));
        return QString();
    }
};

QTranslator*& qtTranslator()
{
    static QTranslator* translator = nullptr;
    return translator;
}

QString& loadedName()
{
    static QString name;
    return name;
}

void installQtTranslation(const QLocale& locale)
{
    if (QTranslator*& old = qtTranslator()) {
        QCoreApplication::removeTranslator(old);
        delete old;
        old = nullptr;
    }
    loadedName().clear();
    // Installed last, so that it is asked first: a table's text wins over Qt's.
    static TableQtTexts* tableTexts = nullptr;
    const auto askTablesFirst = [] {
        if (tableTexts)
            QCoreApplication::removeTranslator(tableTexts);
        else
            tableTexts = new TableQtTexts;
        QCoreApplication::installTranslator(tableTexts);
    };
    const auto done = qScopeGuard(askTablesFirst);
    // English needs none; looking it up would find "qtbase_en", which holds only plural rules.
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return;
    auto* translator = new QTranslator;
    // Tries "qtbase_zh_TW", then "qtbase_zh", ...; Portuguese falls back to Brazil's file, the
    // variant its message table is written in.
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        qtTranslator() = translator;
        loadedName() = QFileInfo(translator->filePath()).completeBaseName();
    } else {
        delete translator;
    }
}

}  // namespace

QLocale LocaleEnvironment::withAsciiDigits(const QLocale& locale)
{
    const QString zero = QStringLiteral("0");
    if (locale.zeroDigit() == zero)
        return locale;
    // Prefer a region of the same language that writes 0-9 and names the months as the language
    // does: the first such region of Arabic (Algeria) calls January "جانفي", where the language
    // and the message tables say "يناير" (Libya writes 0-9 and says "يناير").
    const auto sameMonths = [&locale](const QLocale& candidate) {
        for (int month = 1; month <= 12; ++month) {
            if (candidate.monthName(month) != locale.monthName(month)
                || candidate.standaloneMonthName(month) != locale.standaloneMonthName(month))
                return false;
        }
        return true;
    };
    const auto candidates = QLocale::matchingLocales(locale.language(), QLocale::AnyScript, QLocale::AnyTerritory);
    std::optional<QLocale> digitsOnly;
    for (const QLocale& candidate : candidates) {
        if (candidate.zeroDigit() != zero || candidate.textDirection() != locale.textDirection())
            continue;
        if (sameMonths(candidate))
            return candidate;
        if (!digitsOnly)
            digitsOnly = candidate;
    }
    return digitsOnly.value_or(QLocale::c());
}

QString LocaleEnvironment::loadedQtTranslation()
{
    return loadedName();
}

void LocaleEnvironment::apply(const QLocale& locale)
{
    installQtTranslation(locale);
    QLocale::setDefault(withAsciiDigits(locale));
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setLayoutDirection(locale.textDirection());
}

void LocaleEnvironment::install()
{
    static bool installed = false;
    auto& translations = toolkit::Translations::instance();
    if (!installed) {
        installed = true;
        QObject::connect(&translations, &toolkit::Translations::localeChanged, &translations,
                         [] { apply(toolkit::Translations::instance().locale()); });
    }
    if (translations.hasLocale())
        apply(translations.locale());
}
