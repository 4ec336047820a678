#pragma once

#include <QWidget>

class NoPayOrderDetailController;
struct OrderDetailModel;

// "/no-pay-order-detail": head, goods lines with their add-ons, fees, a first total, taxes and a
// second total of one open order.
class NoPayOrderDetailView : public QWidget {
    Q_OBJECT
public:
    explicit NoPayOrderDetailView(QWidget* parent = nullptr);

private:
    QWidget* getBody(const OrderDetailModel& order);

    NoPayOrderDetailController* c;
};
