#pragma once

// The inventory screens inside the application's own root (page host and overlay), so a resize
// of the window goes through the root's rebuild as it does for a user; signed in as the demo owner
// on the demo's first shop.

#include "DemoTenant.h"
#include "InventoryTestWorld.h"
#include "VelmoraRootApp.h"
#include "support/Screenshots.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

#include <QApplication>
#include <QPointer>
#include <QtTest>

#include <vector>

namespace inventorytest {

struct InventoryRootWorld {
    testsupport::ScreenWorld session;
    VelmoraRootApp root;
    // How long a page may take to come and settle.
    int patienceMs;

    // Shows the root at `size`, active, with `routes` and the page at "/inventroy" open (the
    // caller settles it).
    InventoryRootWorld(const FakeBackOffice& server, QSize size, std::vector<toolkit::RouteEntry> routes, int patience)
        : session(server, DemoTenant::owner()), patienceMs(patience)
    {
        session.window.hide();
        testsupport::ScreenWorld::home()->setSaleShop(demoShop());
        root.resize(size);
        root.show();
        root.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&root));
        auto& nav = toolkit::Navigator::instance();
        nav.resetForTests();
        nav.setHost(root.pageHost());
        nav.setRoutes(std::move(routes));
        nav.offAllNamed(QStringLiteral("/inventroy"));
    }
    ~InventoryRootWorld()
    {
        toolkit::Navigator::instance().resetForTests();
        toolkit::Registry::instance().resetForTests();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    InventoryRootWorld(const InventoryRootWorld&) = delete;
    InventoryRootWorld& operator=(const InventoryRootWorld&) = delete;

    QWidget* page() const { return toolkit::Navigator::instance().currentPage(); }
    // True once the current page has slid into place and nothing moves, its layouts done.
    bool settled() const
    {
        const bool still = QTest::qWaitFor([this] { return page() && page()->pos() == QPoint(0, 0) && !testsupport::animating(root); },
                                           patienceMs);
        testsupport::flushLayouts();
        return still;
    }
    // Resizes the window as a user drags its edge and waits for the pages built anew to settle.
    bool resize(QSize size)
    {
        QPointer<QWidget> before = page();
        root.resize(size);
        if (!QTest::qWaitFor([&] { return page() && page() != before; }, patienceMs))
            return false;
        return settled();
    }
    // A key as the keyboard sends it: to the control with the focus.
    void press(Qt::Key key) const
    {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : const_cast<VelmoraRootApp*>(&root), key);
    }
};

}  // namespace inventorytest
