#pragma once

class QWidget;

// Esc on a page that has no leave question of its own. While the page holds entries that are not
// saved, the key is used and nothing happens, so a stray key never throws typed input away; with
// nothing entered it is the page's back control: the shown title bar's back arrow, or back() on a
// layout without a bar. The back arrow itself leaves at once, as the user asked. A page
// implements toolkit::BackAction with it:
//
//     bool SupplierAddView::runBack() { return PageEscape::keepingEntries(this, c->hasUnsavedEntries()); }
namespace PageEscape {

// Answers whether the key was used.
bool keepingEntries(QWidget* page, bool unsavedEntries);

}  // namespace PageEscape
