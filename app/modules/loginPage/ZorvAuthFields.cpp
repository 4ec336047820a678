/*
 * Builds the fields of the sign-in and first-login forms on top of their controllers. The editable
 * ones send each text change to a controller handler and are redrawn by an observer on the
 * controller's error and shake observables. The sign-in pair also links the Return key, from the
 * account to the password and from there to the login. The first-login address is display only, so
 * it has neither a handler nor an observer.
 */
#include "modules/loginPage/ZorvAuthFields.h"

#include "modules/loginPage/firstLogin/FirstLoginController.h"
#include "modules/loginPage/login/LoginController.h"
#include "toolkit/Translations.h"
#include "widget/LayoutDirectionText.h"
#include "widget/forms/DecoratedTextField.h"
#include "widget/forms/RegisterPasswordInputFormatter.h"
#include "widget/forms/ValidatedField.h"
#include "widget/forms/ZorvFieldValidationShell.h"

namespace ZorvAuthFields {

QWidget* loginAccountField(LoginController* c)
{
    const QString label = tr_(QStringLiteral("电子邮件"));
    ValidatedField f = ValidatedField::make(label, c->accountController, c->accountFocus, c->accountError(), c->credentialsShake());
    // No whitespace can be typed or pasted into the address.
    f.field->edit()->addFormatter(std::make_shared<toolkit::AllowFilter>(QStringLiteral("\\S+")));
    QObject::connect(f.field->edit(), &toolkit::TextField::changed, c, [c](const QString& text) { c->onLoginAccountChanged(text); });
    // Return in the account field moves on to the password field; it does not submit the form.
    QObject::connect(f.field->edit(), &QLineEdit::returnPressed, c, [c] { c->passwordFocus->requestFocus(); });
    toolkit::observe(f.shell, {&c->accountError, &c->credentialsShake}, [f, c] {
        f.show(c->accountError(), hasValidationMessage(c->accountError()), c->credentialsShake());
    });
    return f.shell;
}

QWidget* loginPasswordField(LoginController* c)
{
    const QString label = tr_(QStringLiteral("密码"));
    ValidatedField f = ValidatedField::make(label, c->passwordController, c->passwordFocus, c->passwordError(), c->credentialsShake());
    // This flag is named for the hidden state, while the first-login flags are named for the shown
    // one; the second argument differs along with it, false here and true there.
    f.addPasswordEye(&c->obscurePassword, false);
    QObject::connect(f.field->edit(), &toolkit::TextField::changed, c, [c](const QString& text) { c->onLoginPasswordChanged(text); });
    // Return submits the form, but login runs only when checkData returns true.
    QObject::connect(f.field->edit(), &QLineEdit::returnPressed, c, [c] {
        if (c->checkData())
            c->login();
    });
    toolkit::observe(f.shell, {&c->passwordError, &c->credentialsShake}, [f, c] {
        f.show(c->passwordError(), hasValidationMessage(c->passwordError()), c->credentialsShake());
    });
    return f.shell;
}

QWidget* firstLoginEmailField(FirstLoginController* c, bool labelled)
{
    const QString name = tr_(QStringLiteral("电子邮件"));
    // The translated name is passed as the last argument even when the label is left empty, so the
    // unlabelled field still receives it. There is no focus node, no error and a shake count of 0,
    // because the user cannot edit this field.
    ValidatedField f = ValidatedField::make(labelled ? name : QString(), c->emailController, nullptr, std::nullopt, 0, name);
    f.field->setEnabled(false);
    // The value is read as alpha, red, green, blue: FF is fully opaque and 7A three times is a mid
    // grey.
    f.field->setTextColor(QColor::fromRgba(0xFF7A7A7A));
    alignToLayoutStart(f.field->edit());
    return f.shell;
}

QWidget* firstLoginPassword1Field(FirstLoginController* c)
{
    const QString label = tr_(QStringLiteral("新密码"));
    ValidatedField f = ValidatedField::make(label, c->password1Controller, c->password1Focus, c->password1InlineError(), c->shakeCount());
    f.field->edit()->addFormatter(std::make_shared<RegisterPasswordInputFormatter>());
    f.addPasswordEye(&c->showPassword1, true);
    QObject::connect(f.field->edit(), &toolkit::TextField::changed, c, [c](const QString& text) { c->onPassword1Changed(text); });
    // password1InlineError is read again on a change of any of these, so an error state that is to
    // alter the message has to be in this list.
    toolkit::observe(f.shell, {&c->tipIndex, &c->mismatch, &c->newPasswordRequired, &c->shakeCount}, [f, c] {
        const auto message = c->password1InlineError();
        // The first field also goes red on a mismatch, even when it has no message of its own to
        // show.
        f.show(message, hasValidationMessage(message) || c->mismatch(), c->shakeCount());
    });
    return f.shell;
}

QWidget* firstLoginPassword2Field(FirstLoginController* c)
{
    const QString label = tr_(QStringLiteral("确认密码1"));
    ValidatedField f = ValidatedField::make(label, c->password2Controller, c->password2Focus, c->password2InlineError(), c->shakeCount());
    f.field->edit()->addFormatter(std::make_shared<RegisterPasswordInputFormatter>());
    f.addPasswordEye(&c->showPassword2, true);
    QObject::connect(f.field->edit(), &toolkit::TextField::changed, c, [c](const QString& text) { c->onNewPassword2Changed(text); });
    toolkit::observe(f.shell, {&c->mismatch, &c->shakeCount}, [f, c] {
        const auto message = c->password2InlineError();
        // The fourth argument is given as false here; the other fields in this file leave it at
        // its default.
        f.show(message, hasValidationMessage(message), c->shakeCount(), false);
    });
    return f.shell;
}

}  // namespace ZorvAuthFields
