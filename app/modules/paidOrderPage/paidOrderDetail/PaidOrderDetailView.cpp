/*
 * Turns one loaded order into a receipt, written from top to bottom into a single column. The
 * frame watches the controller's loaded flag and calls the body builder, which walks the order's
 * lists and hands the payment part to its own method. Small helpers turn optional fields into
 * printable text, so a missing value leaves a blank or a zero instead of stopping the receipt.
 * Optional sections end with their own divider, which is left out together with the section. A
 * sign worked out once from the order's type is put before the amounts that follow that type.
 */
#include "modules/paidOrderPage/paidOrderDetail/PaidOrderDetailView.h"

#include "constant/FontStyleConstant.h"
#include "modules/paidOrderPage/paidOrderDetail/PaidOrderDetailController.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/Label.h"
#include "toolkit/Registry.h"
#include "toolkit/Translations.h"
#include "utils/dates/DateLabels.h"
#include "widget/LayoutDirectionText.h"
#include "widget/OrderDetailFrame.h"
#include "widget/ReceiptLines.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace ReceiptLines;

namespace {
// A number of the record as its own text: an integer plainly, a real in its shortest form.
QString num(const std::optional<Json>& value)
{
    return value ? JsonUtil::displayText(*value) : QString();
}

// -1 times the number, keeping its kind.
QString negated(const std::optional<Json>& value)
{
    // A missing value gives "0" here, while num() gives an empty text for it.
    if (!value)
        return QStringLiteral("0");
    // Integers are negated as integers, so 5 prints from -5 and not from a real -5.0; 2.5 takes
    // the branch below and gives -2.5. An amount that is already negative comes out positive.
    if (value->is_number_integer())
        return JsonUtil::displayText(Json(-value->get<long long>()));
    return JsonUtil::displayText(Json(-value->get<double>()));
}

double real(const std::optional<Json>& value)
{
    // A missing or non-numeric value counts as 0, which payments() then sorts with the amounts
    // tendered.
    return value && value->is_number() ? value->get<double>() : 0.0;
}

QString label(const char* key)
{
    // The keys are Chinese literals in narrow strings, so they have to be decoded as UTF-8 before
    // the lookup.
    return tr_(QString::fromUtf8(key));
}

QString text(const std::optional<QString>& value)
{
    return value.value_or(QString());
}

long long seconds(const std::optional<Json>& value)
{
    // A real number loses its fraction here; a missing or non-numeric time becomes 0.
    return value && value->is_number() ? value->get<long long>() : 0;
}

// A name the service gives (a currency code, a payment type) with the colon that ends it. A Latin
// name alone would set the line left to right, so in Arabic its colon would stand at its right;
// read from the right like the rest of the receipt, the colon follows it at its left.
QString captioned(const QString& name)
{
    return inReadingOrder({name, QStringLiteral(":")});
}
}  // namespace

PaidOrderDetailView::PaidOrderDetailView(QWidget* parent) : QWidget(parent)
{
    c = toolkit::find<PaidOrderDetailController>();
    // The builder hands over nothing while the model is empty, so the order is dereferenced only
    // when there is one.
    OrderDetailFrame::create(this, tr_(QStringLiteral("订单")), &c->loaded,
                             [this]() -> QWidget* { return c->poDetailModel ? vBodyChild(*c->poDetailModel) : nullptr; });
}

// Matches the service's own Chinese names for cash and credit exactly. Any other name is returned
// as it came, so a payment type added by the service still shows, untranslated.
QString PaidOrderDetailView::detectLanguageStr(const QString& payTypeName)
{
    if (payTypeName == QStringLiteral("现金"))
        return tr_(QStringLiteral("现金-podv"));
    if (payTypeName == QStringLiteral("赊账"))
        return tr_(QStringLiteral("赊账-podv"));
    return payTypeName;
}

