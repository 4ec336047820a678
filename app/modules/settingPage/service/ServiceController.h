#pragma once

#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/TextEditingController.h"

#include <QPointer>

class AccountController;
class HomeController;

// The bound customer-service agent: its code, phone, e-mail and address, and the unbinding.
class ServiceController : public toolkit::Controller {
    Q_OBJECT
public:
    // Reads "serviceData" (the agent record) from the route arguments (a Json object).
    explicit ServiceController(const QVariant& arguments, QObject* parent = nullptr);

    Json serviceData;
    toolkit::TextEditingController* name;  // the agent's code
    toolkit::TextEditingController* telephone;
    toolkit::TextEditingController* email;
    toolkit::TextEditingController* address;
    HomeController* homeController = nullptr;
    QPointer<AccountController> accountController;

    void onInit() override;
    // Unbinds the agent; on success the account page asks for its agent again and the user is
    // back on it, with the dialog and this page closed. Each call sends a request of its own,
    // also while an earlier one is on its way: only the tap guard keeps a double tap to one.
    Future<Done> serviceDelete();

    // "city" followed directly by "street", a missing part counting as empty.
    static QString addressOf(const Json& record);
    // The agent's name: "username", else "email", else "".
    static QString displayName(const Json& record);
};
