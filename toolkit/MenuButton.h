#pragma once

class QMenu;
class QToolButton;

namespace toolkit {

// A button that opens a menu of actions (a title bar's "⋮"): a screen reader hears it as a menu
// button, open while its menu shows, and hears it again when the menu has closed and given the
// keyboard back to it. Call once, when the button is made.
void readAsMenuButton(QToolButton* button);

// Opens `menu`, made as the child of `button`, under the button and lined up with its trailing
// edge. The open menu is a window of its own, which the application leaves out of the windows it
// shows a screen reader: the button lists it, named as the button, and leaves the focused state
// to the item the keys are on, the one focused node. Opened by keys, the first item is
// highlighted and the menu takes the keys at once, so a reader hears where they are from the
// start.
void popUpUnder(QToolButton* button, QMenu* menu);
// The same, the menu laid over the button from its top leading corner (a form's choice box), and
// scrolling, never spread over columns, when it is longer than the screen is high.
void popUpOver(QToolButton* button, QMenu* menu);

}  // namespace toolkit
