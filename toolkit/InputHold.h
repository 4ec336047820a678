#pragma once

#include "toolkit/Rx.h"

class QWidget;

namespace toolkit {

// A form that takes no input while its save runs: its text fields are read-only (their text can
// still be read, selected and copied) and its other controls (buttons, boxes, menus, pickers)
// take no tap and no key but those that move the keyboard on (Tab) or leave (Esc). Nothing greys
// out, and the focus stays where it was. A control that was read-only before stays so after.
void holdInput(QWidget* form, bool held);
// Holds the input of `form` whenever `busy` is true, for as long as `form` lives.
void holdInputWhile(QWidget* form, const RxBool& busy);

}  // namespace toolkit
