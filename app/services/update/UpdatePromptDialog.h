#pragma once

#include <QWidget>

class QPushButton;

// The store update prompt: "Download completed / Install now?" with Cancel (optional updates
// only) and Confirm. Escape closes an optional prompt and is ignored by a forced one.
class UpdatePromptDialog : public QWidget {
    Q_OBJECT
public:
    explicit UpdatePromptDialog(bool forced, QWidget* parent = nullptr);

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
