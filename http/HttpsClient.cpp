#include "http/HttpsClient.h"

#include "VelmoraBuildConfig.h"
#include "http/ApiResult.h"
#include "http/ZorvAuthGuard.h"
#include "http/ZorvSessionToken.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/Navigator.h"
#include "toolkit/Translations.h"

#include <QByteArrayList>
#include <QCoreApplication>
#include <QDateTime>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <QThreadPool>
#include <QTimer>
#include <QUuid>

#include <cstring>
#include <ctime>
#include <memory>
#include <utility>

namespace {

enum class Kind { Get, Post, PostParams, Delete };

// Nesting deeper than this is refused before parsing: no real answer comes close, and a hostile
// one would otherwise exhaust the stack when the value is later copied or printed.
constexpr int kMaxJsonDepth = 256;

// An answer is taken in pieces of at most this size, one piece per turn of the event loop.
constexpr qint64 kReadPieceBytes = qint64(256) << 10;

// Answers from this size on are decoded away from the window's thread.
constexpr qsizetype kDecodeAsideBytes = qsizetype(512) << 10;

// A refusal's envelope is a few lines; anything longer is no refusal the client reads.
constexpr qsizetype kRefusalBytes = qsizetype(64) << 10;

struct ClientState {
    std::optional<HttpsClientOptions> options;
    QPointer<QNetworkAccessManager> manager;
    std::function<Future<bool>(const QString&)> invalidate;
};

ClientState& client()
{
    static ClientState s;
    return s;
}

QNetworkAccessManager* manager()
{
    ClientState& s = client();
    if (!s.manager)
        s.manager = new QNetworkAccessManager(QCoreApplication::instance());
    return s.manager;
}

// An answer as it came in: pieces of at most kReadPieceBytes, joined only where it is decoded.
struct ReceivedAnswer {
    QByteArrayList pieces;
    qsizetype size = 0;

    void readFrom(QIODevice& reply)
    {
        if (reply.bytesAvailable() <= 0)
            return;
        pieces.append(reply.readAll());
        size += pieces.constLast().size();
    }
    static QByteArray joined(const QByteArrayList& pieces)
    {
        if (pieces.size() == 1)
            return pieces.constFirst();
        return pieces.join();
    }
};

QString queryText(const Json& params)
{
    QStringList pairs;
    if (!params.is_object())
        return QString();
    for (auto it = params.begin(); it != params.end(); ++it) {
        const QByteArray key = QUrl::toPercentEncoding(QString::fromStdString(it.key()));
        const QByteArray value = QUrl::toPercentEncoding(JsonUtil::displayText(it.value()));
        pairs << QString::fromLatin1(key + '=' + value);
    }
    return pairs.join(QLatin1Char('&'));
}

bool withinJsonDepth(const QByteArray& body)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : body) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth)
                return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

QHttpMultiPart* buildMultipart(const MultipartForm& form)
{
    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const MultipartPart& p : form.parts) {
        QHttpPart part;
        QString disposition = QStringLiteral("form-data; name=\"%1\"").arg(p.name);
        if (!p.fileName.isEmpty())
            disposition += QStringLiteral("; filename=\"%1\"").arg(p.fileName);
        part.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
        if (!p.contentType.isEmpty())
            part.setHeader(QNetworkRequest::ContentTypeHeader, p.contentType);
        part.setBody(p.content);
        multi->append(part);
    }
    return multi;
}

// A multipart form as one block of bytes, laid out as QHttpMultiPart lays it out, so that it can
// travel in a body that is never sent twice.
QByteArray multipartBytes(const MultipartForm& form, const QByteArray& boundary)
{
    QByteArray out;
    for (const MultipartPart& p : form.parts) {
        out += "--" + boundary + "\r\n";
        if (!p.contentType.isEmpty())
            out += "Content-Type: " + p.contentType.toUtf8() + "\r\n";
        QByteArray disposition = "Content-Disposition: form-data; name=\"" + p.name.toUtf8() + '"';
        if (!p.fileName.isEmpty())
            disposition += "; filename=\"" + p.fileName.toUtf8() + '"';
        out += disposition + "\r\n\r\n" + p.content + "\r\n";
    }
    out += "--" + boundary + "--\r\n";
    return out;
}

