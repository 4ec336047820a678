/*
 * Loads one supplier into the shared form, then saves or deletes it. Loading ends in either
 * isLoaded or loadFailed, and the view chooses its body by these two flags. Saving and deleting
 * share isBusy, so only one of them runs at a time. Each closes the route with its own result on
 * success, and on failure clears isBusy, passes the answer to ListReloadOnLeave and toasts it.
 */
#include "modules/inventoryPage/supplierPage/supplierDetail/SupplierDetailController.h"

#include "constant/countryMap.h"
#include "http/HttpsClient.h"
#include "modules/inventoryPage/supplierPage/SupplierRouteArgs.h"
#include "toolkit/Navigator.h"
#include "utils/input/DoubleTapGuard.h"
#include "utils/requests/ListReloadOnLeave.h"
#include "utils/requests/ZorvRequestResult.h"

SupplierDetailController::SupplierDetailController(const QVariant& arguments, QObject* parent) : SupplierFormController(parent)
{
    const SupplierRouteArgs args = SupplierRoutes::argsOf(arguments);
    supplierId = args.supplierId;
    userDetail = args.userDetail;
}

void SupplierDetailController::onInit()
{
    // The menus are built before the request starts, so they exist by the time fill sets the
    // chosen ids and labels.
    buildMenus();
    getSupplierDetail();
}

void SupplierDetailController::retryLoad()
{
    // Clearing the flag first takes the retry icon away while the new request runs; a second
    // failure sets it again.
    loadFailed = false;
    getSupplierDetail();
}

Future<Done> SupplierDetailController::getSupplierDetail()
{
    Promise<Done> done;
    const auto fail = [this](const Json& answer) {
        // An answer that comes after the page was closed neither toasts nor touches the flags.
        if (isClosed())
            return;
        ZorvRequestResult::toastFailure(answer);
        loadFailed = true;
    };
    Json query = Json::object();
    query["id"] = supplierId ? Json(*supplierId) : Json();
    Future<Json> answer = HttpsClient::get(HttpsClient::address(QStringLiteral("/m/app/stockSupplier/getOne")), query);
    answer.then(this, [this, done, fail](const Json& value) {
        if (!ZorvRequestResult::isOk(value)) {
            fail(value);
            done.resolve(Done {});
            return;
        }
        try {
            const auto data = JsonRead::map(value, "data");
            // Thrown only to reach the catch below, so missing data and unreadable data end in the
            // same failure.
            if (!data)
                throw JsonRead::ParseError("supplier without data");
            fill(SupplierDetailDTO::fromJson(*data));
        } catch (...) {
            fail(Json());  // a supplier of the wrong shape reads as no answer
            done.resolve(Done {});
            return;
        }
        // Set only after fill has run, because the view builds the form when this flag changes and
        // should find the values in place.
        isLoaded = true;
        done.resolve(Done {});
    });
    answer.onError(this, [fail, done](std::exception_ptr) {
        fail(Json());
        done.resolve(Done {});
    });
    return done.future();
}

void SupplierDetailController::fill(const SupplierDetailDTO& supplier)
{
    // The loaded record is kept whole, while the text fields get copies in which an absent value
    // becomes an empty string.
    supplierDetail = supplier;
    nameController.setText(supplier.name.value_or(QString()));
    contactController.setText(supplier.contact.value_or(QString()));
    telephoneController.setText(supplier.telephone.value_or(QString()));
    webSiteController.setText(supplier.webSite.value_or(QString()));
    cityController.setText(supplier.city.value_or(QString()));
    postCodeController.setText(supplier.postCode.value_or(QString()));
    provinceController.setText(supplier.province.value_or(QString()));
    streetController.setText(supplier.street.value_or(QString()));
    memoController.setText(supplier.memo.value_or(QString()));
    sysZoneId = supplier.sysZoneId;
    sysCountryId = supplier.sysCountryId;
    const countryMap countries;
    // An id that is absent or 0 counts as no country and gives an empty label without a lookup.
    countryLabel = sysCountryId && *sysCountryId != 0 ? countries.getCountryName(Json(*sysCountryId)) : QString();
    // An absent, 0 or unknown dialling-code country leaves the label empty.
    QString areaCode;
    if (sysZoneId && *sysZoneId != 0) {
        const Json row = countries.getCountryMap(int(*sysZoneId));
        // The label is written only for a non-empty object, so an id the table does not know
        // leaves it empty.
        if (row.is_object() && !row.empty())
            areaCode = areaCodeEntry(row);
    }
    areaCodeLabel = areaCode;
    // Must stay last: the values just loaded are what the form opened with, and a field set after
    // this could count as an entry of the user's.
    markOpened();
}

