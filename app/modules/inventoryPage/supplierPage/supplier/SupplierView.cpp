/*
 * Builds the supplier list page and paints its rows. The search field is bound to the text
 * controller held by SupplierController, and the paged list calls back into that controller for a
 * reload, the next page and whether more rows remain. Results come back through shownSuppliers: a
 * change hands the new row count to the list, whose delegate then reads each name from the same
 * vector. The page keeps no supplier data of its own, apart from the name copied into each row
 * widget for painting.
 */
#include "modules/inventoryPage/supplierPage/supplier/SupplierView.h"

#include "constant/FontStyleConstant.h"
#include "modules/inventoryPage/supplierPage/supplier/SupplierController.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/ElidedLine.h"
#include "toolkit/Label.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextField.h"
#include "toolkit/Translations.h"
#include "widget/AppButtons.h"
#include "widget/AppImage.h"
#include "widget/PagedListView.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

using toolkit::scaledHeight;
using toolkit::scaledWidth;

SupplierRow::SupplierRow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("supplierRow"));
    setFont(FontStyleConstant::fontStylew400_16());
    // paintEvent fills only the square, the text and the bottom line, so Qt has to paint the
    // background first; declared opaque, the row would keep old pixels between them.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

// The name is painted by hand, so no child label carries it. The accessible name gives it to
// screen readers, the tooltip shows it in full when the row cuts it, and update() asks for the
// repaint.
void SupplierRow::setName(const QString& name)
{
    m_name = name;
    setAccessibleName(name);
    toolkit::setPlainToolTip(this, name);
    update();
}

QSize SupplierRow::sizeHint() const
{
    // The height follows the font once the text outgrows the design height. At scale 1 a font 19
    // high gives max(56, 45) = 56, while one 40 high gives max(56, 66) = 66.
    return QSize(scaledWidth(200), qMax(scaledHeight(56), fontMetrics().height() + scaledHeight(26)));
}

void SupplierRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int side = scaledWidth(16);
    const int edge = scaledWidth(30);
    const QRect square(side, (height() - edge) / 2, edge, edge);
    p.fillRect(QStyle::visualRect(layoutDirection(), rect(), square), QColor(0xFFD9D9D9));
    // QRect::right() is the last pixel inside the square, hence the + 1. At scale 1 in a row 200
    // wide the square covers 16 to 45, the text starts at 58 and is 126 wide, which leaves 16 free
    // at the far side. The height is one less than the row's, to stay off the bottom line.
    const QRect textBox(square.right() + 1 + scaledWidth(12), 0, width() - square.right() - 1 - scaledWidth(12) - side, height() - 1);
    p.setPen(QColor(0xFF333333));
    p.setFont(font());
    // Both boxes are computed for left-to-right and mirrored here by visualRect, so the arithmetic
    // above needs no second version.
    const QRect shownText = QStyle::visualRect(layoutDirection(), rect(), textBox);
    toolkit::drawElidedLine(p, shownText, m_name, layoutDirection());
    p.fillRect(QRect(0, height() - 1, width(), 1), QColor(0xFFEEEEEE));
}

SupplierView::SupplierView(QWidget* parent) : QWidget(parent), c(toolkit::find<SupplierController>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new toolkit::PageFrame(this);
    frame->setTitle(tr_(QStringLiteral("供应商2")));
    frame->titleLabel()->setFont(FontStyleConstant::fontStylew600_18());
    frame->setLeading(toolkit::PageFrame::Leading::Back);
    QPushButton* add = AppButtons::titleAction(tr_(QStringLiteral("新增")), QStringLiteral("addSupplier"));
    connect(add, &QPushButton::clicked, this, [this] { c->openAdd(); });
    frame->addAction(add);
    layout->addWidget(frame);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The search icon stands in front of the field as a picture out of the accessibility tree: an
    // icon added to the field as an action would be a button without a name to a screen reader.
    auto* searchRow = new QWidget;
    searchRow->setObjectName(QStringLiteral("supplierSearchRow"));
    searchRow->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the border on this row; a rule without it would also apply to the icon
    // and the field inside.
    searchRow->setStyleSheet(QStringLiteral("#supplierSearchRow{background:white;border-bottom:1px solid #E5E5E5;}"));
    auto* searchLine = new QHBoxLayout(searchRow);
    // The bottom margin of 1 leaves the border line uncovered. The field's minimum height is one
    // less in return, so the row still comes to scaledHeight(44).
    searchLine->setContentsMargins(scaledWidth(8), 0, scaledWidth(8), 1);
    searchLine->setSpacing(0);
    auto* searchIcon = new toolkit::Label;
    searchIcon->setObjectName(QStringLiteral("supplierSearchIcon"));
    searchIcon->setPixmap(AppImage::pixmap(QStringLiteral("./images/3.0x/search_icon3x.png"), QSize(scaledWidth(18), scaledWidth(18)), 2.0));
    toolkit::setDecorative(searchIcon);
    searchLine->addWidget(searchIcon);

    auto* search = new toolkit::TextField;
    search->setObjectName(QStringLiteral("supplierSearch"));
    const QString hint = tr_(QStringLiteral("搜索14"));
    search->setLabel(hint);
    search->setPlaceholderText(hint);
    search->setFont(FontStyleConstant::fontStylew400_16());
    search->setMinimumHeight(scaledHeight(44) - 1);
    search->setStyleSheet(QStringLiteral("QLineEdit{border:none;background:white;padding:0 %1px;color:#333333;}").arg(scaledWidth(8)));
    toolkit::bindTextField(search, &c->searchController);
    searchLine->addWidget(search, 1);
    column->addWidget(searchRow);

    PagedListView::Options options;
    options.loading = &c->isLoading;
    options.failed = &c->loadFailed;
    options.retry = [this] { c->retryListLoad(); };
    options.refresh = [this] { return c->retryListLoad(); };
    options.loadMore = [this] { return c->loadMore(); };
    options.hasMore = [this] { return c->hasMore(); };
    options.pullEnd = PagedListView::PullEnd::AtOnce;
    m_paged = new PagedListView(options, body);
    m_paged->setObjectName(QStringLiteral("supplierList"));
    m_paged->list()->setAccessibleName(tr_(QStringLiteral("供应商2")));
    toolkit::ListContainer::RowDelegate rows;
    rows.create = [](int) -> QWidget* { return new SupplierRow; };
    rows.bind = [this](QWidget* widget, int row) {
        const auto& list = c->shownSuppliers();
        // A row number beyond the current list leaves the widget as it is, so a bind for a row
        // that has since gone cannot read past the vector.
        if (size_t(row) < list.size())
            static_cast<SupplierRow*>(widget)->setName(list[size_t(row)].name.value_or(QString()));
    };
    m_paged->setDelegate(rows);
    connect(m_paged->list(), &toolkit::ListContainer::rowActivated, this, [this](int row) { c->openDetail(row); });
    toolkit::observe(this, {&c->shownSuppliers}, [this] { m_paged->showRows(int(c->shownSuppliers().size())); });
    // The list widget is the context object, so the connection ends with it even if the controller
    // lives on.
    connect(c, &SupplierController::firstPageShown, m_paged, [this] { m_paged->list()->scrollToTop(); });
    column->addWidget(m_paged, 1);
    frame->setBody(body);
}
