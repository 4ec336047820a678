#pragma once

#include "model/UserDetail.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"
#include "toolkit/TextEditingController.h"

#include <QPointer>
#include <QTimer>

#include <optional>

// The account page: the user's profile rows, the tenant's customer-service agent and, for the
// owner, the account closure with its e-mail and phone codes and the attempt's idempotency key.
class AccountController : public toolkit::Controller {
    Q_OBJECT
public:
    // Reads "userDetail" (a UserDetail) from the route arguments (a QVariantMap).
    explicit AccountController(const QVariant& arguments, QObject* parent = nullptr);

    Json serviceData = Json::object();
    toolkit::TextEditingController* companyController;
    toolkit::TextEditingController* nameController;
    toolkit::TextEditingController* emailController;
    toolkit::TextEditingController* roleController;
    toolkit::TextEditingController* countryController;
    toolkit::TextEditingController* phoneController;
    toolkit::TextEditingController* codeController;
    toolkit::TextEditingController* serviceNameController;
    toolkit::TextEditingController* emailCodeController;
    toolkit::TextEditingController* phoneCodeController;
    toolkit::TextEditingController* passwordController;
    UserDetail userDetail;
    long long emailCodeId = 0;
    long long codeId = 0;
    std::optional<QString> idempotencyKey;
    bool canRequestEmailCode = true;
    bool canRequestPhoneCode = true;
    long long isBoss = 0;
    RxBool passwordVisible {false};
    RxBool submitting {false};
    RxInt emailCountdown {60};
    RxInt phoneCountdown {60};
    QPointer<QTimer> emailTimer;
    QPointer<QTimer> phoneTimer;

    void onInit() override;
    void onClose() override;

    // Asks for the tenant's agent again; the agent row follows when the answer arrives.
    Future<Done> getServiceData();
    Future<Done> getEmailCode();
    Future<Done> getPhoneCode();
    void startEmailTimer();
    void startPhoneTimer();
    // One second of a countdown.
    void emailTick();
    void phoneTick();
    // The closure dialog's submit.
    Future<Done> deleteAccount();
    // Each opening of the closure dialog is a new attempt with a new key.
    void beginAccountClosureAttempt() { idempotencyKey.reset(); }

    // The QR code's text: {"id": the user's id, "code": the user's code}.
    QString qrPayload() const;
    // "name(+86)" of the user's country, "" when the id is not in the table.
    static QString countryText(std::optional<long long> sysCountryId);

private:
    Future<Done> requestCode(const QString& path, const char* idKey, bool& canRequest, long long& target, void (AccountController::*start)());
    void tick(RxInt& countdown, QPointer<QTimer>& timer, bool& canRequest);
};
