#pragma once

#include <QWidget>

class PurchaseDetailController;
struct PurchaseRecord;
namespace toolkit {
class IconButton;
}

// "/purchase-detail": the order's code, its received bar, dates, shop, supplier, operator and
// remark, its lines with what has arrived, the total, then every receipt and return record with
// its lines and total (a receipt offers a return). The title's menu receives or cancels the rest.
class PurchaseDetailView : public QWidget {
    Q_OBJECT
public:
    explicit PurchaseDetailView(QWidget* parent = nullptr);

private:
    QWidget* buildOrder();
    QWidget* buildRecord(const PurchaseRecord& record);
    void openMenu();
    void openAccept();
    void confirmCancel();
    void openRefund(const PurchaseRecord& record);

    PurchaseDetailController* c = nullptr;
    toolkit::IconButton* m_menu = nullptr;
};
