#pragma once

#include <QColor>
#include <QString>

class QBoxLayout;
class QWidget;

// The lines of an order receipt, added to a column: a grey head line, an amount row (label at the
// leading edge over two thirds of the width, value at the trailing edge), a row of one text, and a
// thin rule. The texts are plain labels: a screen reader reads them through the page.
namespace ReceiptLines {

void headLine(QBoxLayout* column, const QString& text);
// `spokenLabel`: what a screen reader hears for a label that packs parts together on screen
// ("VAT,20%"), the parts joined as the language reads them; none: the label as shown.
void amountRow(QBoxLayout* column, const QString& label, const QString& value, bool medium = false,
               const QString& spokenLabel = QString());
// An amount row whose label stays on one line, cut with an ellipsis when too long.
void oneLineAmountRow(QBoxLayout* column, const QString& label, const QString& value, const QString& spokenLabel = QString());
// A goods line's row: the name in a column 250 design units wide, the value at the trailing edge.
void goodsRow(QBoxLayout* column, const QString& name, const QString& value);
// A head line's text: the label with its separator, then the value kept in its own reading order.
QString labelled(const QString& label, const QString& value);
void textRow(QBoxLayout* column, const QString& text, const QColor& color = Qt::black);
void divider(QBoxLayout* column);

// The scrolling white page of a receipt: the column to fill.
QWidget* page(QBoxLayout** column);

}  // namespace ReceiptLines
