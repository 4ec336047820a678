/*
 * Lays out the goods picker page in the constructor and then keeps it in step with the controller,
 * which owns all the data. Taps and typed text go to the controller; its Rx values come back
 * through observers that switch the head between menu and search, refill the type menu and pick
 * the page to show. Row widgets are made blank by goodsRow and filled by one bind function, which
 * both the list and the tick signal use. Nothing chosen leaves the screen until confirm passes the
 * controller's result to the navigator.
 */
#include "modules/inventoryPage/kit/GoodsPickerView.h"

#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "modules/inventoryPage/kit/GoodsLabel.h"
#include "modules/inventoryPage/kit/GoodsPickerController.h"
#include "platform/VelmoraFormFactor.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/DropDown.h"
#include "toolkit/IconButton.h"
#include "toolkit/Label.h"
#include "toolkit/ListContainer.h"
#include "toolkit/Navigator.h"
#include "toolkit/PageFrame.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextField.h"
#include "toolkit/Translations.h"
#include "utils/input/DoubleTapGuard.h"
#include "utils/input/InputFormatters.h"
#include "widget/AppButtons.h"
#include "widget/AppImage.h"
#include "widget/EmptyInbox.h"
#include "widget/LayoutDirectionText.h"
#include "widget/LoadRetryIcon.h"
#include "widget/LoadingSpinner.h"
#include "widget/MenuSearchHead.h"
#include "widget/SearchIconCell.h"
#include "widget/SingleLineElidedLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

using toolkit::scaledHeight;
using toolkit::scaledWidth;

namespace {

// Colours of the stock figure: orange for a row that is live or held, grey for an inert one, whose
// name turns grey too.
const char* const orange = VELMORA_ACCENT_ORANGE_CSS;
const char* const grey = "#B0B0B0";

QPixmap picture(const char* asset, int edge)
{
    return AppImage::pixmap(QString::fromLatin1(asset), QSize(edge, edge), 2.0);
}

// A goods row: tick, the label (the SKU part smaller and grey) and the stock at the end.
QWidget* goodsRow()
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("pickerRow"));
    row->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the white ground and the bottom line on the row itself; a bare
    // declaration would also apply to the labels inside it.
    row->setStyleSheet(QStringLiteral("#pickerRow{background:white;border-bottom:1px solid #EEEEEE;}"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(scaledWidth(16), scaledHeight(12), scaledWidth(16), scaledHeight(12));
    h->setSpacing(scaledWidth(10));
    auto* tick = new toolkit::Label(row);
    // The bind step finds the row's parts by these object names and uses the result unchecked, so
    // a name or widget class changed here must be changed there as well.
    tick->setObjectName(QStringLiteral("pickerTick"));
    tick->setFixedSize(scaledWidth(22), scaledWidth(22));
    toolkit::setDecorative(tick);  // the row's checked state says it
    auto* name = new SingleLineElidedLabel(QString(), row);
    name->setObjectName(QStringLiteral("pickerName"));
    name->setFont(FontStyleConstant::fontStylew400_14());
    auto* sku = new toolkit::Label(row);
    sku->setObjectName(QStringLiteral("pickerSku"));
    sku->setFont(FontStyleConstant::fontStylew400_12());
    sku->setStyleSheet(QStringLiteral("color:#999999;"));
    sku->setWordWrap(true);
    alignToLayoutStart(sku);  // next to the name in Arabic too, though its text is Latin
    auto* stock = new toolkit::Label(row);
    stock->setObjectName(QStringLiteral("pickerStock"));
    stock->setFont(FontStyleConstant::fontStylew500_14());
    // The row's name reads the label and the stock in plain text (the SKU part is drawn with
    // break points between its letters), so its parts are not read again one by one.
    for (QWidget* part : std::initializer_list<QWidget*> {name, sku, stock})
        toolkit::setDecorative(part);
    h->addWidget(tick, 0, Qt::AlignVCenter);
    // The name takes the width it needs (cut when there is too little); the SKU part follows it
    // with no gap, as the one label it is.
    name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* label = new QHBoxLayout;
    label->setSpacing(0);
    label->addWidget(name, 0, Qt::AlignVCenter);
    label->addWidget(sku, 1, Qt::AlignVCenter);
    // The label part alone stretches, so it takes the spare width and pushes the stock to the
    // row's end.
    h->addLayout(label, 1);
    h->addWidget(stock, 0, Qt::AlignVCenter);
    return row;
}

}  // namespace

