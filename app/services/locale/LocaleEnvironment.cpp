#include "services/locale/LocaleEnvironment.h"

#include "toolkit/Translations.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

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
    // English needs none; looking it up would find "qtbase_en", which holds only plural rules.
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return;
    auto* translator = new QTranslator;
    // Tries "qtbase_zh_TW", then "qtbase_zh", ...; Portuguese falls back to Brazil's file.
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
    // Prefer a region of the same language that writes 0-9 (Arabic of the Maghreb does).
    const auto candidates = QLocale::matchingLocales(locale.language(), QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale& candidate : candidates) {
        if (candidate.zeroDigit() == zero && candidate.textDirection() == locale.textDirection())
            return candidate;
    }
    return QLocale::c();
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
