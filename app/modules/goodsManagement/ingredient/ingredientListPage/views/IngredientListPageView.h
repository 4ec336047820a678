#pragma once

#include "modules/goodsManagement/CatalogueLayout.h"

#include <QWidget>

class IngredientListPageController;

namespace toolkit {
class ReorderableList;
}

// The modifier group list: the route's page (app bar with the back arrow and "add" over the
// list), or the list alone inside the catalogue index's landscape pane.
class IngredientListPageView : public QWidget {
    Q_OBJECT
public:
    explicit IngredientListPageView(QWidget* parent = nullptr, CatalogueLayout::ListPlace place = CatalogueLayout::ListPlace::Route);

private:
    QWidget* hPage();
    QWidget* itemWidget(int row);

    IngredientListPageController* c = nullptr;
    toolkit::ReorderableList* m_list = nullptr;
};
