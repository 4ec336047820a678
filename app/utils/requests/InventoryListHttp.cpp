/*
 * Runs list requests and turns each outcome into flag changes or a callback, so the returned
 * futures resolve instead of carrying an error. A first load sets its flags before calling the
 * request, then sorts the answer into stale, readable, unreadable or refused. A refusal starts a
 * timer that calls the screen's reload, and a shared counter tracks the timers still waiting. A
 * further page uses only the callbacks it was given.
 */
#include "utils/requests/InventoryListHttp.h"

#include "toolkit/Navigator.h"
#include "utils/requests/ZorvRequestResult.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

std::chrono::milliseconds& inventoryListRetryDelay()
{
    // The reference leads to one shared value, so assigning through it changes the pause of
    // retries scheduled later.
    static std::chrono::milliseconds delay {3000};
    return delay;
}

namespace {
int& retriesPending()
{
    static int count = 0;
    return count;
}
}  // namespace

int inventoryListRetriesPending()
{
    return retriesPending();
}

Future<Done> runInventoryListPost(std::function<void()> reload, const QString& routeName, RxBool& loading, RxBool& failed,
                                  std::function<void(const Json&)> onSuccess, std::function<Future<Json>()> request,
                                  std::function<bool()> isCurrent, bool retryUnreadable)
{
    // An empty isCurrent means the load never counts as stale.
    const auto stale = [isCurrent] { return isCurrent && !isCurrent(); };
    // The flags may be destroyed before the answer arrives; the guarded pointers then read null
    // and settle skips them.
    QPointer<RxBool> loadingFlag(&loading);
    QPointer<RxBool> failedFlag(&failed);
    const auto settle = [loadingFlag, failedFlag](bool hasFailed) {
        if (loadingFlag)
            loadingFlag->set(false);
        if (failedFlag)
            failedFlag->set(hasFailed);
    };
    loading.set(true);
    failed.set(false);

    Promise<Done> out;
    Future<Json> answer;
    try {
        answer = request();
    } catch (...) {
        settle(true);
        out.resolve(Done {});
        return out.future();
    }
    // The route is checked before scheduling and again after the pause, since the user may leave
    // or a newer load may begin meanwhile.
    const auto retryLater = [reload, routeName, stale] {
        if (toolkit::Navigator::instance().currentRoute() != routeName)
            return;
        ++retriesPending();
        // The timer hangs on the application object, not on the screen, so the counter still comes
        // down after the screen has gone.
        QTimer::singleShot(inventoryListRetryDelay(), QCoreApplication::instance(), [reload, routeName, stale] {
            --retriesPending();
            if (toolkit::Navigator::instance().currentRoute() == routeName && reload && !stale())
                reload();
        });
    };
    answer
        .then(nullptr, [settle, retryLater, onSuccess, out, stale, retryUnreadable](const Json& value) {
            // The flags now belong to the newer load, so only the future is resolved.
            if (stale()) {
                out.resolve(Done {});
                return;
            }
            // A cancelled request (no answer) fails like a refusal; one that a newer load
            // superseded is stale and was dropped above.
            if (ZorvRequestResult::isOk(value)) {
                try {
                    onSuccess(value);
                } catch (...) {
                    settle(true);
                    if (retryUnreadable)
                        retryLater();
                    out.resolve(Done {});
                    return;
                }
                settle(false);
                out.resolve(Done {});
                return;
            }
            settle(true);
            retryLater();
            out.resolve(Done {});
        })
        .onError(nullptr, [settle, out, stale](std::exception_ptr) {
            if (!stale())
                settle(true);
            out.resolve(Done {});
        });
    return out.future();
}

Future<Done> runFurtherPage(QObject* context, Future<Json> answer, std::function<bool()> isCurrent,
                            std::function<void(const Json&)> take, std::function<void(bool ok)> settled)
{
    Promise<Done> done;
    // The future resolves even for a superseded page; only the settled callback is withheld.
    const auto settle = [isCurrent, settled, done](bool ok) {
        if (isCurrent())
            settled(ok);
        done.resolve(Done {});
    };
    answer.then(context, [isCurrent, take, settle](const Json& value) {
        if (!isCurrent())
            return settle(false);
        bool ok = ZorvRequestResult::isOk(value);
        if (ok) {
            try {
                take(value);
            } catch (...) {
                ok = false;
            }
        }
        settle(ok);
    });
    answer.onError(context, [settle](std::exception_ptr) { settle(false); });
    return done.future();
}
