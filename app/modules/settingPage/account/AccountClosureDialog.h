#pragma once

#include <QFrame>

class AccountController;
class QPushButton;

namespace toolkit {
class TextField;
}

// The owner's account-closure dialog: e-mail and phone codes with their countdown buttons beside
// them (a caption too long for the room wraps inside its button), the password with its eye,
// Cancel and Delete. Only Cancel (or Esc, which runs it) closes it; while a
// closure is under way both buttons ignore taps and Delete shows a progress circle. A screen
// reader meets it as a dialog named by its title, its warning as the description.
class AccountClosureDialog : public QFrame {
    Q_OBJECT
public:
    explicit AccountClosureDialog(AccountController* controller, QWidget* parent = nullptr);

    // 80 % of the window's width.
    QSize sizeHint() const override;

    QPushButton* emailCodeButton() const { return m_emailButton; }
    QPushButton* phoneCodeButton() const { return m_phoneButton; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* submitButton() const { return m_submit; }

    // What Cancel does: closes the dialog, keeping the typed codes and password for the next
    // opening; nothing while a closure is under way or within the double-tap guard.
    void cancel();

private:
    QPushButton* codeButton(bool email, const QString& fieldName);
    void refresh();

    AccountController* c;
    toolkit::TextField* m_password = nullptr;
    QPushButton* m_emailButton = nullptr;
    QPushButton* m_phoneButton = nullptr;
    // The code field each button fills: a reader hears it before the button's caption, as the
    // two buttons show the same text.
    QString m_emailFieldName;
    QString m_phoneFieldName;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_submit = nullptr;
    QWidget* m_spinner = nullptr;
    QPushButton* m_eye = nullptr;
};
