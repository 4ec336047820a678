/*
 * Builds the product editing screen by handing the shared editor view the registered
 * ProductNewController together with a parts record in which just the add icon's path and edge
 * length are set.
 */
#pragma once

#include "modules/inventoryPage/kit/InventoryEditorView.h"
#include "modules/inventoryPage/productPage/productNew/ProductNewController.h"
#include "toolkit/Registry.h"

class ProductNewView : public InventoryEditorView {
    Q_OBJECT
public:
    explicit ProductNewView(QWidget* parent = nullptr)
        : InventoryEditorView(toolkit::find<ProductNewController>(), parent, parts())
    {
    }

    // The add image of the production lists, 40 x 40, under the lines.
    static InventoryEditorParts parts()
    {
        InventoryEditorParts p;
        p.addIcon = "images/3.0x/icon_refund_add3x.png";
        p.addIconEdge = 40;
        return p;
    }
};
