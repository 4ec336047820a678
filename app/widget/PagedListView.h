#pragma once

#include "constant/AppColorConstant.h"
#include "toolkit/Future.h"
#include "toolkit/ListContainer.h"
#include "toolkit/Rx.h"

#include <QColor>
#include <QWidget>

#include <functional>

class ListPageLoadGate;

// The body of a paged list screen: the loading / failed / content switch of ListPageLoadGate
// around a ListContainer with pull-to-refresh and load-more, and (unless the screen asks for a
// blank body) the empty inbox picture when the list has no rows.
//
// The gate spins only for the owner's first-page loading flag; a further page runs under the
// view's own load-more flag (`isLoadingMore()`), so the rows stay on screen while it loads, and
// a row at their end says that more is loading.
// The pull indicator ends as the screen asks: at once (the body's spinner shows the reload), when
// the reload ends, or after a fixed time.
class PagedListView : public QWidget {
    Q_OBJECT
public:
    enum class PullEnd { AtOnce, OnLoadEnd, AfterFixedTime };

    struct Options {
        const RxBool* loading = nullptr;  // first-page load under way (none: never)
        const RxBool* failed = nullptr;   // last first-page load failed (none: never)
        std::function<void()> retry;      // the retry icon's action (it passes the tap guard)
        std::function<Future<Done>()> refresh;   // pull-to-refresh; none: no pull
        std::function<Future<Done>()> loadMore;  // the next page; none: no load-more
        // Whether a further page may follow (none: always). While not, the end asks nothing and
        // shows no loading row.
        std::function<bool()> hasMore;
        // The page before, for a list that holds a window of pages; none: the top asks nothing.
        std::function<Future<Done>()> loadPrevious;
        // Whether a page lies before the window (none: always).
        std::function<bool()> hasPrevious;
        // Pages replace the rows (a window of pages): only the reader's moves to an end ask, never
        // the list's own jump to the top after a page turn.
        bool windowOfPages = false;
        PullEnd pullEnd = PullEnd::AtOnce;
        int pullMs = 1000;          // for AfterFixedTime
        int loadThreshold = 200;    // pixels from the end that ask for more; 0: at the very end
        QColor inboxColor = AppColorConstant::brandBlue;
        // Whether an empty list shows the inbox picture; false: the body stays blank.
        bool emptyInbox = true;
        // Whether the pull works while the list is empty (the inbox alone is not a list to pull).
        bool pullWhenEmpty = true;
    };

    explicit PagedListView(Options options, QWidget* parent = nullptr);

    toolkit::ListContainer* list() const { return m_list; }
    ListPageLoadGate* gate() const { return m_gate; }
    void setDelegate(toolkit::ListContainer::RowDelegate delegate) { m_list->setDelegate(std::move(delegate)); }
    // Shows `count` rows: rebinds the rows from `changedFrom` on and adds the rest at the end, so
    // the rows above stay as they are; the inbox shows when there is none.
    void showRows(int count, int changedFrom = 0);
    void setFooterText(toolkit::ListContainer::FooterState state, const QString& text) { m_list->setFooterText(state, text); }
    bool isLoadingMore() const { return m_loadingMore; }

private:
    void allowPull(bool allowed);

    Options m_options;
    ListPageLoadGate* m_gate = nullptr;
    toolkit::ListContainer* m_list = nullptr;
    bool m_loadingMore = false;
};
