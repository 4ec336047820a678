#pragma once

class QWidget;

namespace toolkit {

class ListContainer;

// Screen-reader nodes of a ListContainer: the list reads as a list of the rows on screen in the
// order shown, each row a list item named by its texts, selectable, with a press action that
// activates it; the current row is selected, and focused while the list has the focus.
void prepareListAccessible(ListContainer* list);  // from the list's constructor
void markListRow(QWidget* row);                   // a row widget the list just made
void markListRowPart(QWidget* part);              // a part of a row the keys stop on

}  // namespace toolkit
