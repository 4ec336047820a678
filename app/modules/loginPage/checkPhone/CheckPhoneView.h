#pragma once

#include "toolkit/Future.h"

#include <QWidget>

class CheckPhoneController;

// "Verify Phone Number": the country (from the picker) and the phone number, then Confirm.
class CheckPhoneView : public QWidget {
    Q_OBJECT
public:
    explicit CheckPhoneView(QWidget* parent = nullptr);

    // The "Registration Successful" dialog; true when its button closed it.
    static Future<bool> registerSuccessDialog();

private:
    void _openCountryPicker();
    QWidget* form(bool split);
    QWidget* splitPage();
    QWidget* compactPage();
    CheckPhoneController* c;
};
