/*
 * Holds the state of the sign-up form and decides when the user may go on to the phone check.
 * Edits are written to registerData, and the inline error methods turn the current flags into the
 * text the fields show. The e-mail address is checked with the service after a pause in typing,
 * when its field loses focus, and again by nextStep, with a running number to tell late answers
 * from current ones. nextStep then goes through the remaining checks in order and opens the next
 * route only if none refuses.
 */
#include "modules/loginPage/register/RegisterController.h"

#include "constant/countryMap.h"
#include "http/ApiResult.h"
#include "http/HttpsClient.h"
#include "toolkit/Navigator.h"
#include "toolkit/Translations.h"
#include "utils/feedback/WindowToast.h"
#include "utils/input/DoubleTapGuard.h"
#include "widget/forms/RegisterPasswordValidator.h"
#include "widget/forms/ZorvFieldValidators.h"

namespace {
const QColor registerErrorRed = QColor::fromRgba(0xFFFE5E5E);

QString requestText(const Json& request, const char* key)
{
    return JsonUtil::string(request, key);
}
}  // namespace

RegisterController::RegisterController(QObject* parent)
    : toolkit::Controller(parent),
      emailController(new toolkit::TextEditingController(QString(), this)),
      emailFocus(new toolkit::FocusNode(this)),
      passwordFocus(new toolkit::FocusNode(this)),
      confirmFocus(new toolkit::FocusNode(this)),
      companyController(new toolkit::TextEditingController(QString(), this))
{
    // password1InlineError uses tipIndex as the position in this list, so the order matters: 0
    // stands for no message, 1 for the length, 2 for the permitted characters.
    passwordTips = {{QString(), Qt::transparent},
                    {tr_(QStringLiteral("密码长度为8-128位")), registerErrorRed},
                    {tr_(QStringLiteral("密码须为可打印 ASCII（英文、数字、常见符号），不含空格与中文")), registerErrorRed}};
    selectedCountry = Json::object();
    selectedCountry["name"] = tr_(QStringLiteral("国家/地区/代码")).toStdString();
    selectedCountry["areaCode"] = "";
    selectedCountry["id"] = -1;
}

void RegisterController::onInit()
{
    // Unlike emailController, these two are created only here, so the password fields must be
    // built after onInit has run.
    passwordController = new toolkit::TextEditingController(QString(), this);
    confirmController = new toolkit::TextEditingController(QString(), this);
    focusEmailListener();
    bindNewPasswordValidationListeners();
    findLanguage();
}

void RegisterController::onClose()
{
    // A check still waiting must not start once the page is closing. The timer is made only after
    // a usable address is typed, so it may not exist yet.
    if (availabilityTimer)
        availabilityTimer->stop();
    unbindNewPasswordValidationListeners();
}

void RegisterController::findLanguage()
{
    // Appends without clearing, so a second call would list every country twice.
    for (const Json& row : countryMap().sortByAreaCodeList())
        countryList.push_back(row);
}

void RegisterController::focusEmailListener()
{
    connect(emailFocus, &toolkit::FocusNode::focusChanged, this, [this](bool focused) {
        if (!focused)
            checkEmailAvailability();
    });
}

void RegisterController::refreshEmailValidation()
{
    emailFormatError = ZorvFieldValidators::validateEmail(requestText(registerData, "email"));
}

void RegisterController::structuredEmail()
{
    // Trims the stored address and the visible one alike: " abc " becomes "abc" in both. The field
    // is written only when it differs, which spares an untouched text a needless reset.
    const QString trimmed = requestText(registerData, "email").trimmed();
    registerData["email"] = trimmed.toStdString();
    if (emailController->text() != trimmed)
        emailController->setText(trimmed);
}

Future<Done> RegisterController::checkEmailAvailability()
{
    refreshEmailValidation();
    if (emailFormatError()) {
        // A malformed address gets no request, and an earlier verdict is dropped so that it cannot
        // outlive the address it was about. The completed future lets nextStep chain on this path
        // too.
        emailAvailabilityError = std::nullopt;
        return Future<Done>::ready(Done {});
    }
    structuredEmail();
    const QString email = requestText(registerData, "email");
    if (email.isEmpty()) {
        emailAvailabilityError = std::nullopt;
        return Future<Done>::ready(Done {});
    }
    // Each request takes the next number. If check 1 is still open when check 2 starts, the
    // counter is 2 and the answer carrying 1 is discarded, however late it comes.
    const int seq = ++emailCheckSeq;
    Json params = Json::object();
    params["email"] = email.toStdString();
    return HttpsClient::postParams(HttpsClient::address(QStringLiteral("/app/login/checkEmail")), params).then(this, [this, seq](const Json& answer) {
        if (seq != emailCheckSeq || answer.is_null() || !answer.is_object())
            return;  // a newer check started, or no answer: the address stays unjudged
        const long long code = ApiResultDetail::readCode(answer);
        // This code gives no verdict: the address is neither cleared nor refused. Of the rest, 200
        // clears it and other codes count as a refusal.
        if (code == -1)
            return;
        if (code == 200) {
            emailAvailabilityError = std::nullopt;
            emailTipIndex = 0;
            return;
        }
        emailAvailabilityError = tr_(QStringLiteral("这个邮箱已经被注册"));
        emailTipIndex = 2;
        bumpFieldValidationShake();
    });
}

std::optional<QString> RegisterController::emailInlineError() const
{
    // The format comes first; an empty format message falls through to the availability verdict.
    if (emailFormatError() && !emailFormatError()->isEmpty())
        return emailFormatError();
    return emailAvailabilityError();
}

