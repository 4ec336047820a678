/*
 * Loads the account page's text fields from the route's user, fetches the tenant's agent, and runs
 * the closure from code requests to submission. A successful code request stores the id the server
 * returns and starts a one-second timer, whose ticks count down until another request is allowed.
 * deleteAccount() needs both ids, both typed codes and the password, and holds submitting while
 * the request runs. Continuations of server calls are tied to this controller, except the one that
 * leads to the login page.
 */
#include "modules/settingPage/account/AccountController.h"

#include "constant/countryMap.h"
#include "http/ApiResult.h"
#include "http/HttpsClient.h"
#include "services/account/ZorvAccountClosureService.h"
#include "services/session/HomeController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "toolkit/Translations.h"
#include "utils/feedback/AccountFailureToast.h"
#include "utils/feedback/WindowToast.h"

AccountController::AccountController(const QVariant& arguments, QObject* parent) : toolkit::Controller(parent)
{
    const QVariantMap args = arguments.toMap();
    userDetail = args.value(QStringLiteral("userDetail")).value<UserDetail>();
    auto* home = toolkit::find<HomeController>();
    isBoss = home->userDetail && home->userDetail->isBoss ? *home->userDetail->isBoss : 0;
    // The text controllers are declared as pointers without a value; this loop fills each through
    // its address and parents it to this object. They must exist before onInit() writes to them or
    // the dialog binds its fields.
    for (auto** field : {&companyController, &nameController, &emailController, &roleController, &countryController, &phoneController,
                         &codeController, &serviceNameController, &emailCodeController, &phoneCodeController, &passwordController})
        *field = new toolkit::TextEditingController(QString(), this);
}

QString AccountController::countryText(std::optional<long long> sysCountryId)
{
    const countryMap table;
    // Ids count from 1 and rows from 0: id 1 reads row 0, and with 200 rows id 200 reads row 199
    // while 0 and 201 give an empty string.
    if (!sysCountryId || *sysCountryId < 1 || *sysCountryId > (long long)table.countryRows.size())
        return QString();
    const Json& row = table.countryRows[size_t(*sysCountryId - 1)];
    return JsonUtil::string(row, "name") + QLatin1Char('(') + JsonUtil::string(row, "areaCode") + QLatin1Char(')');
}

void AccountController::onInit()
{
    companyController->setText(userDetail.companyName.value_or(QString()));
    nameController->setText(userDetail.name.value_or(QString()));
    emailController->setText(userDetail.email.value_or(QString()));
    roleController->setText(userDetail.roleName.value_or(QString()));
    countryController->setText(countryText(userDetail.sysCountryId));
    phoneController->setText(userDetail.telephone.value_or(QString()));
    codeController->setText(userDetail.code);
    getServiceData();
}

void AccountController::onClose()
{
    if (emailTimer)
        emailTimer->stop();
    if (phoneTimer)
        phoneTimer->stop();
}

QString AccountController::qrPayload() const
{
    Json payload = Json::object();
    // A missing id is written as null, so the key is present in every payload.
    payload["id"] = userDetail.id ? Json(*userDetail.id) : Json();
    payload["code"] = userDetail.code.toStdString();
    return QString::fromStdString(payload.dump());
}

Future<Done> AccountController::getServiceData()
{
    Json params = Json::object();
    params["sysTenantId"] = userDetail.sysTenantId ? Json(*userDetail.sysTenantId) : Json();
    return HttpsClient::get(HttpsClient::address(QStringLiteral("/app/set/getClientMsg")), params).then(this, [this](const Json& answer) {
        const auto result = ApiResult<ApiPayload::Object>::fromDynamic(answer);
        // A failed answer leaves the previous agent data and its row as they were.
        if (!result.isSuccess() || !result.data)
            return;
        serviceData = *result.data;
        QString shown;
        // No id means no agent yet, so the row offers to add one; otherwise the username is shown,
        // with the email in its place if it is missing or null.
        if (!serviceData.contains("id") || serviceData["id"].is_null())
            shown = tr_(QStringLiteral("添加客服"));
        else if (serviceData.contains("username") && !serviceData["username"].is_null())
            shown = JsonUtil::displayText(serviceData["username"]);
        else
            shown = JsonUtil::string(serviceData, "email");
        serviceNameController->setText(shown);
    });
}

