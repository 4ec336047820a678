#pragma once

#include "modules/goodsManagement/CatalogueLayout.h"

#include <QWidget>

class CategoryListPageController;

namespace toolkit {
class ReorderableList;
}

// The category list: the route's page (app bar with the back arrow and "add" over the list), or
// the list alone inside the catalogue index's landscape pane.
class CategoryListPageView : public QWidget {
    Q_OBJECT
public:
    explicit CategoryListPageView(QWidget* parent = nullptr, CatalogueLayout::ListPlace place = CatalogueLayout::ListPlace::Route);

private:
    QWidget* hPage(bool portrait);
    QWidget* itemWidget(int row, bool portrait);

    CategoryListPageController* c = nullptr;
    toolkit::ReorderableList* m_list = nullptr;
};
