/*
 * Shows one pricing type's tiers and keeps their widgets in step with the controller's tier map. A
 * change of the map runs addMissingTiers, which builds a widget for each key not yet in `m_built`
 * and leaves the existing ones alone. Typing and deleting go straight to the controller with the
 * pricing type and the tier's key, and the results come back through the rows' text controllers
 * and notifications. The first row of a tier carries what the whole tier shares: its quantity
 * range, its fold state and its deleted flag.
 */
#include "modules/goodsManagement/editGoodsPricePage/views/TierPriceList.h"

#include "constant/AppColorConstant.h"
#include "modules/goodsManagement/editGoodsPricePage/controllers/EditGoodsPricePageController.h"
#include "modules/goodsManagement/editGoodsPricePage/views/PriceBoxParts.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/FocusChain.h"
#include "toolkit/FocusTools.h"
#include "toolkit/IconButton.h"
#include "toolkit/Icons.h"
#include "toolkit/Label.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Separator.h"
#include "toolkit/TextEditingController.h"
#include "toolkit/TextField.h"
#include "toolkit/Translations.h"
#include "utils/input/DoubleTapGuard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace PriceBoxParts;
using Type = EditGoodsPricePageController::PricingType;
using toolkit::scaledHeight;
using toolkit::scaledWidth;

