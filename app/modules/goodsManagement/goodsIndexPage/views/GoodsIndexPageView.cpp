#include "modules/goodsManagement/goodsIndexPage/views/GoodsIndexPageView.h"

#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "modules/goodsManagement/CatalogueLayout.h"
#include "modules/goodsManagement/categoryM/categoryListPage/views/CategoryListPageView.h"
#include "modules/goodsManagement/goodsIndexPage/controllers/GoodsIndexPageController.h"
#include "toolkit/AccessibleItems.h"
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

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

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

// The type for `text` in at most `lines` lines of `width`, broken only between words: `chosen`,
// or a smaller one down to three quarters of it; nothing when even that is too wide.
std::optional<QFont> indexWholeWordsFont(const QFont& chosen, const QString& text, int width, int lines)
{
    const QStringList words = text.simplified().split(QLatin1Char(' '));
    for (int step = 0; step <= 5 && width > 0; ++step) {
        QFont f = chosen;
        const double k = 1.0 - 0.05 * step;
        if (chosen.pixelSize() > 0)
            f.setPixelSize(qRound(chosen.pixelSize() * k));
        else
            f.setPointSizeF(chosen.pointSizeF() * k);
        const QFontMetrics fm(f);
        int taken = 1;
        int used = 0;
        bool fits = true;
        for (const QString& word : words) {
            const int w = fm.horizontalAdvance(word);
            fits = fits && w <= width;
            const int with = used == 0 ? w : used + fm.horizontalAdvance(QLatin1Char(' ')) + w;
            if (with <= width) {
                used = with;
            } else {
                ++taken;
                used = w;
            }
        }
        if (fits && taken <= lines)
            return f;
    }
    return std::nullopt;
}

// The smallest type `indexWholeWordsFont` tries.
QFont indexSmallestFont(const QFont& chosen)
{
    QFont f = chosen;
    if (chosen.pixelSize() > 0)
        f.setPixelSize(qRound(chosen.pixelSize() * 0.75));
    else
        f.setPointSizeF(chosen.pointSizeF() * 0.75);
    return f;
}

// A section entry: icon and label over its full width; a click, Return, Enter or Space chooses it,
// Up and Down go to the entry above or below it, Home and End to the first and the last.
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
        m_row = new QHBoxLayout(this);
        m_row->setContentsMargins(scaledWidth(20), scaledHeight(10), scaledWidth(20), scaledHeight(10));
        m_row->setSpacing(scaledWidth(14));
        auto* picture = new toolkit::Label(this);
        picture->setPixmap(icon);
        // The label says what the icon shows.
        toolkit::setDecorative(picture);
        m_iconWidth = icon.isNull() ? 0 : qRound(icon.width() / icon.devicePixelRatio());
        m_row->addWidget(picture);
        // A label of several words wraps onto a second line in a menu narrowed with the window;
        // only a text longer than that ends in "…" (the pane's title names the section in full).
        m_text = new toolkit::MultiLineElidedLabel(label, label.simplified().contains(QLatin1Char(' ')) ? 2 : 1, this);
        m_text->setObjectName(QStringLiteral("sectionLabel"));
        m_chosen = FontStyleConstant::font(500, toolkit::scaledFontSize(16));
        m_text->setFont(m_chosen);
        m_text->setStyleSheet(QStringLiteral("color:%1;").arg(textColor.name()));
        m_row->addWidget(m_text, 1);
    }
    // True when the entry was not already in that state.
    bool setCurrent(bool current)
    {
        const bool changed = m_current != current;
        m_current = current;
        update();
        return changed;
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
        else if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down || e->key() == Qt::Key_Home || e->key() == Qt::Key_End)
            moveFocusBy(e->key());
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
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        // Narrowed with the window, the entry gives its label the room of its wide margins, then
        // a smaller type, before the label has to end in "…".
        const QString text = m_text->fullText();
        const int lines = text.simplified().contains(QLatin1Char(' ')) ? 2 : 1;
        const int wideMargin = scaledWidth(20);
        const int wideGap = scaledWidth(14);
        // The entries of a menu keep one alignment: all narrow their margins when one must.
        bool roomy = true;
        for (QObject* sibling : parentWidget()->children()) {
            auto* entry = dynamic_cast<SectionEntry*>(sibling);
            if (!entry)
                continue;
            const QString said = entry->m_text->fullText();
            const std::optional<QFont> wide = indexWholeWordsFont(entry->m_chosen, said, width() - 2 * wideMargin - wideGap - entry->m_iconWidth,
                                                                  said.simplified().contains(QLatin1Char(' ')) ? 2 : 1);
            roomy = roomy && wide && *wide == entry->m_chosen;
        }
        const int margin = roomy ? wideMargin : scaledWidth(8);
        const int gap = roomy ? wideGap : scaledWidth(8);
        const QMargins margins(margin, scaledHeight(10), margin, scaledHeight(10));
        if (m_row->contentsMargins() != margins)
            m_row->setContentsMargins(margins);
        m_row->setSpacing(gap);
        const QFont font = indexWholeWordsFont(m_chosen, text, width() - 2 * margin - gap - m_iconWidth, lines).value_or(indexSmallestFont(m_chosen));
        if (!(m_text->font() == font))
            m_text->setFont(font);
    }

