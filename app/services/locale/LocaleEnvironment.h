#pragma once

#include <QLocale>
#include <QString>

// Keeps what Qt itself shows in step with the translation locale: the texts of Qt's own controls
// (its translations, where Debian ships one for the language), the layout direction (Arabic
// lays the screens out right to left), the locale that Qt's controls format numbers with,
// whose digits stay ASCII in every language, and the CJK font of Han text (its forms are the
// language's: Simplified or Traditional Chinese, Japanese, Korean).
class LocaleEnvironment {
public:
    // Applies the current translation locale now and after every change; only the first call
    // connects.
    static void install();
    static void apply(const QLocale& locale);

    // The file name of the Qt translation loaded for the locale ("qtbase_de"), empty when none.
    static QString loadedQtTranslation();
    // The locale, or a variant of its language that writes ASCII digits, or the C locale.
    static QLocale withAsciiDigits(const QLocale& locale);
};
