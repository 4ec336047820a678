#pragma once

#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"
#include "toolkit/TextEditingController.h"
#include "widget/forms/NewPasswordFormMixin.h"

#include <QColor>
#include <QPointer>
#include <QTimer>

#include <optional>
#include <utility>
#include <vector>

// The first registration step: e-mail address (checked with the service while typing), password
// and confirmation, company, currency and the consent to the terms. The phone step reads
// `registerData` and `selectedCountry` from here while it is open.
class RegisterController : public toolkit::Controller, public NewPasswordFormMixin {
    Q_OBJECT
public:
    explicit RegisterController(QObject* parent = nullptr);

    Json registerData = Json::object();
    toolkit::TextEditingController* emailController;
    toolkit::FocusNode* emailFocus;
    toolkit::TextEditingController* passwordController = nullptr;
    toolkit::FocusNode* passwordFocus;
    toolkit::TextEditingController* confirmController = nullptr;
    toolkit::FocusNode* confirmFocus;
    toolkit::TextEditingController* companyController;
    RxBool showPassword1 {false};
    RxBool showPassword2 {false};
    RxBool termsAccepted {false};
    Rx<std::optional<QString>> emailFormatError;
    Rx<std::optional<QString>> emailAvailabilityError;
    RxInt emailTipIndex {0};
    RxInt fieldShakeCount {0};
    RxBool passwordRequired {false};
    Rx<std::optional<QString>> termsError;
    RxInt termsShakeCount {0};
    QPointer<QTimer> availabilityTimer;
    int emailCheckSeq = 0;
    std::vector<std::pair<QString, QColor>> passwordTips;
    RxInt tipIndex {0};
    RxBool mismatch {false};
    Json selectedCountry;
    std::vector<Json> countryList;
    RxInt selectedCurrencyId {0};
    RxBool submitting {false};

    // The wait before an availability check while typing.
    static inline int emailCheckDelayMs = 500;

    void onInit() override;
    void onClose() override;

    void findLanguage();
    void focusEmailListener();
    // Asks the service whether the address is still free; only the latest check's answer counts.
    Future<Done> checkEmailAvailability();
    void refreshEmailValidation();
    void structuredEmail();
    void bumpFieldValidationShake() { fieldShakeCount = fieldShakeCount() + 1; }

    std::optional<QString> emailInlineError() const;
    std::optional<QString> password1InlineError() const;
    std::optional<QString> password2InlineError() const;
    void onRegisterEmailChanged(const QString& text);
    void onPassword1Changed(const QString& text);
    void onCompanyChanged(const QString& text);
    void onChanged(std::optional<bool> value);
    bool ensureTermsAccepted();
    // Next: checks every entry and opens the phone step.
    Future<Done> nextStep();

protected:
    QObject* passwordFormContext() override { return this; }
    Json& passwordRequest() override { return registerData; }
    toolkit::TextEditingController* newPasswordController() override { return passwordController; }
    toolkit::TextEditingController* confirmPasswordController() override { return confirmController; }
    toolkit::FocusNode* newPasswordFocus() override { return passwordFocus; }
    toolkit::FocusNode* confirmPasswordFocus() override { return confirmFocus; }
    RxInt& passwordTipIndex() override { return tipIndex; }
    RxBool& passwordMismatch() override { return mismatch; }

private:
    void _scheduleEmailAvailabilityCheck();
    Future<Done> runNextStep();
};
