/*
 * Binds an agent in two steps that share data, the record last found. checkService() looks up the
 * typed code and fills data and the shown fields; addService() then binds that record, provided
 * the typed code still matches it. With type 2 the agent in oldData is replaced; any other type
 * binds without naming an old one.
 */
#include "modules/settingPage/serviceAddOrChange/ServiceAddOrChangeController.h"

#include "http/ApiResult.h"
#include "http/HttpsClient.h"
#include "modules/settingPage/account/AccountController.h"
#include "modules/settingPage/service/ServiceController.h"
#include "services/session/HomeController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "toolkit/Translations.h"
#include "utils/feedback/WindowToast.h"
#include "utils/navigation/RouteArguments.h"

ServiceAddOrChangeController::ServiceAddOrChangeController(const QVariant& arguments, QObject* parent)
    : toolkit::Controller(parent),
      homeController(toolkit::find<HomeController>()),
      accountController(toolkit::Registry::instance().tryFind<AccountController>()),
      codeController(new toolkit::TextEditingController(QString(), this)),
      name(new toolkit::TextEditingController(QString(), this)),
      telephone(new toolkit::TextEditingController(QString(), this)),
      address(new toolkit::TextEditingController(QString(), this))
{
    const Json args = routeArgumentsObject(arguments);
    // Without a type in the arguments the page adds an agent rather than changing one.
    type = int(JsonUtil::integer(args, "type", 1));
    m_oldArgument = objectMember(args, "oldData");
}

void ServiceAddOrChangeController::onInit()
{
    // The record passed in counts only for a change; for any other type it is left in
    // m_oldArgument and oldData isn't set here.
    if (type == 2)
        oldData = m_oldArgument;
}

Future<Done> ServiceAddOrChangeController::checkService()
{
    Json params = Json::object();
    params["code"] = codeController->text().toStdString();
    return HttpsClient::get(HttpsClient::address(QStringLiteral("/m/app/set/getClientByCode")), params).then(this, [this](const Json& answer) {
        // A failed lookup leaves the fields and the last record found untouched, unlike an answer
        // that finds nobody.
        if (ApiResultDetail::readCode(answer) != 200)
            return;
        const Json found = answer.contains("data") && answer["data"].is_object() ? answer["data"] : Json::object();
        // Success without an id means that no agent has this code. The earlier record is dropped
        // along with the fields, or else addService() could still bind an agent no longer shown.
        if (!found.contains("id") || found["id"].is_null()) {
            name->clear();
            telephone->clear();
            address->clear();
            data = Json::object();
            WindowToast::show(tr_(QStringLiteral("客服账号不存在")));
            return;
        }
        auto text = [&found](const char* key) {
            return found.contains(key) && !found[key].is_null() ? JsonUtil::displayText(found[key]) : QString();
        };
        name->setText(text("username"));
        telephone->setText(text("telephone"));
        address->setText(ServiceController::addressOf(found));
        data = found;
    });
}

Future<Done> ServiceAddOrChangeController::addService()
{
    // Guards against a code edited after the lookup: if "A12" was found and the field now says
    // "A13", the user is told to search first. The comparison is exact, so case and spaces count.
    const bool looked = !data.empty() && data.contains("code") && JsonUtil::displayText(data["code"]) == codeController->text();
    if (!looked) {
        WindowToast::show(tr_(QStringLiteral("请先查找客服账号")));
        return Future<Done>::ready(Done {});
    }
    // Only a change can meet this: with old id 7 and found id 7 no request is sent.
    if (type == 2 && oldData.contains("id") && data.contains("id") && oldData["id"] == data["id"]) {
        WindowToast::show(tr_(QStringLiteral("新客服和旧客服不可以相同")));
        return Future<Done>::ready(Done {});
    }
    Json params = Json::object();
    const auto& user = homeController->userDetail;
    params["sysTenantId"] = user && user->sysTenantId ? Json(*user->sysTenantId) : Json();
    // The id is present and not null here, since checkService() stores a record only after testing
    // for it.
    params["userId"] = data["id"];
    // 0 stands for no previous agent, as when adding; a change sends the old id, such as 7.
    params["oldUserId"] = type == 2 && oldData.contains("id") ? oldData["id"] : Json(0);
    return HttpsClient::get(HttpsClient::address(QStringLiteral("/m/app/set/replaceBind")), params).then(this, [this](const Json& answer) {
        if (ApiResultDetail::readCode(answer) != 200)
            return;  // nothing changes; the user may try again
        // The account controller may be absent or already deleted; the new agent is bound all the
        // same and the way back is still taken.
        if (accountController)
            accountController->getServiceData();
        // Back to the account page by name, once: this screen and, for a change, the agent page.
        toolkit::Navigator::instance().backUntil(QStringLiteral("/account"));
    });
}
