// The routes that stay in the table although no screen opens them ("/terms-of-service", "/start",
// "/home"): each still draws a proper page if a link ever leads there, in a window whose own
// background is not white, on a phone and in a wide window, left to right and mirrored.

#include "modules/home/HomeBinding.h"
#include "modules/home/HomeView.h"
#include "modules/start/StartBinding.h"
#include "modules/start/StartView.h"
#include "modules/termsOfService/TermsOfServiceBinding.h"
#include "modules/termsOfService/TermsOfServiceView.h"
#include "support/ScreenWorld.h"

#include <QtTest>

using namespace testsupport;

namespace {

constexpr int kTermsBarHeight = 56;

// What the grabbed window shows: the page's most common colour, the box of the dark text and
// the box of the progress indicator's blue arc.
struct UnopenedRouteShot {
    QRgb background = 0;
    QRect ink;
    QRect arc;
};

UnopenedRouteShot lookAtUnopenedRoute(QWidget& window)
{
    const QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    UnopenedRouteShot shot;
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            ++counts[c];
            if (qGray(c) < 90 && qBlue(c) - qRed(c) < 40)
                shot.ink |= QRect(x, y, 1, 1);
            if (qBlue(c) - qRed(c) > 80)
                shot.arc |= QRect(x, y, 1, 1);
        }
    }
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            shot.background = it.key();
        }
    return shot;
}

}  // namespace

class TestUnopenedRoutes : public QObject {
    Q_OBJECT

    FakeBackOffice server;

private slots:
    void initTestCase() { QVERIFY(server.start() > 0); }
    void cleanup() { qApp->setLayoutDirection(Qt::LeftToRight); }

    void pageIsWhiteWithItsBarOnTopAndTheIndicatorInTheMiddle_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        for (const char* route : {"/terms-of-service", "/start", "/home"})
            for (const QSize size : {QSize(430, 800), QSize(1000, 620)})
                for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft})
                    QTest::addRow("%s %dx%d %s", route, size.width(), size.height(), direction == Qt::LeftToRight ? "ltr" : "rtl")
                        << QString::fromLatin1(route) << size << direction;
    }
    void pageIsWhiteWithItsBarOnTopAndTheIndicatorInTheMiddle()
    {
        QFETCH(QString, route);
        QFETCH(QSize, size);
        QFETCH(Qt::LayoutDirection, direction);
        qApp->setLayoutDirection(direction);
        ScreenWorld world(server);
        QPalette grey = world.window.palette();
        grey.setColor(QPalette::Window, QColor(0xEF, 0xEF, 0xEF));
        world.window.setPalette(grey);
        world.useWindowSize(size.width(), size.height());
        world.open({screen<TermsOfServiceBinding, TermsOfServiceView>("/terms-of-service"), screen<StartBinding, StartView>("/start"),
                    screen<HomeBinding, HomeView>("/home")},
                   route);
        QTRY_COMPARE(world.route(), route);
        QVERIFY(QTest::qWaitForWindowExposed(&world.window));
        QTRY_COMPARE(world.page()->geometry(), QRect(QPoint(0, 0), size));  // slid in

        const bool terms = route == QLatin1String("/terms-of-service");
        const bool spins = route != QLatin1String("/home");
        // The indicator stands in the middle of the room under the bar (of the window without one).
        const int top = terms ? kTermsBarHeight : 0;
        const QPoint middle(size.width() / 2, (top + size.height()) / 2);
        UnopenedRouteShot shot;
        QTRY_VERIFY2((shot = lookAtUnopenedRoute(world.window), shot.arc.isValid() == spins),
                     qPrintable(QStringLiteral("arc drawn at %1,%2").arg(shot.arc.x()).arg(shot.arc.y())));
        QCOMPARE(QColor(shot.background), QColor(Qt::white));
        if (spins) {
            QVERIFY2(QRect(QPoint(0, 0), size).contains(shot.arc), "the indicator is partly outside the window");
            QVERIFY2(QRect(middle - QPoint(24, 24), QSize(48, 48)).contains(shot.arc),
                     qPrintable(QStringLiteral("indicator at %1,%2 %3x%4, middle %5,%6")
                                    .arg(shot.arc.x()).arg(shot.arc.y()).arg(shot.arc.width()).arg(shot.arc.height())
                                    .arg(middle.x()).arg(middle.y())));
        }
        if (terms) {
            // The title and the back arrow, the only dark marks, lie in the bar at the very top.
            QVERIFY(shot.ink.isValid());
            QVERIFY2(shot.ink.bottom() < kTermsBarHeight, qPrintable(QStringLiteral("dark marks down to y=%1").arg(shot.ink.bottom())));
            QVERIFY(shot.ink.right() > size.width() / 2 && shot.ink.left() < size.width() / 2);
        } else {
            QVERIFY(!shot.ink.isValid());
        }
    }
};

QTEST_MAIN(TestUnopenedRoutes)
#include "tst_unopened_routes.moc"
