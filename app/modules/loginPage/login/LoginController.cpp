/*
 * Holds the state of a sign-in page: it prefills the fields from stored values, tries to restore a
 * stored session and carries out a sign-in. onInit() chains the prefill and the restore, while
 * login() may come at any moment; it raises m_signInAsked, which makes a restore still under way
 * stand back. After a sign-in is answered, routeAfterSignIn() judges the answer, and on success
 * storeData() binds the session before the home data is loaded and the route changes. The slow
 * steps are futures, several of them raced against limits().
 */
#include "modules/loginPage/login/LoginController.h"

#include "constant/HttpsCodeMap.h"
#include "http/ApiResult.h"
#include "http/HttpsClient.h"
#include "http/ZorvSessionToken.h"
#include "model/UserDetail.h"
#include "platform/VelmoraAppLocale.h"
#include "services/session/PreferencesUtil.h"
#include "services/session/SecureSessionStore.h"
#include "services/session/ZorvMenuPermit.h"
#include "services/session/ZorvRestoreTimeoutPolicy.h"
#include "services/session/ZorvSession.h"
#include "services/session/ZorvSessionService.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "toolkit/Translations.h"
#include "utils/device/MyUtils.h"
#include "utils/feedback/WindowToast.h"
#include "utils/requests/ZorvRequestResult.h"
#include "widget/forms/ZorvFieldValidators.h"

#include <QPointer>
#include <QTimer>

#include <memory>

namespace {

const QString loginRoute = QStringLiteral("/login");

// A limit that expired before the awaited step ended.
struct LimitExpired : std::runtime_error {
    LimitExpired() : std::runtime_error("limit expired") {}
};

// The type behind an exception_ptr shows only when it is thrown again, so the handler that catches
// it gives the answer. The pointer must not be null: callers test it first or get it from an error
// handler.
bool isLimitExpired(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const LimitExpired&) {
        return true;
    } catch (...) {
        return false;
    }
}

// The outcome of `future`, or LimitExpired when it takes longer than `limit`.
template <class T>
Future<T> within(QObject* context, const Future<T>& future, std::chrono::milliseconds limit)
{
    // The future and the timer race for one promise. The timer is not stopped when the future ends
    // first, so the race relies on the first outcome standing. Nothing here cancels the work
    // either: a step that ran out of time may still finish, and only its result is no longer
    // waited for.
    Promise<T> out;
    future.forward(out);
    QTimer::singleShot(limit, context, [out] { out.reject(std::make_exception_ptr(LimitExpired())); });
    return out.future();
}

// Continues a chain whatever the outcome of `future`: fn(value or none, error).
template <class T, class F>
auto settle(QObject* context, const Future<T>& future, F fn)
{
    // Both outcomes are folded into one resolved pair, so a failure does not break the chain: fn
    // gets (value, null) after a success and (none, error) after a failure, and decides what
    // follows.
    Promise<std::pair<std::optional<T>, std::exception_ptr>> out;
    future.then(context, [out](const T& v) { out.resolve({v, nullptr}); });
    future.onError(context, [out](std::exception_ptr e) { out.resolve({std::nullopt, e}); });
    return out.future().then(context, [fn = std::move(fn)](const std::pair<std::optional<T>, std::exception_ptr>& r) mutable {
        return fn(r.first, r.second);
    });
}

bool isCurrentLoginRoute()
{
    return toolkit::Navigator::instance().currentRoute() == loginRoute;
}

}  // namespace

// Hands out one shared instance by reference, so a changed limit holds for every controller from
// its next timed step on.
LoginController::Limits& LoginController::limits()
{
    static Limits l;
    return l;
}

LoginController::LoginController(QObject* parent)
    : toolkit::Controller(parent),
      accountFocus(new toolkit::FocusNode(this)),
      passwordFocus(new toolkit::FocusNode(this)),
      accountController(new toolkit::TextEditingController(QString(), this)),
      passwordController(new toolkit::TextEditingController(QString(), this))
{
    // There may be no home controller, so each use below tests for it. A restore then ends without
    // a route change, and a sign-in goes on without loading home data.
    homeController = toolkit::Registry::instance().tryFind<HomeController>();
}

