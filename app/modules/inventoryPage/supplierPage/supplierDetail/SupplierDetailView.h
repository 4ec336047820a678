#pragma once

#include "toolkit/Navigator.h"

#include <QWidget>

class ConfirmPanel;
class SupplierDetailController;

// "/supplier-detail". An empty body until the supplier has loaded, the retry icon after a failed
// load, then the supplier form. Narrow windows: title "编辑供应商" with "确定23" over the form and
// "删除1" under it. Wider than 600: a title bar with only the back arrow, "删除1" and "确定23" side
// by side under the form. Rebuilt on every resize; the values live in the controller. While a save
// or delete runs, the form takes no input and a second tap on either button does nothing; leaving
// the page cancels it.
// Esc leaves like the back arrow only while the form is as it opened; typed entries keep the page.
class SupplierDetailView : public QWidget, public toolkit::BackAction {
    Q_OBJECT
public:
    explicit SupplierDetailView(QWidget* parent = nullptr);

    bool runBack() override;

private:
    QWidget* phoneLayout();
    QWidget* ipadLayout();
    // The body of the current state; `buttons` goes under the loaded form.
    QWidget* getBody(bool wide);
    // The delete confirmation of the layout on screen; both close on a tap outside.
    void openDeleteDialog();
    // Narrow: centred title and question, Cancel outlined and the confirm filled at the two ends.
    ConfirmPanel* getConfirmDialog();
    // Wide: a white panel 390 by 158 with text buttons at its lower right, 24 apart.
    ConfirmPanel* getIpadConfirmDialog();

    SupplierDetailController* c = nullptr;
};
