#pragma once

#include <QWidget>

class GoodsPickerController;
class MenuSearchHead;
class QStackedWidget;
namespace toolkit {
class DropDown;
class ListContainer;
class TextField;
}

// The screen of an inventory goods picker: title with the confirm text, the type menu or the
// search field, and the goods rows (made as they scroll in) with their tick and stock.
class GoodsPickerView : public QWidget {
    Q_OBJECT
public:
    explicit GoodsPickerView(GoodsPickerController* controller, QWidget* parent = nullptr);

    void confirm();

private:
    void refreshTypes();
    void refreshBody();

    GoodsPickerController* c = nullptr;
    MenuSearchHead* m_head = nullptr;
    toolkit::DropDown* m_types = nullptr;
    toolkit::TextField* m_search = nullptr;
    QStackedWidget* m_body = nullptr;
    toolkit::ListContainer* m_rows = nullptr;
};
