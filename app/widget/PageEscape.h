#pragma once

#include <functional>

class QObject;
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

// Lets mayCloseWindow ask `unsaved` while `page` lives and its route's `controller` is not
// released (a page that was left lives on until its deferred deletion).
void watchEntries(QWidget* page, QObject* controller, std::function<bool()> unsaved);

// Closing the window: true when no open page (the covered ones included: an editor under its goods
// picker) holds unsaved entries. Otherwise the close is refused: false, and the leave question is
// shown, whose "leave" runs `close`.
bool mayCloseWindow(std::function<void()> close);

}  // namespace PageEscape
