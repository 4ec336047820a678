/*
 * Makes the text fields of the sign-in and first-login pages, each wired to its controller. A
 * field is a decorated input inside a validation shell; callers get the shell as the widget. Edits
 * go to the controller's change handlers, and observers on its reactive values redraw the message,
 * colours and shake. The controllers therefore hold the state, and a rebuilt page picks it up
 * again. The first-login password controllers exist only after onInit(), so those fields have to
 * be built after it.
 */
#include "modules/loginPage/forms/ZorvAuthFields.h"

#include "constant/FontStyleConstant.h"
#include "modules/loginPage/firstLogin/FirstLoginController.h"
#include "modules/loginPage/forms/DecoratedTextField.h"
#include "modules/loginPage/forms/RegisterPasswordInputFormatter.h"
#include "modules/loginPage/forms/ZorvFieldValidationLayout.h"
#include "modules/loginPage/forms/ZorvFieldValidationShell.h"
#include "modules/loginPage/login/LoginController.h"
#include "toolkit/IconButton.h"
#include "toolkit/Translations.h"
#include "widget/AppImage.h"

namespace ZorvAuthFields {

namespace {

const QColor errorRed = QColor::fromRgba(0xFFFE5E5E);

FieldDecoration baseDecoration(const QString& label)
{
    FieldDecoration d;
    d.label = label;
    d.contentPadding = ZorvFieldValidationLayout::fieldContentPadding();
    return d;
}

// The observers capture this by value, which copies just the two pointers, so both widgets must
// outlive the observer. Observers are tied to the shell for that reason.
struct Field {
    DecoratedTextField* field;
    ZorvFieldValidationShell* shell;
};

// The shell starts from the state the field is first shown with, so that an error already
// standing (after a language switch rebuilt the page) does not shake again.
Field makeField(const QString& label, const QString& accessibleName, toolkit::TextEditingController* text, toolkit::FocusNode* focus,
                const std::optional<QString>& message = std::nullopt, int shake = 0)
{
    auto* field = new DecoratedTextField;
    field->setTextFont(FontStyleConstant::fontStylew400_14());
    field->setDecoration(ZorvFieldValidationDecoration::applyErrorState(baseDecoration(label), false));
    // Set separately from the visible label, which may be empty, so the input keeps a name for
    // assistive tools.
    field->edit()->setAccessibleName(accessibleName);
    toolkit::bindTextField(field->edit(), text);
    // A field without a focus node, such as the disabled address, passes null and skips the
    // binding.
    if (focus)
        toolkit::bindFocusNode(field->edit(), focus);
    auto* shell = new ZorvFieldValidationShell(field, message, shake);
    return {field, shell};
}

// Shows the error state: message and shake in the shell, red label, underline and text.
void showState(const Field& f, const QString& label, const std::optional<QString>& message, bool errorLook, int shake, bool redText = true)
{
    f.shell->setValidation(message, shake);
    f.field->setDecoration(ZorvFieldValidationDecoration::applyErrorState(baseDecoration(label), errorLook));
    f.field->setTextColor(errorLook && redText ? errorRed : QColor(Qt::black));
}

bool isShown(const std::optional<QString>& message)
{
    // A message of blanks counts as none: "  " trims to empty, so the field keeps its normal look.
    return message && !message->trimmed().isEmpty();
}

// The eye at the end of a password field: a crossed eye while the text is hidden.
void addEye(DecoratedTextField* field, RxBool* shown, bool flipMeansShow, QObject* owner)
{
    // Named for what it does ("Show Password"), checked while the password shows.
    auto* eye = new toolkit::IconButton(QIcon(), toolkit::qtOwnText("QFileDialog", "Show ") + QLatin1Char(' ') + tr_(QStringLiteral("密码")),
                                        [shown] { shown->set(!shown->value()); });
    eye->setObjectName(QStringLiteral("passwordEye"));
    eye->setCheckable(true);
    eye->setIconEdge(24);
    field->setTrailing(eye);
    // Icon, checked state and echo mode all follow from the one value here, so they cannot
    // disagree. A click changes just the value and leaves the redraw to this observer.
    toolkit::observe(eye, {shown}, [eye, field, shown, flipMeansShow] {
        const bool visible = flipMeansShow ? shown->value() : !shown->value();
        const QString picture = visible ? QStringLiteral("images/visibility.png") : QStringLiteral("images/visibility_off.png");
        eye->setIcon(QIcon(AppImage::pixmap(picture, QSize(24, 24), eye->devicePixelRatioF())));
        eye->setChecked(visible);
        field->edit()->setEchoMode(visible ? QLineEdit::Normal : QLineEdit::Password);
    });
    Q_UNUSED(owner);
}

}  // namespace

QWidget* loginAccountField(LoginController* c)
{
    const QString label = tr_(QStringLiteral("电子邮件"));
    Field f = makeField(label, label, c->accountController, c->accountFocus, c->accountError(), c->credentialsShake());
    // No whitespace can be typed or pasted into the address.
    f.field->edit()->addFormatter(std::make_shared<toolkit::AllowFilter>(QStringLiteral("\\S+")));
    QObject::connect(f.field->edit(), &toolkit::TextField::changed, c, [c](const QString& text) { c->onLoginAccountChanged(text); });
    // Return in the address moves on to the password, where Return submits.
    QObject::connect(f.field->edit(), &QLineEdit::returnPressed, c, [c] { c->passwordFocus->requestFocus(); });
    toolkit::observe(f.shell, {&c->accountError, &c->credentialsShake}, [f, label, c] {
        showState(f, label, c->accountError(), isShown(c->accountError()), c->credentialsShake());
    });
    return f.shell;
}

QWidget* loginPasswordField(LoginController* c)
{
    const QString label = tr_(QStringLiteral("密码"));
    Field f = makeField(label, label, c->passwordController, c->passwordFocus, c->passwordError(), c->credentialsShake());
    // The flag here means hidden, the reverse of the first-login flags, hence false.
    addEye(f.field, &c->obscurePassword, false, c);
    QObject::connect(f.field->edit(), &toolkit::TextField::changed, c, [c](const QString& text) { c->onLoginPasswordChanged(text); });
    QObject::connect(f.field->edit(), &QLineEdit::returnPressed, c, [c] {
        // login() runs only when checkData() accepts the input, as the Return key would otherwise
        // bypass the check.
        if (c->checkData())
            c->login();
    });
    toolkit::observe(f.shell, {&c->passwordError, &c->credentialsShake}, [f, label, c] {
        showState(f, label, c->passwordError(), isShown(c->passwordError()), c->credentialsShake());
    });
    return f.shell;
}

// Shows the account's address read-only. The text comes from emailController, which the controller
// fills from its name in onInit() and reads again when sending the change. Without labelled the
// visible label is empty, but the accessible name stays.
QWidget* firstLoginEmailField(FirstLoginController* c, bool labelled)
{
    const QString name = tr_(QStringLiteral("电子邮件"));
    Field f = makeField(labelled ? name : QString(), name, c->emailController, nullptr);
    f.field->setEnabled(false);
    f.field->setTextColor(QColor::fromRgba(0xFF7A7A7A));
    return f.shell;
}

QWidget* firstLoginPassword1Field(FirstLoginController* c)
{
    const QString label = tr_(QStringLiteral("新密码"));
    Field f = makeField(label, label, c->password1Controller, c->password1Focus, c->password1InlineError(), c->shakeCount());
    // Both new-password fields use the same formatter. Filtering just one could make equal typing
    // end up as different text and report a mismatch.
    f.field->edit()->addFormatter(std::make_shared<RegisterPasswordInputFormatter>());
    addEye(f.field, &c->showPassword1, true, c);
    QObject::connect(f.field->edit(), &toolkit::TextField::changed, c, [c](const QString& text) { c->onPassword1Changed(text); });
    // These are the values the message and look depend on. newPasswordRequired has to be listed
    // because it can change the message while tipIndex stays the same.
    toolkit::observe(f.shell, {&c->tipIndex, &c->mismatch, &c->newPasswordRequired, &c->shakeCount}, [f, label, c] {
        const auto message = c->password1InlineError();
        // A mismatch turns this field red too, though its wording appears under the confirmation
        // field. With tipIndex 0 and mismatch true, message is empty and errorLook is true.
        showState(f, label, message, isShown(message) || c->mismatch(), c->shakeCount());
    });
    return f.shell;
}

QWidget* firstLoginPassword2Field(FirstLoginController* c)
{
    const QString label = tr_(QStringLiteral("确认密码1"));
    Field f = makeField(label, label, c->password2Controller, c->password2Focus, c->password2InlineError(), c->shakeCount());
    f.field->edit()->addFormatter(std::make_shared<RegisterPasswordInputFormatter>());
    addEye(f.field, &c->showPassword2, true, c);
    // Goes straight to the mixin's handler; the first field passes through onPassword1Changed()
    // because that also clears the required flag.
    QObject::connect(f.field->edit(), &toolkit::TextField::changed, c, [c](const QString& text) { c->onNewPassword2Changed(text); });
    toolkit::observe(f.shell, {&c->mismatch, &c->shakeCount}, [f, label, c] {
        const auto message = c->password2InlineError();
        // The last argument keeps the typed confirmation black during a mismatch, while label and
        // underline take the error look.
        showState(f, label, message, isShown(message), c->shakeCount(), false);
    });
    return f.shell;
}

}  // namespace ZorvAuthFields
