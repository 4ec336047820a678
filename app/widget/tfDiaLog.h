#pragma once

#include "toolkit/Future.h"

#include <QColor>
#include <QFrame>
#include <QVariant>

#include <functional>
#include <optional>

// How a dialog may be closed and how its buttons act; the defaults are those of every dialog.
struct tfDiaLogOptions {
    // A tap outside or the back action closes the dialog, but never while the loading overlay
    // shows its indicator (a running request).
    bool dismissible = false;
    // Back and Esc close it, never while the loading overlay shows its indicator, though a tap
    // outside does not (the purchase and goods receipt confirmations, the purchase cancellation).
    bool backCloses = false;
    // Neither closes it while the overlay shows a toast either (the refusal just shown stays
    // with the question it refused).
    bool refusedUnderToast = false;
    // The buttons pass the 200 ms double-tap guard.
    bool guarded = true;
    // The Cancel button passes the guard; none: follows `guarded`.
    std::optional<bool> cancelGuarded;
    // The confirm button's work, run in place of closing first: the dialog stays open while it
    // runs (further confirm taps do nothing) and closes with "refreshPage" when it settles with
    // true; false or a failure leaves it open for another try.
    std::function<Future<bool>()> confirmUntil;
    // With `confirmUntil`: no busy state, every confirm starts the work again, also while an
    // earlier one runs; whichever settles with true closes the dialog.
    bool confirmEveryTap = false;
    // The Cancel button's text key of type 1 ("取消15" when none).
    QString cancelKey;
    // The confirm button deletes or discards something (type 1): the keyboard starts on Cancel,
    // and Return with no button focused presses Cancel, so a hurried Return loses nothing.
    bool destructive = false;
};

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

    void setOptions(tfDiaLogOptions options);
    // The confirm's work has not reached the dialog yet. A further confirm does nothing while the
    // work runs; once it has settled with a refusal, a confirm is a new try even before that.
    bool isConfirmRunning() const { return m_confirmRunning; }

    // Shows the dialog over the current screen; a tap outside closes it only when the options
    // say so.
    static Future<QVariant> show(tfDiaLog* dialog);

    // The widest the dialog may be in a window `windowWidth` wide: W - 48 within 320..400.
    static int maxWidthFor(double windowWidth);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void onConfirm();
    void onCancel();

    std::function<void()> m_callBack1;
    std::function<void()> m_callBack2;
    int m_type;
    tfDiaLogOptions m_options;
    bool m_confirmRunning = false;
    // The work of the latest confirm, and which confirm that was (a later one takes over).
    Future<bool> m_work;
    int m_confirmCount = 0;
};
