#pragma once

#include <QPointer>
#include <QWidget>

class OrderListPage;
class PaidOrderListController;

// "/paid-order-list": the type filter or the search field over the day-grouped paid orders.
class PaidOrderListView : public QWidget {
    Q_OBJECT
public:
    explicit PaidOrderListView(QWidget* parent = nullptr);

private:
    QWidget* head();
    void openOrder(int flatIndex);

    PaidOrderListController* c;
    OrderListPage* m_page = nullptr;
    QPointer<QWidget> m_head;
};
