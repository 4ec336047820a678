#pragma once

#include "toolkit/Future.h"

#include <QString>

namespace VelmoraAppLocale {

// Registers the message catalogue and chooses the start-up language (the locale service's
// bootstrap); called once at start-up, a second call does nothing.
Future<Done> bootstrapIfNeeded();

// The language code that requests to the service carry ("en_GB", "zh_CN", ...); "en_GB" until
// the locale service runs.
QString sysLanguageCode();

}  // namespace VelmoraAppLocale
