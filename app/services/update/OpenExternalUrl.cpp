/*
 * Opens addresses through one replaceable handler and returns its immediate result as a finished
 * future.
 */
#include "services/update/OpenExternalUrl.h"

#include <QDesktopServices>

std::function<bool(const QUrl&)>& externalUrlHandler()
{
    static std::function<bool(const QUrl&)> handler = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return handler;
}

Future<bool> openExternalUrl(const QUrl& url)
{
    return Future<bool>::ready(externalUrlHandler()(url));
}
