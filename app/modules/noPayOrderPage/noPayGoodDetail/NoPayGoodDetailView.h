#pragma once

#include "toolkit/Navigator.h"

#include <QWidget>

class NoPayGoodDetailController;
class QBoxLayout;

// "/no-pay-good-detail": variant, add-ons, quantity, remark and the discount amount of one goods
// line, with "保存" in the title bar. Esc leaves like the back arrow only while the discount amount
// is the line's own.
class NoPayGoodDetailView : public QWidget, public toolkit::BackAction {
    Q_OBJECT
public:
    explicit NoPayGoodDetailView(QWidget* parent = nullptr);

    bool runBack() override;

private:
    QWidget* form();
    void goodsType(QBoxLayout* column);
    void batchPart(QBoxLayout* column);
    void goodsNumPart(QBoxLayout* column);
    void memoPart(QBoxLayout* column);
    void discountAmountPart(QBoxLayout* column);

    NoPayGoodDetailController* c;
};
