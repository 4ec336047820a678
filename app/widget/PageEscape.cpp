/*
 * Tries three answers in turn: hold the key for unsaved entries, run the visible frame's back, or
 * step the navigator back.
 */
#include "widget/PageEscape.h"

#include "toolkit/Navigator.h"
#include "toolkit/PageFrame.h"

namespace PageEscape {

bool keepingEntries(QWidget* page, bool unsavedEntries)
{
    if (unsavedEntries)
        return true;
    for (toolkit::PageFrame* frame : page->findChildren<toolkit::PageFrame*>())
        if (frame->isVisibleTo(page))
            return frame->runBack();
    auto& navigator = toolkit::Navigator::instance();
    // The last page stays, and the key counts as unused.
    if (navigator.stack().size() <= 1)
        return false;
    navigator.back();
    return true;
}

}  // namespace PageEscape