void LoginController::onInit()
{
    m_startUp = _bootstrapLoginPage();
}

void LoginController::onClose()
{
    accountFocus->deleteLater();
    passwordFocus->deleteLater();
    accountController->deleteLater();
    passwordController->deleteLater();
}

Future<Done> LoginController::_bootstrapLoginPage()
{
    showLoginForm = true;
    m_prefill = getData();
    // The restore waits for the prefill because both use the secure store and the prefill may
    // reset it. The outcome is ignored, so a failed prefill still lets the restore run.
    return settle(this, m_prefill, [this](const std::optional<Done>&, std::exception_ptr) { return _silentRestoreFromStore(); });
}

// Reads the user name, the password and the terms flag one after the other. Each read goes through
// settle(), so one that fails counts as no value and the next still runs. The user may already be
// typing meanwhile, so a value is applied only where the user has not been first.
Future<Done> LoginController::getData()
{
    return settle(this, PreferencesUtil::getStringData(QStringLiteral("UserName")), [this](const std::optional<QString>& name, std::exception_ptr) {
        const QString storedName = name.value_or(QString());
        if (accountController->text().isEmpty())
            accountController->setText(storedName);
        auto password = within(this, SecureSessionStore::getPassword(), limits().passwordRead);
        return settle(this, password, [this, storedName](const std::optional<QString>& remembered, std::exception_ptr error) {
            // A store that cannot give the password in time is reset, so that the restore and the
            // sign-in that follow do not wait behind it; the reset is not waited for. Any other
            // failure of the read is ignored.
            if (error && isLimitExpired(error))
                SecureSessionStore::forceClearLocalSession();
            if (remembered && !remembered->isEmpty()) {
                // The password goes only beside the name it was stored with: if "user1" is stored
                // but "user2" has been typed by now, the password field stays empty.
                if (passwordController->text().isEmpty() && accountController->text() == storedName)
                    passwordController->setText(*remembered);
                if (!rememberTouched)
                    isRemember = true;
            }
            return settle(this, PreferencesUtil::getBoolData(QStringLiteral("agreeTerms")),
                          [this](const std::optional<std::optional<bool>>& agree, std::exception_ptr) {
                              // Two layers of optional: the outer one is empty when the read
                              // failed, the inner one when the read gave no flag. Only a real flag
                              // may change the box, and only before the user has touched it.
                              if (agree && *agree && !agreeTouched)
                                  isAgree = **agree;
                              return Done {};
                          });
        });
    });
}

