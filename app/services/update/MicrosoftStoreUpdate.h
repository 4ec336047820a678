#pragma once

#include "toolkit/Future.h"
#include "toolkit/Json.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

// What the service's answer to the version report asks for.
struct MicrosoftStoreUpdatePolicy {
    long long latestBuild = 0;
    bool forced = false;
    QUrl storeLink;

    // None when the answer names no trusted store link, even for a forced update.
    static std::optional<MicrosoftStoreUpdatePolicy> tryFromResponse(const Json& data, long long runningBuild);
};

// Reports the running version after each session restore and, when the service offers a newer
// build with a trusted store link, asks the user to install it from the store.
class MicrosoftStoreUpdate {
public:
    static Future<Done> check();  // never fails
    static Json requestData(long long buildNumber, const QString& deviceId, long long userId, const QString& versionText);
    // https, port 443 or none, no user information, no fragment, one of the trusted store hosts.
    static std::optional<QUrl> tryTrustedStoreUri(const QString& text);
    static Future<Done> _showUpdateDialog(const MicrosoftStoreUpdatePolicy& policy);
    // Shows the prompt (services own no widgets: the start-up installs the widget layer's prompt).
    // Without one, an offer is only reported, never shown.
    static std::function<Future<Done>(const MicrosoftStoreUpdatePolicy&)>& promptPresenter();

    static QStringList trustedStoreHosts();
    static bool isBusy();
};
