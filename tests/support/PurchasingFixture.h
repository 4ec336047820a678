#pragma once

// The world of a purchase-screen test: the fake service holding the demo stock, suppliers and
// purchase orders, and English texts. A test class derives from it beside QObject and calls
// startService(), freshService() and dropWorldWhenQuiet() from its initTestCase(), init() and
// cleanup(); a test that sets up its service otherwise still uses its world and its taps.

#include "DemoInventory.h"
#include "DemoPurchases.h"
#include "DemoSuppliers.h"
#include "FakeBackOffice.h"
#include "modules/inventoryPage/InventoryTestWorld.h"
#include "support/SessionTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QToolButton>
#include <QtTest>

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

    // On a purchase order's page: opens its menu and picks the entry showing the text of `key`,
    // both where a person clicks them.
    static void chooseFromMenu(const char* key)
    {
        QTest::mouseClick(inventorytest::ui::shown<QToolButton>("purchaseMenu"), Qt::LeftButton);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        QAction* action = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == T(key))
                action = a;
        QVERIFY(action);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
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