// The body of a record-changing request. Qt sends a request again, on a new connection, when the
// first one closes before its answer; it rewinds the body for that, and this body refuses to
// rewind, so the request goes out once and the resend fails instead. Qt never rewinds before the
// first send.
class SendOnceBody : public QIODevice {
public:
    SendOnceBody(QByteArray bytes, QObject* parent) : QIODevice(parent), m_bytes(std::move(bytes))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_bytes.size(); }
    bool reset() override { return false; }
    // Whether any byte was handed to the transport: the request may have reached the service.
    bool started() const { return m_started; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        m_started = true;
        const qint64 n = qMin(maxSize, qint64(m_bytes.size()) - m_offset);
        if (n <= 0)
            return 0;
        std::memcpy(data, m_bytes.constData() + m_offset, size_t(n));
        m_offset += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_offset = 0;
    bool m_started = false;
};

// Errors that end a request before any of it left the machine.
bool failedBeforeSending(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::UnknownProxyError:
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::NetworkSessionFailedError:
        return true;
    default:
        return false;
    }
}

struct Call {
    Kind kind = Kind::Get;
    QString address;
    Json params;
    PostOptions post;
    bool handleAuthFailure = true;
    std::shared_ptr<const JsonRowsAside> rows;
};

bool givesFailureMap(Kind kind)
{
    return kind == Kind::Get || kind == Kind::Post;
}

// The outcome of a failed request for this kind of call.
void fail(const Promise<Json>& out, Kind kind)
{
    out.resolve(givesFailureMap(kind) ? HttpsClient::failureValue() : Json());
}

// The service's own envelope in a failed answer: a map with a numeric "code" other than 200 and a
// text "msg". A gateway's page, an empty body or a long one is none.
std::optional<Json> envelopeOf(QNetworkReply& reply, ReceivedAnswer& received)
{
    received.readFrom(reply);
    if (received.size > kRefusalBytes)
        return std::nullopt;
    const std::optional<Json> answer = HttpsClient::_decode(ReceivedAnswer::joined(std::exchange(received.pieces, {})), nullptr);
    if (!answer || !answer->is_object())
        return std::nullopt;
    const auto code = answer->find("code");
    const auto msg = answer->find("msg");
    if (code == answer->end() || !code->is_number() || code->get<double>() == 200.0 || msg == answer->end() || !msg->is_string())
        return std::nullopt;
    return answer;
}

// Whether a failed status to a record-changing request leaves its outcome unknown. A redirect is
// never followed for it (the hop would resend or drop its body), so the service may have acted
// before pointing elsewhere; a gateway's 502, 503 or 504, or any 5xx that is not the service's own
// envelope, came from between the client and the service, which may have stored the request
// before the gateway gave up on it.
bool unknownAfterStatus(int status, const std::optional<Json>& envelope)
{
    if (status >= 300 && status <= 399)
        return true;
    if (status == 502 || status == 503 || status == 504)
        return true;
    return status >= 500 && status <= 599 && !envelope;
}
// A record-changing request that failed after it may have reached the service.
void failUnknown(const Promise<Json>& out)
{
    out.resolve(HttpsClient::unknownOutcomeValue());
}

