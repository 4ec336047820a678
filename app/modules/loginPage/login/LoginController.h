#pragma once

#include "services/session/HomeController.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"
#include "toolkit/TextEditingController.h"

#include <QPointer>
#include <QString>

#include <chrono>
#include <optional>

// The sign-in screen: fills the form from the last sign-in, restores a stored session without
// asking when the service still accepts it, and otherwise signs in with e-mail and password.
class LoginController : public toolkit::Controller {
    Q_OBJECT
public:
    explicit LoginController(QObject* parent = nullptr);

    RxBool obscurePassword {true};
    RxBool isRemember {false};
    RxBool isAgree {false};
    RxBool isSubmitting {false};
    RxBool showLoginForm {false};  // wide layout: the form (true) or the two landing buttons
    bool rememberTouched = false;
    bool agreeTouched = false;
    Rx<std::optional<QString>> accountError;
    Rx<std::optional<QString>> passwordError;
    Rx<std::optional<QString>> termsError;
    RxInt credentialsShake {0};
    RxInt termsShake {0};
    toolkit::FocusNode* accountFocus;
    toolkit::FocusNode* passwordFocus;
    toolkit::TextEditingController* accountController;
    toolkit::TextEditingController* passwordController;
    // The session controller may be released (sign-out, a new session) while a restore is under
    // way; its late answer then finds it gone instead of touching freed memory.
    QPointer<HomeController> homeController;
    Json loginRequest = Json::object();

    void onInit() override;
    void onClose() override;

    // Prefill, then silent restore; completes when both have ended.
    Future<Done> _bootstrapLoginPage();
    // The start-up of the page (prefill, then silent restore) and its prefill alone, as begun
    // by onInit: they settle when each has run out, answered or given up.
    Future<Done> startUp() const { return m_startUp; }
    Future<Done> prefill() const { return m_prefill; }
    Future<Done> getData();
    Future<Done> _silentRestoreFromStore();

    bool checkData();
    bool validateLoginCredentials();
    bool ensureTermsAccepted();
    // Completes when the answer has been handled (and the next route opened).
    Future<Done> login();
    Future<Done> storeData(const Json& data);

    void onLoginAccountChanged(const QString& text);
    void onLoginPasswordChanged(const QString& text);
    void onAgreeTermsChanged(std::optional<bool> value);
    void onRememberPasswordChanged(std::optional<bool> value);

    // Time limits of the start-up reads; tests shorten them.
    struct Limits {
        std::chrono::milliseconds passwordRead {3000};
        std::chrono::milliseconds secureRead {8000};
        std::chrono::milliseconds localRestore {4000};
        std::chrono::milliseconds probe {8000};
    };
    static Limits& limits();

private:
    Future<Done> routeAfterSignIn(const Json& answer);

    // Set once the user asks to sign in: from then on the silent restore stands aside, so a
    // stored session read late never replaces the one the sign-in is binding.
    bool m_signInAsked = false;
    Future<Done> m_startUp = Future<Done>::ready(Done {});
    Future<Done> m_prefill = Future<Done>::ready(Done {});
};
