#pragma once

#include "modules/goodsManagement/CatalogueLayout.h"

#include <QWidget>

class GoodsListPageController;
class PagedListView;
class QVBoxLayout;

// The goods list: the route's page (title bar with the back arrow over the body), or the body
// alone inside the catalogue index's landscape pane.
class GoodsListPageView : public QWidget {
    Q_OBJECT
public:
    explicit GoodsListPageView(QWidget* parent = nullptr, CatalogueLayout::ListPlace place = CatalogueLayout::ListPlace::Route);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* body();
    void rebuildActionBox();
    void orderStops();
    QWidget* getDropButton(QWidget* parent);
    QWidget* noGoodsPage();

    GoodsListPageController* c = nullptr;
    QWidget* m_actionBox = nullptr;
    QVBoxLayout* m_actionLayout = nullptr;
    PagedListView* m_list = nullptr;
    QWidget* m_add = nullptr;
};
