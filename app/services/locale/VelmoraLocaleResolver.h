#pragma once

#include "toolkit/Translations.h"

#include <QString>
#include <QStringList>

#include <optional>

// Translates between the three forms of a display language: the canonical key ("en", "zh_CN",
// ...) under which the language is stored and listed, the toolkit's locale, and the language
// code that requests to the service carry. Stateless.
//
// A locale here is the toolkit's LocaleTag (language, optional script, optional region), so a
// device locale keeps its region exactly as the platform reported it.
class VelmoraLocaleResolver {
public:
    using Locale = toolkit::LocaleTag;

    // The 18 canonical keys in canonical order.
    static const QStringList& canonicalKeys();

    static std::optional<QString> canonicalKeyFromLocale(const Locale& locale);
    // "en" when the locale matches no language.
    static QString toCanonicalKey(const Locale& locale);
    // Exact keys only: no trimming, no case folding.
    static std::optional<Locale> localeFromCanonicalKey(const QString& key);
    // The trimmed text when it is a canonical key.
    static std::optional<QString> normalizeCanonicalKey(const std::optional<QString>& text);
    static QString backendCodeForLocale(const Locale& locale);
    static Locale matchDeviceLocale(const std::optional<Locale>& deviceLocale);

    struct ResolveArgs {
        std::optional<Locale> deviceLocale {};
        std::optional<QString> forceCanonicalKey {};
        std::optional<QString> savedCanonicalKey {};
    };
    // Forced key first, then the saved key, then the device.
    static Locale resolve(const ResolveArgs& args);

    static Locale english();
};
