/*
 * Builds the goods editing form out of the controller's state and sends the user's changes back to
 * it. The observer on the controller's revision clears the column and makes the sections again;
 * each section reads the controller while it is being built, and after that its fields, switches
 * and choices write back through bindings or callbacks. Callbacks for variants and links carry a
 * list index, which holds for the lists as they were when the section was built, so a change in
 * their order or length needs a new revision. When a save is refused, the controller's signals
 * lead back here to the field or button that takes the focus.
 */
#include "modules/goodsManagement/editGoodsPage/views/EditGoodsForm.h"

#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "modules/goodsManagement/CatalogueFieldCaption.h"
#include "modules/goodsManagement/editGoodsPage/controllers/EditGoodsPageController.h"
#include "platform/CameraCapture.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/DropDown.h"
#include "toolkit/FocusTools.h"
#include "toolkit/FocusRingFrame.h"
#include "toolkit/Label.h"
#include "toolkit/LayoutTools.h"
#include "toolkit/LengthLimitingFormatter.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Switch.h"
#include "toolkit/TextField.h"
#include "toolkit/Translations.h"
#include "utils/input/DoubleTapGuard.h"
#include "utils/input/FieldText.h"
#include "utils/input/InputFormatters.h"
#include "widget/AppButtons.h"
#include "widget/AppImage.h"
#include "widget/ColorSwatchGrid.h"
#include "widget/LayoutDirectionText.h"
#include "widget/NetworkImage.h"
#include "widget/RadioRow.h"
#include "widget/tfDiaLog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using toolkit::scaledHeight;
using toolkit::scaledWidth;

namespace {

const QColor kBlue = AppColorConstant::brandBlue;

// The size is unscaled: the font scaling happens here, so callers pass the plain design number,
// such as 12 for a field's title or 16 for a section's heading.
QLabel* goodsFormCaption(const QString& text, QWidget* parent, int weight = 500, int size = 14)
{
    auto* label = new toolkit::Label(text, parent);
    label->setWordWrap(true);
    label->setFont(FontStyleConstant::font(weight, toolkit::scaledFontSize(size)));
    // A Latin caption ("SKU", a variant's name) keeps to the mirrored edge in Arabic.
    alignToLayoutStart(label);
    return label;
}

// Returns the white box and hands its layout out through the reference, so a caller declares an
// empty pointer, calls this, then adds widgets made with the box as parent. The style rule is tied
// to the object name, which keeps the white background from spreading to the children. A box that
// is renamed afterwards no longer matches the rule and needs its own style sheet, as variants()
// does.
QWidget* section(QWidget* parent, QVBoxLayout*& layout)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("editSection"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#editSection{background:white;}"));
    layout = new QVBoxLayout(box);
    layout->setContentsMargins(scaledWidth(16), scaledHeight(12), scaledWidth(16), scaledHeight(12));
    layout->setSpacing(scaledHeight(10));
    return box;
}

// A caption with a switch at its end; the switch is named after the caption.
QWidget* switchRow(const QString& text, const QString& detail, bool on, std::function<void(bool)> changed, QWidget* parent)
{
    // The switch is a child of the returned row, so a caller that needs the switch itself, to name
    // it for instance, looks it up with findChild.
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(goodsFormCaption(text, row, 500, 15));
    // A null detail means no second line, which is what callers ask for by passing QString(). A
    // string that is empty but not null would still add a line.
    if (!detail.isNull()) {
        auto* line = goodsFormCaption(detail, row, 400, 13);
        line->setObjectName(QStringLiteral("linkDetail"));
        line->setStyleSheet(QStringLiteral("color:#7A7A7A;"));
        texts->addWidget(line);
    }
    layout->addLayout(texts, 1);
    auto* toggle = new toolkit::Switch(text, row);
    toggle->setChecked(on);
    // Connected after the first setChecked, so building the row does not report the loaded state
    // as a change by the user.
    QObject::connect(toggle, &QAbstractButton::toggled, row, std::move(changed));
    layout->addWidget(toggle);
    return row;
}

// Two round choices of one value.
QWidget* choice(const QString& heading, const QString& first, const QString& second, int current, std::function<void(int)> chosen,
                QWidget* parent, const char* name)
{
    // The group is a child of this box, which is how tickChoice finds it again from the box alone.
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(goodsFormCaption(heading, box));
    auto* row = new QHBoxLayout;
    auto* group = new QButtonGroup(box);
    // The same number, 1 or 2, serves as the button's id in the group, as the value handed to the
    // callback and as the end of the object name: with the name "unit" the rows are unit1 and
    // unit2.
    int value = 1;
    for (const QString& label : {first, second}) {
        auto* radio = new RadioRow(label, box);
        radio->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(value));
        radio->setAccent(kBlue);
        radio->setFont(FontStyleConstant::font(400, toolkit::scaledFontSize(14)));
        // A current value other than 1 or 2 leaves both rows unticked.
        radio->setChecked(current == value);
        group->addButton(radio, value);
        row->addWidget(radio, 1);
        ++value;
    }
    // Runs after the loop because it needs the complete group with its tick already set.
    RadioRow::tabToTicked(group);
    // idClicked comes from clicks and not from setChecked, so tickChoice can move the tick without
    // calling the callback again.
    QObject::connect(group, &QButtonGroup::idClicked, box, std::move(chosen));
    layout->addLayout(row);
    return box;
}

