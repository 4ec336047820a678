/*
 * Builds the transfer editor's own parts and hands them to the shared editor view as callbacks:
 * the shops and date block, the heading over the lines, each line's stock, the total row and the
 * send button. The parts work on one AllocateAddController, and texts that change are set inside
 * toolkit::observe bodies listing the controller fields they follow. Input goes back through
 * chooseArea, chooseShop, chooseDate and allocateAdd. The date picker and the send finish later,
 * so their continuations hold the controller through a QPointer and check it first.
 */
#include "modules/inventoryPage/allocatePage/allocateAdd/AllocateAddView.h"

#include "constant/FontStyleConstant.h"
#include "modules/inventoryPage/allocatePage/allocateAdd/AllocateAddController.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/DropDown.h"
#include "toolkit/Label.h"
#include "toolkit/Navigator.h"
#include "toolkit/OutlinedButton.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextButton.h"
#include "toolkit/Translations.h"
#include "utils/input/RefusedEntry.h"
#include "widget/DashedUnderline.h"
#include "widget/DatePickerDialog.h"
#include "widget/LayoutDirectionText.h"
#include "widget/SingleLineElidedLabel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using toolkit::scaledHeight;
using toolkit::scaledWidth;

namespace {

// The key is UTF-8 source text such as "区域", so it is decoded with fromUtf8; reading it as Latin-1
// would garble it and the translation lookup would miss.
QLabel* allocateCaption(const char* key, QWidget* parent)
{
    auto* label = new toolkit::Label(tr_(QString::fromUtf8(key)), parent);
    label->setFont(FontStyleConstant::fontStylew400_12());
    label->setStyleSheet(QStringLiteral("color:#999999;"));
    alignToLayoutStart(label);
    return label;
}

// Made without a parent: the addWidget call that places it in a box's layout gives it one.
QWidget* dashes()
{
    auto* line = new DashedUnderline(4, 3);
    line->setFixedHeight(1);
    return line;
}

// Marked decorative because a plain rule has nothing for a screen reader to say.
QFrame* allocateRule(QWidget* parent)
{
    auto* line = new QFrame(parent);
    toolkit::setDecorative(line);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:#E5E5E5;"));
    return line;
}

// A caption over its value.
QWidget* captioned(const char* key, QWidget* value, QWidget* parent)
{
    // The box ends up owning both widgets: the caption is created in it, and addWidget moves the
    // value into it. Callers can therefore pass a value that has no parent yet.
    auto* box = new QWidget(parent);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(scaledHeight(4));
    v->addWidget(allocateCaption(key, box));
    v->addWidget(value);
    return box;
}

// Here name is a plain ASCII object name, hence fromLatin1, while the text is shop data shown
// without translation. The label has no parent until captioned() places it.
SingleLineElidedLabel* valueLabel(const QString& text, const char* name)
{
    auto* label = new SingleLineElidedLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(FontStyleConstant::fontStylew500_14());
    return label;
}

// The shops block (source, then the destination menus) and the date.
QWidget* shopsAndDate(AllocateAddController* c)
{
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("allocateShops"));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(scaledHeight(10));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(scaledWidth(16));
    grid->setVerticalSpacing(scaledHeight(10));
    // Equal stretch on both columns splits the spare width evenly, so the destination menus sit
    // under the source values whatever the length of the names.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // The source area and shop are read once, while the block is built. They are outside the
    // observer below, so a later change to shopDetail or startStore shows only when the block is
    // built again.
    grid->addWidget(captioned("区域", valueLabel(JsonUtil::string(c->shopDetail, "setAreaName"), "allocateSourceArea"), block), 0, 0);
    grid->addWidget(captioned("源门店1", valueLabel(JsonUtil::string(c->startStore, "name"), "allocateSourceShop"), block), 0, 1);

