#pragma once

#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;

// Puts a label's text at the start edge of its layout direction (the right in Arabic) whatever
// the text's own direction, so Latin names and codes line up with the mirrored rows.
void alignToLayoutStart(QLabel* label);
// The same for a field: a Latin name or a number typed in Arabic stands at the right, under its
// caption, where a field would put it at the left by the text's own direction.
void alignToLayoutStart(QLineEdit* field);
// Puts a label's text at the end edge of its layout direction (the left in Arabic): the figure
// that closes a mirrored row.
void alignToLayoutEnd(QLabel* label);
// `text` kept as one run of its own direction when the application reads right to left, so a
// date or code after an Arabic label does not have its digit groups reordered; unchanged otherwise.
QString isolatedInLine(const QString& text);
// `text` with each dialling code in it ("+1", "+44") kept as a left-to-right run of its own when
// the application reads right to left, so "Canada(+1)" in Arabic shows "(+1)" after the name and
// never "(1+)": a "+" has no direction of its own and would follow the line's. Unchanged otherwise.
QString dialCodesInLine(const QString& text);
// `text` with each left-to-right stretch in it (Latin words and figures, with the commas, blanks
// and signs between and after them: "VAT,20%", "0%") kept as a left-to-right run of its own when
// the application reads right to left, so it reads as typed inside an Arabic line: never
// "20%,VAT", nor "%0" after an Arabic word. Unchanged otherwise.
QString leftToRightRunsInLine(const QString& text);
// `parts` joined into one line that reads in the application's direction: when it reads right to
// left, the line reads from the right and each left-to-right stretch in it stays one run
// (leftToRightRunsInLine), so "VAT" "," "20%" "(" "ضمن السعر" ")" shows "VAT,20%" at the right,
// as in a left-to-right line, and the Arabic part in its brackets after it. Plainly joined otherwise.
QString inReadingOrder(const QStringList& parts);
