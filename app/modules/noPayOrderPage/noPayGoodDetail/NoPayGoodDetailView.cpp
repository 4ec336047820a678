/*
 * Lays out the editor of one goods line under a title bar with a save button. The constructor
 * fetches the controller and hands OrderDetailFrame the loaded flag with a builder; form() then
 * stacks the parts, which read goodDetailModel and connect their fields to the controller's text
 * controllers. Quantity and remark are read-only, which leaves the discount amount as the entry
 * that runBack() guards. A save tap has to get past RefusedEntry before it reaches the controller.
 */
#include "modules/noPayOrderPage/noPayGoodDetail/NoPayGoodDetailView.h"

#include "constant/FontStyleConstant.h"
#include "modules/noPayOrderPage/noPayGoodDetail/NoPayGoodDetailController.h"
#include "toolkit/Label.h"
#include "toolkit/NumberText.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextField.h"
#include "toolkit/Translations.h"
#include "utils/input/RefusedEntry.h"
#include "utils/numbers/AmountText.h"
#include "widget/AppButtons.h"
#include "widget/AppImage.h"
#include "widget/LayoutDirectionText.h"
#include "widget/MemoField.h"
#include "widget/OrderDetailFrame.h"
#include "widget/PageEscape.h"
#include "widget/QuantityField.h"
#include "widget/ReceiptLines.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using toolkit::scaledHeight;
using toolkit::scaledWidth;

namespace {
QLabel* noPayText(const QString& value, const QFont& font = FontStyleConstant::fontStylew400_14())
{
    auto* l = new toolkit::Label(value);
    l->setFont(font);
    l->setWordWrap(true);
    // At the row's start whatever script the text is written in: a Latin SKU or add-on name keeps
    // to the right in Arabic, under its Arabic heading.
    alignToLayoutStart(l);
    return l;
}

// A name at the row's start and its price at its end.
void leftRight(QBoxLayout* column, const QString& left, const QString& right)
{
    auto* row = new QHBoxLayout;
    // The name takes the spare width, so a long one wraps while the price stays at the end.
    row->addWidget(noPayText(left), 1);
    auto* value = noPayText(right);
    // Replaces the start alignment that noPayText() has just set.
    alignToLayoutEnd(value);
    row->addWidget(value);
    column->addLayout(row);
}

// A picture that shows the press shade and does nothing else.
QPushButton* inertImage(const char* asset, const QString& name)
{
    auto* b = new QPushButton;
    b->setFlat(true);
    b->setAccessibleName(name);
    b->setIcon(QIcon(AppImage::pixmap(QString::fromLatin1(asset), QSize(scaledWidth(28), scaledWidth(28)), 2.0)));
    b->setIconSize(QSize(scaledWidth(28), scaledWidth(28)));
    b->setStyleSheet(QStringLiteral("QPushButton { border: none; } QPushButton:pressed { background: rgba(0,0,0,24); }"));
    return b;
}
}  // namespace

NoPayGoodDetailView::NoPayGoodDetailView(QWidget* parent) : QWidget(parent)
{
    // The controller has to be registered before the view is built; NoPayGoodDetailBinding does
    // that.
    c = toolkit::find<NoPayGoodDetailController>();
    // The name comes from the route object, so the title does not depend on the answer.
    const QString title = JsonUtil::string(c->goodDetail, "goodsName");
    // form() dereferences goodDetailModel and must not run before loaded is true, which is why the
    // frame gets the flag along with the builder.
    toolkit::PageFrame* frame = OrderDetailFrame::create(this, title, &c->loaded, [this] { return form(); });
    toolkit::setPlainToolTip(frame->titleLabel(), title);
    QPushButton* save = AppButtons::titleAction(tr_(QStringLiteral("保存")), QStringLiteral("saveLine"));
    connect(save, &QPushButton::clicked, this, [this] {
        // When holdsSave() returns true the tap ends here, and neither checkData() nor the post
        // runs.
        if (!RefusedEntry::holdsSave(this))
            c->save();
    });
    frame->addAction(save);
}

// The comparison behind this is by text, not by value: a loaded 5 changed to 5.0 counts as an
// unsaved entry.
bool NoPayGoodDetailView::runBack()
{
    return PageEscape::keepingEntries(this, c->hasUnsavedEntries());
}

QWidget* NoPayGoodDetailView::form()
{
    QBoxLayout* column = nullptr;
    // page() hands back its inner column through the pointer. The parts append to it, so the order
    // of the calls below is their order on the page.
    QWidget* page = ReceiptLines::page(&column);
    column->setSpacing(scaledHeight(10));
    goodsType(column);
    batchPart(column);
    goodsNumPart(column);
    memoPart(column);
    discountAmountPart(column);
    // Takes up the spare height, so the parts stay together at the top.
    column->addStretch(1);
    return page;
}

