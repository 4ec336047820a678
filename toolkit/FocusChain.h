#pragma once

#include <QList>
#include <QWidget>

namespace toolkit {

// Where the keyboard goes inside one part of a window (a page, a dialog, a menu), in Tab order:
// the window's focus chain restricted to the part's visible, enabled controls that take Tab.

// Whether Tab may stop on `widget` inside `root` (as the toolkit's own Tab walk decides).
bool takesTabFocus(const QWidget* widget, const QWidget* root);

// The Tab stops of `root`, in Tab order.
QList<QWidget*> tabStops(QWidget* root);

// The first control Tab reaches in `root`; none when it has no control the keyboard can reach.
QWidget* firstTabStop(QWidget* root);

// The button of `root` that Return presses when the focused control does not take Return
// itself: its default push button, visible and enabled; none when it has none.
QWidget* defaultButton(QWidget* root);

// Where the keyboard lands when `root` opens: its default button, else the control it asked to
// have the focus, else its first Tab stop; none when it has no control the keyboard can reach.
QWidget* openingFocus(QWidget* root);

}  // namespace toolkit
