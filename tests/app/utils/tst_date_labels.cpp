/*
 * Checks how DateLabels turns a service timestamp into a day key and a clock text, and a day key
 * into the header shown for it. A day key is the date, a blank and one weekday digit; the digit
 * alone is ambiguous, so the header also needs its encoding. Qt runs each _data function first and
 * then its test once per row. The expected texts are UTC, so the time zone is set before the first
 * row.
 */
#include "support/ScreenWorld.h"
#include "toolkit/Translations.h"
#include "utils/dates/DateLabels.h"

#include <QtTest>

class TestDateLabels : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::useTimeZone("UTC"); }

    // Ten decimal digits are seconds, any other length milliseconds.
    void serviceTimeInSecondsOrMilliseconds_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("clock");
        QTest::newRow("seconds") << qint64(1700000000) << "2023-11-14 2" << "22:13:20";
        QTest::newRow("milliseconds") << qint64(1700000000000) << "2023-11-14 2" << "22:13:20";
        QTest::newRow("zero") << qint64(0) << "1970-01-01 4" << "00:00:00";
        // As milliseconds this is 999999 whole seconds: 11 days and 49599 s, hence 13:46:39 on
        // January 12. Taken as seconds it would fall in 2001.
        QTest::newRow("nine digits are milliseconds") << qint64(999999999) << "1970-01-12 1" << "13:46:39";
    }
    void serviceTimeInSecondsOrMilliseconds()
    {
        QFETCH(qint64, value);
        QFETCH(QString, day);
        QFETCH(QString, clock);
        const qint64 ms = DateLabels::millisecondsOfServiceTime(value);
        QCOMPARE(DateLabels::dayKeyMs(ms), day);
        QCOMPARE(DateLabels::clockLabelMs(ms), clock);
    }

    void weekdayDigitsOfEachEncoding_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("header");
        // The column holds int, so the enum is cast here and cast back in the test.
        const int mondayOne = int(DateLabels::WeekdayDigits::MondayOne);
        const int sundayZero = int(DateLabels::WeekdayDigits::SundayZero);
        QTest::newRow("Monday 1") << "2024-05-13 1" << mondayOne << "2024-05-13 周一";
        QTest::newRow("Sunday 7") << "2024-05-12 7" << mondayOne << "2024-05-12 周日";
        // A digit outside the encoding is dropped with its blank, leaving the bare date instead of
        // a wrong weekday.
        QTest::newRow("0 is no Monday-first digit") << "2024-05-12 0" << mondayOne << "2024-05-12";
        QTest::newRow("Sunday 0") << "2024-05-12 0" << sundayZero << "2024-05-12 周日";
        QTest::newRow("Monday 1, Sunday first") << "2024-05-13 1" << sundayZero << "2024-05-13 周一";
        QTest::newRow("7 is no Sunday-first digit") << "2024-05-12 7" << sundayZero << "2024-05-12";
        QTest::newRow("no blank") << "2024-05-12" << sundayZero << "2024-05-12";
    }
    void weekdayDigitsOfEachEncoding()
    {
        QFETCH(QString, key);
        QFETCH(int, digits);
        QFETCH(QString, header);
        QCOMPARE(DateLabels::dayHeader(key, DateLabels::WeekdayDigits(digits)), header);
    }
};

QTEST_GUILESS_MAIN(TestDateLabels)
#include "tst_date_labels.moc"
