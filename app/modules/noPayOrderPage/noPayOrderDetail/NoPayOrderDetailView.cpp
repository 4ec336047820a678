/*
 * Draws one open order as a receipt in a single column. The constructor hands OrderDetailFrame the
 * controller's loaded flag and a builder, and getBody() then adds the head, goods, fees, totals
 * and taxes from top to bottom out of the order model. Goods, fees and taxes are still JSON, so
 * small helpers turn their members into text and amounts. Goods, fee and tax lines also get a
 * spoken text for screen readers, put together apart from the drawn one.
 */
#include "modules/noPayOrderPage/noPayOrderDetail/NoPayOrderDetailView.h"

#include "constant/FontStyleConstant.h"
#include "modules/noPayOrderPage/noPayOrderDetail/NoPayOrderDetailController.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/Label.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "utils/dates/DateLabels.h"
#include "utils/numbers/AmountText.h"
#include "widget/LayoutDirectionText.h"
#include "widget/OrderDetailFrame.h"
#include "widget/ReceiptLines.h"
#include "widget/SingleLineElidedLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace ReceiptLines;

namespace {

// A goods line: shaded while pressed, opens nothing. A plain widget, so a screen reader finds
// text to read rather than a frame or a control that does nothing.
class GoodsBlock : public QWidget {
public:
    GoodsBlock()
    {
        setObjectName(QStringLiteral("goodsBlock"));
        // Without this attribute a QWidget subclass does not paint the background from its style
        // sheet, and the shade would not show.
        setAttribute(Qt::WA_StyledBackground);
        setPressed(false);
    }
    bool isPressed() const { return m_pressed; }

protected:
    // The base handler is left out on purpose of the shade alone: it would ignore the event and
    // pass the press on to the parent.
    void mousePressEvent(QMouseEvent*) override { setPressed(true); }
    void mouseReleaseEvent(QMouseEvent*) override { setPressed(false); }

private:
    void setPressed(bool pressed)
    {
        m_pressed = pressed;
        // The selector matches the object name set in the constructor and keeps the background to
        // the block; a bare rule would reach the labels inside it too.
        setStyleSheet(pressed ? QStringLiteral("#goodsBlock { background: rgba(0, 0, 0, 24); }")
                              : QStringLiteral("#goodsBlock { background: transparent; }"));
    }
    bool m_pressed = false;
};

QString textOf(const Json& line, const char* key)
{
    return JsonUtil::string(line, key);
}

// A value read as a decimal number and written by numberFormat.
QString formatted(const Json& line, const char* key)
{
    // The contains() test has to come first, since operator[] on a const Json must not be given an
    // absent key. A missing member goes in as null, and text that is no number counts as 0.
    return AmountText::format(JsonUtil::displayText(line.is_object() && line.contains(key) ? line[key] : Json()).toDouble());
}

QLabel* small(const QString& text)
{
    auto* l = new toolkit::Label(text);
    l->setFont(FontStyleConstant::fontStylew400_12());
    l->setWordWrap(true);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0xFF7A7A7A));
    l->setPalette(p);
    alignToLayoutStart(l);
    return l;
}

}  // namespace

NoPayOrderDetailView::NoPayOrderDetailView(QWidget* parent) : QWidget(parent)
{
    c = toolkit::find<NoPayOrderDetailController>();
    // The builder returns no widget while the model is absent, so getBody() is not run without an
    // order.
    OrderDetailFrame::create(this, tr_(QStringLiteral("订单")), &c->loaded,
                             [this]() -> QWidget* { return c->orderDetailModel ? getBody(*c->orderDetailModel) : nullptr; });
}

