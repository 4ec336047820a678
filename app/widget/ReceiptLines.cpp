#include "widget/ReceiptLines.h"

#include "constant/FontStyleConstant.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/FocusTools.h"
#include "toolkit/Label.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Separator.h"
#include "toolkit/SlimScrollBarStyle.h"
#include "toolkit/Translations.h"
#include "widget/LayoutDirectionText.h"
#include "widget/SingleLineElidedLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace ReceiptLines {

namespace {
// The receipt's look on any of its labels: font, colour, the row's leading edge, and what a
// screen reader hears.
QLabel* styled(QLabel* l, const QString& text, const QFont& font, const QColor& color)
{
    l->setFont(font);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
    // Names, codes and figures keep to the row's leading edge in Arabic too.
    alignToLayoutStart(l);
    // The marks that hold a code or a date in place in a right-to-left line are for the drawing.
    if (const QString said = toolkit::spokenText(text); said != text)
        l->setAccessibleName(said);
    return l;
}

QLabel* label(const QString& text, const QFont& font, const QColor& color)
{
    auto* l = new toolkit::Label(text);
    l->setWordWrap(true);
    return styled(l, text, font, color);
}

QLabel* oneLineLabel(const QString& text, const QFont& font, const QColor& color)
{
    return styled(new SingleLineElidedLabel(text), text, font, color);
}

// Label and value of an amount row; `labelWidth` (design units) fixes the label's column, 0 gives
// it two thirds of the row.
void addAmountRow(QBoxLayout* column, QLabel* left, const QString& labelText, const QString& value, const QFont& font,
                  const QString& spokenLabel, int labelWidth)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("receiptAmountRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, toolkit::scaledHeight(2), 0, toolkit::scaledHeight(2));
    left->setObjectName(QStringLiteral("receiptLabel"));
    auto* right = label(value, font, Qt::black);
    right->setObjectName(QStringLiteral("receiptValue"));
    alignToLayoutEnd(right);
    // A heading row (a payment's head, the change) has no value: an empty part says nothing.
    if (value.trimmed().isEmpty())
        toolkit::setDecorative(right);
    if (labelWidth > 0) {
        left->setFixedWidth(toolkit::scaledWidth(labelWidth));
        layout->addWidget(left);
        layout->addWidget(right, 1);
    } else {
        layout->addWidget(left, 2);
        layout->addWidget(right, 1);
    }
    const QString saidLabel = spokenLabel.isEmpty() ? toolkit::spokenText(labelText) : toolkit::spokenText(spokenLabel);
    if (!spokenLabel.isEmpty())
        left->setAccessibleName(saidLabel);
    // Label and value are two parts of the row, read as the language separates the parts of a list;
    // the separator takes the place of a colon that ends the label on screen ("Total:").
    QString rowLabel = saidLabel.trimmed();
    if (rowLabel.endsWith(QLatin1Char(':')) || rowLabel.endsWith(QChar(0xFF1A)))
        rowLabel.chop(1);
    row->setAccessibleName(toolkit::spokenJoin({rowLabel, value}));
    column->addWidget(row);
}

const QFont& rowFont(bool medium)
{
    return medium ? FontStyleConstant::fontStylew500_16() : FontStyleConstant::fontStylew400_14();
}
}  // namespace

void headLine(QBoxLayout* column, const QString& text)
{
    auto* l = label(text, FontStyleConstant::fontStylew400_14(), QColor(0xFF7A7A7A));
    l->setObjectName(QStringLiteral("receiptHeadLine"));
    column->addWidget(l);
}

void amountRow(QBoxLayout* column, const QString& labelText, const QString& value, bool medium, const QString& spokenLabel)
{
    const QFont& font = rowFont(medium);
    addAmountRow(column, label(labelText, font, Qt::black), labelText, value, font, spokenLabel, 0);
}

void oneLineAmountRow(QBoxLayout* column, const QString& labelText, const QString& value, const QString& spokenLabel)
{
    const QFont& font = rowFont(false);
    addAmountRow(column, oneLineLabel(labelText, font, Qt::black), labelText, value, font, spokenLabel, 0);
}

void goodsRow(QBoxLayout* column, const QString& name, const QString& value)
{
    const QFont& font = rowFont(false);
    addAmountRow(column, label(name, font, Qt::black), name, value, font, QString(), 250);
}

QString labelled(const QString& label, const QString& value)
{
    return label + isolatedInLine(value);
}

void textRow(QBoxLayout* column, const QString& text, const QColor& color)
{
    auto* l = label(text, FontStyleConstant::fontStylew400_14(), color);
    l->setObjectName(QStringLiteral("receiptText"));
    column->addWidget(l);
}

void divider(QBoxLayout* column)
{
    // The toolkit's rule, which a screen reader passes over: a frame would be read as an empty part.
    auto* line = new toolkit::Separator;
    line->setObjectName(QStringLiteral("receiptDivider"));
    line->setColor(QColor(0xE5, 0xE5, 0xE5));
    column->addSpacing(toolkit::scaledHeight(6));
    column->addWidget(line);
    column->addSpacing(toolkit::scaledHeight(6));
}

QWidget* page(QBoxLayout** column)
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("receiptScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The slim bar of every list, whatever style the application runs with.
    scroll->verticalScrollBar()->setStyle(toolkit::SlimScrollBarStyle::instance());
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("receiptPage"));
    inner->setAttribute(Qt::WA_StyledBackground);
    inner->setStyleSheet(QStringLiteral("#receiptPage { background: white; }"));
    auto* layout = new QVBoxLayout(inner);
    layout->setContentsMargins(toolkit::scaledWidth(16), toolkit::scaledHeight(12), toolkit::scaledWidth(16), toolkit::scaledHeight(16));
    layout->setSpacing(toolkit::scaledHeight(4));
    scroll->setWidget(inner);
    scroll->viewport()->setStyleSheet(QStringLiteral("background: white;"));
    // A receipt is text to read: the keys scroll it.
    toolkit::scrollsByKeys(scroll, tr_(QStringLiteral("订单")));
    *column = layout;
    return scroll;
}

}  // namespace ReceiptLines
