#include "modules/inventoryPage/supplierPage/form/SupplierFormView.h"

#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "modules/inventoryPage/supplierPage/form/SupplierFormController.h"
#include "modules/inventoryPage/supplierPage/supplierAdd/SupplierAddController.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/DropDown.h"
#include "toolkit/FocusTools.h"
#include "toolkit/InputHold.h"
#include "toolkit/Label.h"
#include "toolkit/LengthLimitingFormatter.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextField.h"
#include "toolkit/Translations.h"
#include "utils/input/InputFormatters.h"
#include "widget/AppImage.h"
#include "widget/LayoutDirectionText.h"

#include <algorithm>
#include <vector>

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using toolkit::scaledHeight;
using toolkit::scaledWidth;

namespace {

// The 25-unit icon of a row, or a 35-unit empty space when the row has none.
QWidget* rowIcon(const char* icon)
{
    auto* label = new toolkit::Label;
    if (icon) {
        const int edge = scaledWidth(25);
        label->setPixmap(AppImage::pixmap(QString::fromLatin1(icon), QSize(edge, edge), 2.0));
        label->setFixedSize(edge + scaledWidth(10), edge);
    } else {
        label->setFixedSize(scaledWidth(35), scaledWidth(25));
    }
    toolkit::setDecorative(label);  // the field beside it carries the name
    return label;
}

// A text field under its label (the floating label of the row).
QWidget* labelledField(const QString& label, toolkit::TextEditingController* controller, int longest, bool digits,
                       const QString& objectName)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* caption = new toolkit::Label(label);
    caption->setFont(FontStyleConstant::fontStylew400_12());
    caption->setStyleSheet(QStringLiteral("color:#7A7A7A;"));
    caption->setWordWrap(true);
    column->addWidget(caption);
    auto* field = new toolkit::TextField;
    field->setObjectName(objectName);
    field->setLabel(label);
    field->setPlaceholderText(QString());  // the label above the field says it
    field->setFont(FontStyleConstant::fontStylew400_16());
    if (digits) {
        field->setInputMethodHints(Qt::ImhDigitsOnly);
        field->setFormatters({std::make_shared<toolkit::AllowFilter>(QStringLiteral("[0-9]")),
                              std::make_shared<toolkit::LengthLimitingFormatter>(longest)});
    } else {
        field->setFormatters({std::make_shared<RegexFormatter>(), std::make_shared<toolkit::LengthLimitingFormatter>(longest)});
    }
    field->setMinimumHeight(scaledHeight(36));
    field->setStyleSheet(QStringLiteral("QLineEdit{border:none;border-bottom:1px solid #D9D9D9;background:transparent;color:#333333;}"
                                        "QLineEdit:focus{border-bottom:2px solid " VELMORA_BRAND_BLUE_CSS ";}"));
    toolkit::bindTextField(field, controller);
    alignToLayoutStart(field);
    caption->setBuddy(field);
    column->addWidget(field);
    return box;
}

// The dialling-code entry as its box shows it. The code is what the box is for (several
// countries share "+1"): the box's shortening may cut the name before it, never the code, which
// follows the cut name whole and keeps its "+" before its digits in a right-to-left line.
QString shownAreaCode(const QString& entry)
{
    const qsizetype open = entry.lastIndexOf(QLatin1Char('('));
    if (open <= 0 || !entry.endsWith(QLatin1Char(')')))
        return SupplierAddController::clipString(entry);
    const QString name = entry.left(open);
    const QString code = entry.mid(open + 1, entry.size() - open - 2);
    const QString ellipsis = QStringLiteral("···");
    QString shownName = SupplierAddController::clipString(entry);
    if (shownName == entry)
        shownName = name;
    else if (shownName.chopped(ellipsis.size()).size() >= name.size())
        shownName = name;  // the cut fell inside the code: the name is whole
    return shownName + QLatin1Char('(') + dialCodesInLine(code) + QLatin1Char(')');
}

// The menu's entries as its open list shows them: each code reads "+1" in a right-to-left list
// too. The values stay the entries as the form keeps them.
std::vector<toolkit::DropDownItem> shownAreaCodeItems(const std::vector<toolkit::DropDownItem>& entries)
{
    std::vector<toolkit::DropDownItem> shown;
    shown.reserve(entries.size());
    for (const toolkit::DropDownItem& entry : entries)
        shown.push_back({entry.value, dialCodesInLine(entry.label)});
    return shown;
}

}  // namespace

