/*
 * Keeps the request map, the tip index and the mismatch flag in step with two password inputs.
 * Text changes and focus losses both lead to one routine, which copies the controllers' text into
 * the map and then derives the tip and the flag from the map. The map is thus the state that the
 * checks share, and it has to be filled before they run.
 */
#include "widget/forms/NewPasswordFormMixin.h"

#include "widget/forms/PasswordPolicyTipLogic.h"

void NewPasswordFormMixin::bindNewPasswordFocusListeners()
{
    for (toolkit::FocusNode* node : {newPasswordFocus(), confirmPasswordFocus()}) {
        if (!node)
            continue;
        // Gaining focus changes nothing; only leaving a field runs the checks again.
        QObject::connect(node, &toolkit::FocusNode::focusChanged, passwordFormContext(), [this](bool hasFocus) {
            if (!hasFocus)
                applyNewPasswordValidationState();
        });
    }
}

void NewPasswordFormMixin::bindNewPasswordValidationListeners()
{
    bindNewPasswordFocusListeners();
    auto onEdit = [this] { applyNewPasswordValidationState(); };
    if (auto* c = newPasswordController())
        m_edit1 = QObject::connect(c, &toolkit::TextEditingController::changed, passwordFormContext(), onEdit);
    if (auto* c = confirmPasswordController())
        m_edit2 = QObject::connect(c, &toolkit::TextEditingController::changed, passwordFormContext(), onEdit);
}

void NewPasswordFormMixin::unbindNewPasswordValidationListeners()
{
    // If a controller was null its handle is still empty, and disconnecting an empty handle does
    // nothing.
    QObject::disconnect(m_edit1);
    QObject::disconnect(m_edit2);
}

void NewPasswordFormMixin::syncPasswordFieldsFromControllers()
{
    auto* c1 = newPasswordController();
    auto* c2 = confirmPasswordController();
    // A missing controller counts as empty text, so the key is present in the map either way.
    passwordRequest()["pwd"] = (c1 ? c1->text() : QString()).toStdString();
    passwordRequest()["rePwd"] = (c2 ? c2->text() : QString()).toStdString();
}

void NewPasswordFormMixin::refreshPasswordMismatch()
{
    const Json& request = passwordRequest();
    auto textOf = [&request](const char* key) {
        auto it = request.find(key);
        return it == request.end() ? QString() : JsonUtil::displayText(*it);
    };
    const QString pwd = textOf("pwd");
    const QString rePwd = textOf("rePwd");
    // Stays false until both entries hold text: "abc" with "" is no mismatch yet, "abc" with "abd"
    // is.
    passwordMismatch().set(!pwd.isEmpty() && !rePwd.isEmpty() && pwd != rePwd);
}

void NewPasswordFormMixin::applyNewPasswordValidationState()
{
    // Must come first, as the tip and the mismatch test read the map and would otherwise judge the
    // text from before the edit.
    syncPasswordFieldsFromControllers();
    passwordTipIndex().set(PasswordPolicyTipLogic::tipIndexFor(JsonUtil::string(passwordRequest(), "pwd")));
    refreshPasswordMismatch();
}

void NewPasswordFormMixin::onNewPassword1Changed(const QString& text)
{
    passwordRequest()["pwd"] = text.toStdString();
    applyNewPasswordValidationState();
}

void NewPasswordFormMixin::onNewPassword2Changed(const QString& text)
{
    passwordRequest()["rePwd"] = text.toStdString();
    applyNewPasswordValidationState();
}
