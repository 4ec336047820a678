/*
 * Fills, checks and sends one review, new or edited. The constructor only stores the route
 * arguments; onInit() turns them into the title, level and texts the view shows. addComment() runs
 * checkData(), builds the request with body() and posts it under an idempotency key derived from
 * that same body. saving is set from the start of a post until a refusal clears it; after a
 * success it stays set while the editor closes with "refresh", which makes the list behind it load
 * again.
 */
#include "modules/settingPage/serviceCommentAdd/ServiceCommentAddController.h"

#include "http/ApiResult.h"
#include "http/HttpsClient.h"
#include "modules/settingPage/ReviewStars.h"
#include "services/session/HomeController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "toolkit/Translations.h"
#include "utils/feedback/WindowToast.h"
#include "utils/navigation/RouteArguments.h"
#include "utils/requests/ListReloadOnLeave.h"
#include "utils/requests/ZorvRequestResult.h"

ServiceCommentAddController::ServiceCommentAddController(const QVariant& arguments, QObject* parent)
    : toolkit::Controller(parent),
      homeController(toolkit::find<HomeController>()),
      contentController(new toolkit::TextEditingController(QString(), this)),
      subjectController(new toolkit::TextEditingController(QString(), this))
{
    const Json args = routeArgumentsObject(arguments);
    serviceData = objectMember(args, "serviceData");
    // Without a "type" the editor opens for a new review.
    type = int(JsonUtil::integer(args, "type", 1));
    m_review = objectMember(args, "data");
    // The index is the level: the empty first entry belongs to level 0, nothing picked yet, and
    // level 4 gives "好".
    levelLabels = {QString(), tr_(QStringLiteral("非常差")), tr_(QStringLiteral("差")), tr_(QStringLiteral("一般")), tr_(QStringLiteral("好")),
                   tr_(QStringLiteral("非常好"))};
}

void ServiceCommentAddController::onInit()
{
    // The view reads the title once, in its constructor, so this has to run before the page is
    // built.
    title = type == 1 ? tr_(QStringLiteral("添加评价")) : tr_(QStringLiteral("编辑评价"));
    if (type == 2) {
        data = m_review;
        level = ReviewStars::of(data);
        contentController->setText(JsonUtil::string(data, "content"));
        subjectController->setText(JsonUtil::string(data, "subject"));
    }
}

bool ServiceCommentAddController::checkData()
{
    // Stays null when nothing is missing; otherwise it holds the key of the message, translated
    // just before it is shown. With both rating and topic missing, only the rating is asked for.
    const char* missing = nullptr;
    if (level() == 0)
        missing = "请进行评分";
    else if (subjectController->text().isEmpty())
        missing = "请输入主题";
    else if (contentController->text().isEmpty())
        missing = "请进行评价";
    if (!missing)
        return true;
    WindowToast::show(tr_(QString::fromUtf8(missing)));
    return false;
}

Json ServiceCommentAddController::body() const
{
    const auto& user = homeController->userDetail;
    // An absent value becomes null, while an empty string stays "".
    auto optText = [](const std::optional<QString>& v) { return v ? Json(v->toStdString()) : Json(); };
    Json b = Json::object();
    b["content"] = contentController->text().toStdString();
    b["level"] = level();
    // Only an edit carries an id; addComment() takes a body whose id is absent or null for a new
    // review.
    if (type != 1)
        b["id"] = data.contains("id") ? data["id"] : Json();
    b["platformId"] = 1;
    b["subject"] = subjectController->text().toStdString();
    b["uEmail"] = user ? optText(user->email) : Json();
    // userId, userName and uEmail come from the home controller's user details, whereas uUserId
    // and uUserName come from the agent's record. Values that are absent go out as null, so the
    // keys stay the same.
    b["userId"] = user && user->id ? Json(*user->id) : Json();
    b["userName"] = user ? optText(user->name) : Json();
    b["uUserId"] = serviceData.contains("id") ? serviceData["id"] : Json();
    b["uUserName"] = serviceData.contains("username") ? serviceData["username"] : Json();
    return b;
}

Future<Done> ServiceCommentAddController::addComment()
{
    // The order matters: saving is tested first, so a tap during a send ends here without a toast
    // from checkData(). A call turned down here returns a future that is already complete.
    if (saving() || !checkData() || ZorvRequestResult::refusesSpentDraft(saveKey))
        return Future<Done>::ready(Done {});
    saving = true;
    PostOptions options;
    // One snapshot serves as both the request data and the source of the key, so the two cannot
    // differ.
    const Json sent = body();
    options.data = sent;
    options.idempotencyKey = saveKey.key(sent);
    const bool creates = sent.value("id", Json()).is_null();
    return HttpsClient::post(HttpsClient::address(QStringLiteral("/m/app/set/addUpdateComment")), options).then(this, [this, creates](const Json& answer) {
        if (ApiResultDetail::readCode(answer) != 200) {
            saving = false;
            // A refusal says nothing, but a review that may have been stored must be checked in
            // the list before it is sent again; once it may have been, a refusal of the edited
            // review under its key is the service saying so, and is shown too.
            const bool mayExist = saveKey.isHeld();
            // Sending a new review twice could store it twice, so its key is held when the outcome
            // is unknown; an edit names its review by id. mayExist was read before this step and
            // therefore speaks of earlier sends, not of this one.
            if (creates && HttpsClient::isUnknownOutcome(answer))
                saveKey.hold();
            saveKey.spendIfRefused(answer);
            // The list under the editor shows what the service holds once the user goes back.
            ListReloadOnLeave::afterAnswer(answer, routeInstance(), QStringLiteral("refresh"));
            if (mayExist || HttpsClient::isUnknownOutcome(answer))
                ZorvRequestResult::toastFailure(answer);
            return;
        }
        // `saving` stays set: the editor closes once, with the list reloading behind it.
        toolkit::Navigator::instance().closeRoute(routeInstance(), QStringLiteral("refresh"));
    });
}
