// The sign-in screen as a person sees it, in both layouts and in a left-to-right and a
// right-to-left language: every control lies inside the window, none covers another, and the
// language selector sits in the wide header. With VELMORA_SCREENSHOT_DIR set, each screen is also
// saved there as <route>-<layout>-<language>.png for a look by eye.
#include "DemoTenant.h"
#include "LoginTestSupport.h"
#include "services/locale/VelmoraLocaleService.h"
#include "support/DisplayLanguage.h"
#include "support/Screenshots.h"
#include "support/TextFit.h"
#include "widget/VelmoraLanguageSelector.h"

#include <QtTest>

using namespace testsupport;
using namespace logintest;
using toolkit::Navigator;

class TestLoginScreens : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    qint64 clock = QDateTime::currentMSecsSinceEpoch();

    // The visible controls a person uses, by accessible name, with their place in the window.
    static QList<QPair<QString, QRect>> controls(QWidget* page, QWidget* window)
    {
        QList<QPair<QString, QRect>> out;
        for (QWidget* w : page->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(window) || w->focusPolicy() == Qt::NoFocus || w->accessibleName().isEmpty())
                continue;
            out.append({w->accessibleName(), QRect(w->mapTo(window, QPoint(0, 0)), w->size())});
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.start() > 0);
        DemoTenant::install(server);
        setUpClient(&clock);
    }

    void screens_data()
    {
        QTest::addColumn<bool>("wide");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("signIn");
        QTest::addColumn<QString>("route");
        for (bool wide : {true, false}) {
            const char* layout = wide ? "wide" : "compact";
            QTest::addRow("%s-en", layout) << wide << "en" << "Log in" << "/login";
            QTest::addRow("%s-zh_CN", layout) << wide << "zh_CN" << QStringLiteral("登录") << "/login";
            QTest::addRow("%s-ar", layout) << wide << "ar" << QString() << "/login";
            QTest::addRow("first-login-%s-en", layout) << wide << "en" << "Apply" << "/first-login";
        }
        // Every other language's sign-in screen lays out inside the window too, in both layouts.
        for (const char* language : {"zh_TW", "es", "fr", "pt", "id", "de", "it", "pl", "ru", "vi", "th", "ja", "ko", "my", "km"}) {
            QTest::addRow("wide-%s", language) << true << language << QString() << "/login";
            QTest::addRow("compact-%s", language) << false << language << QString() << "/login";
        }
    }
    void screens()
    {
        QFETCH(bool, wide);
        QFETCH(QString, language);
        QFETCH(QString, signIn);
        QFETCH(QString, route);
        SessionWorld world(server);
        QVERIFY(useDisplayLanguage(language));
        const bool rtl = language == QLatin1String("ar");
        useWindow(world, wide);
        installRoutes();
        Navigator::instance().offAllNamed(QStringLiteral("/login"));
        if (route != QLatin1String("/login"))
            Navigator::instance().toNamed(route, QVariant::fromValue(nlohmann::ordered_json {{"name", "new@demo.quilmar.example"}, {"id", 31}}));
        QVERIFY(waitForStillness(world.window));  // the page has slid in and come to rest
        QWidget* page = Navigator::instance().currentPage();
        QVERIFY(page);

        const auto shown = controls(page, &world.window);
        QStringList names;
        for (const auto& [name, rect] : shown) {
            names << name;
            QVERIFY2(QRect(QPoint(0, 0), world.window.size()).contains(rect), qPrintable(name + " lies outside the window"));
        }
        for (int i = 0; i < shown.size(); ++i) {
            for (int j = i + 1; j < shown.size(); ++j) {
                const bool nested = shown[i].second.contains(shown[j].second) || shown[j].second.contains(shown[i].second);
                QVERIFY2(nested || !shown[i].second.intersects(shown[j].second),
                         qPrintable(shown[i].first + " overlaps " + shown[j].first));
            }
        }
        if (!signIn.isEmpty())
            QVERIFY2(names.contains(signIn), qPrintable(names.join(", ")));
        // Every text shown has room for itself: nothing is cut in any language.
        const QStringList clipped = clippedTexts(page);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("\n"))));
        auto* selector = page->findChild<VelmoraLanguageSelector*>();
        QCOMPARE(selector != nullptr && selector->isVisibleTo(page), wide);
        if (wide && rtl) {
            // Mirrored: the selector at the left end, the brand pane at the right.
            QVERIFY(selector->mapTo(&world.window, QPoint(0, 0)).x() < world.window.width() / 2);
            QVERIFY(page->findChild<QWidget*>(QStringLiteral("velmora-desktop-brand"))->mapTo(&world.window, QPoint(0, 0)).x() > 0);
        }

        if (!qEnvironmentVariableIsEmpty("VELMORA_SCREENSHOT_DIR"))
            testsupport::saveScreenshot(world.window, QStringLiteral("%1-%2-%3").arg(route.mid(1), wide ? "wide" : "compact", language));
        qApp->setLayoutDirection(Qt::LeftToRight);
    }
};

QTEST_MAIN(TestLoginScreens)
#include "tst_login_screens.moc"
