/*
 * Sends the closure request, follows it with one recovery request when the answer asks for it, and
 * erases the local account data only if the answer that results is an accepted one. The token and
 * user id are taken before the first request and carried through the callbacks, so the erasing is
 * tied to the session that was closed even if the device signs in again meanwhile. The erasing is
 * a chain of futures: session, password, preference keys, and last the controller's memory.
 */
#include "services/account/ZorvAccountClosureService.h"

#include "http/ApiResult.h"
#include "http/HttpsClient.h"
#include "services/session/HomeController.h"
#include "services/session/PreferencesUtil.h"
#include "services/session/SecureSessionStore.h"
#include "services/session/ZorvShopSelection.h"
#include "toolkit/Registry.h"

#include <QRandomGenerator>
#include <QStringList>

#include <array>
#include <cstring>

namespace {

PostOptions closureOptions(const QString& key, PostBody body)
{
    PostOptions options;
    options.data = std::move(body);
    options.idempotencyKey = key;
    // A refused closure must reach the dialog as an answer, not end the session on the way.
    options.handleAuthFailure = false;
    return options;
}

// Gives a failure met on this side the same code and msg form, so the caller handles one kind of
// answer.
Json failureMap(long long code, const char* msg)
{
    Json m = Json::object();
    m["code"] = code;
    m["msg"] = msg;
    return m;
}

// Removes the keys one after the other; a failed removal does not stop the rest.
Future<Done> removeKeys(QStringList keys)
{
    if (keys.isEmpty())
        return Future<Done>::ready(Done {});
    const QString key = keys.takeFirst();
    Promise<Done> done;
    // The captured list is already one key shorter, so the recursion ends at the empty list: three
    // keys give calls with 3, 2, 1 and 0 keys. The ready future of the last call then settles the
    // waiting promises back up to the first.
    auto next = [done, keys] { removeKeys(keys).forward(done); };
    Future<bool> removed = PreferencesUtil::removeData(key);
    // The result is ignored, and both outcomes lead to the next key. Without the error handler a
    // failed removal would leave the promise unsettled and the closure waiting.
    removed.then(nullptr, [next](const bool&) { next(); });
    removed.onError(nullptr, [next](std::exception_ptr) { next(); });
    return done.future();
}

}  // namespace

QString ZorvAccountClosureService::newIdempotencyKey()
{
    // The system's secure random source (the kernel's), so the cipher library stays unloaded here.
    std::array<quint32, 4> words {};
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    std::array<unsigned char, 16> bytes {};
    std::memcpy(bytes.data(), words.data(), bytes.size());
    // The high half of byte 6 becomes the version, 4, and the top two bits of byte 8 become the
    // variant, binary 10. For example 0xAB turns into 0x4B in byte 6, and 0xFF into 0xBF in byte
    // 8; the other 122 bits stay random.
    bytes[6] = (bytes[6] & 0x0F) | 0x40;
    bytes[8] = (bytes[8] & 0x3F) | 0x80;
    const QString hex = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())).toHex());
    return hex.mid(0, 8) + QLatin1Char('-') + hex.mid(8, 4) + QLatin1Char('-') + hex.mid(12, 4) + QLatin1Char('-') + hex.mid(16, 4)
           + QLatin1Char('-') + hex.mid(20, 12);
}

bool ZorvAccountClosureService::hasNewSession(const QString& currentToken, const QString& storedToken, const QString& closedToken)
{
    // The stored token decides whenever there is one; the one in memory counts only when storage
    // is empty. With "B" stored and "A" closed the result is true whatever memory holds, and with
    // both empty there is no session, so it is false.
    if (!storedToken.isEmpty())
        return storedToken != closedToken;
    if (!currentToken.isEmpty())
        return currentToken != closedToken;
    return false;
}

bool ZorvAccountClosureService::isAcceptedStatus(const Json& answer)
{
    // Code 200 alone is not enough: the status inside data must be one of three exact, upper-case
    // words, because a true result here leads to erasing local data.
    if (ApiResultDetail::readCode(answer) != 200)
        return false;
    auto data = answer.find("data");
    if (data == answer.end() || !data->is_object())
        return false;
    const QString status = JsonUtil::string(*data, "status");
    return status == QLatin1String("ACCEPTED") || status == QLatin1String("PROCESSING") || status == QLatin1String("COMPLETED");
}

