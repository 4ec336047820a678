#pragma once

#include "toolkit/Navigator.h"
#include "toolkit/PageState.h"
#include "toolkit/Rx.h"

#include <QWidget>

#include <functional>

class InventoryEditorController;
class QVBoxLayout;

// What a screen adds to the editor's page (the purchase order's header, line blocks and total).
// Each is optional; the parts are built from the controller, never from the derived view, so the
// page is whole as soon as the editor's constructor returns.
struct InventoryEditorParts {
    std::function<QWidget*(QWidget* page)> header;  // above the memo
    // One line's row, in place of the label with its quantity field.
    std::function<QWidget*(size_t line, QWidget* parent)> lineRow;
    std::function<QWidget*(QWidget* page)> footer;  // under the lines, above the add icon
    // A spinner until `loaded`, the retry icon (running `retry`) while `failed`.
    RxBool* loaded = nullptr;
    RxBool* failed = nullptr;
    std::function<void()> retry;
    // Rebuilt with the lines (the transfer's header row, each line's stock, "send and receive").
    std::function<QWidget*()> linesHeader;           // over the lines, when there are any
    std::function<QWidget*(size_t line)> lineDetail;  // under each line
    std::function<QWidget*()> underAdd;              // under the add icon
    const char* addIcon = "images/icon_add_goods.png";
    int addIconEdge = 32;  // its width and height, in design units
    bool memoCounter = true;
    // Runs when the confirmation closes without a save (a check refused it, then the user left it).
    std::function<void()> confirmLeftUnsaved;
};

// The screen of a stock document editor: title with Save, the memo, one row per line (label and
// quantity field) and the add-goods icon that opens the goods picker; Save asks for confirmation.
// Esc leaves it like its back arrow only while the user has entered nothing.
class InventoryEditorView : public QWidget, public toolkit::BackAction {
    Q_OBJECT
public:
    explicit InventoryEditorView(InventoryEditorController* controller, QWidget* parent = nullptr,
                                 InventoryEditorParts parts = {});

    // Opens the confirmation dialog (Save).
    virtual void confirm();
    // Opens the goods picker and takes its result.
    void pickGoods();
    // Esc: nothing while the document has unsaved entries, else the back arrow's action.
    bool runBack() override;

protected:
    InventoryEditorController* c = nullptr;

private:
    void buildLines();
    // One line's row: its label and quantity field.
    QWidget* lineRow(size_t line, QWidget* parent);

    InventoryEditorParts m_parts;
    QWidget* m_lines = nullptr;
    QVBoxLayout* m_linesLayout = nullptr;
    QVBoxLayout* m_underAddLayout = nullptr;
    // The parts of the page from top to bottom, the order Tab goes through them.
    QList<QWidget*> m_columnParts;
    toolkit::PageState m_typing;  // the lines' focus and caret, until the lines are built again
};
