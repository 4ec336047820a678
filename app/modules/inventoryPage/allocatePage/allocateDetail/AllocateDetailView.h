#pragma once

#include "modules/inventoryPage/kit/InventoryDetailView.h"

class AllocateDetailController;

// The transfer, its goods and total, then each receipt with its lines and total; "receive" in the
// title bar at the destination shop.
class AllocateDetailView : public InventoryDetailView {
    Q_OBJECT
public:
    explicit AllocateDetailView(QWidget* parent = nullptr);
    AllocateDetailView(AllocateDetailController* controller, QWidget* parent);

    // Opens the receiving screen; a recorded receipt reloads the transfer.
    static void receive(AllocateDetailController* detail);
};
