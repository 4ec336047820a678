#pragma once

// A client around the account screens: a window with the settings, account and agent routes (and
// stand-ins for "/login" and "/setting"'s neighbours), the overlay, a fresh data folder with a
// key-file secure store, the session holder signed in as the given user, and the client pointed
// at the fake service. Build one per test case.

#include "FakeBackOffice.h"
#include "support/SessionTestSupport.h"
#include "model/UserDetail.h"
#include "modules/home/HomeController.h"
#include "modules/settingPage/account/AccountBinding.h"
#include "modules/settingPage/account/AccountView.h"
#include "modules/settingPage/service/ServiceBinding.h"
#include "modules/settingPage/service/ServiceView.h"
#include "modules/settingPage/serviceAddOrChange/ServiceAddOrChangeBinding.h"
#include "modules/settingPage/serviceAddOrChange/ServiceAddOrChangeView.h"
#include "modules/settingPage/serviceComment/ServiceCommentBinding.h"
#include "modules/settingPage/serviceComment/ServiceCommentView.h"
#include "modules/settingPage/serviceCommentAdd/ServiceCommentAddBinding.h"
#include "modules/settingPage/serviceCommentAdd/ServiceCommentAddView.h"
#include "modules/settingPage/setting/SettingBinding.h"
#include "modules/settingPage/setting/SettingView.h"
#include "modules/settingPage/softwareInformation/SoftwareInformationBinding.h"
#include "modules/settingPage/softwareInformation/SoftwareInformationView.h"
#include "services/session/PreferencesStore.h"
#include "services/session/PreferencesUtil.h"
#include "services/session/SecureFileStorage.h"
#include "services/session/SecureSessionStore.h"
#include "services/session/VelmoraStorageFolders.h"
#include "services/update/ZorvVelmoraUpdateState.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "utils/MyUtils.h"

#include "routes/RoutePage.h"

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace testsupport {

template <class Binding, class View>
toolkit::GetPage screen(const char* name)
{
    return routePage<Binding, View>(name);
}

inline toolkit::GetPage blankScreen(const char* name)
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

struct AccountScreenWorld {
    QTemporaryDir dir;
    QWidget window;
    QWidget* pageHost = nullptr;
    toolkit::LoadingOverlay* overlay = nullptr;
    qint64 now = 1'000'000;

    AccountScreenWorld(const FakeBackOffice& server, const Json& user, const QString& token = QStringLiteral("tok-17"))
    {
        setUp(server);
        HomeController* h = home();
        h->token = token;
        h->userDetail = UserDetail::fromJson(user);
        open({blankScreen("/login"), screen<SettingBinding, SettingView>("/setting"), screen<AccountBinding, AccountView>("/account"),
              screen<ServiceBinding, ServiceView>("/service"),
              screen<ServiceAddOrChangeBinding, ServiceAddOrChangeView>("/service-add-or-change"),
              screen<ServiceCommentBinding, ServiceCommentView>("/service-comment"),
              screen<ServiceCommentAddBinding, ServiceCommentAddView>("/service-comment-add"),
              screen<SoftwareInformationBinding, SoftwareInformationView>("/software-information")},
             QStringLiteral("/setting"));
    }

    // Signed out, with the given routes, starting at `start`.
    AccountScreenWorld(const FakeBackOffice& server, std::vector<toolkit::GetPage> routes, const QString& start)
    {
        setUp(server);
        home()->token.clear();
        home()->userDetail.reset();
        open(std::move(routes), start);
    }

    void setUp(const FakeBackOffice& server)
    {
        VelmoraStorageFolders::overrideForTests(dir.filePath("data"), dir.filePath("config"));
        PreferencesStore::instance().resetForTests();
        SecureSessionStore::setBackend(std::make_shared<SecureFileStorage>(SecureFileStorage::KeyMode::KeyFileOnly));
        useFakeService(server);
        // Every guarded tap comes a second after the one before.
        MyUtils::clockMs() = [this] { return now += 1000; };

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
        h->saleShop = Json::object();
        h->itemShop = Json::object();
        h->dutyAreaId = -1;
    }

    void open(std::vector<toolkit::GetPage> routes, const QString& start)
    {
        auto& nav = toolkit::Navigator::instance();
        nav.resetForTests();
        nav.setHost(pageHost);
        nav.setRoutes(std::move(routes));
        nav.offAllNamed(start);
    }

    ~AccountScreenWorld()
    {
        toolkit::Navigator::instance().resetForTests();
        toolkit::Navigator::instance().setHost(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static HomeController* home() { return toolkit::Registry::instance().find<HomeController>(); }

    // Opens "/account" for the holder's user on top of the settings screen.
    void openAccount()
    {
        QVariantMap args;
        args.insert(QStringLiteral("userDetail"), QVariant::fromValue(*home()->userDetail));
        toolkit::Navigator::instance().toNamed(QStringLiteral("/account"), args);
        QTest::qWait(20);
    }

    QWidget* page() const { return toolkit::Navigator::instance().currentPage(); }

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
};

}  // namespace testsupport
