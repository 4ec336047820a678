#pragma once

#include <QWidget>

#include <optional>

class CategoryListPageController;

namespace toolkit {
class ReorderableList;
}

// The category list: the route's page in portrait (app bar with the back arrow and "add" over
// the list), or the list alone inside the catalogue index's pane in landscape.
class CategoryListPageView : public QWidget {
    Q_OBJECT
public:
    // `portrait`: the layout to use; by default the list's own once-per-run choice.
    explicit CategoryListPageView(QWidget* parent = nullptr, std::optional<bool> portrait = std::nullopt);

    static bool vOrh();

private:
    QWidget* hPage(bool portrait);
    QWidget* itemWidget(int row, bool portrait);

    CategoryListPageController* c = nullptr;
    toolkit::ReorderableList* m_list = nullptr;
};
