#pragma once

#include "model/UserDetail.h"
#include "modules/inventoryPage/kit/GoodsPickerHandOff.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Rx.h"
#include "toolkit/TextEditingController.h"

#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

// What receiving and returns share: the order and user of the route, the lines' quantity fields
// (each prefilled with its line's most, two decimals, and set back to it, caret at the end,
// whenever a typed value goes above it), the remark, the load with its failure toast and retry,
// and the one record request ("/m/app/stockPurchase/addRe") with the busy flag and the indicator.
class PurchaseRecordController : public toolkit::Controller {
    Q_OBJECT
public:
    static constexpr int memoLimit = 100;

    explicit PurchaseRecordController(const QVariant& arguments, QObject* parent = nullptr);

    std::optional<long long> purchaseId;
    std::optional<UserDetail> userDetail;
    Json shopDetail = Json::object();
    QuantityFields numControllers;
    toolkit::TextEditingController memoController;
    RxBool isLoaded {false};
    RxBool loadFailed {false};
    bool isBusy = false;

    void onInit() override;
    // After a failed load: the fields go and the lines load again; the remark stays.
    void retryLoad();
    // The number of lines and each line's label, for the screen.
    virtual size_t lineCount() const = 0;
    virtual QString lineLabel(size_t line) const = 0;

    // A quantity that counts: not empty and not zero (0, 0.00 and "0." are zero).
    static std::optional<double> countedQuantity(const QString& text);
    static QString twoDecimals(double value);

protected:
    // GETs the lines: a success whose "data" is a list of maps goes to `take`; anything else shows
    // the failure toast and the retry icon. True when the lines were taken.
    Future<bool> loadLines(const char* path, const Json& params, std::function<void(const Json& list)> take);
    virtual Future<bool> loadList() = 0;
    // The most line `i` may take.
    virtual double most(size_t line) const = 0;
    // POSTs a record; true once the service took it (a failure toasts and leaves everything as typed).
    Future<bool> postRecord(Json body);

private:
    void loadAll();
};
