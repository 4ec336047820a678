/*
 * The receipt page: CappedLineScreen over the registered AllocateAcceptController, so Esc does not
 * drop typed quantities or a memo.
 */
#pragma once

#include "modules/inventoryPage/CappedLineScreen.h"
#include "modules/inventoryPage/allocatePage/allocateAccept/AllocateAcceptController.h"
#include "toolkit/Registry.h"

class AllocateAcceptView : public CappedLineScreen {
    Q_OBJECT
public:
    explicit AllocateAcceptView(QWidget* parent = nullptr) : CappedLineScreen(toolkit::find<AllocateAcceptController>(), parent) {}
};