void send(const Call& call, const QUrl& url, const QString& token, const Promise<Json>& out)
{
    const HttpsClientOptions& opts = HttpsClient::options();
    if (call.post.cancelToken && call.post.cancelToken->isCancelled()) {
        out.resolve(Json());
        return;
    }

    QNetworkRequest request(url);
    request.setTransferTimeout(int(opts.phaseTimeout.count()));
    QSslConfiguration ssl = request.sslConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(ssl);
    request.setRawHeader("offset", HttpsClient::offsetHeaderValue().toUtf8());
    for (const auto& [name, value] : call.post.headers)
        request.setRawHeader(name.toUtf8(), value.toUtf8());
    if (!token.isEmpty())
        request.setRawHeader("token", token.toUtf8());
    const QString requestToken = QString::fromUtf8(request.rawHeader("token"));

    // A record-changing request travels alone on a connection of its own: a kept-alive
    // connection that the service closed meanwhile would fail it before it was read, which could
    // then not be told from a failure after it was stored.
    const bool once = call.kind != Kind::Get && !call.post.idempotencyKey.isEmpty();
    if (once)
        request.setRawHeader("Idempotency-Key", call.post.idempotencyKey.toUtf8());
    // A load's hops are vetted in `redirected` below; Qt's own policy would follow any of them. A
    // record-changing request follows none: Qt would repeat it as a GET without its body, whose
    // answer would then read as the save's success, or send the body on a second time.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         once ? QNetworkRequest::ManualRedirectPolicy : QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkAccessManager* nam = once ? new QNetworkAccessManager(QCoreApplication::instance()) : manager();
    QNetworkReply* reply = nullptr;
    QPointer<SendOnceBody> onceBody;
    // Sends `bytes` (possibly none) as the body that cannot be rewound: without a body to rewind,
    // Qt would send a bodiless request again as it likes.
    const auto sendOnce = [&](const QByteArray& verb, const QByteArray& bytes) {
        request.setHeader(QNetworkRequest::ContentLengthHeader, bytes.size());
        auto* device = new SendOnceBody(bytes, nullptr);
        onceBody = device;
        reply = nam->sendCustomRequest(request, verb, device);
        device->setParent(reply);
    };
    if (once) {
        QByteArray bytes;
        QByteArray verb = "POST";
        if (call.kind == Kind::Delete) {
            verb = "DELETE";
        } else if (const MultipartForm* form = call.kind == Kind::Post ? std::get_if<MultipartForm>(&call.post.data) : nullptr) {
            const QByteArray boundary = "velmora-" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
            request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("multipart/form-data; boundary=" + boundary));
            bytes = multipartBytes(*form, boundary);
        } else {
            const Json* json = call.kind == Kind::Post ? std::get_if<Json>(&call.post.data) : nullptr;
            bytes = json ? JsonUtil::dump(HttpsClient::jsonRequestData(*json)) : QByteArray();
            request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        }
        sendOnce(verb, bytes);
    } else switch (call.kind) {
    case Kind::Get:
        reply = nam->get(request);
        break;
    case Kind::Delete:
        reply = nam->deleteResource(request);
        break;
    case Kind::PostParams:
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        reply = nam->post(request, QByteArray());
        break;
    case Kind::Post:
        if (const Json* body = std::get_if<Json>(&call.post.data)) {
            request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
            reply = nam->post(request, JsonUtil::dump(HttpsClient::jsonRequestData(*body)));
        } else if (const MultipartForm* form = std::get_if<MultipartForm>(&call.post.data)) {
            QHttpMultiPart* multi = buildMultipart(*form);
            reply = nam->post(request, multi);
            multi->setParent(reply);
        } else {
            request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
            reply = nam->post(request, QByteArray());
        }
        break;
    }

    // What a failure means for this request: for a record-changing one that may have reached the
    // service, that its outcome is unknown.
    auto sentFlag = std::make_shared<bool>(false);
    if (once) {
        QObject::connect(reply, &QObject::destroyed, nam, &QObject::deleteLater);
        QObject::connect(reply, &QNetworkReply::requestSent, reply, [sentFlag] { *sentFlag = true; });
    }
    const Kind kind = call.kind;
    const auto failAfter = [out, kind, once, sentFlag, onceBody](std::optional<QNetworkReply::NetworkError> error) {
        if (!once) {
            fail(out, kind);
            return;
        }
        bool unknown = true;
        if (error && failedBeforeSending(*error))
            unknown = false;
        else if (error && (*error == QNetworkReply::TimeoutError || *error == QNetworkReply::OperationCanceledError))
            unknown = *sentFlag || !onceBody || onceBody->started() || onceBody->size() == 0;
        if (unknown)
            failUnknown(out);
        else
            fail(out, kind);
    };
    if (kind != Kind::Delete) {
        // The overall limit: the caller gets the failure at once; the request runs on and its
        // late answer is dropped unseen (no kick check). A service that trickles a byte at a time
        // would otherwise keep a caller such as the sign-out waiting without end.
        const int seconds = kind == Kind::Post ? call.post.timeout : 30;
        QTimer::singleShot(std::chrono::milliseconds(opts.secondLength * seconds), reply,
                           [out, kind, once] { once ? failUnknown(out) : fail(out, kind); });
    }
    if (call.post.cancelToken) {
        call.post.cancelToken->onCancel(reply, [out, reply] {
            out.resolve(Json());
            reply->abort();
        });
    }
    // A redirect would resend the body and the token to its target: only a hop that stays on the
    // origin the request was sent to is followed; any other ends the request before it is sent.
    // A record-changing request follows none (its policy is manual, so this never runs for it).
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, url, out, kind](const QUrl& target) {
        if (HttpsClient::isSameServiceOrigin(url, target)) {
            emit reply->redirectAllowed();
            return;
        }
        fail(out, kind);
        reply->abort();
    });
    const qint64 cap = opts.maxAnswerBytes;
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, cap](qint64 received, qint64) {
        if (received > cap)
            reply->abort();
    });
    // The answer is taken in piece by piece as it comes: taken at its end in one piece, megabytes
    // of it were copied into fresh memory in one go on the window's thread, which stood still for
    // a quarter of a second, while the reply held a second copy of them.
    auto received = std::make_shared<ReceivedAnswer>();
    reply->setReadBufferSize(kReadPieceBytes);
    QObject::connect(reply, &QIODevice::readyRead, reply, [reply, received] { received->readFrom(*reply); });
    const bool handleAuthFailure = call.handleAuthFailure;
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [reply, out, kind, once, requestToken, handleAuthFailure, cap, failAfter, received, rows = call.rows] {
        reply->deleteLater();
        if (out.isSettled())
            return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status > 0 && (status < 200 || status > 299)) {
            if (!once) {
                fail(out, kind);
                return;
            }
            const std::optional<Json> envelope = envelopeOf(*reply, *received);
            if (unknownAfterStatus(status, envelope)) {
                failUnknown(out);
                return;
            }
            // The service answered, and not with success: nothing was stored. A 409 or 422 with
            // its envelope refuses the request as sent under its key (the key came before with
            // another body, so an earlier send was taken); the kick check reads it first, as it
            // reads any answer, so an ended session is not shown as a refused save.
            if ((status != 409 && status != 422) || !envelope || !givesFailureMap(kind)) {
                fail(out, kind);
                return;
            }
            Future<Done> checked;
            try {
                checked = HttpsClient::checkToken(*envelope, requestToken, handleAuthFailure);
            } catch (...) {
                fail(out, kind);
                return;
            }
            checked
                .then(nullptr, [out, kind, refusal = *envelope](const Done&) {
                    if (ZorvAuthGuard::isAuthKickCode(refusal.at("code"))) {
                        fail(out, kind);
                        return;
                    }
                    Json refused = refusal;
                    refused["keyRefused"] = true;
                    out.resolve(refused);
                })
                .onError(nullptr, [out, kind](std::exception_ptr) { fail(out, kind); });
            return;
        }
        if (reply->error() != QNetworkReply::NoError || status == 0) {
            failAfter(reply->error());
            return;
        }
        received->readFrom(*reply);
        if (received->size > cap) {
            failAfter(std::nullopt);
            return;
        }
        // The answer is decoded once and moved on, never copied: a long list (200,000 rows) costs
        // several times its text in memory for each copy.
        auto take = [out, kind, requestToken, handleAuthFailure, failAfter](std::shared_ptr<std::optional<Json>> decoded) {
            if (out.isSettled())
                return;
            Future<Done> checked;
            try {
                checked = HttpsClient::checkToken(*decoded ? **decoded : Json(Json::value_t::discarded), requestToken, handleAuthFailure);
            } catch (...) {
                fail(out, kind);
                return;
            }
            checked
                .then(nullptr, [out, failAfter, decoded](const Done&) {
                    if (*decoded)
                        out.resolve(std::move(**decoded));
                    else
                        failAfter(std::nullopt);  // a success whose answer cannot be read
                })
                .onError(nullptr, [out, kind](std::exception_ptr) { fail(out, kind); });
        };
        QByteArrayList pieces = std::exchange(received->pieces, {});
        if (received->size < kDecodeAsideBytes) {
            take(std::make_shared<std::optional<Json>>(HttpsClient::_decode(ReceivedAnswer::joined(pieces), rows.get())));
            return;
        }
        // Megabytes of text take the window's thread a second or more to parse: a worker decodes
        // them while the window goes on. The result comes back to this thread, where the rest of
        // the request's work stays (what `take` holds is only ever touched, and let go, there).
        // The pieces are joined there too: megabytes copied at once into fresh memory would hold
        // the window's thread as long as the parse.
        QThreadPool::globalInstance()->start([pieces = std::move(pieces), rows, take = std::move(take)]() mutable {
            const QByteArray body = ReceivedAnswer::joined(std::exchange(pieces, {}));  // the pieces go at once
            auto decoded = std::make_shared<std::optional<Json>>(HttpsClient::_decode(body, rows.get()));
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [take = std::move(take), decoded = std::move(decoded)] { take(decoded); },
                Qt::QueuedConnection);
        });
    });
}

