#pragma once

#include <QWidget>

class NoPayGoodDetailController;
class QBoxLayout;

// "/no-pay-good-detail": variant, add-ons, quantity, remark and the discount amount of one goods
// line, with "保存" in the title bar.
class NoPayGoodDetailView : public QWidget {
    Q_OBJECT
public:
    explicit NoPayGoodDetailView(QWidget* parent = nullptr);

private:
    QWidget* form();
    void goodsType(QBoxLayout* column);
    void batchPart(QBoxLayout* column);
    void goodsNumPart(QBoxLayout* column);
    void memoPart(QBoxLayout* column);
    void discountAmountPart(QBoxLayout* column);

    NoPayGoodDetailController* c;
};
