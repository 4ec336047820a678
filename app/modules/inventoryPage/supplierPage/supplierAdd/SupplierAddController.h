#pragma once

#include "modules/inventoryPage/supplierPage/form/SupplierFormController.h"
#include "toolkit/Future.h"

#include <QVariant>

// "/supplier-add": a new supplier of the signed-in user's tenant. Closes with "updateSuccess"
// after a successful save; left by back or "取消3" it returns nothing.
class SupplierAddController : public SupplierFormController {
    Q_OBJECT
public:
    // Reads {"userDetail"} (SupplierRouteArgs) from the route arguments.
    explicit SupplierAddController(const QVariant& arguments, QObject* parent = nullptr);

    void onInit() override;

    // The five checks in order; the first failing one is toasted and the result is false.
    bool checkData();
    // Posts the form; a failure toasts its code and allows saving again.
    Future<Done> updateSupplierData();
    // Save: the checks, then one request at a time (the double-tap guard first when `guarded`).
    void save(bool guarded);

    // The dialling-code label shortened for its 120-unit box: in an English application language
    // 16 or more characters show their first 12 and "···", in any other 10 or more their first 6.
    static QString clipString(const QString& text);
};
