#pragma once

#include "toolkit/Future.h"

#include <QFrame>
#include <QVariant>

#include <functional>
#include <vector>

class RadioRow;

// A dialog that asks for one of a few choices: a title, one `RadioRow` per choice (the current
// one chosen), and a confirm text button at the trailing end. The confirm button closes it with
// the chosen value. Dismissible: a tap outside, Esc or back closes it without a value (an invalid
// QVariant); not dismissible: only the confirm button closes it.
struct RadioChoice {
    QVariant value;
    QString label;  // already translated
};

struct RadioChoiceDialogOptions {
    QString title;  // already translated
    std::vector<RadioChoice> choices;
    QVariant current;                   // the choice shown as chosen; none: none is
    QString confirmKey = QStringLiteral("确定");
    bool dismissible = true;
    bool guarded = true;                // the confirm button passes the 200 ms double-tap guard
    // Every choice the user makes, before any confirm (a screen that keeps the last choice).
    std::function<void(const QVariant&)> changed;
};

class RadioChoiceDialog : public QFrame {
    Q_OBJECT
public:
    explicit RadioChoiceDialog(RadioChoiceDialogOptions options, QWidget* parent = nullptr);

    // Shows the dialog over the current screen; resolves with the confirmed value, or with an
    // invalid QVariant when a dismissible dialog was dismissed.
    static Future<QVariant> show(RadioChoiceDialogOptions options);

    QVariant chosen() const { return m_chosen; }
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void confirm();
    RadioRow* openingRow() const;

    RadioChoiceDialogOptions m_options;
    QVariant m_chosen;
    std::vector<RadioRow*> m_rows;
    bool m_openedOnce = false;
};
