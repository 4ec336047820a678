#include "modules/goodsManagement/goodsListPage/views/GoodsListPageView.h"

#include "constant/FontStyleConstant.h"
#include "modules/goodsManagement/CatalogueLayout.h"
#include "modules/goodsManagement/goodsListPage/controllers/GoodsListPageController.h"
#include "modules/goodsManagement/goodsListPage/views/GoodsListRow.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/DropDown.h"
#include "toolkit/FocusTools.h"
#include "toolkit/IconButton.h"
#include "toolkit/Label.h"
#include "toolkit/LayoutTools.h"
#include "toolkit/ListContainer.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextField.h"
#include "toolkit/Translations.h"
#include "widget/AppImage.h"
#include "widget/PagedListView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

using toolkit::scaledHeight;
using toolkit::scaledWidth;

namespace {

QIcon goodsListImage(const char* asset, int edge)
{
    return QIcon(AppImage::pixmap(QString::fromLatin1(asset), QSize(edge, edge), 2.0));
}

QFrame* goodsListLine(QWidget* parent, bool vertical = false)
{
    auto* l = new QFrame(parent);
    toolkit::setDecorative(l);
    if (vertical)
        l->setFixedWidth(1);
    else
        l->setFixedHeight(1);
    l->setStyleSheet(QStringLiteral("background:#E5E5E5;"));
    return l;
}

}  // namespace

GoodsListPageView::GoodsListPageView(QWidget* parent, CatalogueLayout::ListPlace place) : QWidget(parent)
{
    c = toolkit::find<GoodsListPageController>();
    setObjectName(QStringLiteral("goodsListPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#goodsListPage{background:white;}"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (place == CatalogueLayout::ListPlace::Route) {
        auto* frame = new toolkit::PageFrame(this);
        frame->setTitle(c->title());
        frame->setLeading(toolkit::PageFrame::Leading::Back);
        frame->setBody(body());
        layout->addWidget(frame);
    } else {
        layout->addWidget(body());
    }
}

void GoodsListPageView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Made before it had a window (the index's pane is built apart and placed later), the page
    // sets its order again in the window that shows it.
    orderStops();
}

void GoodsListPageView::orderStops()
{
    // The bar is made again after the list below it (and the search opens in it later still):
    // Tab goes down the screen, from the filter or search to the rows, then to the add button.
    toolkit::orderTabStops({m_actionBox, m_list, m_add});
}

QWidget* GoodsListPageView::body()
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_actionBox = new QWidget(box);
    m_actionLayout = new QVBoxLayout(m_actionBox);
    m_actionLayout->setContentsMargins(0, 0, 0, 0);
    m_actionLayout->setSpacing(0);
    column->addWidget(m_actionBox);

    PagedListView::Options options;
    options.loading = &c->emptyLoading;
    options.failed = &c->emptyFailed;
    options.retry = [this] { c->retryListLoad(); };
    // Reaching either end turns the page, whichever way the reader gets there; the footer never
    // says "no more", so the last page can be asked again. A page turn shows the new window from
    // its top, which must not turn it back.
    options.loadPrevious = [this] { return turn(-1); };
    options.loadMore = [this] { return turn(1); };
    options.loadThreshold = 0;
    options.windowOfPages = true;
    m_list = new PagedListView(options, box);
    m_list->list()->setAccessibleName(c->title());
    m_list->list()->setEmptyWidget(noGoodsPage());
    toolkit::ListContainer::RowDelegate rows;
    rows.create = [](int) -> QWidget* { return new GoodsListRow; };
    rows.bind = [this](QWidget* w, int row) {
        const auto& items = c->itemList();
        if (row < int(items.size()))
            static_cast<GoodsListRow*>(w)->bind(items[size_t(row)]);
    };
    m_list->setDelegate(rows);
    m_list->list()->installEventFilter(this);
    connect(m_list->list(), &toolkit::ListContainer::rowActivated, this, [this](int row) { c->openRow(row); });
    connect(c, &GoodsListPageController::jumpToTop, m_list, [this] {
        toolkit::ListContainer* list = m_list->list();
        // The keyboard's row goes to the top with the window, so Down goes on from there; a
        // walk of the keys puts it where it goes itself.
        if (list->currentRow() >= 0 && !m_walking)
            list->setCurrentRow(0);
        list->scrollToTop();
    });

    auto* stack = new QWidget(box);
    auto* grid = new QGridLayout(stack);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_list, 0, 0);
    if (c->listMode == 1) {
        auto* add = new toolkit::IconButton(goodsListImage("images/icon_add_commodity.png", scaledWidth(48)), tr_(QStringLiteral("新建商品")),
                                            [this] { c->addGoods(); });
        add->setObjectName(QStringLiteral("goodsAdd"));
        m_add = add;
        add->setIconEdge(scaledWidth(48));
        auto* corner = new QWidget(stack);
        corner->setAttribute(Qt::WA_TranslucentBackground);
        auto* cornerLayout = new QHBoxLayout(corner);
        // The gap to the window's edge is a spacing after the button, not a right margin: a row
        // mirrors its items in a right-to-left page but never its margins.
        cornerLayout->setContentsMargins(0, 0, 0, scaledHeight(20));
        cornerLayout->setSpacing(0);
        cornerLayout->addWidget(add);
        cornerLayout->addSpacing(scaledWidth(16));
        grid->addWidget(corner, 0, 0, Qt::AlignBottom | Qt::AlignTrailing);
        // The button floats over the list's end: the last row scrolls up clear of it, and the row
        // the keys move to is brought up above it.
        // A little air is left between them, which also takes the pixel a window of pages keeps
        // back from its very end (that end turns the page).
        m_list->list()->setEndSpace(corner->sizeHint().height() + scaledHeight(8));
    }
    column->addWidget(stack, 1);

    toolkit::observe(m_actionBox, {&c->searching}, [this] { rebuildActionBox(); });
    toolkit::observe(m_list, {&c->itemList}, [this] { m_list->showRows(int(c->itemList().size())); });
    return box;
}

