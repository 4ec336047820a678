#pragma once

#include "toolkit/Future.h"

#include "velmora_engine.h"

class QWidget;

namespace velmora {

// Runs the start-up sequence inside `view` (the engine's view) and resolves once the root
// application has started.
Future<Done> main(QWidget* view);

}  // namespace velmora

// The entry the engine calls on the UI thread: `view` is the engine's view (a QWidget) and
// `messenger` carries the window-layout channel. The entry arguments are not read.
extern "C" Q_DECL_EXPORT void velmora_app_main(void* view, VelmoraMessengerRef messenger, int argc,
                                               const char* const* argv);