// Ticks the choice of `value` in a box made by `choice`, where the value changed or a tap on the
// other choice was not taken.
void tickChoice(QWidget* box, int value)
{
    // A box without a group, or a value that no row has, changes nothing: the present tick stays.
    auto* group = box->findChild<QButtonGroup*>();
    if (!group || !group->button(value))
        return;
    // A QButtonGroup is exclusive unless told otherwise, so ticking this row also unticks the
    // other one.
    group->button(value)->setChecked(true);
    // Tab comes back to the choice at its ticked row, unless the keyboard is in it now (the
    // arrows move it with the tick).
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !box->isAncestorOf(focused))
        RadioRow::tabToTicked(group);
}

}  // namespace

// A formWidth of zero or less leaves the width to the layout around the form. The constructor adds
// no sections itself; they all come from rebuild().
EditGoodsForm::EditGoodsForm(EditGoodsPageController* controller, int formWidth, QWidget* parent) : QWidget(parent), c(controller)
{
    setObjectName(QStringLiteral("editGoodsForm"));
    if (formWidth > 0)
        setFixedWidth(formWidth);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(scaledHeight(10));
    // Editing a row or a link in place does not raise the revision, so typing does not replace the
    // field under the caret.
    toolkit::observe(this, {&c->revision}, [this] { rebuild(); });
    // A variant's entry the save refused is described by the refusal until it is edited, and
    // takes the keyboard, so the user types it straight away.
    connect(c, &EditGoodsPageController::variantRefused, this, [this](int row, const QString& key, const QString& reason) {
        // The name has to match the one variants() gives its fields: the key "price" of row 0 is
        // looked up as variant_price_0. Where no such field is on the form, the signal has no
        // effect.
        auto* edit = findChild<toolkit::TextField*>(QStringLiteral("variant_%1_%2").arg(key).arg(row));
        if (!edit)
            return;
        // The reason is set before the focus moves, so the description is already in place when
        // the field receives the keyboard.
        edit->setRefusal(reason);
        edit->setFocus(Qt::OtherFocusReason);
    });
}

