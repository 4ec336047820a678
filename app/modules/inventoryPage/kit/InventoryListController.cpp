/*
 * Loads a list of stock documents, groups the rows for display and reloads them after a search, a
 * shop or status choice, or a return from another screen. Some kinds load everything at once and
 * then search and filter the loaded rows here; the others load page by page and send search text
 * and status with the request. Each load takes a ticket from `m_paging`, and an answer counts only
 * while its ticket is current, so a late one cannot overwrite a newer list. Answers pass through
 * `readRows` into `m_groups` and `m_rowCount`, and `listVersion` is raised last, once both agree.
 */
#include "modules/inventoryPage/kit/InventoryListController.h"

#include "http/HttpsClient.h"
#include "services/session/HomeController.h"
#include "toolkit/Debouncer.h"
#include "toolkit/Registry.h"
#include "utils/dates/DateLabels.h"
#include "utils/requests/InventoryListHttp.h"
#include "utils/requests/ZorvRequestResult.h"

#include <QPointer>

#include <algorithm>
#include <stdexcept>

InventoryListController::InventoryListController(const InventoryDocKind& kind, QObject* parent)
    : toolkit::Controller(parent), kind(kind)
{
    // May find nothing, so each use of `homeController` is behind a null check.
    homeController = toolkit::Registry::instance().tryFind<HomeController>();
}

void InventoryListController::onInit()
{
    // Copied before `getList()`, which puts shop and user into the request body.
    if (homeController) {
        userDetail = homeController->userDetail;
        shop = homeController->saleShop;
    }
    getList();
    if (loadsAtOnce()) {
        // The loaded rows are searched here at every change: nothing to wait for.
        connect(&searchController, &toolkit::TextEditingController::changed, this, [this] { regroup(true); });
    } else {
        // Here each search is a request, so it waits until typing has paused for `searchDelayMs`.
        m_searchDebounce = toolkit::Debouncer::onChanges(&searchController, searchDelayMs, [this] { getList(); }, this);
    }
}

// Drops a search still waiting for its delay, so that it starts no request for a closed list.
// There is no debouncer when the list loads at once.
void InventoryListController::onClose()
{
    if (m_searchDebounce)
        m_searchDebounce->cancel();
}

bool InventoryListController::isCurrent(const PagedQuery::Ticket& ticket) const
{
    return !isClosed() && m_paging.isCurrent(ticket);
}

// The body for one page. `status` is left unset for "all", so `listBody` can tell no choice from a
// chosen status.
Json InventoryListController::listRequestBody(const PagedQuery::Ticket& ticket) const
{
    InventoryListQuery query {ticket.page, ticket.size, searchController.text().trimmed(), shop, userDetail};
    if (statusChoice() != InventoryStatusChoice::all)
        query.status = statusChoice();
    return kind.listBody(query);
}

