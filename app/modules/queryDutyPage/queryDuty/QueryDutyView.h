#pragma once

#include <QWidget>

#include <vector>

class PagedListView;
class QueryDutyController;

namespace toolkit {
class ListContainer;
}

// "/query-duty": title "员工流水" with the side menu and the area icon; under a pull-to-refresh
// indicator the roles of the duty area, each a heading, its employees and a grey band.
class QueryDutyView : public QWidget {
    Q_OBJECT
public:
    explicit QueryDutyView(QWidget* parent = nullptr);

    toolkit::ListContainer* list() const { return m_list; }

private:
    // One list row: a role heading, an employee or the band after a role.
    struct Line {
        enum Kind { Heading, Employee, Band } kind;
        size_t role;
        size_t employee;
    };
    void rebuildLines();
    QWidget* createRow(int kind);
    void bindRow(QWidget* row, int index);

    QueryDutyController* c = nullptr;
    PagedListView* m_paged = nullptr;
    toolkit::ListContainer* m_list = nullptr;
    std::vector<Line> m_lines;
};
