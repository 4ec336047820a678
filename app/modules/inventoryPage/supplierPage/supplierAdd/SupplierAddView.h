#pragma once

#include "toolkit/Navigator.h"

#include <QWidget>

class SupplierAddController;

// "/supplier-add". Narrow windows: title "新增供应商" with the action "确定23" (double-tap
// guarded) over the form. Wider than 600: the form with "取消3" (closes without a result) and
// "确定1" under it, no title bar. The page is rebuilt on every resize; the values live in the
// controller.
// Esc leaves like the back arrow only while the form is as it opened; typed entries keep the page.
class SupplierAddView : public QWidget, public toolkit::BackAction {
    Q_OBJECT
public:
    explicit SupplierAddView(QWidget* parent = nullptr);

    bool runBack() override;

private:
    QWidget* phoneLayout();
    QWidget* ipadLayout();

    SupplierAddController* c = nullptr;
};
