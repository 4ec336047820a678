#pragma once

#include <QList>

class QAbstractButton;
class QAbstractScrollArea;
class QWidget;

namespace toolkit {

// Scrolls `area` whenever the focus lands on a control inside it that is not wholly in sight
// (reached by Tab, by an arrow key, or given by the program), so that the focused control is
// always on screen.
void keepFocusInView(QAbstractScrollArea* area);

// Puts the Tab stops of `groups` one after the other in the given order (each group a control,
// or a container whose stops keep their own order among themselves), so that Tab follows the
// screen where the controls were created in another order. Null groups are skipped.
void orderTabStops(const QList<QWidget*>& groups);

// Return and Enter click `button` as Space does (a push button outside a dialog takes neither).
void clickOnReturn(QAbstractButton* button);

}  // namespace toolkit