void GoodsListPageView::rebuildActionBox()
{
    toolkit::clearLayout(m_actionLayout);
    auto* bar = new QWidget(m_actionBox);
    bar->setMinimumHeight(scaledHeight(50));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(scaledWidth(16), 0, scaledWidth(8), 0);
    row->setSpacing(scaledWidth(8));
    if (!c->searching()) {
        row->addWidget(getDropButton(bar), 1);
        row->addWidget(goodsListLine(bar, true));
        auto* search = new toolkit::IconButton(goodsListImage("./images/3.0x/search_icon3x.png", scaledWidth(24)), tr_(QStringLiteral("搜索-glpc")),
                                               [this] { c->openSearch(); }, bar);
        search->setObjectName(QStringLiteral("goodsSearch"));
        row->addWidget(search);
    } else {
        auto* field = new toolkit::TextField(bar);
        field->setObjectName(QStringLiteral("goodsSearchField"));
        field->setLabel(tr_(QStringLiteral("搜索-glpc")));
        field->setPlaceholderText(tr_(QStringLiteral("搜索-glpc")));
        field->setFont(FontStyleConstant::fontStylew400_16());
        toolkit::bindTextField(field, &c->searchText);
        connect(field, &QLineEdit::returnPressed, bar, [this, field] { c->searchTextChange(field->text()); });
        row->addWidget(field, 1);
        auto* close = new toolkit::IconButton(goodsListImage("./images/3.0x/close_icon3x.png", scaledWidth(16)), tr_(QStringLiteral("取消15")),
                                              [this] { c->closeSearch(); }, bar);
        close->setObjectName(QStringLiteral("goodsSearchClose"));
        close->setIconEdge(scaledWidth(16));
        row->addWidget(close);
        QTimer::singleShot(0, field, [field] { field->setFocus(); });
    }
    m_actionLayout->addWidget(bar);
    m_actionLayout->addWidget(goodsListLine(m_actionBox));
    orderStops();
}

QWidget* GoodsListPageView::getDropButton(QWidget* parent)
{
    auto* filter = new toolkit::DropDown(parent);
    filter->setListOverBox(true);  // the category menu opens over the filter
    filter->setObjectName(QStringLiteral("goodsCategory"));
    filter->setUnderlined(false);
    filter->setFont(FontStyleConstant::fontStylew400_16());
    filter->setLabel(tr_(QStringLiteral("分类1")));
    auto fill = [this, filter] {
        std::vector<toolkit::DropDownItem> items;
        for (const GoodsType& t : c->categories())
            items.push_back({QVariant::fromValue(t.typeId), t.typeName});
        filter->setItems(items);
        filter->setEnabled(!items.empty());
        const auto& types = c->categories();
        const int at = c->categoryIndex();
        if (at >= 0 && at < int(types.size()))
            filter->setValue(QVariant::fromValue(types[size_t(at)].typeId));
    };
    toolkit::observe(filter, {&c->categories, &c->categoryIndex}, fill);
    connect(filter, &toolkit::DropDown::changed, filter, [this](const QVariant& v) {
        c->commodityClassChange(GoodsType {v.toLongLong(), QString()});
    });
    return filter;
}

