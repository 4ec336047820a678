#include "modules/goodsManagement/goodsIndexPage/views/GoodsIndexPageView.h"

#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "modules/goodsManagement/CatalogueLayout.h"
#include "modules/goodsManagement/categoryM/categoryListPage/views/CategoryListPageView.h"
#include "modules/goodsManagement/goodsIndexPage/controllers/GoodsIndexPageController.h"
#include "modules/goodsManagement/goodsListPage/views/GoodsListPageView.h"
#include "modules/goodsManagement/ingredient/ingredientListPage/views/IngredientListPageView.h"
#include "toolkit/FocusRing.h"
#include "toolkit/IconButton.h"
#include "toolkit/Label.h"
#include "toolkit/LayoutTools.h"
#include "toolkit/MultiLineElidedLabel.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "utils/input/DoubleTapGuard.h"
#include "widget/AppButtons.h"
#include "widget/AppImage.h"
#include "widget/NavigationDrawer.h"
#include "widget/ShopTitleAction.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

using toolkit::scaledHeight;
using toolkit::scaledWidth;

namespace {

QPixmap tinted(const char* asset, int edge, const QColor& color)
{
    QPixmap pix = AppImage::pixmap(QString::fromLatin1(asset), QSize(edge, edge), 2.0);
    QPainter p(&pix);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(pix.rect(), color);
    return pix;
}

// A section entry: icon and label over its full width; a click, Return, Enter or Space chooses it.
class SectionEntry : public QWidget {
public:
    SectionEntry(const QPixmap& icon, const QString& label, const QColor& textColor, std::function<void()> onChoose,
                 QWidget* parent)
        : QWidget(parent), m_onChoose(std::move(onChoose))
    {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(label);
        setMinimumHeight(scaledHeight(56));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(scaledWidth(20), scaledHeight(10), scaledWidth(20), scaledHeight(10));
        row->setSpacing(scaledWidth(14));
        auto* picture = new toolkit::Label(this);
        picture->setPixmap(icon);
        row->addWidget(picture);
        // One line, ended in "…" in a menu narrowed with the window (the pane's title names the
        // section chosen in full).
        auto* text = new toolkit::MultiLineElidedLabel(label, 1, this);
        text->setObjectName(QStringLiteral("sectionLabel"));
        text->setFont(FontStyleConstant::font(500, toolkit::scaledFontSize(16)));
        text->setStyleSheet(QStringLiteral("color:%1;").arg(textColor.name()));
        row->addWidget(text, 1);
    }
    void setCurrent(bool current)
    {
        m_current = current;
        update();
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        update();
        QWidget::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            m_onChoose();
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        update();
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)
            m_onChoose();
        else
            QWidget::keyPressEvent(e);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (m_current)
            p.fillRect(rect(), QColor(255, 255, 255, 36));
        // The ring shows where the next key goes, so only to a user of the keyboard (a tap gives
        // the entry the focus too, but marks nothing), and stands out from the blue side menu
        // as from the white tiles.
        if (toolkit::FocusRing::shows(this))
            toolkit::FocusRing::paint(p, rect(), toolkit::FocusRing::backgroundOf(this));
    }
    void focusInEvent(QFocusEvent* e) override
    {
        QWidget::focusInEvent(e);
        update();
    }
    void focusOutEvent(QFocusEvent* e) override { QWidget::focusOutEvent(e); update(); }

private:
    std::function<void()> m_onChoose;
    bool m_current = false;
};

QFrame* indexLine(QWidget* parent, const QColor& color, bool vertical = false)
{
    auto* l = new QFrame(parent);
    if (vertical)
        l->setFixedWidth(1);
    else
        l->setFixedHeight(1);
    l->setStyleSheet(QStringLiteral("background:%1;").arg(color.name(QColor::HexArgb)));
    return l;
}

}  // namespace

const std::vector<GoodsIndexPageView::Section>& GoodsIndexPageView::sections()
{
    static const std::vector<Section> list = {
        {GoodsIndexPageController::Items, "商品26", "商品25", "images/icon_commodity.png", "商品27", nullptr},
        {GoodsIndexPageController::Prices, "价格8", "价格8", "./images/img_shop_price.png", "价格6", nullptr},
        {GoodsIndexPageController::Categories, "分类3", "分类2", "images/icon_class.png", "分类4", "添加2"},
        {GoodsIndexPageController::Modifiers, "配料4", "配料3", "images/icon_ingredients.png", "配料5", "添加3"},
    };
    return list;
}

bool GoodsIndexPageView::vOrh()
{
    return CatalogueLayout::isPortrait("goodsIndex");
}

