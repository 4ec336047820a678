/*
 * Runs tables of locale names, stored keys and forced keys through the resolver's static functions
 * and compares the canonical key or backend code that comes out. Device names first pass through
 * LocaleTag::fromName, so its rewriting of old codes is part of what the tables check. The tests
 * keep no state between them, but the backend code table pairs its entries with canonicalKeys() by
 * position.
 */
#include "services/locale/VelmoraLocaleResolver.h"

#include <QtTest>

using R = VelmoraLocaleResolver;

namespace {
toolkit::LocaleTag tag(const QString& name)
{
    return toolkit::LocaleTag::fromName(name);
}
}  // namespace

class TestLocaleResolver : public QObject {
    Q_OBJECT
private slots:
    void deviceLocale_data()
    {
        QTest::addColumn<QString>("device");  // BCP 47 as the platform reports it
        QTest::addColumn<QString>("key");     // the canonical key of the matched locale

        QTest::newRow("zh-Hant-HK") << "zh-Hant-HK" << "zh_TW";
        QTest::newRow("zh-HK") << "zh-HK" << "zh_TW";
        QTest::newRow("zh-MO") << "zh-MO" << "zh_TW";
        QTest::newRow("zh-SG") << "zh-SG" << "zh_CN";
        // The region outranks the script: Hans alone gives zh_CN, yet with TW beside it the result
        // is zh_TW.
        QTest::newRow("zh-Hans-TW: region decides") << "zh-Hans-TW" << "zh_TW";
        QTest::newRow("zh alone") << "zh" << "zh_CN";
        QTest::newRow("zh-Hant alone") << "zh-Hant" << "zh_TW";
        QTest::newRow("zh-Hans") << "zh-Hans" << "zh_CN";
        QTest::newRow("pt-BR") << "pt-BR" << "pt";
        QTest::newRow("en-US") << "en-US" << "en";
        QTest::newRow("nl-NL matches nothing") << "nl-NL" << "en";
        QTest::newRow("deprecated in") << "in" << "id";
        QTest::newRow("ar-EG") << "ar-EG" << "ar";
        QTest::newRow("my-MM") << "my-MM" << "my";
        QTest::newRow("km-KH") << "km-KH" << "km";
        QTest::newRow("ko-KR") << "ko-KR" << "ko";
        // Two steps lead here: fromName reads BU as MM, then the match drops the region and leaves
        // my.
        QTest::newRow("withdrawn region BU") << "my-BU" << "my";
        QTest::newRow("underscore form") << "zh_Hant" << "zh_TW";
    }
    void deviceLocale()
    {
        QFETCH(QString, device);
        QFETCH(QString, key);
        const auto matched = R::matchDeviceLocale(tag(device));
        QCOMPARE(R::toCanonicalKey(matched), key);
        // The match is the supported locale itself, not the device's tag: pt-BR comes back equal
        // to the locale of key "pt", without its region. The dereference needs each key in the
        // table to be a canonical one.
        QCOMPARE(matched, *R::localeFromCanonicalKey(key));
    }

    void platformNamesKeepTheirParts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parts");  // language_script_region as kept

