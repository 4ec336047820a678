#include "widget/statistics/Bar.h"

#include "../../../support/DrawnText.h"
#include "toolkit/ScreenAdapter.h"

#include <QAccessible>
#include <QtTest>

#include <algorithm>

namespace {

Json hours(int rows, int nonZero)
{
    Json list = Json::array();
    for (int i = 0; i < rows; ++i) {
        const double amount = i < nonZero ? 10.0 + i : 0.0;
        list.push_back({{"date", QStringLiteral("2024-05-15 %1").arg(i, 2, 10, QLatin1Char('0')).toStdString()},
                        {"amount", amount}, {"aveAmount", 0}, {"num", 0}});
    }
    return list;
}

Json months(int rows)
{
    Json list = Json::array();
    for (int i = 0; i < rows; ++i)
        list.push_back({{"date", QStringLiteral("2024-%1").arg(i + 1).toStdString()}, {"amount", i}});
    return list;
}

}  // namespace

class TestBar : public QObject {
    Q_OBJECT
private slots:
    void labels_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("hour label") << "HOURS" << R"([{"date":"2024-05-15 09","amount":5,"aveAmount":5,"num":1}])"
                                    << QStringList {"09:00"};
        QTest::newRow("hour all zero") << "HOURS" << R"([{"date":"2024-05-15 09","amount":0,"aveAmount":0,"num":0}])"
                                       << QStringList {};
        QTest::newRow("hour sums to zero") << "HOURS" << R"([{"date":"2024-05-15 09","amount":-2,"aveAmount":1,"num":1}])"
                                           << QStringList {};
        QTest::newRow("hour without blank") << "HOURS" << R"([{"date":"09","amount":5,"aveAmount":5,"num":1}])"
                                            << QStringList {};
        QTest::newRow("day") << "DAY" << R"([{"startFormat":"05-13 Mon","amount":1},{"startFormat":"05-14","amount":2}])"
                             << QStringList {"05-13", "05-14"};
        QTest::newRow("week of 20 characters") << "WEEK" << R"([{"date":"2024-05-13~2024-05-1","amount":1}])"
                                               << QStringList {""};
        QTest::newRow("week of 21 characters") << "WEEK" << R"([{"date":"2024-05-13至2024-05-19","amount":1}])"
                                               << QStringList {"05-13至05-19"};
        QTest::newRow("month") << "MONTH" << R"([{"date":"2024-05","amount":1}])" << QStringList {"2024-05"};
        QTest::newRow("lower case is unknown") << "day" << R"([{"startFormat":"05-13","amount":1}])" << QStringList {};
        QTest::newRow("empty is unknown") << "" << R"([{"date":"2024-05","amount":1}])" << QStringList {};
    }
    void labels()
    {
        QFETCH(QString, group);
        QFETCH(QString, rows);
        QStringList labels;
        for (const BarSales& b : Bar::bars(Json::parse(rows.toStdString()), group))
            labels << b.label;
        QTEST(labels, "labels");
    }

    void windowAndRotation_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("nonZero");
        QTest::addColumn<int>("bars");
        QTest::addColumn<double>("visible");
        QTest::addColumn<bool>("rotated");
        QTest::newRow("24 hours, 3 with sales") << "HOURS" << 24 << 3 << 3 << 3.0 << true;
        QTest::newRow("8 hours: no window") << "HOURS" << 8 << 8 << 8 << 8.0 << true;
        QTest::newRow("9 hours: window of 8") << "HOURS" << 9 << 9 << 9 << 8.0 << true;
        QTest::newRow("two bars stand upright") << "HOURS" << 2 << 2 << 2 << 2.0 << false;
        QTest::newRow("12 months: all") << "MONTH" << 12 << 12 << 12 << 12.0 << true;
        QTest::newRow("13 months: window of 12") << "MONTH" << 13 << 13 << 13 << 12.0 << true;
    }
    void windowAndRotation()
    {
        QFETCH(QString, group);
        QFETCH(int, rows);
        QFETCH(int, nonZero);
        Bar bar;
        bar.setData(group == QLatin1String("HOURS") ? hours(rows, nonZero) : months(rows), group);
        QTEST(int(bar.currentBars().size()), "bars");
        QTEST(bar.viewportSize(), "visible");
        QTEST(bar.labelsRotated(), "rotated");
        QCOMPARE(bar.viewportStart(), 0.0);
    }

    // The keys move a current bar and the window slides with it, never past the bars' ends; the
    // zoom keys keep the window inside the bars and the current bar in it.
    void keysSlideAndZoomInside()
    {
        Bar bar;
        bar.resize(343, 200);
        bar.setData(hours(24, 24), QStringLiteral("HOURS"));
        QCOMPARE(bar.currentBar(), 0);
        for (int i = 0; i < 7; ++i)
            QTest::keyClick(&bar, Qt::Key_Right);
        QCOMPARE(bar.currentBar(), 7);
        QCOMPARE(bar.viewportStart(), 0.0);  // the eighth bar still shows in the first window
        QTest::keyClick(&bar, Qt::Key_Right);
        QCOMPARE(bar.currentBar(), 8);
        QVERIFY(bar.viewportStart() <= 8.0 && bar.viewportStart() + bar.viewportSize() >= 9.0);
        for (int i = 0; i < 40; ++i)
            QTest::keyClick(&bar, Qt::Key_Right);
        QCOMPARE(bar.currentBar(), 23);
        QCOMPARE(bar.viewportStart(), 16.0);  // the last window ends at the last bar
        QTest::keyClick(&bar, Qt::Key_Minus);
        QVERIFY(bar.viewportSize() > 8);
        QVERIFY(bar.viewportStart() + bar.viewportSize() <= 24.0);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(&bar, Qt::Key_Plus);
        QVERIFY(bar.viewportSize() < 8);
        QVERIFY(bar.viewportStart() <= 23.0 && bar.viewportStart() + bar.viewportSize() >= 24.0);
        QTest::keyClick(&bar, Qt::Key_Home);
        QCOMPARE(bar.currentBar(), 0);
        QCOMPARE(bar.viewportStart(), 0.0);
        bar.setLayoutDirection(Qt::RightToLeft);
        QTest::keyClick(&bar, Qt::Key_Left);  // mirrored: left moves on
        QCOMPARE(bar.currentBar(), 1);
        QTest::keyClick(&bar, Qt::Key_Right);
        QCOMPARE(bar.currentBar(), 0);
        QTest::keyClick(&bar, Qt::Key_End);
        QCOMPARE(bar.currentBar(), 23);
        // New bars: the keys start again at the first.
        bar.setData(hours(12, 12), QStringLiteral("HOURS"));
        QCOMPARE(bar.currentBar(), 0);
        bar.setData(Json::array(), QStringLiteral("HOURS"));
        QCOMPARE(bar.currentBar(), -1);
        QTest::keyClick(&bar, Qt::Key_Right);
        QCOMPARE(bar.currentBar(), -1);
    }

    // The same bars given again (a page built anew for a resized window asks for the same
    // answer) keep the keys on their bar, in the window; other bars start them at the first.
    void sameBarsKeepTheCurrentBar_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("firstAmountUp");  // added to the first bar's amount
        QTest::addColumn<int>("current");
        QTest::newRow("the same bars") << 24 << 0.0 << 10;
        QTest::newRow("another amount") << 24 << 1.0 << 0;
        QTest::newRow("fewer bars") << 12 << 0.0 << 0;
    }
    void sameBarsKeepTheCurrentBar()
    {
        QFETCH(int, rows);
        QFETCH(double, firstAmountUp);
        Bar bar;
        bar.resize(343, 200);
        bar.setData(hours(24, 24), QStringLiteral("HOURS"));
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(&bar, Qt::Key_Right);
        QCOMPARE(bar.currentBar(), 10);
        Json again = hours(rows, rows);
        again[0]["amount"] = again[0]["amount"].get<double>() + firstAmountUp;
        bar.setData(again, QStringLiteral("HOURS"));
        QTEST(bar.currentBar(), "current");
        QVERIFY(!bar.barRect(bar.currentBar()).isEmpty());
    }

    // The bar just past the window's end takes its label with it: no half label at the chart's
    // end edge (the right, or the left in a right-to-left layout).
    void noHalfLabelAtTheEdge_data()
    {
        QTest::addColumn<bool>("rtl");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    void noHalfLabelAtTheEdge()
    {
        QFETCH(bool, rtl);
        Bar bar;
        bar.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        bar.resize(343, 200);
        bar.setData(hours(24, 24), QStringLiteral("HOURS"));
        QCOMPARE(bar.viewportSize(), 8.0);
        const QImage image = bar.grab().toImage();
        const QRgb ground = image.pixel(rtl ? 0 : image.width() - 1, 0);
        int ink = 0;
        for (int y = image.height() / 2; y < image.height(); ++y)
            for (int x = 0; x < 8; ++x)
                ink += image.pixel(rtl ? x : image.width() - 1 - x, y) != ground ? 1 : 0;
        QCOMPARE(ink, 0);
    }

    // The measure axis's figures are read in every window: a wide window's design size scales the
    // chart down, yet its figures are drawn as tall as a phone's.
    void axisFiguresAreReadableInEveryWindow_data()
    {
        QTest::addColumn<QSizeF>("design");
        QTest::addColumn<QSizeF>("window");
        QTest::newRow("phone") << QSizeF(375, 812) << QSizeF(430, 800);
        QTest::newRow("wide") << QSizeF(1194, 834) << QSizeF(1000, 620);
    }
    void axisFiguresAreReadableInEveryWindow()
    {
        QFETCH(QSizeF, design);
        QFETCH(QSizeF, window);
        toolkit::ScreenAdapter::instance().update(design, window);
        Bar bar;
        bar.resize(toolkit::scaledWidth(311), toolkit::scaledHeight(200));
        bar.setData(hours(3, 3), QStringLiteral("HOURS"));
        const QImage image = bar.grab().toImage();
        // The solid base line is the longest run of drawn pixels; the plot starts where it does,
        // and the measure axis's figures are the ink before it and above it.
        const QRgb paper = image.pixel(0, 0);
        int baseY = 0, baseStart = 0, longest = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0, run = 0; x < image.width(); ++x) {
                run = image.pixel(x, y) != paper ? run + 1 : 0;
                if (run > longest)
                    longest = run, baseY = y, baseStart = x - run + 1;
            }
        QVERIFY(longest > image.width() / 2);
        int tallest = 0;
        for (const QRect& mark : testsupport::InkMask(image.copy(0, 0, baseStart - 1, baseY - 1)).blobs())
            tallest = std::max(tallest, mark.height());
        QVERIFY2(tallest >= 8, qPrintable(QStringLiteral("figures %1 px high").arg(tallest)));
        toolkit::ScreenAdapter::instance().update(QSizeF(375, 812), QSizeF(375, 812));
    }

    // A screen reader places each bar where it is drawn, so its highlight sits on the bar: the
    // items' places are the bars' own blocks of colour, one each, in either direction and below
    // the base line too; a bar panned out of the window is out of sight.
    void barsArePlacedWhereTheyAreDrawn_data()
    {
        QTest::addColumn<bool>("rtl");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("shown");
        const QString days = QStringLiteral(R"([{"startFormat":"05-13","amount":5},{"startFormat":"05-14","amount":-3},)"
                                            R"({"startFormat":"05-15","amount":8}])");
        QString hoursText = QString::fromStdString(hours(12, 12).dump());
        QTest::newRow("left to right, one below the line") << false << "DAY" << days << 3;
        QTest::newRow("right to left, one below the line") << true << "DAY" << days << 3;
        QTest::newRow("window of 8 of 12 hours") << false << "HOURS" << hoursText << 8;
        QTest::newRow("window of 8 of 12 hours, right to left") << true << "HOURS" << hoursText << 8;
    }
    void barsArePlacedWhereTheyAreDrawn()
    {
        QFETCH(bool, rtl);
        QFETCH(QString, group);
        QFETCH(QString, rows);
        QFETCH(int, shown);
        Bar bar;
        bar.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        bar.resize(343, 200);
        bar.setData(Json::parse(rows.toStdString()), group);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));

        // The bars as drawn: the blocks of the bars' colour.
        const QImage image = bar.grab().toImage();
        QImage barsOnly(image.size(), QImage::Format_RGB32);
        barsOnly.fill(Qt::white);
        const QColor blue = Bar::barChartColor;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (qAbs(c.red() - blue.red()) < 30 && qAbs(c.green() - blue.green()) < 30 && qAbs(c.blue() - blue.blue()) < 30)
                    barsOnly.setPixel(x, y, qRgb(0, 0, 0));
            }
        std::vector<QRect> drawnBars = testsupport::InkMask(barsOnly).blobs();
        // The keyboard's rings, around the whole chart and around the bar the keys are on, are in
        // the same blue: no bars. Each holds the bar it goes around.
        const std::vector<QRect> blobs = drawnBars;
        const auto ring = [&blobs](const QRect& r) {
            return std::any_of(blobs.begin(), blobs.end(), [&r](const QRect& inner) { return inner != r && r.contains(inner); });
        };
        drawnBars.erase(std::remove_if(drawnBars.begin(), drawnBars.end(), ring), drawnBars.end());
        const auto byX = [](const QRect& a, const QRect& b) { return a.left() < b.left(); };
        std::sort(drawnBars.begin(), drawnBars.end(), byX);
        QCOMPARE(int(drawnBars.size()), shown);

        QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(&bar);
        QVERIFY(chart);
        QCOMPARE(chart->childCount(), int(bar.currentBars().size()));
        std::vector<QRect> told;
        for (int i = 0; i < chart->childCount(); ++i) {
            QAccessibleInterface* item = chart->child(i);
            const QRect r = item->rect();
            if (item->state().invisible) {
                QVERIFY(r.isEmpty());
                continue;
            }
            told.push_back(QRect(bar.mapFromGlobal(r.topLeft()), r.size()));
        }
        std::sort(told.begin(), told.end(), byX);
        QCOMPARE(int(told.size()), shown);
        // A bar's edges fall between pixels, which its colour covers only in part: a pixel of
        // slack on each side.
        for (size_t i = 0; i < told.size(); ++i) {
            const QRect& a = told[i];
            const QRect& b = drawnBars[i];
            const QString where = QStringLiteral("bar %1 placed at %2,%3 %4x%5, drawn at %6,%7 %8x%9")
                                      .arg(i).arg(a.x()).arg(a.y()).arg(a.width()).arg(a.height())
                                      .arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height());
            QVERIFY2(qAbs(a.left() - b.left()) <= 1 && qAbs(a.right() - b.right()) <= 1 && qAbs(a.top() - b.top()) <= 1
                         && qAbs(a.bottom() - b.bottom()) <= 1,
                     qPrintable(where));
        }
    }

    void ticksAreRound()
    {
        const auto t = Bar::ticks(0, 345.5);
        QCOMPARE(t.front(), 0.0);
        QVERIFY(t.back() >= 345.5);
        QVERIFY(t.size() >= 4 && t.size() <= 7);
        const auto negative = Bar::ticks(-20, 100);
        QVERIFY(negative.front() <= -20);
    }
};

QTEST_MAIN(TestBar)
#include "tst_bar.moc"
