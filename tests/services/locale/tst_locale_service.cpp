/*
 * Starts the locale service against an in-memory preference store and checks the current key, the
 * translation locale, the stored text and the number of writes. FakeLanguageStore takes over
 * LanguagePreference's read and write functions, and boot() sets the device and forced languages
 * before calling bootstrap(). The store is reset before each test and data row, but the service
 * and the Translations singleton live on between them. That is why the test that expects no
 * service has to come first.
 */
#include "constant/Messages.h"
#include "platform/VelmoraAppLocale.h"
#include "services/locale/LanguagePreference.h"
#include "services/locale/VelmoraLocaleResolver.h"
#include "services/locale/VelmoraLocaleService.h"
#include "toolkit/Translations.h"

#include <QtTest>

#include <stdexcept>

using toolkit::LocaleTag;
using toolkit::Translations;

// The preferences store as the service sees it: one text under "sharedLanguageCode". Outside
// the anonymous namespace: the test class holds one, and in a batch program a member of a
// file-local type would give that class an internal type.
struct FakeLanguageStore {
    QString value;
    // Keeps "nothing stored" apart from a stored empty text when a test looks at the store; the
    // service reads an empty text in both cases.
    bool stored = false;
    // Counts attempts: a write that fails through failWrites is counted too, though value stays as
    // it was.
    int writes = 0;
    bool failReads = false;
    bool failWrites = false;

    // The functions capture this, so the store must outlive their use and must not move. Assigning
    // a fresh value to the same member, as init() does, keeps them valid.
    void plugIn()
    {
        auto& pref = LanguagePreference::current();
        pref.read = [this] {
            if (failReads)
                return Future<QString>::failed(std::make_exception_ptr(std::runtime_error("unreadable")));
            return Future<QString>::ready(stored ? value : QString());
        };
        pref.write = [this](const QString& text) {
            ++writes;
            if (failWrites)
                return Future<bool>::failed(std::make_exception_ptr(std::runtime_error("disk full")));
            value = text;
            stored = true;
            return Future<bool>::ready(true);
        };
    }
};

namespace {

template <class T>
bool settle(const Future<T>& f)
{
    // Waiting runs the event loop, so queued work can finish the future. A timeout and a future
    // that ends in an error both give false, and the error is looked at only once the future is
    // ready.
    return QTest::qWaitFor([&] { return f.isReady(); }, testsupport::waitMs(2000)) && !f.hasError();
}

}  // namespace

class TestLocaleService : public QObject {
    Q_OBJECT
private:
    FakeLanguageStore store;

    VelmoraLocaleService* boot(const QString& device, const QString& forced = QString())
    {
        // The sources are captured by value because they stay installed after boot() has returned
        // and its arguments are gone.
        Translations::systemLocaleSource() = [device] { return LocaleTag::fromName(device); };
        VelmoraLocaleService::forcedCanonicalKeySource() = [forced] { return forced; };
        const auto f = VelmoraLocaleService::bootstrap();
        if (!settle(f))
            return nullptr;
        return f.result();
    }

private slots:
    void initTestCase()
    {
        Messages::install();
        store.plugIn();
    }
    // Qt Test calls this before each data row as well, so a row's write count starts at zero and
    // no row sees the text another one stored.
    void init()
    {
        store = FakeLanguageStore {};
        store.plugIn();
    }

    void appLocaleBeforeTheServiceIsEnglish()
    {
        // Holds only while no test has called boot(), as the service stays registered afterwards;
        // keep this test ahead of the others.
        QVERIFY(!VelmoraLocaleService::to());
        QCOMPARE(VelmoraAppLocale::sysLanguageCode(), QStringLiteral("en_GB"));
    }