// Writes the receipt in reading order, so the order of the calls is the order on the page. Taxes,
// discounts, credit and refunds are printed without the sign of the order's type; goods, fees,
// tips, total and payments carry it.
QWidget* PaidOrderDetailView::vBodyChild(const PoDetailModel& order)
{
    QBoxLayout* column = nullptr;
    QWidget* page = ReceiptLines::page(&column);
    // An order of type 2 gets a minus before its amounts: 12.5 prints as -12.5. The sign is plain
    // text joined to the front, so it does not change the number itself. A missing or non-numeric
    // type gives no sign.
    const QString sign = order.type && order.type->is_number() && order.type->get<double>() == 2 ? QStringLiteral("-") : QString();

    auto* heading = new toolkit::Label(text(order.code));
    heading->setObjectName(QStringLiteral("receiptHeading"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setFont(FontStyleConstant::fontStylew500_24());
    column->addWidget(heading);

    headLine(column, labelled(label("日期-podv") + QLatin1Char(':'), DateLabels::dateTimeLabel(seconds(order.createTime))));
    headLine(column, labelled(label("店铺-podv") + QLatin1Char(':'), text(order.shopName)));
    headLine(column, labelled(label("操作员-podv") + QLatin1Char(':'), text(order.userName)));
    headLine(column, labelled(label("顾客-podv") + QLatin1Char(':'), text(order.memberName)));
    const QString typeName = text(order.setOrderTypeName);
    // The ordinary order type is recognised by the name the service sends and translated; other
    // names are shown as they came.
    headLine(column, labelled(label("类型-podv") + QLatin1Char(':'),
                              typeName == QStringLiteral("普通订单") ? label("普通订单-podv") : typeName));
    headLine(column, labelled(label("备注-podv") + QLatin1Char(':'), text(order.memo)));
    divider(column);

    // The list is a copy returned by value, which the loop keeps alive until it ends; a missing
    // list gives no rows.
    for (const DetailReceipts& line : order.detailReceipts.value_or(std::vector<DetailReceipts> {})) {
        QString name = text(line.goodsName);
        // A goods line of type 2 also shows its variant in brackets, as in "Tea(Large)". This is
        // the line's type, separate from the order's type behind the sign.
        if (line.type && line.type->is_number() && line.type->get<double>() == 2)
            name += QLatin1Char('(') + text(line.goodsSkuName) + QLatin1Char(')');
        goodsRow(column, name, sign + text(line.amount));
        // Quantity and unit text go on a grey line of their own: 2 and "3.50" give "2×(3.50)".
        textRow(column, num(line.totalNum) + QStringLiteral("×(") + text(line.strAmount) + QLatin1Char(')'), QColor(0xFF7A7A7A));
        if (line.batchingDetailNames)
            textRow(column, *line.batchingDetailNames, QColor(0xFF7A7A7A));
    }
    // Kept in a local because feesOfType() returns pointers into it, and those of the tips are
    // still used further down. Reading the list anew for each call would leave them dangling.
    const auto fees = order.ordersFeeTypes.value_or(std::vector<OrdersFeeTypes> {});
    // Picks the fees of one type in their given order. The receipt asks for type 2 here and type 1
    // for the tips; a fee of another type, or without a numeric type, is not printed.
    auto feesOfType = [&fees](double type) {
        std::vector<const OrdersFeeTypes*> out;
        for (const OrdersFeeTypes& f : fees)
            if (f.type && f.type->is_number() && f.type->get<double>() == type)
                out.push_back(&f);
        return out;
    };
    for (const OrdersFeeTypes* fee : feesOfType(2))
        amountRow(column, inReadingOrder({text(fee->name), QStringLiteral(","), num(fee->taxRate) + QLatin1Char('%')}), sign + num(fee->amount),
                  false, toolkit::spokenJoin({text(fee->name), num(fee->taxRate) + QLatin1Char('%')}));
    divider(column);

    const auto taxes = order.ordersDetailTaxs.value_or(std::vector<OrdersDetailTaxs> {});
    for (const OrdersDetailTaxs& tax : taxes) {
        // Tax type 1 is labelled as inside the price; every other value, a missing one included,
        // is labelled as outside it.
        const bool inside = tax.taxType && tax.taxType->is_number() && tax.taxType->get<double>() == 1;
        const QString where = label(inside ? "价格内-podv" : "价格外-podv");
        amountRow(column,
                  inReadingOrder({text(tax.name), QStringLiteral(","), num(tax.taxRate) + QLatin1Char('%'), QStringLiteral("("), where,
                                  QStringLiteral(")")}),
                  num(tax.amount), false,
                  toolkit::spokenJoin({text(tax.name), num(tax.taxRate) + QStringLiteral("% (") + where + QLatin1Char(')')}));
    }
    if (!taxes.empty())
        divider(column);

    const auto discounts = order.orderDiscountList.value_or(std::vector<OrderDiscountList> {});
    for (const OrderDiscountList& d : discounts) {
        // Type 1 marks the rate as a percentage, so 10 prints as "10%"; for other types the rate
        // stands bare.
        const bool percent = d.type && d.type->is_number() && d.type->get<double>() == 1;
        const QString rate = num(d.rate) + (percent ? QStringLiteral("%") : QString());
        // The amount is shown with its sign turned: a discount of 5 prints as -5, whatever the
        // order's type.
        amountRow(column, inReadingOrder({text(d.name), QStringLiteral(","), rate}), negated(d.amount), false,
                  toolkit::spokenJoin({text(d.name), rate}));
    }
    if (!discounts.empty())
        divider(column);

    // Tips come from the same fee list as the fees above, picked by type 1, and are labelled with
    // a fixed caption instead of the fee's own name.
    const auto tips = feesOfType(1);
    for (const OrdersFeeTypes* tip : tips)
        amountRow(column, inReadingOrder({label("小费-podv"), QStringLiteral(","), num(tip->taxRate) + QLatin1Char('%')}), sign + num(tip->amount),
                  false,
                  toolkit::spokenJoin({label("小费-podv"), num(tip->taxRate) + QLatin1Char('%')}));
    if (!tips.empty())
        divider(column);

    amountRow(column, label("总额-podv") + QLatin1Char(':'), sign + num(order.totalAmount), true);
    divider(column);

    payments(column, order, sign);

    // Credit arrives as text. A missing text, or one that does not parse as a number, becomes 0
    // and the row is skipped.
    const double credit = order.credit.value_or(QStringLiteral("0")).toDouble();
    if (credit > 0) {
        // The optional can be dereferenced here, since a value above 0 can only have come from a
        // text that is present. The service's own text is printed, not the parsed number.
        amountRow(column, label("赊账-podv") + QLatin1Char(':'), *order.credit);
        divider(column);
    }
    for (const RefundReceipts& refund : order.refundReceipts.value_or(std::vector<RefundReceipts> {})) {
        amountRow(column, label("收费员-podv") + QLatin1Char(':') + text(refund.userName), DateLabels::dateLabel(seconds(refund.createTime)));
        amountRow(column, text(refund.code), num(refund.totalAmount));
        textRow(column, label("退款-podv"), QColor(0xFFFE5E5E));
        divider(column);
    }
    // Takes up the spare height so that a short receipt stays at the top of the page.
    column->addStretch(1);
    return page;
}

// Prints each payment batch with its payments, and under a payment the currency parts handed over
// and given back. No batches means no rows and no divider.
void PaidOrderDetailView::payments(QBoxLayout* column, const PoDetailModel& order, const QString& sign)
{
    const auto batches = order.ordersPayBatchs.value_or(std::vector<OrdersPayBatchs> {});
    if (batches.empty())
        return;
    int position = 0;
    for (const OrdersPayBatchs& batch : batches) {
        // Counts batches from 1, not payments: two payments in the second batch both carry the
        // number 2. A batch without payments still uses up its number.
        ++position;
        bool first = true;
        for (const OrdersPays& pay : batch.ordersPays.value_or(std::vector<OrdersPays> {})) {
            // The cashier and date are printed once per batch, taken from its first payment.
            if (first)
                amountRow(column, label("收费员-podv") + QLatin1Char(':') + text(pay.userName), DateLabels::dateLabel(seconds(pay.createTime)));
            first = false;
            amountRow(column, label("应收-podv") + QString::number(position) + QLatin1Char(':'), sign + num(pay.amount));
            amountRow(column, captioned(detectLanguageStr(text(pay.setPayTypeName))), sign + num(pay.amount));
            const auto parts = pay.ordersPayCurrencyList.value_or(std::vector<OrdersPayCurrencyList> {});
            std::vector<const OrdersPayCurrencyList*> tendered, change;
            // The sign of a part decides its group: parts of 50 and -8 put 50 under cash paid and
            // -8 under change. Zero counts as paid.
            for (const OrdersPayCurrencyList& part : parts)
                (real(part.amount) >= 0 ? tendered : change).push_back(&part);
            if (!tendered.empty()) {
                amountRow(column, label("现金支付-od"), QString());
                for (const auto* part : tendered)
                    amountRow(column, captioned(text(part->currencyCode)), num(part->amount));
            }
            if (!change.empty()) {
                amountRow(column, label("找零-od"), QString());
                // Change is stored as a negative amount and shown without the minus, so -8 prints
                // as 8.
                for (const auto* part : change)
                    amountRow(column, captioned(text(part->currencyCode)), negated(part->amount));
            }
        }
    }
    divider(column);
}
