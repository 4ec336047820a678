#pragma once

#include <QWidget>

#include <vector>

class ItemController;
class PagedListView;
class QVBoxLayout;

namespace toolkit {
class ListContainer;
class PageFrame;
}

// "/item": the filter menu or the search field over the rows of the current shop's items; an
// item with SKU entries opens to one line per SKU over 250 ms. The list pulls to refresh;
// a failed load shows the retry icon, never the empty list.
class ItemView : public QWidget {
    Q_OBJECT
public:
    explicit ItemView(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool opens(int row) const;
    bool isOpen(int row) const;
    void toggle(int row);
    QWidget* getHead();
    void rebuildHead();
    void getGoodList();
    QWidget* getGoodDetail(int index);
    void bindRow(QWidget* host, int index);

    ItemController* c;
    toolkit::PageFrame* m_frame = nullptr;
    QWidget* m_head = nullptr;
    QVBoxLayout* m_headLayout = nullptr;
    PagedListView* m_view = nullptr;
    toolkit::ListContainer* m_list = nullptr;
    // Per shown position, whether it was last drawn open: a change animates the row's height.
    std::vector<char> m_drawnOpen;
};
