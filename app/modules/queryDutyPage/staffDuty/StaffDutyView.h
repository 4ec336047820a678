#pragma once

#include <QWidget>

class StaffDutyController;

namespace toolkit {
class ListContainer;
}

// "/staff-duty": title "员工值班", the employee's name, and the shifts with pull-to-refresh and
// load-more; a shift opens its cash statement.
class StaffDutyView : public QWidget {
    Q_OBJECT
public:
    explicit StaffDutyView(QWidget* parent = nullptr);

    toolkit::ListContainer* list() const { return m_list; }

private:
    StaffDutyController* c = nullptr;
    toolkit::ListContainer* m_list = nullptr;
    int m_shownRows = 0;
};
