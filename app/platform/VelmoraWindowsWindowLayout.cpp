/*
 * Turns sign-in state and route into a layout request for the host, and skips the request when the
 * host has already acknowledged that layout.
 */
#include "platform/VelmoraWindowsWindowLayout.h"

#include "platform/WindowChannel.h"
#include "services/session/ZorvMenuPermit.h"

namespace VelmoraWindowsWindowLayout {

namespace {
// Empty until the first success, so it matches neither layout name and the first apply sends a
// request.
QString g_acknowledged;
}

void apply(bool signedIn, const QString& routeName)
{
    const QString layout = (ZorvAuthGuard::isPublicRoute(routeName) && !signedIn) ? QStringLiteral("authentication")
                                                                                   : QStringLiteral("portrait");
    if (layout == g_acknowledged)
        return;
    // The reply may come after apply has returned, so layout is captured by value; an Error or
    // NotImplemented reply leaves g_acknowledged as it was.
    WindowChannel::current().invokeMethod(QStringLiteral("setLayout"), layout).then(nullptr, [layout](const ChannelReply& reply) {
        if (reply.kind == ChannelReply::Kind::Success)
            g_acknowledged = layout;
    });
}

QString lastAcknowledged()
{
    return g_acknowledged;
}

void resetForTests()
{
    g_acknowledged.clear();
}

}  // namespace VelmoraWindowsWindowLayout
