#pragma once

#include <QWidget>

class ItemController;
class QStackedWidget;
class QVBoxLayout;

namespace toolkit {
class PageFrame;
}

// "/item": the filter menu or the search field over the rows of the current shop's items; an
// item with SKU entries opens to one line per SKU.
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

    ItemController* c;
    toolkit::PageFrame* m_frame = nullptr;
    QStackedWidget* m_body = nullptr;
    QWidget* m_head = nullptr;
    QVBoxLayout* m_headLayout = nullptr;
    QStackedWidget* m_listStack = nullptr;
    QWidget* m_rows = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
};
