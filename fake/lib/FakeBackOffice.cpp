#include "FakeBackOffice.h"

#include <httplib.h>

#include <algorithm>
#include <regex>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <optional>
#include <deque>
#include <thread>

namespace {

// The server's workers, started as connections need them, up to `most`: a connection kept alive
// keeps its worker, so a new one is started whenever every worker is busy. A test asking one thing
// at a time starts one or two threads rather than the whole pool at every start of a server,
// each start costly under the sanitizers.
class GrowingPool : public httplib::TaskQueue {
public:
    explicit GrowingPool(size_t most) : m_most(most) {}

    void enqueue(std::function<void()> job) override
    {
        {
            std::lock_guard lock(m_mutex);
            m_jobs.push_back(std::move(job));
            // Compares the queue with the idle count because a worker that was notified but has
            // not woken yet still counts as idle: with one idle worker and two queued jobs, 2 > 1
            // starts another. At the limit the job stays queued until a worker finishes.
            if (m_jobs.size() > m_idle && m_workers.size() < m_most)
                m_workers.emplace_back([this] { work(); });
        }
        m_wake.notify_one();
    }

    // Joins without holding the mutex, since each worker needs it to wake up, drain the queue and
    // return.
    void shutdown() override
    {
        {
            std::lock_guard lock(m_mutex);
            m_shutdown = true;
        }
        m_wake.notify_all();
        // The server enqueues nothing once it has stopped listening, so the workers stay as they are.
        for (std::thread& worker : m_workers)
            worker.join();
    }

private:
    void work()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            ++m_idle;
            // The predicate is checked before sleeping, so a worker started for a job takes it at
            // once even if the notification came before it waited.
            m_wake.wait(lock, [this] { return !m_jobs.empty() || m_shutdown; });
            --m_idle;
            // Tested on the queue and not on m_shutdown, so jobs queued before the shutdown are
            // still run.
            if (m_jobs.empty())
                return;  // shut down, nothing left to answer
            std::function<void()> job = std::move(m_jobs.front());
            m_jobs.pop_front();
            // The job runs unlocked; otherwise a connection being served would block enqueue() and
            // every other worker.
            lock.unlock();
            job();
            lock.lock();
        }
    }

    const size_t m_most;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_workers;
    size_t m_idle = 0;  // workers waiting for a job
    bool m_shutdown = false;
};

}  // namespace

// `mutex` guards the members declared after it. It is not recursive, so code that runs under it
// must not call a method of FakeBackOffice that locks it again.
struct FakeBackOffice::Impl {
    httplib::Server server;
    std::thread thread;
    mutable std::mutex mutex;
    std::map<std::string, Handler> scripts;  // key: "METHOD path"
    struct Pattern {
        std::string method;
        std::regex path;
        Handler handler;
    };
    std::vector<Pattern> patterns;  // tried latest first
    // Requests in the order they were recorded, with `replayed` and `keyRefused` already set.
    std::vector<Request> received;
    std::string answered;  // every JSON answer body sent, one after the other
    std::map<std::string, std::shared_ptr<void>> shared;
    AnswerFilter filter;
    Rewriter rewrite;
    // Per "METHOD path key": the lock that keeps two sends of one key apart, and the answer kept.
    std::map<std::string, std::shared_ptr<std::mutex>> keyLocks;
    // The answer kept for a key, with the content of the request it answered.
    struct Kept {
        Response answer;
        std::string content;
    };
    // Kept until the server object is destroyed: neither clearScripts() nor clearRequests() drops
    // an entry, so a key used before them still brings its old answer.
    std::map<std::string, Kept> keptAnswers;
    std::map<std::string, std::function<bool(const Request&)>> heldPaths;  // empty: every request
    std::map<std::string, int> waiting;   // requests held back, by path
    std::map<std::string, int> releases;  // release() calls, by path
    // One counter for all paths, because both calls lift every hold at once.
    int clears = 0;                       // clearScripts() and stop() calls
    std::condition_variable released;
};

namespace {
std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// What a request asks for, to tell a repeat of it from another request under the same key: its
// query and its body, a multipart body by its fields (its boundary is the sender's own).
std::string contentOf(const FakeBackOffice::Request& r)
{
    std::string content = r.query + '\n';
    if (r.form.empty())
        return content + r.body;
    for (const auto& [name, part] : r.form) {
        // Each piece is preceded by its length so that neighbouring fields cannot run together: a
        // field "a" with content "bc" and no file name or type gives "1:a0:0:2:bc". The map sorts
        // the fields by name, so their order in the body does not matter.
        for (const std::string* field : {&name, &part.filename, &part.contentType})
            content += std::to_string(field->size()) + ':' + *field;
        content += std::to_string(part.content.size()) + ':' + part.content;
    }
    return content;
}

// The refusal of a key sent again with another request: the service keeps its word about the
// first one and acts on none.
FakeBackOffice::Response keyReusedRefusal()
{
    FakeBackOffice::Response out;
    out.status = 422;
    out.body = FakeBackOffice::envelope(FakeBackOffice::kKeyReusedCode, "Idempotency-Key already used with another request").dump();
    return out;
}
}  // namespace