// Makes a title with one text field below it and returns the box around both; callers fetch the
// field with findChild to name and fill it. The kind picks the input filters: 2 is a number and
// uses the precision filter with maxLength in place of the plain length limit, 1 and 3 put a
// pattern ahead of the length limit, and 0 has the length limit alone.
QWidget* EditGoodsForm::field(const QString& label, int kind, int maxLength, bool editable, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(scaledHeight(2));
    auto* title = goodsFormCaption(label, box, 400, 12);
    title->setStyleSheet(QStringLiteral("color:#7A7A7A;"));
    layout->addWidget(title);
    auto* edit = new toolkit::TextField(box);
    edit->setLabel(label);
    edit->setFont(FontStyleConstant::font(400, toolkit::scaledFontSize(15)));
    // A figure this screen does not change (a price or stock kept elsewhere) is read-only, not
    // disabled: Tab still stops on it, with the ring of every field, so a keyboard user can read
    // and copy it, and a screen reader hears it as read-only rather than as an entry to type in.
    edit->setReadOnly(!editable);
    alignToLayoutStart(edit);
    toolkit::FormatterList filters;
    // The pattern allows blanks inside the text but not at its ends. In "12 34 " it matches "12
    // 34", because the lookbehind makes the greedy part give back the last blank; text that starts
    // with a blank does not match at all.
    if (kind == 1)
        filters.push_back(std::make_shared<CustomizedTextInputFormatter>(QStringLiteral("^(?![ ]).*(?<![ ])")));
    // Stricter than kind 1: the match ends at the first white space of any sort, so "AB 12" gives
    // "AB", and a leading blank gives no match.
    if (kind == 3)
        filters.push_back(std::make_shared<CustomizedTextInputFormatter>(QStringLiteral("^[^\\s]+")));
    // A number reads what is typed or pasted whole: a blank typed inside it is dropped instead of
    // cutting the number there, and blanks around a paste are dropped.
    if (kind == 2)
        filters.push_back(std::make_shared<PrecisionLimitFormatter>(2, maxLength, QStringLiteral("[^0-9.]")));
    else
        filters.push_back(std::make_shared<toolkit::LengthLimitingFormatter>(maxLength));
    edit->setFormatters(filters);
    if (!editable)
        edit->setStyleSheet(QStringLiteral("color:#7A7A7A;"));
    layout->addWidget(edit);
    CatalogueFieldCaption::showWhileFilled(title, edit);
    return box;
}

// Makes the whole form again in the order it is read. The numbers 0, 1 and 2 passed to links()
// choose the list it shows, so heading and number have to stay paired.
void EditGoodsForm::rebuild()
{
    toolkit::clearLayout(m_column);
    m_column->addWidget(general());
    if (c->isEditing() && c->hasVariants())
        m_column->addWidget(variants());
    m_column->addWidget(links(tr_(QStringLiteral("配料")), 0));
    m_column->addWidget(links(tr_(QStringLiteral("税费")), 1));
    m_column->addWidget(links(tr_(QStringLiteral("折扣")), 2));
    m_column->addWidget(representation());
    m_column->addStretch(1);
}

