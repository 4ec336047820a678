#pragma once

// The world of a test that signs in to the demo tenant as its owner through the sign-in form:
// the fake service with the demo tenant alone, and the client's tap clock moved on between tests
// so that no tap of one test counts as the second tap of the next. A test class derives from it
// beside QObject and calls startService() and freshService() from its initTestCase() and init().

#include "DemoTenant.h"
#include "modules/loginPage/LoginTestSupport.h"
#include "support/SessionTestSupport.h"
#include "toolkit/Navigator.h"

#include <QDateTime>
#include <QtTest>

namespace testsupport {

class DemoOwnerFixture {
protected:
    FakeBackOffice server;
    qint64 clock = QDateTime::currentMSecsSinceEpoch();

    // Once a program: the service listens, and the client speaks English as the demo device.
    bool startService()
    {
        if (server.start() <= 0)
            return false;
        logintest::setUpClient(&clock);
        return true;
    }

    // Before each test: only the demo tenant on the service, nothing asked yet.
    void freshService()
    {
        clock += 10'000;
        server.clearScripts();
        server.clearRequests();
        DemoTenant::install(server);
    }

    // From the sign-in page through its form to the sales overview, as the demo owner.
    static void signInAsTheOwner()
    {
        auto& nav = toolkit::Navigator::instance();
        nav.offAllNamed(QStringLiteral("/login"));
        QTRY_VERIFY(logintest::field(QStringLiteral("Email")));
        logintest::signInThroughTheForm(QString::fromStdString(DemoTenant::loginName),
                                        QString::fromStdString(DemoTenant::password));
        QTRY_COMPARE_WITH_TIMEOUT(nav.currentRoute(), QStringLiteral("/sale"), testsupport::waitMs(10000));
    }
};

}  // namespace testsupport
