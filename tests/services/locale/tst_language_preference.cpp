/*
 * Boots the locale service on a preferences store kept in a temporary folder, with fixed functions
 * standing in for the device language and the forced key. The first test starts on a Korean device
 * and then chooses Thai; the second starts again on a German device and expects Thai from the
 * store. Both share the folder, and Qt Test runs slots in declaration order, so the second cannot
 * pass by itself.
 */
#include "services/locale/LanguagePreference.h"
#include "services/locale/VelmoraLocaleService.h"
#include "services/session/PreferencesUtil.h"
#include "services/session/VelmoraStorageFolders.h"
#include "toolkit/Translations.h"

#include <QtTest>

// The language choice goes through the application's real preferences store.
class TestLanguagePreference : public QObject {
    Q_OBJECT
private:
    QTemporaryDir folder;

    template <class T>
    static T wait(const Future<T>& f)
    {
        // QTRY_VERIFY leaves by a bare return, which a function returning T cannot contain, so it
        // sits in a void lambda.
        [&] { QTRY_VERIFY(f.isReady()); }();
        return f.result();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        VelmoraStorageFolders::overrideForTests(folder.path(), folder.path());
    }

    void firstStartStoresTheDeviceLanguageThenAChoicePersists()
    {
        toolkit::Translations::systemLocaleSource() = [] { return toolkit::LocaleTag::fromName(QStringLiteral("ko-KR")); };
        VelmoraLocaleService::forcedCanonicalKeySource() = [] { return QString(); };
        auto* service = wait(VelmoraLocaleService::bootstrap());
        QVERIFY(service);
        QCOMPARE(service->currentCanonicalKey(), QStringLiteral("ko"));
        QCOMPARE(wait(PreferencesUtil::getStringData(QStringLiteral("sharedLanguageCode"))), QStringLiteral("ko"));

        // The blanks are trimmed before storing: " th " is kept as "th".
        wait(service->applyUserLanguage(QStringLiteral(" th ")));
        QCOMPARE(wait(PreferencesUtil::getStringData(QStringLiteral("sharedLanguageCode"))), QStringLiteral("th"));
        // The preferences file on disk holds the choice for the next start.
        bool found = false;
        for (const QString& name : QDir(folder.path()).entryList(QDir::Files)) {
            QFile file(QDir(folder.path()).filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The quotes tie the match to a whole stored text, so a longer word containing th does
            // not count.
            found = found || file.readAll().contains("\"th\"");
        }
        QVERIFY(found);
    }

    void nextStartOpensInTheStoredLanguageWhateverTheDevice()
    {
        toolkit::Translations::systemLocaleSource() = [] { return toolkit::LocaleTag::fromName(QStringLiteral("de-DE")); };
        auto* service = wait(VelmoraLocaleService::bootstrap());
        QVERIFY(service);
        QCOMPARE(service->currentCanonicalKey(), QStringLiteral("th"));
    }
};

QTEST_MAIN(TestLanguagePreference)
#include "tst_language_preference.moc"