QWidget* NoPayOrderDetailView::getBody(const OrderDetailModel& order)
{
    QBoxLayout* column = nullptr;
    QWidget* page = ReceiptLines::page(&column);
    const QString sep = QStringLiteral(": ");
    // The head lines are added even when the order lacks their values; an absent operator, table
    // or remark leaves only the label.
    headLine(column, labelled(tr_(QStringLiteral("日期1")) + sep, DateLabels::slashDateLabelOrEmpty(order.createTime)));
    headLine(column, labelled(tr_(QStringLiteral("操作员")) + sep, order.userName.value_or(QString())));
    headLine(column, labelled(tr_(QStringLiteral("桌号")) + sep, order.tables.value_or(QString())));
    headLine(column, labelled(tr_(QStringLiteral("备注")) + sep, order.memo.value_or(QString())));
    divider(column);

    for (const Json& line : order.detailReceipts) {
        auto* block = new GoodsBlock;
        auto* row = new QHBoxLayout(block);
        row->setContentsMargins(0, toolkit::scaledHeight(4), 0, toolkit::scaledHeight(4));
        auto* left = new QVBoxLayout;
        const QString goods = textOf(line, "goodsName");
        const QString sku = textOf(line, "goodsSkuName");
        // Equal names are written once; otherwise goods Tea with variant Large gives Tea(Large).
        auto* name = new SingleLineElidedLabel(goods == sku ? goods : goods + QLatin1Char('(') + sku + QLatin1Char(')'));
        name->setObjectName(QStringLiteral("goodsName"));
        name->setFont(FontStyleConstant::fontStylew400_14());
        left->addWidget(name);
        // Declared outside the branch because the spoken name below needs it too; without add-ons
        // it stays empty and no label is added.
        QString addOns;
        if (line.contains("batchingDetailNames") && !line["batchingDetailNames"].is_null()) {
            addOns = textOf(line, "batchingDetailNames");
            left->addWidget(small(QStringLiteral("+ ") + addOns));
        }
        QString price = textOf(line, "strAmount");
        // A price of 5+1 becomes (5+1), so the quantity reads as multiplying the whole sum. A
        // plain 5 stays bare, and -5 gets brackets as well.
        if (price.contains(QLatin1Char('+')) || price.contains(QLatin1Char('-')))
            price = QLatin1Char('(') + price + QLatin1Char(')');
        auto* quantity = small(formatted(line, "totalNum") + QStringLiteral(" x ") + price);
        quantity->setObjectName(QStringLiteral("goodsQuantity"));
        left->addWidget(quantity);
        row->addLayout(left, 1);
        auto* amount = new toolkit::Label(formatted(line, "amount"));
        amount->setObjectName(QStringLiteral("goodsAmount"));
        amount->setFont(FontStyleConstant::fontStylew400_14());
        alignToLayoutEnd(amount);
        // Aligned to the top, the amount stays level with the goods name when add-ons make the
        // left column taller.
        row->addWidget(amount, 0, Qt::AlignTop);
        // Read whole, as the line shows it: the goods, its add-ons, quantity and price, amount.
        block->setAccessibleName(toolkit::spokenJoin({name->fullText(), addOns, quantity->text(), amount->text()}));
        column->addWidget(block);
    }
    for (const Json& fee : order.ordersFeeTypes) {
        const QString name = JsonUtil::displayText(fee.value("name", Json()));
        const QString rate = JsonUtil::displayText(fee.value("taxRate", Json())) + QLatin1Char('%');
        // The fee amount does not go through AmountText::format(), unlike the goods and tax
        // amounts. The spoken text is given name and rate without the drawn comma.
        amountRow(column, inReadingOrder({name, QStringLiteral(","), rate}), JsonUtil::displayText(fee.value("amount", Json())), false,
                  toolkit::spokenJoin({name, rate}));
    }
    divider(column);
    // originalAmount is text and totalAmount further down is a number; if either is absent, 0 is
    // formatted in its place.
    amountRow(column, tr_(QStringLiteral("总额")), AmountText::format(order.originalAmount.value_or(QString()).toDouble()));
    divider(column);
    for (const Json& tax : order.ordersDetailTaxs) {
        // Type 1 is labelled as inside the price. Any other type, or a missing one, is labelled as
        // outside it.
        const bool inside = JsonUtil::integer(tax, "taxType", 0) == 1;
        const QString name = JsonUtil::displayText(tax.value("name", Json()));
        const QString rate = NoPayOrderDetailController::countTax(JsonUtil::number(tax, "taxRate"));
        const QString where = tr_(inside ? QStringLiteral("价格内") : QStringLiteral("价格外"));
        // The visible label goes in as separate pieces for inReadingOrder() to arrange, while the
        // spoken one keeps the rate and the bracketed words together as one item.
        oneLineAmountRow(column, inReadingOrder({name, QStringLiteral(","), rate, QStringLiteral("("), where, QStringLiteral(")")}),
                         formatted(tax, "amount"), toolkit::spokenJoin({name, rate + QStringLiteral(" (") + where + QLatin1Char(')')}));
        // Inside the loop, so each tax line is closed by its own divider; an order without taxes
        // goes straight from the first total to the second.
        divider(column);
    }
    oneLineAmountRow(column, tr_(QStringLiteral("总额")), AmountText::format(order.totalAmount.value_or(0)));
    divider(column);
    // Takes up the spare height, so a short order stays at the top of the page.
    column->addStretch(1);
    return page;
}
