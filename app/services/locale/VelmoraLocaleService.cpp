/*
 * Chooses the display language at start-up, keeps it in an observable value and passes each change
 * on to the toolkit's translations. Stored text goes through the resolver before use, so an
 * unknown key counts as no choice. Reads and writes of the preference are wrapped so that their
 * failure becomes an ordinary value, which lets the start-up and a language change run to their
 * end without the store.
 */
#include "services/locale/VelmoraLocaleService.h"

#include "services/locale/LanguagePreference.h"
#include "services/locale/VelmoraLocaleResolver.h"
#include "services/session/PreferencesUtil.h"
#include "toolkit/Registry.h"
#include "toolkit/Translations.h"
#include "VelmoraBuildConfig.h"

#include <QtDebug>

namespace {

// A preference that cannot be read counts as none, and one that cannot be written is only
// reported: the language of the session never depends on the preferences file being healthy.
template <class T>
Future<T> orElse(const Future<T>& future, T fallback, const char* what)
{
    // Both handlers settle the same promise, so a failure of the source arrives as the fallback
    // value and the returned future does not fail. Callers therefore need no error handler of
    // their own.
    Promise<T> settled;
    future.then(nullptr, [settled](const T& value) { settled.resolve(value); });
    future.onError(nullptr, [settled, fallback, what](std::exception_ptr) {
        qWarning("Language preference: %s failed", what);
        settled.resolve(fallback);
    });
    return settled.future();
}

Future<QString> readStoredKey()
{
    auto& pref = LanguagePreference::current();
    if (!pref.read)
        return Future<QString>::ready(QString());
    return orElse(pref.read(), QString(), "read");
}

Future<bool> storeKey(const QString& key)
{
    auto& pref = LanguagePreference::current();
    if (!pref.write)
        return Future<bool>::ready(false);
    return orElse(pref.write(key), false, "write");
}

}  // namespace

LanguagePreference& LanguagePreference::current()
{
    static LanguagePreference preference {
        [] { return PreferencesUtil::getStringData(key); },
        [](const QString& text) { return PreferencesUtil::setStringData(key, text); },
    };
    return preference;
}

std::function<QString()>& VelmoraLocaleService::forcedCanonicalKeySource()
{
    // The function is handed out by reference, so assigning to it replaces the source for later
    // calls.
    static std::function<QString()> source = [] { return QString::fromUtf8(VelmoraBuildConfig::forcedLanguage); };
    return source;
}

VelmoraLocaleService::VelmoraLocaleService(const toolkit::LocaleTag& startLocale)
    : currentLocaleRx(VelmoraLocaleResolver::english())
{
    currentLocaleRx.set(startLocale);
}

VelmoraLocaleService* VelmoraLocaleService::to()
{
    return toolkit::Registry::instance().tryFind<VelmoraLocaleService>();
}

Future<VelmoraLocaleService*> VelmoraLocaleService::bootstrap()
{
    return readStoredKey().then(nullptr, [](const QString& stored) -> Future<VelmoraLocaleService*> {
        const auto saved = VelmoraLocaleResolver::normalizeCanonicalKey(stored);
        const toolkit::LocaleTag device = toolkit::Translations::systemLocaleSource()();
        const QString forced = forcedCanonicalKeySource()();

        auto finish = [](const toolkit::LocaleTag& start) {
            // The service is registered before the translations switch, so code that reacts to the
            // switch already finds it through to().
            auto* service = new VelmoraLocaleService(start);
            toolkit::Registry::instance().put(service, /*permanent=*/true);
            toolkit::Translations::instance().setLocale(start);
            return service;
        };

        // A forced language is applied without being stored, so the user's saved choice survives
        // such a run. Text of blanks alone counts as not forced.
        if (!forced.trimmed().isEmpty())
            return Future<VelmoraLocaleService*>::ready(
                finish(VelmoraLocaleResolver::resolve({.deviceLocale = device, .forceCanonicalKey = forced})));
        // Reached when nothing valid is stored, also after a failed read. The device's match is
        // written back as a key: a device set to "de" with region AT stores "de", and later runs
        // use that instead of asking the device. The result of the write is ignored, so the start
        // goes on either way.
        if (!saved) {
            const toolkit::LocaleTag start = VelmoraLocaleResolver::matchDeviceLocale(device);
            return storeKey(VelmoraLocaleResolver::toCanonicalKey(start)).then(nullptr, [finish, start](const bool&) {
                return finish(start);
            });
        }
        return Future<VelmoraLocaleService*>::ready(
            finish(VelmoraLocaleResolver::resolve({.deviceLocale = device, .savedCanonicalKey = saved})));
    });
}

QString VelmoraLocaleService::currentCanonicalKey() const
{
    return VelmoraLocaleResolver::toCanonicalKey(currentLocale());
}

QString VelmoraLocaleService::sysLanguageCode() const
{
    return VelmoraLocaleResolver::backendCodeForLocale(currentLocale());
}

Future<Done> VelmoraLocaleService::applyUserLanguage(const QString& text)
{
    const auto key = VelmoraLocaleResolver::normalizeCanonicalKey(text);
    if (!key)
        return Future<Done>::ready(Done {});
    const toolkit::LocaleTag locale = *VelmoraLocaleResolver::localeFromCanonicalKey(*key);
    // The language changes once the write has settled, whether or not it succeeded. The observable
    // value is set before the toolkit switches, so screens rebuilt by the switch read the new
    // language here.
    return storeKey(*key).then(this, [this, locale](const bool&) {
        currentLocaleRx.set(locale);
        // Also when the language is already current: the screens are rebuilt all the same.
        toolkit::Translations::instance().setLocale(locale);
    });
}
