#pragma once

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <optional>

class ZorvFieldValidationMessage;

// A validated field: its input row (a text field or the terms row) above a message slot of fixed
// height. The row shakes sideways for 450 ms when an error comes up, changes, or the owner's
// shake counter rises while an error shows; a field first shown with an error does not shake.
class ZorvFieldValidationShell : public QWidget {
    Q_OBJECT
public:
    ZorvFieldValidationShell(QWidget* child, const std::optional<QString>& errorText, int shakeTrigger,
                             std::optional<double> inputHeight = std::nullopt, QWidget* parent = nullptr);

    // The row is at least its design height and grows when the child needs more at the width it gets.
    void setRowGrowsWithChild(bool grows);

    // Called by the owner whenever the error text or the counter it shows may have changed.
    void setValidation(const std::optional<QString>& errorText, int shakeTrigger);

    // The control that takes the keys in a row of several (the terms row's check box): the one a
    // screen reader reaches, so the one the error describes. By default the child, or its focus proxy.
    void setDescribed(QWidget* control);

    QWidget* child() const { return m_child; }
    ZorvFieldValidationMessage* message() const { return m_message; }
    bool isShaking() const { return m_shake.state() == QAbstractAnimation::Running; }
    // How far the running shake has got, in milliseconds of its 450.
    int shakeElapsedMs() const { return m_shake.currentTime(); }
    // Sideways offset of the row at shake progress t (0..1), in logical pixels.
    static double shakeOffset(double t);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void shakeStarted();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void maybeShake();
    void describeChild();
    QWidget* describedControl() const;
    void placeChild(double dx);

    QPointer<QWidget> m_child;
    QPointer<QWidget> m_described;
    QWidget* m_box;
    ZorvFieldValidationMessage* m_message;
    int m_rowHeight;
    int m_baseRowHeight = 0;
    bool m_grows = false;
    int m_slotHeight;
    std::optional<QString> m_errorText;
    int m_shakeTrigger = 0;
    std::optional<QString> m_lastErrorText;
    int m_lastShakeTrigger = 0;
    QVariantAnimation m_shake;
};