// Chains four stages: read the stored session, load it into the home controller, probe it, change
// the route. A failure in the first two is absorbed and the returned future still resolves; a
// failure of the probe becomes a yes or no.
Future<Done> LoginController::_silentRestoreFromStore()
{
    // These are shared because the callbacks run after this method has returned. The step is moved
    // on before each stage starts, so that a time-out is put to the policy under the stage it
    // happened in; ended marks a restore that stopped early without a failure.
    auto step = std::make_shared<ZorvRestoreStep>(ZorvRestoreStep::secureRead);
    auto snapshot = std::make_shared<SessionRestoreSnapshot>();
    auto ended = std::make_shared<bool>(false);

    // A time-out at the store read or the local restore: the policy says whether the stored
    // session goes too. Any other failure ends the restore silently.
    auto onFailure = [this, step](std::exception_ptr error) -> Future<Done> {
        // Once a sign-in has been asked for, the store is left alone: clearing it now could wipe
        // the session which that sign-in is storing.
        if (isLimitExpired(error) && ZorvRestoreTimeoutPolicy::shouldClearSession(*step) && !m_signInAsked)
            return SecureSessionStore::forceClearLocalSession();
        return Future<Done>::ready(Done {});
    };

    auto restored = within(this, SecureSessionStore::readSessionForRestore(), limits().secureRead)
                        .then(this, [this, step, snapshot, ended](const SessionRestoreSnapshot& read) {
                            *snapshot = read;
                            // No token means there is nothing to restore, and a sign-in makes the
                            // restore pointless. Neither is an error, so the chain runs on with
                            // ended set, which skips the probe and counts as not alive.
                            if (read.token.isEmpty() || m_signInAsked) {
                                *ended = true;
                                return Future<Done>::ready(Done {});
                            }
                            if (homeController)
                                homeController->setToken(read.token);
                            ZorvSessionToken::setLookedUp(true);
                            *step = ZorvRestoreStep::localRestore;
                            if (!homeController)
                                return Future<Done>::ready(Done {});
                            // The callback given to loadData() may outlive this controller, since
                            // a time-out does not stop the load; hence the QPointer. It answers
                            // true only while the login page is current, the controller exists and
                            // no sign-in has been asked for.
                            QPointer<LoginController> self(this);
                            auto load = homeController->loadData(*snapshot, [self] {
                                return std::optional<bool>(isCurrentLoginRoute() && self && !self->m_signInAsked);
                            });
                            return within(this, load, limits().localRestore);
                        });
    auto alive = restored.then(this, [this, step, ended](const Done&) {
        if (*ended || m_signInAsked)
            return Future<bool>::ready(false);
        *step = ZorvRestoreStep::probe;
        auto probe = within(this, ZorvSession::probe(), limits().probe);
        Promise<bool> out;
        probe.then(this, [out](bool v) { out.resolve(v); });
        // Only a time-out can count as alive, and only if the policy allows it at this step; any
        // other failure means not alive. As the error is turned into a value here, the routing
        // below needs no error case for the probe.
        probe.onError(this, [out, step](std::exception_ptr e) {
            if (isLimitExpired(e) && ZorvRestoreTimeoutPolicy::shouldContinueAsAlive(*step))
                out.resolve(true);
            else
                out.resolve(false);
        });
        return out.future();
    });
    auto routed = alive.then(this, [this](bool isAlive) {
        // Without a user record or with an empty menu tree there is no route to pick, and the user
        // stays on the login page.
        if (!isAlive || !homeController || !homeController->userDetail)
            return;
        const Json& tree = homeController->userDetail->menuDtoList;
        if (!tree.is_array() || tree.empty())
            return;
        // Looked at last, because the user may have left the page or started a sign-in while the
        // probe ran; a sign-in picks its own route.
        if (isCurrentLoginRoute() && !isSubmitting())
            toolkit::Navigator::instance().offAllNamed(ZorvMenuPermit::firstAllowedRoute(tree));
    });
    Promise<Done> done;
    routed.then(this, [done](const Done&) { done.resolve(Done {}); });
    // A failed read or load skips the later stages, so it is caught at this point of the chain.
    // The promise is resolved even when clearing the store fails, so that whoever waits for the
    // start-up is not left hanging.
    restored.onError(this, [this, done, onFailure](std::exception_ptr e) {
        onFailure(e).then(this, [done](const Done&) { done.resolve(Done {}); }).onError(this, [done](std::exception_ptr) {
            done.resolve(Done {});
        });
    });
    return done.future();
}

void LoginController::onLoginAccountChanged(const QString& text)
{
    loginRequest["loginName"] = text.toStdString();
    // A field is checked while typing only once it shows an error: the first entry is not marked
    // halfway, and a shown error goes as soon as the text is valid.
    if (accountError())
        accountError = ZorvFieldValidators::validateRequired(text);
}

void LoginController::onLoginPasswordChanged(const QString& text)
{
    loginRequest["pwd"] = text.toStdString();
    if (passwordError())
        passwordError = ZorvFieldValidators::validateRequired(text);
}

