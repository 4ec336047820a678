#pragma once

#include <QWidget>

#include <optional>

class GoodsListPageController;
class PagedListView;
class QVBoxLayout;

// The goods list: the route's page in portrait (title bar with the back arrow over the body),
// or the body alone inside the catalogue index's pane in landscape.
class GoodsListPageView : public QWidget {
    Q_OBJECT
public:
    // `portrait`: the layout to use; by default the list's own once-per-run choice.
    explicit GoodsListPageView(QWidget* parent = nullptr, std::optional<bool> portrait = std::nullopt);

    static bool vOrh();

private:
    QWidget* body();
    void rebuildActionBox();
    QWidget* getDropButton(QWidget* parent);
    QWidget* noGoodsPage();

    GoodsListPageController* c = nullptr;
    QWidget* m_actionBox = nullptr;
    QVBoxLayout* m_actionLayout = nullptr;
    PagedListView* m_list = nullptr;
};
