#pragma once

#include <QWidget>

namespace toolkit {
class ListContainer;
}

// The inventory index: a side-menu page with one tile per stock operation.
class InventroyView : public QWidget {
    Q_OBJECT
public:
    struct Tile {
        const char* labelKey;
        const char* icon;
        const char* route;
        bool guarded;  // passes the double-tap guard first
    };
    static const Tile tiles[8];

    explicit InventroyView(QWidget* parent = nullptr);

    // What a tap on tile `index` does: the route opens on top of the index, without arguments.
    static void open(int index);

private:
    toolkit::ListContainer* m_list = nullptr;
};