private:
    void moveFocusBy(int key)
    {
        // The entries in the order they stand, the lines between them left out.
        std::vector<SectionEntry*> entries;
        for (QObject* sibling : parentWidget()->children())
            if (auto* entry = dynamic_cast<SectionEntry*>(sibling); entry && entry->isVisibleTo(parentWidget()))
                entries.push_back(entry);
        const auto at = std::find(entries.begin(), entries.end(), this);
        if (at == entries.end())
            return;
        const int here = int(at - entries.begin());
        int to = here;
        if (key == Qt::Key_Up)
            to = std::max(0, here - 1);
        else if (key == Qt::Key_Down)
            to = std::min(int(entries.size()) - 1, here + 1);
        else if (key == Qt::Key_Home)
            to = 0;
        else
            to = int(entries.size()) - 1;
        if (to != here)
            entries[size_t(to)]->setFocus(Qt::OtherFocusReason);
    }

    std::function<void()> m_onChoose;
    bool m_current = false;
    QHBoxLayout* m_row = nullptr;
    toolkit::MultiLineElidedLabel* m_text = nullptr;
    QFont m_chosen;
    int m_iconWidth = 0;
};

// The side menu's header: the menu button and the screen's title. The title wraps between its
// words and takes a smaller type, down to three quarters of its size, to read whole beside the
// button; where even that is too narrow (a phone-wide window that kept the wide layout) it goes
// under the button, across the menu's width.
class SideHeader : public QWidget {
public:
    SideHeader(QWidget* button, toolkit::MultiLineElidedLabel* title, QWidget* parent)
        : QWidget(parent), m_button(button), m_title(title), m_chosen(title->font())
    {
        m_grid = new QGridLayout(this);
        m_grid->setContentsMargins(scaledWidth(8), scaledHeight(6), scaledWidth(16), scaledHeight(6));
        m_grid->setHorizontalSpacing(scaledWidth(6));
        m_grid->setVerticalSpacing(0);
        m_grid->setColumnStretch(1, 1);
        button->setParent(this);
        title->setParent(this);
        // A title of one word has one line: too long for the menu, it ends in "…" rather than
        // breaking inside the word.
        title->setMaxLines(title->fullText().simplified().contains(QLatin1Char(' ')) ? 2 : 1);
        setMinimumHeight(scaledHeight(56));
        place(false);
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        const QMargins m = m_grid->contentsMargins();
        const int across = width() - m.left() - m.right();
        const int beside = across - m_button->sizeHint().width() - m_grid->horizontalSpacing();
        const QString text = m_title->fullText();
        const int lines = text.simplified().contains(QLatin1Char(' ')) ? 2 : 1;
        bool under = false;
        std::optional<QFont> font = indexWholeWordsFont(m_chosen, text, beside, lines);
        if (!font) {
            under = true;
            font = indexWholeWordsFont(m_chosen, text, across, lines);
        }
        const QFont chosen = font.value_or(indexSmallestFont(m_chosen));
        if (!(m_title->font() == chosen))
            m_title->setFont(chosen);
        if (under != m_under)
            place(under);
        // The menu's column does not ask its rows for their height at its width: the header
        // takes the height its title needs there itself.
        const int buttonHeight = m_button->sizeHint().height();
        const int titleWidth = under ? across : beside;
        const QRect ink = QFontMetrics(m_title->font()).boundingRect(QRect(0, 0, titleWidth, 100000), Qt::AlignLeading,
                                                                     m_title->linesFor(titleWidth).join(QLatin1Char('\n')));
        const int titleHeight = std::max(m_title->heightForWidth(titleWidth), ink.height());
        if (m_title->minimumHeight() != titleHeight)
            m_title->setMinimumHeight(titleHeight);
        const int needed = m.top() + m.bottom() + (under ? buttonHeight + m_grid->verticalSpacing() + titleHeight : std::max(buttonHeight, titleHeight));
        const int height = std::max(scaledHeight(56), needed);
        if (minimumHeight() != height)
            setMinimumHeight(height);
    }

private:
    void place(bool under)
    {
        m_under = under;
        m_grid->removeWidget(m_button);
        m_grid->removeWidget(m_title);
        m_grid->addWidget(m_button, 0, 0, Qt::AlignLeading | Qt::AlignVCenter);
        if (under)
            m_grid->addWidget(m_title, 1, 0, 1, 2);
        else
            m_grid->addWidget(m_title, 0, 1);
    }

