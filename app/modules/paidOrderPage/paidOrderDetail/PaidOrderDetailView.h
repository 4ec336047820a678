#pragma once

#include <QString>
#include <QWidget>

class PaidOrderDetailController;
class QBoxLayout;
struct PoDetailModel;

// "/paid-order-detail": the receipt of one paid order: head, goods, fees, taxes, discounts,
// tips, total, payments with their currency parts, credit and refunds.
class PaidOrderDetailView : public QWidget {
    Q_OBJECT
public:
    explicit PaidOrderDetailView(QWidget* parent = nullptr);

    // A pay type name as the service sends it, translated for cash and credit.
    static QString detectLanguageStr(const QString& payTypeName);

private:
    QWidget* vBodyChild(const PoDetailModel& order);
    void payments(QBoxLayout* column, const PoDetailModel& order, const QString& sign);

    PaidOrderDetailController* c;
};
