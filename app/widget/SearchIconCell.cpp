#include "widget/SearchIconCell.h"

#include "toolkit/FocusRing.h"
#include "toolkit/FocusTools.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "widget/AppImage.h"

#include <QPainter>

SearchIconCell::SearchIconCell(QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("searchIconCell"));
    setAccessibleName(tr_(QStringLiteral("搜索17")));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    // Return and Enter open the search as Space does.
    toolkit::clickOnReturn(this);
}

QSize SearchIconCell::sizeHint() const
{
    // As tall as the head it stands in (scaled by the screen's height as the head is): on a screen
    // of other proportions a taller cell would hang over the list below, its lower line cut off.
    return QSize(toolkit::scaledWidth(60), toolkit::scaledHeight(50));
}

void SearchIconCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const double border = std::max(1.0, toolkit::sw(1));
    const QColor line = QColor::fromRgba(0xFFDFDFDF);
    // The divider stands on the cell's leading side, between it and the menu before it: the
    // right in a mirrored head.
    const double dividerX = layoutDirection() == Qt::RightToLeft ? width() - border : 0;
    p.fillRect(QRectF(dividerX, 0, border, height()), line);
    p.fillRect(QRectF(0, height() - border, width(), border), line);
    const int icon = toolkit::scaledWidth(23);
    const QPixmap pm = AppImage::pixmap(QStringLiteral("images/3.0x/icon_order_search3x.png"), QSize(icon, icon), devicePixelRatioF());
    p.drawPixmap(QPoint((width() - icon) / 2, (height() - icon) / 2), pm);
    if (toolkit::FocusRing::shows(this))
        toolkit::FocusRing::paint(p, rect(), toolkit::FocusRing::backgroundOf(this));
}
