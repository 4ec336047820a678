/*
 * Reports the running build to the service and turns the answer into at most one prompt. check
 * passes through the device id, the upload, MicrosoftStoreUpdatePolicy::tryFromResponse and the
 * installed presenter, and both success and failure end in finish, which clears the busy flag and
 * completes the returned future. The policy depends on an accepted store link, so without one
 * nothing is shown. The dismissed and promptAllowed flags of ZorvVelmoraUpdateState hold prompts
 * back.
 */
#include "services/update/MicrosoftStoreUpdate.h"

#include "VelmoraBuildConfig.h"
#include "http/ApiResult.h"
#include "http/HttpsClient.h"
#include "services/session/HomeController.h"
#include "services/update/VelmoraAppInfo.h"
#include "services/update/ZorvVelmoraUpdateState.h"
#include "toolkit/Registry.h"
#include "utils/device/MyUtils.h"

#include <QPointer>

#include <functional>

#include <stdexcept>

namespace {
// Shared by all callers and set from the start of a check until its prompt is done. It is a plain
// bool without a lock, so check belongs on one thread.
bool g_busy = false;

// Reports the running version; the answer may offer a newer build.
Future<ApiResult<ApiPayload::Object>> uploadVersionCheck(const Json& body)
{
    PostOptions options;
    options.data = body;
    return HttpsClient::post(HttpsClient::address(QStringLiteral("/version/versionUpload")), options)
        .then(nullptr, [](const Json& answer) { return ApiResult<ApiPayload::Object>::fromDynamic(answer); });
}

// An integer or a text holding one; anything else counts as 0.
long long buildOf(const Json& data, const char* key)
{
    auto it = data.find(key);
    if (it == data.end())
        return 0;
    if (it->is_number_integer())
        return it->get<long long>();
    if (it->is_string()) {
        bool ok = false;
        // The whole text has to be an integer within range: "120" gives 120, while "1.0.48" or an
        // overflowing number gives 0.
        const long long n = QString::fromStdString(it->get<std::string>()).toLongLong(&ok);
        return ok ? n : 0;
    }
    return 0;
}
}  // namespace

QStringList MicrosoftStoreUpdate::trustedStoreHosts()
{
    // Lower-cased because the host is lower-cased before the comparison.
    return {QString::fromUtf8(VelmoraBuildConfig::storeHost1).toLower(), QString::fromUtf8(VelmoraBuildConfig::storeHost2).toLower()};
}

bool MicrosoftStoreUpdate::isBusy()
{
    return g_busy;
}

std::optional<QUrl> MicrosoftStoreUpdate::tryTrustedStoreUri(const QString& text)
{
    // Strict mode rejects malformed text instead of repairing it; only surrounding white space is
    // forgiven.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return std::nullopt;
    if (url.scheme().toLower() != QLatin1String("https") || !url.userInfo().isEmpty() || url.hasFragment())
        return std::nullopt;
    // QUrl reports -1 when the address names no port.
    if (url.port() != -1 && url.port() != 443)
        return std::nullopt;
    // The host is compared as a whole, so a subdomain of a listed host does not match.
    if (!trustedStoreHosts().contains(url.host().toLower()))
        return std::nullopt;
    return url;
}

std::optional<MicrosoftStoreUpdatePolicy> MicrosoftStoreUpdatePolicy::tryFromResponse(const Json& data, long long runningBuild)
{
    if (!data.is_object())
        return std::nullopt;
    auto url = data.find("storeUrl");
    // A missing link becomes an empty text, which the check below turns down like any other
    // unusable address.
    const QString text = url == data.end() ? QString() : JsonUtil::displayText(*url);
    const std::optional<QUrl> link = MicrosoftStoreUpdate::tryTrustedStoreUri(text);
    if (!link)
        return std::nullopt;
    MicrosoftStoreUpdatePolicy policy;
    policy.storeLink = *link;
    policy.latestBuild = buildOf(data, "buildNumber");
    const long long minimum = buildOf(data, "minSupportedBuild");
    auto upgrade = data.find("upgradeType");
    // Only the integer 2 forces by type; the text "2" does not.
    const bool typeForced = upgrade != data.end() && upgrade->is_number_integer() && upgrade->get<long long>() == 2;
    // A missing or unreadable minimum is 0 and forces nothing. With a minimum of 100, build 90 is
    // forced and build 100 is not.
    policy.forced = typeForced || (minimum >= 1 && runningBuild < minimum);
    return policy;
}