    void bootstrap_data()
    {
        QTest::addColumn<QString>("stored");  // "-" = nothing stored
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("forced");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("storedAfter");  // "-" = nothing stored
        QTest::addColumn<int>("writes");

        // A usable stored key is not rewritten in its trimmed form: " fr " stays in the store as
        // it was, with no write.
        QTest::newRow("stored fr between blanks") << " fr " << "de-DE" << "" << "fr" << " fr " << 0;
        // An unusable stored key is replaced: FR is ignored, the German device gives de, and de is
        // written over it.
        QTest::newRow("stored FR is ignored") << "FR" << "de-DE" << "" << "de" << "de" << 1;
        QTest::newRow("stored bare zh is ignored") << "zh" << "ja-JP" << "" << "ja" << "ja" << 1;
        QTest::newRow("stored zh-TW is ignored") << "zh-TW" << "zh-Hant-HK" << "" << "zh_TW" << "zh_TW" << 1;
        QTest::newRow("nothing stored, Dutch device") << "-" << "nl-NL" << "" << "en" << "en" << 1;
        QTest::newRow("nothing stored, Brazil") << "-" << "pt-BR" << "" << "pt" << "pt" << 1;
        QTest::newRow("stored Thai beats the device") << "th" << "en-US" << "" << "th" << "th" << 0;
        QTest::newRow("forced key: preference untouched") << "fr" << "de-DE" << "ko" << "ko" << "fr" << 0;
        // A start with a forced key does not write, even when the key is unknown and the store is
        // empty, so forcing a language leaves no trace for later starts.
        QTest::newRow("forced unknown key: English") << "-" << "de-DE" << "xx" << "en" << "-" << 0;
        QTest::newRow("forced blanks force nothing") << "-" << "vi-VN" << "  " << "vi" << "vi" << 1;
    }
    void bootstrap()
    {
        QFETCH(QString, stored);
        QFETCH(QString, device);
        QFETCH(QString, forced);
        QFETCH(QString, key);
        QFETCH(QString, storedAfter);
        QFETCH(int, writes);
        if (stored != QLatin1String("-")) {
            store.value = stored;
            store.stored = true;
        }
        auto* service = boot(device, forced);
        QVERIFY(service);
        QCOMPARE(VelmoraLocaleService::to(), service);
        QCOMPARE(service->currentCanonicalKey(), key);
        QCOMPARE(Translations::instance().localeTag(), *VelmoraLocaleResolver::localeFromCanonicalKey(key));
        QCOMPARE(store.stored ? store.value : QStringLiteral("-"), storedAfter);
        QCOMPARE(store.writes, writes);
    }

    // A failed read is treated like an empty preference: bootstrap() still ends without an error,
    // and it-IT decides.
    void unreadablePreferenceLetsTheDeviceDecide()
    {
        store.failReads = true;
        auto* service = boot(QStringLiteral("it-IT"));
        QVERIFY(service);
        QCOMPARE(service->currentCanonicalKey(), QStringLiteral("it"));
    }

