#pragma once

#include "toolkit/Json.h"
#include "toolkit/Rx.h"
#include "utils/json/JsonMembers.h"
#include "utils/dates/StatisticsRange.h"

#include <QString>

// How the range calendar of a host looks: the months it shows (the current one last) and
// whether a month that begins on a Sunday opens with a full row of empty cells (the tip calendar
// counts blanks by weekday, Monday 1 to Sunday 7) or with none (the sales calendar: Sunday 0 to
// Saturday 6).
struct StatisticsCalendarShape {
    int months = 24;
    bool sundayOpensFullRow = false;
};

// The owner of a statistics range as the period strip, the range dialog, the calendar page and
// the breakdown pages see it: the sales overview's controller and the tip overview's each hold
// one range, and every screen opened from an overview changes that overview's range.
class StatisticsRangeHost {
public:
    // The request a breakdown page sends for the range in force.
    struct BreakdownRequest {
        QString path;
        const char* listKey = nullptr;
        const char* fallbackKey = nullptr;  // read when the answer has no list under listKey
        Json body;
    };

    virtual ~StatisticsRangeHost() = default;

    virtual StatisticsRange& statisticsRange() = 0;
    // The range text; the breakdown pages receive this very object.
    virtual Rx<QString>& rangeText() = 0;
    // The overview's own arrow step: empties what the overview shows, then steps.
    virtual void leftOrRightTimeSelect(const QString& direction) = 0;
    // Cancels the overview's request in flight and loads it again.
    virtual void reloadOverview() = 0;
    // The reload of a breakdown page whose own request is `path`, rows under `listKey`.
    virtual BreakdownRequest breakdownRequest(const char* path, const char* listKey, const char* fallbackKey) const = 0;
    virtual StatisticsCalendarShape calendarShape() const = 0;

    // The body of a statistics request for a range, in the service's key order: endTime,
    // groupDate, setAreaId and shopId of `shop` (null when absent), startTime, sysTenantId.
    static Json rangeBody(const StatisticsRange& range, const Json& shop, const Json& sysTenantId)
    {
        Json body = Json::object();
        body["endTime"] = range.endTime;
        body["groupDate"] = range.groupDate.toStdString();
        body["setAreaId"] = JsonMembers::member(shop, "setAreaId");
        body["shopId"] = JsonMembers::member(shop, "shopId");
        body["startTime"] = range.startTime;
        body["sysTenantId"] = sysTenantId;
        return body;
    }

    void getTime() { statisticsRange().getTime(); }
    void selectRangeFun(const QString& labelKey) { rangeText() = statisticsRange().selectRangeFun(labelKey); }
    // Steps the range without emptying anything and writes the new text into `text`; false on
    // the custom period, which does not step.
    bool stepRange(const QString& direction, Rx<QString>& text)
    {
        const auto next = statisticsRange().step(direction == QLatin1String("left"));
        if (next)
            text = *next;
        return next.has_value();
    }
};
