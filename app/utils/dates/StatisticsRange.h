#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The period of the statistics screens: a pair of local-time epoch seconds (from a midnight to
// 23:59:59 of the last day) with the bucket size the service groups by, plus the preset it came
// from. The sales overview and the tip overview each hold one.
//
// Presets are kept as their message keys ("今天" …) and only translated for display, so a language
// switch never turns a preset into a custom period. All stepping is done on local calendar dates:
// a day is a calendar day, not 86 400 s, so ranges stay whole days across daylight-saving changes.
class StatisticsRange {
public:
    static inline const QString today = QStringLiteral("今天");
    static inline const QString thisWeek = QStringLiteral("本周");
    static inline const QString thisMonth = QStringLiteral("本月");
    static inline const QString thisYear = QStringLiteral("今年");
    static inline const QString custom = QStringLiteral("自定义日期");

    // The choices of the range dialog, in its order.
    static const QStringList& choiceKeys();

    // The clock the range reads for "now"; tests replace it.
    static std::function<QDateTime()>& clock();

    QString rangeLabel = today;          // preset key
    QString previousRangeLabel = today;  // rangeLabel before the last dialog choice
    qint64 startTime = 0;                // 0: not set
    qint64 endTime = 0;                  // 0: not set (a custom start picked alone)
    qint64 savedStartTime = 0;           // the last applied range
    qint64 savedEndTime = 0;
    QString groupDate = QStringLiteral("HOURS");

    bool isCustom() const { return !isDatedPreset(rangeLabel); }
    static bool isDatedPreset(const QString& key);

    // Computes the range and bucket of `rangeLabel` as of now and makes it the saved range.
    // A custom range keeps its start; an unset end becomes the end of the start day.
    void getTime();

    // The range text for `labelKey`: a dated preset as of today, the custom period from
    // startTime / endTime.
    QString selectRangeFun(const QString& labelKey) const;

    // One period back (`back`) or forward on a dated preset; returns the new range text, or none
    // on the custom period, which stays as it is. Callers check canStepForward() first.
    std::optional<QString> step(bool back);
    // False once the range reaches the end of today: the next arrow then does nothing.
    bool canStepForward() const;

    // Calendar-page taps write the selection through this.
    void setSelection(qint64 start, qint64 end)
    {
        startTime = start;
        endTime = end;
    }
    // The calendar's back action.
    void restoreSaved();
    // The text of the range in force, as the steps write it: after the back action it names the
    // restored range, also when that is a stepped period rather than the preset as of today.
    QString appliedText() const;

    // "MM月dd日" of an instant, the same in every language.
    static QString dayText(qint64 seconds);
    static QString dayText(const QDate& date);
    // The strip's form of a range text: "月" becomes "-", "日" goes.
    static QString stripText(const QString& selectDate);
    // Bucket of a custom range by the calendar days between its first and last day.
    static QString bucketFor(qint64 start, qint64 end);

    // Local-time helpers: 00:00:00 and 23:59:59 of a calendar date, as epoch seconds.
    static qint64 midnight(const QDate& date);
    static qint64 dayEnd(const QDate& date);
    static QDate localDate(qint64 seconds);

private:
    static QDate todayDate();
};