Json MicrosoftStoreUpdate::requestData(long long buildNumber, const QString& deviceId, long long userId, const QString& versionText)
{
    Json body = Json::object();
    body["name"] = versionText.toStdString();
    // The build number goes out under two keys, while "name" carries the version text.
    body["buildNumber"] = buildNumber;
    body["versionNo"] = buildNumber;
    body["systemOs"] = 3;
    body["channel"] = "windows-store";
    body["type"] = 2;
    body["userId"] = userId;
    body["deviceId"] = deviceId.toStdString();
    body["vType"] = 1;
    return body;
}

Future<Done> MicrosoftStoreUpdate::check()
{
    // A second call completes at once and does not wait for the running check.
    if (g_busy)
        return Future<Done>::ready(Done {});
    g_busy = true;
    Promise<Done> out;
    const auto finish = [out] {
        g_busy = false;
        out.resolve(Done {});
    };

    HomeController* home = toolkit::Registry::instance().tryFind<HomeController>();
    auto* state = toolkit::Registry::instance().tryFind<ZorvVelmoraUpdateState>();
    // While a prompt is open, the check ends here and sends no request.
    if (!home || !state || !state->promptAllowed) {
        finish();
        return out.future();
    }
    bool numeric = false;
    long long running = VelmoraAppInfo::buildNumberText().toLongLong(&numeric);
    // An unreadable build counts as 0, so an offered build of 1 or more is newer.
    if (!numeric)
        running = 0;
    const QString version = VelmoraAppInfo::versionText();
    // Either controller may be destroyed while the requests run; the guards then read as null.
    QPointer<HomeController> holder(home);
    QPointer<ZorvVelmoraUpdateState> stateGuard(state);

    MyUtils::getUniqueId()
        .then(nullptr, [holder, running, version](const QString& deviceId) {
            const std::optional<long long> userId = holder ? holder->userId() : std::nullopt;
            // The throw skips the upload and lands in the error handler below, which completes the
            // check normally.
            if (!userId)
                throw std::runtime_error("no signed-in user");
            return uploadVersionCheck(requestData(running, deviceId, *userId, version));
        })
        .then(nullptr, [running, stateGuard](const ApiResult<ApiPayload::Object>& result) -> Future<Done> {
            if (!result.isSuccess() || !result.data || !stateGuard)
                return Future<Done>::ready(Done {});
            const std::optional<MicrosoftStoreUpdatePolicy> policy = MicrosoftStoreUpdatePolicy::tryFromResponse(*result.data, running);
            // This applies to forced updates too: with build 120 running, an offered 120 ends the
            // check and 121 goes on.
            if (!policy || policy->latestBuild <= running)
                return Future<Done>::ready(Done {});
            // Declining silences optional updates for the rest of the run, not forced ones.
            if (!policy->forced && stateGuard->dismissed)
                return Future<Done>::ready(Done {});
            // The presenter's future is chained, so the busy flag stays set until it completes.
            return _showUpdateDialog(*policy);
        })
        .then(nullptr, [finish](const Done&) { finish(); })
        .onError(nullptr, [finish](std::exception_ptr) { finish(); });
    return out.future();
}

std::function<Future<Done>(const MicrosoftStoreUpdatePolicy&)>& MicrosoftStoreUpdate::promptPresenter()
{
    // One instance for the whole run, returned by reference so that the start-up can assign it.
    static std::function<Future<Done>(const MicrosoftStoreUpdatePolicy&)> presenter;
    return presenter;
}

Future<Done> MicrosoftStoreUpdate::_showUpdateDialog(const MicrosoftStoreUpdatePolicy& policy)
{
    const auto& presenter = promptPresenter();
    return presenter ? presenter(policy) : Future<Done>::ready(Done {});
}