    void sysLanguageCode_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("code");
        const char* codes[] = {"en_GB", "zh_CN", "zh_TW", "es_ES", "fr_FR", "pt_PT", "id_ID", "de_DE", "it_IT",
                               "pl_PL", "ru_RU", "vi_VN", "th_TH", "ar_SA", "ja_JP", "ko_KR", "my_MM", "km_KH"};
        for (int i = 0; i < 18; ++i)
            QTest::newRow(codes[i]) << VelmoraLocaleResolver::canonicalKeys().at(i) << QString::fromLatin1(codes[i]);
    }
    void sysLanguageCode()
    {
        QFETCH(QString, key);
        QFETCH(QString, code);
        auto* service = boot(QStringLiteral("en-US"));
        QVERIFY(service);
        QVERIFY(settle(service->applyUserLanguage(key)));
        QCOMPARE(service->sysLanguageCode(), code);
        QCOMPARE(VelmoraAppLocale::sysLanguageCode(), code);
        QCOMPARE(store.value, key);
    }

    void applyUserLanguage_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("key");      // current key afterwards
        QTest::addColumn<QString>("stored");   // preference afterwards
        QTest::addColumn<int>("switches");     // translation locale switches (screen rebuilds)

        QTest::newRow("ja between blanks") << " ja " << "ja" << "ja" << 1;
        QTest::newRow("upper-case JA") << "JA" << "de" << "de" << 0;
        QTest::newRow("hyphenated zh-TW") << "zh-TW" << "de" << "de" << 0;
        QTest::newRow("empty") << "" << "de" << "de" << 0;
        // Choosing the current language is not skipped: it still causes one switch and one write,
        // while currentLocaleRx stays silent because its value is the same.
        QTest::newRow("the current language again") << "de" << "de" << "de" << 1;
        QTest::newRow("Arabic") << "ar" << "ar" << "ar" << 1;
    }
    void applyUserLanguage()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(int, switches);
        auto* service = boot(QStringLiteral("de-DE"));
        QVERIFY(service);
        // Starting on an empty store has already written "de" once, so the count is taken after
        // boot() and subtracted below. The spies are also created after it, to leave out the
        // switch made at startup.
        const int writesBefore = store.writes;
        QSignalSpy rebuilt(&Translations::instance(), &toolkit::Translations::localeChanged);
        QSignalSpy faceChanged(&service->currentLocaleRx, &RxNotifier::changed);
        QVERIFY(settle(service->applyUserLanguage(chosen)));
        QCOMPARE(service->currentCanonicalKey(), key);
        QCOMPARE(store.value, stored);
        QCOMPARE(rebuilt.count(), switches);
        // Writes and switches go together: an accepted choice causes one of each, a refused one
        // such as "JA" neither.
        QCOMPARE(store.writes - writesBefore, switches);
        QCOMPARE(faceChanged.count(), key == QLatin1String("de") ? 0 : 1);
    }

    void choiceIsAppliedEvenWhenItCannotBeStored()
    {
        auto* service = boot(QStringLiteral("de-DE"));
        QVERIFY(service);
        // Set after boot(), so that just the write of the user's choice fails. settle() must still
        // succeed: the failed write is not passed on to the caller.
        store.failWrites = true;
        QVERIFY(settle(service->applyUserLanguage(QStringLiteral("fr"))));
        QCOMPARE(service->currentCanonicalKey(), QStringLiteral("fr"));
        QCOMPARE(tr_(QStringLiteral("确定27")), Translations::instance().trIn(LocaleTag::fromName("fr"), "确定27"));
    }

    void operatingSystemLanguageChangeMovesTheTextsOnly()
    {
        auto* service = boot(QStringLiteral("zh-CN"));
        QVERIFY(service);
        QCOMPARE(tr_(QStringLiteral("确定27")), QStringLiteral("确定"));
        Translations::instance().followSystemLocaleChanges();
        // The event carries no locale, so the source has to name the new language before the event
        // is sent.
        Translations::systemLocaleSource() = [] { return LocaleTag::fromName(QStringLiteral("nl-NL")); };
        const int writes = store.writes;
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &change);
        QTRY_COMPARE(Translations::instance().localeTag(), LocaleTag::fromName(QStringLiteral("nl-NL")));
        // Dutch is not among the supported languages, so the texts come out in English although
        // the translation locale itself is nl-NL.
        QCOMPARE(tr_(QStringLiteral("确定27")), QStringLiteral("Confirm"));
        QCOMPARE(tr_(QStringLiteral("项目")), QStringLiteral("Items"));
        // The service keeps the user's language: its key and backend code stay Chinese, and
        // nothing is written, so the next start is not affected.
        QCOMPARE(service->currentCanonicalKey(), QStringLiteral("zh_CN"));
        QCOMPARE(service->sysLanguageCode(), QStringLiteral("zh_CN"));
        QCOMPARE(store.writes, writes);
    }
};

QTEST_MAIN(TestLocaleService)
#include "tst_locale_service.moc"
