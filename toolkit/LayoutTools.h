#pragma once

class QLayout;

namespace toolkit {

// Empties a layout that a view fills again: each widget leaves the screen at once and is deleted
// when the event loop comes back (a signal being handled may still run in one of them).
void clearLayout(QLayout* layout);

}  // namespace toolkit