GoodsIndexPageView::GoodsIndexPageView(QWidget* parent) : QWidget(parent)
{
    c = toolkit::find<GoodsIndexPageController>();
    setObjectName(QStringLiteral("goodsIndexPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(vOrh() ? vPage() : hPage());
}

QWidget* GoodsIndexPageView::vPage()
{
    auto* frame = new toolkit::PageFrame;
    frame->setTitle(tr_(QStringLiteral("商品管理")));
    frame->titleLabel()->setFont(FontStyleConstant::fontStylew600_18());
    frame->setDrawer([] { return new NavigationDrawer; });
    // The index shows no shop data: a picked shop only becomes the current one.
    frame->addAction(ShopTitleAction::create(this, [](const Json&) {}));
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("goodsIndexTiles"));
    body->setAttribute(Qt::WA_StyledBackground);
    body->setStyleSheet(QStringLiteral("#goodsIndexTiles{background:white;}"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const Section& s : sections()) {
        const int mode = s.mode;
        auto* tile = new SectionEntry(AppImage::pixmap(QString::fromLatin1(s.icon), QSize(scaledWidth(28), scaledWidth(28)), 2.0),
                                      tr_(QString::fromUtf8(s.tileLabel)), QColor(0xFF333333), [this, mode] { c->openSection(mode); }, body);
        tile->setObjectName(QStringLiteral("goodsIndexTile%1").arg(mode));
        tile->setMinimumHeight(scaledHeight(64));
        column->addWidget(tile);
        column->addWidget(indexLine(body, QColor(0xFFE5E5E5)));
    }
    column->addStretch(1);
    frame->setBody(body);
    return frame;
}

QWidget* GoodsIndexPageView::hPage()
{
    c->registerPanes();
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto* side = new QWidget(page);
    side->setObjectName(QStringLiteral("goodsIndexSide"));
    side->setAttribute(Qt::WA_StyledBackground);
    side->setStyleSheet(QStringLiteral("#goodsIndexSide{background:%1;}").arg(AppColorConstant::brandBlue.name()));
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QWidget(side);
    header->setFixedHeight(scaledHeight(56));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(scaledWidth(8), 0, scaledWidth(16), 0);
    auto* menu = new toolkit::IconButton(QIcon(tinted("images/menu.png", scaledWidth(24), Qt::white)), toolkit::qtOwnText("QShortcut", "Menu"),
                                         [] {
                                             if (DoubleTapGuard::allows())
                                                 NavigationDrawer::open();
                                         },
                                         header);
    menu->setObjectName(QStringLiteral("goodsIndexMenu"));
    headerRow->addWidget(menu);
    auto* title = new toolkit::MultiLineElidedLabel(tr_(QStringLiteral("商品管理1")), 1, header);
    title->setFont(CatalogueLayout::landscapeTitleFont());
    title->setStyleSheet(QStringLiteral("color:white;"));
    headerRow->addWidget(title, 1);
    column->addWidget(header);
    column->addWidget(indexLine(side, QColor(255, 255, 255, 60)));
    std::vector<SectionEntry*> entries;
    for (const Section& s : sections()) {
        const int mode = s.mode;
        auto* entry = new SectionEntry(tinted(s.icon, scaledWidth(24), Qt::white), tr_(QString::fromUtf8(s.menuLabel)), Qt::white,
                                       [this, mode] { c->chooseSection(mode); }, side);
        entry->setObjectName(QStringLiteral("goodsIndexEntry%1").arg(mode));
        column->addWidget(entry);
        column->addWidget(indexLine(side, QColor(255, 255, 255, 60)));
        entries.push_back(entry);
    }
    column->addStretch(1);
    toolkit::observe(side, {&c->mode}, [this, entries] {
        for (size_t i = 0; i < entries.size(); ++i)
            entries[i]->setCurrent(sections()[i].mode == c->mode());
    });

    // The layout stays for the run even when the window is later narrowed to a phone's width:
    // the menu then keeps its third (its labels end in "…") and leaves the pane room for whole rows.
    side->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(side, 1);
    row->addWidget(indexLine(page, QColor(0xFFE5E5E5), true));
    row->addWidget(hItemPage(), 2);
    return page;
}

QWidget* GoodsIndexPageView::hItemPage()
{
    m_pane = new QWidget;
    m_pane->setObjectName(QStringLiteral("goodsIndexPane"));
    m_paneLayout = new QVBoxLayout(m_pane);
    m_paneLayout->setContentsMargins(0, 0, 0, 0);
    m_paneLayout->setSpacing(0);
    toolkit::observe(m_pane, {&c->mode}, [this] { rebuildPane(); });
    return m_pane;
}

QWidget* GoodsIndexPageView::hItemTitle(QWidget* parent)
{
    const Section* section = &sections().front();
    for (const Section& s : sections())
        if (s.mode == c->mode())
            section = &s;
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("goodsIndexPaneTitle"));
    bar->setFixedHeight(scaledHeight(56));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#goodsIndexPaneTitle{background:%1;}").arg(AppColorConstant::brandBlue.name()));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(scaledWidth(20), 0, scaledWidth(20), 0);
    auto* title = new toolkit::Label(tr_(QString::fromUtf8(section->paneTitle)), bar);
    title->setObjectName(QStringLiteral("paneTitle"));
    title->setFont(CatalogueLayout::landscapeTitleFont());
    title->setStyleSheet(QStringLiteral("color:white;"));
    row->addWidget(title, 1);
    if (section->paneAction) {
        QPushButton* add = AppButtons::titleAction(tr_(QString::fromUtf8(section->paneAction)), QStringLiteral("paneAdd"), bar);
        connect(add, &QPushButton::clicked, this, [this] { c->addInPane(); });
        row->addWidget(add);
    }
    return bar;
}

void GoodsIndexPageView::rebuildPane()
{
    toolkit::clearLayout(m_paneLayout);
    m_paneLayout->addWidget(hItemTitle(m_pane));
    const int mode = c->mode();
    if (mode == GoodsIndexPageController::Items || mode == GoodsIndexPageController::Prices)
        m_paneLayout->addWidget(new GoodsListPageView(m_pane, CatalogueLayout::ListPlace::Pane), 1);
    else if (mode == GoodsIndexPageController::Categories)
        m_paneLayout->addWidget(new CategoryListPageView(m_pane, CatalogueLayout::ListPlace::Pane), 1);
    else
        m_paneLayout->addWidget(new IngredientListPageView(m_pane, CatalogueLayout::ListPlace::Pane), 1);
}
