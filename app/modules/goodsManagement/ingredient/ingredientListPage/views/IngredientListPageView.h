#pragma once

#include <QWidget>

#include <optional>

class IngredientListPageController;

namespace toolkit {
class ReorderableList;
}

// The modifier group list: the route's page in portrait (app bar with the back arrow and "add"
// over the list), or the list alone inside the catalogue index's pane in landscape.
class IngredientListPageView : public QWidget {
    Q_OBJECT
public:
    // `portrait`: the layout to use; by default the list's own once-per-run choice.
    explicit IngredientListPageView(QWidget* parent = nullptr, std::optional<bool> portrait = std::nullopt);

    static bool vOrh();

private:
    QWidget* hPage();
    QWidget* itemWidget(int row);

    IngredientListPageController* c = nullptr;
    toolkit::ReorderableList* m_list = nullptr;
};
