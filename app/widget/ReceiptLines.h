#pragma once

#include <QColor>
#include <QString>

class QBoxLayout;
class QWidget;

// The lines of an order receipt, added to a column: a grey head line, an amount row (label on the
// left over two thirds of the width, value right-aligned), a row of one text, and a thin rule.
namespace ReceiptLines {

void headLine(QBoxLayout* column, const QString& text);
void amountRow(QBoxLayout* column, const QString& label, const QString& value, bool medium = false);
void textRow(QBoxLayout* column, const QString& text, const QColor& color = Qt::black);
void divider(QBoxLayout* column);

// The scrolling white page of a receipt: the column to fill.
QWidget* page(QBoxLayout** column);

}  // namespace ReceiptLines
