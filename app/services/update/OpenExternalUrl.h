#pragma once

#include "toolkit/Future.h"

#include <QUrl>

#include <functional>

// Hands an address to the system's default handler (the store application or the browser);
// true when it was handed over.
Future<bool> openExternalUrl(const QUrl& url);

// The handler used; tests record the addresses instead of opening them.
std::function<bool(const QUrl&)>& externalUrlHandler();
