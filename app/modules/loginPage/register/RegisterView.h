#pragma once

#include <QWidget>

class RegisterController;

// "New User Registration": e-mail, password and confirmation, company, currency, the terms and
// Next; the split page beside the brand pane, or the compact page in narrow windows.
class RegisterView : public QWidget {
    Q_OBJECT
public:
    explicit RegisterView(QWidget* parent = nullptr);

    QWidget* vPage();
    QWidget* currencyDropButton();

private:
    QWidget* splitPage();
    QWidget* fields(bool split);
    QWidget* companyField();
    QWidget* currencyField();
    QWidget* termsRow();
    static void _goBack();
    RegisterController* c;
};
