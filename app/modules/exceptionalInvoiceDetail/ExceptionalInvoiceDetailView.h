#pragma once

#include <QWidget>

class ExceptionalInvoiceDetailController;
class QStackedWidget;
namespace toolkit {
class PageFrame;
}

// "/exceptional-invoice-detail": creation and sync dates, their difference, shop, employee and
// total of one exceptional invoice; "审核" reviews it when it is not reviewed yet.
class ExceptionalInvoiceDetailView : public QWidget {
    Q_OBJECT
public:
    explicit ExceptionalInvoiceDetailView(QWidget* parent = nullptr);

    void showCheckOrders();

private:
    void rebuild();

    ExceptionalInvoiceDetailController* c;
    toolkit::PageFrame* m_frame = nullptr;
    QStackedWidget* m_body = nullptr;
};
