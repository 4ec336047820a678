#pragma once

#include <QWidget>

class ResetPasswordController;

// "Reset password": the address and Send, then the confirmation with the way back to sign-in.
class ResetPasswordView : public QWidget {
    Q_OBJECT
public:
    explicit ResetPasswordView(QWidget* parent = nullptr);

private:
    QWidget* form(bool split);
    QWidget* _splitAuthPage();
    QWidget* _portraitPage();
    ResetPasswordController* c;
};
