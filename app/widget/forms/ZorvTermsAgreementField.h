#pragma once

#include "constant/AppColorConstant.h"

#include <QAbstractButton>
#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class ZorvFieldValidationShell;

// The 24 x 24 (scaled) tick box of the terms row: brand blue when ticked, its border red while the
// row shows an error. Space, Return and Enter toggle it like a click.
class ZorvTermsCheckBox : public QAbstractButton {
    Q_OBJECT
public:
    ZorvTermsCheckBox(const QColor& activeColor, double edge, QWidget* parent = nullptr);
    void setErrorShown(bool shown);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QColor m_active;
    int m_edge;
    bool m_error = false;
};

// The terms row of the sign-in and registration forms: the tick box and "please read first
// 《User Agreement》, 《Privacy Policy》" with the two titles as links, inside a validated-field
// shell that shows the terms message and shakes on the terms counter.
class ZorvTermsAgreementField : public QWidget {
    Q_OBJECT
public:
    ZorvTermsAgreementField(std::optional<bool> accepted, std::function<void(std::optional<bool>)> onChanged,
                            const std::optional<QString>& errorText, int shakeTrigger, double scale = 1,
                            const QColor& activeColor = AppColorConstant::brandBlue, QWidget* parent = nullptr);

    void setState(std::optional<bool> accepted, const std::optional<QString>& errorText, int shakeTrigger);
    ZorvTermsCheckBox* checkBox() const { return m_box; }
    QLabel* text() const { return m_text; }
    ZorvFieldValidationShell* shell() const { return m_shell; }

    // Opens an agreement page (kind 2 the user agreement, 1 the privacy policy); set once by the
    // application, nothing happens while unset.
    static std::function<void(int)>& agreementOpener();

signals:
    void agreementLinkActivated(int kind);

private:
    static bool hasError(const std::optional<QString>& errorText);

    ZorvTermsCheckBox* m_box;
    QLabel* m_text;
    ZorvFieldValidationShell* m_shell;
    std::function<void(std::optional<bool>)> m_onChanged;
    bool m_settingState = false;
};
