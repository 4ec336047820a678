#include "widget/PageEscape.h"

#include "toolkit/Navigator.h"
#include "toolkit/PageFrame.h"
#include "widget/LeaveQuestion.h"

#include <QPointer>
#include <QVariant>

namespace PageEscape {

namespace {

// Carries a page's question "are there unsaved entries?" as long as the page lives.
class EntriesWatch : public QObject {
public:
    EntriesWatch(QObject* page, QObject* controller, std::function<bool()> unsaved)
        : QObject(page), m_controller(controller), m_unsaved(std::move(unsaved))
    {
        setObjectName(QStringLiteral("pageEntriesWatch"));
    }
    bool unsaved() const
    {
        // The registry marks a released controller closed before it is deleted.
        if (!m_controller || m_controller->property("toolkit_closed").toBool())
            return false;
        return m_unsaved && m_unsaved();
    }

private:
    QPointer<QObject> m_controller;
    std::function<bool()> m_unsaved;
};

}  // namespace

bool keepingEntries(QWidget* page, bool unsavedEntries)
{
    if (unsavedEntries)
        return true;
    for (toolkit::PageFrame* frame : page->findChildren<toolkit::PageFrame*>())
        if (frame->isVisibleTo(page))
            return frame->runBack();
    auto& navigator = toolkit::Navigator::instance();
    if (navigator.stack().size() <= 1)
        return false;
    navigator.back();
    return true;
}

void watchEntries(QWidget* page, QObject* controller, std::function<bool()> unsaved)
{
    new EntriesWatch(page, controller, std::move(unsaved));
}

bool mayCloseWindow(std::function<void()> close)
{
    QWidget* host = toolkit::Navigator::instance().host();
    if (!host)
        return true;
    // Found by name: the watch declares no meta-object of its own, so it is told by dynamic_cast.
    for (QObject* child : host->findChildren<QObject*>(QStringLiteral("pageEntriesWatch"))) {
        const auto* watch = dynamic_cast<const EntriesWatch*>(child);
        if (watch && watch->unsaved()) {
            LeaveQuestion::ask(std::move(close));
            return false;
        }
    }
    return true;
}

}  // namespace PageEscape
