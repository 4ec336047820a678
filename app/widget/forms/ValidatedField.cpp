/*
 * Builds a labelled field inside its validation shell and ties it to a controller, a focus node
 * and, for passwords, a visibility flag. Messages and shakes go to the shell, while colours go to
 * the field as a new decoration. The struct itself only holds pointers and the label, so copies of
 * it act on the same widgets.
 */
#include "widget/forms/ValidatedField.h"

#include "constant/FontStyleConstant.h"
#include "toolkit/IconButton.h"
#include "toolkit/TextEditingController.h"
#include "toolkit/Translations.h"
#include "widget/AppImage.h"
#include "widget/forms/DecoratedTextField.h"
#include "widget/forms/ZorvFieldValidationDecoration.h"
#include "widget/forms/ZorvFieldValidationLayout.h"
#include "widget/forms/ZorvFieldValidationShell.h"

namespace {

// Leaves borders and label colours unset, so that each call to applyErrorState starts clean.
// Turning the error off does not clear colours already set, and a reused decoration would keep its
// red label.
FieldDecoration baseDecoration(const QString& label)
{
    FieldDecoration d;
    d.label = label;
    d.contentPadding = ZorvFieldValidationLayout::fieldContentPadding();
    return d;
}

}  // namespace

ValidatedField ValidatedField::make(const QString& label, toolkit::TextEditingController* text, toolkit::FocusNode* focus,
                                    const std::optional<QString>& message, int shake, const QString& accessibleName)
{
    auto* field = new DecoratedTextField;
    field->setTextFont(FontStyleConstant::fontStylew400_14());
    field->setDecoration(ZorvFieldValidationDecoration::applyErrorState(baseDecoration(label), false));
    field->edit()->setAccessibleName(accessibleName.isEmpty() ? label : accessibleName);
    toolkit::bindTextField(field->edit(), text);
    if (focus)
        toolkit::bindFocusNode(field->edit(), focus);
    return ValidatedField {field, new ZorvFieldValidationShell(field, message, shake), label};
}

void ValidatedField::show(const std::optional<QString>& message, bool errorLook, int shake, bool redText) const
{
    // The message and the error look are separate inputs: a field can turn red without a text
    // below it.
    shell->setValidation(message, shake);
    field->setDecoration(ZorvFieldValidationDecoration::applyErrorState(baseDecoration(label), errorLook));
    field->setTextColor(errorLook && redText ? ZorvFieldValidationDecoration::errorColor : QColor(Qt::black));
}

// A click only flips the flag; the observer below then sets the icon, the tick and the echo mode
// from it. The button keeps the raw pointer, so the flag must outlive it.
void ValidatedField::addPasswordEye(RxBool* flag, bool flagMeansShown) const
{
    // A toggle named by what it does, ticked while the password shows: named as its field, a
    // reader would hear two "Password"s and not know which one takes the typing.
    auto* eye = new toolkit::IconButton(QIcon(), tr_(QStringLiteral("显示密码")), [flag] { flag->set(!flag->value()); });
    eye->setObjectName(QStringLiteral("passwordEye"));
    eye->setCheckable(true);
    eye->setIconEdge(24);
    field->setTrailing(eye);
    // Copied so that the observer captures the widget and not this struct, which may be gone when
    // the flag changes.
    DecoratedTextField* target = field;
    toolkit::observe(eye, {flag}, [eye, target, flag, flagMeansShown] {
        // With flagMeansShown false the flag means hidden: a flag of false then equals it, and the
        // password shows.
        const bool visible = flag->value() == flagMeansShown;
        const QString picture = visible ? QStringLiteral("images/visibility.png") : QStringLiteral("images/visibility_off.png");
        eye->setIcon(QIcon(AppImage::pixmap(picture, QSize(24, 24), eye->devicePixelRatioF())));
        eye->setChecked(visible);
        target->edit()->setEchoMode(visible ? QLineEdit::Normal : QLineEdit::Password);
    });
}

bool hasValidationMessage(const std::optional<QString>& message)
{
    // Blank text counts as no message, matching the message slot, which trims its text before
    // showing it.
    return message && !message->trimmed().isEmpty();
}
