#pragma once

#include <QList>
#include <QStringList>

class QFont;
class QString;

namespace toolkit {

// The lines `text` takes in `font` at `width` pixels: broken where ICU's line rules allow and a
// word ends, so in a language written without blanks (Chinese, Japanese, Thai, Burmese, Khmer)
// between the words its dictionary knows, never inside one ("星期五" stays whole); a line feed
// ends a line. A word wider than a line by itself breaks inside: an e-mail address before its "@"
// or a ".", a code before a bracket ("Великобритания" | "(+44)"), a word of Latin, Cyrillic or
// Greek letters with a hyphen at the line's end, one of ideographs between two of them, any other
// between two characters. No line reaches past the width unless one character does. Lines broken
// at blanks lose the blanks.
QStringList wrappedLines(const QString& text, const QFont& font, int width);

// Where each of those lines starts in `text`.
QList<int> wrappedLineStarts(const QString& text, const QFont& font, int width);

// The least height that shows those lines drawn centred one under the other, marks stacked above
// or below a line by a taller fallback font (Burmese) included.
int wrappedHeight(const QString& text, const QFont& font, int width);

}  // namespace toolkit
