#include "widget/PageEscape.h"

#include "toolkit/Navigator.h"
#include "toolkit/PageFrame.h"
#include "widget/LeaveQuestion.h"

namespace PageEscape {

bool keepingEntries(QWidget* page, bool unsavedEntries)
{
    if (unsavedEntries) {
        LeaveQuestion::ask();
        return true;
    }
    for (toolkit::PageFrame* frame : page->findChildren<toolkit::PageFrame*>())
        if (frame->isVisibleTo(page))
            return frame->runBack();
    auto& navigator = toolkit::Navigator::instance();
    if (navigator.stack().size() <= 1)
        return false;
    navigator.back();
    return true;
}

void leaveOrAsk(bool unsavedEntries)
{
    if (unsavedEntries)
        LeaveQuestion::ask();
    else
        toolkit::Navigator::instance().back();
}

void guardBack(toolkit::PageFrame* frame, std::function<bool()> unsaved)
{
    frame->setOnBack([unsaved = std::move(unsaved)] { leaveOrAsk(unsaved()); });
}

}  // namespace PageEscape
