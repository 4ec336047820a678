/*
 * Builds a head of fixed height from two stacked rows and flips between them. The constructor puts
 * the menu row on page 0 and the search row on page 1, and `setSearching` picks the page by that
 * number. A tap on the search cell or the close icon only runs the callback given for it; the page
 * changes when the caller answers with `setSearching`.
 */
#include "widget/MenuSearchHead.h"

#include "toolkit/DropDown.h"
#include "toolkit/IconButton.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextField.h"
#include "toolkit/Translations.h"
#include "widget/AppImage.h"
#include "widget/SearchIconCell.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

using toolkit::scaledHeight;
using toolkit::scaledWidth;

MenuSearchHead::MenuSearchHead(const QString& searchHint, std::function<void()> onSearchTapped,
                               std::function<void()> onCloseTapped, QWidget* parent)
    : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    outer->addWidget(m_stack);

    // Layout margins are not mirrored: the room before the texts goes on the leading side by hand.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // With 16 leading and 8 trailing, the left margin is 16 left to right and 8 right to left. The
    // direction is read once, during construction.
    const auto margins = [rtl](int leading, int top, int trailing, int bottom) {
        return rtl ? QMargins(trailing, top, leading, bottom) : QMargins(leading, top, trailing, bottom);
    };
    auto* menuHead = new QWidget;
    auto* menuRow = new QHBoxLayout(menuHead);
    menuRow->setContentsMargins(margins(scaledWidth(16), 0, 0, 0));
    menuRow->setSpacing(0);
    m_menu = new toolkit::DropDown(menuHead);
    m_menu->setUnderlined(false);
    m_searchCell = new SearchIconCell(menuHead);
    m_searchCell->setAccessibleName(searchHint);
    connect(m_searchCell, &QAbstractButton::clicked, this, [onSearchTapped] { onSearchTapped(); });
    menuRow->addWidget(m_menu, 1);
    menuRow->addWidget(m_searchCell);

    auto* searchHead = new QWidget;
    auto* searchRow = new QHBoxLayout(searchHead);
    searchRow->setContentsMargins(margins(scaledWidth(16), scaledHeight(6), scaledWidth(8), scaledHeight(6)));
    m_field = new toolkit::TextField(searchHead);
    m_field->setPlaceholderText(searchHint);
    m_field->setLabel(searchHint);
    const int edge = scaledWidth(20);
    m_close = new toolkit::IconButton(
        QIcon(AppImage::pixmap(QStringLiteral("./images/icon_close.png"), QSize(edge, edge), 2.0)),
        tr_(QStringLiteral("取消")), [onCloseTapped] { onCloseTapped(); }, searchHead);
    m_close->setIconEdge(edge);
    searchRow->addWidget(m_field, 1);
    searchRow->addWidget(m_close);

    // The order of these two calls fixes the page numbers that `setSearching` relies on.
    m_stack->addWidget(menuHead);
    m_stack->addWidget(searchHead);
    setFixedHeight(scaledHeight(50));
}

void MenuSearchHead::setSearching(bool searching)
{
    // The page changes before the focus is asked for, since a field on a hidden page cannot take
    // the keyboard at once.
    m_stack->setCurrentIndex(searching ? 1 : 0);
    if (searching)
        m_field->setFocus();
}
