/*
 * Loads an agent's reviews into comments, which the view observes. onInit() starts the first load,
 * and the view calls getCommentList() again after the editor has returned a result.
 */
#include "modules/settingPage/serviceComment/ServiceCommentController.h"

#include "http/ApiResult.h"
#include "http/HttpsClient.h"
#include "utils/navigation/RouteArguments.h"

#include <QDateTime>

ServiceCommentController::ServiceCommentController(const QVariant& arguments, QObject* parent)
    : toolkit::Controller(parent), serviceData(objectMember(routeArgumentsObject(arguments), "serviceData"))
{
}

void ServiceCommentController::onInit()
{
    getCommentList();
}

Future<Done> ServiceCommentController::getCommentList()
{
    Json params = Json::object();
    // A record without an id sends userId as null instead of dropping the key.
    params["userId"] = serviceData.contains("id") ? serviceData["id"] : Json();
    return HttpsClient::get(HttpsClient::address(QStringLiteral("/m/app/set/getCommentList")), params).then(this, [this](const Json& answer) {
        const auto result = ApiResult<ApiPayload::List>::fromDynamic(answer);
        // A failed answer, or one without data, leaves the earlier list in place.
        if (result.isSuccess() && result.data)
            comments.set(*result.data);
    });
}

QString ServiceCommentController::getTime(long long seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd "));
}
