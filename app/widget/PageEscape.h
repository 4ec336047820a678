#pragma once

#include <functional>

class QWidget;

namespace toolkit {
class PageFrame;
}

// Back and Esc on a page that holds entries the user may not have saved. While it holds any, both
// ask the leave question (LeaveQuestion), so neither a stray key nor the back arrow throws typed
// input away unasked; with nothing entered they leave at once. A page implements
// toolkit::BackAction with keepingEntries and gives its title bar the guarded back:
//
//     bool SupplierAddView::runBack() { return PageEscape::keepingEntries(this, c->hasUnsavedEntries()); }
//     PageEscape::guardBack(frame, [c] { return c->hasUnsavedEntries(); });
namespace PageEscape {

// Esc: asks while `unsavedEntries`, else the page's back control: the shown title bar's back
// arrow, or back() on a layout without a bar. Answers whether the key was used.
bool keepingEntries(QWidget* page, bool unsavedEntries);

// The back control's action: asks while `unsavedEntries`, else goes back one route.
void leaveOrAsk(bool unsavedEntries);

// Makes the frame's back arrow (and so Esc through it) ask while `unsaved` answers true.
void guardBack(toolkit::PageFrame* frame, std::function<bool()> unsaved);

}  // namespace PageEscape
