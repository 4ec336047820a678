/*
 * Builds the page around a controller it is given, letting the controller's InventoryDocKind
 * choose the search head, the day header look and the add button. Taps, scrolls and menu choices
 * call the controller's methods, and the controller's observed values drive the page back: a
 * raised listVersion makes the list show the groups again from the first changed entry. Detail and
 * editor pages open through the Navigator, and their return goes to the controller, which decides
 * about reloading. The add button lies outside the layouts and is placed by hand on each resize.
 */
#include "modules/inventoryPage/kit/InventoryListView.h"

#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "modules/inventoryPage/kit/InventoryListController.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/DropDown.h"
#include "toolkit/FocusRing.h"
#include "toolkit/FocusRingFrame.h"
#include "toolkit/FocusTools.h"
#include "toolkit/IconButton.h"
#include "toolkit/Label.h"
#include "toolkit/ListContainer.h"
#include "toolkit/Navigator.h"
#include "toolkit/PageFrame.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextField.h"
#include "toolkit/Translations.h"
#include "utils/dates/DateLabels.h"
#include "utils/input/DoubleTapGuard.h"
#include "widget/AppImage.h"
#include "widget/LayoutDirectionText.h"
#include "widget/MenuSearchHead.h"
#include "widget/PagedListView.h"
#include "widget/SearchIconCell.h"
#include "widget/ShopTitleAction.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using toolkit::scaledHeight;
using toolkit::scaledWidth;

namespace {

QIcon icon(const char* asset, int edge)
{
    return QIcon(AppImage::pixmap(QString::fromLatin1(asset), QSize(edge, edge), 2.0));
}

// A day header: the day label on the page's grey band, in the list's own colour and, where the
// list asks for it, over a thin grey line.
QWidget* inventoryDayHeader(InventoryDocKind::DayHeader look)
{
    using Look = InventoryDocKind::DayHeader;
    // The text is left to rows.bind, which casts this widget to QLabel without a check, so a
    // header has to stay a QLabel or a subclass of it.
    auto* label = new toolkit::Label;
    label->setObjectName(QStringLiteral("inventoryDay"));
    label->setFont(FontStyleConstant::fontStylew500_14());
    label->setContentsMargins(scaledWidth(16), scaledHeight(10), scaledWidth(16), scaledHeight(6));
    // Both choices have a fallback: a look with no case here gets grey text, and a look other than
    // GreyBand gets the line. A look added to the enum would therefore come out grey and ruled.
    const char* colour = look == Look::BrandRuled     ? VELMORA_BRAND_BLUE_CSS
                         : look == Look::AccentRuled ? VELMORA_ACCENT_ORANGE_CSS
                                                     : "#666666";
    const QString rule = look == Look::GreyBand ? QString() : QStringLiteral("border-bottom:1px solid #D6D6D6;");
    label->setStyleSheet(QStringLiteral("color:%1;background:#F5F5F5;%2").arg(QLatin1String(colour), rule));
    return label;
}

// A document: its code and, under it in small grey type, the time of day.
QWidget* documentRow()
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("inventoryDocument"));
    row->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the background and the bottom line on the row itself; a bare
    // declaration would be inherited by the two labels as well.
    row->setStyleSheet(QStringLiteral("#inventoryDocument{background:white;border-bottom:1px solid #EEEEEE;}"));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(scaledWidth(16), scaledHeight(10), scaledWidth(16), scaledHeight(10));
    column->setSpacing(scaledHeight(2));
    // rows.bind finds both labels by object name and uses them without a null check, so these
    // names must change there and here together.
    auto* code = new toolkit::Label;
    code->setObjectName(QStringLiteral("documentCode"));
    code->setFont(FontStyleConstant::fontStylew500_16());
    auto* time = new toolkit::Label;
    time->setObjectName(QStringLiteral("documentTime"));
    time->setFont(FontStyleConstant::fontStylew400_12());
    time->setStyleSheet(QStringLiteral("color:#999999;"));
    column->addWidget(code);
    column->addWidget(time);
    return row;
}

// The gap between the floating add button and the list's bottom edge.
int addButtonMargin()
{
    // Used both for the button's position and for the space kept at the list's end, so the two
    // stay in step.
    return scaledHeight(28);
}

}  // namespace