Future<ZorvAccountClosureService::Outcome> ZorvAccountClosureService::close(const QString& emailCode, long long emailCodeId, const QString& idempotencyKey,
                                               const QString& password, const QString& phoneCode, long long codeId)
{
    auto* home = toolkit::find<HomeController>();
    const QString token = home->token;
    const std::optional<long long> userId = home->userId();
    if (token.isEmpty())
        return Future<Outcome>::ready(Outcome {failureMap(234, "Session expired."), false});

    Json body = Json::object();
    body["pwd"] = password.toStdString();
    body["emailCodeId"] = emailCodeId;
    body["emailCode"] = emailCode.toStdString();
    body["telephoneCodeId"] = codeId;
    body["telephoneCode"] = phoneCode.toStdString();

    const QString key = idempotencyKey;
    return HttpsClient::post(HttpsClient::address(QStringLiteral("/account/closure")), closureOptions(key, body))
        .then(nullptr, [key](const Json& answer) -> Future<Json> {
            if (!answer.is_object())
                return Future<Json>::ready(failureMap(-1, "Account closure request failed."));
            if (ApiResultDetail::readCode(answer) != 20028)
                return Future<Json>::ready(answer);
            // The recovery carries no body, only the key of the first attempt. If its answer is
            // not an object, the 20028 answer stands, which is not an accepted one, so nothing is
            // erased.
            return HttpsClient::post(HttpsClient::address(QStringLiteral("/account/closure/recover")), closureOptions(key, std::monostate {}))
                .then(nullptr, [answer](const Json& recovered) { return recovered.is_object() ? recovered : answer; });
        })
        .then(nullptr, [token, userId](const Json& answer) -> Future<Outcome> {
            if (!isAcceptedStatus(answer))
                return Future<Outcome>::ready(Outcome {answer, false});
            // The outcome can pair an accepted answer with false, when a newer sign-in kept its
            // data.
            return _wipeLocalAccount(token, userId).then(nullptr, [answer](const bool& wiped) { return Outcome {answer, wiped}; });
        });
}

Future<bool> ZorvAccountClosureService::_wipeLocalAccount(const QString& closedToken, std::optional<long long> userId)
{
    return SecureSessionStore::clearSession(closedToken)
        .then(nullptr, [closedToken](const bool& cleared) -> Future<bool> {
            if (cleared)
                return Future<bool>::ready(true);
            // A false result does not yet prove a newer sign-in, so the tokens are compared. If
            // none is left, or only the closed one, the wipe goes on.
            return SecureSessionStore::getToken().then(nullptr, [closedToken](const QString& stored) {
                auto* home = toolkit::Registry::instance().tryFind<HomeController>();
                return !hasNewSession(home ? home->token : QString(), stored, closedToken);
            });
        })
        .then(nullptr, [userId](const bool& ours) -> Future<bool> {
            if (!ours)
                return Future<bool>::ready(false);  // a newer sign-in holds the device: leave it alone
            return SecureSessionStore::clearPassword()
                .then(nullptr, [userId](const Done&) {
                    QStringList keys = {QStringLiteral("UserName"), QStringLiteral("PassWord"), QStringLiteral("LoginInfo"),
                                        QStringLiteral("token"), QStringLiteral("SelectStore"), QStringLiteral("itemStore"),
                                        QStringLiteral("dutyAreaId")};
                    if (userId) {
                        keys << ZorvShopSelection::persistKey(QStringLiteral("SelectStore"), userId)
                             << ZorvShopSelection::persistKey(QStringLiteral("itemStore"), userId);
                    }
                    return removeKeys(keys);
                })
                .then(nullptr, [](const Done&) {
                    // Memory is reset after the stored data. The result is true even if single
                    // keys could not be removed, since removeKeys passes over failures.
                    if (auto* home = toolkit::Registry::instance().tryFind<HomeController>())
                        home->resetSessionMemory();
                    return true;
                });
        });
}