// The view keeps a bare pointer to the controller and its callbacks read through it at any time,
// so the controller has to outlive the view.
GoodsPickerView::GoodsPickerView(GoodsPickerController* controller, QWidget* parent) : QWidget(parent), c(controller)
{
    const GoodsPickerKind& kind = c->kind;
    // Chosen again on every build: the root rebuilds its pages whenever the window is resized.
    c->wideLayout = VelmoraFormFactor::isWideLayout();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new toolkit::PageFrame(this);
    frame->setTitle(tr_(QString::fromUtf8(kind.titleKey)));
    frame->titleLabel()->setFont(FontStyleConstant::fontStylew600_18());
    auto* save = AppButtons::titleAction(tr_(QString::fromUtf8(kind.confirmKey)), QStringLiteral("pickerConfirm"));
    connect(save, &QPushButton::clicked, this, [this] { confirm(); });
    frame->addAction(save);
    layout->addWidget(frame);

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pickerPage"));
    page->setAttribute(Qt::WA_StyledBackground);
    page->setStyleSheet(QStringLiteral("#pickerPage{background:white;}"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // True when a tap may go on. For a kind without guardedTaps the first test settles it and the
    // shared guard is not asked, so such taps don't count towards it.
    const auto guarded = [this] { return !c->kind.guardedTaps || DoubleTapGuard::allows(); };
    m_head = new MenuSearchHead(
        tr_(QString::fromUtf8(kind.searchHintKey)),
        [this, guarded] {
            if (guarded())
                c->isSearch = true;
        },
        [this, guarded] {
            // Asked once for the whole close action: a refused tap leaves both the typed text and
            // the search mode as they were.
            if (!guarded())
                return;
            c->searchController.clear();
            c->isSearch = false;
        },
        page);
    m_types = m_head->menu();
    m_types->setObjectName(QStringLiteral("pickerTypes"));
    m_types->setLabel(tr_(QString::fromUtf8(kind.allKey)));
    // The grey text before the types arrive stays "All"; a screen reader hears what the menu
    // sorts by, and the chosen type as its value.
    m_types->setAccessibleName(tr_(QStringLiteral("分类")));
    // The value is the type's name, not its id, because refreshTypes uses the name as both value
    // and text of an item.
    connect(m_types, &toolkit::DropDown::changed, this, [this](const QVariant& value) { c->chooseType(value.toString()); });
    m_head->searchCell()->setObjectName(QStringLiteral("pickerSearchCell"));
    m_head->closeButton()->setObjectName(QStringLiteral("pickerSearchClose"));
    m_search = m_head->field();
    m_search->setObjectName(QStringLiteral("pickerSearch"));
    // Ties the field to the controller's own text object, so the text lives outside the view and
    // clearing searchController above also empties the field.
    toolkit::bindTextField(m_search, &c->searchController);
    column->addWidget(m_head);

    m_body = new QStackedWidget(page);
    auto* loading = new QWidget;
    (new QVBoxLayout(loading))->addWidget(new LoadingSpinner(loading), 0, Qt::AlignCenter);
    auto* failed = new QWidget;
    (new QVBoxLayout(failed))->addWidget(new LoadRetryIcon([this] { c->retryLoad(); }, failed), 0, Qt::AlignCenter);
    m_rows = new toolkit::ListContainer;
    m_rows->setObjectName(QStringLiteral("pickerRows"));
    m_rows->setAccessibleName(tr_(QString::fromUtf8(kind.titleKey)));
    m_rows->setProperty("wideLayout", c->wideLayout);
    m_rows->setEmptyWidget(new EmptyInbox(AppColorConstant::brandBlue));
    // The rows come from a list the controller has already loaded in full, so there is no further
    // page to ask for at the end.
    m_rows->setLoadWhenPulledPastTheEnd(false);
    toolkit::ListContainer::RowDelegate rows;
    rows.create = [](int) {
        QWidget* w = goodsRow();
        // Ticked rows, and rows the document already holds, read as checked.
        toolkit::AccessibleRole role;
        role.role = QAccessible::ListItem;
        // Read from the widget's property at the moment of asking, so binding the widget to
        // another row only has to update the property.
        role.checked = [w] { return std::optional<bool>(w->property("readsChecked").toBool()); };
        toolkit::setAccessibleRole(w, std::move(role));
        return w;
    };
    // Fills a row widget from scratch, setting each part in every case, since a widget may have
    // shown another line before. It is copied into the tick handler below, so both ways of drawing
    // a row stay the same.
    const auto bindRow = [this](QWidget* w, int row) {
        // Also turns away a negative row: tickedRow starts at -1, which as size_t is larger than
        // any list size.
        if (size_t(row) >= c->shownGoods.size())
            return;
        const PurchaseGoodModel& line = c->shownGoods[size_t(row)];
        // Hides the picker's own kind inside this function; the picker's settings are therefore
        // read through c->kind here.
        const auto kind = c->rowKind(row);
        const bool held = kind == GoodsPickerController::RowKind::Held;
        // A line without a SKU id can't be looked up in the selection and so shows as not ticked.
        const bool ticked = line.goodsSkuId && c->selectFlag(*line.goodsSkuId);
        // Held is tested first: a line the document already holds keeps its own icon even if it is
        // in the working selection too.
        const char* tickAsset = held ? "images/icon_already_select.png"
                                     : (ticked ? "images/icon_select_refund.png" : "images/icon_no_select_refund.png");
        w->findChild<QLabel*>(QStringLiteral("pickerTick"))->setPixmap(picture(tickAsset, scaledWidth(22)));
        const bool inert = kind == GoodsPickerController::RowKind::Inert;
        auto* name = w->findChild<SingleLineElidedLabel*>(QStringLiteral("pickerName"));
        const bool apart = c->kind.skuSetApart;
        // With the SKU set apart the name label carries the goods name alone; otherwise it carries
        // the whole label text. A held line shows just its goods name in both cases, and the SKU
        // label below is emptied to match.
        name->setFullText(held || apart ? line.goodsName.value_or(QString()) : GoodsLabel::text(line, c->kind.rowLabel));
        name->setStyleSheet(QStringLiteral("color:%1;").arg(inert ? grey : "#333333"));
        w->findChild<QLabel*>(QStringLiteral("pickerSku"))
            ->setText(held || !apart ? QString() : TextProcessing::breakingWord(GoodsLabel::skuPart(line, c->kind.rowLabel)));
        auto* stock = w->findChild<QLabel*>(QStringLiteral("pickerStock"));
        stock->setText(c->stockText(row));
        stock->setStyleSheet(QStringLiteral("color:%1;").arg(inert ? grey : orange));
        // Built from the line again instead of from the two labels, so the spoken text is the same
        // whether or not the SKU part is set apart.
        const QString label = held ? GoodsLabel::text(line, GoodsLabel::Mode::NameOnly) : GoodsLabel::text(line, c->kind.rowLabel);
        w->setAccessibleName(toolkit::spokenJoin({label, stock->text()}));
        w->setProperty("ticked", ticked);
        // The old state must be read before the next line overwrites it. Only a difference is
        // reported, so redrawing a row with an unchanged tick stays silent; on a new widget the
        // unset property reads as false.
        const bool wasChecked = w->property("readsChecked").toBool();
        w->setProperty("readsChecked", ticked || held);
        if (wasChecked != (ticked || held))
            toolkit::reportCheckedChanged(w);
    };
    rows.bind = bindRow;
    m_rows->setDelegate(rows);
    // A tick is heard on the row it changed, the keyboard staying there.
    connect(&c->tickedRow, &RxNotifier::changed, this, [this, bindRow] {
        // A row without a widget at the moment needs nothing here: when it is bound later it reads
        // the selection itself.
        if (QWidget* w = m_rows->rowWidget(c->tickedRow()))
            bindRow(w, c->tickedRow());
    });
    connect(m_rows, &toolkit::ListContainer::rowActivated, this, [this](int row) { c->toggle(row); });
    // The order of these three calls fixes the page numbers refreshBody uses: 0 loading, 1 failed,
    // 2 rows.
    m_body->addWidget(loading);
    m_body->addWidget(failed);
    m_body->addWidget(m_rows);
    column->addWidget(m_body, 1);
    frame->setBody(page);

    toolkit::observe(this, {&c->isSearch}, [this] {
        m_head->setSearching(c->isSearch());
    });
    // rowsVersion is watched beside the two flags because choosing a type or searching changes the
    // shown rows while isLoaded stays true.
    toolkit::observe(this, {&c->isLoaded, &c->loadFailed, &c->rowsVersion}, [this] {
        refreshTypes();
        refreshBody();
    });
}

void GoodsPickerView::refreshTypes()
{
    std::vector<toolkit::DropDownItem> items;
    for (const auto& [name, id] : c->typeMap)
        items.push_back({name, name});
    // The items go in before the value, so that the chosen name already has its entry in the menu.
    m_types->setItems(items);
    m_types->setValue(c->selectedType());
}

void GoodsPickerView::refreshBody()
{
    // Loaded wins over failed, and with neither flag set the spinner shows. An empty result still
    // counts as loaded: it gives 0 rows on page 2, not the retry icon.
    if (c->isLoaded()) {
        m_body->setCurrentIndex(2);
        m_rows->setRowCount(int(c->shownGoods.size()));
    } else {
        m_body->setCurrentIndex(c->loadFailed() ? 1 : 0);
    }
}

void GoodsPickerView::confirm()
{
    // The guard is asked here and not in the button's handler, so any other caller of confirm
    // passes it too. A refused tap leaves the page open with the selection intact.
    if (c->kind.guardedTaps && !DoubleTapGuard::allows())
        return;
    toolkit::Navigator::instance().back(QVariant::fromValue(c->result()));
}
