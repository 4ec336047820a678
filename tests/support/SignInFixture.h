#pragma once

// The world of a sign-in test: the fake service with the demo tenant, a fresh client for every
// test, and the double-tap clock moved on between tests so that no tap of one test counts as the
// second tap of the next. A test class derives from it beside QObject and calls startService(),
// freshClient() and dropClient() from its initTestCase(), init() and cleanup().

#include "DemoTenant.h"
#include "modules/loginPage/LoginTestSupport.h"
#include "support/SessionTestSupport.h"

#include <QDateTime>
#include <QTest>

#include <memory>

namespace testsupport {

class SignInFixture {
protected:
    FakeBackOffice server;
    qint64 clock = QDateTime::currentMSecsSinceEpoch();
    std::unique_ptr<SessionWorld> world;

    // Once a program: the service listens, and the client speaks English as the demo device.
    bool startService()
    {
        if (server.start() <= 0)
            return false;
        logintest::setUpClient(&clock);
        LoginController::limits() = {};
        return true;
    }

    // Before each test: only the demo tenant on the service, nothing asked yet, a new client.
    void freshClient()
    {
        server.clearScripts();
        server.clearRequests();
        DemoTenant::install(server);
        world = std::make_unique<SessionWorld>(server);
        clock += 10'000;
    }

    // After each test: the client gone with everything it left to delete, the sign-in limits as
    // shipped.
    void dropClient()
    {
        world.reset();
        LoginController::limits() = {};
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The same once every request under way has ended; false if one was still running.
    bool dropClientWhenQuiet()
    {
        const bool quiet = waitForRequestsToEnd();
        dropClient();
        return quiet;
    }

    // The sign-in page shown in the wide or the compact window, its address field (labelled
    // `emailLabel` in the display language) on screen.
    bool showSignIn(bool wide, const QString& emailLabel = QStringLiteral("Email"))
    {
        logintest::useWindow(*world, wide);
        logintest::installRoutes();
        toolkit::Navigator::instance().offAllNamed(QStringLiteral("/login"));
        return QTest::qWaitFor([&emailLabel] { return logintest::field(emailLabel) != nullptr; }, testsupport::waitMs(20000));
    }

    // The prefill and the silent restore never show anything; this lets them run out.
    static bool signInStartedUp()
    {
        auto* login = toolkit::Registry::instance().find<LoginController>();
        return login && waitFor(login->startUp()) && waitForRequestsToEnd();
    }
};

}  // namespace testsupport
