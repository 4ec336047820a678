/*
 * Builds the form for one modifier group and keeps it tied to the controller, which holds the
 * values. The constructor hands the frame a save callback and form() as the builder of the body;
 * form() lays out the switch, the name, the option rows and, when editing, the delete button.
 * Changes in the widgets are written straight into the controller, while two of its signals come
 * back to move the keyboard focus. The option rows are discarded and rebuilt whenever `optionRows`
 * changes, and a row's position in the layout has to equal its index in `optionList`.
 */
#include "modules/goodsManagement/ingredient/editIngredientPage/views/EditIngredientPageView.h"

#include "constant/FontStyleConstant.h"
#include "modules/goodsManagement/CatalogueEditorFrame.h"
#include "modules/goodsManagement/CatalogueFieldCaption.h"
#include "modules/goodsManagement/CatalogueLayout.h"
#include "modules/goodsManagement/ingredient/editIngredientPage/controllers/EditIngredientPageController.h"
#include "toolkit/IconButton.h"
#include "toolkit/InputHold.h"
#include "toolkit/Label.h"
#include "toolkit/LayoutTools.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Switch.h"
#include "toolkit/TextField.h"
#include "toolkit/Translations.h"
#include "utils/input/InputFormatters.h"
#include "utils/input/RefusedEntry.h"
#include "widget/AppImage.h"
#include "widget/LayoutDirectionText.h"
#include "widget/PageEscape.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using toolkit::scaledHeight;
using toolkit::scaledWidth;

namespace {

// The grey set here is only a default: the caller for the sale switch replaces the style sheet
// with a darker one, which loses nothing because the colour is all the sheet holds.
QLabel* ingredientCaption(const QString& text, QWidget* parent)
{
    auto* label = new toolkit::Label(text, parent);
    label->setWordWrap(true);
    label->setFont(FontStyleConstant::font(500, toolkit::scaledFontSize(14)));
    label->setStyleSheet(QStringLiteral("color:#666666;"));
    return label;
}

// Fills the field before the caller connects `changed`, so the text an option is opened with is
// not reported to the controller as something the user typed.
toolkit::TextField* field(const QString& label, const QString& text, QWidget* parent)
{
    auto* edit = new toolkit::TextField(parent);
    edit->setLabel(label);
    edit->setFont(FontStyleConstant::fontStylew400_16());
    alignToLayoutStart(edit);
    edit->setTextFromCode(text);
    // The cursor goes behind the existing text, so typing continues it instead of being inserted
    // in front.
    edit->setCursorPosition(int(edit->text().size()));
    return edit;
}

// A caption over its field, the caption naming the field for the keyboard (Alt+letter).
QWidget* labelled(const QString& label, toolkit::TextField* edit, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(scaledHeight(4));
    auto* title = ingredientCaption(label, box);
    title->setBuddy(edit);
    column->addWidget(title);
    // The group name's field arrives without a parent and an option's field with its row as
    // parent; from here on the box owns either one and deletes it with itself.
    edit->setParent(box);
    column->addWidget(edit);
    CatalogueFieldCaption::showWhileFilled(title, edit);
    return box;
}

QIcon ingredientImage(const char* path, int edge)
{
    return QIcon(AppImage::pixmap(QString::fromLatin1(path), QSize(edge, edge), 2.0));
}

}  // namespace

EditIngredientPageView::EditIngredientPageView(QWidget* parent) : QWidget(parent)
{
    // The controller has to be registered before the view is constructed: form() and the callbacks
    // use this pointer without a null check.
    c = toolkit::find<EditIngredientPageController>();
    setObjectName(QStringLiteral("editIngredientPage"));
    const bool portrait = CatalogueLayout::windowIsPortrait();
    // Orientation picks only the wording of the title and the save button here; the form learns
    // its width from the frame. The save callback asks RefusedEntry first and reaches the
    // controller only if no hold is reported, so a field that refused part of its typing can stop
    // the save before anything is sent.
    CatalogueEditorFrame::build(this, {QStringLiteral("editIngredient"), tr_(portrait ? QStringLiteral("配料1") : QStringLiteral("配料2")),
                                       tr_(portrait ? QStringLiteral("确定31") : QStringLiteral("确定32")), QStringLiteral("saveIngredient"),
                                       [this] {
                                           if (!RefusedEntry::holdsSave(this))
                                               c->save();
                                       },
                                       [this](int width) { return form(width); }});
}

bool EditIngredientPageView::runBack()
{
    return PageEscape::keepingEntries(this, c->hasUnsavedEntries());
}

