#include "platform/VelmoraAppLocale.h"
#include "services/locale/LanguagePreference.h"
#include "services/locale/LocaleEnvironment.h"
#include "services/locale/VelmoraLocaleService.h"
#include "toolkit/Translations.h"

#include <QtTest>

// The start-up step of the entry: catalogue, language, and what Qt shows, before the first screen.
class TestVelmoraAppLocale : public QObject {
    Q_OBJECT
private slots:
    void startsInTheStoredArabicRightToLeft()
    {
        int writes = 0;
        auto& pref = LanguagePreference::current();
        pref.read = [] { return Future<QString>::ready(QStringLiteral("ar")); };
        pref.write = [&writes](const QString&) {
            ++writes;
            return Future<bool>::ready(true);
        };
        toolkit::Translations::systemLocaleSource() = [] { return toolkit::LocaleTag::fromName(QStringLiteral("en-US")); };
        VelmoraLocaleService::forcedCanonicalKeySource() = [] { return QString(); };
        QCOMPARE(tr_(QStringLiteral("确定27")), QStringLiteral("确定27"));  // nothing set up yet

        const auto started = VelmoraAppLocale::bootstrapIfNeeded();
        QTRY_VERIFY(started.isReady());
        QVERIFY(!started.hasError());
        QCOMPARE(VelmoraLocaleService::to()->currentCanonicalKey(), QStringLiteral("ar"));
        QCOMPARE(VelmoraAppLocale::sysLanguageCode(), QStringLiteral("ar_SA"));
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
        QCOMPARE(LocaleEnvironment::loadedQtTranslation(), QStringLiteral("qtbase_ar"));
        QCOMPARE(QLocale().zeroDigit(), QStringLiteral("0"));
        QCOMPARE(tr_(QStringLiteral("销售")), toolkit::Translations::instance().trIn(toolkit::LocaleTag::fromName("ar"), "销售"));
        QVERIFY(tr_(QStringLiteral("销售")) != QStringLiteral("Sale"));
        QCOMPARE(writes, 0);

        // A second call finds the service and changes nothing.
        auto* service = VelmoraLocaleService::to();
        const auto again = VelmoraAppLocale::bootstrapIfNeeded();
        QTRY_VERIFY(again.isReady());
        QCOMPARE(VelmoraLocaleService::to(), service);
    }
};

QTEST_MAIN(TestVelmoraAppLocale)
#include "tst_velmora_app_locale.moc"
