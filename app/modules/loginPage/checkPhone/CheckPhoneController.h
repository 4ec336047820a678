#pragma once

#include "http/DraftKey.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"
#include "toolkit/TextEditingController.h"

#include <functional>

// The second registration step: country and phone number, the registration itself, the success
// dialog and the first sign-in of the new account.
class CheckPhoneController : public toolkit::Controller {
    Q_OBJECT
public:
    // Takes the country rows (a Json list) from the route arguments.
    explicit CheckPhoneController(const QVariant& arguments, QObject* parent = nullptr);

    Json registrationBody = Json::object();
    toolkit::TextEditingController* phoneController;
    Rx<Json> selectedCountry {Json::object()};
    Json countryList = Json::array();
    bool isBusy = false;

    void onInit() override;

    // A country row chosen in the picker.
    void applyCountry(const Json& row);
    void onPhoneChanged(const QString& text);
    void syncTelephoneFromField();
    // Confirm: checks, registers and, after the success dialog, signs the new account in.
    Future<Done> nextStep();
    Future<Done> autoLogin();
    // Back to the sign-in screen, forgetting any stored token.
    void goToLoginPage();

    // Shows the success dialog; true when its button confirmed it. Tests replace it.
    static inline std::function<Future<bool>()> registerSuccessDialog;

private:
    // The Idempotency-Key of this registration, kept for every send of it.
    DraftKey saveKey;
};
