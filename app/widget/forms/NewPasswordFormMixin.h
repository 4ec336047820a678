#pragma once

#include "toolkit/Json.h"
#include "toolkit/Rx.h"
#include "toolkit/TextEditingController.h"

#include <QMetaObject>
#include <QString>

// The live checks that the new-password forms (registration, first sign-in) share. A host
// controller derives from it and hands over its request map ("pwd", "rePwd"), its two text
// controllers and focus nodes, its tip index and its mismatch flag; the tip index and the flag
// then follow every edit and every loss of focus.
class NewPasswordFormMixin {
public:
    virtual ~NewPasswordFormMixin() = default;

    void bindNewPasswordValidationListeners();
    void unbindNewPasswordValidationListeners();
    void bindNewPasswordFocusListeners();

    void applyNewPasswordValidationState();
    void syncPasswordFieldsFromControllers();
    void refreshPasswordMismatch();
    void onNewPassword1Changed(const QString& text);
    void onNewPassword2Changed(const QString& text);

protected:
    virtual QObject* passwordFormContext() = 0;  // the host controller; listeners die with it
    virtual Json& passwordRequest() = 0;
    virtual toolkit::TextEditingController* newPasswordController() = 0;      // may be null
    virtual toolkit::TextEditingController* confirmPasswordController() = 0;  // may be null
    virtual toolkit::FocusNode* newPasswordFocus() = 0;
    virtual toolkit::FocusNode* confirmPasswordFocus() = 0;
    virtual RxInt& passwordTipIndex() = 0;
    virtual RxBool& passwordMismatch() = 0;

private:
    QMetaObject::Connection m_edit1;
    QMetaObject::Connection m_edit2;
};
