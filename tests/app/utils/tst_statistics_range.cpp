/*
 * Checks how a statistics period is turned into a start, an end, a grouping unit and a display
 * text. A test fixes the clock, sets rangeLabel and calls getTime() to work out the bounds, then
 * may move them with step() or replace them with setSelection(). Applied bounds are also kept as a
 * saved pair, from which restoreSaved() can return. The time zone and the clock are shared by the
 * whole process, so they are set before any date is read, and local times are compared as text in
 * the zone in force.
 */
#include "utils/dates/StatisticsRange.h"

#include <QtTest>

#include <ctime>

namespace {

// Changing TZ alone may not reach time functions that have already read it, so tzset() makes the C
// library load the new zone.
void useZone(const char* zone)
{
    qputenv("TZ", zone);
    tzset();
}

// The text carries no zone, so it is read as local time. useZone() must therefore come first, or
// the same text would name another instant.
QDateTime statisticsRangeAt(const QString& localText)
{
    return QDateTime::fromString(localText, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Seconds are turned back into local time here, so an expected text matches only if the same zone
// is still in force as when the bounds were worked out.
QString text(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

qint64 secs(const QString& localText)
{
    return statisticsRangeAt(localText).toSecsSinceEpoch();
}

}  // namespace

class TestStatisticsRange : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test and every data row, so a Berlin row cannot leave its zone behind for
    // the next one.
    void init() { useZone("Asia/Shanghai"); }
    // The clock is static and would otherwise go on returning the last fixed moment.
    void cleanupTestCase() { StatisticsRange::clock() = [] { return QDateTime::currentDateTime(); }; }

    void presetsAndSteps_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("steps");  // L = back, R = forward
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("rangeText");

        const QByteArray sh = "Asia/Shanghai";
        const QString wed = QStringLiteral("2024-05-15 14:30:00");
        // The end is the last second of the day, not the current time of 14:30, so rows later
        // today are still inside the range.
        QTest::newRow("today") << sh << wed << StatisticsRange::today << "" << "2024-05-15 00:00:00"
                               << "2024-05-15 23:59:59" << "HOURS" << "05月15日";
        // 15 May 2024 is a Wednesday, so the week begins on Monday the 13th. The range stops at
        // today instead of running on to Sunday.
        QTest::newRow("this week from Monday") << sh << wed << StatisticsRange::thisWeek << "" << "2024-05-13 00:00:00"
                                               << "2024-05-15 23:59:59" << "DAY" << "05月13日 - 05月15日";
        QTest::newRow("this month") << sh << wed << StatisticsRange::thisMonth << "" << "2024-05-01 00:00:00"
                                    << "2024-05-15 23:59:59" << "WEEK" << "05月01日 - 05月15日";
        QTest::newRow("this year") << sh << wed << StatisticsRange::thisYear << "" << "2024-01-01 00:00:00"
                                   << "2024-05-15 23:59:59" << "MONTH" << "01月01日 - 05月15日";
        QTest::newRow("today back") << sh << wed << StatisticsRange::today << "L" << "2024-05-14 00:00:00"
                                    << "2024-05-14 23:59:59" << "HOURS" << "05月14日";
        QTest::newRow("today back back forward") << sh << wed << StatisticsRange::today << "LLR" << "2024-05-14 00:00:00"
                                                 << "2024-05-14 23:59:59" << "HOURS" << "05月14日";
        QTest::newRow("week back ends on Sunday") << sh << wed << StatisticsRange::thisWeek << "L" << "2024-05-06 00:00:00"
                                                  << "2024-05-12 23:59:59" << "DAY" << "05月06日 - 05月12日";
        // One week on from 6 to 12 May would be 13 to 19 May. That end lies after today, so it is
        // cut back to 15 May.
        QTest::newRow("week back forward clamps at today") << sh << wed << StatisticsRange::thisWeek << "LR"
                                                           << "2024-05-13 00:00:00" << "2024-05-15 23:59:59" << "DAY"
                                                           << "05月13日 - 05月15日";
        // Sunday is the last day of its week, not the first of a new one: on 19 May the week still
        // starts on the 13th, and the step forward needs no cut.
        QTest::newRow("week on Sunday back forward") << sh << "2024-05-19 09:00:00" << StatisticsRange::thisWeek << "LR"
                                                     << "2024-05-13 00:00:00" << "2024-05-19 23:59:59" << "DAY"
                                                     << "05月13日 - 05月19日";
        // One month back from January has to change the year as well, and a past month runs to its
        // own last day, here the 31st.
        QTest::newRow("month back in January") << sh << "2024-01-10 08:00:00" << StatisticsRange::thisMonth << "L"
                                               << "2023-12-01 00:00:00" << "2023-12-31 23:59:59" << "WEEK"
                                               << "12月01日 - 12月31日";
        QTest::newRow("month back forward") << sh << "2024-01-10 08:00:00" << StatisticsRange::thisMonth << "LR"
                                            << "2024-01-01 00:00:00" << "2024-01-10 23:59:59" << "WEEK"
                                            << "01月01日 - 01月10日";
        // The steps go April, March, April. Only the period that holds today is cut short, so
        // April ends on the 30th and not on the 15th.
        QTest::newRow("month back back forward is whole") << sh << wed << StatisticsRange::thisMonth << "LLR"
                                                          << "2024-04-01 00:00:00" << "2024-04-30 23:59:59" << "WEEK"
                                                          << "04月01日 - 04月30日";
        QTest::newRow("year back") << sh << wed << StatisticsRange::thisYear << "L" << "2023-01-01 00:00:00"
                                   << "2023-12-31 23:59:59" << "MONTH" << "01月01日 - 12月31日";
        QTest::newRow("year back forward") << sh << wed << StatisticsRange::thisYear << "LR" << "2024-01-01 00:00:00"
                                           << "2024-05-15 23:59:59" << "MONTH" << "01月01日 - 05月15日";
        QTest::newRow("year back back forward") << sh << wed << StatisticsRange::thisYear << "LLR" << "2023-01-01 00:00:00"
                                                << "2023-12-31 23:59:59" << "MONTH" << "01月01日 - 12月31日";

        // Across daylight-saving changes every range stays whole calendar days.
        const QByteArray be = "Europe/Berlin";
        // On 31 March 2024 Berlin skips an hour and the day has 23. Taking 86400 seconds from
        // midnight on 1 April would land at 23:00 on 30 March, so the step has to go by calendar
        // day.
        QTest::newRow("Berlin today back over spring change") << be << "2024-04-01 12:00:00" << StatisticsRange::today << "L"
                                                              << "2024-03-31 00:00:00" << "2024-03-31 23:59:59" << "HOURS"
                                                              << "03月31日";
        QTest::newRow("Berlin today back twice over spring change")
            << be << "2024-04-01 12:00:00" << StatisticsRange::today << "LL" << "2024-03-30 00:00:00"
            << "2024-03-30 23:59:59" << "HOURS" << "03月30日";
        QTest::newRow("Berlin week back over spring change") << be << "2024-04-03 12:00:00" << StatisticsRange::thisWeek
                                                             << "L" << "2024-03-25 00:00:00" << "2024-03-31 23:59:59"
                                                             << "DAY" << "03月25日 - 03月31日";
        // Adding seven times 24 hours to midnight on 25 March would give 01:00 on 1 April. The
        // expected start is midnight.
        QTest::newRow("Berlin week back forward over spring change")
            << be << "2024-04-07 12:00:00" << StatisticsRange::thisWeek << "LR" << "2024-04-01 00:00:00"
            << "2024-04-07 23:59:59" << "DAY" << "04月01日 - 04月07日";
        // 27 October has 25 hours in Berlin. Going back 24 hours from midnight on the 28th would
        // give 01:00 on the 27th and lose the first hour.
        QTest::newRow("Berlin today back over autumn change") << be << "2024-10-28 12:00:00" << StatisticsRange::today << "L"
                                                              << "2024-10-27 00:00:00" << "2024-10-27 23:59:59" << "HOURS"
                                                              << "10月27日";
        // Coming forward from the 26th, 24 hours added to 23:59:59 would give 22:59:59 on the
        // 27th, so the end is the bound at risk here.
        QTest::newRow("Berlin today back forward over autumn change")
            << be << "2024-10-28 12:00:00" << StatisticsRange::today << "LLR" << "2024-10-27 00:00:00"
            << "2024-10-27 23:59:59" << "HOURS" << "10月27日";
        QTest::newRow("Berlin week back over autumn change") << be << "2024-10-30 12:00:00" << StatisticsRange::thisWeek
                                                             << "L" << "2024-10-21 00:00:00" << "2024-10-27 23:59:59"
                                                             << "DAY" << "10月21日 - 10月27日";
    }

    void presetsAndSteps()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, now);
        QFETCH(QString, label);
        QFETCH(QString, steps);
        useZone(zone.constData());
        // With a zone that has no clock change the difference would be 86400, and the Berlin rows
        // would pass without testing anything.
        if (zone == "Europe/Berlin")  // the zone is really in force: 31 March has 23 hours
            QCOMPARE(secs(QStringLiteral("2024-04-01 00:00:00")) - secs(QStringLiteral("2024-03-31 00:00:00")), 82800);
        const QDateTime fixed = statisticsRangeAt(now);
        // The moment is captured by value, so the clock stays valid after this row's locals are
        // gone.
        StatisticsRange::clock() = [fixed] { return fixed; };

