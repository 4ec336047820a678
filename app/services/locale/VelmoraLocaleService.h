#pragma once

#include "toolkit/Future.h"
#include "toolkit/Rx.h"
#include "toolkit/Translations.h"

#include <QObject>
#include <QString>

#include <functional>

// The one holder of the display language for the whole run. `bootstrap` chooses the start-up
// language (forced build key, else the stored choice, else the device), registers the service
// permanently and switches the toolkit's translations to it; the language selector changes it
// through `applyUserLanguage`.
class VelmoraLocaleService : public QObject {
    Q_OBJECT
public:
    static Future<VelmoraLocaleService*> bootstrap();
    // The registered service; nullptr before `bootstrap`.
    static VelmoraLocaleService* to();

    // Readers that observe `currentLocaleRx` rebuild when the language changes.
    Rx<toolkit::LocaleTag> currentLocaleRx;
    toolkit::LocaleTag currentLocale() const { return currentLocaleRx.value(); }
    QString currentCanonicalKey() const;
    QString sysLanguageCode() const;

    // Stores and applies a canonical key (blanks around it are dropped); any other text changes
    // and stores nothing. The screens rebuild in the new language.
    Future<Done> applyUserLanguage(const QString& text);

    // The build's forced key (empty: nothing forced); tests replace it. The device's locale
    // comes from toolkit::Translations::systemLocaleSource().
    static std::function<QString()>& forcedCanonicalKeySource();

private:
    explicit VelmoraLocaleService(const toolkit::LocaleTag& startLocale);
};
