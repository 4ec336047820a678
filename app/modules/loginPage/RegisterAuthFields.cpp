/*
 * Builds the input fields for registration and password reset and ties each one to its controller
 * in both directions. Typed text goes from the edit's changed signal to a handler of the
 * controller. The controller's observables come back through an observer, which reads the inline
 * error afresh and passes it to show with the shake count. Callers receive just the shell; the
 * ValidatedField lives on as the copy held by the observer.
 */
#include "modules/loginPage/RegisterAuthFields.h"

#include "modules/loginPage/register/RegisterController.h"
#include "modules/loginPage/resetPassword/ResetPasswordController.h"
#include "toolkit/Translations.h"
#include "widget/forms/DecoratedTextField.h"
#include "widget/forms/RegisterPasswordInputFormatter.h"
#include "widget/forms/ValidatedField.h"
#include "widget/forms/ZorvFieldValidationShell.h"

namespace ZorvAuthFields {

namespace {

// A field that shows the state it starts with at once.
ValidatedField makeField(const QString& label, toolkit::TextEditingController* text, toolkit::FocusNode* focus,
                         const std::optional<QString>& message, int shake)
{
    ValidatedField f = ValidatedField::make(label, text, focus, message, shake);
    // show follows make with the same values, so the red look is right before any observable has
    // changed.
    f.show(message, hasValidationMessage(message), shake);
    return f;
}

}  // namespace

QWidget* registerEmailField(RegisterController* c)
{
    ValidatedField f = makeField(tr_(QStringLiteral("电子邮件")), c->emailController, c->emailFocus, c->emailInlineError(), c->fieldShakeCount());
    f.field->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    // The controller is the context of this connection, so Qt drops it when the controller is
    // destroyed and the captured pointer is not used afterwards.
    QObject::connect(f.field->edit(), &toolkit::TextField::changed, c, [c](const QString& text) { c->onRegisterEmailChanged(text); });
    // Two separate errors are watched for the one inline message. The shake count is watched too,
    // so a change of it alone runs show again even though the message stays the same.
    toolkit::observe(f.shell, {&c->emailFormatError, &c->emailAvailabilityError, &c->fieldShakeCount}, [f, c] {
        const auto message = c->emailInlineError();
        f.show(message, hasValidationMessage(message), c->fieldShakeCount());
    });
    return f.shell;
}

QWidget* registerPassword1Field(RegisterController* c)
{
    ValidatedField f = makeField(tr_(QStringLiteral("设置密码")), c->passwordController, c->passwordFocus, c->password1InlineError(), c->fieldShakeCount());
    f.field->edit()->addFormatter(std::make_shared<RegisterPasswordInputFormatter>());
    f.addPasswordEye(&c->showPassword1, true);
    QObject::connect(f.field->edit(), &toolkit::TextField::changed, c, [c](const QString& text) { c->onPassword1Changed(text); });
    toolkit::observe(f.shell, {&c->tipIndex, &c->mismatch, &c->passwordRequired, &c->fieldShakeCount}, [f, c] {
        const auto message = c->password1InlineError();
        // A mismatch turns this field red without needing a message: with no inline error and
        // mismatch true, show gets an empty message and true.
        f.show(message, hasValidationMessage(message) || c->mismatch(), c->fieldShakeCount());
    });
    return f.shell;
}

QWidget* registerPassword2Field(RegisterController* c)
{
    ValidatedField f = makeField(tr_(QStringLiteral("确认密码")), c->confirmController, c->confirmFocus, c->password2InlineError(), c->fieldShakeCount());
    f.field->edit()->addFormatter(std::make_shared<RegisterPasswordInputFormatter>());
    f.addPasswordEye(&c->showPassword2, true);
    QObject::connect(f.field->edit(), &toolkit::TextField::changed, c, [c](const QString& text) { c->onNewPassword2Changed(text); });
    // A change of mismatch runs this observer and the first password field's, so the two are
    // redrawn together.
    toolkit::observe(f.shell, {&c->mismatch, &c->fieldShakeCount}, [f, c] {
        const auto message = c->password2InlineError();
        f.show(message, hasValidationMessage(message), c->fieldShakeCount());
    });
    return f.shell;
}

QWidget* resetEmailField(ResetPasswordController* c)
{
    ValidatedField f = makeField(tr_(QStringLiteral("电子邮箱")), c->emailController, c->emailFocus, c->emailInlineError(), c->fieldShakeCount());
    f.field->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    QObject::connect(f.field->edit(), &toolkit::TextField::changed, c, [c](const QString& text) { c->onResetEmailChanged(text); });
    // f is captured by value because the local one ends with this function, while the observer
    // goes on using its widgets.
    toolkit::observe(f.shell, {&c->emailError, &c->fieldShakeCount}, [f, c] {
        const auto message = c->emailInlineError();
        f.show(message, hasValidationMessage(message), c->fieldShakeCount());
    });
    return f.shell;
}

}  // namespace ZorvAuthFields
