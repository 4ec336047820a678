#pragma once

#include "toolkit/Future.h"

#include <QVariant>
#include <QWidget>

class AccountController;
namespace toolkit {
class TextEditingController;
}

// "Account": the profile rows, the customer-service agent row, the user's code with its QR code
// and, for the owner only, the close-account button.
class AccountView : public QWidget {
    Q_OBJECT
public:
    explicit AccountView(QWidget* parent = nullptr);

    QWidget* accountItem(const QString& label, const QString& icon, toolkit::TextEditingController* controller);
    QWidget* phoneItem();
    // Opens the modal closure dialog over the page.
    Future<QVariant> getConfirmIsBoosDialog();

private:
    void openAgent();
    AccountController* c;
};
