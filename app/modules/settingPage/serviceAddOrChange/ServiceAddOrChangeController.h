#pragma once

#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/TextEditingController.h"

#include <QPointer>

class AccountController;
class HomeController;

// Finds an agent by its code and binds it to the tenant (type 1), or replaces the bound one
// (type 2).
class ServiceAddOrChangeController : public toolkit::Controller {
    Q_OBJECT
public:
    // Reads "type" (1 add, 2 change) and, for 2, "oldData" from the route arguments (a Json object).
    explicit ServiceAddOrChangeController(const QVariant& arguments, QObject* parent = nullptr);

    Json data = Json::object();     // the agent found by the last successful lookup
    Json oldData = Json::object();  // the agent bound now (type 2)
    HomeController* homeController = nullptr;
    QPointer<AccountController> accountController;
    toolkit::TextEditingController* codeController;
    toolkit::TextEditingController* name;
    toolkit::TextEditingController* telephone;
    toolkit::TextEditingController* address;
    int type = 1;

    void onInit() override;
    Future<Done> checkService();
    Future<Done> addService();

private:
    Json m_oldArgument;
};
