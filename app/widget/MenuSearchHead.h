#pragma once

#include <QWidget>

#include <functional>

class QStackedWidget;
class SearchIconCell;
namespace toolkit {
class DropDown;
class IconButton;
class TextField;
}  // namespace toolkit

// The head of a list with a menu and a search (the status lists, the goods pickers): the menu
// across the row with the search icon cell at its end, or, while searching, the search field with
// a close icon. Who owns the state wires the taps and calls `setSearching`.
class MenuSearchHead : public QWidget {
    Q_OBJECT
public:
    MenuSearchHead(const QString& searchHint, std::function<void()> onSearchTapped, std::function<void()> onCloseTapped,
                   QWidget* parent = nullptr);

    toolkit::DropDown* menu() const { return m_menu; }
    SearchIconCell* searchCell() const { return m_searchCell; }
    toolkit::TextField* field() const { return m_field; }
    toolkit::IconButton* closeButton() const { return m_close; }
    // Shows the search field (focused) or the menu.
    void setSearching(bool searching);

private:
    QStackedWidget* m_stack = nullptr;
    toolkit::DropDown* m_menu = nullptr;
    SearchIconCell* m_searchCell = nullptr;
    toolkit::TextField* m_field = nullptr;
    toolkit::IconButton* m_close = nullptr;
};