void NoPayGoodDetailView::goodsType(QBoxLayout* column)
{
    const GoodDetailModel& m = *c->goodDetailModel;
    // An absent type also differs from 2, so such a line gets neither the variant row nor its
    // divider.
    if (m.type != 2)
        return;
    column->addWidget(noPayText(tr_(QStringLiteral("多规格")), FontStyleConstant::fontStylew500_16()));
    // A missing name leaves its side blank, and a missing price is written as 0 with two decimals.
    leftRight(column, m.skuName.value_or(QString()), NumberText::fixed(m.skuPrice.value_or(0), 2));
    ReceiptLines::divider(column);
}

// Each group gives a heading and one row for each of its details. With no groups the part adds
// nothing, its divider included.
void NoPayGoodDetailView::batchPart(QBoxLayout* column)
{
    const Json& groups = c->goodDetailModel->batchingCarList;
    if (groups.empty())
        return;
    for (const Json& group : groups) {
        column->addWidget(noPayText(JsonUtil::string(group, "batchingName"), FontStyleConstant::fontStylew500_16()));
        // value() throws on a group that is no object, so such a group gets an empty list. A list
        // sent as null gives no rows either.
        const Json items = group.is_object() ? group.value("detailCarList", Json::array()) : Json::array();
        for (const Json& item : items)
            leftRight(column, JsonUtil::string(item, "detailName"), NumberText::fixed(JsonUtil::number(item, "price"), 2));
    }
    ReceiptLines::divider(column);
}

// The minus and plus pictures have no click handler and the field is read-only, so the quantity
// cannot be changed from this row.
void NoPayGoodDetailView::goodsNumPart(QBoxLayout* column)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(inertImage("./images/3.0x/good_reduce3x.png", QStringLiteral("-")));
    auto* quantity = new toolkit::TextField;
    quantity->setObjectName(QStringLiteral("lineQuantity"));
    quantity->setAccessibleName(tr_(QStringLiteral("数量")));
    quantity->setReadOnly(true);
    // Read with the rest of the page (which the keys scroll): not a field to stop at.
    quantity->setFocusPolicy(Qt::NoFocus);
    quantity->setAlignment(Qt::AlignCenter);
    quantity->setFixedWidth(scaledWidth(100));
    // Bound rather than filled once, because fillFields() writes quantityText after loaded turns
    // true, when this field may already exist.
    toolkit::bindTextField(quantity, &c->quantityText);
    row->addWidget(quantity);
    row->addWidget(inertImage("./images/3.0x/good_add3x.png", QStringLiteral("+")));
    row->addStretch(1);
    column->addLayout(row);
    ReceiptLines::divider(column);
}

// Though it cannot be edited here, the text in memoText is part of what editBody() sends.
void NoPayGoodDetailView::memoPart(QBoxLayout* column)
{
    auto* row = new QHBoxLayout;
    row->addWidget(noPayText(tr_(QStringLiteral("备注"))));
    // The line's remark as the order holds it: shown, counted, not edited here.
    auto* memo = new MemoField(&c->memoText, QString(), MemoField::defaultLimit);
    memo->field()->setObjectName(QStringLiteral("lineMemo"));
    memo->field()->setLabel(tr_(QStringLiteral("备注")));
    memo->field()->setReadOnly(true);
    memo->field()->setFocusPolicy(Qt::NoFocus);
    row->addWidget(memo, 1);
    column->addLayout(row);
    ReceiptLines::divider(column);
}

void NoPayGoodDetailView::discountAmountPart(QBoxLayout* column)
{
    auto* row = new QHBoxLayout;
    auto* labels = new QVBoxLayout;
    labels->addWidget(noPayText(tr_(QStringLiteral("折扣(金额)")), FontStyleConstant::fontStylew500_16()));
    // The limit is written once, while the form is built; this works because getGoods() sets
    // maxAmount before loaded.
    auto* max = noPayText(tr_(QStringLiteral("最大折扣金额")) + QLatin1Char(':') + AmountText::format(c->maxAmount),
                     FontStyleConstant::fontStylew400_12());
    max->setObjectName(QStringLiteral("maxDiscount"));
    labels->addWidget(max);
    row->addLayout(labels, 1);
    // checkData(), editBody() and hasUnsavedEntries() all read amountText, so this field has to
    // stay tied to that controller. The percent has no field in this form; the check and the save
    // use the one that was loaded.
    auto* amount = new QuantityField(&c->amountText, tr_(QStringLiteral("折扣(金额)")));
    amount->setObjectName(QStringLiteral("lineDiscount"));
    amount->setFixedWidth(scaledWidth(100));
    row->addWidget(amount);
    column->addLayout(row);
}
