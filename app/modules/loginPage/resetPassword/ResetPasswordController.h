#pragma once

#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Rx.h"
#include "toolkit/TextEditingController.h"

#include <optional>

// Asks the service to mail a password-reset link to an address.
class ResetPasswordController : public toolkit::Controller {
    Q_OBJECT
public:
    explicit ResetPasswordController(QObject* parent = nullptr);

    toolkit::TextEditingController* emailController;
    toolkit::FocusNode* emailFocus;
    RxBool emailSent {false};
    Rx<std::optional<QString>> emailError;
    RxInt fieldShakeCount {0};

    // The error the e-mail field shows: the validation's, none when the address reads well.
    std::optional<QString> emailInlineError() const { return emailError(); }
    void onResetEmailChanged(const QString& text);
    void refreshEmailValidation();
    void bumpFieldValidationShake() { fieldShakeCount = fieldShakeCount() + 1; }
    // Send: validates, then requests the mail; only an answer with code 200 changes anything.
    Future<Done> sendEmail();
};
