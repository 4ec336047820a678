#pragma once

// The world of an order-screen test: the fake service, which tells the owner that shop 11 of
// area 1 is theirs, dates in UTC and English texts. A test class derives from it beside QObject
// and calls startService() and freshService() from its initTestCase() and init().

#include "FakeBackOffice.h"
#include "modules/OrderScreenSupport.h"
#include "support/ScreenWorld.h"

#include <QLocale>

#include <memory>
#include <string>

namespace testsupport {

// A paid order as the list sends it: code "C" + id, on no credit and with no pickup code unless
// given.
inline Json paidOrderRow(const std::string& id, long long createTime, Json amount = 12.5, Json credit = 0, Json prepare = Json())
{
    return Json {{"ordersId", id}, {"code", "C" + id}, {"totalAmount", amount}, {"prepareCode", prepare}, {"createTime", createTime}, {"credit", credit}};
}

// A paid-order list answer of `count` orders of 2023-11-14 (UTC), newest first, ids o<first>,
// o<first + 1> …, with the total given.
inline Json paidOrdersPage(int first, int count, long long total)
{
    Json rows = Json::array();
    for (int i = 0; i < count; ++i)
        rows.push_back(paidOrderRow("o" + std::to_string(first + i), 1700000000 - (first + i) * 60));
    Json out = FakeBackOffice::envelope(200, "success", rows);
    out["totalcount"] = total;
    return out;
}

class OrderScreenFixture {
protected:
    FakeBackOffice server;
    std::unique_ptr<ScreenWorld> world;

    // Once a program.
    bool startService()
    {
        useTimeZone("UTC");
        useLanguage(QLocale::English);
        return server.start() > 0;
    }

    // Before each test: nothing else scripted, nothing asked yet.
    void freshService()
    {
        server.clearScripts();
        server.clearRequests();
        server.onEnvelope("GET", "/m/zorvApp/sale/getSetAreaShop", 200, "success", ordertest::areasWithShop());
    }

    // A client signed in as the owner, working in shop 11 of area 1 unless `withShop` is false.
    void newOwnerWorld(bool withShop = true)
    {
        world = std::make_unique<ScreenWorld>(server, ownerJson());
        if (withShop)
            world->useShop(1, 11);
    }
};

}  // namespace testsupport