    auto* areas = new toolkit::DropDown(block);
    areas->setObjectName(QStringLiteral("allocateAreaMenu"));
    auto* shops = new toolkit::DropDown(block);
    shops->setObjectName(QStringLiteral("allocateShopMenu"));
    grid->addWidget(captioned("区域", areas, block), 1, 0);
    grid->addWidget(captioned("目标门店", shops, block), 1, 1);
    column->addLayout(grid);
    // The menus carry ids as QVariant. toLongLong turns a value it cannot convert into 0, the same
    // number the observer below treats as no choice.
    QObject::connect(areas, &toolkit::DropDown::changed, c, [c](const QVariant& id) { c->chooseArea(id.toLongLong()); });
    QObject::connect(shops, &toolkit::DropDown::changed, c, [c](const QVariant& id) { c->chooseShop(id.toLongLong()); });
    // A change of either field refills both menus. The entries are set before the value, so the
    // chosen id is applied to the list it belongs to and not to the previous one.
    toolkit::observe(areas, {&c->isLoaded, &c->menusVersion}, [c, areas, shops] {
        std::vector<toolkit::DropDownItem> areaItems;
        for (const auto& area : c->areaList)
            areaItems.push_back({area.id, area.name});
        areas->setItems(areaItems);
        // The grey text is the prompt or the chosen name; a screen reader hears the caption
        // over the menu, with the chosen entry as its value.
        areas->setLabel(c->endAreaName());
        areas->setAccessibleName(tr_(QStringLiteral("区域")));
        // An id of 0 means nothing is chosen yet and becomes an invalid QVariant, so it is not
        // taken for an entry: endAreaId 7 gives QVariant(7), 0 gives QVariant(). The shop menu
        // follows the same rule.
        areas->setValue(c->endAreaId ? QVariant(c->endAreaId) : QVariant());
        std::vector<toolkit::DropDownItem> shopItems;
        for (const auto& shop : c->storeMenuList)
            shopItems.push_back({shop.id, shop.name});
        shops->setItems(shopItems);
        shops->setLabel(c->endStoreName());
        shops->setAccessibleName(tr_(QStringLiteral("目标门店")));
        shops->setValue(c->endStoreId ? QVariant(c->endStoreId) : QVariant());
    });

    column->addWidget(allocateRule(block));
    // Created with no text; the dateLabel observer supplies the prompt or the day.
    auto* date = new toolkit::TextButton(QString(), block);
    date->setObjectName(QStringLiteral("allocateDate"));
    date->setFont(FontStyleConstant::fontStylew400_14());
    date->setStyleSheet(QStringLiteral("text-align:left;color:#333333;"));
    QObject::connect(date, &QPushButton::clicked, c, [c] { AllocateAddView::pickDate(c); });
    // Shown without a caption, read with the one the transfer's date has elsewhere; the prompt
    // or the picked day is its value.
    toolkit::AccessibleRole role;
    role.role = QAccessible::Button;
    // The value is a function, not a copied string, so it gives the controller's date label as it
    // stands when asked.
    role.value = [c] { return c->dateLabel(); };
    toolkit::setAccessibleRole(date, std::move(role));
    toolkit::observe(date, {&c->dateLabel}, [c, date] {
        date->setText(c->dateLabel());
        date->setAccessibleName(tr_(QStringLiteral("日期3")));  // the text set above took it
        // Reported last, once the text and the name are both in place, so that a screen reader
        // reacting to it finds the finished button.
        toolkit::reportValueChanged(date);
    });
    column->addWidget(date);
    column->addWidget(allocateRule(block));
    return block;
}

QWidget* linesHeader()
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("allocateLinesHeader"));
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, scaledHeight(6), 0, 0);
    v->setSpacing(scaledHeight(6));
    auto* h = new QHBoxLayout;
    auto* item = new toolkit::Label(tr_(QStringLiteral("商品7")), box);
    auto* quantity = new toolkit::Label(tr_(QStringLiteral("数量4")), box);
    for (QLabel* l : {item, quantity})
        l->setFont(FontStyleConstant::fontStylew500_14());
    // The goods title takes the whole stretch, which pushes the quantity title to the far end of
    // the row.
    h->addWidget(item, 1);
    h->addWidget(quantity);
    v->addLayout(h);
    v->addWidget(dashes());
    return box;
}

// The line's stock at the source and the destination, then the dashed separator.
QWidget* lineStock(AllocateAddController* c, size_t index)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("allocateLineStock"));
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, scaledHeight(6));
    v->setSpacing(scaledHeight(6));
    auto* h = new QHBoxLayout;
    h->setSpacing(scaledWidth(24));
    auto* source = new SingleLineElidedLabel(QString(), box);
    source->setObjectName(QStringLiteral("allocateSourceStock"));
    auto* destination = new SingleLineElidedLabel(QString(), box);
    destination->setObjectName(QStringLiteral("allocateDestinationStock"));
    for (QLabel* l : {static_cast<QLabel*>(source), static_cast<QLabel*>(destination)}) {
        l->setFont(FontStyleConstant::fontStylew400_12());
        l->setStyleSheet(QStringLiteral("color:#888888;"));
    }
    h->addWidget(source, 1);
    h->addWidget(destination, 1);
    v->addLayout(h);
    v->addWidget(dashes());
    // The SKU id is looked up once and the observer keeps the id, not the index, so lines added or
    // removed later cannot make this row show another line's stock. An index past the end, such as
    // 3 with three lines, gives no id instead of reading outside the vector.
    const auto skuId = index < c->selectGoods.size() ? c->selectGoods[index].goodsSkuId : std::nullopt;
    // Both figures are read again whenever stockVersion changes; the flag passed to stockText
    // picks the source (true) or the destination (false). Without a SKU id the shop caption and
    // colon stay, with nothing after them.
    toolkit::observe(box, {&c->stockVersion}, [c, skuId, source, destination] {
        const QString colon = QStringLiteral("：");
        source->setFullText(tr_(QStringLiteral("源门店1")) + colon + (skuId ? c->stockText(*skuId, true) : QString()));
        destination->setFullText(tr_(QStringLiteral("目标门店1")) + colon + (skuId ? c->stockText(*skuId, false) : QString()));
    });
    return box;
}

