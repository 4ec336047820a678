/*
 * Holds the record of the bound agent taken from the route arguments, spreads it over text
 * controllers in onInit, and unbinds the agent on request. The text controllers stay empty until
 * onInit has run. After a successful unbinding the account controller reloads its agent and the
 * Navigator goes back to the account page.
 */
#include "modules/settingPage/service/ServiceController.h"

#include "http/ApiResult.h"
#include "http/HttpsClient.h"
#include "services/session/HomeController.h"
#include "utils/navigation/RouteArguments.h"
#include "modules/settingPage/account/AccountController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

ServiceController::ServiceController(const QVariant& arguments, QObject* parent)
    : toolkit::Controller(parent),
      serviceData(objectMember(routeArgumentsObject(arguments), "serviceData")),
      name(new toolkit::TextEditingController(QString(), this)),
      telephone(new toolkit::TextEditingController(QString(), this)),
      email(new toolkit::TextEditingController(QString(), this)),
      address(new toolkit::TextEditingController(QString(), this)),
      homeController(toolkit::find<HomeController>()),
      accountController(toolkit::Registry::instance().tryFind<AccountController>())
{
}

QString ServiceController::addressOf(const Json& record)
{
    auto part = [&record](const char* key) {
        return record.contains(key) && !record[key].is_null() ? JsonUtil::displayText(record[key]) : QString();
    };
    return part("city") + part("street");
}

QString ServiceController::displayName(const Json& record)
{
    // Only a missing or null username falls through to the e-mail; an empty one counts as present
    // and is returned as it is.
    if (record.contains("username") && !record["username"].is_null())
        return JsonUtil::displayText(record["username"]);
    if (record.contains("email") && !record["email"].is_null())
        return JsonUtil::displayText(record["email"]);
    return QString();
}

void ServiceController::onInit()
{
    auto text = [this](const char* key) {
        return serviceData.contains(key) && !serviceData[key].is_null() ? JsonUtil::displayText(serviceData[key]) : QString();
    };
    // This controller takes the agent's code, not the username; the name for display comes from
    // displayName().
    name->setText(text("code"));
    telephone->setText(text("telephone"));
    email->setText(text("email"));
    address->setText(addressOf(serviceData));
}

Future<Done> ServiceController::serviceDelete()
{
    Json params = Json::object();
    const auto& user = homeController->userDetail;
    // Without a user or a tenant id the parameter is still sent, as null, and the same goes for a
    // missing agent id below.
    params["sysTenantId"] = user && user->sysTenantId ? Json(*user->sysTenantId) : Json();
    params["userId"] = serviceData.contains("id") ? serviceData["id"] : Json();
    return HttpsClient::get(HttpsClient::address(QStringLiteral("/app/set/unbindClient")), params).then(this, [this](const Json& answer) {
        // With another code the record, the page and an open dialog stay as they are, so the user
        // can try again.
        if (ApiResultDetail::readCode(answer) != 200)
            return;
        // Null when no account controller was registered as this one was built, or when it has
        // been deleted since; the way back doesn't depend on it.
        if (accountController)
            accountController->getServiceData();
        // Back to the account page by name: closes the dialog if it is still open and this page,
        // never more, however many answers arrive.
        toolkit::Navigator::instance().backUntil(QStringLiteral("/account"));
    });
}
