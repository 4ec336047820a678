/*
 * Updates the version label first, then starts the store update check from the event loop.
 */
#include "services/update/ZorvVelmoraUpdateState.h"

#include "services/update/MicrosoftStoreUpdate.h"
#include "services/update/VelmoraAppInfo.h"

#include <QTimer>

Future<Done> ZorvVelmoraUpdateState::refreshAppVersionLabel()
{
    versionLabel.set(VelmoraAppInfo::versionText());
    return Future<Done>::ready(Done {});
}

Future<Done> ZorvVelmoraUpdateState::checkAfterSessionRestore()
{
    return refreshAppVersionLabel().then(this, [](const Done&) {
        // The zero timer runs the check after the current event is handled, so session restore
        // does not wait for it.
        QTimer::singleShot(0, QCoreApplication::instance(), [] { VelmoraUpdate::check(); });
    });
}

Future<Done> VelmoraUpdate::check()
{
    return MicrosoftStoreUpdate::check();
}
