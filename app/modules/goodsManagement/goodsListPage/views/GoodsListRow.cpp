/*
 * Builds the widgets of one goods row once and refills them each time bind() gets an item, so a
 * row can be handed a different item later. The static helpers work from the item alone: they
 * decide whether there is a stock line, whether the price or the SKU icon stands at the end, and
 * which colour the square takes. bind() fills the labels through these helpers, and spokenText()
 * builds the accessible name from the same ones, so what is read aloud follows what is shown.
 */
#include "modules/goodsManagement/goodsListPage/views/GoodsListRow.h"

#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/Label.h"
#include "toolkit/NumberText.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "widget/AppImage.h"
#include "widget/LayoutDirectionText.h"
#include "widget/NetworkImage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

using toolkit::scaledHeight;
using toolkit::scaledWidth;

// The scaled sizes are taken once, here. bind() changes none of them, so a row keeps the scale it
// was built with.
GoodsListRow::GoodsListRow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("goodsRow"));
    setMinimumHeight(scaledHeight(60));
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(scaledWidth(16), scaledHeight(8), scaledWidth(16), scaledHeight(8));
    layout->setSpacing(scaledWidth(12));

    const int edge = scaledWidth(24);
    auto* square = new QWidget(this);
    square->setFixedSize(edge, edge);
    // Colour and picture share one square, and the stack shows one of them at a time. bind()
    // chooses which.
    auto* squareLayout = new QStackedLayout(square);
    m_swatch = new QWidget(square);
    m_swatch->setObjectName(QStringLiteral("goodsSwatch"));
    m_swatch->setAttribute(Qt::WA_StyledBackground);
    m_picture = new NetworkImage(square);
    m_picture->setObjectName(QStringLiteral("goodsPicture"));
    m_picture->setBackground(QColor(0xFFF1F3F4));
    squareLayout->addWidget(m_swatch);
    squareLayout->addWidget(m_picture);
    // The colour or the picture tells nothing the row's name does not.
    toolkit::setDecorative(square);
    layout->addWidget(square, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(scaledHeight(2));
    m_name = new toolkit::Label(this);
    m_name->setObjectName(QStringLiteral("goodsName"));
    m_name->setFont(FontStyleConstant::font(500, toolkit::scaledFontSize(15)));
    m_name->setWordWrap(true);
    m_stock = new toolkit::Label(this);
    m_stock->setObjectName(QStringLiteral("goodsStock"));
    m_stock->setFont(FontStyleConstant::font(400, toolkit::scaledFontSize(13)));
    m_stock->setStyleSheet(QStringLiteral("color:#7A7A7A;"));
    // A Latin name in an Arabic row still opens at the right, next to its picture.
    alignToLayoutStart(m_name);
    alignToLayoutStart(m_stock);
    texts->addWidget(m_name);
    texts->addWidget(m_stock);
    layout->addLayout(texts, 1);

    // The price and the SKU icon sit in the row itself: a box around them would be a nameless
    // node in a reader's tree.
    m_price = new toolkit::Label(this);
    m_price->setObjectName(QStringLiteral("goodsPrice"));
    m_price->setFont(FontStyleConstant::font(600, toolkit::scaledFontSize(15)));
    m_price->setAlignment(Qt::AlignVCenter | Qt::AlignTrailing);
    // The cap leaves the rest of the width to the name, whose column is the one with a stretch.
    m_price->setMaximumWidth(scaledWidth(100));
    layout->addWidget(m_price);
    m_skuIcon = new QWidget(this);
    m_skuIcon->setObjectName(QStringLiteral("goodsSkuIcon"));
    // Before scaling, the box is 34 by 30. The 24-wide icon starts 6 down and ends at the bottom
    // edge; the 16-wide badge starts at 34 - 16 = 18, so it overlaps the icon's upper corner by 6
    // across.
    m_skuIcon->setFixedSize(scaledWidth(34), scaledWidth(30));
    auto* icon = new toolkit::Label(m_skuIcon);
    icon->setPixmap(AppImage::pixmap(QStringLiteral("images/icon_classes.png"), QSize(scaledWidth(24), scaledWidth(24)), 2.0));
    icon->setGeometry(0, scaledWidth(6), scaledWidth(24), scaledWidth(24));
    m_badge = new toolkit::Label(m_skuIcon);
    m_badge->setObjectName(QStringLiteral("goodsSkuBadge"));
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setFont(FontStyleConstant::font(500, toolkit::scaledFontSize(10)));
    const int badge = scaledWidth(16);
    m_badge->setGeometry(scaledWidth(34) - badge, 0, badge, badge);
    m_badge->setStyleSheet(QStringLiteral("background:#F34336;color:white;border-radius:%1px;").arg(badge / 2));
    // The stacked icon and its count, as a whole: the row's name says "several SKUs" and how many.
    toolkit::setDecorative(m_skuIcon);
    layout->addWidget(m_skuIcon, 0, Qt::AlignVCenter | Qt::AlignTrailing);
}

