/*
 * Collects the registration data, sends it and signs the new account in. onInit copies the first
 * step's entries into registrationBody, and applyCountry and onPhoneChanged add the country and
 * the number. nextStep checks that body, posts it and, once the success dialog is confirmed, calls
 * autoLogin, which reads the e-mail and password from the same body. autoLogin ends on the
 * first-login page, on the first route the menu allows, or on the sign-in screen when the login is
 * refused.
 */
#include "modules/loginPage/checkPhone/CheckPhoneController.h"

#include "constant/countryMap.h"
#include "http/ApiResult.h"
#include "http/HttpsClient.h"
#include "modules/loginPage/register/RegisterController.h"
#include "platform/VelmoraAppLocale.h"
#include "services/session/HomeController.h"
#include "services/session/PreferencesUtil.h"
#include "services/session/SecureSessionStore.h"
#include "services/session/ZorvMenuPermit.h"
#include "services/session/ZorvSessionService.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "toolkit/Translations.h"
#include "utils/device/MyUtils.h"
#include "utils/feedback/AccountFailureToast.h"
#include "utils/feedback/WindowToast.h"
#include "utils/input/InputFormatters.h"
#include "widget/forms/RegisterPasswordValidator.h"

namespace {

// The registration body with its keys in the service's documented order (the entries arrive in
// the order the user filled them).
Json orderedBody(const Json& body)
{
    // Keys listed here come first, in this order, and keys the body lacks are skipped. A body
    // filled as telephone, pwd, email is added to the result as email, pwd, telephone.
    static const char* const order[] = {"email",         "pwd",      "rePwd",     "company", "sysCurrencyId", "sysCountryId",
                                        "sysCountryId1", "sysCountryName", "areaCode", "telephone", "source",        "sysLanguageCode"};
    Json out = Json::object();
    for (const char* key : order)
        if (body.contains(key))
            out[key] = body[key];
    // Entries the list does not name are added after the listed ones, so none is lost.
    for (auto it = body.begin(); it != body.end(); ++it)
        if (!out.contains(it.key()))
            out[it.key()] = it.value();
    return out;
}

}  // namespace

CheckPhoneController::CheckPhoneController(const QVariant& arguments, QObject* parent)
    : toolkit::Controller(parent), phoneController(new toolkit::TextEditingController(QString(), this))
{
    // Arguments of another kind, or Json that is not an array, leave the country list empty.
    if (arguments.canConvert<Json>() && arguments.value<Json>().is_array())
        countryList = arguments.value<Json>();
}

void CheckPhoneController::onInit()
{
    registrationBody = Json::object();
    Json unset = Json::object();
    // The first step's controller may be gone. The body then starts with just the country id -1,
    // an empty area code and the source, and nextStep refuses it until a country is chosen.
    if (auto* account = toolkit::Registry::instance().tryFind<RegisterController>()) {
        for (auto it = account->registerData.begin(); it != account->registerData.end(); ++it)
            registrationBody[it.key()] = it.value();
        unset = account->selectedCountry;
    }
    selectedCountry.set(unset);
    registrationBody["sysCountryId1"] = unset.contains("id") ? unset["id"] : Json(-1);
    registrationBody["areaCode"] = unset.contains("areaCode") ? unset["areaCode"] : Json("");
    registrationBody["source"] = 3;
}

void CheckPhoneController::applyCountry(const Json& row)
{
    // Anything but an object, such as a null result, leaves the earlier choice as it was.
    if (!row.is_object())
        return;
    Json chosen = Json::object();
    chosen["name"] = row.contains("name") ? row["name"] : Json("");
    chosen["areaCode"] = row.contains("areaCode") ? row["areaCode"] : Json("");
    // A row without an id gets -1, the value nextStep treats as no country chosen.
    chosen["id"] = row.contains("id") ? row["id"] : Json(-1);
    selectedCountry.set(chosen);
    registrationBody["sysCountryId1"] = chosen["id"];
    registrationBody["sysCountryId"] = chosen["id"];
    // The name sent is looked up in countryMap by id, while selectedCountry keeps the row's own
    // name for display.
    registrationBody["sysCountryName"] = countryMap().getCountryName(chosen["id"]).toStdString();
    registrationBody["areaCode"] = chosen["areaCode"];
}

