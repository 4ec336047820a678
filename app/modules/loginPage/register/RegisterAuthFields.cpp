/*
 * Builds the e-mail and password inputs of the register and reset pages, each as a text field
 * inside a shell that shows its error. What is typed reaches a controller through the changed
 * signal; the controller judges it and updates its observable values; an observer on the shell
 * then repaints message, colours and shake. The fields hold no verdict of their own, so a new
 * error source must also be added to the observer's list or the field will not react to it.
 */
#include "modules/loginPage/register/RegisterAuthFields.h"

#include "constant/FontStyleConstant.h"
#include "modules/loginPage/forms/DecoratedTextField.h"
#include "modules/loginPage/forms/RegisterPasswordInputFormatter.h"
#include "modules/loginPage/forms/ZorvFieldValidationDecoration.h"
#include "modules/loginPage/forms/ZorvFieldValidationLayout.h"
#include "modules/loginPage/forms/ZorvFieldValidationShell.h"
#include "modules/loginPage/register/RegisterController.h"
#include "modules/loginPage/resetPassword/ResetPasswordController.h"
#include "toolkit/IconButton.h"
#include "toolkit/Translations.h"
#include "widget/AppImage.h"

namespace ZorvAuthFields {

namespace {

// Copied by value into the observers. The pointers are borrowed: the observers hang on the shell,
// which is also the widget handed to the page.
struct Field {
    DecoratedTextField* field;
    ZorvFieldValidationShell* shell;
    QString label;

    // The message and shake in the shell, and the red label, underline and (optionally) text.
    void show(const std::optional<QString>& message, bool errorLook, int shake, bool redText = true) const
    {
        shell->setValidation(message, shake);
        // The decoration starts from a blank one on every call, so red from an earlier error
        // cannot linger; this is why the label has to be kept in the struct.
        FieldDecoration d;
        d.label = label;
        d.contentPadding = ZorvFieldValidationLayout::fieldContentPadding();
        field->setDecoration(ZorvFieldValidationDecoration::applyErrorState(d, errorLook));
        field->setTextColor(errorLook && redText ? ZorvFieldValidationDecoration::errorColor : QColor(Qt::black));
    }
};

// No message, an empty one and one of blanks such as "  " all count as no error, so none of them
// turns the field red.
bool shown(const std::optional<QString>& message)
{
    return message && !message->trimmed().isEmpty();
}

Field makeField(const QString& label, toolkit::TextEditingController* text, toolkit::FocusNode* focus, const std::optional<QString>& message,
                int shake)
{
    auto* field = new DecoratedTextField;
    field->setTextFont(FontStyleConstant::fontStylew400_14());
    field->edit()->setAccessibleName(label);
    toolkit::bindTextField(field->edit(), text);
    // The focus node is optional; with null the field simply keeps its own focus handling.
    if (focus)
        toolkit::bindFocusNode(field->edit(), focus);
    Field f {field, new ZorvFieldValidationShell(field, message, shake), label};
    // Paints the state the controller already has, so a field built after a refusal starts out red
    // instead of waiting for the next change.
    f.show(message, shown(message), shake);
    return f;
}

// The eye at the end of a password field: an open eye while the text shows.
void addEye(DecoratedTextField* field, RxBool* visible)
{
    auto* eye = new toolkit::IconButton(QIcon(), tr_(QStringLiteral("密码")), [visible] { visible->set(!visible->value()); });
    eye->setObjectName(QStringLiteral("passwordEye"));
    eye->setIconEdge(24);
    field->setTrailing(eye);
    // The click only flips the flag; picture and echo mode are set together here, so they agree
    // even when the flag is changed from elsewhere.
    toolkit::observe(eye, {visible}, [eye, field, visible] {
        const QString picture = visible->value() ? QStringLiteral("images/visibility.png") : QStringLiteral("images/visibility_off.png");
        eye->setIcon(QIcon(AppImage::pixmap(picture, QSize(24, 24), eye->devicePixelRatioF())));
        field->edit()->setEchoMode(visible->value() ? QLineEdit::Normal : QLineEdit::Password);
    });
}

}  // namespace

QWidget* registerEmailField(RegisterController* c)
{
    Field f = makeField(tr_(QStringLiteral("电子邮件")), c->emailController, c->emailFocus, c->emailInlineError(), c->fieldShake());
    // A hint for on-screen keyboards, not a filter: other characters can still arrive, and judging
    // them is left to the controller.
    f.field->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    QObject::connect(f.field->edit(), &toolkit::TextField::changed, c, [c](const QString& text) { c->onRegisterEmailChanged(text); });
    toolkit::observe(f.shell, {&c->emailError, &c->emailTakenError, &c->fieldShake}, [f, c] {
        const auto message = c->emailInlineError();
        f.show(message, shown(message), c->fieldShake());
    });
    return f.shell;
}

QWidget* registerPassword1Field(RegisterController* c)
{
    Field f = makeField(tr_(QStringLiteral("设置密码")), c->passwordController, c->passwordFocus, c->password1InlineError(), c->fieldShake());
    // Both password fields use the same formatter, so equal typing is treated equally before the
    // two are compared.
    f.field->edit()->addFormatter(std::make_shared<RegisterPasswordInputFormatter>());
    addEye(f.field, &c->showPassword);
    QObject::connect(f.field->edit(), &toolkit::TextField::changed, c, [c](const QString& text) { c->onPassword1Changed(text); });
    toolkit::observe(f.shell, {&c->tipIndex, &c->mismatch, &c->passwordRequired, &c->fieldShake}, [f, c] {
        const auto message = c->password1InlineError();
        // A mismatch reddens this field even without a message of its own. With mismatch set and
        // tipIndex 0, this one turns red silently while the second field carries the text.
        f.show(message, shown(message) || c->mismatch(), c->fieldShake());
    });
    return f.shell;
}

QWidget* registerPassword2Field(RegisterController* c)
{
    Field f = makeField(tr_(QStringLiteral("确认密码")), c->confirmController, c->confirmFocus, c->password2InlineError(), c->fieldShake());
    f.field->edit()->addFormatter(std::make_shared<RegisterPasswordInputFormatter>());
    addEye(f.field, &c->showConfirm);
    QObject::connect(f.field->edit(), &toolkit::TextField::changed, c, [c](const QString& text) { c->onNewPassword2Changed(text); });
    toolkit::observe(f.shell, {&c->mismatch, &c->fieldShake}, [f, c] {
        // The message here depends on the mismatch alone; an empty confirmation is reported by a
        // toast when the user moves on.
        const auto message = c->password2InlineError();
        f.show(message, shown(message), c->fieldShake());
    });
    return f.shell;
}

QWidget* resetEmailField(ResetPasswordController* c)
{
    Field f = makeField(tr_(QStringLiteral("电子邮箱")), c->emailController, c->emailFocus, c->emailError(), c->emailShake());
    f.field->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    QObject::connect(f.field->edit(), &toolkit::TextField::changed, c, [c](const QString& text) { c->onResetEmailChanged(text); });
    // The reset controller keeps one e-mail error and a shake count of its own, so no merging of
    // messages is needed here.
    toolkit::observe(f.shell, {&c->emailError, &c->emailShake}, [f, c] {
        const auto message = c->emailError();
        f.show(message, shown(message), c->emailShake());
    });
    return f.shell;
}

}  // namespace ZorvAuthFields
