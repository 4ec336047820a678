#pragma once

// A client around one or more screens: a window with the page host and the overlay, a fresh data
// folder with a key-file secure store, the session holder (signed in when a user is given), a
// selected shop, and the client pointed at the fake service. Build one per test case.
//
//     testsupport::ScreenWorld world(server, testsupport::ownerJson());
//     world.useShop();                         // shop 11 of area 1
//     world.open({screen<PaidOrderListBinding, PaidOrderListView>("/paid-order-list")}, "/paid-order-list");

#include "FakeBackOffice.h"
#include "constant/Messages.h"
#include "model/UserDetail.h"
#include "routes/RoutePage.h"
#include "services/session/HomeController.h"
#include "services/session/PreferencesStore.h"
#include "services/session/PreferencesUtil.h"
#include "services/session/SecureFileStorage.h"
#include "services/session/SecureSessionStore.h"
#include "services/session/VelmoraStorageFolders.h"
#include "services/update/ZorvVelmoraUpdateState.h"
#include "support/Screenshots.h"
#include "support/SessionTestSupport.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "utils/input/DoubleTapGuard.h"
#include "utils/requests/ZorvShopExistCache.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <ctime>

namespace testsupport {

// T(k): key k as the current display language shows it.
inline QString T(const char* key)
{
    return tr_(QString::fromUtf8(key));
}

template <class Binding, class View>
toolkit::RouteEntry screen(const char* name)
{
    return routePage<Binding, View>(name);
}

inline toolkit::RouteEntry blankScreen(const char* name)
{
    return blankRoutePage(name);
}

// The demo owner as the sign-in answer gives it, with the fields a test changes.
inline Json ownerJson(long long id = 17, Json isBoss = 1)
{
    Json u = Json::object();
    u["id"] = id;
    u["code"] = "U0017";
    u["email"] = "owner@demo.quilmar.example";
    u["sysCountryId"] = 44;
    u["telephone"] = "2079460000";
    u["sysTenantId"] = 5;
    u["name"] = "Demo Owner";
    u["companyName"] = "Quilmar Demo Ltd";
    u["roleName"] = "Owner";
    u["isBoss"] = isBoss;
    u["loginName"] = "owner@demo.quilmar.example";
    return u;
}

// Local time of the process, for tests whose texts depend on it ("UTC", "Asia/Shanghai").
inline void useTimeZone(const char* zone)
{
    qputenv("TZ", zone);
    tzset();
}

// The display language of the screens (the message tables installed first). Set it before the
// first screen is built: some names (weekdays) are translated once.
inline void useLanguage(QLocale::Language language, QLocale::Territory territory = QLocale::AnyTerritory)
{
    Messages::install();
    toolkit::Translations::instance().setLocale(QLocale(language, territory));
}

struct ScreenWorld {
    QTemporaryDir dir;
    QWidget window;
    QWidget* pageHost = nullptr;
    toolkit::LoadingOverlay* overlay = nullptr;
    qint64 now = 1'000'000;

    // Signed in as `user` with the given token.
    ScreenWorld(const FakeBackOffice& server, const Json& user, const QString& token = QStringLiteral("tok-17"))
    {
        setUp(server);
        HomeController* h = home();
        h->setToken(token);
        h->userDetail = UserDetail::fromJson(user);
    }

    // Signed out.
    explicit ScreenWorld(const FakeBackOffice& server)
    {
        setUp(server);
        home()->setToken(QString());
        home()->userDetail.reset();
    }

    ScreenWorld(const ScreenWorld&) = delete;
    ScreenWorld& operator=(const ScreenWorld&) = delete;

    void setUp(const FakeBackOffice& server)
    {
        handOverSecureStore(std::make_shared<SecureFileStorage>(SecureFileStorage::KeyMode::KeyFileOnly));
        VelmoraStorageFolders::overrideForTests(dir.filePath("data"), dir.filePath("config"));
        PreferencesStore::instance().resetForTests();
        useFakeService(server);
        ZorvShopExistCache::clock() = [] { return QDateTime::currentDateTime(); };
        ZorvShopExistCache::forget();
        // Every guarded tap comes a second after the one before.
        DoubleTapGuard::clockMs() = [this] { return now += 1000; };

        window.resize(1000, 620);
        pageHost = new QWidget(&window);
        pageHost->resize(1000, 620);
        overlay = new toolkit::LoadingOverlay(&window);
        window.show();
        auto& registry = toolkit::Registry::instance();
        if (!registry.tryFind<HomeController>())
            registry.put(new HomeController, /*permanent=*/true);
        if (!registry.tryFind<ZorvVelmoraUpdateState>())
            registry.put(new ZorvVelmoraUpdateState, /*permanent=*/true);
        HomeController* h = home();
        now = QDateTime::currentMSecsSinceEpoch();
        h->lastTapTime = QDateTime::fromMSecsSinceEpoch(0);
        h->setSaleShop(Json::object());
        h->setItemShop(Json::object());
        h->setDutyAreaId(-1);
    }

    // The current shop of scope "sale", in memory only.
    void useShop(long long areaId = 1, long long shopId = 11, const char* areaName = "City centre",
                 const char* shopName = "Harbour Street")
    {
        home()->setSaleShop(Json {{"setAreaId", areaId}, {"setAreaName", areaName}, {"shopId", shopId}, {"shopName", shopName}});
    }

    // The window at this size, scaled from a tablet's design size when it is wide and from a
    // phone's otherwise.
    void useWindowSize(int width, int height)
    {
        window.resize(width, height);
        pageHost->resize(width, height);
        const bool wide = width >= 600 && height <= width;
        toolkit::ScreenAdapter::instance().update(wide ? QSizeF(1194, 834) : QSizeF(375, 812), QSizeF(width, height));
    }

    void open(std::vector<toolkit::RouteEntry> routes, const QString& start)
    {
        auto& nav = toolkit::Navigator::instance();
        nav.resetForTests();
        nav.setHost(pageHost);
        nav.setRoutes(std::move(routes));
        nav.offAllNamed(start);
    }

    ~ScreenWorld()
    {
        toolkit::Navigator::instance().resetForTests();
        toolkit::Navigator::instance().setHost(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static HomeController* home() { return toolkit::Registry::instance().find<HomeController>(); }

    QWidget* page() const { return toolkit::Navigator::instance().currentPage(); }
    QString route() const { return toolkit::Navigator::instance().currentRoute(); }

    template <class T = QWidget>
    T* find(const char* objectName) const
    {
        for (T* w : window.findChildren<T*>(QString::fromLatin1(objectName)))
            if (w->isVisible())
                return w;
        return nullptr;
    }

    QString toast() const { return overlay->isShowingToast() ? overlay->text() : QString(); }

    static QString pref(const QString& key)
    {
        const auto v = valueOf(PreferencesUtil::getStringData(key));
        return v ? *v : QStringLiteral("<error>");
    }

    // Saves the window as <VELMORA_SCREENSHOT_DIR>/<name>.png when that folder is set, for a person
    // to look at (no check: see testsupport::saveScreenshot).
    void saveScreenshot(const QString& name) const
    {
        if (qEnvironmentVariableIsEmpty("VELMORA_SCREENSHOT_DIR"))
            return;
        testsupport::saveScreenshot(window, name);
    }
};

}  // namespace testsupport
