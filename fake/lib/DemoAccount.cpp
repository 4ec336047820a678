/*
 * Answers the demo's account requests with handlers that install() registers on the fake server.
 * They work on two shared states, each with its own mutex. The account book belongs to the server,
 * so registeredUser() finds at sign-in what the register handler stored. The bound agent, the
 * reviews and the closure keys belong to one install() call and live as long as the handlers that
 * hold them. Refusals are answers with a code and a message, made by DemoKit.
 */
#include "DemoAccount.h"

#include "DemoKit.h"
#include "DemoTenant.h"

#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace DemoAccount {

using Json = FakeBackOffice::Json;
using Request = FakeBackOffice::Request;
using DemoKit::ok;

namespace {

// A missing parameter reads as empty, so handlers cannot tell it from one sent without a value.
std::string param(const Request& r, const char* key)
{
    auto it = r.params.find(key);
    return it == r.params.end() ? std::string() : it->second;
}

struct Registered {
    std::string pwd;
    // The complete sign-in object, built once at registration and handed out as it is.
    Json user;
};

// The accounts registered on a server, by e-mail address (as typed, the service compares it so).
struct AccountBook {
    std::mutex mutex;
    std::map<std::string, Registered> accounts;
    long long nextId = 1001;
};

// install() and registeredUser() must use the same key here, or sign-in would not see the
// registered accounts.
std::shared_ptr<AccountBook> accountBook(FakeBackOffice& server)
{
    return server.shared<AccountBook>("demo-accounts");
}

// The caller holds book.mutex. The demo tenant's own login is not in the map, so it is compared
// separately.
bool accountTaken(AccountBook& book, const std::string& email)
{
    return email == DemoTenant::loginName || book.accounts.count(email) != 0;
}

// A missing key and a value of another type both give an empty string, so registration refuses
// {"email": 5} just like a body without an address.
std::string accountText(const Json& body, const char* key)
{
    return body.contains(key) && body[key].is_string() ? body[key].get<std::string>() : std::string();
}

}  // namespace

// An unknown address and a wrong password give the same null. The user is copied while the lock is
// held, so the caller can use it freely.
Json registeredUser(FakeBackOffice& server, const std::string& loginName, const std::string& pwd)
{
    const auto book = accountBook(server);
    std::lock_guard<std::mutex> lock(book->mutex);
    const auto it = book->accounts.find(loginName);
    if (it == book->accounts.end() || it->second.pwd != pwd)
        return Json();
    return it->second.user;
}

// An unknown code gives an empty object, not null, the same value that stands for "no agent
// bound". The ids 901 and 902 are separate from the codes: getClientByCode takes a code,
// replaceBind an id.
Json agent(int code)
{
    if (code == 1001)
        return Json {{"id", 901},       {"code", "1001"},        {"username", "Mara Quill"}, {"email", "mara.quill@support.quilmar.example"},
                     {"telephone", "2079460101"}, {"city", "London "}, {"street", "12 Harbour Street"}};
    if (code == 1002)
        return Json {{"id", 902},       {"code", "1002"},        {"username", "Tobin Reyes"}, {"email", "tobin.reyes@support.quilmar.example"},
                     {"telephone", "2079460102"}, {"city", "Leeds "}, {"street", "3 Mill Lane"}};
    return Json::object();
}

