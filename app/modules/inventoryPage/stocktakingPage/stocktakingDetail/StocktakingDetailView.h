#pragma once

#include "modules/inventoryPage/kit/InventoryDetailView.h"

class StocktakingDetailController;
namespace toolkit {
class IconButton;
}

// A stock count: code, date, shop, operator, remark, each line with its value over "count x
// price", and the total; the menu (edit, submit) for a count in progress of the current shop.
class StocktakingDetailView : public InventoryDetailView {
    Q_OBJECT
public:
    explicit StocktakingDetailView(QWidget* parent = nullptr);

    void openMenu();
    void openEditor();

private:
    // Static: the kit's constructor builds with it before this view exists as one.
    static QWidget* buildCount();

    StocktakingDetailController* c = nullptr;
    toolkit::IconButton* m_menu = nullptr;
};
