/*
 * Draws the statement of one shift as a single scrolling column. The constructor gives the load
 * gate the controller's two flags, a retry and a builder for the body. That builder, getBody,
 * reads the shift map at the moment it is called and stacks the parts from top to bottom, using
 * one helper for blue titles, one for label and amount rows and one for rules. Amounts and times
 * are formatted by the controller's static functions, so the helpers here deal with layout, colour
 * and spoken names.
 */
#include "modules/queryDutyPage/dutyDetail/DutyDetailView.h"

#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "modules/queryDutyPage/dutyDetail/DutyDetailController.h"
#include "modules/queryDutyPage/widget/DutyRow.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/FocusTools.h"
#include "toolkit/Label.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/SlimScrollBarStyle.h"
#include "toolkit/Translations.h"
#include "utils/json/JsonMembers.h"
#include "widget/ListPageLoadGate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using toolkit::scaledHeight;
using toolkit::scaledWidth;
using JsonMembers::member;

namespace {

// Wrapping is on because the statement has no horizontal scroll bar: a long caption or name grows
// downward instead of being cut off at the side.
QLabel* dutyText(const QString& value, const QFont& font, const char* color, QWidget* parent)
{
    auto* label = new toolkit::Label(value, parent);
    label->setFont(font);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color:%1;").arg(QLatin1String(color)));
    DutyRow::alignToStart(label);
    return label;
}

}  // namespace

DutyDetailView::DutyDetailView(QWidget* parent) : QWidget(parent)
{
    // The controller comes from the registry, so its binding has to run before this view is built.
    c = toolkit::find<DutyDetailController>();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new toolkit::PageFrame(this);
    frame->setTitle(tr_(QStringLiteral("员工值班")));
    frame->titleLabel()->setFont(FontStyleConstant::fontStylew600_18());
    frame->setLeading(toolkit::PageFrame::Leading::Back);
    layout->addWidget(frame);
    // The body is passed as a callback because the controller still holds the empty map while the
    // first load runs; a body built here would show a statement without figures.
    frame->setBody(new ListPageLoadGate(&c->loading, &c->failed, [this] { c->retryListLoad(); }, [this] { return getBody(); }));
}

// Made without a parent: the layout it is added to hands it to that layout's widget, which then
// deletes it.
QWidget* DutyDetailView::getLine()
{
    auto* line = new QFrame;
    toolkit::setDecorative(line);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:#E5E5E5;"));
    return line;
}

// An empty value leaves the amount label out altogether, while "0" shows as "0.00". A caller that
// wants an amount in every case must therefore pass a non-empty text.
QWidget* DutyDetailView::getDutyTitle(const QString& caption, const QString& value)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("dutyTitle"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, scaledHeight(12), 0, scaledHeight(8));
    layout->addWidget(dutyText(caption, FontStyleConstant::fontStylew500_16(), VELMORA_BRAND_BLUE_CSS, row), 1);
    QStringList parts {caption};
    if (!value.isEmpty()) {
        // The text is wrapped in Json because displayAmount takes one. A text that is already
        // formatted passes through unharmed: "12.30" is read as a number and written as "12.30"
        // again.
        auto* amount = dutyText(DutyDetailController::displayAmount(Json(value.toStdString())), FontStyleConstant::fontStylew500_16(),
                            VELMORA_BRAND_BLUE_CSS, row);
        amount->setObjectName(QStringLiteral("dutyAmount"));
        DutyRow::alignToEnd(amount);
        layout->addWidget(amount);
        parts << amount->text();
    }
    row->setAccessibleName(toolkit::spokenJoin(parts));
    return row;
}

// One flag switches between two looks: underLine gives the indented currency row with a small grey
// label and a rule below it, without it the row is flush and the amount blue. The object names
// differ too, so the two kinds can be told apart.
QWidget* DutyDetailView::getDutyMoneyData(const QString& label, const Json& value, bool blankWhenMissing, bool underLine)
{
    auto* row = new QWidget;
    row->setObjectName(underLine ? QStringLiteral("dutyCurrency") : QStringLiteral("dutyLine"));
    auto* outer = new QVBoxLayout(row);
    outer->setContentsMargins(underLine ? scaledWidth(12) : 0, scaledHeight(6), 0, underLine ? 0 : scaledHeight(6));
    outer->setSpacing(scaledHeight(6));
    auto* layout = new QHBoxLayout;
    const QFont labelFont = underLine ? FontStyleConstant::fontStylew400_12() : FontStyleConstant::fontStylew400_14();
    layout->addWidget(dutyText(label, labelFont, underLine ? "#787878" : "#291300", row), 1);
    // A null value becomes "0.00" here unless blankWhenMissing is set; the blank text then also
    // decides whether the amount label can be reached.
    const QString shown = DutyDetailController::displayAmount(value, blankWhenMissing);
    auto* amount = dutyText(shown, underLine ? FontStyleConstant::fontStylew400_14() : FontStyleConstant::fontStylew500_16(),
                        underLine ? "#291300" : VELMORA_BRAND_BLUE_CSS, row);
    amount->setObjectName(QStringLiteral("dutyAmount"));
    DutyRow::alignToEnd(amount);
    if (shown.isEmpty()) {
        // A section's heading line holds no amount: its blank is neither a stop nor a node.
        amount->setTextInteractionFlags(Qt::NoTextInteraction);
        toolkit::setDecorative(amount);
    }
    layout->addWidget(amount);
    outer->addLayout(layout);
    if (underLine)
        outer->addWidget(getLine());
    row->setAccessibleName(toolkit::spokenJoin({label, shown}));
    return row;
}

