#pragma once

#include <QList>
#include <QRect>

#include <functional>

class QAbstractButton;
class QAbstractScrollArea;
class QString;
class QWidget;

namespace toolkit {

// Scrolls `area` as little as it takes to show `control` (a widget inside it) whole, or its focus
// sight where it has one, with room for its focus ring between it and the view's edge, together
// with what names it where both fit: the labels whose buddy it is and the row that holds it with
// its caption (the nearest widget around it that holds a label and no other Tab stop). A control
// taller than the view shows its top.
void scrollIntoView(QAbstractScrollArea* area, QWidget* control);

// What of `control` has to show while it has the focus, where that is less than the whole
// control (the row the keys are on in a long list): `sight` gets the height the view has room
// for and returns a rectangle in the control's coordinates, which may reach past the control (the
// heading over a list). The views that keep the focus in sight show it instead of the control.
void setFocusSight(QWidget* control, std::function<QRect(int room)> sight);

// The row the keys are on in a control that draws its rows itself: `row` tells it (-1: none) and
// `moveTo` puts the keys on a row. A page built anew for a new window size or language puts the
// keys back on that row of the control built in its place.
void setKeysRow(QWidget* control, std::function<int()> row, std::function<void(int)> moveTo);
// The keys' row of a control given one by setKeysRow, else -1.
int keysRowOf(const QWidget* control);
// Puts the keys on `row` of a control given one by setKeysRow; nothing for any other control.
void moveKeysTo(QWidget* control, int row);

// The nearest scrolling view that `control` lies inside, or null.
QAbstractScrollArea* scrollAreaAround(const QWidget* control);

// Scrolls the view around `control` to its focus sight (after the keys moved within the control).
void showFocusSight(QWidget* control);

// Scrolls `area` whenever the focus lands on a control inside it that is not wholly in sight
// (reached by Tab, by an arrow key, or given by the program), so that the focused control is
// always on screen, its focus ring too. The keys that scroll the page (arrows, Page Up and
// Down, Home and End) scroll it only as far as the focused control stays in sight.
void keepFocusInView(QAbstractScrollArea* area);

// A scrolling page whose content holds controls: Tab goes from control to control inside it (each
// scrolled into sight) and never stops on the page itself, which has nothing to say or do.
void scrollToControls(QAbstractScrollArea* area);

// A scrolling page to read (a receipt, a document): Tab stops on it so that the keys scroll it
// (a control on it is a stop of its own after it); a screen reader hears it as `name`, and the
// focus ring outlines it while the keyboard is on it. While a control on it has the keyboard,
// those keys scroll only as far as that control stays in sight.
void scrollsByKeys(QAbstractScrollArea* area, const QString& name);

// Puts the Tab stops of `groups` one after the other in the given order (each group a control,
// or a container whose stops keep their own order among themselves), so that Tab follows the
// screen where the controls were created in another order. Null groups are skipped.
void orderTabStops(const QList<QWidget*>& groups);

// Return and Enter click `button` as Space does (a push button outside a dialog takes neither).
void clickOnReturn(QAbstractButton* button);

// Enables or disables `control` (a button that is busy while its request runs). A focused control
// that is disabled would hand the keyboard on to the next in the chain: a field, whose text is
// then selected and typed over, or a link that a second Return opens. The keyboard waits on no
// control instead and comes back when the control is enabled again, unless it went elsewhere.
void setEnabledHoldingKeys(QWidget* control, bool enabled);

}  // namespace toolkit
