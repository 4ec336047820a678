/*
 * Loads one saved report and then the addresses of its photos, in that order because the photo
 * lookups walk the report's lines. onInit() starts the chain and retryLoad() runs it again. The
 * results stay in scrapDetail and photoUrls, while photosLoaded and loadFailed tell the page what
 * to show. Only a failed report sets loadFailed; a failed photo lookup does not.
 */
#include "modules/inventoryPage/scrapPage/scrapDetail/ScrapDetailController.h"

#include "http/HttpsClient.h"
#include "utils/json/JsonMembers.h"
#include "utils/requests/ZorvRequestResult.h"

#include <memory>

namespace {

using JsonMembers::member;

}  // namespace

// Only a whole number is taken as the id; a text or 12.5 leaves scrapId empty, and the request
// then carries a null id.
ScrapDetailController::ScrapDetailController(const QVariant& arguments, QObject* parent) : toolkit::Controller(parent)
{
    if (arguments.canConvert<Json>()) {
        const Json args = arguments.value<Json>();
        const Json& value = member(args, "scrapId");
        if (value.is_number_integer())
            scrapId = value.get<long long>();
    }
}

void ScrapDetailController::onInit()
{
    loadAll();
}

// The future resolves on both paths, so a waiting caller is released even when the report fails
// and the photos are skipped.
Future<Done> ScrapDetailController::loadAll()
{
    Promise<Done> done;
    getScrapDetail().then(this, [this, done](bool loaded) {
        if (!loaded) {
            done.resolve(Done {});
            return;
        }
        getScrapPhoto().then(this, [done](const Done&) { done.resolve(Done {}); });
    });
    return done.future();
}

Future<bool> ScrapDetailController::getScrapDetail()
{
    Promise<bool> done;
    Future<Json> answer = HttpsClient::get(HttpsClient::address(QStringLiteral("/m/app/stockDamage/getOne")),
                                           Json {{"id", scrapId ? Json(*scrapId) : Json()}});
    // Shared by a refused answer, an unreadable report and a request error, so all three end the
    // same way.
    const auto fail = [this, done](const Json& value) {
        ZorvRequestResult::toastFailure(value);
        loadFailed = true;
        done.resolve(false);
    };
    answer.then(this, [this, done, fail](const Json& value) {
        if (!ZorvRequestResult::isOk(value)) {
            fail(value);
            return;
        }
        try {
            scrapDetail = ScrapListModel::fromJson(member(value, "data"));
        } catch (const ScrapListModel::ParseError&) {
            fail(Json());  // a report that cannot be read counts as no answer
            return;
        }
        done.resolve(true);
    });
    answer.onError(this, [fail](std::exception_ptr) { fail(Json()); });
    return done.future();
}

// Needs scrapDetail to be set. The line counter is shared because the steps run from callbacks
// after this method has returned.
Future<Done> ScrapDetailController::getScrapPhoto()
{
    photoUrls.clear();
    Promise<Done> done;
    auto line = std::make_shared<size_t>(0);
    // The step holds itself only through its pending answer, so it ends with the last one.
    auto next = std::make_shared<std::function<void()>>();
    const auto finish = [this, done] {
        photosLoaded = true;
        done.resolve(Done {});
    };
    *next = [this, line, weak = std::weak_ptr(next), finish] {
        // The callbacks take this strong reference; a strong one captured by the step itself would
        // be a cycle that is never freed.
        const auto next = weak.lock();
        const std::vector<ScrapLine>& lines = scrapDetail->detailDtos;
        if (*line >= lines.size()) {
            finish();
            return;
        }
        // The counter moves on before the request goes out, so the next step takes the following
        // line whatever the answer.
        const std::optional<long long> id = lines[(*line)++].id;
        if (!id) {
            finish();  // a line without an id ends the lookups; the photos found so far stay
            return;
        }
        Future<Json> answer = HttpsClient::get(HttpsClient::address(QStringLiteral("/m/app/stockDamage/getPic")),
                                               Json {{"stockDamageDetailId", *id}});
        answer.then(this, [this, next, finish](const Json& value) {
            const Json& data = member(value, "data");
            if (ZorvRequestResult::isOk(value) && data.is_array()) {
                for (const Json& photo : data) {
                    const Json& url = member(photo, "url");
                    // An entry without a text address ends the lookups for the later lines too.
                    if (!url.is_string()) {
                        finish();
                        return;
                    }
                    photoUrls << QString::fromStdString(url.get<std::string>());
                }
            }
            (*next)();  // a failed lookup only leaves that line without photos
        });
        answer.onError(this, [next](std::exception_ptr) { (*next)(); });
    };
    (*next)();
    return done.future();
}

void ScrapDetailController::retryLoad()
{
    // Cleared before loading so that the page leaves the retry icon for the spinner.
    loadFailed = false;
    photoUrls.clear();
    loadAll();
}
