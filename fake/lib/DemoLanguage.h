#pragma once

#include "FakeBackOffice.h"

#include <string>
#include <utility>
#include <vector>

// The language the demo answers in. A sign-in sends its language ("sysLanguageCode", e.g.
// "de_DE"); the demo keeps it with the token it hands out and answers that session's messages in
// it, as the service does. The words come from the client's own language tables, built into the
// fake as data (the fake links nothing of the client).
namespace DemoLanguage {

// The server language code when the sign-in sent none the tables know.
inline constexpr const char* fallback = "en_GB";

// The text of a message key (the service's Chinese message, e.g. "账号或密码错误") in a server
// language; the key itself when that language's table lacks it.
std::string text(const std::string& key, const std::string& sysLanguageCode);
// Whether the tables know a language code ("de_DE", "zh_TW", …).
bool known(const std::string& sysLanguageCode);

// The language a request of the demo is answered in: a sign-in's own "sysLanguageCode"; any other
// request the language its token signed in with (the latest sign-in's when the token is unknown).
std::string of(FakeBackOffice& server, const FakeBackOffice::Request& request);
// Keeps the language a sign-in sent with the token it was given.
void remember(FakeBackOffice& server, const std::string& token, const std::string& sysLanguageCode);

// Translates the "msg" of every refusal the server sends into the request's language.
void install(FakeBackOffice& server);

// Each table as written in its file, by the file's name ("de", "zh_CN", …): made at build time.
const std::vector<std::pair<const char*, const char*>>& tableTexts();

}  // namespace DemoLanguage
