#pragma once

#include "toolkit/Future.h"

#include <QFrame>
#include <QVariant>

class QLayout;
class QPushButton;

// A confirmation that a screen draws in a look of its own rather than as the application's dialog
// (`tfDiaLog`): a white panel holding a title, a question and two buttons, "dialogCancel" and
// "dialogConfirm".
//   TextButtons: title and question from the leading edge, both buttons as text buttons in the
//     brand blue at the panel's lower trailing corner, `buttonGap` apart (the question before an
//     editor is left, the wide supplier delete);
//   EndButtons: title and question centred, a small outlined Cancel and a small filled confirm at
//     the two ends of the last row (the narrow supplier delete).
// The buttons only report the tap; the screen decides what it does (a tap guard, a check, closing).
// The keyboard opens on Cancel, which Return presses, so a hurried Return throws nothing away.
class ConfirmPanel : public QFrame {
    Q_OBJECT
public:
    enum class Look { TextButtons, EndButtons };

    ConfirmPanel(Look look, const QString& title, const QString& question, const QString& cancelText,
                 const QString& confirmText, QWidget* parent = nullptr);

    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* confirmButton() const { return m_confirm; }

    // The panel's width in pixels and the least height it takes (it grows for a question that
    // needs more lines in the display language, never cutting it); none: the width of the
    // application's dialog in the window.
    void setPanelSize(const QSize& size);
    // Pixels between Cancel and the confirm of the text buttons.
    void setButtonGap(int pixels);

    // Over the current page; a tap outside, back and Esc close it.
    Future<QVariant> show();
    // Closes it, if it is open, with `result`.
    void dismiss(const QVariant& result = {});

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    Look m_look;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_confirm = nullptr;
    QLayout* m_buttonRow = nullptr;
    QSize m_size;
};
