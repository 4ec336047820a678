#pragma once

#include <QWidget>

class NoPayOrderListController;

// "/no-pay-order-list": the search field over the day-grouped open tickets.
class NoPayOrderListView : public QWidget {
    Q_OBJECT
public:
    explicit NoPayOrderListView(QWidget* parent = nullptr);

private:
    void openOrder(int flatIndex);

    NoPayOrderListController* c;
};
