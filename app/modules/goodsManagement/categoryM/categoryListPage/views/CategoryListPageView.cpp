/*
 * Shows the controller's categories as a list whose rows can be moved and opened, under a title
 * bar when it is a route and bare inside a pane. A change of categoryList sets the list's row
 * count, and the row factory then reads the entries from the controller by row number. Moves and
 * activations go back to the controller as row numbers too, so the rows shown and categoryList
 * must stay in the same order.
 */
#include "modules/goodsManagement/categoryM/categoryListPage/views/CategoryListPageView.h"

#include "constant/AppColorConstant.h"
#include "modules/goodsManagement/CatalogueLayout.h"
#include "modules/goodsManagement/categoryM/categoryListPage/controllers/CategoryListPageController.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/Icons.h"
#include "toolkit/Label.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ReorderableList.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "widget/AppButtons.h"
#include "widget/NameListRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using toolkit::scaledHeight;
using toolkit::scaledWidth;

namespace {

// The palette colour of a 1-based colour number; a number outside the palette shows light grey.
QColor swatchColor(const Json& color)
{
    const auto& palette = AppColorConstant::categoryColorList();
    const long long n = color.is_number() ? color.get<long long>() : 0;
    // With a palette of 8, number 8 gives entry 7, while 0, 9 and a colour that is not a number
    // give the grey.
    return n >= 1 && n <= palette.size() ? palette[int(n - 1)] : QColor(0xFFE5E5E5);
}

}  // namespace

CategoryListPageView::CategoryListPageView(QWidget* parent, CatalogueLayout::ListPlace place) : QWidget(parent)
{
    c = toolkit::find<CategoryListPageController>();
    setObjectName(QStringLiteral("categoryListPage"));
    // A QWidget subclass needs this attribute for the background in its style sheet to be painted.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#categoryListPage{background:white;}"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (place == CatalogueLayout::ListPlace::Route) {
        auto* frame = new toolkit::PageFrame(this);
        frame->setTitle(tr_(QStringLiteral("分类")));
        frame->setLeading(toolkit::PageFrame::Leading::Back);
        QPushButton* add = AppButtons::titleAction(tr_(QStringLiteral("添加4")), QStringLiteral("categoryAdd"), frame);
        connect(add, &QPushButton::clicked, this, [this] { c->addCategory(); });
        frame->addAction(add);
        // The flag follows the place, not the window's shape: a route in a wide window still gets
        // the mark at the end of its rows.
        frame->setBody(hPage(true));
        layout->addWidget(frame);
    } else {
        layout->addWidget(hPage(false));
    }
}

QWidget* CategoryListPageView::hPage(bool portrait)
{
    m_list = new toolkit::ReorderableList;
    m_list->setObjectName(QStringLiteral("categoryList"));
    m_list->setAccessibleName(tr_(QStringLiteral("分类")));
    m_list->setStyleSheet(QStringLiteral("QScrollArea{background:white;} #reorderableRows{background:white;}"));
    m_list->setRowFactory([this, portrait](int row) { return itemWidget(row, portrait); });
    // Both positions pass on as reported; sortDate itself lowers a new position that lies behind
    // the old one, so lowering it here as well would put the row one place off.
    connect(m_list, &toolkit::ReorderableList::moved, this, [this](int from, int to) { c->sortDate(from, to); });
    connect(m_list, &toolkit::ReorderableList::activated, this, [this](int row) { c->openRow(row); });
    toolkit::observe(m_list, {&c->categoryList}, [this] { m_list->setRowCount(int(c->categoryList().size())); });
    return m_list;
}

QWidget* CategoryListPageView::itemWidget(int row, bool portrait)
{
    // The row must be a valid index of categoryList, which the row count set in hPage from the
    // same list provides.
    const Json entry = c->categoryList()[size_t(row)];
    const QString name = JsonUtil::displayText(entry.value("typeName", Json()));
    // An absent or null goodsNum reads as 0, so the second line never starts with a bare space.
    const QString count = entry.contains("goodsNum") && !entry["goodsNum"].is_null() ? JsonUtil::displayText(entry["goodsNum"]) : QStringLiteral("0");
    const QString countLine = count + QLatin1Char(' ') + tr_(QStringLiteral("商品28"));
    const NameListRow shown = makeNameListRow(QStringLiteral("categoryRow"), name, countLine);
    auto* item = shown.widget;
    item->setAccessibleName(toolkit::spokenJoin({name, countLine}));
    shown.name->setObjectName(QStringLiteral("categoryName"));
    shown.detail->setObjectName(QStringLiteral("categoryGoodsNum"));
    auto* swatch = new toolkit::Label(item);
    swatch->setObjectName(QStringLiteral("categorySwatch"));
    // Both sides use the width scale, which keeps the swatch square.
    swatch->setFixedSize(scaledWidth(36), scaledWidth(36));
    swatch->setStyleSheet(QStringLiteral("background:%1;border-radius:4px;").arg(swatchColor(entry.value("color", Json())).name()));
    // Index 0 puts the swatch before what makeNameListRow laid out, while the mark below goes to
    // the end of the line.
    shown.line->insertWidget(0, swatch);
    if (portrait) {
        auto* mark = new toolkit::Label(item);
        mark->setPixmap(toolkit::Icons::menu(QColor(0xFF999999)).pixmap(scaledWidth(22), scaledWidth(22)));
        shown.line->addWidget(mark);
    }
    return item;
}