        QTest::newRow("zh-Hans-TW keeps TW") << "zh-Hans-TW" << "zh_Hans_TW";
        QTest::newRow("zh_TW") << "zh_TW" << "zh_TW";
        QTest::newRow("lower-case region") << "pt-br" << "pt_BR";
        QTest::newRow("in reads as id") << "in-ID" << "id_ID";
        QTest::newRow("iw reads as he") << "iw" << "he";
        QTest::newRow("BU reads as MM") << "my-BU" << "my_MM";
        QTest::newRow("numeric region") << "es-419" << "es_419";
    }
    void platformNamesKeepTheirParts()
    {
        QFETCH(QString, name);
        QFETCH(QString, parts);
        QCOMPARE(tag(name).name(), parts);
    }

    void noDeviceLocaleIsEnglish()
    {
        QCOMPARE(R::matchDeviceLocale(std::nullopt), R::english());
        // Here a foreign locale gives nullopt, so a caller can tell "no match" from English;
        // matchDeviceLocale hides that difference by falling back to English.
        QCOMPARE(R::canonicalKeyFromLocale(tag("nl_NL")), std::nullopt);
    }

    void everyKeyRoundTrips()
    {
        // The backend code table has 18 entries too, so a new language needs a new code there as
        // well.
        QCOMPARE(R::canonicalKeys().size(), 18);
        for (const QString& key : R::canonicalKeys()) {
            const auto locale = R::localeFromCanonicalKey(key);
            QVERIFY2(locale.has_value(), qPrintable(key));
            QCOMPARE(R::toCanonicalKey(*locale), key);
        }
    }

    void storedKey_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("normalized");  // "" = none

        QTest::newRow("fr between blanks") << " fr " << "fr";
        QTest::newRow("upper-case FR") << "FR" << "";
        QTest::newRow("bare zh") << "zh" << "";
        QTest::newRow("hyphenated zh-TW") << "zh-TW" << "";
        QTest::newRow("lower-case zh_cn") << "zh_cn" << "";
        QTest::newRow("zh_TW") << "zh_TW" << "zh_TW";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("blanks") << "   " << "";
    }
    void storedKey()
    {
        QFETCH(QString, stored);
        QFETCH(QString, normalized);
        // Normalizing trims blanks but does not repair case or separators: " fr " becomes "fr",
        // while "FR" and "zh-TW" give nullopt, shown here as an empty text.
        QCOMPARE(R::normalizeCanonicalKey(stored).value_or(QString()), normalized);
        QCOMPARE(R::normalizeCanonicalKey(std::nullopt), std::nullopt);
        // Exact keys only for the locale lookup: no trimming.
        if (stored != normalized)
            QCOMPARE(R::localeFromCanonicalKey(stored), std::nullopt);
    }

    void resolve_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("forced");  // "-" = none
        QTest::addColumn<QString>("saved");   // "-" = none
        QTest::addColumn<QString>("key");

        QTest::newRow("saved fr with blanks beats the device") << "de-DE" << "-" << " fr " << "fr";
        QTest::newRow("saved FR ignored, device decides") << "de-DE" << "-" << "FR" << "de";
        QTest::newRow("saved zh-TW ignored") << "ja-JP" << "-" << "zh-TW" << "ja";
        QTest::newRow("forced beats saved") << "de-DE" << "ko" << "fr" << "ko";
        // An unknown forced key still ends the search: the result is English, and neither the
        // saved fr nor the German device is consulted.
        QTest::newRow("forced unknown is English") << "de-DE" << "xx" << "fr" << "en";
        QTest::newRow("forced is not trimmed") << "de-DE" << " ko" << "fr" << "en";
        // An empty forced key counts as absent, so the saved th is used, unlike " ko", which
        // counts as an unknown key.
        QTest::newRow("empty forced is no force") << "de-DE" << "" << "th" << "th";
        QTest::newRow("nothing: device") << "vi-VN" << "-" << "-" << "vi";
        QTest::newRow("nothing: foreign device") << "nl-NL" << "-" << "-" << "en";
    }
    void resolve()
    {
        QFETCH(QString, device);
        QFETCH(QString, forced);
        QFETCH(QString, saved);
        QFETCH(QString, key);
        R::ResolveArgs args;
        args.deviceLocale = tag(device);
        // "-" leaves the optional unset, which keeps "no forced key" apart from the empty text
        // that another row passes on purpose.
        if (forced != QLatin1String("-"))
            args.forceCanonicalKey = forced;
        if (saved != QLatin1String("-"))
            args.savedCanonicalKey = saved;
        QCOMPARE(R::toCanonicalKey(R::resolve(args)), key);
    }

    void backendCode_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("code");
        const char* codes[] = {"en_GB", "zh_CN", "zh_TW", "es_ES", "fr_FR", "pt_PT", "id_ID", "de_DE", "it_IT",
                               "pl_PL", "ru_RU", "vi_VN", "th_TH", "ar_SA", "ja_JP", "ko_KR", "my_MM", "km_KH"};
        // Code i belongs to key i, so reordering canonicalKeys() without reordering the codes
        // makes these rows fail.
        for (int i = 0; i < 18; ++i)
            QTest::newRow(codes[i]) << R::canonicalKeys().at(i) << QString::fromLatin1(codes[i]);
    }
    void backendCode()
    {
        QFETCH(QString, key);
        QFETCH(QString, code);
        QCOMPARE(R::backendCodeForLocale(*R::localeFromCanonicalKey(key)), code);
    }

    void backendCodeOfForeignLocaleIsEnglish()
    {
        // The backend gets a code for unsupported tags too, by the same matching as device
        // locales: nl_NL falls to English, pt_BR to pt and zh_HK to zh_TW.
        QCOMPARE(R::backendCodeForLocale(tag("nl_NL")), QStringLiteral("en_GB"));
        QCOMPARE(R::backendCodeForLocale(tag("pt_BR")), QStringLiteral("pt_PT"));
        QCOMPARE(R::backendCodeForLocale(tag("zh_HK")), QStringLiteral("zh_TW"));
    }
};

// Nothing here needs fonts or windows, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestLocaleResolver)
#include "tst_locale_resolver.moc"
