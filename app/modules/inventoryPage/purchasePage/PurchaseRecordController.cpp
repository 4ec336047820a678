/*
 * Turns a loaded list of lines into capped quantity fields and posts the finished record. onInit
 * runs loadAll, which waits for the subclass's loadList and then builds one field per line from
 * lineCount and most. loadLines and postRecord are request helpers for subclasses; both report
 * failure by resolving to false, after a toast, so callers need no error handler of their own.
 */
#include "modules/inventoryPage/purchasePage/PurchaseRecordController.h"

#include "http/HttpsClient.h"
#include "modules/inventoryPage/purchasePage/PurchaseRoutes.h"
#include "toolkit/LoadingOverlay.h"
#include "utils/JsonMembers.h"
#include "utils/ZorvRequestResult.h"

#include <cmath>

namespace {

// Without an overlay instance this does nothing, so requests do not depend on one being there.
void overlay(bool show)
{
    if (auto* o = toolkit::LoadingOverlay::instance())
        show ? o->showLoading() : o->dismiss();
}

// Rounds to two decimals: 2.346 becomes 234.6, then 235, then 2.35.
double round2(double value)
{
    return std::round(value * 100.0) / 100.0;
}

}  // namespace

PurchaseRecordController::PurchaseRecordController(const QVariant& arguments, QObject* parent) : toolkit::Controller(parent)
{
    const PurchaseRouteArgs args = PurchaseRouteArgs::of(arguments);
    purchaseId = args.purchaseId;
    userDetail = args.userDetail;
    shopDetail = args.shopDetail;
}

void PurchaseRecordController::onInit()
{
    loadAll();
}

QString PurchaseRecordController::twoDecimals(double value)
{
    return QString::number(value, 'f', 2);
}

std::optional<double> PurchaseRecordController::countedQuantity(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || value == 0 || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void PurchaseRecordController::loadAll()
{
    loadList().then(this, [this](const bool& ok) {
        if (!ok)
            return;
        numControllers.clear();
        for (size_t i = 0; i < lineCount(); ++i) {
            const double cap = most(i);
            auto field = std::make_shared<toolkit::TextEditingController>();
            field->setText(twoDecimals(cap));
            toolkit::TextEditingController* raw = field.get();
            // Captures the raw pointer because a shared one, held by the field's own connection,
            // would keep the field alive for good.
            connect(raw, &toolkit::TextEditingController::changed, this, [raw, cap] {
                if (raw->text().isEmpty())
                    return;
                bool ok = false;
                const double value = raw->text().toDouble(&ok);
                // Compares with the rounded cap because that is what the field shows: for a cap of
                // 2.346 the field holds 2.35, which passes, while 2.36 is set back to 2.35. That
                // reset text is not above the cap, so it triggers no further reset.
                if (ok && value > round2(cap))
                    raw->setText(twoDecimals(cap));
            });
            numControllers.push_back(field);
        }
        // Set last, so whoever reacts to it finds a field for each line.
        isLoaded = true;
    });
}

void PurchaseRecordController::retryLoad()
{
    loadFailed = false;
    numControllers.clear();
    loadAll();
}

Future<bool> PurchaseRecordController::loadLines(const char* path, const Json& params, std::function<void(const Json& list)> take)
{
    Promise<bool> done;
    const auto fail = [this, done](const Json& answer) {
        ZorvRequestResult::toastFailure(answer);
        loadFailed = true;
        done.resolve(false);
    };
    Future<Json> answer = HttpsClient::get(HttpsClient::address(QString::fromLatin1(path)), params);
    answer.then(this, [done, fail, take](const Json& value) {
        if (!ZorvRequestResult::isOk(value))
            return fail(value);
        const Json& data = JsonMembers::member(value, "data");
        if (!data.is_array())
            return fail(Json());
        try {
            // Checks all lines before handing over the first, so `take` can rely on each element
            // being an object.
            for (const Json& line : data)
                if (!line.is_object())
                    return fail(Json());
            take(data);
        } catch (...) {
            return fail(Json());  // a line that cannot be read fails the load
        }
        done.resolve(true);
    });
    answer.onError(this, [fail](std::exception_ptr) { fail(Json()); });
    return done.future();
}

Future<bool> PurchaseRecordController::postRecord(Json body)
{
    isBusy = true;
    overlay(true);
    PostOptions options;
    options.data = std::move(body);
    Promise<bool> done;
    Future<Json> answer = HttpsClient::post(HttpsClient::address(QStringLiteral("/m/app/stockPurchase/addRe")), options);
    answer.then(this, [this, done](const Json& value) {
        // Both outcomes clear the overlay and the busy flag before resolving, so whoever waits on
        // the result finds the controller idle again.
        overlay(false);
        isBusy = false;
        if (!ZorvRequestResult::isOk(value)) {
            ZorvRequestResult::toastFailure(value);
            done.resolve(false);
            return;
        }
        done.resolve(true);
    });
    answer.onError(this, [this, done](std::exception_ptr) {
        overlay(false);
        isBusy = false;
        ZorvRequestResult::toastFailure(Json());
        done.resolve(false);
    });
    return done.future();
}
