#pragma once

// The world of a test of what a screen reader finds on a screen: the fake service and the
// client's message table. A test class derives from it beside QObject and calls startService()
// and freshService() from its initTestCase() and init(), and closeScreen() from its cleanup().

#include "FakeBackOffice.h"
#include "constant/Messages.h"
#include "support/SessionTestSupport.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

#include <QGuiApplication>

#include <memory>

namespace testsupport {

class ScreenReaderFixture {
protected:
    FakeBackOffice server;

    // Once a program: the texts the screens name their parts with, and the service listening.
    bool startService()
    {
        Messages::install();
        return server.start() > 0;
    }

    // Before each test: nothing scripted on the service, nothing asked yet.
    void freshService()
    {
        server.clearScripts();
        server.clearRequests();
    }

    // After each test: the client's requests run out, then its pages, controllers and `world` go
    // and the layout is left to right again. False when requests were still running.
    template <class World>
    bool closeScreen(std::unique_ptr<World>& world)
    {
        const bool quiet = waitForRequestsToEnd();
        toolkit::Navigator::instance().resetForTests();
        toolkit::Registry::instance().resetForTests();
        world.reset();
        qApp->setLayoutDirection(Qt::LeftToRight);
        return quiet;
    }
};

}  // namespace testsupport