QWidget* totalRow(AllocateAddController* c)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("allocateTotalRow"));
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, scaledHeight(6), 0, 0);
    v->setSpacing(scaledHeight(6));
    auto* h = new QHBoxLayout;
    auto* label = new toolkit::Label(tr_(QStringLiteral("总额2")) + QStringLiteral("："), box);
    label->setFont(FontStyleConstant::fontStylew500_14());
    auto* total = new toolkit::Label(box);
    total->setObjectName(QStringLiteral("allocateTotal"));
    total->setFont(FontStyleConstant::fontStylew500_14());
    h->addWidget(label, 1);
    h->addWidget(total);
    v->addLayout(h);
    v->addWidget(dashes());
    // The controller supplies the finished text, so no sum or rounding is done here; only the
    // figure is observed, as the caption beside it is fixed.
    toolkit::observe(total, {&c->totalNum}, [c, total] { total->setText(c->totalNum()); });
    return box;
}

// Gives a null pointer while the transfer has no lines, so the caller must accept getting no
// button. The test is made on each call, not observed: adding the first line brings up the button
// only when underAdd is called again.
QWidget* sendAndReceiveButton(AllocateAddController* c)
{
    if (c->selectGoods.empty())
        return nullptr;
    auto* button = new toolkit::OutlinedButton(tr_(QStringLiteral("发送并接收")));
    button->setObjectName(QStringLiteral("allocateSendAndReceive"));
    QObject::connect(button, &QPushButton::clicked, c, [c, button] { AllocateAddView::sendAndReceive(c, button); });
    return button;
}

InventoryEditorParts partsOf(AllocateAddController* c)
{
    // The lambdas capture the raw controller, and loaded and failed point at its fields, so the
    // controller must live as long as the editor uses these parts. The parent offered to header
    // and footer is ignored; those widgets are returned without one.
    InventoryEditorParts parts;
    parts.header = [c](QWidget*) { return shopsAndDate(c); };
    parts.footer = [c](QWidget*) { return totalRow(c); };
    parts.loaded = &c->isLoaded;
    parts.failed = &c->loadFailed;
    parts.retry = [c] { c->retryLoad(); };
    parts.linesHeader = [] { return linesHeader(); };
    parts.lineDetail = [c](size_t i) { return lineStock(c, i); };
    parts.underAdd = [c] { return sendAndReceiveButton(c); };
    parts.memoCounter = false;
    return parts;
}

}  // namespace

// Takes the controller from the registry, which must be able to supply it by then, and passes it
// to the other constructor.
AllocateAddView::AllocateAddView(QWidget* parent) : AllocateAddView(toolkit::find<AllocateAddController>(), parent) {}

AllocateAddView::AllocateAddView(AllocateAddController* controller, QWidget* parent)
    : InventoryEditorView(controller, parent, partsOf(controller))
{
}

void AllocateAddView::pickDate(AllocateAddController* editor)
{
    DatePickerOptions options;
    options.first = AllocateAddController::firstDay();
    options.last = AllocateAddController::lastDay();
    options.initial = editor->pickerStart();
    QPointer<AllocateAddController> guard(editor);
    // Runs when the picker closes. An empty answer fails the first validity check, and a valid
    // variant that holds no date fails the second, because toDate() then gives an invalid QDate.
    // Either way the editor keeps its date.
    DatePickerDialog::show(options).then(editor, [guard](const QVariant& day) {
        if (guard && day.isValid() && day.toDate().isValid())
            guard->chooseDate(day.toDate());
    });
}

void AllocateAddView::sendAndReceive(AllocateAddController* editor, QWidget* button)
{
    // Like Save: a quantity that kept less than was typed is corrected before anything is sent.
    QWidget* page = button;
    // Climbs from the button to the editor page around it, so the check for refused entries covers
    // the page's fields and not just the button. With no such page above it, page ends as null and
    // the check is skipped.
    while (page && !qobject_cast<InventoryEditorView*>(page))
        page = page->parentWidget();
    if (page && RefusedEntry::holdsSave(page))
        return;
    QPointer<AllocateAddController> guard(editor);
    // A send that was not saved leaves the editor open with its entries. After a saved one, the
    // route closed is the one this controller belongs to, and resultText is handed over as its
    // result.
    editor->allocateAdd(2).then(editor, [guard](bool saved) {
        if (saved && guard)
            toolkit::Navigator::instance().closeRoute(guard->routeInstance(), QString::fromLatin1(AllocateAddController::pageKind.resultText));
    });
}
