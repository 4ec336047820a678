#pragma once

#include <QWidget>

class InventoryEditorController;
class QVBoxLayout;

// The screen of a stock document editor: title with Save, the memo, one row per line (label and
// quantity field) and the add-goods icon that opens the goods picker; Save asks for confirmation.
class InventoryEditorView : public QWidget {
    Q_OBJECT
public:
    explicit InventoryEditorView(InventoryEditorController* controller, QWidget* parent = nullptr);

    // Opens the confirmation dialog (Save).
    void confirm();
    // Opens the goods picker and takes its result.
    void pickGoods();

protected:
    // One line's row: its label and quantity field.
    virtual QWidget* lineRow(size_t line, QWidget* parent);
    void buildLines();

    InventoryEditorController* c = nullptr;

private:
    QWidget* m_lines = nullptr;
    QVBoxLayout* m_linesLayout = nullptr;
};