// Holds what belongs to the goods as a whole. Single goods also get their price, cost, codes,
// warning level, sale switch and stock here; for goods with variants these differ by SKU, so they
// are left out and variants() shows them.
QWidget* EditGoodsForm::general()
{
    QVBoxLayout* layout = nullptr;
    QWidget* box = section(this, layout);
    const bool single = !c->hasVariants();
    // Makes a field and ties it to one of the controller's text controllers, so no change handler
    // is needed here. The lambda captures the box but not the form, which works only while field()
    // is a static member.
    auto bound = [box](const QString& label, int kind, int max, bool editable, toolkit::TextEditingController* text, const char* name) {
        QWidget* f = field(label, kind, max, editable, box);
        auto* edit = f->findChild<toolkit::TextField*>();
        edit->setObjectName(QString::fromLatin1(name));
        toolkit::bindTextField(edit, text);
        return f;
    };
    layout->addWidget(bound(tr_(QStringLiteral("名称1")), 0, 100, true, &c->nameController, "goodsName"));

    layout->addWidget(goodsFormCaption(tr_(QStringLiteral("分类1")), box));
    auto* category = new toolkit::DropDown(box);
    category->setObjectName(QStringLiteral("goodsCategory"));
    category->setLabel(tr_(QStringLiteral("分类1")));
    category->setFont(FontStyleConstant::font(400, toolkit::scaledFontSize(15)));
    // A category whose id is missing or is not a number gets the value 0, which is also the
    // controller's starting goodsTypeId.
    std::vector<toolkit::DropDownItem> items;
    for (const Json& e : c->typeList)
        items.push_back({QVariant::fromValue(e.value("id", Json(0)).is_number() ? e["id"].get<long long>() : 0LL), JsonUtil::displayText(e.value("name", Json()))});
    category->setItems(items);
    // The id is widened to long long to have the same type as the items' values. It is set before
    // the handler below is connected, so showing the loaded category does not write it back.
    category->setValue(QVariant::fromValue(static_cast<long long>(c->goodsTypeId())));
    QObject::connect(category, &toolkit::DropDown::changed, box, [this](const QVariant& v) { c->goodsTypeId = int(v.toLongLong()); });
    layout->addWidget(category);

    // 1 stands for selling by quantity and 2 for selling by weight.
    layout->addWidget(choice(tr_(QStringLiteral("单位")), tr_(QStringLiteral("数量13")), tr_(QStringLiteral("重量")), c->unit(),
                             [this](int id) { c->unit = id; }, box, "unit"));
    if (single) {
        layout->addWidget(bound(tr_(QStringLiteral("价格7")), 2, 9, c->priceEditable(), &c->priceController, "goodsPrice"));
        layout->addWidget(bound(tr_(QStringLiteral("成本")), 2, 9, c->costEditable(), &c->costController, "goodsCost"));
        layout->addWidget(bound(QStringLiteral("SKU"), 3, 40, true, &c->skuController, "goodsSku"));
        layout->addWidget(bound(tr_(QStringLiteral("条形码")), 1, 20, true, &c->barCodeController, "goodsBarCode"));
    }
    layout->addWidget(bound(tr_(QStringLiteral("描述")), 0, 100, true, &c->memoController, "goodsMemo"));
    if (single) {
        layout->addWidget(bound(tr_(QStringLiteral("库存警戒值")), 2, 8, true, &c->minNumController, "goodsMinNum"));
        // Goes through the controller's setSingleForSale instead of assigning isSall here, unlike
        // the stock switch below, which sets its value directly.
        layout->addWidget(switchRow(tr_(QStringLiteral("当前店铺可售")), QString(), c->isSall(), [this](bool on) { c->setSingleForSale(on); }, box));
    }
    layout->addWidget(switchRow(tr_(QStringLiteral("库存追踪")), QString(), c->isStock(), [this](bool on) { c->isStock = on; }, box));
    if (single)
        layout->addWidget(bound(tr_(QStringLiteral("库存值")), 2, 8, false, &c->stockNumController, "goodsStock"));
    return box;
}

