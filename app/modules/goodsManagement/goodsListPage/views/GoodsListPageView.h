#pragma once

#include "modules/goodsManagement/CatalogueLayout.h"
#include "toolkit/Future.h"

#include <QWidget>

#include <optional>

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
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Turns pages until the row at `target` (its place in the whole list) is shown, or the list
    // ends before it, then puts the keys on it (or on the nearest row there is). `shownEnd` is
    // where the window ended before the last turn on (-1 before any).
    void walkTo(int target, int shownEnd = -1);
    void walkOn(int target, int shownEnd);
    // A page turn the list asked for; it is kept so that a walk of the keys goes on once it ends.
    Future<Done> turn(int direction);

    GoodsListPageController* c = nullptr;
    QWidget* m_actionBox = nullptr;
    QVBoxLayout* m_actionLayout = nullptr;
    PagedListView* m_list = nullptr;
    QWidget* m_add = nullptr;
    bool m_walking = false;
    std::optional<Future<Done>> m_turn;
};