// A positive width pins the panel, so 600 gives a form exactly 600 pixels wide; zero or less
// leaves the width to the surrounding layout. The panel is returned without a parent, so the
// caller has to place it in a widget that takes ownership.
QWidget* EditIngredientPageView::form(int width)
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("editIngredientForm"));
    panel->setAttribute(Qt::WA_StyledBackground);
    // The id selector limits the white background to the panel itself; a bare `background` rule
    // would be inherited by the fields and buttons inside it.
    panel->setStyleSheet(QStringLiteral("#editIngredientForm{background:white;}"));
    if (width > 0)
        panel->setFixedWidth(width);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(scaledWidth(20), scaledHeight(16), scaledWidth(20), scaledHeight(20));
    column->setSpacing(scaledHeight(16));

    auto* available = new QWidget(panel);
    auto* availableRow = new QHBoxLayout(available);
    availableRow->setContentsMargins(0, 0, 0, 0);
    auto* availableLabel = ingredientCaption(tr_(QStringLiteral("当前店铺可售1")), available);
    availableLabel->setStyleSheet(QStringLiteral("color:#333333;"));
    availableRow->addWidget(availableLabel, 1);
    auto* toggle = new toolkit::Switch(availableLabel->text(), available);
    toggle->setObjectName(QStringLiteral("ingredientAvailable"));
    // Switch and value are bound in both directions without a loop, because setChecked() emits
    // nothing when the state is unchanged. Switching off by hand emits toggled(false), which
    // stores false; the observer then calls setChecked(false) on a switch that is already off, and
    // it ends there.
    toolkit::observe(toggle, {&c->isAvailable}, [this, toggle] { toggle->setChecked(c->isAvailable()); });
    connect(toggle, &QAbstractButton::toggled, this, [this](bool on) { c->isAvailable = on; });
    availableRow->addWidget(toggle);
    column->addWidget(available);

    auto* name = new toolkit::TextField;
    name->setObjectName(QStringLiteral("ingredientName"));
    name->setLabel(tr_(QStringLiteral("配料组名称")));
    name->setMaxLength(EditIngredientPageController::maxNameLength);
    name->setFont(FontStyleConstant::fontStylew400_16());
    toolkit::bindTextField(name, &c->nameController);
    column->addWidget(labelled(tr_(QStringLiteral("配料组名称")), name, panel));
    alignToLayoutStart(name);

    m_options = new QWidget(panel);
    m_options->setObjectName(QStringLiteral("ingredientOptions"));
    m_optionsLayout = new QVBoxLayout(m_options);
    m_optionsLayout->setContentsMargins(0, 0, 0, 0);
    m_optionsLayout->setSpacing(scaledHeight(12));
    column->addWidget(m_options);
    // Watches the row counter and not the option texts: a rebuild on each keystroke would delete
    // the field being typed in, together with its cursor and focus.
    toolkit::observe(m_options, {&c->optionRows}, [this] { createBuildList(); });
    // Only an option the user adds takes the keyboard focus, ready to be typed; a group that
    // opens with its options puts the focus nowhere.
    connect(c, &EditIngredientPageController::optionAdded, m_options, [this] {
        // The new option's row is already built when the signal arrives, so it is the last item:
        // going from two options to three gives a count of 3 and takes item 2. An empty layout
        // leaves the focus alone.
        const int count = m_optionsLayout->count();
        QWidget* last = count > 0 ? m_optionsLayout->itemAt(count - 1)->widget() : nullptr;
        if (auto* name = last ? last->findChild<toolkit::TextField*>(QStringLiteral("optionName")) : nullptr)
            name->setFocus(Qt::OtherFocusReason);
    });
    // A refused option's field is described by the refusal until it is edited, and takes the
    // keyboard, so the user types the missing entry straight away.
    connect(c, &EditIngredientPageController::optionRefused, m_options, [this](int row, bool price, const QString& reason) {
        // The controller's row number works as a layout index because createBuildList() adds
        // exactly one widget per option, in order. A row outside the layout is ignored.
        QLayoutItem* item = row >= 0 && row < m_optionsLayout->count() ? m_optionsLayout->itemAt(row) : nullptr;
        QWidget* optionRow = item ? item->widget() : nullptr;
        auto* edit = optionRow ? optionRow->findChild<toolkit::TextField*>(price ? QStringLiteral("optionPrice") : QStringLiteral("optionName")) : nullptr;
        if (!edit)
            return;
        // The reason is set first, so it is already in place when the field receives the focus.
        edit->setRefusal(reason);
        edit->setFocus(Qt::OtherFocusReason);
    });

    // Decided once, while the form is being built; a form for a new group has nothing to delete
    // and gets no button.
    if (c->isEditing())
        CatalogueEditorFrame::addDeleteButton(column, tr_(QStringLiteral("删除4")), QStringLiteral("deleteIngredient"), [this] { c->askDelete(); });
    // Takes up the spare height, so a short form stays at the top instead of being spread over the
    // window.
    column->addStretch(1);
    // Nothing typed or picked while a save or a delete runs: the answer confirms what was sent.
    toolkit::holdInputWhile(panel, c->isBusy);
    return panel;
}

