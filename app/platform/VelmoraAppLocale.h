#pragma once

#include "toolkit/Future.h"

#include <QString>

namespace VelmoraAppLocale {

// Chooses the start-up language and switches the toolkit to it; called once at start-up.
Future<Done> bootstrapIfNeeded();

}  // namespace VelmoraAppLocale
