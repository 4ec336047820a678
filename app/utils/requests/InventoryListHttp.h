#pragma once

#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"

#include <QString>

class QObject;

#include <chrono>
#include <functional>

// A list request with loading and failed flags. A failed answer schedules the screen's reload
// after a pause (3 s) while the screen's route is still the current one; an error schedules none,
// nor does an answer that `onSuccess` cannot read (it throws), unless `retryUnreadable`.
// Never fails: it reports through the failed flag.
// `isCurrent` tells whether the load still matters when its answer comes: a stale answer (a newer
// search, shop or refresh began) changes nothing. A cancelled request (no answer) that is still
// current fails as a refusal does: the failed flag, and the retry while the route is current.
Future<Done> runInventoryListPost(std::function<void()> reload, const QString& routeName, RxBool& loading, RxBool& failed,
                                  std::function<void(const Json&)> onSuccess, std::function<Future<Json>()> request,
                                  std::function<bool()> isCurrent = {}, bool retryUnreadable = false);

// A further page of a paged list, which touches none of the screen's loading or failed flags.
// `take` reads an ok answer and throws on one of the wrong shape; when the load is over and still
// current, `settled` hears whether the page came (false: an error, a refusal or a wrong shape,
// so the screen gives the page number back). The answer is read only while `context` lives.
Future<Done> runFurtherPage(QObject* context, Future<Json> answer, std::function<bool()> isCurrent,
                            std::function<void(const Json&)> take, std::function<void(bool ok)> settled);

// The pause before a retry; tests shorten it.
std::chrono::milliseconds& inventoryListRetryDelay();
// Retries scheduled whose pause has not ended yet: a test waits until none is left (and the
// requests have ended) to know that no retry is coming, instead of sleeping through the pause.
int inventoryListRetriesPending();