// Posts the kind's list requests one after another and joins their rows into a single answer of
// the same shape, so `takeWholeList` need not know how many there were. Search text and status are
// not sent; `regroup` applies them afterwards.
Future<Json> InventoryListController::requestWholeList(const PagedQuery::Ticket&) const
{
    // Both bodies are made now: the second request must ask for the shop the first one did.
    std::vector<PostOptions> posts;
    // At least one body is made even if `listRequests` is 0, as `posts[0]` is read below.
    for (int part = 0; part < std::max(1, kind.listRequests); ++part) {
        InventoryListQuery query {1, kind.wholeListSize, QString(), shop, userDetail, part};
        PostOptions options;
        options.data = kind.listBody(query);
        options.cancelToken = m_paging.cancelToken();
        posts.push_back(std::move(options));
    }
    const QString address = HttpsClient::address(QString::fromLatin1(kind.listPath));
    Future<Json> answer = HttpsClient::post(address, posts[0]);
    for (size_t part = 1; part < posts.size(); ++part) {
        // A later request runs only after the earlier ones succeeded; its rows follow theirs.
        const bool listRequired = kind.listRequired;
        answer = answer.then(nullptr, [address, options = posts[part], listRequired](const Json& earlier) -> Future<Json> {
            // A failed answer is passed down the chain unchanged: if the first of three requests
            // fails, the other two are not sent and the caller sees the first failure.
            if (earlier.is_null() || !ZorvRequestResult::isOk(earlier))
                return Future<Json>::ready(earlier);
            return HttpsClient::post(address, options).then(nullptr, [earlier, listRequired](const Json& later) -> Json {
                if (later.is_null() || !ZorvRequestResult::isOk(later))
                    return later;
                // Finds the row array in an answer, or null when it cannot be read. A missing or
                // null list counts as empty unless the kind requires one. `none` is static because
                // its address outlives the call.
                const auto listOf = [listRequired](const Json& a) -> const Json* {
                    const auto data = a.find("data");
                    if (data == a.end() || !data->is_object())
                        return nullptr;
                    const auto list = data->find("list");
                    static const Json none = Json::array();
                    if (list == data->end() || list->is_null())
                        return listRequired ? nullptr : &none;
                    return list->is_array() ? &*list : nullptr;
                };
                const Json* first = listOf(earlier);
                const Json* second = listOf(later);
                Json merged = earlier;
                if (!first || !second) {
                    merged["data"] = "unreadable";  // fails the load like any unreadable answer
                    return merged;
                }
                Json list = *first;
                for (const Json& element : *second)
                    list.push_back(element);
                // `data` is replaced as a whole, so just the joined list is left in it; the fields
                // beside `data` are those of the first answer. Lists of 3 and 2 rows give 5, and a
                // third request adds to those 5.
                merged["data"] = Json {{"list", std::move(list)}};
                return merged;
            });
        });
    }
    return answer;
}

// Starts the list over from its first page, or as a whole. State left by a page load or refresh in
// flight is reset here, because their answers are no longer current once the fresh ticket is
// taken.
Future<Done> InventoryListController::getList()
{
    const PagedQuery::Ticket ticket = m_paging.fresh();
    hasMore = !loadsAtOnce();
    isLoadingMore = false;
    m_nextInFlight.reset();
    m_refreshingLoaded = false;
    // A paged list is emptied at once. A whole list keeps its old rows on screen until
    // `takeWholeList` replaces them.
    if (!loadsAtOnce()) {
        m_loaded.clear();
        m_groups.clear();
        m_rowCount = 0;
        listVersion = listVersion() + 1;
    }
    QPointer<InventoryListController> self(this);
    std::function<Future<Json>()> request;
    if (loadsAtOnce()) {
        request = [self, ticket] { return self ? self->requestWholeList(ticket) : Future<Json>::ready(Json()); };
    } else {
        // Body and cancel token are fixed now, whenever `request` runs; the whole-list request
        // above builds its bodies when it runs.
        PostOptions options;
        options.data = listRequestBody(ticket);
        options.cancelToken = m_paging.cancelToken();
        const QString address = HttpsClient::address(QString::fromLatin1(kind.listPath));
        request = [address, options] { return HttpsClient::post(address, options); };
    }
    std::function<void()> reload;
    // `reload` stays empty for kinds without automatic retry.
    if (kind.autoRetry) {
        reload = [self] {
            if (self && !self->isClosed())
                self->getList();
        };
    }
    // The currency check goes through `self` first, so it gives false instead of touching a
    // controller that has been destroyed.
    return runInventoryListPost(
        reload, QString::fromLatin1(kind.route), isLoading, loadFailed,
        [this, ticket](const Json& answer) {
            if (loadsAtOnce())
                takeWholeList(answer);
            else
                takePage(ticket, answer);
        },
        request, [self, ticket] { return self && self->isCurrent(ticket); }, kind.retryUnreadable);
}

