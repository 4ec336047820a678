/*
 * Checks and posts a new supplier. A save runs the form checks, then the guards against repeated
 * requests, then one post. Success closes the route with the update result, while a failure keeps
 * the form open, clears isBusy and toasts. The save key ties repeated attempts together, so its
 * handling after a failed answer matters as much as the request itself.
 */
#include "modules/inventoryPage/supplierPage/supplierAdd/SupplierAddController.h"

#include "http/HttpsClient.h"
#include "modules/inventoryPage/supplierPage/SupplierRouteArgs.h"
#include "toolkit/Navigator.h"
#include "toolkit/Translations.h"
#include "utils/feedback/WindowToast.h"
#include "utils/input/DoubleTapGuard.h"
#include "utils/requests/ListReloadOnLeave.h"
#include "utils/requests/ZorvRequestResult.h"

SupplierAddController::SupplierAddController(const QVariant& arguments, QObject* parent) : SupplierFormController(parent)
{
    userDetail = SupplierRoutes::argsOf(arguments).userDetail;
    // -1 stands for "not chosen yet" in both menus; checkData compares with exactly this value.
    sysCountryId = -1;
    sysZoneId = -1;
}

void SupplierAddController::onInit()
{
    buildMenus();
    markOpened();
}

QString SupplierAddController::clipString(const QString& text)
{
    const bool english = toolkit::Translations::instance().localeTag().name().contains(QLatin1String("en"));
    const int longest = english ? 15 : 9;
    const int kept = english ? 12 : 6;
    // The cut text is never longer than the limit: in English 16 characters become 12 + 3 = 15,
    // otherwise 10 become 6 + 3 = 9. Text of exactly 15 or 9 stays whole.
    if (text.size() > longest)
        return text.left(kept) + QStringLiteral("···");
    return text;
}

bool SupplierAddController::checkData()
{
    // The required fields come first and the function stops at the first refusal, so one attempt
    // shows one toast.
    if (!checkRequired())
        return false;
    // A menu not chosen is refused as an empty field is: the toast says what is missing, and the
    // menu is marked and takes the keyboard, so the user chooses there at once.
    const auto refuse = [](Rx<QString>& refusal, toolkit::FocusNode& focus, const char* key) {
        refusal = tr_(QString::fromUtf8(key));
        focus.requestFocus();
        WindowToast::show(refusal());
        return false;
    };
    if (sysZoneId == -1)
        return refuse(areaCodeRefusal, areaCodeFocus, "请选择手机区号或国家");
    if (sysCountryId == -1)
        return refuse(countryRefusal, countryFocus, "请选择国家");
    return true;
}

void SupplierAddController::save(bool guarded)
{
    if (!checkData() || isBusy())
        return;
    // An unguarded call skips the double-tap guard altogether; isBusy alone then stops a second
    // tap while a request runs.
    if ((guarded && !DoubleTapGuard::allows()) || ZorvRequestResult::refusesSpentDraft(saveKey))
        return;
    isBusy = true;
    updateSupplierData();
}

Future<Done> SupplierAddController::updateSupplierData()
{
    PostOptions options;
    const Json body = saveBody(std::nullopt);
    options.data = body;
    // The key is taken from the very body that is posted, so both must come from the same saveBody
    // call.
    options.idempotencyKey = saveKey.key(body);
    options.cancelToken = inFlight;
    Promise<Done> done;
    HttpsClient::post(HttpsClient::address(QStringLiteral("/m/app/stockSupplier/save")), options)
        .then(this, [this, done](const Json& answer) {
            if (ZorvRequestResult::isOk(answer)) {
                // isBusy stays set on success, so nothing can be saved again while the route
                // closes.
                toolkit::Navigator::instance().closeRoute(routeInstance(), QVariant(QString::fromLatin1(SupplierRoutes::updateSuccess)));
            } else {
                isBusy = false;
                if (HttpsClient::isUnknownOutcome(answer))
                    saveKey.hold();  // the supplier may exist: an edited form must not make a second
                saveKey.spendIfRefused(answer);
                ListReloadOnLeave::afterAnswer(answer, routeInstance(), QVariant(QString::fromLatin1(SupplierRoutes::updateSuccess)));
                ZorvRequestResult::toastFailure(answer);
            }
            done.resolve(Done {});
        })
        .onError(this, [this, done](std::exception_ptr) {
            isBusy = false;
            ZorvRequestResult::toastFailure(Json());
            // A failure resolves the future as well; a caller learns that the request has ended,
            // not how.
            done.resolve(Done {});
        });
    return done.future();
}
