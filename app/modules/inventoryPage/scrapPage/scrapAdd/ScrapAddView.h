#pragma once

#include "modules/inventoryPage/kit/InventoryEditorView.h"

class ScrapAddController;

// The damage report editor: the stock editor's screen whose lines show their quantity and open
// the line page instead of taking a quantity themselves.
class ScrapAddView : public InventoryEditorView {
    Q_OBJECT
public:
    explicit ScrapAddView(QWidget* parent = nullptr);

    // Opens the line page of line `i`; the lines are drawn again when it closes.
    static void openLine(ScrapAddController* editor, size_t i);

private:
    static InventoryEditorParts parts(ScrapAddController* editor);
};
