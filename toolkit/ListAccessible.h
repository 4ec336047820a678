#pragma once

class QWidget;

namespace toolkit {

class ListContainer;

// Screen-reader nodes of a ListContainer: the list reads as a list of the rows on screen in the
// order shown, each row a list item named by its texts, selectable, with a press action that
// activates it where the list's rows open something (`ListContainer::setRowsOpen`); the current row is selected, and focused while the list has the focus. A row that
// heads the rows after it (a day's date) is a heading, which is neither chosen nor pressed.
void prepareListAccessible(ListContainer* list);  // from the list's constructor
void markListRow(QWidget* row);                   // a row widget the list just made
void markListRowPart(QWidget* part);              // a part of a row the keys stop on
void markListHeading(QWidget* row);               // a row that heads the rows after it

}  // namespace toolkit