Future<Json> run(Call call)
{
    Promise<Json> out;
    QUrl url(call.address);
    if (call.kind != Kind::Post) {
        const QString query = queryText(call.params);
        if (!query.isEmpty())
            url.setQuery(query, QUrl::StrictMode);
    }
    if (!url.isValid() || !HttpsClient::isAllowedAddress(url)) {
        // Refused before anything leaves the machine; still answered from the event loop.
        QTimer::singleShot(0, QCoreApplication::instance(), [out, kind = call.kind] { fail(out, kind); });
        return out.future();
    }

    Future<QString> token;
    if (HttpsClient::withOutTokenApi().contains(call.address))
        token = Future<QString>::ready(QString());
    else if (!call.post.sessionToken.isEmpty())
        token = Future<QString>::ready(call.post.sessionToken);
    else
        token = ZorvSessionToken::bearerForRequest();

    token.then(nullptr, [call, url, out](const QString& t) { send(call, url, t, out); })
        .onError(nullptr, [out](std::exception_ptr e) { out.reject(e); });
    return out.future();
}

}  // namespace

HttpsClientOptions HttpsClientOptions::defaults()
{
    HttpsClientOptions o;
    o.baseUrl = QString::fromUtf8(VelmoraBuildConfig::baseUrl);
    return o;
}

