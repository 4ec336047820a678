#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// A local stand-in for the back-office web service, speaking real HTTP on 127.0.0.1.
// Tests start it in-process on a free port, script the answer of each method and path, and read
// back every request it received. The demo program serves a small consistent tenant with it.
// Like the service, it honours "Idempotency-Key" on every method but GET: a request whose key
// (for the same method and path) already brought a successful answer (code 200) gets that answer
// again without running its handler, so a resent save stores nothing new; a refused request
// stored nothing and its key may be sent again.
class FakeBackOffice {
public:
    using Json = nlohmann::ordered_json;

    // One field of a multipart body; a file keeps its file name and content type.
    struct FormPart {
        std::string filename;
        std::string contentType;
        std::string content;
    };

    struct Request {
        std::string method;
        std::string path;                            // e.g. "/m/zorvApp/login/login"
        std::string query;                           // raw query string, without '?'
        std::map<std::string, std::string> params;   // decoded query parameters
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;  // a multipart body is traced as "name=filename:size;" per field
        std::string contentType;
        std::map<std::string, FormPart> form;  // the fields of a multipart body by name
        // Answered from the stored answer of an earlier request with the same Idempotency-Key
        // (same method and path): its handler did not run, so it stored nothing.
        bool replayed = false;
        // Refused (HTTP 422, `kKeyReusedCode`): its Idempotency-Key had been used with
        // another query or body; its handler did not run.
        bool keyRefused = false;

        Json json() const;
        std::string formValue(const std::string& name) const;  // "" when absent  // the body as JSON (discarded when it is not JSON)
        bool hasHeader(const std::string& name) const;
        // A query parameter read as a whole number; `fallback` when it is missing or not one.
        long long intParam(const std::string& name, long long fallback) const;
        std::string header(const std::string& name) const;
    };

    struct Response {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        int delayMs = 0;
        std::vector<std::pair<std::string, std::string>> headers;  // extra headers, e.g. "Location"
    };

    using Handler = std::function<Response(const Request&)>;

    FakeBackOffice();
    ~FakeBackOffice();
    FakeBackOffice(const FakeBackOffice&) = delete;
    FakeBackOffice& operator=(const FakeBackOffice&) = delete;

    // Binds 127.0.0.1 (port 0: a free one) and serves on a background thread. Returns the port.
    int start(int port = 0);
    void stop();
    int port() const { return m_port; }
    std::string hostUrl() const;  // "http://127.0.0.1:<port>"
    std::string baseUrl() const;  // hostUrl() + "/m"

    // Scripts the answer of METHOD PATH (path from the host, e.g. "/m/zorvApp/login/login").
    // A later script of the same method and path replaces the earlier one.
    void on(const std::string& method, const std::string& path, Handler handler);
    void onJson(const std::string& method, const std::string& path, const Json& body, int delayMs = 0);
    void onEnvelope(const std::string& method, const std::string& path, int code, const std::string& msg,
                    const Json& data = Json(), int delayMs = 0);
    // Scripts the answer of METHOD and every path that matches `pattern` as a whole (an ECMAScript
    // regular expression), for paths that carry ids ("/m/app/goods/[0-9]+"). An exact script of
    // the same method and path wins over a pattern; among patterns the latest one wins.
    void onPattern(const std::string& method, const std::string& pattern, Handler handler);
    void clearScripts();  // also releases every held path
    // Runs on every answer a script gives, before it is sent (the demo puts its messages into the
    // session's language there). One filter at a time; an empty one removes it.
    using AnswerFilter = std::function<void(const Request&, Response&)>;
    void setAnswerFilter(AnswerFilter filter);
    // Changes every answer after the service (its script and filter) has made it, as a proxy in
    // front of the service would; an empty function stops it. Runs on the server's thread.
    using Rewriter = std::function<void(const Request&, Response&)>;
    void rewriteAnswers(Rewriter rewriter);
    // The exact script of METHOD PATH (empty when none), so a family can answer part of a path
    // and hand the rest to the family installed before it.
    Handler script(const std::string& method, const std::string& path) const;

    // State that the families installed on this server share (the demo's stock figures): made by
    // `make` on the first call with `key`, kept for the server's lifetime, handed to every caller.
    std::shared_ptr<void> shared(const std::string& key, const std::function<std::shared_ptr<void>()>& make);
    template <class T>
    std::shared_ptr<T> shared(const std::string& key)
    {
        return std::static_pointer_cast<T>(shared(key, [] { return std::static_pointer_cast<void>(std::make_shared<T>()); }));
    }

    // Holds back the answers to PATH (any method) until release(PATH): the request is recorded at
    // once, its answer leaves only when released. A test looks at what the client shows while it
    // waits (a spinner, a disabled button) for as long as it needs, instead of racing a delay.
    // stop() releases everything still held.
    // With `which`, only the requests it picks are held (the others are answered as usual).
    void hold(const std::string& path, std::function<bool(const Request&)> which = {});
    void release(const std::string& path);
    // How many requests to PATH are waiting for release() right now.
    int heldCount(const std::string& path) const;

    std::vector<Request> requests() const;
    std::vector<Request> requestsTo(const std::string& path) const;
    void clearRequests();
    // Whether a JSON answer sent so far holds `text` (as the client received it, so a text with
    // characters the JSON escapes is looked up as written in the answer).
    bool answeredWith(const std::string& text) const;

    // The code of the refusal (HTTP 422) of an Idempotency-Key sent again with another request.
    static constexpr int kKeyReusedCode = 42201;

    static Json envelope(int code, const std::string& msg, const Json& data = Json());
    static Response json(const Json& body, int delayMs = 0);
    // An answer with the given 3xx status that sends the client to `location`.
    static Response redirect(int status, const std::string& location);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    int m_port = 0;
};