// The controller is kept as a plain pointer and used by the lambdas below without a null check, so
// it must stay valid for as long as the page can draw or take input.
InventoryListView::InventoryListView(InventoryListController* controller, QWidget* parent) : QWidget(parent), c(controller)
{
    const InventoryDocKind& kind = c->kind;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new toolkit::PageFrame(this);
    frame->setTitle(tr_(QString::fromUtf8(kind.titleKey)));
    frame->titleLabel()->setFont(FontStyleConstant::fontStylew600_18());
    frame->addAction(ShopTitleAction::create(this, [this](const Json& shop) { c->applyShop(shop); }));
    layout->addWidget(frame);

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("inventoryListBody"));
    body->setAttribute(Qt::WA_StyledBackground);
    body->setStyleSheet(QStringLiteral("#inventoryListBody{background:#F5F5F5;}"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // A kind without status choices has nothing to filter by, so its search field stands alone and
    // needs no open or close icon.
    column->addWidget(kind.statusMenu.empty() ? plainSearchHead(body) : menuSearchHead(body));

    // The list gets the addresses of the controller's flags, not copies, so they must live as long
    // as the list uses them. Retry and refresh both end in getList and so start again at page 1.
    PagedListView::Options options;
    options.loading = &c->isLoading;
    options.failed = &c->loadFailed;
    options.retry = [this] { c->retryListLoad(); };
    options.refresh = [this] { return c->getList(); };
    options.pullEnd = PagedListView::PullEnd::AfterFixedTime;
    options.pullMs = kind.pullMs;
    options.pullWhenEmpty = kind.pullWhenEmpty;
    options.loadMore = [this] { return c->loadMore(); };
    options.hasMore = [this] { return c->hasMore(); };
    m_list = new PagedListView(options, body);
    m_list->list()->setAccessibleName(tr_(QString::fromUtf8(kind.titleKey)));
    // Only a scroll near the end asks for more: a list that fits never does.
    m_list->list()->setLoadWhenPulledPastTheEnd(false);
    toolkit::ListContainer::RowDelegate rows;
    // A header entry has a negative row. Two days with two documents and one document make five
    // entries, of kinds 0, 1, 1, 0, 1.
    rows.kind = [this](int entry) { return c->groups().entry(entry).row < 0 ? 0 : 1; };
    // The argument is the kind number returned above, not a position in the list.
    rows.create = [look = kind.dayHeader](int row) { return row == 0 ? inventoryDayHeader(look) : documentRow(); };
    // A day header opens nothing: the keys go from document to document, a reader hears the day.
    rows.heading = [](int kind) { return kind == 0; };
    rows.bind = [this](QWidget* w, int entry) {
        const auto& groups = c->groups();
        if (groups.entry(entry).row < 0) {
            static_cast<QLabel*>(w)->setText(c->headerOf(entry));
            alignToLayoutStart(static_cast<QLabel*>(w));
            return;
        }
        const InventoryListRow& row = groups.rowAt(entry);
        for (QLabel* label : w->findChildren<QLabel*>())
            alignToLayoutStart(label);
        w->findChild<QLabel*>(QStringLiteral("documentCode"))->setText(row.code);
        auto* time = w->findChild<QLabel*>(QStringLiteral("documentTime"));
        // Both the kind and the row must allow the time. The label's text is left as it was when
        // hidden, which is why the accessible name tests this flag instead of just reading the
        // label.
        const bool showsTime = c->kind.rowShowsTime && row.hasTime;
        // Set in both cases, so that a widget bound earlier to a document without a time shows one
        // again.
        time->setVisible(showsTime);
        if (showsTime)
            time->setText(DateLabels::dayOrTimeLabel(row.time, QString()));
        // Read as shown: the code, and the time of day where the row shows one.
        w->setAccessibleName(toolkit::spokenJoin({row.code, showsTime ? time->text() : QString()}));
    };
    m_list->setDelegate(rows);
    connect(m_list->list(), &toolkit::ListContainer::rowActivated, this, [this](int entry) { openDetail(entry); });
    column->addWidget(m_list, 1);
    frame->setBody(body);

    // A child of the page itself and in no layout, so that it can float over the list;
    // placeAddButton sets its position.
    m_add = new QPushButton(this);
    m_add->setObjectName(QStringLiteral("inventoryAdd"));
    m_add->setAccessibleName(tr_(QStringLiteral("新增")));
    toolkit::setPlainToolTip(m_add, m_add->accessibleName());
    m_add->setCursor(Qt::PointingHandCursor);
    // The keyboard's ring goes around the picture in a margin of the page's own, apart from it: a
    // focus look of the sheet's own would show on a click too.
    m_addRingRoom = toolkit::FocusRing::contentInset;
    if (kind.addImage) {
        // The add image alone, its own blue circle drawn in it.
        const int edge = scaledWidth(40);
        // The fixed size includes the ring's room on both sides. With an edge of 40 and a room of
        // 4 the button is 48 square, and the sheet's margin of 4 leaves exactly 40 for the
        // picture.
        m_add->setFixedSize(edge + 2 * m_addRingRoom, edge + 2 * m_addRingRoom);
        m_add->setIcon(icon(kind.addImage, edge));
        m_add->setIconSize(QSize(edge, edge));
        m_add->setStyleSheet(QStringLiteral("QPushButton{background:transparent;border:none;padding:0;margin:%1px;outline:none;}")
                                 .arg(m_addRingRoom));
    } else {
        // The blue circle is the sheet's own, drawn inside the margin.
        const int edge = scaledWidth(56);
        m_add->setFixedSize(edge + 2 * m_addRingRoom, edge + 2 * m_addRingRoom);
        m_add->setIcon(icon("images/3.0x/add_white.png", scaledWidth(28)));
        m_add->setIconSize(QSize(scaledWidth(28), scaledWidth(28)));
        // A radius of half the edge turns the square into a circle: an edge of 56 gets a radius of
        // 28.
        m_add->setStyleSheet(QStringLiteral("QPushButton{background:" VELMORA_BRAND_BLUE_CSS ";border:none;border-radius:%1px;"
                                            "margin:%2px;outline:none;}")
                                 .arg(edge / 2)
                                 .arg(m_addRingRoom));
    }
    toolkit::ringKeyboardFocus(m_add);
    // Outside a dialog a QPushButton answers the space bar but not Return by itself.
    toolkit::clickOnReturn(m_add);
    connect(m_add, &QPushButton::clicked, this, [this] { addTapped(); });
    // The button floats over the list's end: the last row scrolls up clear of it and its margin.
    m_list->list()->setEndSpace(m_add->height() - m_addRingRoom + addButtonMargin());

    // takeGroupsChangedFrom reports changes since its last call, so it should be called only here:
    // another caller would take the mark away, and this list would redraw too little.
    toolkit::observe(this, {&c->listVersion}, [this] {
        m_list->showRows(c->groups().size(), c->takeGroupsChangedFrom());
    });
}

// The search field alone, always shown.
QWidget* InventoryListView::plainSearchHead(QWidget* parent)
{
    auto* head = new QWidget(parent);
    head->setObjectName(QStringLiteral("inventorySearchHead"));
    head->setAttribute(Qt::WA_StyledBackground);
    head->setStyleSheet(QStringLiteral("#inventorySearchHead{background:white;}"));
    auto* headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(scaledWidth(12), scaledHeight(6), scaledWidth(12), scaledHeight(6));
    auto* searchIcon = new toolkit::Label(head);
    searchIcon->setPixmap(AppImage::pixmap(QStringLiteral("images/3.0x/search_icon3x.png"), QSize(scaledWidth(18), scaledWidth(18)), 2.0));
    auto* search = new toolkit::TextField(head);
    search->setObjectName(QStringLiteral("inventorySearch"));
    const QString hint = tr_(QString::fromUtf8(c->kind.searchHintKey));
    search->setPlaceholderText(hint);
    search->setLabel(hint);
    search->setFrame(false);
    search->setFont(FontStyleConstant::fontStylew400_14());
    // The text belongs to searchController, so the clear button below empties that and does not
    // touch the field.
    toolkit::bindTextField(search, &c->searchController);
    auto* clear = new toolkit::IconButton(icon("images/icon_close.png", scaledWidth(18)), tr_(QStringLiteral("取消")),
                                          [this] { c->searchController.clear(); }, head);
    clear->setObjectName(QStringLiteral("inventorySearchClear"));
    clear->setIconEdge(scaledWidth(18));
    headRow->addWidget(searchIcon);
    headRow->addWidget(search, 1);
    headRow->addWidget(clear);
    return head;
}

// The status menu with the search icon, or the search field while searching.
QWidget* InventoryListView::menuSearchHead(QWidget* parent)
{
    // Tells whether a tap on either icon may go through. The guard is asked only for kinds that
    // want it; for the others the first test already answers.
    const auto guarded = [this] { return !c->kind.headTapsGuarded || DoubleTapGuard::allows(); };
    auto* head = new MenuSearchHead(
        tr_(QString::fromUtf8(c->kind.searchHintKey)),
        [this, guarded] {
            if (guarded())
                c->openSearch();
        },
        [this, guarded] {
            if (guarded())
                c->closeSearch();
        },
        parent);
    head->setObjectName(QStringLiteral("inventoryMenuHead"));
    head->setAttribute(Qt::WA_StyledBackground);
    head->setStyleSheet(QStringLiteral("#inventoryMenuHead{background:white;}"));
    head->menu()->setObjectName(QStringLiteral("inventoryStatus"));
    head->searchCell()->setObjectName(QStringLiteral("inventorySearchCell"));
    head->field()->setObjectName(QStringLiteral("inventorySearch"));
    head->closeButton()->setObjectName(QStringLiteral("inventorySearchClose"));
    std::vector<toolkit::DropDownItem> items;
    for (const InventoryStatusChoice& choice : c->kind.statusMenu)
        items.push_back({choice.value, tr_(QString::fromUtf8(choice.labelKey))});
    head->menu()->setItems(items);
    // front() needs at least one item, which holds because the constructor builds this head only
    // for a non-empty statusMenu.
    head->menu()->setLabel(items.front().label);
    // Named by what it narrows, not by its first entry: the chosen entry is its value.
    head->menu()->setAccessibleName(tr_(QStringLiteral("类型")));
    connect(head->menu(), &toolkit::DropDown::changed, this, [this](const QVariant& value) { c->chooseStatus(value.toInt()); });
    toolkit::bindTextField(head->field(), &c->searchController);
    // The head follows the controller's values here and below and does not switch itself in the
    // tap callbacks, so a status or search mode changed elsewhere shows too.
    toolkit::observe(head, {&c->statusChoice}, [this, head] { head->menu()->setValue(c->statusChoice()); });
    toolkit::observe(head, {&c->isSearching}, [this, head] { head->setSearching(c->isSearching()); });
    return head;
}

// This also gives the button its first position: the constructor does not place it, and Qt sends a
// resize event before a widget is first shown.
void InventoryListView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeAddButton();
}

