/*
 * Tests the state behind a month calendar and then the page widget built on it. Most cases create
 * a CalendarPageState at a fixed moment and ask it for months, blanks, taps and colours without
 * showing a widget. The last case sends real clicks and keys to a CalendarPage and checks what
 * reaches the StatisticsRange it was given. A selection is a pair of times, the start of its first
 * day and the end of its last, and an end of 0 means that only the start is picked. The time zone
 * is set before all cases, since these times depend on it.
 */
#include "toolkit/Translations.h"
#include "utils/dates/StatisticsRange.h"
#include "widget/CalendarPage.h"

#include <QtTest>

#include <ctime>

namespace {

// Expected times come from the same function the range uses, so both sides of a comparison follow
// one rule for where a day starts.
qint64 midnight(int y, int m, int d)
{
    return StatisticsRange::midnight(QDate(y, m, d));
}

}  // namespace

class TestCalendarPage : public QObject {
    Q_OBJECT
private:
    // A Wednesday afternoon in the middle of a month: the 15th is today, the 16th is already the
    // future, and May 2024 is the last month listed.
    const QDateTime now = QDateTime(QDate(2024, 5, 15), QTime(14, 30));

private slots:
    void initTestCase()
    {
        // tzset makes the C library read the changed variable. Qt Test runs initTestCase before
        // the other cases, so they all work in one zone on every machine.
        qputenv("TZ", "Asia/Shanghai");
        tzset();
    }

    void monthsAndGrid()
    {
        CalendarPageState state(now);
        // Today's month counts as one of the 24, so the list runs from June 2022 to May 2024: 7 +
        // 12 + 5 months.
        QCOMPARE(int(state.months.size()), 24);
        QCOMPARE(state.months.front(), QDate(2022, 6, 1));
        QCOMPARE(state.months.back(), QDate(2024, 5, 1));
        QCOMPARE(CalendarPageState::leadingBlanks(QDate(2024, 9, 1)), 0);  // begins on a Sunday
        QCOMPARE(CalendarPageState::leadingBlanks(QDate(2024, 6, 1)), 6);  // begins on a Saturday
        QCOMPARE(CalendarPageState::daysIn(QDate(2024, 2, 1)), 29);
    }

    // The tip calendar shows 12 months and counts blanks by weekday 1 to 7, so a month that begins
    // on a Sunday opens with a full empty row; the sales calendar shows 24 and opens it with none.
    void shapes_data()
    {
        QTest::addColumn<QDateTime>("today");
        QTest::addColumn<bool>("tips");
        QTest::addColumn<int>("count");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("month");
        QTest::addColumn<int>("blanks");
        const QDateTime march15(QDate(2026, 3, 15), QTime(12, 0));
        // 1 March 2026 is a Sunday, so this row and the next differ only in shape: 7 blanks
        // against 0. The twelve months ending in March 2026 start in April 2025.
        QTest::newRow("tips, Sunday start") << march15 << true << 12 << QDate(2025, 4, 1) << QDate(2026, 3, 1) << 7;
        QTest::newRow("sales, Sunday start") << march15 << false << 24 << QDate(2024, 4, 1) << QDate(2026, 3, 1) << 0;
        QTest::newRow("tips, Monday start") << march15 << true << 12 << QDate(2025, 4, 1) << QDate(2025, 12, 1) << 1;
        QTest::newRow("tips, Saturday start") << march15 << true << 12 << QDate(2025, 4, 1) << QDate(2025, 11, 1) << 6;
        // Going back from the 31st must not trip over shorter months: the first month is February
        // 2025, which has no 31st. 1 January 2026 is a Thursday, hence 4 blanks.
        QTest::newRow("tips, across a year end") << QDateTime(QDate(2026, 1, 31), QTime(9, 0)) << true << 12 << QDate(2025, 2, 1)
                                                 << QDate(2026, 1, 1) << 4;
    }
    void shapes()
    {
        QFETCH(QDateTime, today);
        QFETCH(bool, tips);
        QFETCH(int, count);
        QFETCH(QDate, first);
        QFETCH(QDate, month);
        QFETCH(int, blanks);
        CalendarPageState state(today, tips ? StatisticsCalendarShape {12, true} : StatisticsCalendarShape {});
        QCOMPARE(int(state.months.size()), count);
        QCOMPARE(state.months.front(), first);
        QCOMPARE(state.months.back(), QDate(today.date().year(), today.date().month(), 1));
        QCOMPARE(state.leadingBlanksOf(month), blanks);
    }