        StatisticsRange range;
        range.rangeLabel = label;
        range.getTime();
        // With no steps this is the text compared at the end; otherwise each step returns the text
        // of the range it moved to.
        QString shown = range.selectRangeFun(label);
        for (QChar s : steps) {
            if (s == QLatin1Char('R'))
                QVERIFY(range.canStepForward());
            const auto next = range.step(s == QLatin1Char('L'));
            QVERIFY(next.has_value());
            shown = *next;
        }
        QTEST(text(range.startTime), "start");
        QTEST(text(range.endTime), "end");
        QTEST(range.groupDate, "group");
        QTEST(shown, "rangeText");
        // Both getTime() and step() have to keep the saved pair equal to the applied one, since
        // restoreSaved() depends on it.
        QCOMPARE(range.savedStartTime, range.startTime);
        QCOMPARE(range.savedEndTime, range.endTime);
        QCOMPARE(range.rangeLabel, label);
    }

    void forwardRefusedAtTodaysEnd()
    {
        const QDateTime fixed = statisticsRangeAt(QStringLiteral("2024-05-15 14:30:00"));
        StatisticsRange::clock() = [fixed] { return fixed; };
        // Each label gets a new range that ends today, so forward is refused at first. One step
        // back moves the end into the past and opens it again.
        for (const QString& key : {StatisticsRange::today, StatisticsRange::thisWeek, StatisticsRange::thisYear}) {
            StatisticsRange range;
            range.rangeLabel = key;
            range.getTime();
            QVERIFY2(!range.canStepForward(), qPrintable(key));
            range.step(true);
            QVERIFY2(range.canStepForward(), qPrintable(key));
        }
        // A custom range that ends today is refused as well, here straight from setSelection()
        // without a call to getTime().
        StatisticsRange customToToday;
        customToToday.rangeLabel = StatisticsRange::custom;
        customToToday.setSelection(secs(QStringLiteral("2024-05-10 00:00:00")), secs(QStringLiteral("2024-05-15 23:59:59")));
        QVERIFY(!customToToday.canStepForward());
    }

    void customBucket_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");  // empty: not set
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("appliedEnd");

        const QByteArray sh = "Asia/Shanghai";
        // The unit follows the number of calendar days, with both ends counted: 1 gives HOURS, 2
        // to 8 DAY, 9 to 31 WEEK, and 32 or more MONTH. The rows sit on both sides of each limit.
        QTest::newRow("one day") << sh << "2024-05-10 00:00:00" << "2024-05-10 23:59:59" << "HOURS" << "2024-05-10 23:59:59";
        QTest::newRow("unset end is the start day") << sh << "2024-05-10 00:00:00" << "" << "HOURS" << "2024-05-10 23:59:59";
        QTest::newRow("two days") << sh << "2024-05-10 00:00:00" << "2024-05-11 23:59:59" << "DAY" << "2024-05-11 23:59:59";
        QTest::newRow("eight days") << sh << "2024-05-01 00:00:00" << "2024-05-08 23:59:59" << "DAY" << "2024-05-08 23:59:59";
        QTest::newRow("nine days") << sh << "2024-05-01 00:00:00" << "2024-05-09 23:59:59" << "WEEK" << "2024-05-09 23:59:59";
        QTest::newRow("31 days") << sh << "2024-05-01 00:00:00" << "2024-05-31 23:59:59" << "WEEK" << "2024-05-31 23:59:59";
        QTest::newRow("32 days") << sh << "2024-05-01 00:00:00" << "2024-06-01 23:59:59" << "MONTH" << "2024-06-01 23:59:59";
        // A reversed selection is neither swapped nor corrected: the end stays as given and the
        // unit falls to HOURS.
        QTest::newRow("end before start") << sh << "2024-05-10 00:00:00" << "2024-05-01 23:59:59" << "HOURS"
                                          << "2024-05-01 23:59:59";
        // The 25-hour day of the autumn change is still one day.
        const QByteArray be = "Europe/Berlin";
        // From 00:00:00 to 23:59:59 this day lasts 89999 seconds, more than 86400, so a count from
        // elapsed seconds would find a second day and give DAY.
        QTest::newRow("Berlin autumn day") << be << "2024-10-27 00:00:00" << "2024-10-27 23:59:59" << "HOURS"
                                           << "2024-10-27 23:59:59";
        QTest::newRow("Berlin unset end on autumn day") << be << "2024-10-27 00:00:00" << "" << "HOURS"
                                                        << "2024-10-27 23:59:59";
        QTest::newRow("Berlin nine days over spring change") << be << "2024-03-25 00:00:00" << "2024-04-02 23:59:59"
                                                             << "WEEK" << "2024-04-02 23:59:59";
        // These eight days last 193 hours, one more than 8 x 24. Counting started 24-hour blocks
        // would give nine and so WEEK.
        QTest::newRow("Berlin eight days over autumn change") << be << "2024-10-21 00:00:00" << "2024-10-28 23:59:59"
                                                              << "DAY" << "2024-10-28 23:59:59";
    }

    void customBucket()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, start);
        QFETCH(QString, end);
        useZone(zone.constData());
        // This date is after the end of every row, so no selection reaches past today.
        const QDateTime fixed = statisticsRangeAt(QStringLiteral("2024-11-20 10:00:00"));
        StatisticsRange::clock() = [fixed] { return fixed; };

        StatisticsRange range;
        range.rangeLabel = StatisticsRange::custom;
        // Zero stands for an end that was not picked. getTime() then fills in 23:59:59 of the
        // start day.
        range.setSelection(secs(start), end.isEmpty() ? 0 : secs(end));
        range.getTime();
        QTEST(range.groupDate, "group");
        QTEST(text(range.endTime), "appliedEnd");
        QCOMPARE(text(range.startTime), start);
        QCOMPARE(range.savedStartTime, range.startTime);
        QCOMPARE(range.savedEndTime, range.endTime);
    }

    void customRangeTextAndSteps()
    {
        const QDateTime fixed = statisticsRangeAt(QStringLiteral("2024-05-15 14:30:00"));
        StatisticsRange::clock() = [fixed] { return fixed; };
        StatisticsRange range;
        range.rangeLabel = StatisticsRange::custom;
        // Nothing has been selected yet, so there is no day to name and the text is empty.
        QCOMPARE(range.selectRangeFun(StatisticsRange::custom), QString());
        range.setSelection(secs(QStringLiteral("2024-05-03 00:00:00")), 0);
        // With no end the text is one day, without a dash. The text can be asked for before
        // getTime() has filled the end in.
        QCOMPARE(range.selectRangeFun(StatisticsRange::custom), QStringLiteral("05月03日"));
        range.setSelection(range.startTime, secs(QStringLiteral("2024-05-09 23:59:59")));
        QCOMPARE(range.selectRangeFun(StatisticsRange::custom), QStringLiteral("05月03日 - 05月09日"));
        range.getTime();
        const qint64 start = range.startTime, end = range.endTime;
        // A custom range has no period to move by, so step() returns nothing in both directions
        // and must leave the bounds and the unit as they were.
        QVERIFY(!range.step(true).has_value());
        QVERIFY(!range.step(false).has_value());
        QCOMPARE(range.startTime, start);
        QCOMPARE(range.endTime, end);
        QCOMPARE(range.groupDate, QStringLiteral("DAY"));
    }

    void backRestoresSavedRange()
    {
        const QDateTime fixed = statisticsRangeAt(QStringLiteral("2024-05-15 14:30:00"));
        StatisticsRange::clock() = [fixed] { return fixed; };
        StatisticsRange range;
        // No label was set, so this also relies on a new range starting out as today.
        range.getTime();
        range.step(true);
        // The label has to be noted before it is overwritten, because restoreSaved() takes it from
        // here. The saved bounds are still 14 May: setSelection() changes the applied pair and
        // leaves the saved one alone.
        range.previousRangeLabel = range.rangeLabel;
        range.rangeLabel = StatisticsRange::custom;
        range.setSelection(secs(QStringLiteral("2024-05-01 00:00:00")), 0);
        range.restoreSaved();
        QCOMPARE(range.rangeLabel, StatisticsRange::today);
        QCOMPARE(text(range.startTime), QStringLiteral("2024-05-14 00:00:00"));
        QCOMPARE(text(range.endTime), QStringLiteral("2024-05-14 23:59:59"));
        // The text names the restored (stepped) day, not today.
        QCOMPARE(range.appliedText(), QStringLiteral("05月14日"));
        range.rangeLabel = StatisticsRange::thisWeek;
        range.getTime();
        range.step(true);
        QCOMPARE(range.appliedText(), QStringLiteral("05月06日 - 05月12日"));
    }

    void stripText_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("shown");
        // The month sign becomes a dash and the day sign is dropped, while the spaced dash between
        // the two dates stays.
        QTest::newRow("range") << "05月01日 - 05月12日" << "05-01 - 05-12";
        QTest::newRow("one day") << "05月12日" << "05-12";
        QTest::newRow("empty") << "" << "";
    }
    void stripText()
    {
        QFETCH(QString, source);
        QTEST(StatisticsRange::stripText(source), "shown");
    }
};

QTEST_GUILESS_MAIN(TestStatisticsRange)
#include "tst_statistics_range.moc"