Future<Done> AccountController::requestCode(const QString& path, const char* idKey, bool& canRequest, long long& target,
                                            void (AccountController::*start)())
{
    if (!canRequest) {
        WindowToast::show(tr_(QStringLiteral("验证码已发送，请注意查收")));
        return Future<Done>::ready(Done {});
    }
    // Blocked before the request goes out, so a second tap while it is pending gets the notice
    // instead of another code; a non-200 answer unblocks at once, a 200 answer leaves that to
    // tick().
    canRequest = false;
    Json params = Json::object();
    params["id"] = userDetail.id ? Json(*userDetail.id) : Json();
    // These point at members of this controller, so they are valid whenever a continuation tied to
    // it runs; the key is copied into a string of its own.
    bool* flag = &canRequest;
    long long* id = &target;
    const std::string key = idKey;
    return HttpsClient::get(HttpsClient::address(path), params).then(this, [this, flag, id, key, start](const Json& answer) {
        if (ApiResultDetail::readCode(answer) == 200) {
            *id = JsonUtil::integer(answer.value("data", Json::object()), key.c_str(), *id);
            (this->*start)();
            return;
        }
        *flag = true;
        toastAccountFailure(answer);
    });
}

Future<Done> AccountController::getEmailCode()
{
    return requestCode(QStringLiteral("/app/set/getEmailCodeById"), "emailCodeId", canRequestEmailCode, emailCodeId,
                       &AccountController::startEmailTimer);
}

Future<Done> AccountController::getPhoneCode()
{
    return requestCode(QStringLiteral("/app/set/getPhoneCodeById"), "codeId", canRequestPhoneCode, codeId, &AccountController::startPhoneTimer);
}

void AccountController::startEmailTimer()
{
    if (emailTimer)
        emailTimer->deleteLater();
    emailTimer = new QTimer(this);
    connect(emailTimer, &QTimer::timeout, this, &AccountController::emailTick);
    emailTimer->start(1000);
}

void AccountController::startPhoneTimer()
{
    if (phoneTimer)
        phoneTimer->deleteLater();
    phoneTimer = new QTimer(this);
    connect(phoneTimer, &QTimer::timeout, this, &AccountController::phoneTick);
    phoneTimer->start(1000);
}

// Ticks 1 to 60 take the value from 60 to 0, and tick 61 stops the timer, restores 60 and allows a
// new request, so the wait is about 61 seconds after the answer.
void AccountController::tick(RxInt& countdown, QPointer<QTimer>& timer, bool& canRequest)
{
    if (countdown() != 0) {
        countdown = countdown() - 1;
        return;
    }
    if (timer)
        timer->stop();
    countdown = 60;
    canRequest = true;
}

void AccountController::emailTick()
{
    tick(emailCountdown, emailTimer, canRequestEmailCode);
}

void AccountController::phoneTick()
{
    tick(phoneCountdown, phoneTimer, canRequestPhoneCode);
}

Future<Done> AccountController::deleteAccount()
{
    if (submitting())
        return Future<Done>::ready(Done {});
    auto refuse = [](const char* key) {
        WindowToast::show(tr_(QString::fromUtf8(key)));
        return Future<Done>::ready(Done {});
    };
    // The checks run before submitting is set, so a refusal leaves the form usable.
    if (emailCodeController->text().isEmpty() || phoneCodeController->text().isEmpty())
        return refuse("请输入验证码");
    if (passwordController->text().isEmpty())
        return refuse("请输入密码");
    // An id is 0 until a code answer has delivered one, so typed digits alone do not pass.
    if (emailCodeId == 0)
        return refuse("请先获取邮箱验证码");
    if (codeId == 0)
        return refuse("请先获取手机验证码");

    submitting = true;
    // The key stays through retries of one attempt, so a resubmission after a failure carries the
    // same one; beginAccountClosureAttempt() clears it.
    if (!idempotencyKey)
        idempotencyKey = ZorvAccountClosureService::newIdempotencyKey();
    Future<Json> answer = ZorvAccountClosureService::close(emailCodeController->text(), emailCodeId, *idempotencyKey,
                                                           passwordController->text(), phoneCodeController->text(), codeId)
                              .then(nullptr, [](const ZorvAccountClosureService::Outcome& outcome) {
                                  // Signing out does not wait for this screen: it may be gone already.
                                  if (outcome.localWiped)
                                      toolkit::Navigator::instance().offAllNamed(QStringLiteral("/login"));
                                  return outcome.answer;
                              });
    // A request that ends in an exception skips the result handler below, so submitting is cleared
    // here too; otherwise Cancel and Delete would stay blocked.
    answer.onError(this, [this](std::exception_ptr) { submitting = false; });
    return answer.then(this, [this](const Json& result) {
        if (ApiResultDetail::readCode(result) != 200)
            toastAccountFailure(result);
        submitting = false;
    });
}
