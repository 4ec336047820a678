#pragma once

// What a person sees of a screen, read from what is painted rather than from widget properties.
//
// `drawnTexts(layer)` paints `layer` into a recorder that keeps every text run as it is drawn:
// its characters, where its glyphs' ink lies if nothing cut it, and the area the painter could
// paint into (the widget's box cut by every ancestor that clips it: card, scroll area, popup).
// `lookAt(window, layer, ...)` compares those runs with the window's grabbed pixels and names
// every fault a person would see:
//
//   contrast   a control's text or icon under 3:1 against what is drawn behind it, a plain text
//              or an empty field's placeholder under 2:1; disabled controls and cells that
//              cannot be chosen are drawn faint on purpose and are not read
//   cut        a text's ink reaching past the visible area of its box or of an ancestor
//   elided     an ellipsis at a text's start instead of its end
//   outside    a control, popup or menu reaching past the window
//   language   a tooltip, accessible name or text in Chinese or Japanese script on a screen in
//              another language, unless the service sent it (data such as a goods name)
//
//     const auto faults = testsupport::lookAt(window, page, options);
//     QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

class QWidget;

namespace testsupport {

struct DrawnText {
    QString text;     // the characters of the run
    QRect box;        // the run's line box, in the layer's coordinates
    QRect ink;        // where its glyphs' ink lies, uncut, in the layer's coordinates
    QRegion visible;  // where the painter could paint it, in the layer's coordinates
    QImage coverage;  // the glyphs' coverage (alpha), the size of `ink`, aligned with it
    QWidget* widget = nullptr;  // the widget whose painting drew it
};

// Every text run `layer` and its children paint, in painting order.
std::vector<DrawnText> drawnTexts(QWidget* layer);

// The part of `ink` (layer coordinates) that lies outside `visible`, ignoring a pixel of rounding.
bool inkCut(const DrawnText& run);

// Whether a cut run is cut only where a scroll area lets a person scroll to the rest of it (a row
// half under the list's end), which is no fault.
bool cutOnlyWhereItScrolls(QWidget* layer, const DrawnText& run);

// Contrast ratio (1 … 21) between a run's glyph pixels and the pixels around them in `shot`
// (the layer grabbed, same coordinates); 0 when too little of the run shows to tell.
double textContrast(const DrawnText& run, const QImage& shot);

// The colour most of a run's ground shows in `shot` (the pixels of its line box away from its
// glyphs): a highlighted cell's fill, or the page behind a plain text.
QRgb textGround(const DrawnText& run, const QImage& shot);

// Contrast ratio of the most distinct pixels of `area` in `shot` against its most common colour
// (the background): an icon, or a control's drawing, seen against what lies behind it.
double areaContrast(const QImage& shot, const QRect& area);

// Whether `text` holds Han, kana or CJK punctuation.
bool hasCjk(const QString& text);

struct LookOptions {
    // The screen's language is Chinese or Japanese: their script is expected everywhere.
    bool cjkScreen = false;
    // Whether a text came from the service (its data may be in any script).
    std::function<bool(const QString&)> isData;
};

// The faults a person sees on `layer` (the page, or the top popup's content) inside `window`,
// one line each: "<check>: <what> (<where>)".
QStringList lookAt(QWidget* window, QWidget* layer, const LookOptions& options);

// Where each left-to-right label's text begins, measured from its row's leading edge, and where
// the value a text field holds begins, measured from the field's own leading edge: an identity
// of the label or field within `layer` (its chain of parents) to that distance in pixels.
std::map<QString, int> leadingGaps(QWidget* layer);

// In a right-to-left layer, labels and field values whose text stands further from their row's
// (or field's) leading edge than the same one's did in the left-to-right reading `reference` (by
// more than a little): a Latin name left at the left of a mirrored row or form.
QStringList offLeadingEdge(QWidget* layer, const std::map<QString, int>& reference);

}  // namespace testsupport
