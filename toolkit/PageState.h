#pragma once

#include <QString>

#include <vector>

class QAbstractScrollArea;
class QWidget;

namespace toolkit {

// What a page's widgets hold that its controller does not: where each scrolling part is scrolled,
// which control has the focus (with the caret of a field), and text typed into fields that no
// controller keeps. Taken from a page before it is built anew (a window resize or a language
// switch rebuilds every page) and given to the page built in its place, whose widgets are matched
// by their place in the page's tree. Rows inside a list are the list's own: the list keeps its
// first row on screen (or its end) instead, and a list that had the keyboard keeps the row the
// keyboard was on. A list that keeps every row (fixed content) keeps its rows' widgets for good:
// those are matched like any other. A control that draws its own rows (setKeysRow) keeps the row
// the keys were on.
class PageState {
public:
    // The state of `page` (an empty state for none).
    static PageState of(const QWidget* page);
    bool isEmpty() const { return m_scrolls.empty() && m_fields.empty() && m_focus.isEmpty(); }
    // Gives the state to `page`, once it is shown and laid out; a widget without its like in the
    // new tree is left as it was built. The focus moves only `withFocus`; true when it was put
    // where it was.
    bool restoreTo(QWidget* page, bool withFocus = true) const;
    // The scroll positions alone, again: a part laid out after the first restore (its content
    // came a moment later) gets its place too.
    void restoreScrollsTo(QWidget* page) const;

private:
    struct Scroll {
        QString path;
        int row = -1;        // a list: its first row on screen
        QString anchorPath;  // a scroll area: the widget across its top edge
        double within = 0;   // share of that row's or widget's height above the edge
        int vertical = 0;    // anything else: the raw positions
        int horizontal = 0;
        bool atEnd = false;  // scrolled to the end, which stays the end
    };
    struct Field {
        QString path;
        QString text;
    };

    void restoreScroll(QWidget* page, QAbstractScrollArea* area, const Scroll& scroll) const;

    std::vector<Scroll> m_scrolls;
    std::vector<Field> m_fields;
    QString m_focus;
    int m_focusRow = -1;  // the keyboard's row when a list had the focus
    int m_cursor = -1;
    int m_selectionStart = -1;
    int m_selectionLength = 0;
};

}  // namespace toolkit
