/*
 * Loads the user once at start and publishes it through two fields in a fixed order: userDetail
 * first, then loaded. SettingView dereferences userDetail as soon as loaded is true, so raising
 * the flag earlier would let it read an empty optional.
 */
#include "modules/settingPage/setting/SettingController.h"

#include "services/session/HomeController.h"
#include "services/session/SecureSessionStore.h"
#include "services/session/ZorvSessionService.h"
#include "services/update/ZorvVelmoraUpdateState.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

SettingController::SettingController(QObject* parent)
    : toolkit::Controller(parent), homeController(toolkit::find<HomeController>())
{
}

void SettingController::onInit()
{
    _loadUser();
}

Future<Done> SettingController::_loadUser()
{
    if (homeController->userDetail) {
        userDetail = homeController->userDetail;
        loaded = true;
        return Future<Done>::ready(Done {});
    }
    return SecureSessionStore::getLoginInfo().then(this, [this](const QString& info) {
        // With nothing stored, this ends normally and loaded stays false, so the page keeps its
        // spinner.
        if (info.isEmpty())
            return;
        userDetail = UserDetail::fromJson(JsonUtil::parse(info));
        loaded = true;
    });
}

QString SettingController::appVersionLabel() const
{
    auto* state = toolkit::Registry::instance().tryFind<ZorvVelmoraUpdateState>();
    // Without a registered update state the label is empty text, so the page can still be built.
    return state ? state->versionLabel() : QString();
}

Future<Done> SettingController::exit()
{
    // Not tied to this controller: the jump to sign-in must happen even if the route closes first.
    return ZorvSessionService::logout().then(nullptr, [](const Done&) {
        toolkit::Navigator::instance().offAllNamed(QStringLiteral("/login"));
    });
}
