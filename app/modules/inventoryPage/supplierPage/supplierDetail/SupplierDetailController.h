#pragma once

#include "model/SupplierDTO.h"
#include "modules/inventoryPage/supplierPage/form/SupplierFormController.h"
#include "toolkit/Future.h"

#include <QVariant>

#include <optional>

// "/supplier-detail": one supplier loaded into the supplier form, saved or deleted. Closes with
// "updateSuccess" after a save, "deleteSuccess" after a delete; left by back it returns nothing.
class SupplierDetailController : public SupplierFormController {
    Q_OBJECT
public:
    // Reads {"supplierId", "userDetail"} (SupplierRouteArgs) from the route arguments.
    explicit SupplierDetailController(const QVariant& arguments, QObject* parent = nullptr);

    std::optional<long long> supplierId;
    std::optional<SupplierDetailDTO> supplierDetail;
    RxBool isLoaded {false};
    RxBool loadFailed {false};

    void onInit() override;

    // Loads the supplier into the form; a failure toasts and shows the retry icon.
    Future<Done> getSupplierDetail();
    void retryLoad();

    // Name, manager and telephone; the menus are not tested.
    bool checkData() const { return checkRequired(); }
    Future<Done> updateSupplierData();
    Future<Done> deleteSupplierData();

    // "确定23": guard, checks, then one request at a time.
    void save();
    // The delete confirmation's "确定23": the checks of a save first (a refusal is toasted over
    // the open confirmation, the keyboard staying there), then one request at a time. True when
    // the delete has started.
    bool confirmDelete();

private:
    void fill(const SupplierDetailDTO& supplier);
};