QWidget* DutyDetailView::getBody()
{
    // This refers to the controller's own map, not to a copy. The labels take their texts by value
    // while the body is built, so a later load can replace the map without touching a body that
    // already stands.
    const Json& map = c->dutyMap;
    const Json& summary = member(map, "salesSummary");
    auto* scroll = new QScrollArea;
    // A page to read: Tab stops on it, named as its screen, and the keys scroll it.
    toolkit::scrollsByKeys(scroll, tr_(QStringLiteral("员工值班")));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the width of the viewport, which the wrapping labels need in order
    // to break their lines at the right place.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The slim bar of every list, whatever style the application runs with.
    scroll->verticalScrollBar()->setStyle(toolkit::SlimScrollBarStyle::instance());
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("dutyStatement"));
    content->setAttribute(Qt::WA_StyledBackground);
    // The selector by object name keeps the white background on this widget; a bare rule would
    // pass down to its children.
    content->setStyleSheet(QStringLiteral("#dutyStatement{background:white;}"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(scaledWidth(16), scaledHeight(12), scaledWidth(16), scaledHeight(24));
    column->setSpacing(0);

    auto* code = dutyText(DutyDetailController::displayText(member(map, "code")), FontStyleConstant::fontStylew500_18(), "#291300", content);
    code->setObjectName(QStringLiteral("dutyCode"));
    column->addWidget(code);
    // Each end is formatted by itself, so an etime that is missing or unreadable leaves the
    // separator with nothing after it.
    auto* times = dutyText(DutyDetailController::displayTime(member(map, "btime")) + QStringLiteral(" ~ ")
                           + DutyDetailController::displayTime(member(map, "etime")),
                       FontStyleConstant::fontStylew400_14(), "#787878", content);
    times->setObjectName(QStringLiteral("dutyTimes"));
    column->addWidget(times);
    auto* cashier = dutyText(tr_(QStringLiteral("操作人")) + QLatin1Char(':') + DutyDetailController::displayText(member(map, "userName")),
                         FontStyleConstant::fontStylew400_14(), "#787878", content);
    cashier->setObjectName(QStringLiteral("dutyCashier"));
    column->addWidget(cashier);
    column->addSpacing(scaledHeight(8));

    column->addWidget(getLine());
    column->addWidget(getDutyTitle(tr_(QStringLiteral("现金抽屉"))));
    const Json& currencies = member(map, "currencyList");
    // Each section gets its heading even when its list is empty. The heading passes a null amount
    // with blankWhenMissing set, as it would otherwise read "0.00". A section with two currencies
    // makes three rows: the heading and two underlined lines.
    for (const auto& section : DutyDetailController::sections()) {
        column->addWidget(getDutyMoneyData(tr_(QString::fromUtf8(section.captionKey)), Json(), true));
        for (const Json& line : member(currencies, section.key))
            column->addWidget(getDutyMoneyData(DutyDetailController::displayText(member(line, "sysCurrencyCode")),
                                               member(line, section.amountKey), false, true));
    }

    column->addWidget(getLine());
    // The text is passed on unformatted, so a missing netProfit gives a title without an amount,
    // whereas the three rows below show "0.00" for a missing value.
    column->addWidget(getDutyTitle(tr_(QStringLiteral("净销售收入1")), DutyDetailController::displayText(member(summary, "netProfit"))));
    column->addWidget(getDutyMoneyData(tr_(QStringLiteral("销售总额")), member(summary, "totalSales")));
    column->addWidget(getDutyMoneyData(tr_(QStringLiteral("退款")), member(summary, "refund")));
    column->addWidget(getDutyMoneyData(tr_(QStringLiteral("折扣")), member(summary, "totalRebateAmount")));

    column->addWidget(getLine());
    const QString tip = DutyDetailController::displayText(member(map, "feeAmount"));
    // The title drops an empty value, so the zero is filled in here to keep the tip's amount
    // visible.
    column->addWidget(getDutyTitle(tr_(QStringLiteral("小费")), tip.isEmpty() ? QStringLiteral("0.00") : tip));

    column->addWidget(getLine());
    column->addWidget(getDutyTitle(tr_(QStringLiteral("付款类型")), DutyDetailController::displayText(member(summary, "payType"))));
    for (const Json& method : member(summary, "list"))
        column->addWidget(getDutyMoneyData(DutyDetailController::displayText(member(method, "keyName")), member(method, "valueAmount")));

    column->addWidget(getLine());
    // nonNegativeAmount does not return an empty text, so this title has an amount in any case; a
    // credit of -20 shows as "0.00".
    column->addWidget(getDutyTitle(tr_(QStringLiteral("赊账")), DutyDetailController::nonNegativeAmount(member(summary, "credit"))));
    column->addWidget(getLine());
    // Takes the spare height, so a short statement stays at the top instead of spreading over the
    // page.
    column->addStretch(1);
    // Comes last because QScrollArea expects the widget's layout to be in place; it also takes
    // ownership of the content.
    scroll->setWidget(content);
    return scroll;
}