void HttpsClient::configure(const HttpsClientOptions& options)
{
    client().options = options;
}

const HttpsClientOptions& HttpsClient::options()
{
    ClientState& s = client();
    if (!s.options)
        s.options = HttpsClientOptions::defaults();
    return *s.options;
}

void HttpsClient::setSessionInvalidator(std::function<Future<bool>(const QString&)> invalidate)
{
    client().invalidate = std::move(invalidate);
}

QString HttpsClient::baseUrl()
{
    return options().baseUrl;
}

QString HttpsClient::address(const QString& path)
{
    if (path.startsWith(QLatin1String("/m/"))) {
        const QUrl base(baseUrl());
        return base.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString() + path;
    }
    return baseUrl() + path;
}

QStringList HttpsClient::withOutTokenApi()
{
    return {baseUrl() + QStringLiteral("/zorvApp/login/login")};
}

Json HttpsClient::failureValue()
{
    Json j = Json::object();
    j["code"] = -1;
    j["msg"] = tr_(QStringLiteral("网络请求超时")).toStdString();
    return j;
}

Json HttpsClient::unknownOutcomeValue()
{
    Json j = Json::object();
    j["code"] = -1;
    j["msg"] = tr_(QStringLiteral("保存可能已成功，请查看列表")).toStdString();
    j["outcomeUnknown"] = true;
    return j;
}

bool HttpsClient::isKeyRefusal(const Json& answer)
{
    if (!answer.is_object())
        return false;
    const auto it = answer.find("keyRefused");
    return it != answer.end() && it->is_boolean() && it->get<bool>();
}

bool HttpsClient::isUnknownOutcome(const Json& answer)
{
    if (!answer.is_object())
        return false;
    const auto it = answer.find("outcomeUnknown");
    return it != answer.end() && it->is_boolean() && it->get<bool>();
}

Json HttpsClient::jsonRequestData(const Json& value)
{
    // Only a top-level map is copied member by member; every other body is sent as it is.
    if (!value.is_object())
        return value;
    Json copy = Json::object();
    for (auto it = value.begin(); it != value.end(); ++it)
        copy[it.key()] = it.value();
    return copy;
}

std::optional<Json> HttpsClient::_decode(const QByteArray& body, const JsonRowsAside* rows)
{
    if (!withinJsonDepth(body))
        return std::nullopt;
    Json parsed = rows ? JsonUtil::parse(body, *rows) : JsonUtil::parse(body);
    if (parsed.is_discarded())
        return std::nullopt;
    return parsed;
}

QString HttpsClient::_currentToken()
{
    ZorvSessionTokenHost* host = ZorvSessionToken::host();
    return host ? host->sessionToken() : QString();
}