FakeBackOffice::Json FakeBackOffice::Request::json() const
{
    // Without exceptions, a body that does not parse gives a discarded value, which callers can
    // test for.
    return Json::parse(body, nullptr, false);
}

std::string FakeBackOffice::Request::formValue(const std::string& name) const
{
    auto it = form.find(name);
    return it == form.end() ? std::string() : it->second.content;
}

long long FakeBackOffice::Request::intParam(const std::string& name, long long fallback) const
{
    auto it = params.find(name);
    if (it == params.end())
        return fallback;
    // stoll throws when the text does not start with a number or the number does not fit; both
    // cases end in the fallback.
    try {
        return std::stoll(it->second);
    } catch (...) {
        return fallback;
    }
}

bool FakeBackOffice::Request::hasHeader(const std::string& name) const
{
    // The stored names were lowered when the request was copied, so the name asked for has to be
    // lowered too.
    return headers.count(lower(name)) > 0;
}

std::string FakeBackOffice::Request::header(const std::string& name) const
{
    auto it = headers.find(lower(name));
    return it == headers.end() ? std::string() : it->second;
}

FakeBackOffice::FakeBackOffice() : m_impl(std::make_unique<Impl>())
{
    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
        Request r;
        r.method = req.method;
        r.path = req.path;
        r.body = req.body;
        const auto q = req.target.find('?');
        if (q != std::string::npos)
            r.query = req.target.substr(q + 1);
        // A repeated parameter keeps its last value: "?a=1&a=2" leaves a = 2.
        for (const auto& [k, v] : req.params)
            r.params[k] = v;
        for (const auto& [k, v] : req.headers)
            r.headers[lower(k)] = v;
        r.contentType = r.header("content-type");
        if (req.is_multipart_form_data()) {
            // Keep a readable trace of the parts for the tests.
            std::string trace;
            for (const auto& [name, file] : req.files) {
                trace += name + "=" + file.filename + ":" + std::to_string(file.content.size()) + ";";
                // Of two parts with the same name the later one stays in the form, while the trace
                // lists both. The contents are needed here because the trace carries only sizes,
                // which could not tell two uploads of equal length apart.
                r.form[name] = FormPart {file.filename, file.content_type, file.content};
            }
            r.body = trace;
        }
        const std::string key = r.header("idempotency-key");
        std::string keyName;
        std::shared_ptr<std::mutex> keyLock;
        // Declared after keyLock so that it is destroyed first: if a handler throws, the lock is
        // given back while its mutex still exists.
        std::unique_lock<std::mutex> keyHeld;
        if (!key.empty() && r.method != "GET") {
            keyName = r.method + " " + r.path + " " + key;
            {
                std::lock_guard<std::mutex> lock(m_impl->mutex);
                std::shared_ptr<std::mutex>& slot = m_impl->keyLocks[keyName];
                if (!slot)
                    slot = std::make_shared<std::mutex>();
                keyLock = slot;
            }
            // Waits outside the main mutex on purpose. The request that holds this key needs the
            // main mutex to store its answer, so waiting here with it held would deadlock. A
            // second send of the key stays here until the first has its answer stored, and then
            // finds it below.
            keyHeld = std::unique_lock<std::mutex>(*keyLock);
        }
        std::optional<Response> kept;
        const std::string content = keyName.empty() ? std::string() : contentOf(r);
        if (!keyName.empty()) {
            std::lock_guard<std::mutex> lock(m_impl->mutex);
            auto it = m_impl->keptAnswers.find(keyName);
            if (it != m_impl->keptAnswers.end() && it->second.content == content) {
                kept = it->second.answer;
                // A repeat does not sit through the scripted delay again.
                kept->delayMs = 0;
                r.replayed = true;
            } else if (it != m_impl->keptAnswers.end()) {
                // Same key, other content: the refusal takes the place of the handler's answer,
                // and the kept answer stays for a true repeat.
                kept = keyReusedRefusal();
                r.keyRefused = true;
            }
        }
        Handler handler;
        AnswerFilter filter;
        Rewriter rewrite;
        {
            // The request is recorded in the same locked step that picks its handler. The copies
            // keep the callbacks alive if another thread replaces or clears them while they run.
            std::lock_guard<std::mutex> lock(m_impl->mutex);
            m_impl->received.push_back(r);
            filter = m_impl->filter;
            rewrite = m_impl->rewrite;
            auto it = m_impl->scripts.find(r.method + " " + r.path);
            if (it != m_impl->scripts.end()) {
                handler = it->second;
            } else {
                // regex_match needs the whole path to match, so "/m/app/goods/[0-9]+" takes
                // "/m/app/goods/12" but not "/m/app/goods/12/edit".
                for (auto p = m_impl->patterns.rbegin(); p != m_impl->patterns.rend(); ++p) {
                    if (p->method == r.method && std::regex_match(r.path, p->path)) {
                        handler = p->handler;
                        break;
                    }
                }
            }
        }
        Response out;
        // A kept answer skips the filter as well, since the filter had already run when it was
        // stored.
        if (kept) {
            out = *kept;
        } else if (handler) {
            out = handler(r);
            if (filter)
                filter(r, out);
            if (!keyName.empty() && out.status >= 200 && out.status <= 299) {
                const Json answer = Json::parse(out.body, nullptr, false);
                // Both the HTTP status and the code in the body must report success. A refusal
                // such as code 1007 sent with HTTP 200 is not kept, so the same key runs the
                // handler again.
                if (answer.is_object() && answer.contains("code") && answer["code"] == 200) {
                    std::lock_guard<std::mutex> lock(m_impl->mutex);
                    // Stored after the filter but before the rewriter, so a resend gets the
                    // service's own answer and the rewriter in force at that time is applied to
                    // it.
                    m_impl->keptAnswers[keyName] = Impl::Kept {out, content};
                }
            }
        } else {
            out.status = 404;
            out.body = envelope(404, "no script for " + r.method + " " + r.path).dump();
        }
        // Applies to replays, key refusals and the 404 above too, not just to scripted answers.
        if (rewrite)
            rewrite(r, out);
        // A prefix test, so a type with parameters such as "application/json; charset=utf-8"
        // counts too.
        if (out.contentType.rfind("application/json", 0) == 0) {
            std::lock_guard lock(m_impl->mutex);
            m_impl->answered += out.body;
            // The line break keeps a search from matching across the end of one answer and the
            // start of the next.
            m_impl->answered += '\n';
        }
        // Given back before the hold: a resend of the same key can then be recorded and replayed
        // while the first answer is still waiting, instead of being stuck behind it.
        if (keyHeld.owns_lock())
            keyHeld.unlock();
        {
            std::unique_lock lock(m_impl->mutex);
            auto held = m_impl->heldPaths.find(r.path);
            // The predicate runs with the main mutex held, so it may look at the request but must
            // not call methods of the server that lock.
            if (held != m_impl->heldPaths.end() && (!held->second || held->second(r))) {
                // Counted releases, so a hold set again right after a release keeps none of the
                // requests it released.
                const int releases = m_impl->releases[r.path];
                const int clears = m_impl->clears;
                ++m_impl->waiting[r.path];
                m_impl->released.wait(lock, [&] { return m_impl->releases[r.path] != releases || m_impl->clears != clears; });
                --m_impl->waiting[r.path];
            }
        }
        // Starts after any hold has ended and with no lock held, so it slows only this connection.
        if (out.delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(out.delayMs));
        res.status = out.status;
        for (const auto& [name, value] : out.headers)
            res.set_header(name, value);
        res.set_content(out.body, out.contentType.c_str());
    };
    auto& s = m_impl->server;
    s.Get(".*", handle);
    s.Post(".*", handle);
    s.Put(".*", handle);
    s.Delete(".*", handle);
    s.Patch(".*", handle);
    s.set_keep_alive_max_count(100);
    // A connection kept alive keeps its worker, and a held answer keeps one more: enough workers
    // that the client's connections (two network managers of six) never wait for one.
    s.new_task_queue = [] { return new GrowingPool(32); };
}

