#pragma once

#include "model/JsonRead.h"
#include "services/session/ZorvShopCheck.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"
#include "utils/dates/DayGroups.h"
#include "utils/json/JsonMembers.h"
#include "utils/requests/PagedQuery.h"
#include "utils/requests/ZorvRequestResult.h"

#include <functional>
#include <optional>

// One page load of a list bound to the current shop, as the order lists run it:
//   1. the shop check (ZorvShopCheck::ensure); a first shop taken starts `reloadFresh` instead;
//      no shop ends the load as failed;
//   2. a superseded load (an older generation) stops there without any change;
//   3. `request` sends the page and `onAnswer` reads the answer of a current load (it may throw);
//   4. any failure of a current load: a first page calls `showFailed`, a further page gives its page
//      number back so load-more asks for it again.
// The future of run() settles when the load has ended, never with an error.
template <class Answer = Json>
struct ShopBoundListLoad {
    QObject* context = nullptr;
    PagedQuery* paging = nullptr;
    const ZorvShopCheck* shopCheck = nullptr;
    std::function<Future<Done>()> reloadFresh;
    std::function<Future<Answer>(const PagedQuery::Ticket&)> request;
    std::function<void(const PagedQuery::Ticket&, const Answer&)> onAnswer;
    std::function<void()> showFailed;

    Future<Done> run(const PagedQuery::Ticket& ticket) const
    {
        const ShopBoundListLoad self = *this;
        Future<Done> done = shopCheck->ensure(context).then(context, [self, ticket](ZorvShopCheck::Outcome outcome) -> Future<Done> {
            if (outcome == ZorvShopCheck::Outcome::NoShop) {
                self.fail(ticket);
                return Future<Done>::ready(Done {});
            }
            if (outcome == ZorvShopCheck::Outcome::FirstShopTaken)
                return self.reloadFresh();
            if (!self.paging->isCurrent(ticket))
                return Future<Done>::ready(Done {});
            return self.request(ticket).then(self.context, [self, ticket](const Answer& answer) {
                if (self.paging->isCurrent(ticket))
                    self.onAnswer(ticket, answer);
            });
        });
        done.onError(context, [self, ticket](std::exception_ptr) { self.fail(ticket); });
        return toolkit::settled(context, done);
    }

    // Step 4 on its own, for an answer that `onAnswer` finds failed.
    void fail(const PagedQuery::Ticket& ticket) const
    {
        if (!paging->isCurrent(ticket))
            return;
        if (ticket.first)
            showFailed();
        else
            paging->failed(ticket);
    }
};

// The state and page loads of a day-grouped list of 20 a page bound to the current shop (the order
// lists). A list controller inherits it next to toolkit::Controller, sets the load up once, and
// reads each answer with acceptPage / pageShown / pageFailed:
//   - a fresh load (loadFresh) empties the groups and shows the loading state; a further page
//     (loadMore, only while below the total) keeps the rows on screen;
//   - a failed first page shows the failed state; a failed further page is asked again by the
//     next load-more; a failed answer from the service adds its failure toast.
template <class Row, class Answer = Json>
class ShopBoundDayList {
public:
    PagedQuery paging {20};
    RxBool loading {true};
    RxBool failed {false};
    DayGroups<Row> groups;
    RxInt groupsVersion {0};  // bumped whenever the groups changed

    // The next page while below the total, else nothing.
    Future<Done> loadMore()
    {
        const auto next = paging.next();
        if (!next)
            return Future<Done>::ready(Done {});
        return loadPage(*next);
    }

protected:
    void setUpLoad(QObject* context, const ZorvShopCheck* check, std::function<Future<Done>()> reloadFresh,
                   std::function<Future<Answer>(const PagedQuery::Ticket&)> request,
                   std::function<void(const PagedQuery::Ticket&, const Answer&)> onAnswer)
    {
        m_load.context = context;
        m_load.paging = &paging;
        m_load.shopCheck = check;
        m_load.reloadFresh = std::move(reloadFresh);
        m_load.request = std::move(request);
        m_load.onAnswer = std::move(onAnswer);
        m_load.showFailed = [this] {
            loading = false;
            failed = true;
        };
    }

    Future<Done> loadFresh() { return loadPage(paging.fresh()); }

    Future<Done> loadPage(const PagedQuery::Ticket& ticket)
    {
        if (ticket.first) {
            groups.clear();
            groupsVersion.set(groupsVersion() + 1);
            loading = true;
            failed = false;
        }
        return m_load.run(ticket);
    }

    // A failed answer of the current load; `failure` (not null) is toasted.
    void pageFailed(const PagedQuery::Ticket& ticket, const Json& failure)
    {
        m_load.fail(ticket);
        if (!failure.is_null())
            ZorvRequestResult::toastFailure(failure);
    }

    // The total of a code-200 page {"totalcount", "data": [maps]}; none after any other answer,
    // which pageFailed has handled. A page without its total or its rows throws.
    std::optional<long long> acceptPage(const PagedQuery::Ticket& ticket, const Json& answer)
    {
        if (!ZorvRequestResult::isOk(answer)) {
            pageFailed(ticket, answer);
            return std::nullopt;
        }
        const Json& total = JsonMembers::member(answer, "totalcount");
        const Json& data = JsonMembers::member(answer, "data");
        if (!total.is_number_integer() || !data.is_array())
            throw JsonRead::ParseError("a page without its total or its rows");
        for (const Json& row : data)
            if (!row.is_object())
                throw JsonRead::ParseError("a row that is no map");
        return total.get<long long>();
    }

    // The page's rows are in the groups.
    void pageShown(const PagedQuery::Ticket& ticket, long long total)
    {
        paging.succeeded(ticket, total);
        groupsVersion.set(groupsVersion() + 1);
        if (ticket.first) {
            loading = false;
            failed = false;
        }
    }

private:
    ShopBoundListLoad<Answer> m_load;
};
