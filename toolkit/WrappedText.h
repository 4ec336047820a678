#pragma once

#include <QStringList>

class QFont;
class QString;

namespace toolkit {

// The lines `text` takes in `font` at `width` pixels: broken between words, or, where a word is
// wider than a line (a script written without blanks between its words, a long compound), inside
// it, so no line reaches past the width. Lines broken at blanks lose the blanks.
QStringList wrappedLines(const QString& text, const QFont& font, int width);

// The least height that shows those lines drawn centred one under the other, marks stacked above
// or below a line by a taller fallback font (Burmese) included.
int wrappedHeight(const QString& text, const QFont& font, int width);

}  // namespace toolkit
