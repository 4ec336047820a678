#pragma once

// A signed-in client on the fake service with the inventory routes, for the inventory screen tests.

#include "constant/Messages.h"
#include "model/UserDetail.h"
#include "routes/RoutePage.h"
#include "support/SessionTestSupport.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "utils/InventoryListHttp.h"
#include "utils/MyUtils.h"

#include <QDateTime>
#include <QtTest>

#include <chrono>
#include <memory>

namespace inventorytest {

using namespace std::chrono_literals;

inline Json json(const char* text)
{
    return Json::parse(text);
}

// T(k): key k as the current language shows it.
inline QString T(const char* key)
{
    return tr_(QString::fromUtf8(key));
}

struct InventoryWorld {
    std::unique_ptr<testsupport::SessionWorld> session;

    // The server's scripts stay; its request log starts empty.
    InventoryWorld(FakeBackOffice& server, std::vector<toolkit::GetPage> routes, const QString& first)
    {
        server.clearRequests();
        session = std::make_unique<testsupport::SessionWorld>(server);
        session->window.resize(430, 800);
        session->pageHost->resize(430, 800);
        toolkit::ScreenAdapter::instance().update(QSizeF(375, 812), QSizeF(430, 800));
        inventoryListRetryDelay() = 300ms;
        auto* home = testsupport::SessionWorld::home();
        home->token = QStringLiteral("tok");
        home->userDetail = UserDetail::fromJson(json(R"({"id":17,"name":"Ada","sysTenantId":11,"userDutyId":88})"));
        home->saleShop = json(R"({"setAreaId":3,"setAreaName":"North","shopId":7,"shopName":"Pier"})");
        for (const char* name : {"/sale", "/setting"})
            routes.push_back(blankRoutePage(name));
        toolkit::Navigator::instance().setRoutes(std::move(routes));
        if (!first.isEmpty())
            toolkit::Navigator::instance().offAllNamed(first);
    }
    ~InventoryWorld()
    {
        toolkit::Navigator::instance().resetForTests();
        toolkit::Registry::instance().resetForTests();
        inventoryListRetryDelay() = 3000ms;
        session.reset();
    }

    QWidget* page() const { return toolkit::Navigator::instance().currentPage(); }
    toolkit::LoadingOverlay* overlay() const { return session->overlay; }
};

inline void installEnglish()
{
    Messages::install();
    toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
}

// Lets every guarded tap through: the guard's clock jumps a second per reading.
inline void relaxDoubleTapGuard()
{
    MyUtils::clockMs() = [] {
        static qint64 step = 0;
        return QDateTime::currentMSecsSinceEpoch() + (step += 1000);
    };
}

}  // namespace inventorytest