QString GoodsListRow::stockLine(const GoodsListItemModel& item)
{
    // Type 2 gives an empty text, on which bind() hides the label. An item without a type still
    // gets the line, and one without a stock number gets the caption with nothing after the colon.
    if (item.type && *item.type == 2)
        return QString();
    return tr_(QStringLiteral("库存-glpc")) + QStringLiteral("：") + (item.stockNum ? NumberText::shortest(*item.stockNum) : QString());
}

bool GoodsListRow::showsPrice(const GoodsListItemModel& item)
{
    // Types 1 and 3 show a price. Any other type, or none, falls to the SKU icon.
    return item.type && (*item.type == 1 || *item.type == 3);
}

QString GoodsListRow::spokenText(const GoodsListItemModel& item)
{
    QStringList said {item.name.value_or(QString())};
    const QString stock = stockLine(item);
    if (!stock.isEmpty())
        said << stock;
    if (showsPrice(item)) {
        // A missing price is left out of the speech altogether, caption included.
        if (item.price)
            said << tr_(QStringLiteral("价格8")) + QStringLiteral("：") + NumberText::shortest(*item.price);
    } else {
        // The stacked icon says "several SKUs" by its look alone; its badge holds the count.
        QString skus = tr_(QStringLiteral("多规格"));
        if (item.skuNum)
            skus += QStringLiteral("：") + QString::number(*item.skuNum);
        said << skus;
    }
    return toolkit::spokenJoin(said);
}

QColor GoodsListRow::colorOf(const GoodsListItemModel& item)
{
    const QList<QColor>& colors = AppColorConstant::categoryColorList();
    // A number outside the palette shows the first colour, as an absent one does.
    const long long at = item.color >= 1 && item.color <= colors.size() ? item.color - 1 : 0;
    // Item colours count from 1: colour 1 is index 0 and colour 3 is index 2. Index 0 is also the
    // fallback, so the palette must hold at least one colour.
    return colors[int(at)];
}

void GoodsListRow::bind(const GoodsListItemModel& item)
{
    const bool picture = item.showType == 2;
    // The stack is reached through the picture's parent with an unchecked cast, so m_picture has
    // to stay a direct child of the square that owns the QStackedLayout. The cast inside the
    // choice gives both branches the same pointer type.
    static_cast<QStackedLayout*>(m_picture->parentWidget()->layout())->setCurrentWidget(picture ? static_cast<QWidget*>(m_picture) : m_swatch);
    if (picture)
        m_picture->setSource(item.picUrl.value_or(QString()));
    else
        m_swatch->setStyleSheet(QStringLiteral("background:%1;border:1px solid rgba(0,0,0,0.08);").arg(colorOf(item).name()));
    const QString name = item.name.value_or(QString());
    m_name->setText(name);
    const QString stock = stockLine(item);
    m_stock->setText(stock);
    m_stock->setVisible(!stock.isEmpty());
    const bool price = showsPrice(item);
    // Exactly one of the two is visible. An item of a priced type whose price is missing keeps an
    // empty price label and does not switch to the icon.
    m_price->setVisible(price);
    m_skuIcon->setVisible(!price);
    m_price->setText(price && item.price ? NumberText::shortest(*item.price) : QString());
    m_badge->setText(item.skuNum ? QString::number(*item.skuNum) : QString());
    setAccessibleName(spokenText(item));
}
