#pragma once

#include "toolkit/Future.h"

#include <QWidget>

class QPushButton;
struct MicrosoftStoreUpdatePolicy;

// The store update prompt: "Download completed / Install now?" with Cancel (optional updates
// only) and Confirm. Escape closes an optional prompt and is ignored by a forced one.
class UpdatePromptDialog : public QWidget {
    Q_OBJECT
public:
    explicit UpdatePromptDialog(bool forced, QWidget* parent = nullptr);

    // Shows the prompt for `policy` over the current page; resolves when it closes. Cancel marks
    // the offer dismissed; Confirm hands the store link to the system and closes an optional prompt.
    static Future<Done> present(const MicrosoftStoreUpdatePolicy& policy);

    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* confirmButton() const { return m_confirm; }

signals:
    void cancelled();
    void confirmed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_forced;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_confirm = nullptr;
};