SupplierFormView::SupplierFormView(SupplierFormController* controller, QWidget* parent) : QWidget(parent), c(controller)
{
    setObjectName(QStringLiteral("supplierForm"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(scaledHeight(14));
    column->addWidget(getEditText("供应商3", "images/3.0x/icon_member_person3x.png", &c->nameController, 60, false));
    column->addWidget(getEditText("经理", "images/icon_inventory_detail_manager.png", &c->contactController, 50, false));
    column->addWidget(getPhone());
    column->addWidget(getEditText("网址", "images/icon_inventory_detail_website.png", &c->webSiteController, 60, false));
    column->addWidget(getEditText("地址1", nullptr, &c->streetController, 20, false));
    column->addWidget(getEditText("城市", nullptr, &c->cityController, 20, false));
    column->addWidget(getEditText("邮编", nullptr, &c->postCodeController, 7, true));
    column->addWidget(getEditText("州", nullptr, &c->provinceController, 20, false));
    column->addWidget(getNationButton());
    column->addWidget(getEditText("备注17", "images/3.0x/icon_member_momo3x.png", &c->memoController, 60, false));
    // While a save or a delete runs the form takes no input, as its buttons take no tap: the
    // answer confirms what was sent, and a change typed meanwhile would show as saved when the
    // page closes on that answer, while the service never had it.
    toolkit::holdInputWhile(this, c->isBusy);
}

QWidget* SupplierFormView::getEditText(const char* labelKey, const char* icon, toolkit::TextEditingController* field, int longest, bool digits)
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    line->addWidget(rowIcon(icon), 0, Qt::AlignBottom);
    const QString key = QString::fromUtf8(labelKey);
    line->addWidget(labelledField(tr_(key), field, longest, digits,
                                  QStringLiteral("supplierField_") + key),
                    1);
    return row;
}

QWidget* SupplierFormView::getPhone()
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(scaledWidth(6));
    line->addWidget(getPrePhone(), 0, Qt::AlignBottom);
    line->addWidget(labelledField(tr_(QStringLiteral("电话1")), &c->telephoneController, 15, true,
                                  QStringLiteral("supplierField_电话1")),
                    1);
    return row;
}

QWidget* SupplierFormView::getPrePhone()
{
    auto* box = new QWidget;
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    line->addWidget(rowIcon("images/3.0x/icon_member_phone3x.png"), 0, Qt::AlignBottom);
    auto* menu = new toolkit::DropDown;
    menu->setObjectName(QStringLiteral("areaCodeMenu"));
    menu->setAccessibleName(tr_(QStringLiteral("区号1")));
    menu->setFont(FontStyleConstant::fontStylew400_14());
    menu->setMinimumHeight(scaledHeight(36));
    menu->setItems(shownAreaCodeItems(c->areaCodeMenu));
    // Shortened from the entry itself (the menu's value), not from the list's line, whose
    // direction marks are no characters of the entry.
    menu->setShownText([menu](const QString&) { return shownAreaCode(menu->value().toString()); });
    const auto show = [this, menu] {
        if (c->areaCodeLabel().isEmpty())
            menu->setValue(QVariant());
        else
            menu->setValue(c->areaCodeLabel());
        // A 120-unit box, wider when the shortened label needs it (the arrow takes 34 pixels).
        const QString shown = shownAreaCode(c->areaCodeLabel());
        menu->setFixedWidth(std::max(scaledWidth(120), menu->fontMetrics().horizontalAdvance(shown) + 40));
    };
    show();
    toolkit::observe(menu, {&c->areaCodeLabel}, show);
    toolkit::observe(menu, {&c->areaCodeRefusal}, [this, menu] { menu->setRefusal(c->areaCodeRefusal()); });
    connect(&c->areaCodeFocus, &toolkit::FocusNode::focusRequested, menu, [menu] { menu->setFocus(Qt::OtherFocusReason); });
    connect(menu, &toolkit::DropDown::changed, this, [this](const QVariant& value) { c->chooseAreaCode(value.toString()); });
    line->addWidget(menu, 0, Qt::AlignBottom);
    return box;
}

QWidget* SupplierFormView::getNationButton()
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    // Indented past the icon column, which stands at the right in right-to-left layouts.
    const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    line->setContentsMargins(rtl ? 0 : scaledWidth(33), 0, rtl ? scaledWidth(33) : 0, 0);
    line->setSpacing(0);
    auto* menu = new toolkit::DropDown;
    menu->setObjectName(QStringLiteral("countryMenu"));
    menu->setAccessibleName(tr_(QStringLiteral("国家")));
    menu->setFont(FontStyleConstant::fontStylew400_16());
    menu->setMinimumHeight(scaledHeight(40));
    menu->setItems(c->countryMenu);
    const auto show = [this, menu] {
        if (c->countryLabel().isEmpty())
            menu->setValue(QVariant());
        else
            menu->setValue(c->countryLabel());
    };
    show();
    toolkit::observe(menu, {&c->countryLabel}, show);
    toolkit::observe(menu, {&c->countryRefusal}, [this, menu] { menu->setRefusal(c->countryRefusal()); });
    connect(&c->countryFocus, &toolkit::FocusNode::focusRequested, menu, [menu] { menu->setFocus(Qt::OtherFocusReason); });
    connect(menu, &toolkit::DropDown::changed, this, [this](const QVariant& value) { c->chooseCountry(value.toString()); });
    line->addWidget(menu, 1);
    return row;
}

namespace SupplierFormLayout {

QWidget* scrolling(QWidget* form, int side, QWidget* below)
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("supplierFormScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("supplierFormInner"));
    inner->setStyleSheet(QStringLiteral("#supplierFormInner{background:white;}"));
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(scaledWidth(side), scaledHeight(12), scaledWidth(side), scaledHeight(24));
    column->setSpacing(0);
    column->addWidget(form);
    if (below) {
        column->addSpacing(scaledHeight(30));
        column->addWidget(below);
    }
    column->addStretch(1);
    scroll->setWidget(inner);
    toolkit::scrollToControls(scroll);
    return scroll;
}

QWidget* buttonPair(QWidget* first, QWidget* second)
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(scaledWidth(24));
    for (QWidget* button : {first, second}) {
        button->setMinimumHeight(scaledHeight(41));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        line->addWidget(button, 1);
    }
    return row;
}

}  // namespace SupplierFormLayout
