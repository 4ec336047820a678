#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "constant/TextConstants.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "utils/dates/DateLabels.h"

#include <QtTest>

#include <ctime>

class TestSharedConstants : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qputenv("TZ", "Asia/Shanghai");
        tzset();
        auto& t = toolkit::Translations::instance();
        t.setTables({{QStringLiteral("en"), {{QStringLiteral("周一"), QStringLiteral("Monday")},
                                              {QStringLiteral("周日"), QStringLiteral("Sunday")}}},
                     {QStringLiteral("fr"), {{QStringLiteral("周日"), QStringLiteral("Dimanche")}}}});
        t.setLocale(QLocale(QLocale::English));
    }

    void categoryColours()
    {
        const auto& list = AppColorConstant::categoryColorList();
        QCOMPARE(list.size(), 8);
        QCOMPARE(list.at(1 - 1).rgba(), 0xFFF1F3F4u);
        QCOMPARE(list.at(8 - 1).rgba(), 0xFF9B29B2u);
    }

    // A style takes the window's size each time it is read: the sign-in window is wide and the
    // working one narrow, and a style kept from its first read would stand at another scale than
    // the texts around it.
    void styleFollowsTheWindow()
    {
        toolkit::ScreenAdapter::instance().update(QSizeF(375, 812), QSizeF(750, 1624));
        QCOMPARE(FontStyleConstant::fontStylew400_16().pixelSize(), 32);
        QCOMPARE(FontStyleConstant::fontStylew400_16().weight(), QFont::Normal);
        toolkit::ScreenAdapter::instance().update(QSizeF(1194, 834), QSizeF(1000, 620));
        QCOMPARE(FontStyleConstant::fontStylew400_16().pixelSize(), 13);
        QCOMPARE(FontStyleConstant::fontStylew600_24().pixelSize(), 20);
        QCOMPARE(FontStyleConstant::fontStylew600_24().weight(), QFont::DemiBold);
        toolkit::ScreenAdapter::instance().update(QSizeF(375, 812), QSizeF(375, 812));
        QCOMPARE(FontStyleConstant::fontStylew400_16().pixelSize(), 16);
    }

    void dateLabels()
    {
        // 2024-05-12 10:30 in Shanghai is a Sunday; 2024-05-06 is a Monday.
        const qint64 sunday = QDateTime(QDate(2024, 5, 12), QTime(10, 30)).toSecsSinceEpoch();
        QCOMPARE(DateLabels::dayLabelWithWeekday(sunday), QStringLiteral("2024-05-12 Sunday"));
        const qint64 monday = QDateTime(QDate(2024, 5, 6), QTime(0, 0)).toSecsSinceEpoch();
        QCOMPARE(DateLabels::dayOrTimeLabel(monday, QStringLiteral("yearAndDay")), QStringLiteral("2024-05-06 Monday"));
        QCOMPARE(DateLabels::dayOrTimeLabel(sunday, QStringLiteral("time")), QStringLiteral("10:30"));
        QCOMPARE(DateLabels::slashDateLabelOrEmpty(0), QString());
        QCOMPARE(DateLabels::slashDateLabel(0), QStringLiteral("1970/01/01"));
        QCOMPARE(DateLabels::slashDateLabel(sunday), QStringLiteral("2024/05/12"));

        // The names were translated at their first use and stay so for the run, whatever
        // language is switched to later; a new run (here: the names forgotten) starts in the
        // language of the moment.
        toolkit::Translations::instance().setLocale(QLocale(QLocale::French));
        QCOMPARE(DateLabels::dayLabelWithWeekday(sunday), QStringLiteral("2024-05-12 Sunday"));
        QCOMPARE(DateLabels::dayOrTimeLabel(monday, QStringLiteral("yearAndDay")), QStringLiteral("2024-05-06 Monday"));
        QCOMPARE(TextConstants::weekDays().size(), 7);
        TextConstants::forgetWeekDaysForTests();
        QCOMPARE(DateLabels::dayLabelWithWeekday(sunday), QStringLiteral("2024-05-12 Dimanche"));
        toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
        QCOMPARE(DateLabels::dayLabelWithWeekday(sunday), QStringLiteral("2024-05-12 Dimanche"));
        TextConstants::forgetWeekDaysForTests();
        QCOMPARE(DateLabels::dayLabelWithWeekday(sunday), QStringLiteral("2024-05-12 Sunday"));
    }
};

QTEST_MAIN(TestSharedConstants)
#include "tst_shared_constants.moc"
