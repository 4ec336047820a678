#pragma once

// The world of a test of what a screen reader finds on a screen: the fake service and the
// client's message table. A test class derives from it beside QObject and calls startService()
// and freshService() from its initTestCase() and init().

#include "FakeBackOffice.h"
#include "constant/Messages.h"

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
};

}  // namespace testsupport