Future<Done> InventoryListController::loadMore()
{
    // A first load, another further page or a refresh of the loaded pages would each move the page
    // count under this request, so it waits for a later scroll.
    if (isLoading() || isLoadingMore() || !hasMore() || m_refreshingLoaded)
        return Future<Done>::ready(Done {});
    const std::optional<PagedQuery::Ticket> ticket = m_paging.next();
    if (!ticket)
        return Future<Done>::ready(Done {});
    isLoadingMore = true;
    // Remembered so that `refreshLoadedPages` can hand this page back if it starts before the
    // answer comes.
    m_nextInFlight = ticket;
    PostOptions options;
    options.data = listRequestBody(*ticket);
    options.cancelToken = m_paging.cancelToken();
    const PagedQuery::Ticket t = *ticket;
    return runFurtherPage(
        this, HttpsClient::post(HttpsClient::address(QString::fromLatin1(kind.listPath)), options),
        [this, t] { return isCurrent(t); }, [this, t](const Json& value) { takePage(t, value); },
        [this, t](bool ok) {
            if (!ok)
                m_paging.failed(t);  // the next scroll asks for the same page again
            isLoadingMore = false;
            m_nextInFlight.reset();
        });
}

// `shop` is set before `getList()`, which reads it for the body; the home controller is told as
// well, so the choice holds beyond this list.
void InventoryListController::applyShop(const Json& chosen)
{
    shop = chosen;
    if (homeController)
        homeController->setAreaIdAndShopId(chosen);
    getList();
}

void InventoryListController::takePage(const PagedQuery::Ticket& ticket, const Json& answer)
{
    // Read first: if the answer is unreadable this throws before paging or rows have changed.
    std::vector<InventoryListRow> page = readRows(answer);
    // No total comes with the page: a full page means another may follow (a reload of every
    // loaded page asks pages × 50 rows at once and is full at that size).
    const long long loaded = (long long)(ticket.page - 1) * pageSize + (long long)page.size();
    // The total is made up to say whether more may follow. With pages of 50, a full page 3 gives 2
    // × 50 + 50 = 150 loaded and a total of 151; with 20 rows it is 120 of 120, the end. When the
    // last page happens to be full, one more request brings an empty page and ends the list.
    m_paging.succeeded(ticket, page.size() >= size_t(ticket.size) ? loaded + 1 : loaded);
    hasMore = m_paging.hasMore();
    // A later page may hold rows that belong among earlier ones, so all loaded rows are sorted and
    // grouped again.
    if (kind.order == InventoryDocKind::Order::NewestFirst) {
        if (ticket.first)
            m_loaded.clear();
        m_loaded.insert(m_loaded.end(), page.begin(), page.end());
        regroupLoadedPages();
        return;
    }
    // Days stay where their first document arrived; a day met again joins its first group.
    for (InventoryListRow& row : page)
        m_groups.add(groupKeyOf(row), std::move(row));
    m_rowCount += int(page.size());
    listVersion = listVersion() + 1;
}

// Turns an answer into rows or throws; it changes no state, so callers can use it to test an
// answer. A missing or null list is an empty page unless the kind requires a list.
std::vector<InventoryListRow> InventoryListController::readRows(const Json& answer) const
{
    const Json& data = answer.at("data");
    if (!data.is_object())
        throw std::runtime_error("list answer without data");
    std::vector<InventoryListRow> rows;
    const auto list = data.find("list");
    if (kind.listRequired && (list == data.end() || list->is_null()))
        throw std::runtime_error("list answer without a list");
    if (list != data.end() && !list->is_null()) {
        if (!list->is_array())
            throw std::runtime_error("list is not a list");
        rows.reserve(list->size());
        for (const Json& element : *list)
            rows.push_back(kind.readRow(element));  // a row of the wrong shape fails the whole page
    }
    return rows;
}

void InventoryListController::takeWholeList(const Json& answer)
{
    std::vector<InventoryListRow> rows = readRows(answer);
    // Copied before the sort below, because `regroup` needs the arrival order to place the days
    // for some statuses.
    if (!kind.arrivalDayStatuses.empty())
        m_arrived = rows;
    if (kind.order == InventoryDocKind::Order::NewestFirst)
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.time > b.time; });
    m_loaded = std::move(rows);
    regroup(kind.searchAfterLoad);
}

