/*
 * Validates the typed address and asks the service to mail a reset link. Validation writes
 * emailError, and a successful answer sets emailSent, which the page observes to swap the form for
 * the confirmation.
 */
#include "modules/loginPage/resetPassword/ResetPasswordController.h"

#include "http/ApiResult.h"
#include "http/HttpsClient.h"
#include "platform/VelmoraAppLocale.h"
#include "utils/input/DoubleTapGuard.h"
#include "widget/forms/ZorvFieldValidators.h"

ResetPasswordController::ResetPasswordController(QObject* parent)
    : toolkit::Controller(parent), emailController(new toolkit::TextEditingController(QString(), this)), emailFocus(new toolkit::FocusNode(this))
{
}

void ResetPasswordController::onResetEmailChanged(const QString&)
{
    refreshEmailValidation();
}

void ResetPasswordController::refreshEmailValidation()
{
    emailError = ZorvFieldValidators::validateEmail(emailController->text());
}

Future<Done> ResetPasswordController::sendEmail()
{
    // A refused tap still returns a completed future, so a caller can chain on it.
    if (!DoubleTapGuard::allows(300))
        return Future<Done>::ready(Done {});
    refreshEmailValidation();
    if (emailError()) {
        // A count changes on every rejected attempt, where a flag already set would stay the same.
        bumpFieldValidationShake();
        return Future<Done>::ready(Done {});
    }
    Json params = Json::object();
    params["email"] = emailController->text().trimmed().toStdString();
    params["languageCode"] = VelmoraAppLocale::sysLanguageCode().toStdString();
    return HttpsClient::postParams(HttpsClient::address(QStringLiteral("/zorvApp/login/sendEmail")), params).then(this, [this](const Json& answer) {
        // The type is tested first, so readCode is given only objects.
        if (answer.is_object() && ApiResultDetail::readCode(answer) == 200)
            emailSent = true;
    });
}