std::optional<QString> RegisterController::password1InlineError() const
{
    if (requestText(registerData, "pwd").isEmpty() && passwordRequired())
        return tr_(QStringLiteral("此字段不能为空"));
    // Only 1 and 2 are looked up, which keeps the index inside the three-entry list; other values
    // give no message.
    if (tipIndex() == 1 || tipIndex() == 2)
        return passwordTips[size_t(tipIndex())].first;
    return std::nullopt;
}

std::optional<QString> RegisterController::password2InlineError() const
{
    if (mismatch())
        return tr_(QStringLiteral("密码不一致"));
    return std::nullopt;
}

void RegisterController::onRegisterEmailChanged(const QString& text)
{
    registerData["email"] = text.toStdString();
    // The old verdict was about the previous text, so it goes before the new one is judged. The
    // format is refreshed before scheduling, which reads its result.
    emailAvailabilityError = std::nullopt;
    emailTipIndex = 0;
    refreshEmailValidation();
    _scheduleEmailAvailabilityCheck();
}

void RegisterController::_scheduleEmailAvailabilityCheck()
{
    if (availabilityTimer) {
        availabilityTimer->stop();
        availabilityTimer->deleteLater();
    }
    if (emailFormatError() || requestText(registerData, "email").trimmed().isEmpty())
        return;
    // Every usable edit starts the wait afresh, so a run of quick keystrokes leads to one check,
    // after the last of them.
    availabilityTimer = new QTimer(this);
    availabilityTimer->setSingleShot(true);
    connect(availabilityTimer, &QTimer::timeout, this, [this] { checkEmailAvailability(); });
    availabilityTimer->start(emailCheckDelayMs);
}

void RegisterController::onPassword1Changed(const QString& text)
{
    // The first character removes the "required" message. Emptying the field again does not bring
    // it back; that takes another nextStep.
    if (!text.isEmpty())
        passwordRequired = false;
    onNewPassword1Changed(text);
}

void RegisterController::onCompanyChanged(const QString& text)
{
    registerData["company"] = text.toStdString();
}

void RegisterController::onChanged(std::optional<bool>)
{
    termsAccepted = !termsAccepted();
    if (termsAccepted())
        termsError = std::nullopt;
}

bool RegisterController::ensureTermsAccepted()
{
    termsError = ZorvFieldValidators::validateTermsAccepted(termsAccepted());
    if (!termsError())
        return true;
    // The count grows with each refusal, because a second refusal has the same message and would
    // otherwise look like no change.
    termsShakeCount = termsShakeCount() + 1;
    return false;
}

Future<Done> RegisterController::nextStep()
{
    if (submitting() || !DoubleTapGuard::allows(300))
        return Future<Done>::ready(Done {});
    // Set before the work starts and released on three paths: an exception thrown while starting,
    // a failed future, and normal completion. Missing one would leave the form locked, as the
    // check above turns every later call away.
    submitting = true;
    Future<Done> run;
    try {
        run = runNextStep();
    } catch (...) {
        submitting = false;
        throw;
    }
    run.onError(this, [this](std::exception_ptr) { submitting = false; });
    return run.then(this, [this](const Done&) { submitting = false; });
}

// A refusal ends the run by completing normally, so the caller cannot tell it from success by the
// future; the outcome shows in the error values, a toast or the opened route.
Future<Done> RegisterController::runNextStep()
{
    structuredEmail();
    const QString company = requestText(registerData, "company").trimmed();
    registerData["company"] = company.toStdString();
    if (companyController->text() != company)
        companyController->setText(company);
    if (company.isEmpty()) {
        WindowToast::show(tr_(QStringLiteral("请输入公司名称")));
        return Future<Done>::ready(Done {});
    }
    refreshEmailValidation();
    if (emailFormatError()) {
        bumpFieldValidationShake();
        return Future<Done>::ready(Done {});
    }
    // Everything below waits for the service's answer and reads registerData only then, so changes
    // made to the passwords in the meantime are the ones judged.
    return checkEmailAvailability().then(this, [this](const Done&) {
        if (emailAvailabilityError() || emailTipIndex() == 2)
            return;
        applyNewPasswordValidationState();
        const QString pwd = requestText(registerData, "pwd");
        if (pwd.isEmpty()) {
            passwordRequired = true;
            bumpFieldValidationShake();
            return;
        }
        if (RegisterPasswordValidator::validateForRegister(pwd)) {
            bumpFieldValidationShake();
            return;
        }
        if (requestText(registerData, "rePwd").isEmpty()) {
            // An empty confirmation has no inline message, hence the toast.
            WindowToast::show(tr_(QStringLiteral("请输入确认密码")));
            return;
        }
        if (mismatch()) {
            bumpFieldValidationShake();
            return;
        }
        // Zero counts as no currency chosen.
        if (selectedCurrencyId() == 0) {
            WindowToast::show(tr_(QStringLiteral("请选择货币")));
            return;
        }
        if (!ensureTermsAccepted())
            return;
        // Stored only after the last check has passed, so a refused run leaves the request without
        // it.
        registerData["sysCurrencyId"] = selectedCurrencyId();
        // The rows are gathered into one Json array so that they travel as a single route
        // argument.
        Json countries = Json::array();
        for (const Json& row : countryList)
            countries.push_back(row);
        toolkit::Navigator::instance().toNamed(QStringLiteral("/check-phone"), QVariant::fromValue(countries));
    });
}