    QWidget* m_button;
    toolkit::MultiLineElidedLabel* m_title;
    QFont m_chosen;
    QGridLayout* m_grid = nullptr;
    bool m_under = false;
};

QFrame* indexLine(QWidget* parent, const QColor& color, bool vertical = false)
{
    auto* l = new QFrame(parent);
    toolkit::setDecorative(l);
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
        // Each tile opens its section's screen: a button to a reader, pressed as a click does.
        toolkit::AccessibleRole role;
        role.role = QAccessible::Button;
        role.press = [this, mode] { c->openSection(mode); };
        toolkit::setAccessibleRole(tile, std::move(role));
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
    auto* menu = new toolkit::IconButton(QIcon(tinted("images/menu.png", scaledWidth(24), Qt::white)), toolkit::qtOwnText("QShortcut", "Menu"),
                                         [] {
                                             if (DoubleTapGuard::allows())
                                                 NavigationDrawer::open();
                                         },
                                         side);
    menu->setObjectName(QStringLiteral("goodsIndexMenu"));
    auto* title = new toolkit::MultiLineElidedLabel(tr_(QStringLiteral("商品管理1")), 2, side);
    title->setObjectName(QStringLiteral("goodsIndexTitle"));
    title->setFont(CatalogueLayout::landscapeTitleFont());
    title->setStyleSheet(QStringLiteral("color:white;"));
    column->addWidget(new SideHeader(menu, title, side));
    column->addWidget(indexLine(side, QColor(255, 255, 255, 60)));
    // The entries read as a list named by the screen's title, the section the pane shows as
    // its chosen entry.
    auto* list = new QWidget(side);
    list->setObjectName(QStringLiteral("goodsIndexSections"));
    list->setAccessibleName(title->fullText());
    toolkit::AccessibleRole listRole;
    listRole.role = QAccessible::List;
    toolkit::setAccessibleRole(list, std::move(listRole));
    auto* listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    std::vector<SectionEntry*> entries;
    for (const Section& s : sections()) {
        const int mode = s.mode;
        auto* entry = new SectionEntry(tinted(s.icon, scaledWidth(24), Qt::white), tr_(QString::fromUtf8(s.menuLabel)), Qt::white,
                                       [this, mode] { c->chooseSection(mode); }, list);
        entry->setObjectName(QStringLiteral("goodsIndexEntry%1").arg(mode));
        toolkit::AccessibleRole role;
        role.role = QAccessible::ListItem;
        role.selected = [this, mode] { return std::optional<bool>(c->mode() == mode); };
        role.press = [this, mode] { c->chooseSection(mode); };
        toolkit::setAccessibleRole(entry, std::move(role));
        listColumn->addWidget(entry);
        QFrame* line = indexLine(list, QColor(255, 255, 255, 60));
        toolkit::setDecorative(line);
        listColumn->addWidget(line);
        entries.push_back(entry);
    }
    column->addWidget(list);
    column->addStretch(1);
    toolkit::observe(side, {&c->mode}, [this, entries] {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i]->setCurrent(sections()[i].mode == c->mode()))
                toolkit::reportSelectedChanged(entries[i]);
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