// Empties the layout before filling it, otherwise old rows would shift the positions that the
// focus handlers in form() use as option indexes. Only the final row is told that it is the last:
// with three options that is row 2. Without options there is no row, and so no add icon either.
void EditIngredientPageView::createBuildList()
{
    toolkit::clearLayout(m_optionsLayout);
    const int count = int(c->optionList.size());
    for (int row = 0; row < count; ++row)
        m_optionsLayout->addWidget(itemWidget(row, row == count - 1));
}

// `row` must be a valid index into `optionList`, as it is not checked here. The callbacks keep
// that number for the life of the widget, which holds because adding or removing an option
// rebuilds the rows with new numbers.
QWidget* EditIngredientPageView::itemWidget(int row, bool last)
{
    // This reference is for reading during the build only. The callbacks capture the row number
    // instead, since adding to or removing from the vector can move its elements and leave a kept
    // reference dangling.
    const Json& option = c->optionList[size_t(row)];
    auto* item = new QWidget(m_options);
    item->setObjectName(QStringLiteral("optionRow"));
    auto* column = new QVBoxLayout(item);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(scaledHeight(8));
    auto* line = new QHBoxLayout;
    line->setSpacing(scaledWidth(12));

    auto* name = field(tr_(QStringLiteral("名称2")), JsonUtil::displayText(option.value("name", Json())), item);
    name->setObjectName(QStringLiteral("optionName"));
    name->setMaxLength(EditIngredientPageController::maxNameLength);
    connect(name, &toolkit::TextField::changed, this, [this, row](const QString& text) { c->setOptionName(row, text); });
    line->addWidget(labelled(tr_(QStringLiteral("名称2")), name, item), 3);

    auto* price = field(tr_(QStringLiteral("价格9")), EditIngredientPageController::priceText(option.value("price", Json())), item);
    price->setObjectName(QStringLiteral("optionPrice"));
    // This is only a hint for on-screen keyboards; a hardware keyboard can still send letters, so
    // the formatters below do the actual filtering.
    price->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // At most 6 digits before the point and 2 after it; then no blanks.
    price->setFormatters({std::make_shared<PrecisionLimitFormatter>(2, 8, QStringLiteral("[^0-9.]")),
                          std::make_shared<CustomizedTextInputFormatter>(QStringLiteral("^[^\\s]+"))});
    connect(price, &toolkit::TextField::changed, this, [this, row](const QString& text) { c->setOptionPrice(row, text); });
    line->addWidget(labelled(tr_(QStringLiteral("价格9")), price, item), 2);
    // A field built anew takes over the mark of the one it replaces.
    for (const bool isPrice : {false, true}) {
        toolkit::TextField* edit = isPrice ? price : name;
        // The mark is restored before the signal is connected, so restoring it does not write back
        // to the controller. Later changes do: a refusal stores its reason, and a lifted one
        // stores an empty text, which counts as no refusal.
        if (const QString reason = c->optionTypingRefused(row, isPrice); !reason.isEmpty())
            edit->markTypingRefused(reason);
        connect(edit, &toolkit::TextField::typingRefusedChanged, this, [this, row, isPrice](bool refused, const QString& reason) {
            c->setOptionTypingRefused(row, isPrice, refused ? reason : QString());
        });
    }

    const int edge = scaledWidth(28);
    // The label counts options from one, so row 0 is announced with the number 1, and each delete
    // icon can be told apart without seeing its position.
    auto* remove = new toolkit::IconButton(ingredientImage("./images/3.0x/good_reduce3x.png", edge),
                                           tr_(QStringLiteral("删除4")) + QLatin1Char(' ') + tr_(QStringLiteral("名称2")) + QLatin1Char(' ') + QString::number(row + 1),
                                           [this, row] { c->removeOption(row); }, item);
    remove->setObjectName(QStringLiteral("optionDelete"));
    line->addWidget(remove, 0, Qt::AlignBottom);
    column->addLayout(line);

    // The add icon belongs to the last row's widget, so each rebuild removes it along with the old
    // rows and creates it again under the new last one.
    if (last) {
        auto* add = new toolkit::IconButton(ingredientImage("./images/3.0x/good_add3x.png", edge), tr_(QStringLiteral("添加1")),
                                            [this] { c->addOption(); }, item);
        add->setObjectName(QStringLiteral("optionAdd"));
        column->addWidget(add, 0, Qt::AlignLeading);
    }
    return item;
}
