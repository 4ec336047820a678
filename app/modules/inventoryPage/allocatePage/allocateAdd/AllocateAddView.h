#pragma once

#include "modules/inventoryPage/kit/InventoryEditorView.h"

class AllocateAddController;

// The transfer editor: the kit's editor with the source and destination shops and the date above
// the memo, each line's stock at both shops, the total, and "send and receive" under the goods.
class AllocateAddView : public InventoryEditorView {
    Q_OBJECT
public:
    explicit AllocateAddView(QWidget* parent = nullptr);
    AllocateAddView(AllocateAddController* controller, QWidget* parent);

    // Opens the date picker on the editor's date.
    static void pickDate(AllocateAddController* editor);
    // "Send and receive": sends at once, without a confirmation; closes with "refreshData" once
    // saved. `button` is the one pressed: a field of its page that refused typing holds the send.
    static void sendAndReceive(AllocateAddController* editor, QWidget* button);
};
