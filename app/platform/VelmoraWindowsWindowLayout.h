#pragma once

#include <QString>

// Asks the host for the window size that suits the route: "authentication" on a public route
// while nobody is signed in, "portrait" otherwise. Only a layout the host acknowledged is
// remembered, so a refused request is sent again on the next route change.
namespace VelmoraWindowsWindowLayout {

inline const QString channelName = QStringLiteral("quilmar/velmora_window");

void apply(bool signedIn, const QString& routeName);
QString lastAcknowledged();
void resetForTests();

}  // namespace VelmoraWindowsWindowLayout
