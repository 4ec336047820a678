#pragma once

#include "toolkit/Future.h"

#include <QString>

// Opens the user agreement or the privacy policy of the service's web site in the system's
// browser, in the current language. The application never shows their text itself.
class TermsOfServiceLauncher {
public:
    static constexpr int privacyPolicy = 1;
    static constexpr int userAgreement = 2;

    // The web host, the page's path and the server language code, joined without encoding;
    // kind 2 is the user agreement, any other kind the privacy policy.
    static QString urlFor(int kind, const QString& languageCode);
    // Hands the page of the current language to the system; any failure is dropped silently.
    static Future<Done> open(int kind);
};
