#pragma once

class QWidget;

// The save of an editor whose fields may have refused part of what the user typed.
namespace RefusedEntry {

// True when a field under `page` still holds less than the user typed (its typing was refused
// and it has not been changed since): the save must send nothing. The keyboard goes to that
// field, the field is scrolled into sight, and a toast says why.
bool holdsSave(QWidget* page);

}  // namespace RefusedEntry
