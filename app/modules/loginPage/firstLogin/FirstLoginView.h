#pragma once

#include <QWidget>

class FirstLoginController;

// The first-login password change: the account's address, the new password twice and Apply.
class FirstLoginView : public QWidget {
    Q_OBJECT
public:
    explicit FirstLoginView(QWidget* parent = nullptr);

private:
    QWidget* splitPage();
    QWidget* compactPage();
    QWidget* passwordForm();

    FirstLoginController* c;
};
