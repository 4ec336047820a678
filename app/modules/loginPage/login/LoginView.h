#pragma once

#include <QWidget>

class LoginController;
class VelmoraAuthPageScaffold;

// The sign-in screen: the split page (brand pane, landing buttons or form) in a wide window,
// the compact scrolling page otherwise.
class LoginView : public QWidget {
    Q_OBJECT
public:
    explicit LoginView(QWidget* parent = nullptr);
    VelmoraAuthPageScaffold* scaffold() const { return m_scaffold; }

private:
    QWidget* splitPage();
    QWidget* compactPage();
    QWidget* splitForm();
    QWidget* rememberRow();
    QWidget* termsBox();
    void openRegister();
    void submit();

    LoginController* c;
    VelmoraAuthPageScaffold* m_scaffold;
};