// Makes one block for each SKU row, in the order of skuRows. The fields are not bound to text
// controllers: they copy the row's texts once, and later edits go back through setRowText with the
// row's index and the entry's key.
QWidget* EditGoodsForm::variants()
{
    QVBoxLayout* layout = nullptr;
    QWidget* box = section(this, layout);
    // The new name takes the box out of reach of the rule that section() set, so the white
    // background has to be given again under this name.
    box->setObjectName(QStringLiteral("variantsSection"));
    box->setStyleSheet(QStringLiteral("#variantsSection{background:white;}"));
    layout->addWidget(goodsFormCaption(tr_(QStringLiteral("变体")), box, 600, 16));
    for (int i = 0; i < int(c->skuRows.size()); ++i) {
        const GoodsSkuRow& row = c->skuRows[size_t(i)];
        auto* block = new QWidget(box);
        block->setObjectName(QStringLiteral("variantBlock"));
        auto* column = new QVBoxLayout(block);
        column->setContentsMargins(0, scaledHeight(6), 0, scaledHeight(6));
        column->addWidget(goodsFormCaption(row.name, block, 600, 15));
        struct Part {
            const char* key;
            QString label;
            int kind;
            int max;
            bool editable;
            QString text;
        };
        // Kinds and lengths match those of the single goods' fields in general(); a limit changed
        // in one place has to be changed in the other as well. The key is used twice, in the
        // field's object name and as the entry that setRowText writes, so it must be one the
        // controller knows.
        const Part parts[] = {{"price", tr_(QStringLiteral("价格7")), 2, 9, c->priceEditable(), row.price},
                              {"cost", tr_(QStringLiteral("成本")), 2, 9, c->costEditable(), row.cost},
                              {"sku", QStringLiteral("SKU"), 3, 40, true, row.sku},
                              {"bar_code", tr_(QStringLiteral("条形码")), 1, 20, true, row.barCode},
                              {"min_num", tr_(QStringLiteral("库存警戒值")), 2, 8, true, row.minNum},
                              {"stock_num", tr_(QStringLiteral("库存值")), 2, 8, false, row.stockNum}};
        for (const Part& p : parts) {
            QWidget* f = field(p.label, p.kind, p.max, p.editable, block);
            auto* edit = f->findChild<toolkit::TextField*>();
            edit->setObjectName(QStringLiteral("variant_%1_%2").arg(QLatin1String(p.key)).arg(i));
            // Every variant has the same fields under its own caption: a screen reader names each
            // with its variant, so the "Price" of one is not taken for another's.
            if (!row.name.isEmpty())
                edit->setAccessibleName(toolkit::spokenJoin({row.name, p.label}));
            // The text goes in before the change handler is connected, so filling the field does
            // not call setRowText.
            FieldText::setWithCaretAtEnd(edit, p.text);
            const QString key = QString::fromLatin1(p.key);
            // The block is the connection's context: once a rebuild destroys the block, the
            // handler with its old index goes too.
            QObject::connect(edit, &toolkit::TextField::changed, block, [this, i, key](const QString& t) { c->setRowText(i, key, t); });
            column->addWidget(f);
        }
        // Just the value 1 counts as for sale; any other number shows the switch off.
        QWidget* forSale = switchRow(tr_(QStringLiteral("当前店铺可售")), QString(), row.isChecked == 1,
                                     [this, i](bool on) { c->setRowChecked(i, on); }, block);
        auto* toggle = forSale->findChild<toolkit::Switch*>();
        toggle->setObjectName(QStringLiteral("variant_for_sale_%1").arg(i));
        if (!row.name.isEmpty())
            toggle->setAccessibleName(toolkit::spokenJoin({row.name, tr_(QStringLiteral("当前店铺可售"))}));
        column->addWidget(forSale);
        layout->addWidget(block);
    }
    return box;
}

// Shows one switch row for each entry of the chosen list: 0 for the modifier groups, 1 for the
// taxes, 2 for the discounts. An empty list leaves the heading alone in its section.
QWidget* EditGoodsForm::links(const QString& heading, int which)
{
    QVBoxLayout* layout = nullptr;
    QWidget* box = section(this, layout);
    layout->addWidget(goodsFormCaption(heading, box, 600, 16));
    // The reference names a member of the controller, not a local copy, so the switch callbacks
    // may keep using it after this function has returned, for as long as the controller lives.
    Json& list = which == 0 ? c->batchingList : which == 1 ? c->taxList : c->discountList;
    for (int i = 0; i < int(list.size()); ++i) {
        const Json& e = list[size_t(i)];
        QString detail;
        // A group without detailName, or with an empty one, shows "Unknown", so its second line is
        // not left blank.
        if (which == 0) {
            const QString options = e.contains("detailName") ? JsonUtil::displayText(e["detailName"]) : QString();
            detail = options.isEmpty() ? QStringLiteral("Unknown") : options;
        } else if (which == 1) {
            detail = JsonUtil::displayText(e.value("taxRate", Json())) + QLatin1Char('%');
        } else {
            // Type 1 is a percentage and any other type, or none, is shown as the bare figure: a
            // rate displayed as 10 reads "10%" with type 1 and "10" with type 2.
            detail = JsonUtil::displayText(e.value("rate", Json()));
            if (e.value("type", Json()) == Json(1))
                detail += QLatin1Char('%');
        }
        // The comparison is with the JSON number 1. A missing isChecked is read as null and shows
        // the switch off, and so would the value true or the text "1".
        QWidget* row = switchRow(JsonUtil::displayText(e.value("name", Json())), detail, e.value("isChecked", Json()) == Json(1),
                                 [this, &list, i](bool on) { c->setLinkChecked(list, i, on); }, box);
        // The first number is the list and the second the position in it, so the first tax is
        // link1_0.
        row->setObjectName(QStringLiteral("link%1_%2").arg(which).arg(i));
        layout->addWidget(row);
    }
    return box;
}

