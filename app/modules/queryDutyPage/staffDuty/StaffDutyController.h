#pragma once

#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"
#include "utils/requests/PagedQuery.h"

#include <QString>
#include <QVariant>

// "/staff-duty": the shifts of one employee in one duty area, twenty a page.
class StaffDutyController : public toolkit::Controller {
    Q_OBJECT
public:
    // Reads {"setAreaId", "staffName", "userId"} from the route arguments (a Json object).
    explicit StaffDutyController(const QVariant& arguments, QObject* parent = nullptr);

    RxBool loading {true};
    RxBool failed {false};
    Json setAreaId;
    QString staffName;
    Json userId;
    // The shifts shown, as received; replaced by a refresh, extended by a further page.
    Rx<Json> dutyList {Json::array()};
    // Page number and total. A refresh starts a new query; a further page belongs to the query
    // that was current when it was asked for, so its late answer after a pull is dropped rather
    // than appended, and a further page that fails is asked for again by the next load-more.
    PagedQuery paging {20};

    void onInit() override;

    // A refresh loads page 1 anew; otherwise the next page, while fewer than the total were asked.
    Future<Done> getDutyList(bool refresh = false);
    Json getDutyMap(const PagedQuery::Ticket& ticket) const;
    void retryListLoad();
    // Pull-to-refresh: page 1 again, replacing the rows.
    Future<Done> pullToRefresh();
    Future<Done> loadMore() { return getDutyList(false); }

    // Epoch seconds as local "yyyy-MM-dd HH:mm:ss"; an absent or unreadable time is "".
    static QString getTime(const Json& value);
};