    // The week starts on Sunday in every language, in the header and in the grid of both calendars
    // (September 2024 begins on a Sunday, June 2024 on a Saturday).
    void weekStartsOnSundayInEveryLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("de") << "de";
        QTest::newRow("ar") << "ar";
        QTest::newRow("zh_CN") << "zh_CN";
    }
    void weekStartsOnSundayInEveryLanguage()
    {
        QFETCH(QString, language);
        auto& translations = toolkit::Translations::instance();
        translations.setLocale(toolkit::LocaleTag::fromName(language));
        // A failing QCOMPARE returns from the function at once, so the guard is what puts English
        // back for the cases that follow.
        const auto restore = qScopeGuard([&translations] { translations.setLocale(QLocale(QLocale::English)); });
        QStringList sundayFirst;
        // Looked up after the locale is set, so the expected names are in the row's language,
        // Sunday first.
        for (const char* key : {"周日", "周一", "周二", "周三", "周四", "周五", "周六"})
            sundayFirst << tr_(QString::fromUtf8(key));
        for (const bool tips : {false, true}) {
            CalendarPageState state(now, tips ? StatisticsCalendarShape {12, true} : StatisticsCalendarShape {});
            QCOMPARE(state.weekdayNames, sundayFirst);
            QCOMPARE(state.leadingBlanksOf(QDate(2024, 9, 1)), tips ? 7 : 0);
            QCOMPARE(state.leadingBlanksOf(QDate(2024, 6, 1)), 6);
            QCOMPARE(state.leadingBlanksOf(QDate(2024, 7, 1)), 1);  // a Monday
        }
    }

    void taps_data()
    {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("end");
        QTest::addColumn<QDate>("tapped");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<qint64>("newStart");
        QTest::addColumn<qint64>("newEnd");
        const qint64 may10 = midnight(2024, 5, 10);
        // A range ends at the end of its last day, not at that day's midnight, so the 12th is
        // inside it.
        const qint64 may12End = StatisticsRange::dayEnd(QDate(2024, 5, 12));
        // The columns give the selection before the tap, the day tapped, whether the tap is taken,
        // and the selection after it.
        QTest::newRow("first tap starts") << qint64(0) << qint64(0) << QDate(2024, 5, 10) << true << may10 << qint64(0);
        QTest::newRow("later day ends") << may10 << qint64(0) << QDate(2024, 5, 12) << true << may10 << may12End;
        // A day before the start never gives a reversed range: the 8th becomes the new start and
        // the end stays open.
        QTest::newRow("earlier day restarts") << may10 << qint64(0) << QDate(2024, 5, 8) << true << midnight(2024, 5, 8) << qint64(0);
        // The start day tapped twice does not make a one-day range; the tap is refused and the end
        // stays open.
        QTest::newRow("start day again") << may10 << qint64(0) << QDate(2024, 5, 10) << false << may10 << qint64(0);
        // The 11th lies inside the 10th to 12th, yet with both ends set a tap begins a new range
        // and drops the old end.
        QTest::newRow("complete range: new start") << may10 << may12End << QDate(2024, 5, 11) << true << midnight(2024, 5, 11) << qint64(0);
        // The one day that does not restart a complete range is its own start: the tap is refused
        // and the end is kept.
        QTest::newRow("complete range: its start day") << may10 << may12End << QDate(2024, 5, 10) << false << may10 << may12End;
        QTest::newRow("today can be picked") << qint64(0) << qint64(0) << QDate(2024, 5, 15) << true << midnight(2024, 5, 15) << qint64(0);
        QTest::newRow("tomorrow is inert") << qint64(0) << qint64(0) << QDate(2024, 5, 16) << false << qint64(0) << qint64(0);
    }
    void taps()
    {
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        QFETCH(QDate, tapped);
        CalendarPageState state(now);
        state.selectedStartTime = start;
        state.selectedEndTime = end;
        QTEST(state.tapDay(tapped), "accepted");
        // Compared for refused taps as well, where both times must be just what they were before.
        QTEST(state.selectedStartTime, "newStart");
        QTEST(state.selectedEndTime, "newEnd");
    }

    void colours()
    {
        CalendarPageState state(now);
        const QDate may(2024, 5, 1);
        // This week: Monday 13 to today.
        state.selectedStartTime = midnight(2024, 5, 13);
        state.selectedEndTime = StatisticsRange::dayEnd(QDate(2024, 5, 15));
        QCOMPARE(state.getCircleColor(may, 13), CalendarPageState::rangeFill);
        QCOMPARE(state.getNumColor(may, 15), CalendarPageState::rangeNumber);
        // Alpha 0 means that no circle shows. The 12th is the day just before the range, so this
        // checks its lower edge.
        QCOMPARE(state.getCircleColor(may, 12).alpha(), 0);
        QCOMPARE(state.getNumColor(may, 12), CalendarPageState::defaultNumber);
        QCOMPARE(state.getNumColor(may, 16), CalendarPageState::futureNumber);
        // A start alone.
        state.selectedEndTime = 0;
        QCOMPARE(state.getCircleColor(may, 13), CalendarPageState::rangeFill);
        // Without an end the start day keeps the range's fill, but its number is dark instead of
        // rangeNumber. The 14th, after the start and not in the future, gets a dark number and no
        // circle.
        QCOMPARE(state.getNumColor(may, 13), CalendarPageState::darkNumber);
        QCOMPARE(state.getCircleColor(may, 14).alpha(), 0);
        QCOMPARE(state.getNumColor(may, 14), CalendarPageState::darkNumber);
    }

    void pageWritesTheRange()
    {
        const QDateTime fixed = now;
        // The clock is replaced before getTime runs, so the range is worked out from the fixed
        // day. The lambda holds its own copy of the time and does not depend on this test object.
        StatisticsRange::clock() = [fixed] { return fixed; };
        StatisticsRange range;
        range.getTime();
        int changes = 0;
        CalendarPage page(&range, StatisticsCalendarShape {}, [&changes] { ++changes; });
        page.resize(430, 700);
        page.show();
        // The page opens on the selection that the range already holds.
        QCOMPARE(page.state().selectedStartTime, range.startTime);
        const QDate may3(2024, 5, 3);
        // This click starts a new selection, so the range's end becomes 0 and the callback runs
        // once.
        QTest::mouseClick(page.monthWidget(may3), Qt::LeftButton, {}, page.dayCentre(may3));
        QCOMPARE(range.startTime, midnight(2024, 5, 3));
        QCOMPARE(range.endTime, qint64(0));
        QCOMPARE(changes, 1);
        // The keyboard picks too: Right moves the day cursor, Enter takes it.
        QWidget* month = page.monthWidget(may3);
        month->setFocus();
        // The day cursor starts from the clicked 3rd, and five steps to the right bring it to the
        // 8th. Moving it reports nothing: the count reaches 2 only after Enter.
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(month, Qt::Key_Right);
        QTest::keyClick(month, Qt::Key_Return);
        QCOMPARE(range.endTime, StatisticsRange::dayEnd(QDate(2024, 5, 8)));
        QCOMPARE(changes, 2);
    }
};

QTEST_MAIN(TestCalendarPage)
#include "tst_calendar_page.moc"