// Lets the user choose between a colour and a picture as the goods' display. Both parts exist from
// the start, and the observer at the end decides which is visible; existing goods also get the
// delete button below them.
QWidget* EditGoodsForm::representation()
{
    QVBoxLayout* layout = nullptr;
    QWidget* box = section(this, layout);
    // Only what lies under the choice follows it: the choice itself stays, so the keyboard stays
    // on the row an arrow ticked while the colours or the picture come up under it.
    QWidget* shows = choice(tr_(QStringLiteral("展示")), tr_(QStringLiteral("颜色和形状")), tr_(QStringLiteral("图片")), c->showType(),
                            [this](int id) {
                                // The click has already ticked the tapped row by the time this
                                // runs. When the guard turns the tap down, the value stays as it
                                // was, so refresh() is needed to wake the observer below, which
                                // puts the tick back on the stored choice.
                                if (DoubleTapGuard::allows())
                                    c->showType = id;
                                else
                                    c->showType.refresh();
                            },
                            box, "showType");
    layout->addWidget(shows);
    // Both parts are made here, in the order they show, so Tab goes down the section as it is
    // seen whichever of them shows.
    QWidget* colours = colourPart(box);
    layout->addWidget(colours);
    QWidget* picture = picturePart(box);
    layout->addWidget(picture);
    if (c->isEditing()) {
        auto* remove = AppButtons::outlined(tr_(QStringLiteral("删除2")), box);
        remove->setObjectName(QStringLiteral("deleteGoods"));
        QObject::connect(remove, &QAbstractButton::clicked, box, [this] {
            if (DoubleTapGuard::allows())
                askDelete();
        });
        layout->addWidget(remove);
    }
    // The captured widgets all lie in the same box, so a rebuild removes them together with this
    // observer. The camera check must come after the visibility is set, and it uses isVisibleTo
    // because isVisible would be false as long as the form itself is not on screen.
    toolkit::observe(colours, {&c->showType}, [this, shows, colours, picture] {
        tickChoice(shows, c->showType());
        // Exactly one part shows: the colours for 1, the picture for every other value.
        colours->setVisible(c->showType() == 1);
        picture->setVisible(c->showType() != 1);
        // Without a camera its choice is shown, dimmed, and takes no click. Asked only once the
        // picture shows: asking opens the camera library.
        if (picture->isVisibleTo(picture->parentWidget()))
            picture->findChild<QPushButton*>(QStringLiteral("takePhoto"))->setEnabled(CameraCapture::available());
    });
    return box;
}

QWidget* EditGoodsForm::colourPart(QWidget* box)
{
    auto* grid = new ColorSwatchGrid(4, scaledWidth(56), box);
    grid->setObjectName(QStringLiteral("colorGrid"));
    // Set before the connection, so the stored colour is shown without being reported as a new
    // choice.
    grid->setCurrentIndex(c->colorIndex());
    QObject::connect(grid, &ColorSwatchGrid::chosen, box, [this](int index) { c->colorIndex = index; });
    return grid;
}