void install(FakeBackOffice& server)
{
    // Each install() starts afresh with agent 1001 bound. The handlers share ownership, since they
    // run long after install() has returned.
    struct State {
        std::mutex mutex;
        Json bound = agent(1001);
        Json comments = Json::array();
        int nextComment = 1;
        std::set<std::string> closureKeys;
    };
    auto state = std::make_shared<State>();
    // Takes id 1 and moves the counter on, so the first review added without an id gets 2.
    state->comments.push_back(Json {{"id", state->nextComment++},
                                    {"createTime", 1700000000},
                                    {"level", 4},
                                    {"subject", "Quick answers"},
                                    {"content", "Helped us set up the second till within the hour."}});

    const auto book = accountBook(server);
    // Tells only how things stand now; register checks again, because the address can be taken in
    // between.
    server.on("POST", "/m/app/login/checkEmail", [book](const Request& r) {
        std::lock_guard<std::mutex> lock(book->mutex);
        if (accountTaken(*book, param(r, "email")))
            return DemoKit::refused(20010, "邮箱已注册");
        return ok();
    });
    // The new account can sign in at once (the registration screen does so) and later.
    server.on("POST", "/m/app/login/register", [book](const Request& r) {
        const Json body = r.json();
        if (!body.is_object())
            return DemoKit::refused(500, "参数错误");
        const std::string email = accountText(body, "email");
        const std::string pwd = accountText(body, "pwd");
        if (email.empty() || pwd.empty())
            return DemoKit::refused(500, "参数错误");
        // One lock spans the check, the new id and the insertion, so of two simultaneous
        // registrations with the same address only one succeeds.
        std::lock_guard<std::mutex> lock(book->mutex);
        if (accountTaken(*book, email))
            return DemoKit::refused(20010, "邮箱已注册");
        const long long id = book->nextId++;
        // Starts from the demo tenant's owner and replaces the personal fields; whatever is not
        // set below stays the tenant's. The first account gets id 1001 and code "U1001".
        Json user = DemoTenant::owner();
        user["id"] = id;
        user["code"] = "U" + std::to_string(id);
        user["email"] = email;
        user["loginName"] = email;
        user["name"] = accountText(body, "company");
        user["companyName"] = accountText(body, "company");
        // Kept in whatever JSON type it was sent, and null when missing, unlike the text fields
        // around it.
        user["sysCountryId"] = body.value("sysCountryId", Json());
        user["areaCode"] = accountText(body, "areaCode");
        user["telephone"] = accountText(body, "telephone");
        book->accounts[email] = Registered {pwd, user};
        return ok();
    });
    server.on("POST", "/m/zorvApp/login/sendEmail", [](const Request&) { return ok(); });

    server.on("GET", "/m/app/set/getClientMsg", [state](const Request&) {
        std::lock_guard<std::mutex> lock(state->mutex);
        return ok(state->bound);
    });
    server.on("GET", "/m/app/set/getClientByCode", [](const Request& r) {
        const std::string code = param(r, "code");
        // Text that is not a number counts as 0, which finds no agent and answers an empty object.
        return ok(agent(code.empty() ? 0 : std::atoi(code.c_str())));
    });
    server.on("GET", "/m/app/set/replaceBind", [state](const Request& r) {
        const int id = std::atoi(param(r, "userId").c_str());
        std::lock_guard<std::mutex> lock(state->mutex);
        // Only id 902 binds the second agent; any other or missing id binds the first.
        state->bound = id == 902 ? agent(1002) : agent(1001);
        return ok();
    });
    server.on("GET", "/m/app/set/unbindClient", [state](const Request&) {
        std::lock_guard<std::mutex> lock(state->mutex);
        // From here getClientMsg answers an empty object until replaceBind is called.
        state->bound = Json::object();
        return ok();
    });
    server.on("GET", "/m/app/set/getCommentList", [state](const Request&) {
        std::lock_guard<std::mutex> lock(state->mutex);
        return ok(state->comments);
    });
    server.on("POST", "/m/app/set/addUpdateComment", [state](const Request& r) {
        const Json body = r.json();
        if (!body.is_object())
            return DemoKit::refused(400, "参数错误");
        std::lock_guard<std::mutex> lock(state->mutex);
        // The counter advances only for a review without an id. With an id, the matching review is
        // replaced in place and gets a new createTime; an id that matches none is appended under
        // that id.
        Json review = {{"id", body.contains("id") ? body["id"] : Json(state->nextComment++)},
                       {"createTime", static_cast<long long>(std::time(nullptr))},
                       {"level", body.value("level", 0)},
                       {"subject", body.value("subject", "")},
                       {"content", body.value("content", "")}};
        for (auto& existing : state->comments) {
            if (body.contains("id") && existing["id"] == body["id"]) {
                existing = review;
                return ok();
            }
        }
        state->comments.push_back(review);
        return ok();
    });

    server.on("GET", "/m/app/set/getEmailCodeById", [](const Request&) { return ok(Json {{"emailCodeId", 7001}}); });
    server.on("GET", "/m/app/set/getPhoneCodeById", [](const Request&) { return ok(Json {{"codeId", 8001}}); });
    // The demo's codes are 123456; a repeated key answers as the first closure did.
    server.on("POST", "/m/account/closure", [state](const Request& r) {
        const Json body = r.json();
        // A missing code reads as empty and is refused like a wrong one.
        if (!body.is_object() || body.value("emailCode", "") != "123456" || body.value("telephoneCode", "") != "123456")
            return DemoKit::refused(20029, "邮箱验证码错误");
        std::lock_guard<std::mutex> lock(state->mutex);
        state->closureKeys.insert(r.header("idempotency-key"));
        return ok(Json {{"status", "ACCEPTED"}});
    });
    server.on("POST", "/m/account/closure/recover", [state](const Request& r) {
        std::lock_guard<std::mutex> lock(state->mutex);
        // Finds only keys that an accepted closure stored, so recovery must send the key used for
        // the closure.
        if (state->closureKeys.count(r.header("idempotency-key")))
            return ok(Json {{"status", "PROCESSING"}});
        return DemoKit::refused(20030, "没有数据");
    });
}

}  // namespace DemoAccount
