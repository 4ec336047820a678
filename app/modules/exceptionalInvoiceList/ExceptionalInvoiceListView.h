#pragma once

#include <QWidget>

class ExceptionalInvoiceListController;

// "/exceptional-invoice-list": the day-grouped exceptional invoices; a row only shows the press
// shade.
class ExceptionalInvoiceListView : public QWidget {
    Q_OBJECT
public:
    explicit ExceptionalInvoiceListView(QWidget* parent = nullptr);

private:
    ExceptionalInvoiceListController* c;
};
