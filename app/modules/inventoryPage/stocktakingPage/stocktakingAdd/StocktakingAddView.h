#pragma once

#include "modules/inventoryPage/kit/InventoryEditorView.h"

class StocktakingAddController;

// The stock count editor on the kit's editor screen: each line shows its expected stock, the
// first load of an edit shows a spinner or the retry icon in place of the lines, and the page
// and its confirmation refuse back while the overlay shows anything.
class StocktakingAddView : public InventoryEditorView {
    Q_OBJECT
public:
    explicit StocktakingAddView(QWidget* parent = nullptr);

    // The confirmation: "确定9" closes it as soon as the checks pass and the save starts.
    void confirm() override;

private:
    StocktakingAddController* editor() const;
    static InventoryEditorParts parts(StocktakingAddController* editor);
};
