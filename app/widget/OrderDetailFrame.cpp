/*
 * Puts a titled frame into `view` and swaps its spinner for the real content once `loaded` is
 * true. The view must not have a layout yet, and `loaded` is kept as a bare pointer, so it has to
 * outlive the observer.
 */
#include "widget/OrderDetailFrame.h"

#include "toolkit/PageFrame.h"
#include "widget/LoadingSpinner.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace OrderDetailFrame {

toolkit::PageFrame* create(QWidget* view, const QString& title, const RxBool* loaded, std::function<QWidget*()> build)
{
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new toolkit::PageFrame(view);
    frame->setTitle(title);
    frame->setLeading(toolkit::PageFrame::Leading::Back);
    layout->addWidget(frame);
    auto* body = new QStackedWidget;
    auto* loading = new QWidget;
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(new LoadingSpinner(loading), 0, Qt::AlignCenter);
    body->addWidget(loading);
    frame->setBody(body);
    toolkit::observe(body, {loaded}, [body, loaded, build = std::move(build)] {
        // A second page means the content is already built. A null result from `build` leaves the
        // spinner and lets a later run try again.
        if (!(*loaded)() || body->count() > 1)
            return;
        QWidget* content = build();
        if (!content)
            return;
        body->addWidget(content);
        body->setCurrentIndex(1);
    });
    return frame;
}

}  // namespace OrderDetailFrame
