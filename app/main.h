#pragma once

#include "toolkit/Future.h"

class QWidget;

namespace velmora {

// Runs the start-up sequence inside `view` (the engine's view) and resolves once the root
// application has started.
Future<Done> main(QWidget* view);

}  // namespace velmora

// The entry the engine calls on the UI thread.
extern "C" Q_DECL_EXPORT void velmora_app_main(QWidget* view);