TierPriceList::TierPriceList(EditGoodsPricePageController* controller, int type, QWidget* parent)
    : QWidget(parent), c(controller), m_type(type)
{
    const bool floating = type == Type::Floating;
    setObjectName(floating ? QStringLiteral("floatingPriceList") : QStringLiteral("ladderPriceList"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* column = nullptr;
    QWidget* box = panel(this, column);
    outer->addWidget(box);
    m_header = header(c, type, tr_(floating ? QStringLiteral("浮动价格-egpv") : QStringLiteral("阶梯价格-egpv")), box);
    column->addWidget(m_header);

    // Holds the tiers and the Add button together, so one visibility switch covers both while the
    // header outside it stays on screen and can still be chosen.
    auto* body = new QWidget(box);
    body->setObjectName(floating ? QStringLiteral("floatingBody") : QStringLiteral("ladderBody"));
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(scaledHeight(8));
    m_tiers = new QVBoxLayout;
    m_tiers->setSpacing(scaledHeight(8));
    bodyColumn->addLayout(m_tiers);
    auto* add = new toolkit::IconButton(toolkit::Icons::addCircle(AppColorConstant::brandBlue), tr_(QStringLiteral("添加")),
                                        [this] { addTier(); }, body);
    // addMissingTiers looks the button up by this name to put it last in the Tab order.
    add->setObjectName(QStringLiteral("addTier"));
    add->setIconEdge(scaledWidth(32));
    bodyColumn->addWidget(add, 0, Qt::AlignHCenter);
    column->addWidget(body);

    // addMissingTiers uses `m_header`, `m_tiers` and the button named "addTier", so the observer
    // is attached after all three exist.
    toolkit::observe(this, {c->tierMap(type)}, [this] { addMissingTiers(); });
    toolkit::observe(body, {&c->priceType}, [this, body] { body->setVisible(c->priceType() == m_type); });
}

// Depends on addNewItem changing the tier map and the map's observer building the widget before
// the call returns. Comparing the size of `m_built` shows whether that happened; if no tier was
// built, the focus stays where it is. The new tier is then taken from the end of `m_built`, which
// is sorted, so it is the one with the highest key.
void TierPriceList::addTier()
{
    const size_t before = m_built.size();
    c->addNewItem(m_type);
    if (m_built.size() == before)
        return;
    // The new tier's first entry (the quantity it starts at) takes the keyboard, its text chosen so
    // that what is typed replaces it; the page keeps it in sight as it does any focused control.
    const QList<QWidget*> stops = toolkit::tabStops(m_built.rbegin()->second);
    if (stops.isEmpty())
        return;
    // The reason matters: a QLineEdit selects its whole text when focus arrives by Tab, but not
    // with the default reason of setFocus().
    stops.first()->setFocus(Qt::TabFocusReason);
}

// Safe to run on every change of the map, since keys already in `m_built` are skipped. New widgets
// are appended to the layout, so the order on screen follows the keys only while a new key is
// higher than those already built. With tiers 0 and 1 built and key 2 added, one widget is made
// and the first two keep their text and focus.
void TierPriceList::addMissingTiers()
{
    for (const auto& [key, rows] : c->tierMap(m_type)->tiers) {
        // The widgets are built around the tier's first row, so a tier without rows is left for a
        // later run.
        if (m_built.count(key) || rows.empty())
            continue;
        QWidget* built = tier(key);
        m_built[key] = built;
        m_tiers->addWidget(built);
        PriceRow* first = rows.front().get();
        // A deleted tier is hidden through its first row's flag and stays in `m_built`, so its key
        // is not built a second time.
        toolkit::observe(built, {first}, [built, first] { built->setVisible(!first->item.flag); });
    }
    // A tier added later was made after everything under it (the Add button, the lists below):
    // Tab goes from the list's marker down its tiers in their order, then to Add.
    QList<QWidget*> order {m_header};
    // Goes by key, as std::map is sorted. Hidden tiers are listed too, which does no harm because
    // Qt passes over hidden widgets when Tab is pressed.
    for (const auto& [key, built] : m_built)
        order << built;
    order << findChild<QWidget*>(QStringLiteral("addTier"));
    toolkit::orderTabStops(order);
}

// The choice between the two shapes is made once, when the tier is built; a later change of
// hasVariants() does not reshape existing tiers.
QWidget* TierPriceList::tier(int key)
{
    QWidget* built = c->hasVariants() ? variantsTier(key) : singleTier(key);
    built->setObjectName(QStringLiteral("tier%1").arg(key));
    return built;
}

// Both bounds belong to the tier's first row, even when the tier holds several SKUs, so one
// quantity range applies to all of its prices.
QWidget* TierPriceList::quantity(int key, QWidget* parent)
{
    PriceTierMap* map = c->tierMap(m_type);
    PriceRow* first = map->first(key);
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(scaledHeight(2));
    const QString label = tr_(QStringLiteral("销售数量-egpv"));
    column->addWidget(caption(label, box));
    auto* row = new QHBoxLayout;
    row->setSpacing(scaledWidth(6));
    // Weighed goods need decimals, so they use the price format. Of the goods counted by the
    // piece, tiered pricing with several SKUs takes up to 18 digits, and the other combinations
    // take 6.
    const Input input = c->soldByWeight() ? Input::Price
        : (m_type == Type::Tiered && c->hasVariants()) ? Input::CountUnbound : Input::Count;
    auto* start = rowField(
        first, true, input, label, [this, key](const QString& t) { c->textChange(t, key, m_type); },
        [first] { return first->item.quantityError; }, box);
    start->setObjectName(QStringLiteral("tierStart"));
    // Both bounds are read as their caption, then the quantity they hold as their value: the
    // quantity in the name as well would be said twice.
    // The first tier's start is fixed: 0 for floating prices, 1 for tiered ones.
    start->setReadOnly(key == map->tiers.begin()->first);
    if (start->isReadOnly())
        start->setFocusPolicy(Qt::NoFocus);  // greyed and fixed: nothing for Tab to stop at
    row->addWidget(start, 1);
    // Only floating tiers show an end. The user cannot type in it: the field starts empty and is
    // filled through its binding to `endText`.
    if (m_type == Type::Floating) {
        auto* tilde = new toolkit::Label(QStringLiteral("~"), box);
        row->addWidget(tilde);
        auto* end = readOnlyField(QString(), label, box);
        end->setObjectName(QStringLiteral("tierEnd"));
        toolkit::bindTextField(end, &first->endText);
        row->addWidget(end, 1);
    }
    column->addLayout(row);
    return box;
}

// Whether this is the first tier is decided here, when the icon is built, and not looked at again.
// Deleting goes through the controller, and the tier disappears when its first row's flag is set
// and the row notifies.
QWidget* TierPriceList::deleteIcon(int key, QWidget* parent)
{
    auto* remove = new toolkit::IconButton(toolkit::Icons::removeCircle(AppColorConstant::brandBlue), tr_(QStringLiteral("删除")),
                                           [this, key] {
                                               if (DoubleTapGuard::allows())
                                                   c->deleteItem(m_type, key);
                                           },
                                           parent);
    remove->setObjectName(QStringLiteral("deleteTier"));
    nameByTier(remove, c->tierMap(m_type)->first(key), tr_(QStringLiteral("删除")), QString());
    remove->setIconEdge(scaledWidth(24));
    // The first tier cannot be deleted. On a one-line tier its place stays empty so the tiers
    // line up; a section of several SKUs closes without it.
    if (key == c->tierMap(m_type)->tiers.begin()->first) {
        QSizePolicy policy = remove->sizePolicy();
        policy.setRetainSizeWhenHidden(!c->hasVariants());
        remove->setSizePolicy(policy);
        remove->hide();
    }
    return remove;
}

void TierPriceList::nameByTier(QWidget* w, PriceRow* first, const QString& before, const QString& after)
{
    // Every tier's fields carry the same captions: a screen reader tells the tiers apart by the
    // quantities their lines show.
    const bool floating = m_type == Type::Floating;
    // Captures by value because it outlives this call as a slot. For a floating tier with start
    // "5" and end "9" the range reads "5 ~ 9"; with an empty end, or in the tiered list, it is
    // just "5".
    auto name = [w, first, before, after, floating] {
        QString range = first->startText.text();
        if (floating && !first->endText.text().isEmpty())
            range += QStringLiteral(" ~ ") + first->endText.text();
        w->setAccessibleName(toolkit::spokenJoin({before, tr_(QStringLiteral("销售数量-egpv")), range, after}));
    };
    name();
    // `w` is the context object, so both connections end when the widget is destroyed.
    QObject::connect(&first->startText, &toolkit::TextEditingController::changed, w, name);
    QObject::connect(&first->endText, &toolkit::TextEditingController::changed, w, name);
}

// One line per tier, with quantity and price sharing the width 3 to 2. The single SKU is row 0 of
// the tier, hence the index 0 passed to changeTierPrice and the name "tierPrice0".
QWidget* TierPriceList::singleTier(int key)
{
    PriceRow* first = c->tierMap(m_type)->first(key);
    auto* line = new QWidget(this);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(scaledWidth(12));
    row->addWidget(quantity(key, line), 3);
    auto* priceBox = new QWidget(line);
    auto* priceColumn = new QVBoxLayout(priceBox);
    priceColumn->setContentsMargins(0, 0, 0, 0);
    priceColumn->setSpacing(scaledHeight(2));
    const QString label = tr_(QStringLiteral("价格-egpv"));
    priceColumn->addWidget(caption(label, priceBox));
    auto* price = rowField(first, false, Input::Price, label, [this, key](const QString& t) { c->changeTierPrice(m_type, key, 0, t); }, {}, priceBox);
    price->setObjectName(QStringLiteral("tierPrice0"));
    nameByTier(price, first, QString(), label);
    priceColumn->addWidget(price);
    row->addWidget(priceBox, 2);
    // Aligned to the bottom so the icon sits beside the input fields and not beside the captions
    // above them.
    row->addWidget(deleteIcon(key, line), 0, Qt::AlignBottom);
    return line;
}

// Lays out the shared quantity, then the fold row with the goods name, then one line per SKU. The
// SKU lines are all created here even while folded, so unfolding only shows them and keeps
// anything already typed.
QWidget* TierPriceList::variantsTier(int key)
{
    PriceList* rows = c->tierMap(m_type)->list(key);
    PriceRow* first = rows->front().get();
    auto* section = new QWidget(this);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, scaledHeight(4));
    column->setSpacing(scaledHeight(6));
    column->addWidget(quantity(key, section));
    const QString label = tr_(QStringLiteral("价格-egpv"));
    column->addWidget(caption(label, section));
    auto* foldRow = new QHBoxLayout;
    foldRow->setSpacing(scaledWidth(8));
    const QString goodsName = c->goodsItem.name.value_or(QString());
    // The arrow unfolds this tier's SKU prices: it says which tier, and the goods it shows.
    QWidget* arrow = foldArrow(c, first, label, section);
    nameByTier(arrow, first, QString(), toolkit::spokenJoin({label, goodsName}));
    foldRow->addWidget(arrow);
    foldRow->addWidget(readOnlyField(goodsName, label, section), 1);
    column->addLayout(foldRow);

    auto* lines = new QWidget(section);
    lines->setObjectName(QStringLiteral("tierLines"));
    auto* linesColumn = new QVBoxLayout(lines);
    linesColumn->setContentsMargins(0, 0, 0, 0);
    linesColumn->setSpacing(scaledHeight(6));
    // `j` is both the row's position in the tier and the index given to changeTierPrice, so the
    // lines must keep the order of `rows`. The third SKU, for example, is named "tierPrice2" and
    // reports its edits with index 2.
    for (int j = 0; j < int(rows->size()); ++j) {
        PriceRow* row = (*rows)[size_t(j)].get();
        const QString skuName = row->item.name.value_or(QString());
        auto* line = new QHBoxLayout;
        line->setSpacing(scaledWidth(12));
        auto* name = readOnlyField(skuName, skuName, lines);
        // In the tiered list a SKU's name shows its row's quantity marker (the first SKU's
        // together with the tier's start).
        if (m_type == Type::Tiered)
            followMarker(name, row, [row] { return row->item.quantityError; });
        auto* price = rowField(
            row, false, Input::Price, toolkit::spokenJoin({skuName, label}),
            [this, key, j](const QString& t) { c->changeTierPrice(m_type, key, j, t); }, {}, lines);
        price->setObjectName(QStringLiteral("tierPrice%1").arg(j));
        // Takes `first` and not `row`, because the quantity shown for the tier is held by the
        // first row.
        nameByTier(price, first, skuName, label);
        line->addWidget(name, 1);
        line->addWidget(price, 1);
        linesColumn->addLayout(line);
    }
    column->addWidget(lines);
    // Observes the same row as the arrow: a tap flips `expanded` in the controller, the row
    // notifies, and the icon and the lines change together.
    toolkit::observe(lines, {first}, [lines, first] { lines->setVisible(first->item.expanded); });
    column->addWidget(deleteIcon(key, section), 0, Qt::AlignTrailing);
    column->addWidget(new toolkit::Separator(Qt::Horizontal, section));
    return section;
}
