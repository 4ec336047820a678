#pragma once

#include "utils/requests/ZorvQueryGuard.h"

#include <optional>

// The paging state of a list that asks the service for pages of `pageSize` rows.
//
// A fresh query (first load, refresh, a filter or shop change) starts at page 1 under a new
// generation of the query guard, which cancels the request in flight; a further page keeps the
// generation, so a fresh query drops it too. The list asks for a further page only while
// pageNum × pageSize is below the last total. A further page that fails gives its page number
// back, so the next load-more asks for the same page again.
//
//     PagedQuery::Ticket t = paging.fresh();            // or: if (auto t = paging.next()) ...
//     post(body(t.page, t.size), paging.cancelToken()).then(this, [this, t](const Json& a) {
//         if (!paging.isCurrent(t)) return;             // superseded
//         ok ? paging.succeeded(t, total) : paging.failed(t);
//     });
class PagedQuery {
public:
    struct Ticket {
        int generation = 0;
        int page = 1;    // sent as pageNum
        int size = 20;   // sent as pageSize
        bool first = true;  // a first-page load (fresh or reload): it owns the body's state
    };

    explicit PagedQuery(int pageSize = 20) : m_pageSize(pageSize) {}

    int pageNum() const { return m_pageNum; }
    int pageSize() const { return m_pageSize; }
    long long total() const { return m_total; }
    bool hasMore() const { return (long long)m_pageNum * m_pageSize < m_total; }

    // Page 1 under a new generation.
    Ticket fresh()
    {
        m_pageNum = 1;
        return {m_guard.begin(), 1, m_pageSize, true};
    }
    // Every page loaded so far in one request (page 1, pageNum × pageSize rows) under a new
    // generation; afterwards load-more goes on after the last page loaded.
    Ticket reloadAll()
    {
        m_reloadPages = m_pageNum;
        return {m_guard.begin(), 1, m_pageNum * m_pageSize, true};
    }
    // The page after the last, in the same generation; none when the total is reached.
    std::optional<Ticket> next()
    {
        if (!hasMore())
            return std::nullopt;
        ++m_pageNum;
        return Ticket {m_guard.generation, m_pageNum, m_pageSize, false};
    }

    bool isCurrent(const Ticket& t) const { return m_guard.isCurrent(t.generation); }
    const std::optional<CancelToken>& cancelToken() const { return m_guard.cancelToken; }
    ZorvQueryGuard& guard() { return m_guard; }

    void succeeded(const Ticket& t, long long total)
    {
        if (!isCurrent(t))
            return;
        m_total = total;
        if (t.first && t.size != m_pageSize)
            m_pageNum = m_reloadPages;
    }
    void failed(const Ticket& t)
    {
        if (isCurrent(t) && !t.first && m_pageNum == t.page)
            m_pageNum = t.page - 1;
    }

private:
    ZorvQueryGuard m_guard;
    int m_pageSize;
    int m_pageNum = 1;
    int m_reloadPages = 1;
    long long m_total = 0;
};