void InventoryListView::placeAddButton()
{
    // At the end corner: bottom right, bottom left in a right-to-left page, where the rows' codes
    // and times do not run under it.
    // The circle keeps its place; the ring's room around it lies over the page.
    const int x = layoutDirection() == Qt::RightToLeft ? scaledWidth(20) - m_addRingRoom
                                                       : width() - m_add->width() - scaledWidth(20) + m_addRingRoom;
    // The ring's room is taken back out so that distances count from the circle. On a page 800
    // high, with a circle of 56, a room of 4 and a margin of 28, the button is 64 high and goes to
    // y = 712; its circle then ends at 772, 28 above the bottom.
    m_add->move(x, height() - m_add->height() - addButtonMargin() + m_addRingRoom);
    m_add->raise();
}

void InventoryListView::openDetail(int entry)
{
    const auto& groups = c->groups();
    // The range is tested before entry() is asked for the index; a day header passes the range
    // test but has no document to open.
    if (entry < 0 || entry >= groups.size() || groups.entry(entry).row < 0)
        return;
    // Asked only after the entry has proved to be a document, so a rejected entry never reaches
    // the guard.
    if (c->kind.rowTapGuarded && !DoubleTapGuard::allows())
        return;
    // Used up before navigating and not captured below, since the groups can be rebuilt while the
    // detail is open.
    const InventoryListRow& row = groups.rowAt(entry);
    QVariant args;
    if (c->kind.detailArgs) {
        args = c->kind.detailArgs(row, *c);
    } else {
        Json id = Json::object();
        // A row without an id still opens the detail, with null under the key. With the key "id",
        // a row of id 7 gives {"id": 7} and one without gives {"id": null}.
        id[c->kind.detailIdKey] = row.id ? Json(*row.id) : Json();
        args = QVariant::fromValue(id);
    }
    // The controller may be destroyed while the detail is open; the QPointer is then null and the
    // return is dropped. The callback does not capture the view, so it does not depend on the view
    // still existing.
    QPointer<InventoryListController> list(c);
    toolkit::Navigator::instance().toNamed(QString::fromLatin1(c->kind.detailRoute), args).then(c, [list](const QVariant&) {
        if (list)
            list->afterDetail();
    });
}

void InventoryListView::addTapped()
{
    if (c->kind.addGuarded && !DoubleTapGuard::allows())
        return;
    if (c->kind.onAdd) {
        // Replaces the default below entirely. The kind receives the view, so it can call
        // openEditor with arguments of its own.
        c->kind.onAdd(*this);
        return;
    }
    // userDetail is passed on as it stands, which may be empty.
    openEditor(QVariant::fromValue(InventoryEditorArgs {c->userDetail, c->shop}));
}

// Guards the controller's lifetime as openDetail does, but hands the result on, because
// afterEditor needs it to decide whether to reload.
void InventoryListView::openEditor(const QVariant& args)
{
    QPointer<InventoryListController> list(c);
    toolkit::Navigator::instance()
        .toNamed(QString::fromLatin1(c->kind.editorRoute), args)
        .then(c, [list](const QVariant& result) {
            if (list)
                list->afterEditor(result);
        });
}
