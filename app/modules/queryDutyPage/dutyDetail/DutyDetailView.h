#pragma once

#include "toolkit/Json.h"

#include <QWidget>

class DutyDetailController;
class QVBoxLayout;

// "/duty-detail": title "员工值班" and the shift's statement: header, the cash drawer by section
// and currency, net sales, tip, payment methods and credit.
class DutyDetailView : public QWidget {
    Q_OBJECT
public:
    explicit DutyDetailView(QWidget* parent = nullptr);

private:
    QWidget* getBody();
    QWidget* getDutyTitle(const QString& caption, const QString& value = QString());
    QWidget* getDutyMoneyData(const QString& label, const Json& value, bool blankWhenMissing = false, bool underLine = false);
    QWidget* getLine();

    DutyDetailController* c = nullptr;
};