QString HttpsClient::offsetHeaderValue()
{
    qint64 offsetSeconds = 0;
#if defined(Q_OS_UNIX)
    // Read the zone afresh each time: the offset changes with daylight saving and with TZ.
    tzset();
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    offsetSeconds = local.tm_gmtoff;
#else
    offsetSeconds = QDateTime::currentDateTime().offsetFromUtc();
#endif
    return QString::number(-offsetSeconds * 1000);
}

bool HttpsClient::isAllowedAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool HttpsClient::isSameServiceOrigin(const QUrl& origin, const QUrl& target)
{
    if (!target.isValid() || !isAllowedAddress(target))
        return false;
    const auto defaultPort = [](const QUrl& u) { return u.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80; };
    return origin.scheme().compare(target.scheme(), Qt::CaseInsensitive) == 0
        && origin.host().compare(target.host(), Qt::CaseInsensitive) == 0
        && origin.port(defaultPort(origin)) == target.port(defaultPort(target));
}

Future<Json> HttpsClient::get(const QString& address, const Json& params)
{
    Call c;
    c.kind = Kind::Get;
    c.address = address;
    c.params = params;
    return run(std::move(c));
}

Future<Json> HttpsClient::get(const QString& address, const Json& params, std::shared_ptr<const JsonRowsAside> rows)
{
    Call c;
    c.kind = Kind::Get;
    c.address = address;
    c.params = params;
    c.rows = std::move(rows);
    return run(std::move(c));
}

Future<Json> HttpsClient::post(const QString& address, PostOptions options)
{
    Call c;
    c.kind = Kind::Post;
    c.address = address;
    c.handleAuthFailure = options.handleAuthFailure;
    c.post = std::move(options);
    return run(std::move(c));
}

Future<Json> HttpsClient::postParams(const QString& address, const Json& params, bool handleAuthFailure,
                                      const QString& sessionToken)
{
    Call c;
    c.post.sessionToken = sessionToken;
    c.kind = Kind::PostParams;
    c.address = address;
    c.params = params;
    c.handleAuthFailure = handleAuthFailure;
    return run(std::move(c));
}

Future<Json> HttpsClient::postParams(const QString& address, const Json& params, const ParamsOptions& options)
{
    Call c;
    c.post.sessionToken = options.sessionToken;
    c.post.idempotencyKey = options.idempotencyKey;
    c.kind = Kind::PostParams;
    c.address = address;
    c.params = params;
    c.handleAuthFailure = options.handleAuthFailure;
    return run(std::move(c));
}

Future<Json> HttpsClient::deleteRequest(const QString& address, const Json& params, std::optional<CancelToken> cancelToken,
                                        const QString& idempotencyKey)
{
    Call c;
    c.post.cancelToken = std::move(cancelToken);
    c.post.idempotencyKey = idempotencyKey;
    c.kind = Kind::Delete;
    c.address = address;
    c.params = params;
    return run(std::move(c));
}

Future<Done> HttpsClient::checkToken(const Json& answer, const QString& requestToken, bool handleAuthFailure)
{
    const auto nothing = [] { return Future<Done>::ready(Done {}); };
    if (!handleAuthFailure || !answer.is_object())
        return nothing();
    const auto code = answer.find("code");
    if (code == answer.end() || !ZorvAuthGuard::isAuthKickCode(*code))
        return nothing();
    // An answer to an older session, or to a request sent without a token while one is held
    // now, ends nothing; sent without a token while none is held, it ends what is stored.
    if (ZorvAuthGuard::isStaleAuthResponse(requestToken, _currentToken()))
        return nothing();
    if (toolkit::Navigator::instance().currentRoute() == QLatin1String("/login"))
        return nothing();

    const long long kick = static_cast<long long>(code->get<double>());
    QString text;
    if (kick == 234) {
        text = tr_(QStringLiteral("账号异地登录"));
    } else {
        // A missing or non-text msg leaves only the code part.
        const auto msg = answer.find("msg");
        const QString message = (msg != answer.end() && msg->is_string()) ? JsonUtil::displayText(*msg) : QString();
        text = ApiResultDetail::failureText(message, kick, ApiResultDetail::CodeSpacing::BlankAfterColon);
    }
    if (auto* overlay = toolkit::LoadingOverlay::instance())
        overlay->showToast(text);

    auto& invalidate = client().invalidate;
    if (!invalidate)
        return nothing();
    return invalidate(requestToken).then(nullptr, [](const bool& cleared) {
        if (cleared)
            toolkit::Navigator::instance().offAllNamed(QStringLiteral("/login"));
    });
}