FakeBackOffice::~FakeBackOffice()
{
    // Needed before the members go: destroying a std::thread that is still joinable ends the
    // program.
    stop();
}

// Returns a value of zero or below when binding fails, and starts no thread then. After a
// successful start, stop() must come before another start(), because assigning to a joinable
// std::thread ends the program.
int FakeBackOffice::start(int port)
{
    auto& s = m_impl->server;
    if (port == 0)
        m_port = s.bind_to_any_port("127.0.0.1");
    else
        m_port = s.bind_to_port("127.0.0.1", port) ? port : -1;
    if (m_port <= 0)
        return m_port;
    m_impl->thread = std::thread([this] { m_impl->server.listen_after_bind(); });
    // Returns only once the server is running, so a request or a stop() right after start() meets
    // a live server.
    while (!s.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m_port;
}

// Does nothing when the server was not started or has already stopped. Must not be called from a
// handler: the join waits for the workers, and so for that handler itself.
void FakeBackOffice::stop()
{
    if (m_impl->thread.joinable()) {
        {
            std::lock_guard lock(m_impl->mutex);
            m_impl->heldPaths.clear();
            // Waiting requests watch the counters and not heldPaths, so clearing the map alone
            // would leave them asleep, and the join below would not return.
            ++m_impl->clears;
        }
        m_impl->released.notify_all();
        m_impl->server.stop();
        m_impl->thread.join();
    }
}

std::string FakeBackOffice::hostUrl() const
{
    return "http://127.0.0.1:" + std::to_string(m_port);
}

std::string FakeBackOffice::baseUrl() const
{
    return hostUrl() + "/m";
}

void FakeBackOffice::on(const std::string& method, const std::string& path, Handler handler)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    // The key must be spelled as the request is looked up: method in capitals, one space, path
    // without its query.
    m_impl->scripts[method + " " + path] = std::move(handler);
}

