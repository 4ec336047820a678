#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QPointer>

namespace toolkit {
class TextEditingController;
}

// One profile row of the account page: the icon, the label in small type above the text of its
// controller (following every change), an underline and, on a tappable row, a forward arrow.
// Only a tappable row takes the focus and clicks; its accessible name is the label.
class AccountItem : public QAbstractButton {
    Q_OBJECT
public:
    AccountItem(const QString& label, const QString& iconAsset, toolkit::TextEditingController* controller, bool tappable,
                QWidget* parent = nullptr);
    QString shownText() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPixmap m_icon;
    QPointer<toolkit::TextEditingController> m_controller;
    bool m_tappable;
};
