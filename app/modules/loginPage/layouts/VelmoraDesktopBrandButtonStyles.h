#pragma once

#include "toolkit/FilledButton.h"

#include <QPointer>

class LoadingSpinner;

// The two main-button looks of the account forms: filled brand blue (half transparent when
// disabled, a white veil when hovered or pressed, no shadow) and outlined (a 1.5 brand-blue border
// and label on a clear box). Both take the full width of their column and are 50 high.
class VelmoraDesktopBrandButtonStyles {
public:
    enum class Style { Filled, Outlined };
    static Style filled() { return Style::Filled; }
    static Style outlined() { return Style::Outlined; }
};

class VelmoraBrandButton : public toolkit::FilledButton {
    Q_OBJECT
public:
    VelmoraBrandButton(const QString& text, VelmoraDesktopBrandButtonStyles::Style style, QWidget* parent = nullptr);

    // Shows a small progress indicator (22 x 22, stroke 2) in place of the label.
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    VelmoraDesktopBrandButtonStyles::Style m_style;
    bool m_busy = false;
    QPointer<LoadingSpinner> m_spinner;
};