// Puts the picture beside its two buttons. The object names matter to other code: representation()
// finds the camera button as takePhoto to enable or dim it.
QWidget* EditGoodsForm::picturePart(QWidget* box)
{
    auto* pictureRow = new QWidget(box);
    auto* row = new QHBoxLayout(pictureRow);
    row->setContentsMargins(0, 0, 0, 0);
    auto* picture = new NetworkImage(pictureRow);
    picture->setObjectName(QStringLiteral("goodsPicture"));
    // Both sides use the width scale, which keeps the frame square on screens whose width and
    // height scale differently.
    picture->setFixedSize(scaledWidth(120), scaledWidth(120));
    picture->setBackground(QColor(0xFFEEEEEE));
    picture->setFit(NetworkImage::Fit::Contain);
    // A new picture shows in place: the buttons beside it, the one just used among them, stay.
    toolkit::observe(picture, {&c->picUrl}, [this, picture] { picture->setSource(c->picUrl()); });
    row->addWidget(picture);
    auto* buttons = new QVBoxLayout;
    struct Button {
        const char* icon;
        const char* key;
        bool camera;
        const char* name;
    };
    for (const Button& b : {Button {"images/icon_picture.png", "选图片", false, "pickPicture"},
                            Button {"images/icon_camera.png", "拍摄照片1", true, "takePhoto"}}) {
        auto* button = new QPushButton(QIcon(AppImage::pixmap(QString::fromLatin1(b.icon), QSize(scaledWidth(22), scaledWidth(22)), 2.0)),
                                       tr_(QString::fromUtf8(b.key)), pictureRow);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setFlat(true);
        button->setFont(FontStyleConstant::font(400, toolkit::scaledFontSize(14)));
        button->setStyleSheet(QStringLiteral("QPushButton{color:" VELMORA_BRAND_BLUE_CSS ";text-align:left;padding:6px;border:none;}"
                                             "QPushButton:disabled{color:rgba(0,0,0,0.38);}"));
        toolkit::ringKeyboardFocus(button);
        toolkit::clickOnReturn(button);
        // Copied because b refers to an element of a temporary list that is gone when the loop
        // ends, long before a click comes.
        const bool camera = b.camera;
        QObject::connect(button, &QPushButton::clicked, box, [this, camera] {
            if (DoubleTapGuard::allows())
                c->takePic(camera);
        });
        buttons->addWidget(button);
        // The rest of the loop body is for the pickPicture button alone, so a refused save moves
        // the focus to one button and not to both in turn.
        if (camera)
            continue;
        // Saving the picture display without a picture stops at this button: it takes the
        // keyboard and is described by the reason until a picture comes or the display changes.
        QObject::connect(c, &EditGoodsPageController::pictureRefused, button, [button](const QString& reason) {
            button->setAccessibleDescription(reason);
            button->setFocus(Qt::OtherFocusReason);
        });
        toolkit::observe(button, {&c->picUrl, &c->showType}, [button] { button->setAccessibleDescription(QString()); });
    }
    buttons->addStretch(1);
    row->addLayout(buttons, 1);
    return pictureRow;
}

// Asks before anything is deleted: the controller's deleteGoods runs from the confirm callback,
// and the cancel callback is empty.
void EditGoodsForm::askDelete()
{
    // The dialog is not made a child of the form, so the controller may be gone by the time the
    // user answers. The QPointer is then null and confirming does nothing.
    QPointer<EditGoodsPageController> controller(c);
    auto* dialog = new tfDiaLog([controller] {
        if (controller)
            controller->deleteGoods();
    }, [] {}, tr_(QStringLiteral("您确定要删除商品？")), 1,
                                tr_(QStringLiteral("删除商品")), tr_(QStringLiteral("删除5")));
    tfDiaLogOptions options;
    options.destructive = true;
    // Esc takes the question back, as Cancel does; a tap outside still does not.
    options.backCloses = true;
    // The options are handed over before the dialog is shown, so they already apply when it opens.
    dialog->setOptions(options);
    tfDiaLog::show(dialog);
}