// Rebuilds the groups from the rows already loaded, without a request. `withSearch` false ignores
// the search text, so that a status choice takes effect while text is still in the field.
void InventoryListController::regroup(bool withSearch)
{
    const QString text = searchController.text();
    const bool searching = withSearch && !text.isEmpty();
    const int status = statusChoice();
    m_groups.clear();
    m_rowCount = 0;
    // A search covers every status; without one the status menu decides.
    const auto keep = [&](const InventoryListRow& row) {
        // A row without a status shows under "all" but under no single status.
        return searching ? row.code.contains(text, Qt::CaseSensitive)
                         : status == InventoryStatusChoice::all || (row.status && *row.status == status);
    };
    const std::vector<int>& arrival = kind.arrivalDayStatuses;
    // If rows arrive as Monday, Wednesday, Monday, the groups are Monday then Wednesday, even
    // though Wednesday is newer; the rows inside each follow `m_loaded`.
    if (!searching && std::find(arrival.begin(), arrival.end(), status) != arrival.end()) {
        // The days as the answers first name them; within a day the loaded (newest first) order.
        QStringList days;
        for (const InventoryListRow& row : m_arrived) {
            const QString day = DateLabels::dayLabelWithWeekday(row.time);
            // Testing `keep` here leaves out days whose rows are all filtered away, so no day in
            // the list ends up empty.
            if (keep(row) && !days.contains(day))
                days.push_back(day);
        }
        for (const QString& day : days) {
            for (const InventoryListRow& row : m_loaded) {
                if (keep(row) && DateLabels::dayLabelWithWeekday(row.time) == day) {
                    m_groups.add(day, row);
                    ++m_rowCount;
                }
            }
        }
        listVersion = listVersion() + 1;
        return;
    }
    for (const InventoryListRow& row : m_loaded) {
        if (!keep(row))
            continue;
        m_groups.add(groupKeyOf(row), row);
        ++m_rowCount;
    }
    listVersion = listVersion() + 1;
}

QString InventoryListController::dayOf(const InventoryListRow& row)
{
    return row.hasTime ? DateLabels::dayLabelWithWeekday(row.time) : QStringLiteral("—");
}

// The key decides which rows share a group, and it is not always what the header shows. For kinds
// grouping by time value, two documents of one day with times 1000 and 2000 get the keys "1000"
// and "2000", hence two groups.
QString InventoryListController::groupKeyOf(const InventoryListRow& row) const
{
    if (kind.groupsByTimeValue && row.hasTime)
        return QString::number(row.time);
    return dayOf(row);
}

// The label is worked out from the first row because the group's key may be a bare time value. A
// group without rows has just its key to show.
QString InventoryListController::headerOf(int flatEntry) const
{
    const auto& group = m_groups.groupOf(flatEntry);
    return group.rows.empty() ? group.day : dayOf(group.rows.front());
}

void InventoryListController::regroupLoadedPages()
{
    // Newest first; rows of one time keep their arrival order; rows without a time come last.
    std::stable_sort(m_loaded.begin(), m_loaded.end(), [](const InventoryListRow& a, const InventoryListRow& b) {
        // Times 5, none, 9 become 9, 5, none. Two rows without a time compare as equal both ways,
        // which the sort requires and which keeps them in arrival order.
        if (a.hasTime != b.hasTime)
            return a.hasTime;
        return a.hasTime && a.time > b.time;
    });
    m_groups.clear();
    for (const InventoryListRow& row : m_loaded)
        m_groups.add(groupKeyOf(row), row);
    m_rowCount = int(m_loaded.size());
    listVersion = listVersion() + 1;
}