void SupplierDetailController::save()
{
    // The guard comes before the checks, so a quick second tap does not toast the same refusal
    // again.
    if (!DoubleTapGuard::allows())
        return;
    if (!checkData() || isBusy())
        return;
    isBusy = true;
    updateSupplierData();
}

bool SupplierDetailController::confirmDelete()
{
    // Passing false leaves the keyboard in the open confirmation instead of moving it to the
    // refused field behind it.
    if (!checkRequired(false) || isBusy())
        return false;
    isBusy = true;
    deleteSupplierData();
    // True means that the request has started, not that the supplier is gone; the answer is
    // handled in deleteSupplierData.
    return true;
}

Future<Done> SupplierDetailController::updateSupplierData()
{
    PostOptions options;
    // The supplier's id goes into the body here, where a new supplier passes nullopt to the same
    // address.
    const Json body = saveBody(supplierId);
    options.data = body;
    options.idempotencyKey = saveKey.key(body);
    options.cancelToken = inFlight;
    Promise<Done> done;
    const auto fail = [this](const Json& answer) {
        // Released only on failure, so the form can be saved again; after a success it stays set
        // while the route closes.
        isBusy = false;
        ListReloadOnLeave::afterAnswer(answer, routeInstance(), QVariant(QString::fromLatin1(SupplierRoutes::updateSuccess)));
        ZorvRequestResult::toastFailure(answer);
    };
    Future<Json> answer = HttpsClient::post(HttpsClient::address(QStringLiteral("/m/app/stockSupplier/save")), options);
    answer.then(this, [this, done, fail](const Json& value) {
        if (ZorvRequestResult::isOk(value))
            toolkit::Navigator::instance().closeRoute(routeInstance(), QVariant(QString::fromLatin1(SupplierRoutes::updateSuccess)));
        else
            fail(value);
        done.resolve(Done {});
    });
    answer.onError(this, [done, fail](std::exception_ptr) {
        fail(Json());
        done.resolve(Done {});
    });
    return done.future();
}

Future<Done> SupplierDetailController::deleteSupplierData()
{
    const QString id = supplierId ? QString::number(*supplierId) : QString();
    Json query = Json::object();
    // The id is sent twice, as the end of the path and as a query value.
    query["id"] = supplierId ? Json(*supplierId) : Json();
    Promise<Done> done;
    const auto fail = [this](const Json& answer) {
        isBusy = false;
        // The result handed on is deleteSuccess, not the updateSuccess of a failed save, so it
        // matches what a successful delete would have closed with.
        ListReloadOnLeave::afterAnswer(answer, routeInstance(), QVariant(QString::fromLatin1(SupplierRoutes::deleteSuccess)));
        ZorvRequestResult::toastFailure(answer);
    };
    Future<Json> answer = HttpsClient::deleteRequest(HttpsClient::address(QStringLiteral("/m/app/stockSupplier/delete/") + id), query,
                                                      inFlight, deleteKey.key());
    answer.then(this, [this, done, fail](const Json& value) {
        if (ZorvRequestResult::isOk(value))
            toolkit::Navigator::instance().closeRoute(routeInstance(), QVariant(QString::fromLatin1(SupplierRoutes::deleteSuccess)));
        else
            fail(value);  // nothing came back: code -1
        done.resolve(Done {});
    });
    answer.onError(this, [done, fail](std::exception_ptr) {
        fail(Json());
        done.resolve(Done {});
    });
    return done.future();
}
