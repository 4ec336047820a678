/*
 * Gives account cases a ScreenWorld whose navigator is already open, so a case can go straight to
 * a page. The signed-in constructor opens on "/setting" with real bindings and views, and
 * openAccount then pushes "/account" over it. The signed-out one opens just the routes its caller
 * passes.
 */
#pragma once

// The account screens in a ScreenWorld: the settings, account and agent routes (and stand-ins for
// "/login" and "/setting"'s neighbours). Build one per test case.

#include "support/ScreenWorld.h"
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
#include "toolkit/Navigator.h"

#include <QAbstractButton>

namespace testsupport {

struct AccountScreenWorld : ScreenWorld {
    // The default token is a fixed text, so a case can put the same one into the secure store and
    // have holder and store agree.
    AccountScreenWorld(const FakeBackOffice& server, const Json& user, const QString& token = QStringLiteral("tok-17"))
        : ScreenWorld(server, user, token)
    {
        // "/login" is a blank screen: a case can see that the app went there without building the
        // real sign-in page.
        open({blankScreen("/login"), screen<SettingBinding, SettingView>("/setting"), screen<AccountBinding, AccountView>("/account"),
              screen<ServiceBinding, ServiceView>("/service"),
              screen<ServiceAddOrChangeBinding, ServiceAddOrChangeView>("/service-add-or-change"),
              screen<ServiceCommentBinding, ServiceCommentView>("/service-comment"),
              screen<ServiceCommentAddBinding, ServiceCommentAddView>("/service-comment-add"),
              screen<SoftwareInformationBinding, SoftwareInformationView>("/software-information")},
             QStringLiteral("/setting"));
    }

    // Signed out, with the given routes, starting at `start`.
    AccountScreenWorld(const FakeBackOffice& server, std::vector<toolkit::RouteEntry> routes, const QString& start)
        : ScreenWorld(server)
    {
        open(std::move(routes), start);
    }

    // Opens "/account" for the holder's user on top of the settings screen.
    void openAccount()
    {
        // Reads the holder's user through the optional, so a user must be signed in; the
        // signed-out constructor passes none. The page gets a copy in its arguments.
        QVariantMap args;
        args.insert(QStringLiteral("userDetail"), QVariant::fromValue(*home()->userDetail));
        toolkit::Navigator::instance().toNamed(QStringLiteral("/account"), args);
        runQueuedEvents();
    }
};

}  // namespace testsupport
