#pragma once

class QWidget;
class LoginController;
class FirstLoginController;

// The validated text fields of the sign-in and first-login forms, each bound to its controller
// and rebuilt (error message, red look, shake, masking) from the controller's observables.
namespace ZorvAuthFields {

QWidget* loginAccountField(LoginController* c);
QWidget* loginPasswordField(LoginController* c);
// `labelled` false: the compact first-login page shows its e-mail field without a label.
QWidget* firstLoginEmailField(FirstLoginController* c, bool labelled);
QWidget* firstLoginPassword1Field(FirstLoginController* c);
QWidget* firstLoginPassword2Field(FirstLoginController* c);

}  // namespace ZorvAuthFields
