/*
 * Runs the forced password change from the route arguments to the return to sign-in. Typed text
 * reaches the request object through the form mixin, which also works on the tip index and the
 * mismatch flag; the inline error methods turn that state into messages. updatePwd() checks the
 * state, sends one request with the token from the arguments, and hands the answer to
 * handleAnswer(). onInit() has to run before the password controllers are used, because they are
 * null until then.
 */
#include "modules/loginPage/firstLogin/FirstLoginController.h"

#include "constant/HttpsCodeMap.h"
#include "http/ApiResult.h"
#include "http/HttpsClient.h"
#include "modules/loginPage/login/LoginController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "toolkit/Translations.h"
#include "utils/feedback/WindowToast.h"
#include "utils/input/DoubleTapGuard.h"

namespace {

const QColor tipRed = QColor::fromRgba(0xFFFE5E5E);

}  // namespace

FirstLoginController::FirstLoginController(const QVariant& arguments, QObject* parent)
    : toolkit::Controller(parent),
      emailController(new toolkit::TextEditingController(QString(), this)),
      password1Focus(new toolkit::FocusNode(this)),
      password2Focus(new toolkit::FocusNode(this))
{
    // Arguments that are not Json count as an empty object; the token then stays empty and
    // updatePwd() refuses to send.
    const Json args = arguments.canConvert<Json>() ? arguments.value<Json>() : Json::object();
    name = JsonUtil::string(args, "name");
    id = JsonUtil::integer(args, "id");
    sessionToken = args.is_object() && args.contains("sessionToken") ? JsonUtil::displayText(args["sessionToken"]) : QString();
    // The position is the meaning: tipIndex 0 stands for no error, 1 for the length message and 2
    // for the character message. Reordering the entries changes which message
    // password1InlineError() shows.
    tips = {
        {QString(), QColor(Qt::transparent)},
        {tr_(QStringLiteral("密码长度为8-128位")), tipRed},
        {tr_(QStringLiteral("密码须为可打印 ASCII（英文、数字、常见符号），不含空格与中文")), tipRed},
    };
}

void FirstLoginController::onInit()
{
    emailController->setText(name);
    // Both must exist before the listeners are bound, since the mixin reaches them through
    // accessors that return these pointers.
    password1Controller = new toolkit::TextEditingController(QString(), this);
    password2Controller = new toolkit::TextEditingController(QString(), this);
    bindNewPasswordValidationListeners();
}

void FirstLoginController::onClose()
{
    // Unbinding comes first, while the text controllers and focus nodes still exist. The null
    // check below covers a close without onInit(), when the password controllers were never made.
    unbindNewPasswordValidationListeners();
    for (QObject* o : std::initializer_list<QObject*> {password1Controller, password2Controller, password1Focus, password2Focus, emailController}) {
        if (o)
            o->deleteLater();
    }
}

std::optional<QString> FirstLoginController::password1InlineError() const
{
    const QString pwd = JsonUtil::string(request, "pwd");
    // The empty-field message needs a refused submit first, so an untouched form shows no error.
    if (pwd.isEmpty() && newPasswordRequired())
        return tr_(QStringLiteral("此字段不能为空"));
    const int index = tipIndex();
    // Index 0 and anything past the table give no message: with three entries, 1 and 2 pass and 3
    // does not.
    if (index > 0 && index < int(tips.size()))
        return tips[size_t(index)].first;
    return std::nullopt;
}

std::optional<QString> FirstLoginController::password2InlineError() const
{
    if (mismatch())
        return tr_(QStringLiteral("密码不一致"));
    return std::nullopt;
}

void FirstLoginController::onPassword1Changed(const QString& text)
{
    if (!text.isEmpty())
        newPasswordRequired = false;
    onNewPassword1Changed(text);
}

void FirstLoginController::bumpFieldValidationShake()
{
    // A growing count lets a repeated failure with the same message still be told from the
    // previous one.
    shakeCount = shakeCount() + 1;
}