void LoginController::onAgreeTermsChanged(std::optional<bool> value)
{
    // The mark keeps a prefill still under way from overwriting the user's choice with the stored
    // one. A missing value counts as not agreed.
    agreeTouched = true;
    isAgree = value.value_or(false);
    if (isAgree())
        termsError = std::nullopt;
    PreferencesUtil::setBoolData(QStringLiteral("agreeTerms"), isAgree());
}

void LoginController::onRememberPasswordChanged(std::optional<bool> value)
{
    // Unlike the terms flag, this choice is not stored here; storeData() acts on it after a
    // successful sign-in.
    rememberTouched = true;
    isRemember = value.value_or(false);
}

bool LoginController::validateLoginCredentials()
{
    accountError = ZorvFieldValidators::validateRequired(accountController->text());
    passwordError = ZorvFieldValidators::validateRequired(passwordController->text());
    const bool failed = accountError().has_value() || passwordError().has_value();
    // A counter rather than a flag: a second failure in a row goes from 1 to 2 and is a change
    // again, although the error texts stay the same.
    if (failed)
        credentialsShake = credentialsShake() + 1;
    return !failed;
}

bool LoginController::ensureTermsAccepted()
{
    termsError = ZorvFieldValidators::validateTermsAccepted(isAgree());
    if (termsError())
        termsShake = termsShake() + 1;
    return !termsError().has_value();
}

bool LoginController::checkData()
{
    // Both checks run before their results are joined. Written as one && expression, wrong
    // credentials would skip the terms check and its error would not show.
    const bool credentials = validateLoginCredentials();
    const bool terms = ensureTermsAccepted();
    return credentials && terms;
}

Future<Done> LoginController::login()
{
    // A call during a running sign-in sends nothing and resolves at once, so a resolved future
    // does not prove that the user is signed in.
    if (isSubmitting())
        return Future<Done>::ready(Done {});
    isSubmitting = true;
    // Raised before the first asynchronous step, so that a running restore sees it at its next
    // check. It is not lowered again when the attempt fails.
    m_signInAsked = true;
    // Always in this order, whichever field was typed in first.
    loginRequest = Json::object();
    loginRequest["loginName"] = accountController->text().toStdString();
    loginRequest["pwd"] = passwordController->text().toStdString();
    auto sent = MyUtils::getUniqueId().then(this, [this](const QString& deviceId) {
        loginRequest["deviceId"] = deviceId.toStdString();
        loginRequest["sysLanguageCode"] = VelmoraAppLocale::sysLanguageCode().toStdString();
        PostOptions options;
        options.data = loginRequest;
        return HttpsClient::post(HttpsClient::address(QStringLiteral("/zorvApp/login/login")), options);
    });
    auto handled = sent.then(this, [this](const Json& answer) { return routeAfterSignIn(answer); });
    Promise<Done> done;
    handled.then(this, [this, done](const Done&) {
        isSubmitting = false;
        done.resolve(Done {});
    });
    // A failure from the device id to the last store write arrives here. The page is released for
    // another try first, then the error is passed on to the caller rather than shown.
    handled.onError(this, [this, done](std::exception_ptr e) {
        isSubmitting = false;
        done.reject(e);
    });
    return done.future();
}

namespace {
// The answer's data is a map, its user record parses and its token, when sent, is a text. Without
// a map there is neither user nor token: taken as an empty one, the sign-in went on to store
// nothing and emptied the password.
bool readableSignIn(const Json& answer, const Json& data, const Json& user)
{
    const auto sent = answer.find("data");
    if (sent == answer.end() || !sent->is_object())
        return false;
    // A missing or null token passes, while one of another type, such as a number, makes the
    // answer unreadable.
    const auto token = data.find("token");
    if (token != data.end() && !token->is_string() && !token->is_null())
        return false;
    // The record is parsed only as a test and thrown away; an exception means it cannot be read.
    // Doing this before storeData() keeps a broken record from being bound as a session.
    try {
        UserDetail::fromJson(user);
        return true;
    } catch (...) {
        return false;
    }
}
}  // namespace

