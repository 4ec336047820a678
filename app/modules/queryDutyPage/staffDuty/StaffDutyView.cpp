/*
 * Builds the page from a frame, a name line and a paged list, with its data taken from the
 * registered controller. The list's callbacks start loads on the controller, and a change of
 * dutyList comes back through an observer that tells the list its new row count. Rows are bound by
 * index straight from dutyList, so that count has to match it.
 */
#include "modules/queryDutyPage/staffDuty/StaffDutyView.h"

#include "constant/FontStyleConstant.h"
#include "modules/queryDutyPage/staffDuty/StaffDutyController.h"
#include "modules/queryDutyPage/widget/DutyRow.h"
#include "toolkit/Label.h"
#include "toolkit/ListContainer.h"
#include "toolkit/Navigator.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "utils/json/JsonMembers.h"
#include "widget/PagedListView.h"

#include <QLabel>
#include <QVBoxLayout>

using toolkit::scaledHeight;
using toolkit::scaledWidth;
using JsonMembers::member;

StaffDutyView::StaffDutyView(QWidget* parent) : QWidget(parent)
{
    // The controller has to be obtainable from the registry before the page is built, because the
    // name and the list options below read from it.
    c = toolkit::find<StaffDutyController>();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new toolkit::PageFrame(this);
    frame->setTitle(tr_(QStringLiteral("员工值班")));
    frame->titleLabel()->setFont(FontStyleConstant::fontStylew600_18());
    frame->setLeading(toolkit::PageFrame::Leading::Back);
    layout->addWidget(frame);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* name = new toolkit::Label(c->staffName, body);
    name->setObjectName(QStringLiteral("staffName"));
    name->setWordWrap(true);
    name->setFont(FontStyleConstant::fontStylew500_16());
    DutyRow::alignToStart(name);
    name->setStyleSheet(QStringLiteral("#staffName{color:#291300;background:#F5F4F1;padding:%1px %2px;}").arg(scaledHeight(12)).arg(scaledWidth(16)));
    column->addWidget(name);

    PagedListView::Options options;
    // The list gets pointers to the controller's own flags, so the controller has to outlive the
    // list.
    options.loading = &c->loading;
    options.failed = &c->failed;
    options.retry = [this] { c->retryListLoad(); };
    options.refresh = [this] { return c->pullToRefresh(); };
    options.loadMore = [this] { return c->loadMore(); };
    options.hasMore = [this] { return c->paging.hasMore(); };
    options.pullEnd = PagedListView::PullEnd::OnLoadEnd;
    // No shifts: the list stays blank under the name, no picture.
    options.emptyInbox = false;
    auto* paged = new PagedListView(options, body);
    m_list = paged->list();
    m_list->setAccessibleName(tr_(QStringLiteral("员工值班")));
    toolkit::ListContainer::RowDelegate rows;
    rows.create = [](int) -> QWidget* { return new DutyRow; };
    // Both times go through getTime, which gives "" for an absent value, so a shift without eTime
    // shows its start followed by the bare separator. The empty third text hides the trailing
    // label.
    rows.bind = [this](QWidget* widget, int row) {
        const Json& shift = c->dutyList()[size_t(row)];
        const QString times = StaffDutyController::getTime(member(shift, "createTime")) + QStringLiteral(" ~ ")
            + StaffDutyController::getTime(member(shift, "eTime"));
        static_cast<DutyRow*>(widget)->setTexts(JsonUtil::displayText(member(shift, "code")), times, QString());
    };
    paged->setDelegate(rows);
    connect(m_list, &toolkit::ListContainer::rowActivated, this, [this](int row) {
        const Json& id = member(c->dutyList()[size_t(row)], "id");
        if (id.is_null())
            return;  // a shift without an id has no statement to open
        Json args = Json::object();
        // The id is passed on as received, number or text, without conversion.
        args["userDutyId"] = id;
        toolkit::Navigator::instance().toNamed(QStringLiteral("/duty-detail"), QVariant::fromValue(args));
    });
    // Rows after the ones shown are appended, so the rows on screen keep their place.
    toolkit::observe(this, {&c->dutyList}, [this, paged] {
        const int count = int(c->dutyList().size());
        // Growing from 20 to 40 rows passes 20, the index of the first new row. A count that is
        // equal or smaller passes 0, because the list was then replaced and not extended.
        paged->showRows(count, count > m_shownRows ? m_shownRows : 0);
        // Stored after showRows, which still needs the previous count. The emptying at the start
        // of a refresh brings it to 0, so the refilled list is shown from 0 as well.
        m_shownRows = count;
    });
    column->addWidget(paged, 1);
    frame->setBody(body);
}