void CheckPhoneController::onPhoneChanged(const QString& text)
{
    // Clearing the field stores an empty text here. nextStep's check for a missing number depends
    // on that, since syncTelephoneFromField does not touch the body when the field is empty.
    registrationBody["telephone"] = text.toStdString();
}

void CheckPhoneController::syncTelephoneFromField()
{
    const QString text = phoneController->text().trimmed();
    if (!text.isEmpty())
        registrationBody["telephone"] = StringRegExp::removeLeadingZeros(text).toStdString();
}

Future<Done> CheckPhoneController::nextStep()
{
    // A call made while another is under way returns a finished future and sends nothing.
    if (isBusy)
        return Future<Done>::ready(Done {});
    isBusy = true;
    auto* overlay = toolkit::LoadingOverlay::instance();
    if (overlay)
        overlay->showLoading(QString(), /*dismissOnTap=*/true);
    // Each way out of the checks and of the request goes through finish. Without it isBusy would
    // stay true and later calls would return at once. The overlay can be tapped away, so it is
    // dismissed only if it is still showing.
    auto finish = [this, overlay] {
        isBusy = false;
        if (overlay && overlay->isShowingLoading())
            overlay->dismiss();
    };
    auto refuse = [finish](const QString& message) {
        finish();
        WindowToast::show(message);
        return Future<Done>::ready(Done {});
    };

    // This comes before the checks because it replaces the typed number with the trimmed one
    // passed through removeLeadingZeros, and the length below is measured on that.
    syncTelephoneFromField();
    const Json country = registrationBody.contains("sysCountryId") ? registrationBody["sysCountryId"] : Json();
    // A missing or null id, one that displays as empty text, and -1 all count as no country.
    if (country.is_null() || JsonUtil::displayText(country).isEmpty() || country == Json(-1))
        return refuse(tr_(QStringLiteral("请选择国家/地区")));
    const QString telephone = JsonUtil::string(registrationBody, "telephone");
    if (telephone.isEmpty())
        return refuse(tr_(QStringLiteral("请输入手机号")));
    // Sixteen characters pass and seventeen are refused.
    if (telephone.size() > 16)
        return refuse(tr_(QStringLiteral("请输入正确的手机号")));
    if (auto message = RegisterPasswordValidator::validateForRegister(JsonUtil::string(registrationBody, "pwd")))
        return refuse(*message);

    registrationBody["sysLanguageCode"] = VelmoraAppLocale::sysLanguageCode().toStdString();
    PostOptions options;
    // The key is taken from the very body that is sent, so the language code has to be in place
    // before this line.
    const Json body = orderedBody(registrationBody);
    options.data = body;
    options.idempotencyKey = saveKey.key(body);
    Future<Json> answer = HttpsClient::post(HttpsClient::address(QStringLiteral("/app/login/register")), options);
    answer.onError(this, [finish](std::exception_ptr) {
        finish();
        WindowToast::show(tr_(QStringLiteral("网络请求超时")));
    });
    return answer.then(this, [this, finish](const Json& result) -> Future<Done> {
        finish();
        // There is no list here to check: the account may exist, which a sign-in with it tells.
        if (HttpsClient::isUnknownOutcome(result)) {
            WindowToast::showNotice(tr_(QStringLiteral("账号可能已创建，请尝试用它登录")));
            return Future<Done>::ready(Done {});
        }
        // Any code but 200 is told to the user, who stays on the page; finish has already run, so
        // Confirm can be pressed again.
        if (ApiResultDetail::readCode(result) != 200) {
            toastAccountFailure(result);
            return Future<Done>::ready(Done {});
        }
        // With no dialog installed the registration counts as confirmed. A dialog that answers
        // false leads to the sign-in screen instead of the automatic login.
        Future<bool> confirmed = registerSuccessDialog ? registerSuccessDialog() : Future<bool>::ready(true);
        return confirmed.then(this, [this](const bool& ok) -> Future<Done> {
            if (ok)
                return autoLogin();
            goToLoginPage();
            return Future<Done>::ready(Done {});
        });
    });
}

