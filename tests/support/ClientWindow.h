#pragma once

// The window of a whole client (see SessionWorld) in the two layouts the screen tests walk.

#include "VelmoraRootApp.h"
#include "support/SessionTestSupport.h"
#include "toolkit/Navigator.h"

#include <QSize>

namespace testsupport {

// A phone's portrait window or a wide one, the design sized to it as the client's entry sizes it,
// and every page on the stack built again for it.
inline void useClientWindow(SessionWorld& world, bool wide)
{
    const QSize size = wide ? QSize(1000, 620) : QSize(430, 800);
    VelmoraRootApp::applyDesignSize(size);
    world.window.resize(size);
    world.pageHost->resize(size);
    world.overlay->resize(size);
    toolkit::Navigator::instance().rebuildAll();
}

}  // namespace testsupport
