/*
 * Stacks a spinner page, a retry page and the content, and picks one from two observed flags. Each
 * constructor stores its content or builder and ends in setUp, which adds the pages and has
 * evaluate run for the flags; with both flags null it adds the content alone and observes nothing.
 * The flags stay the caller's and are read through kept pointers, so they must live as long as
 * evaluate can run.
 */
#include "widget/ListPageLoadGate.h"

#include "widget/LoadRetryIcon.h"
#include "widget/LoadingSpinner.h"

#include <QVBoxLayout>

namespace {
// Equal stretches above and below keep the inner widget in the middle; the box has no parent until
// the stack takes it in addWidget.
QWidget* centred(QWidget* inner)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->addStretch();
    layout->addWidget(inner, 0, Qt::AlignCenter);
    layout->addStretch();
    return box;
}
}  // namespace

ListPageLoadGate::ListPageLoadGate(const RxBool* isLoading, const RxBool* loadFailed, std::function<void()> onRetry,
                                   QWidget* child, QWidget* parent)
    : QStackedWidget(parent)
{
    // Stored before setUp, which puts an empty widget in place of content that is still null.
    m_content = child;
    setUp(isLoading, loadFailed, std::move(onRetry));
}

ListPageLoadGate::ListPageLoadGate(const RxBool* isLoading, const RxBool* loadFailed, std::function<void()> onRetry,
                                   std::function<QWidget*()> builder, QWidget* parent)
    : QStackedWidget(parent), m_builder(std::move(builder))
{
    setUp(isLoading, loadFailed, std::move(onRetry));
}

ListPageLoadGate::ListPageLoadGate(UntilLoaded, const RxBool* isLoaded, const RxBool* loadFailed,
                                   std::function<void()> onRetry, std::function<QWidget*()> builder, QWidget* parent)
    : QStackedWidget(parent), m_builder(std::move(builder)), m_untilLoaded(true)
{
    setUp(isLoaded, loadFailed, std::move(onRetry));
}

ListPageLoadGate::ListPageLoadGate(UntilLoaded, const RxBool* isLoaded, const RxBool* loadFailed,
                                   std::function<void()> onRetry, QWidget* child, QWidget* parent)
    : QStackedWidget(parent), m_untilLoaded(true)
{
    m_content = child;
    setUp(isLoaded, loadFailed, std::move(onRetry));
}

void ListPageLoadGate::setUp(const RxBool* isLoading, const RxBool* loadFailed, std::function<void()> onRetry)
{
    // The builder forms start with an empty widget, so evaluate has one to remove on its first
    // build.
    if (!m_content)
        m_content = new QWidget;
    if (!isLoading && !loadFailed) {
        // Nothing loads here: the content alone.
        if (m_builder) {
            delete m_content;
            m_content = m_builder();
        }
        addWidget(m_content);
        return;
    }
    // A missing flag stays false.
    if (!isLoading || !loadFailed) {
        // Just one flag is null here; the constant false one is owned by the gate and goes with
        // it.
        auto* never = new RxBool(false);
        never->setParent(this);
        isLoading = isLoading ? isLoading : never;
        loadFailed = loadFailed ? loadFailed : never;
    }
    m_isLoading = isLoading;
    m_loadFailed = loadFailed;
    m_loading = centred(new LoadingSpinner);
    m_failed = centred(new LoadRetryIcon(std::move(onRetry)));
    // The first page added becomes the current one, so the spinner shows until evaluate picks
    // another.
    addWidget(m_loading);
    addWidget(m_failed);
    addWidget(m_content);
    toolkit::observe(this, {m_isLoading, m_loadFailed}, [this] { evaluate(); });
}

ListPageLoadGate::Showing ListPageLoadGate::showing() const
{
    // Without flags both indicator pages are null while the current page is the content, so the
    // answer falls through to Content.
    if (currentWidget() == m_loading)
        return Showing::Loading;
    if (currentWidget() == m_failed)
        return Showing::Failed;
    return Showing::Content;
}

void ListPageLoadGate::evaluate()
{
    // In the until-loaded form m_isLoading holds "is loaded": the content wins over the flags.
    const bool loading = m_untilLoaded ? !m_isLoading->value() && !m_loadFailed->value() : m_isLoading->value();
    // With both flags true, the plain form shows the spinner, as loading is tested first, and the
    // until-loaded form shows the content.
    const bool failed = m_untilLoaded ? !m_isLoading->value() && m_loadFailed->value() : m_loadFailed->value();
    if (loading) {
        setCurrentWidget(m_loading);
    } else if (failed) {
        setCurrentWidget(m_failed);
    } else {
        if (m_builder) {
            // This runs even when the content is already showing, so state held only in the old
            // widget, such as a scroll position, is lost.
            QWidget* fresh = m_builder();
            removeWidget(m_content);
            // Deletion waits for the event loop, since the flag may have changed inside one of the
            // old content's own handlers.
            m_content->deleteLater();
            m_content = fresh;
            addWidget(m_content);
        }
        setCurrentWidget(m_content);
    }
}