Future<Done> FirstLoginController::updatePwd()
{
    if (!DoubleTapGuard::allows(300))
        return Future<Done>::ready(Done {});
    // Brings the validation state up to date before the request and the error state are read
    // below.
    applyNewPasswordValidationState();
    const QString pwd = JsonUtil::string(request, "pwd");
    const QString rePwd = JsonUtil::string(request, "rePwd");
    if (pwd.isEmpty()) {
        newPasswordRequired = true;
        bumpFieldValidationShake();
        return Future<Done>::ready(Done {});
    }
    if (password1InlineError()) {
        bumpFieldValidationShake();
        return Future<Done>::ready(Done {});
    }
    // An empty confirmation is treated as a mismatch, so the second field gets its message.
    if (rePwd.isEmpty()) {
        mismatch = true;
        bumpFieldValidationShake();
        return Future<Done>::ready(Done {});
    }
    if (mismatch()) {
        bumpFieldValidationShake();
        return Future<Done>::ready(Done {});
    }
    if (sessionToken.isEmpty()) {
        WindowToast::show(ApiResultDetail::failureText(HttpsCodeMap().text(20086).value_or(QString()), 20086));
        return Future<Done>::ready(Done {});
    }
    // A second call during a send completes at once without sending; both callbacks below clear
    // the flag.
    if (inFlight())
        return Future<Done>::ready(Done {});
    inFlight = true;

    Json body = Json::object();
    body["content"] = "";
    body["email"] = emailController->text().toStdString();
    body["oldPwd"] = "";
    body["pwd"] = pwd.toStdString();
    body["id"] = id;
    body["rePwd"] = rePwd.toStdString();
    body["flag"] = 1;
    PostOptions options;
    options.data = body;
    options.sessionToken = sessionToken;
    // The key is taken from the finished body, so every field has to be set above this line.
    options.idempotencyKey = saveKey.key(body);
    // The account has no session yet: a kick code here is a failure of this change, not the end
    // of someone's session.
    options.handleAuthFailure = false;
    auto sent = HttpsClient::post(HttpsClient::address(QStringLiteral("/m/zorvApp/login/updatePwdById")), options);
    Promise<Done> done;
    sent.then(this, [this, done](const Json& answer) {
        // Cleared before the answer is handled, because handling may throw or close the route.
        inFlight = false;
        try {
            handleAnswer(answer);
        } catch (...) {
            WindowToast::show(tr_(QStringLiteral("网络请求超时")));
        }
        done.resolve(Done {});
    });
    sent.onError(this, [this, done](std::exception_ptr) {
        inFlight = false;
        WindowToast::show(tr_(QStringLiteral("网络请求超时")));
        done.resolve(Done {});
    });
    return done.future();
}

void FirstLoginController::handleAnswer(const Json& answer)
{
    if (answer.is_null()) {
        WindowToast::show(tr_(QStringLiteral("网络请求超时")));
        return;
    }
    // Tested before the answer is parsed as a result: the change may have taken effect, so the
    // user is told to try the new password rather than that it failed.
    if (HttpsClient::isUnknownOutcome(answer)) {
        WindowToast::showNotice(tr_(QStringLiteral("密码可能已修改，请用新密码登录")));
        return;
    }
    const auto result = ApiResult<>::fromDynamic(answer);
    if (!result.isSuccess()) {
        WindowToast::show(ApiResultDetail::failureText(HttpsCodeMap().messageFor(answer), result.code));
        return;
    }
    auto& nav = toolkit::Navigator::instance();
    const QStringList stack = nav.stack();
    auto* login = toolkit::Registry::instance().tryFind<LoginController>();
    // The route directly beneath must be the sign-in screen: with two routes, index 0 has to be
    // "/login". Its password field is emptied because the old password no longer applies, and then
    // this route closes to reveal it.
    if (login && stack.size() >= 2 && stack.at(stack.size() - 2) == QLatin1String("/login")) {
        login->passwordController->clear();
        nav.closeRoute(routeInstance());
        return;
    }
    // Opened in place of every route (after a registration): no sign-in screen lies beneath, so
    // a fresh one opens, with an empty password field.
    nav.offAllNamed(QStringLiteral("/login"));
}
