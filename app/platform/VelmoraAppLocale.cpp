/*
 * Installs the message catalogue and locale environment ahead of the locale service, and answers
 * the language code for requests; whether VelmoraLocaleService::to() gives a service is the state
 * both functions go by.
 */
#include "platform/VelmoraAppLocale.h"

#include "constant/Messages.h"
#include "services/locale/LocaleEnvironment.h"
#include "services/locale/VelmoraLocaleResolver.h"
#include "services/locale/VelmoraLocaleService.h"
#include "toolkit/Translations.h"

namespace VelmoraAppLocale {

Future<Done> bootstrapIfNeeded()
{
    // Once the service exists, a repeat call finishes at once and installs nothing again.
    if (VelmoraLocaleService::to())
        return Future<Done>::ready(Done {});
    Messages::install();
    LocaleEnvironment::install();
    toolkit::Translations::instance().followSystemLocaleChanges();
    // The handler drops the service pointer, so callers wait for a plain Done.
    return VelmoraLocaleService::bootstrap().then(nullptr, [](VelmoraLocaleService* const&) {});
}

QString sysLanguageCode()
{
    if (auto* service = VelmoraLocaleService::to())
        return service->sysLanguageCode();
    return VelmoraLocaleResolver::backendCodeForLocale(VelmoraLocaleResolver::english());
}

}  // namespace VelmoraAppLocale
