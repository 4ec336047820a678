/*
 * Sets the leave result of the editor's route when a save's answer is an unknown outcome or a key
 * refusal.
 */
#include "utils/requests/ListReloadOnLeave.h"

#include "http/HttpsClient.h"
#include "toolkit/Navigator.h"

void ListReloadOnLeave::afterAnswer(const Json& answer, int routeInstance, const QVariant& result)
{
    if (HttpsClient::isUnknownOutcome(answer) || HttpsClient::isKeyRefusal(answer))
        toolkit::Navigator::instance().setLeaveResult(routeInstance, result);
}
