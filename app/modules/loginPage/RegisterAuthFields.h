#pragma once

class QWidget;
class RegisterController;
class ResetPasswordController;

// The validated fields of the registration and password-reset forms, each bound to its
// controller and rebuilt (message, red look, shake, masking) from the controller's observables.
namespace ZorvAuthFields {

QWidget* registerEmailField(RegisterController* c);
QWidget* registerPassword1Field(RegisterController* c);
QWidget* registerPassword2Field(RegisterController* c);
QWidget* resetEmailField(ResetPasswordController* c);

}  // namespace ZorvAuthFields
