/*
 * Builds a legal page's address and hands it to the system, folding success and failure into the
 * same completed future.
 */
#include "utils/navigation/TermsOfServiceLauncher.h"

#include "VelmoraBuildConfig.h"
#include "platform/VelmoraAppLocale.h"
#include "services/update/OpenExternalUrl.h"

#include <QUrl>

QString TermsOfServiceLauncher::urlFor(int kind, const QString& languageCode)
{
    // The service's page name really is spelled without the final "y".
    const QString path = kind == userAgreement ? QStringLiteral("/#/zorvUserAgreement?lang=") : QStringLiteral("/#/zorvPrivacyPolic?lang=");
    return QString::fromUtf8(VelmoraBuildConfig::webHost) + path + languageCode;
}

Future<Done> TermsOfServiceLauncher::open(int kind)
{
    const QUrl url(urlFor(kind, VelmoraAppLocale::sysLanguageCode()));
    if (!url.isValid())
        return Future<Done>::ready(Done {});
    Future<bool> handed;
    // A throw here leaves no future for onError to watch, so it is turned into a finished result
    // at once.
    try {
        handed = openExternalUrl(url);
    } catch (...) {
        return Future<Done>::ready(Done {});
    }
    Promise<Done> done;
    // Both outcomes resolve one promise, so a waiting caller continues but cannot tell whether the
    // page opened.
    handed.then(nullptr, [done](const bool&) { done.resolve(Done {}); });
    handed.onError(nullptr, [done](std::exception_ptr) { done.resolve(Done {}); });
    return done.future();
}
