/*
 * Connects a screen's Options to a ListContainer and puts it inside the load gate. The callbacks
 * are handed over at construction and read m_options when they run; after that the screen reports
 * its rows through showRows(), which also turns the pull on or off when an empty list must not be
 * pulled.
 */
#include "widget/PagedListView.h"

#include "toolkit/Debouncer.h"
#include "toolkit/Translations.h"
#include "widget/EmptyInbox.h"
#include "widget/ListPageLoadGate.h"

#include <QPointer>
#include <QVBoxLayout>

PagedListView::PagedListView(Options options, QWidget* parent) : QWidget(parent), m_options(std::move(options))
{
    m_list = new toolkit::ListContainer;
    m_list->setObjectName(QStringLiteral("pagedList"));
    m_list->setLoadThreshold(m_options.loadThreshold);
    m_list->setWindowOfPages(m_options.windowOfPages);
    // The footer shows only its spinner while more loads; a screen reader still hears what it is.
    m_list->setFooterSpinnerName(tr_(QStringLiteral("加载中")));
    if (m_options.emptyInbox)
        m_list->setEmptyWidget(new EmptyInbox(m_options.inboxColor));
    allowPull(m_options.pullWhenEmpty);
    if (m_options.loadMore) {
        m_list->setOnLoad([this]() -> Future<Done> {
            // Raised before loadMore() is called, so code running inside that call already sees
            // isLoadingMore() as true.
            m_loadingMore = true;
            QPointer<PagedListView> self(this);
            Future<Done> more = m_options.loadMore();
            Promise<Done> ended;
            // Success and failure both end here: the flag drops if the view still lives, and the
            // list's future resolves either way, so a failed page does not leave it waiting.
            auto finish = [self, ended]() mutable {
                if (self)
                    self->m_loadingMore = false;
                ended.resolve(Done {});
            };
            more.then(this, [finish](const Done&) mutable { finish(); });
            more.onError(this, [finish](std::exception_ptr) mutable { finish(); });
            return ended.future();
        });
    }
    m_list->setHasMore(m_options.hasMore);
    if (m_options.loadPrevious)
        m_list->setOnLoadPrevious(m_options.loadPrevious);
    m_list->setHasPrevious(m_options.hasPrevious);
    m_gate = new ListPageLoadGate(m_options.loading, m_options.failed, m_options.retry, m_list);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_gate);
}

void PagedListView::allowPull(bool allowed)
{
    if (!m_options.refresh || !allowed) {
        m_list->setOnRefresh({});
        return;
    }
    m_list->setOnRefresh([this]() -> Future<Done> {
        Future<Done> reload = m_options.refresh();
        // The reload is already running; this picks only the future that ends the pull.
        switch (m_options.pullEnd) {
        case PullEnd::AtOnce:
            return Future<Done>::ready(Done {});
        case PullEnd::OnLoadEnd:
            return reload;
        case PullEnd::AfterFixedTime:
            return toolkit::delayed(this, m_options.pullMs);
        }
        return Future<Done>::ready(Done {});
    });
}

void PagedListView::showRows(int count, int changedFrom)
{
    if (!m_options.pullWhenEmpty)
        allowPull(count > 0);
    const int before = m_list->rowCount();
    // With 20 rows shown, (30, 20) appends 10, while (30, 5) or (15, 15) sets the count anew; (20,
    // 20) does nothing.
    if (changedFrom < before || count < before)
        m_list->setRowCount(count);
    else if (count > before)
        m_list->appendRows(count - before);
}