std::shared_ptr<void> FakeBackOffice::shared(const std::string& key, const std::function<std::shared_ptr<void>()>& make)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    std::shared_ptr<void>& slot = m_impl->shared[key];
    // `make` runs under the main mutex, so two callers cannot both create the object; in return it
    // must not call back into this server.
    if (!slot)
        slot = make();
    return slot;
}

FakeBackOffice::Handler FakeBackOffice::script(const std::string& method, const std::string& path) const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    auto it = m_impl->scripts.find(method + " " + path);
    return it == m_impl->scripts.end() ? Handler() : it->second;
}

void FakeBackOffice::onPattern(const std::string& method, const std::string& pattern, Handler handler)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    // Patterns add up instead of replacing each other. An invalid expression throws
    // std::regex_error and adds nothing.
    m_impl->patterns.push_back({method, std::regex(pattern), std::move(handler)});
}

void FakeBackOffice::onJson(const std::string& method, const std::string& path, const Json& body, int delayMs)
{
    // The lambda owns a copy of the body, so changes the caller makes to it later do not reach the
    // answer.
    on(method, path, [body, delayMs](const Request&) { return json(body, delayMs); });
}

void FakeBackOffice::onEnvelope(const std::string& method, const std::string& path, int code, const std::string& msg,
                                const Json& data, int delayMs)
{
    onJson(method, path, envelope(code, msg, data), delayMs);
}

void FakeBackOffice::setAnswerFilter(AnswerFilter filter)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->filter = std::move(filter);
}

// Removes scripts, patterns and holds only. The filter, the rewriter, the shared state and the
// recorded requests stay.
void FakeBackOffice::clearScripts()
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->scripts.clear();
    m_impl->patterns.clear();
    m_impl->heldPaths.clear();  // a case that failed while holding must not stall the next one
    ++m_impl->clears;
    m_impl->released.notify_all();
}

void FakeBackOffice::rewriteAnswers(Rewriter rewriter)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->rewrite = std::move(rewriter);
}

std::vector<FakeBackOffice::Request> FakeBackOffice::requests() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->received;
}

std::vector<FakeBackOffice::Request> FakeBackOffice::requestsTo(const std::string& path) const
{
    std::vector<Request> out;
    // Works on the copy requests() returns; taking the mutex here as well would deadlock.
    for (const auto& r : requests()) {
        if (r.path == path)
            out.push_back(r);
    }
    return out;
}

void FakeBackOffice::hold(const std::string& path, std::function<bool(const Request&)> which)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    // Holding a path again replaces its predicate; requests already waiting there go on waiting.
    m_impl->heldPaths[path] = std::move(which);
}

void FakeBackOffice::release(const std::string& path)
{
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        m_impl->heldPaths.erase(path);
        // Counted even when nothing is waiting; a waiter compares this number with the one it read
        // on arrival.
        ++m_impl->releases[path];
    }
    m_impl->released.notify_all();
}

// Each waiter lowers the count itself once it wakes, so the number may still be above zero just
// after release() returns.
int FakeBackOffice::heldCount(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    auto it = m_impl->waiting.find(path);
    return it == m_impl->waiting.end() ? 0 : it->second;
}

void FakeBackOffice::clearRequests()
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->received.clear();
}

bool FakeBackOffice::answeredWith(const std::string& text) const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->answered.find(text) != std::string::npos;
}

FakeBackOffice::Json FakeBackOffice::envelope(int code, const std::string& msg, const Json& data)
{
    // The ordered JSON type writes the fields as inserted, and data left out becomes null:
    // envelope(404, "x") dumps as {"code":404,"msg":"x","data":null}.
    Json j = Json::object();
    j["code"] = code;
    j["msg"] = msg;
    j["data"] = data;
    return j;
}

FakeBackOffice::Response FakeBackOffice::json(const Json& body, int delayMs)
{
    Response r;
    r.body = body.dump();
    r.delayMs = delayMs;
    return r;
}

FakeBackOffice::Response FakeBackOffice::redirect(int status, const std::string& location)
{
    Response r;
    r.status = status;
    r.headers.emplace_back("Location", location);
    return r;
}