// Sorts the answer into four cases: refused, unreadable, first sign-in and ordinary sign-in. The
// first three resolve at once without binding a session; only the last goes through storeData().
Future<Done> LoginController::routeAfterSignIn(const Json& answer)
{
    const auto result = ApiResult<ApiPayload::Object>::fromDynamic(answer);
    if (!result.isSuccess()) {
        // An answer that is no map has the code -1, whose table text is the timeout's.
        const HttpsCodeMap table;
        const QString message = answer.is_object() ? table.messageFor(answer) : table.text(-1).value_or(QString());
        WindowToast::show(ApiResultDetail::failureText(message, result.code));
        return Future<Done>::ready(Done {});
    }
    // Missing parts become empty objects so that the lookups below work; readableSignIn() still
    // looks at the raw answer and turns down one without a data map.
    const Json data = result.data.value_or(Json::object());
    const Json user = data.contains("loginReturnData") ? data["loginReturnData"] : Json::object();
    if (!readableSignIn(answer, data, user)) {
        // A success whose user or token cannot be read must not look like nothing happened.
        ZorvRequestResult::toastFailure(answer);
        return Future<Done>::ready(Done {});
    }
    // With isFirst at 1 nothing is stored yet: the token travels to the next page as an argument
    // instead. A missing id or token is passed as null.
    if (JsonUtil::integer(user, "isFirst") == 1) {
        Json arguments = Json::object();
        arguments["name"] = accountController->text().toStdString();
        arguments["id"] = user.contains("id") ? user["id"] : Json();
        arguments["sessionToken"] = data.contains("token") ? data["token"] : Json();
        toolkit::Navigator::instance().toNamed(QStringLiteral("/first-login"), QVariant::fromValue(arguments));
        return Future<Done>::ready(Done {});
    }
    // The order matters: the session is bound before the home data is loaded, and the menu tree
    // must be there before a route is picked from it. Without a home controller or user record the
    // tree is null.
    return storeData(data)
        .then(this, [this](const Done&) { return homeController ? homeController->loadData() : Future<Done>::ready(Done {}); })
        .then(this, [this](const Done&) {
            const Json tree = homeController && homeController->userDetail ? homeController->userDetail->menuDtoList : Json();
            toolkit::Navigator::instance().offNamed(ZorvMenuPermit::firstAllowedRoute(tree));
        });
}

Future<Done> LoginController::storeData(const Json& data)
{
    const Json user = data.contains("loginReturnData") ? data["loginReturnData"] : Json::object();
    const QString token = data.contains("token") ? JsonUtil::displayText(data["token"]) : QString();
    // Name and password are copied now because the steps below finish later, when typing may
    // already have changed loginRequest.
    const QString name = JsonUtil::string(loginRequest, "loginName");
    const QString pwd = JsonUtil::string(loginRequest, "pwd");
    return ZorvSessionService::bindAuthenticatedSession(user, token)
        .then(this, [name](const Done&) { return PreferencesUtil::setStringData(QStringLiteral("UserName"), name); })
        .then(this, [this, pwd](bool) {
            // A sign-in the store could not keep cannot remember a password either: the store
            // is not asked again (the user was told once).
            const bool stored = !ZorvSessionService::sessionForThisRunOnly();
            // With remember on, the password is stored if the session was, else field and store
            // stay as they are. With remember off, the field is emptied, and the stored password
            // is cleared only if the session was stored.
            if (isRemember() && stored)
                return SecureSessionStore::setPassword(pwd);
            if (!isRemember())
                passwordController->clear();
            return stored ? SecureSessionStore::clearPassword() : Future<Done>::ready(Done {});
        })
        .then(this, [](const Done&) { return PreferencesUtil::setBoolData(QStringLiteral("agreeTerms"), true); })
        .then(this, [](bool) { return Done {}; });
}
