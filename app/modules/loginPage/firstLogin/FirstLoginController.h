#pragma once

#include "http/DraftKey.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"
#include "toolkit/TextEditingController.h"
#include "widget/forms/NewPasswordFormMixin.h"

#include <QColor>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// The forced password change of an account's first sign-in. It sends the change with the token
// of the sign-in answer, before any session is bound, and then returns to the sign-in screen.
class FirstLoginController : public toolkit::Controller, public NewPasswordFormMixin {
    Q_OBJECT
public:
    // Reads "name", "id" and "sessionToken" from the route arguments (a Json object).
    explicit FirstLoginController(const QVariant& arguments, QObject* parent = nullptr);

    Json request = Json::object();
    RxBool inFlight {false};
    QString name;
    long long id = 0;
    QString sessionToken;
    toolkit::TextEditingController* emailController;
    toolkit::TextEditingController* password1Controller = nullptr;
    toolkit::TextEditingController* password2Controller = nullptr;
    toolkit::FocusNode* password1Focus;
    toolkit::FocusNode* password2Focus;
    std::vector<std::pair<QString, QColor>> tips;
    RxInt tipIndex {0};
    RxBool mismatch {false};
    RxBool newPasswordRequired {false};
    RxInt shakeCount {0};
    RxBool showPassword1 {false};
    RxBool showPassword2 {false};

    void onInit() override;
    void onClose() override;

    std::optional<QString> password1InlineError() const;
    std::optional<QString> password2InlineError() const;
    void onPassword1Changed(const QString& text);
    void bumpFieldValidationShake();
    // The OK action; completes when the answer has been handled.
    Future<Done> updatePwd();

protected:
    QObject* passwordFormContext() override { return this; }
    Json& passwordRequest() override { return request; }
    toolkit::TextEditingController* newPasswordController() override { return password1Controller; }
    toolkit::TextEditingController* confirmPasswordController() override { return password2Controller; }
    toolkit::FocusNode* newPasswordFocus() override { return password1Focus; }
    toolkit::FocusNode* confirmPasswordFocus() override { return password2Focus; }
    RxInt& passwordTipIndex() override { return tipIndex; }
    RxBool& passwordMismatch() override { return mismatch; }

private:
    void handleAnswer(const Json& answer);

    // The Idempotency-Key of this password change, kept for every send of it.
    DraftKey saveKey;
};
