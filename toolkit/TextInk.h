#pragma once

#include <QMargins>
#include <QRect>

class QFont;
class QLabel;
class QString;

namespace toolkit {

// Where a text's pixels fall when drawn with `font`: `box` is its laid-out box (the lines as a
// label lays them out, from (0,0)), `ink` the pixels' bounds in the same coordinates. A script
// drawn from a fallback font (Burmese, Khmer) lays out lines taller than the font's own and may
// stack marks past them; a letter such as "J" swings its hook past the line's start.
struct TextInk {
    QRect box;
    QRect ink;
};
TextInk textInk(const QFont& font, const QString& text);

// The least height of a box that shows all of `text` drawn centred in it (Qt::AlignVCenter),
// never less than the font's own line height, so a design sized for that line stays as it is.
int centredTextHeight(const QFont& font, const QString& text);

// How far the ink of `text` reaches past its laid-out box on each side (0 where it stays in).
QMargins inkOverhang(const QFont& font, const QString& text);

// Gives a label margins for its text's overhanging ink, so the label's edge never cuts it.
// Call again after the label's text or font changes.
void keepInkInside(QLabel* label);

}  // namespace toolkit
