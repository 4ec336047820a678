#include "modules/inventoryPage/inventroy/InventroyView.h"

#include "constant/FontStyleConstant.h"
#include "modules/inventoryPage/inventroy/InventroyController.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/Label.h"
#include "toolkit/ListContainer.h"
#include "toolkit/Navigator.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextInk.h"
#include "toolkit/Translations.h"
#include "utils/input/DoubleTapGuard.h"
#include "widget/AppImage.h"
#include "widget/NavigationDrawer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using toolkit::scaledHeight;
using toolkit::scaledWidth;

const InventroyView::Tile InventroyView::tiles[8] = {
    {"采购", "images/3.0x/icon_purchase.png", "/purchase", true},
    {"库存调拨", "images/3.0x/icon_inventory_transfer.png", "/allocate", true},
    {"商品入库", "images/3.0x/icon_inventory_warehousing.png", "/warehousing", true},
    {"商品报损", "images/3.0x/icon_inventory_damage.png", "/scrap", true},
    {"商品报丢", "images/3.0x/icon_inventory_lost.png", "/lose", false},
    {"库存盘点", "images/3.0x/icon_inventory_inventory.png", "/stocktaking", false},
    {"生产/拆卸", "images/3.0x/icon_inventory_production.png", "/product", false},
    {"供应商", "images/3.0x/icon_inventory_supplier.png", "/supplier", false},
};

namespace {

// One tile: the icon, a 16-unit gap and the label, with a light divider under it.
QWidget* tileWidget(const InventroyView::Tile& tile)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("inventoryTile"));
    const QString label = tr_(QString::fromUtf8(tile.labelKey));
    w->setAccessibleName(label);
    auto* column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(scaledWidth(16), scaledHeight(16), scaledWidth(16), scaledHeight(16));
    row->setSpacing(scaledWidth(16));
    auto* icon = new toolkit::Label;
    const int edge = scaledWidth(24);
    icon->setPixmap(AppImage::pixmap(QString::fromLatin1(tile.icon), QSize(edge, edge), 2.0));
    icon->setFixedSize(edge, edge);
    toolkit::setDecorative(icon);  // the label beside it names the tile
    auto* text = new toolkit::Label(label);
    text->setObjectName(QStringLiteral("inventoryTileLabel"));
    text->setFont(FontStyleConstant::fontStylew400_16());
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("color:#333333;"));
    toolkit::keepInkInside(text);  // "Jumlah …" swings the hook of its J before the line's start
    row->addWidget(icon, 0, Qt::AlignVCenter);
    row->addWidget(text, 1);
    column->addLayout(row);
    auto* line = new QFrame;
    toolkit::setDecorative(line);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:#EEEEEE;"));
    column->addWidget(line);
    return w;
}

}  // namespace

InventroyView::InventroyView(QWidget* parent) : QWidget(parent)
{
    toolkit::find<InventroyController>();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new toolkit::PageFrame(this);
    frame->setTitle(tr_(QStringLiteral("库存管理")));
    frame->titleLabel()->setFont(FontStyleConstant::fontStylew600_18());
    frame->setDrawer([] { return new NavigationDrawer; });
    layout->addWidget(frame);

    m_list = new toolkit::ListContainer;
    m_list->setObjectName(QStringLiteral("inventoryTiles"));
    // Read as the page it leads from, so the list is not a nameless stop.
    m_list->setAccessibleName(tr_(QStringLiteral("库存管理")));
    m_list->setStyleSheet(QStringLiteral("#inventoryTiles{background:white;border:none;}"));
    m_list->viewport()->setStyleSheet(QStringLiteral("background:white;"));
    // Eight fixed rows, one kind each, so every tile keeps its own widget.
    toolkit::ListContainer::RowDelegate rows;
    rows.kind = [](int row) { return row; };
    rows.create = [](int kind) { return tileWidget(tiles[kind]); };
    rows.bind = [](QWidget*, int) {};
    m_list->setDelegate(rows);
    m_list->setLoadWhenPulledPastTheEnd(false);
    m_list->setRowCount(8);
    connect(m_list, &toolkit::ListContainer::rowActivated, this, [](int row) { open(row); });
    frame->setBody(m_list);
}

void InventroyView::open(int index)
{
    if (index < 0 || index >= 8)
        return;
    const Tile& tile = tiles[index];
    if (tile.guarded && !DoubleTapGuard::allows())
        return;
    // Every tile's route is in the route table; the route guard still keeps out a screen the user's menu does not grant.
    toolkit::Navigator::instance().toNamed(QString::fromLatin1(tile.route));
}
