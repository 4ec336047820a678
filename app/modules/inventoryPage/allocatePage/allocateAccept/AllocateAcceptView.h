#pragma once

#include "modules/inventoryPage/allocatePage/allocateAccept/AllocateAcceptController.h"
#include "modules/inventoryPage/kit/CappedLinePageView.h"
#include "toolkit/Registry.h"

class AllocateAcceptView : public CappedLinePageView {
    Q_OBJECT
public:
    explicit AllocateAcceptView(QWidget* parent = nullptr) : CappedLinePageView(toolkit::find<AllocateAcceptController>(), parent) {}
};
