#pragma once

#include "toolkit/Rx.h"
#include "widget/statistics/BreakdownList.h"
#include "widget/statistics/SummaryTile.h"

#include <QWidget>

#include <functional>
#include <vector>

class PagedListView;
class QVBoxLayout;

// The summary page of a statistics overview ("/sale", "/fee"): the summary card (its heading over
// the tiles and the chart, behind the loading / failed / content gate) and the breakdown sections
// under it, as the two fixed rows of a paged list. A pull reloads, and its indicator turns for a
// fixed second however long the load takes.
class StatisticsSummaryPage : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString listName;              // object name of the list
        QString title;                 // the screen's title, the list's name to a screen reader
        SummaryCaptions captions = SummaryCaptions::Sales;
        const RxBool* loading = nullptr;
        const RxBool* failed = nullptr;
        std::function<void()> retry;   // the retry icon of the card
        std::function<void()> reload;  // a pull
        int sectionsBottom = 0;        // design units under the last section
    };

    explicit StatisticsSummaryPage(Options options, QWidget* parent = nullptr);

    SummaryFigures* figures() const { return m_figures; }
    PagedListView* view() const { return m_view; }
    // Replaces the sections: empties them, lets `fill` add its own with addSection, and measures
    // the row again.
    void setSections(const std::function<void()>& fill);
    // One section: a centred title over its painted rows; `onActivate` gets the tapped row.
    BreakdownList* addSection(const QString& title, std::vector<BreakdownLine> lines, std::function<void(int)> onActivate,
                              const QString& boxName);
    // Space under the sections, added after them.
    void addSectionsSpacing(int height);

private:
    QWidget* summaryCard(const Options& options);
    // The sections' row is in the accessibility tree only while it holds a section.
    void markSectionsShown();

    PagedListView* m_view = nullptr;
    SummaryFigures* m_figures = nullptr;
    QWidget* m_sections = nullptr;
    QVBoxLayout* m_sectionsLayout = nullptr;
};