Future<Done> CheckPhoneController::autoLogin()
{
    // Both values are copied now, because the request is built later, once the device id has
    // arrived.
    const QString email = JsonUtil::string(registrationBody, "email");
    const QString pwd = JsonUtil::string(registrationBody, "pwd");
    return MyUtils::getUniqueId()
        .then(this, [email, pwd](const QString& deviceId) {
            Json body = Json::object();
            body["loginName"] = email.toStdString();
            body["pwd"] = pwd.toStdString();
            body["deviceId"] = deviceId.toStdString();
            body["sysLanguageCode"] = VelmoraAppLocale::sysLanguageCode().toStdString();
            PostOptions options;
            options.data = body;
            return HttpsClient::post(HttpsClient::address(QStringLiteral("/zorvApp/login/login")), options);
        })
        .then(this, [this, email](const Json& answer) -> Future<Done> {
            const auto result = ApiResult<ApiPayload::Object>::fromDynamic(answer);
            // By this point nextStep has registered the account, so a refused login shows no
            // message here and leaves the user to sign in by hand.
            if (!result.isSuccess()) {
                goToLoginPage();
                return Future<Done>::ready(Done {});
            }
            const Json data = result.data.value_or(Json::object());
            const Json user = data.contains("loginReturnData") && data["loginReturnData"].is_object() ? data["loginReturnData"] : Json::object();
            // On a first login no session is bound: the token and the user id travel as route
            // arguments, and the first-login page replaces all routes.
            if (JsonUtil::integer(user, "isFirst") == 1) {
                Json args = Json::object();
                args["name"] = email.toStdString();
                args["id"] = user.contains("id") ? user["id"] : Json();
                args["sessionToken"] = data.contains("token") ? data["token"] : Json();
                toolkit::Navigator::instance().offAllNamed(QStringLiteral("/first-login"), QVariant::fromValue(args));
                return Future<Done>::ready(Done {});
            }
            // A missing or null token becomes an empty string.
            const QString token = data.contains("token") && !data["token"].is_null() ? JsonUtil::displayText(data["token"]) : QString();
            // The route closes when the landing route replaces it: the rest is not tied to it.
            return ZorvSessionService::bindAuthenticatedSession(user, token)
                .then(nullptr, [email](const Done&) { return PreferencesUtil::setStringData(QStringLiteral("UserName"), email); })
                .then(nullptr, [](const bool&) {
                    // A sign-in held for this run only leaves the store as it is.
                    return ZorvSessionService::sessionForThisRunOnly() ? Future<Done>::ready(Done {}) : SecureSessionStore::clearPassword();
                })
                .then(nullptr, [](const Done&) { return toolkit::find<HomeController>()->loadData(); })
                .then(nullptr, [](const Done&) {
                    // The landing route depends on the menu tree, so it is chosen after loadData
                    // has finished. Without user details an empty Json is passed on.
                    auto* home = toolkit::find<HomeController>();
                    const Json tree = home->userDetail ? home->userDetail->menuDtoList : Json();
                    toolkit::Navigator::instance().offNamed(ZorvMenuPermit::firstAllowedRoute(tree));
                });
        });
}

void CheckPhoneController::goToLoginPage()
{
    // The token goes first, so none is stored any more when the sign-in screen appears.
    SecureSessionStore::clearToken();
    // Back to the sign-in screen by name: a kick may already have replaced every route by it, and
    // closing a fixed number of routes would then empty the window.
    auto& nav = toolkit::Navigator::instance();
    if (!nav.backUntil(QStringLiteral("/login")))
        nav.offAllNamed(QStringLiteral("/login"));
}
