#pragma once

// The world of a purchase-screen test: the fake service holding the demo stock, suppliers and
// purchase orders, and English texts. A test class derives from it beside QObject and calls
// startService(), freshService() and dropWorldWhenQuiet() from its initTestCase(), init() and
// cleanup().

#include "DemoInventory.h"
#include "DemoPurchases.h"
#include "DemoSuppliers.h"
#include "FakeBackOffice.h"
#include "modules/inventoryPage/InventoryTestWorld.h"
#include "support/SessionTestSupport.h"

#include <memory>

namespace testsupport {

class PurchasingFixture {
protected:
    FakeBackOffice server;
    std::unique_ptr<inventorytest::InventoryWorld> world;

    // Once a program.
    bool startService()
    {
        inventorytest::installEnglish();
        return server.start() > 0;
    }

    // Before each test: the demo records alone on the service.
    void freshService()
    {
        server.clearScripts();
        DemoInventory::install(server);
        DemoSuppliers::install(server);
        DemoPurchases::install(server);
    }

    // After each test: the screens closed once every request under way has ended; false if one
    // was still running.
    bool dropWorldWhenQuiet()
    {
        const bool quiet = waitForRequestsToEnd();
        world.reset();
        return quiet;
    }
};

}  // namespace testsupport
