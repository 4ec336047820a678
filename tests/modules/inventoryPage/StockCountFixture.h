#pragma once

// The world of a stock-count test: the fake service, dates read in UTC and English texts. A test
// class derives from it beside QObject and calls startService(), freshService() and
// dropWorldWhenQuiet() from its initTestCase(), init() and cleanup().

#include "FakeBackOffice.h"
#include "modules/inventoryPage/InventoryTestWorld.h"
#include "support/ScreenWorld.h"
#include "support/SessionTestSupport.h"

#include <memory>

namespace inventorytest {

class StockCountFixture {
protected:
    FakeBackOffice server;
    std::unique_ptr<InventoryWorld> world;

    // Once a program.
    bool startService()
    {
        testsupport::useTimeZone("UTC");
        return server.start() > 0;
    }

    // Before each test: English texts, and nothing scripted on the service.
    void freshService()
    {
        installEnglish();
        server.clearScripts();
    }

    // After each test: the screens closed once every request under way has ended; false if one
    // was still running.
    bool dropWorldWhenQuiet()
    {
        const bool quiet = testsupport::waitForRequestsToEnd();
        world.reset();
        return quiet;
    }
};

}  // namespace inventorytest
