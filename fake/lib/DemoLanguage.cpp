/*
 * Translates the messages of refused requests into the language their session signed in with.
 * remember files a language under its token and as the latest; of reads it back for a request; the
 * filter set by install passes that language to text, which looks the message up. Word tables are
 * shared by the whole process and parsed on demand, while sessions are fetched from the server,
 * each store behind its own mutex. The two locks are not held together, because of has returned
 * before text starts.
 */
#include "DemoLanguage.h"

#include <map>
#include <memory>
#include <mutex>

namespace DemoLanguage {

using Json = FakeBackOffice::Json;

namespace {

// The table file of a server language code: "zh_CN" and "zh_TW" have their own, the others go by
// the language alone ("de_DE" → "de").
std::string tableName(const std::string& code)
{
    if (code == "zh_CN" || code == "zh_TW")
        return code;
    return code.substr(0, code.find('_'));
}

struct Tables {
    std::mutex mutex;
    // Table name to its entries, each a message key with its translation.
    std::map<std::string, std::map<std::string, std::string>> byName;  // read when first asked for
};

Tables& tables()
{
    static Tables t;
    return t;
}

const char* tableTextOf(const std::string& name)
{
    for (const auto& [file, text] : tableTexts())
        if (name == file)
            return text;
    return nullptr;
}

struct LanguageSessions {
    std::mutex mutex;
    std::map<std::string, std::string> byToken;
    std::string latest;
};

std::shared_ptr<LanguageSessions> sessions(FakeBackOffice& server)
{
    return server.shared<LanguageSessions>("demo-language");
}

}  // namespace

bool known(const std::string& sysLanguageCode)
{
    // The underscore is required, so a bare "de" is refused although a table of that name may
    // exist.
    return sysLanguageCode.find('_') != std::string::npos && tableTextOf(tableName(sysLanguageCode)) != nullptr;
}

std::string text(const std::string& key, const std::string& sysLanguageCode)
{
    // An unknown code is replaced here, so the tables must include the fallback's own, "en";
    // otherwise the parse below would get a null pointer.
    const std::string name = tableName(known(sysLanguageCode) ? sysLanguageCode : fallback);
    Tables& all = tables();
    // Held through the parse, so two requests asking for a new language at once don't both read
    // its table.
    std::lock_guard<std::mutex> lock(all.mutex);
    auto it = all.byName.find(name);
    if (it == all.byName.end()) {
        std::map<std::string, std::string> entries;
        // With exceptions off, a malformed table gives a value that is not an array. It is then
        // stored empty, and its keys come back untranslated.
        const Json table = Json::parse(tableTextOf(name), nullptr, false);
        if (table.is_array())
            for (const Json& pair : table)
                if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string())
                    entries.emplace(pair[0].get<std::string>(), pair[1].get<std::string>());
        it = all.byName.emplace(name, std::move(entries)).first;
    }
    const auto found = it->second.find(key);
    return found == it->second.end() ? key : found->second;
}

void remember(FakeBackOffice& server, const std::string& token, const std::string& sysLanguageCode)
{
    const auto s = sessions(server);
    // Only usable codes are stored, so of can return what it finds without checking again.
    const std::string code = known(sysLanguageCode) ? sysLanguageCode : fallback;
    std::lock_guard<std::mutex> lock(s->mutex);
    s->byToken[token] = code;
    s->latest = code;
}

std::string of(FakeBackOffice& server, const FakeBackOffice::Request& request)
{
    // A sign-in is answered in the language of its own body, not that of an earlier session.
    if (request.path == "/m/zorvApp/login/login") {
        const Json body = request.json();
        const std::string code = body.is_object() && body.contains("sysLanguageCode") && body["sysLanguageCode"].is_string()
            ? body["sysLanguageCode"].get<std::string>() : std::string();
        return known(code) ? code : fallback;
    }
    const auto s = sessions(server);
    std::lock_guard<std::mutex> lock(s->mutex);
    const auto it = s->byToken.find(request.header("token"));
    if (it != s->byToken.end())
        return it->second;
    // `latest` stays empty until the first remember.
    return s->latest.empty() ? fallback : s->latest;
}

void install(FakeBackOffice& server)
{
    server.setAnswerFilter([service = &server](const FakeBackOffice::Request& request, FakeBackOffice::Response& answer) {
        // A prefix test, so a content type with a charset after it also passes.
        if (answer.contentType.rfind("application/json", 0) != 0)
            return;
        Json envelope = Json::parse(answer.body, nullptr, false);
        // Successes and bodies without a text "msg" and a whole-number "code" go out untouched.
        if (!envelope.is_object() || !envelope.contains("msg") || !envelope["msg"].is_string() || !envelope.contains("code")
            || !envelope["code"].is_number_integer() || envelope["code"] == 200)
            return;
        const std::string translated = text(envelope["msg"].get<std::string>(), of(*service, request));
        // With nothing translated, the body keeps its original bytes instead of being written
        // anew.
        if (translated == envelope["msg"].get<std::string>())
            return;
        envelope["msg"] = translated;
        answer.body = envelope.dump();
    });
}

}  // namespace DemoLanguage
