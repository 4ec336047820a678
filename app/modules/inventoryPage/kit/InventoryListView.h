#pragma once

#include <QWidget>

class InventoryListController;
class PagedListView;
class QPushButton;

// The screen of an inventory document list: the title with the shop icon, the search field, the
// documents under their day headers with pull-to-refresh and load-more, and the add button.
class InventoryListView : public QWidget {
    Q_OBJECT
public:
    explicit InventoryListView(InventoryListController* controller, QWidget* parent = nullptr);

    InventoryListController* controller() const { return c; }
    // Opens the kind's editor with these arguments (an `InventoryEditorArgs` unless the editor
    // wants more); its result goes to the controller's `afterEditor`.
    void openEditor(const QVariant& args);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void openDetail(int entry);
    void addTapped();
    QWidget* plainSearchHead(QWidget* parent);
    QWidget* menuSearchHead(QWidget* parent);
    void placeAddButton();

    InventoryListController* c = nullptr;
    PagedListView* m_list = nullptr;
    QPushButton* m_add = nullptr;
    // The room around the add button's circle that keeps its focus ring apart from it.
    int m_addRingRoom = 0;
};
