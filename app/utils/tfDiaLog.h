#pragma once

#include "toolkit/Future.h"

#include <QColor>
#include <QFrame>
#include <QVariant>

#include <functional>
#include <optional>

// The application's message and confirmation dialog. Type 1: title, content, Cancel and a
// filled confirm button; type 3: title, content and one confirm button; any other type: title
// and one confirm button. Both buttons pass the double-tap guard, close the dialog, and only
// then run their action, so an action that navigates acts on the screen below.
class tfDiaLog : public QFrame {
    Q_OBJECT
public:
    tfDiaLog(std::function<void()> callBack1, std::function<void()> callBack2, const QString& content, int type,
             const QString& title, std::optional<QString> callBack1Text = std::nullopt,
             std::optional<QColor> titleColor = std::nullopt);

    // Shows the dialog over the current screen; a tap outside does not close it.
    static Future<QVariant> show(tfDiaLog* dialog);

    // The widest the dialog may be in a window `windowWidth` wide: W - 48 within 320..400.
    static int maxWidthFor(double windowWidth);

    QSize sizeHint() const override;

private:
    void onConfirm();
    void onCancel();

    std::function<void()> m_callBack1;
    std::function<void()> m_callBack2;
    int m_type;
};