QWidget* GoodsListPageView::noGoodsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("noGoods"));
    auto* column = new QVBoxLayout(page);
    column->addStretch(1);
    auto* picture = new toolkit::Label(page);
    picture->setPixmap(AppImage::pixmap(QStringLiteral("images/icon_commodity_max.png"), QSize(scaledWidth(96), scaledWidth(96)), 2.0));
    picture->setAlignment(Qt::AlignCenter);
    column->addWidget(picture);
    for (const char* key : {"您还没有商品-glpc", "添加商品按下(+)按钮-glpc"}) {
        auto* text = new toolkit::Label(tr_(QString::fromUtf8(key)), page);
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        text->setFont(FontStyleConstant::font(400, toolkit::scaledFontSize(14)));
        text->setStyleSheet(QStringLiteral("color:#7A7A7A;"));
        column->addWidget(text);
    }
    column->addStretch(1);
    return page;
}

// The list shows a window of pages, but the keys walk the whole list: Down from the window's last
// row goes on to the row after it, Up from its first row back to the row before it, End to the
// very last row and Home to the very first, turning as many pages as that takes.
bool GoodsListPageView::eventFilter(QObject* watched, QEvent* event)
{
    toolkit::ListContainer* list = m_list ? m_list->list() : nullptr;
    if (watched != list || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const int count = int(c->itemList().size());
    const int current = list->currentRow();
    const bool walkKey = key->key() == Qt::Key_Down || key->key() == Qt::Key_Up || key->key() == Qt::Key_End || key->key() == Qt::Key_Home;
    if (!walkKey || count == 0)
        return false;
    if (m_walking)
        return true;  // the keys wait for the pages they asked for
    switch (key->key()) {
    case Qt::Key_Down:
        if (current != count - 1)
            return false;
        walkTo(c->windowFirst + count);
        return true;
    case Qt::Key_Up:
        // On the first page, Up on the first row pushes on past the top as the list always does.
        if (current != 0 || c->windowFirst == 0)
            return false;
        walkTo(c->windowFirst - 1);
        return true;
    case Qt::Key_End:
        walkTo(std::numeric_limits<int>::max());
        return true;
    default:
        walkTo(0);
        return true;
    }
}

Future<Done> GoodsListPageView::turn(int direction)
{
    Future<Done> turned = c->toPage(direction);
    m_turn = turned;
    return turned;
}

void GoodsListPageView::walkOn(int target, int shownEnd)
{
    // The list closes its indicator once the turn has ended, a moment after the rows came in;
    // the next turn waits for it, or the list would not ask.
    toolkit::ListContainer* list = m_list->list();
    if (list->footerState() == toolkit::ListContainer::FooterState::Loading || list->isLoadingPrevious()) {
        QTimer::singleShot(0, this, [this, target, shownEnd] { walkOn(target, shownEnd); });
        return;
    }
    walkTo(target, shownEnd);
}

void GoodsListPageView::walkTo(int target, int shownEnd)
{
    toolkit::ListContainer* list = m_list->list();
    const int count = int(c->itemList().size());
    const int first = c->windowFirst;
    const int end = first + count;
    // On: only while the window ends on a full page that the last turn moved on; a short page,
    // or a turn that brought nothing new, is the end of the list.
    const bool on = target >= end && count > 0 && count % c->pageSize == 0 && end > shownEnd;
    const bool back = target < first && first > 0;
    const bool failed = shownEnd >= 0 && c->loadFailed();
    if ((on || back) && !failed && !c->busy && c->pagingAttached && count > 0) {
        // The keys go to the end the page turns at, which shows, and through the list, which
        // says there that a page is coming.
        list->setCurrentRow(on ? count - 1 : 0);
        m_turn.reset();
        if (on) {
            list->scrollToEnd();
            list->loadMore();
        } else {
            list->scrollToTop();
            list->loadPrevious();
        }
        if (m_turn) {
            m_walking = true;
            QPointer<GoodsListPageView> self(this);
            toolkit::settled(this, *m_turn).then(this, [self, target, end](const Done&) {
                if (self)
                    self->walkOn(target, end);
            });
            return;
        }
    }
    m_walking = false;
    if (count == 0)
        return;
    list->setCurrentRow(std::clamp(target, first, end - 1) - first);
    // Nothing lies beyond: the list shows its very end (or top), the row the keys are on with it.
    if (target >= end)
        list->scrollToEnd();
    else if (target < first)
        list->scrollToTop();
}
