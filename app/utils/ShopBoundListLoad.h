#pragma once

#include "services/session/ZorvShopCheck.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "utils/PagedQuery.h"

#include <functional>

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
