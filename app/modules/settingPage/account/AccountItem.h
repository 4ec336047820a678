#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QPointer>

namespace toolkit {
class TextEditingController;
}

// One profile row of the account page: the icon, the label in small type above the text of its
// controller (following every change), an underline and, on a tappable row, a forward arrow.
// Only a tappable row takes the focus and clicks, and reads as a button; a row that only shows
// its value reads as a text. Either is named by what it shows: the label and the value.
class AccountItem : public QAbstractButton {
    Q_OBJECT
public:
    AccountItem(const QString& label, const QString& iconAsset, toolkit::TextEditingController* controller, bool tappable,
                QWidget* parent = nullptr);
    QString shownText() const;
    bool isTappable() const { return m_tappable; }
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void nameByWhatItShows();
    // Where the caption and the value start, from the leading edge.
    int textStart() const;
    // The width the value has in a row `width` wide.
    int valueWidth(int width) const;
    int captionHeight() const;
    // The height of the value wrapped to `width`: one line, or more for a long one.
    int valueHeight(int width) const;

    QPixmap m_icon;
    QPointer<toolkit::TextEditingController> m_controller;
    bool m_tappable;
};
