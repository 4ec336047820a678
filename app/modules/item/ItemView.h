#pragma once

#include <QWidget>

#include <vector>

class ItemController;
class QStackedWidget;
class QVBoxLayout;

namespace toolkit {
class ListContainer;
class PageFrame;
}

// "/item": the filter menu or the search field over the rows of the current shop's items; an
// item with SKU entries opens to one line per SKU over 250 ms. The list pulls to refresh.
class ItemView : public QWidget {
    Q_OBJECT
public:
    explicit ItemView(QWidget* parent = nullptr);

    void pickShop();

private:
    QWidget* getHead();
    void rebuildHead();
    void getGoodList();
    QWidget* getGoodDetail(int index);
    void bindRow(QWidget* host, int index);

    ItemController* c;
    toolkit::PageFrame* m_frame = nullptr;
    QStackedWidget* m_body = nullptr;
    QWidget* m_head = nullptr;
    QVBoxLayout* m_headLayout = nullptr;
    QStackedWidget* m_listStack = nullptr;
    toolkit::ListContainer* m_list = nullptr;
    // Per shown position, whether it was last drawn open: a change animates the row's height.
    std::vector<char> m_drawnOpen;
};
