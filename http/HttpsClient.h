#pragma once

#include "http/CancelToken.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/JsonRowsAside.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

struct HttpsClientOptions {
    QString baseUrl;  // ends in "/m"; https, or plain http on a loopback host only
    // The client's own limits: to connect, to send and to receive (each a period without progress).
    std::chrono::milliseconds phaseTimeout {15000};
    // The length of one second of the overall limits (30 s for get, `timeout` s for post).
    std::chrono::milliseconds secondLength {1000};
    // An answer body larger than this fails the request instead of filling memory.
    qint64 maxAnswerBytes = qint64(64) << 20;

    static HttpsClientOptions defaults();  // the build's base address and the limits above
};

struct MultipartPart {
    QString name;
    QString fileName;  // empty: a plain form field
    QString contentType;
    QByteArray content;
};
struct MultipartForm {
    std::vector<MultipartPart> parts;
};

using RequestHeaders = std::vector<std::pair<QString, QString>>;
using PostBody = std::variant<std::monostate, Json, MultipartForm>;

struct PostOptions {
    PostBody data;
    std::optional<CancelToken> cancelToken;
    RequestHeaders headers;  // added after "offset"; a "token" of the session replaces one given here
    QString sessionToken;    // sent instead of the held token when not empty
    int timeout = 30;        // whole seconds
    bool handleAuthFailure = true;
    // Not empty for a request that stores or changes a record: sent as "Idempotency-Key" (the
    // same for every send of one draft, so a service that honours it stores one copy). Such a
    // request goes out once on a connection of its own (the transport never sends it again),
    // and a failure after it may have reached the service gives `unknownOutcomeValue()`.
    QString idempotencyKey;
};

// A POST whose parameters travel in the query string, without a body.
struct ParamsOptions {
    bool handleAuthFailure = true;
    QString sessionToken;    // sent instead of the held token when not empty
    QString idempotencyKey;  // as PostOptions::idempotencyKey: a request that changes a record
};

// The only road to the back-office service. Every request carries "offset" and (except sign-in)
// "token"; an answer never throws to the caller: get and post give the failure map
// {"code": -1, "msg": "网络请求超时" translated} and postParams, deleteRequest and a cancelled post give
// a null value. Only a failed lookup of the stored token reaches the caller as an error.
class HttpsClient {
public:
    static Future<Json> get(const QString& address, const Json& params = Json::object());
    // As get(), with the list at `rows->path` handed to `rows` element by element while the answer
    // is decoded (on a worker thread for a long answer), before the future settles; the answer
    // keeps an empty list there. A long list is then never held as JSON values all at once.
    static Future<Json> get(const QString& address, const Json& params, std::shared_ptr<const JsonRowsAside> rows);
    static Future<Json> post(const QString& address, PostOptions options = {});
    // `sessionToken`, when not empty, is sent instead of the held token (a sign-out that runs on
    // after the local session is gone).
    static Future<Json> postParams(const QString& address, const Json& params, bool handleAuthFailure = true,
                                   const QString& sessionToken = QString());
    // With a key, a failure after the request may have reached the service gives
    // `unknownOutcomeValue()` instead of nothing.
    static Future<Json> postParams(const QString& address, const Json& params, const ParamsOptions& options);
    // A cancelled delete completes with nothing, like a failed one. With `idempotencyKey` (every
    // delete the user asks for) it goes out once, as a keyed post does.
    static Future<Json> deleteRequest(const QString& address, const Json& params = Json::object(),
                                      std::optional<CancelToken> cancelToken = std::nullopt,
                                      const QString& idempotencyKey = QString());

    // The kick check run on every answer that arrived with an HTTP status of 200 to 299.
    static Future<Done> checkToken(const Json& answer, const QString& requestToken, bool handleAuthFailure = true);

    static QString baseUrl();
    // A path from "/m/" on is relative to the service's host, any other to the base address.
    static QString address(const QString& path);
    static QStringList withOutTokenApi();
    static Json failureValue();
    // The failure of a record-changing request that may have been stored: {"code": -1, "msg": the
    // translated "may have gone through" text, "outcomeUnknown": true}. The caller must not
    // offer a send that could store a second copy (only the same key, or a reload of the list).
    static Json unknownOutcomeValue();
    static bool isUnknownOutcome(const Json& answer);
    // The service refused a request as sent under its Idempotency-Key (409 or 422): the key came
    // before with another body, so an earlier send of the draft was taken.
    static bool isKeyRefusal(const Json& answer);
    static Json jsonRequestData(const Json& value);
    // The answer body as JSON, whatever content type was declared; none when it is not JSON.
    static std::optional<Json> _decode(const QByteArray& body, const JsonRowsAside* rows = nullptr);
    static QString _currentToken();
    // The local time zone's offset from UTC in milliseconds, negated (UTC+08:00 gives "-28800000").
    static QString offsetHeaderValue();
    // https anywhere; plain http only to a loopback host (the local fake service).
    static bool isAllowedAddress(const QUrl& url);
    // A redirect target that an answer from `origin` may send the request on to: an allowed
    // address on the same scheme, host and port.
    static bool isSameServiceOrigin(const QUrl& origin, const QUrl& target);

    static void configure(const HttpsClientOptions& options);
    static const HttpsClientOptions& options();
    // The session layer's local clear, run by the kick check (the client sits below that layer).
    static void setSessionInvalidator(std::function<Future<bool>(const QString&)> invalidate);
};
