#pragma once

#include <QAbstractButton>

// The head cell of the inventory lists and goods pickers that opens their search field:
// 60 x 50 scaled, a left and a bottom border, the search icon centred.
class SearchIconCell : public QAbstractButton {
    Q_OBJECT
public:
    explicit SearchIconCell(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
};

inline SearchIconCell* searchIconCell(QWidget* parent = nullptr)
{
    return new SearchIconCell(parent);
}
