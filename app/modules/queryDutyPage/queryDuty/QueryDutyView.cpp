/*
 * Shows the roles and their employees as one flat list. rebuildLines turns the nested staff list
 * into lines, each with a kind and the indexes of its role and employee. The row delegate and the
 * tap handler go through these lines and read the texts from the controller's list at that moment.
 * As the lines hold indexes and no copies, they are valid only for the list they were built from,
 * so each change of a load flag builds them anew.
 */
#include "modules/queryDutyPage/queryDuty/QueryDutyView.h"

#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "modules/queryDutyPage/queryDuty/QueryDutyController.h"
#include "modules/queryDutyPage/widget/DutyRow.h"
#include "toolkit/IconButton.h"
#include "toolkit/Label.h"
#include "toolkit/ListContainer.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "widget/AppImage.h"
#include "widget/NavigationDrawer.h"
#include "widget/PagedListView.h"

#include <QLabel>
#include <QVBoxLayout>

using toolkit::scaledHeight;
using toolkit::scaledWidth;

namespace {

const Json& employeesOf(const StaffModel& role)
{
    // Static because the function returns a reference: a local array would be gone before the
    // caller could read it.
    static const Json none = Json::array();
    return role.userFlowList ? *role.userFlowList : none;
}

QString employeeText(const Json& employee, const char* key)
{
    return employee.is_object() && employee.contains(key) ? JsonUtil::displayText(employee[key]) : QString();
}

}  // namespace

QueryDutyView::QueryDutyView(QWidget* parent) : QWidget(parent)
{
    c = toolkit::find<QueryDutyController>();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new toolkit::PageFrame(this);
    frame->setTitle(tr_(QStringLiteral("员工流水")));
    frame->titleLabel()->setFont(FontStyleConstant::fontStylew600_18());
    frame->setDrawer([] { return new NavigationDrawer; });
    auto* area = new toolkit::IconButton(
        QIcon(AppImage::pixmap(QStringLiteral("./images/3.0x/area_icon3x.png"), QSize(scaledWidth(24), scaledWidth(24)), 2.0)),
        tr_(QStringLiteral("选区域")), [this] { c->selectArea(); });
    area->setIconEdge(scaledWidth(24));
    area->setObjectName(QStringLiteral("areaIcon"));
    frame->addAction(area);
    layout->addWidget(frame);

    // A pull starts a load; the indicator turns for a fixed second, however long that takes.
    PagedListView::Options options;
    // The options hold pointers to the controller's flags, so the controller must outlive the
    // list.
    options.loading = &c->loading;
    options.failed = &c->failed;
    options.retry = [this] { c->retryListLoad(); };
    options.refresh = [this] { return c->getStaff(); };
    options.pullEnd = PagedListView::PullEnd::AfterFixedTime;
    options.pullMs = 1000;
    // No roles: an empty body, no picture.
    options.emptyInbox = false;
    m_paged = new PagedListView(options);
    m_list = m_paged->list();
    m_list->setAccessibleName(tr_(QStringLiteral("员工流水")));
    toolkit::ListContainer::RowDelegate rows;
    // Widgets are made by kind and filled by row, so the kind given here must match what createRow
    // builds: bindRow casts the widget without checking its type.
    rows.kind = [this](int row) { return int(m_lines[size_t(row)].kind); };
    rows.create = [this](int kind) { return createRow(kind); };
    rows.bind = [this](QWidget* widget, int row) { bindRow(widget, row); };
    rows.spacer = [](int kind) { return kind == Line::Band; };
    // A role heading opens nothing: the keys go from employee to employee, a reader hears the role.
    rows.heading = [](int kind) { return kind == Line::Heading; };
    m_paged->setDelegate(rows);
    connect(m_list, &toolkit::ListContainer::rowActivated, this, [this](int row) {
        const Line& line = m_lines[size_t(row)];
        // Headings and bands carry 0 as a mere filler for the employee index, so it must not be
        // looked up for them.
        if (line.kind == Line::Employee)
            c->openEmployee(employeesOf(c->staffList[line.role])[line.employee]);
    });
    frame->setBody(m_paged);
    toolkit::observe(this, {&c->loading, &c->failed}, [this] { rebuildLines(); });
}

void QueryDutyView::rebuildLines()
{
    m_lines.clear();
    // While a load runs or after it failed, no lines are made and the list gets zero rows, so no
    // row points into a list that is being emptied or refilled.
    if (!c->loading() && !c->failed()) {
        for (size_t r = 0; r < c->staffList.size(); ++r) {
            // A role without employees still gets its heading and band. Two roles with 3 and 0
            // employees make 7 rows: 1 + 3 + 1 and 1 + 0 + 1.
            m_lines.push_back({Line::Heading, r, 0});
            const Json& employees = employeesOf(c->staffList[r]);
            for (size_t e = 0; e < employees.size(); ++e) {
                // The index counts all entries, also the skipped ones. For an object, a number and
                // another object the lines hold 0 and 2, which is what the later lookup in the
                // unfiltered array needs.
                if (employees[e].is_object())
                    m_lines.push_back({Line::Employee, r, e});
            }
            m_lines.push_back({Line::Band, r, 0});
        }
    }
    m_paged->showRows(int(m_lines.size()));
}

// A kind other than employee or band ends as a heading. Texts are left to bindRow, as only the
// kind is known here.
QWidget* QueryDutyView::createRow(int kind)
{
    if (kind == Line::Employee)
        return new DutyRow;
    if (kind == Line::Band) {
        auto* band = new QWidget;
        band->setAttribute(Qt::WA_StyledBackground);
        band->setStyleSheet(QStringLiteral("background:#F5F4F1;"));
        band->setFixedHeight(scaledHeight(10));
        return band;
    }
    auto* heading = new toolkit::Label;
    heading->setObjectName(QStringLiteral("roleHeading"));
    heading->setWordWrap(true);
    heading->setFont(FontStyleConstant::fontStylew500_16());
    DutyRow::alignToStart(heading);
    // The side padding uses %2 twice, so three arg calls fill the four values: before scaling 12
    // on top, 16 at each side and 6 below.
    heading->setStyleSheet(QStringLiteral("#roleHeading{color:" VELMORA_BRAND_BLUE_CSS ";background:white;padding:%1px %2px %3px %2px;}")
                               .arg(scaledHeight(12))
                               .arg(scaledWidth(16))
                               .arg(scaledHeight(6)));
    return heading;
}

void QueryDutyView::bindRow(QWidget* row, int index)
{
    const Line& line = m_lines[size_t(index)];
    const StaffModel& role = c->staffList[line.role];
    // A band matches neither branch, as it has no text to fill in.
    if (line.kind == Line::Heading) {
        auto* heading = static_cast<QLabel*>(row);
        // A role without a name sets an empty text, so a widget that is bound again does not keep
        // the name of another role.
        heading->setText(role.name.value_or(QString()));
        heading->setAccessibleName(heading->text());
    } else if (line.kind == Line::Employee) {
        const Json& employee = employeesOf(role)[line.employee];
        static_cast<DutyRow*>(row)->setTexts(employeeText(employee, "name"), QString(), employeeText(employee, "number"));
    }
}