// Asks again for all pages loaded so far in one request and swaps the rows when it succeeds, so
// the list does not go blank as it does in `getList()`. It does nothing during a first load or for
// a list loaded at once. The future resolves on success, failure and a dropped answer alike, so a
// waiter is not left hanging.
Future<Done> InventoryListController::refreshLoadedPages()
{
    if (isLoading() || loadsAtOnce())
        return Future<Done>::ready(Done {});
    if (isLoadingMore() && m_nextInFlight)
        m_paging.failed(*m_nextInFlight);  // the page in flight does not count; its answer is dropped below
    m_nextInFlight.reset();
    isLoadingMore = false;
    const PagedQuery::Ticket ticket = m_paging.reloadAll();
    // Holds back `loadMore` until this answer is in.
    m_refreshingLoaded = true;
    PostOptions options;
    options.data = listRequestBody(ticket);
    options.cancelToken = m_paging.cancelToken();
    Promise<Done> done;
    Future<Json> answer = HttpsClient::post(HttpsClient::address(QString::fromLatin1(kind.listPath)), options);
    answer.then(this, [this, ticket, done](const Json& value) {
        // An outdated answer leaves `m_refreshingLoaded` alone too, since the flag may by now
        // belong to a newer refresh.
        if (isCurrent(ticket)) {
            // A failure keeps the rows as they were and says nothing: the list was already shown.
            if (ZorvRequestResult::isOk(value)) {
                try {
                    readRows(value);  // an unreadable answer changes nothing
                    // `takePage` appends to the groups in this order, so the old ones must go
                    // first or each document would show twice. They are cleared after the trial
                    // read, as a throw later would leave the list empty.
                    if (kind.order != InventoryDocKind::Order::NewestFirst) {
                        m_groups.clear();
                        m_rowCount = 0;
                    }
                    takePage(ticket, value);
                } catch (...) {
                }
            }
            m_refreshingLoaded = false;
        }
        done.resolve(Done {});
    });
    answer.onError(this, [this, ticket, done](std::exception_ptr) {
        if (isCurrent(ticket))
            m_refreshingLoaded = false;
        done.resolve(Done {});
    });
    return done.future();
}

// A paged list has the service filter, so it loads anew. A whole list shows the choice at once
// from the loaded rows, then reloads if the kind wants fresh ones.
void InventoryListController::chooseStatus(int value)
{
    statusChoice = value;
    if (!loadsAtOnce()) {
        getList();
        return;
    }
    regroup(false);
    if (kind.statusChoiceReloads)
        getList();
}

void InventoryListController::openSearch()
{
    isSearching = true;
}

void InventoryListController::closeSearch()
{
    // Clearing the text sets off the listener from `onInit`, which brings the unsearched rows
    // back; no reload is needed here.
    searchController.clear();
    isSearching = false;
}

// The pause runs from the end of the first load, not from its start. Both steps are tied to
// `this`, so a destroyed controller does not load again.
void InventoryListController::reloadTwice(int pauseMs)
{
    getList()
        .then(this, [this, pauseMs](const Done&) { return toolkit::delayed(this, pauseMs); })
        .then(this, [this](const Done&) { getList(); });
}

void InventoryListController::afterEditor(const QVariant& result)
{
    // An editor left without saving, or one that has already reloaded the list, gives no result,
    // and nothing is loaded.
    if (result.isNull() || !result.isValid())
        return;
    if (kind.afterEditor == InventoryDocKind::AfterEditor::ReloadTwice)
        reloadTwice(kind.editorSecondReloadMs);
    else if (kind.afterEditor == InventoryDocKind::AfterEditor::Reload)
        getList();
}

// Unlike `afterEditor` this takes no result, so the kind's reload runs however the detail screen
// was left. `ReloadLoaded` keeps the rows in view while it asks.
void InventoryListController::afterDetail()
{
    if (kind.afterDetail == InventoryDocKind::AfterEditor::ReloadTwice)
        reloadTwice(kind.detailSecondReloadMs);
    else if (kind.afterDetail == InventoryDocKind::AfterEditor::Reload)
        getList();
    else if (kind.afterDetail == InventoryDocKind::AfterEditor::ReloadLoaded)
        refreshLoadedPages();
}
