/*
 * Loads one order and sorts the answer into no answer, a failure code or data to read. The failing
 * branches end in closeIfOnTop, which decides whether the screen may still be closed.
 */
#include "utils/requests/OrderDetailRequest.h"

#include "http/ApiResult.h"
#include "http/HttpsClient.h"
#include "toolkit/Navigator.h"
#include "utils/navigation/RouteArguments.h"
#include "utils/requests/ZorvRequestResult.h"

#include <QDebug>
#include <QPointer>

namespace OrderDetailRequest {

namespace {
constexpr long long kOrderGone = 20067;
}

QString orderIdOf(const QVariant& arguments)
{
    return JsonUtil::string(routeArgumentsObject(arguments), "orderId");
}

void closeIfOnTop(QObject* owner, const QString& routeName, const QVariant& result)
{
    // A closed controller can still be alive, so the property is tested as well as the pointer.
    if (!owner || owner->property("toolkit_closed").toBool())
        return;
    auto& nav = toolkit::Navigator::instance();
    if (nav.currentRoute() != routeName || nav.isPopupOpen())
        return;
    nav.back(result);
}

void load(QObject* controller, const QString& routeName, const QString& path, const QString& orderId,
          std::function<void(const Json& data)> read)
{
    // Becomes null if the controller is destroyed while the request runs, which the later checks
    // rely on.
    QPointer<QObject> owner(controller);
    Json query = Json::object();
    query["ordersId"] = orderId.toStdString();
    // No context: a failure toast is shown even when the screen has gone.
    HttpsClient::get(HttpsClient::address(path), query).then(nullptr, [owner, routeName, read](const Json& answer) {
        if (answer.is_null()) {
            closeIfOnTop(owner, routeName);
            return;
        }
        const long long code = ApiResultDetail::readCode(answer);
        if (code != 200) {
            ZorvRequestResult::toastFailure(answer);
            closeIfOnTop(owner, routeName, code == kOrderGone ? QVariant(QStringLiteral("refreshPage")) : QVariant());
            return;
        }
        if (!owner || owner->property("toolkit_closed").toBool())
            return;
        try {
            // A missing member gives a null value, which the map test below rejects. The reference
            // keeps the conditional's temporary alive until the reading is done.
            const Json& data = answer.contains("data") ? answer["data"] : Json();
            if (!data.is_object())
                throw std::runtime_error("the order is no map");
            // An exception from the reader lands in the same handler as a wrong shape, so both are
            // logged and close the screen.
            read(data);
        } catch (const std::exception& e) {
            qDebug() << "order detail not readable:" << e.what();
            closeIfOnTop(owner, routeName);
        }
    });
}

}  // namespace OrderDetailRequest
