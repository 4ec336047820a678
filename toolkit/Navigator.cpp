#include "toolkit/Navigator.h"

#include "toolkit/AccessibleItems.h"
#include "toolkit/FocusChain.h"
#include "toolkit/FocusRing.h"
#include "toolkit/FocusTools.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/PageState.h"
#include "toolkit/Registry.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

namespace toolkit {

namespace {

// The dimmed layer under a popup; a click on it (outside the popup) may close the popup.
class PopupBarrier : public QWidget {
public:
    PopupBarrier(QWidget* parent, QColor color, std::function<void()> onOutsideClick)
        : QWidget(parent), m_color(color), m_onOutsideClick(std::move(onOutsideClick))
    {
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_color);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        e->accept();
        // A press on a part of the popup that takes no press (a headline, the card's margin)
        // comes up here too: only one on the dimmed layer itself is a tap outside.
        for (QObject* child : children()) {
            const auto* content = qobject_cast<QWidget*>(child);
            if (content && content->isVisible() && content->geometry().contains(e->position().toPoint()))
                return;
        }
        if (m_onOutsideClick)
            m_onOutsideClick();
    }

private:
    QColor m_color;
    std::function<void()> m_onOutsideClick;
};

constexpr int kMaxRedirects = 8;

// A menu or a drop-down's list opened from a page inside `host`: a window of its own rather than
// one of the navigator's popups, whose choice calls into that page all the same. None when no
// such window is open.
QWidget* menuWindowOver(const QWidget* host)
{
    QWidget* popup = QApplication::activePopupWidget();
    for (QWidget* w = popup ? popup->parentWidget() : nullptr; w && host; w = w->parentWidget()) {
        if (w == host)
            return popup;
    }
    return nullptr;
}

// The control inside `root` that has the keyboard focus (or would have it, in a window that is
// not active); none when the focus is elsewhere or on `root` itself.
QWidget* focusedIn(QWidget* root)
{
    if (!root)
        return nullptr;
    QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : root->window()->focusWidget();
    return focused && focused != root && root->isAncestorOf(focused) ? focused : nullptr;
}

// Whether the focus may go back to `widget` inside `root`.
bool canRefocus(const QWidget* widget, const QWidget* root)
{
    return widget && root && root->isAncestorOf(widget) && widget->isVisibleTo(root) && widget->isEnabled()
        && widget->focusPolicy() != Qt::NoFocus;
}

bool isTabKey(const QKeyEvent* key, bool* forward)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier))) {
        *forward = false;
        return true;
    }
    if (key->key() == Qt::Key_Tab) {
        *forward = true;
        return true;
    }
    return false;
}

// The widget a shortcut or action belongs to: the first widget among its owners.
QWidget* owningWidget(QObject* object)
{
    for (QObject* o = object; o; o = o->parent()) {
        if (o->isWidgetType())
            return static_cast<QWidget*>(o);
    }
    return nullptr;
}

// The menu window the stale top page waits for (the navigator is one for the whole run).
QPointer<QWidget> awaitedMenuWindow;

// The state of the page that a rebuilt page replaced (scroll, focus, typed text), riding on the
// new page until it is shown.
class PendingPageState : public QObject {
public:
    static constexpr const char* name = "toolkitPendingPageState";
    PendingPageState(QWidget* page, std::shared_ptr<PageState> state) : QObject(page), state(std::move(state))
    {
        setObjectName(QLatin1String(name));
    }
    static std::shared_ptr<PageState> take(QWidget* page)
    {
        auto* pending = page ? dynamic_cast<PendingPageState*>(
                                   page->findChild<QObject*>(QLatin1String(name), Qt::FindDirectChildrenOnly))
                             : nullptr;
        if (!pending)
            return nullptr;
        std::shared_ptr<PageState> state = std::move(pending->state);
        delete pending;
        return state;
    }
    std::shared_ptr<PageState> state;
};

// A page built for the current language and window while a popup lies over the page on screen,
// riding on that page. The popup's choices call into the page it was opened on, so that one stays
// until the last popup has closed; this build is drawn in its place meanwhile (under the dimmed
// layer) and then takes over from it.
class PageStandIn : public QObject {
public:
    static constexpr const char* name = "toolkitPageStandIn";
    PageStandIn(QWidget* page, QWidget* build) : QObject(page), build(build) { setObjectName(QLatin1String(name)); }
    // A build no page takes over goes with its record.
    ~PageStandIn() override
    {
        if (build) {
            build->hide();
            build->deleteLater();
        }
    }
    static PageStandIn* of(const QWidget* page)
    {
        return page ? dynamic_cast<PageStandIn*>(page->findChild<QObject*>(QLatin1String(name), Qt::FindDirectChildrenOnly))
                    : nullptr;
    }
    static QWidget* buildOf(const QWidget* page)
    {
        PageStandIn* standIn = of(page);
        return standIn ? standIn->build.data() : nullptr;
    }
    // The build, off its page's record (none when the page has none).
    static QWidget* take(QWidget* page)
    {
        PageStandIn* standIn = of(page);
        if (!standIn)
            return nullptr;
        QWidget* taken = standIn->build;
        standIn->build = nullptr;
        delete standIn;
        return taken;
    }
    QPointer<QWidget> build;
};

}  // namespace

Navigator& Navigator::instance()
{
    static Navigator* navigator = new Navigator;
    return *navigator;
}

void Navigator::setHost(QWidget* host)
{
    if (m_host) {
        m_host->removeEventFilter(this);
        m_host->window()->removeEventFilter(this);
    }
    m_host = host;
    if (m_host) {
        m_host->installEventFilter(this);
        if (m_host->window() != m_host)
            m_host->window()->installEventFilter(this);
    }
}

void Navigator::setRoutes(std::vector<RouteEntry> routes)
{
    m_routes = std::move(routes);
}

const RouteEntry* Navigator::route(const QString& name) const
{
    for (const RouteEntry& r : m_routes) {
        if (r.name == name)
            return &r;
    }
    return nullptr;
}

QString Navigator::resolveRedirects(const QString& name) const
{
    QString target = name;
    for (int hop = 0; hop < kMaxRedirects; ++hop) {
        const RouteEntry* r = route(target);
        std::vector<std::shared_ptr<RouteMiddleware>> middlewares;
        if (r)
            middlewares = r->middlewares;
        else if (m_unknownGuard)
            middlewares.push_back(m_unknownGuard);
        std::stable_sort(middlewares.begin(), middlewares.end(),
                         [](const auto& a, const auto& b) { return a->priority() < b->priority(); });
        std::optional<QString> next;
        for (const auto& m : middlewares) {
            next = m->redirect(target);
            if (next)
                break;
        }
        if (!next || *next == target)
            break;
        target = *next;
    }
    // A name the table lacks never becomes an empty page.
    return route(target) ? target : QString();
}

Future<QVariant> Navigator::refuse(const QString& name) const
{
    qWarning("Navigator: no route \"%s\"; nothing opened", qPrintable(name));
    return Future<QVariant>::ready(QVariant());
}

Navigator::PageEntry Navigator::createPage(const QString& name, const QVariant& arguments)
{
    PageEntry entry;
    entry.id = m_nextId++;
    entry.name = name;
    entry.arguments = arguments;
    const RouteEntry* r = route(name);
    Registry& registry = Registry::instance();
    const int previousOwner = registry.currentOwner();
    registry.setCurrentOwner(entry.id);
    // The page must know its own arguments while the binding and the view are built.
    m_pages.push_back(entry);
    if (r && r->binding)
        r->binding();
    QWidget* widget = (r && r->page) ? r->page() : new QWidget;
    m_pages.pop_back();
    registry.setCurrentOwner(previousOwner);
    widget->setParent(m_host);
    widget->setObjectName(name);
    entry.widget = widget;
    return entry;
}

Future<QVariant> Navigator::toNamed(const QString& name, const QVariant& arguments)
{
    return open(name, arguments, Replacing::Nothing);
}

Future<QVariant> Navigator::offNamed(const QString& name, const QVariant& arguments)
{
    return open(name, arguments, Replacing::Top);
}

Future<QVariant> Navigator::offAllNamed(const QString& name, const QVariant& arguments)
{
    return open(name, arguments, Replacing::All);
}

Future<QVariant> Navigator::open(const QString& name, const QVariant& arguments, Replacing replacing)
{
    if (replacing == Replacing::Top && !m_pages.empty() && m_pages.back().name == name)
        return Future<QVariant>::ready(QVariant());
    const QString target = resolveRedirects(name);
    if (target.isEmpty())
        return refuse(name);
    PageEntry entry = createPage(target, arguments);
    Future<QVariant> f = entry.result.future();
    std::vector<PageEntry> leaving;
    if (replacing == Replacing::Nothing) {
        if (!m_pages.empty())
            m_pages.back().leftFrom = focusedIn(m_pages.back().widget);
    } else {
        while (!m_popups.empty())
            closePopup(m_popups.back().content, {});
        if (replacing == Replacing::All) {
            leaving = std::move(m_pages);
            m_pages.clear();
        } else if (!m_pages.empty()) {
            leaving.push_back(m_pages.back());
            m_pages.pop_back();
        }
    }
    m_pages.push_back(entry);
    for (auto it = leaving.rbegin(); it != leaving.rend(); ++it)
        removePage(*it, {});
    const RouteEntry* r = route(target);
    showTop(true, r ? r->transition : Transition::Default);
    notify();
    return f;
}

void Navigator::back(const QVariant& result)
{
    if (!m_popups.empty()) {
        const PopupEntry& top = m_popups.back();
        if (top.options.closesOnBack && (!top.options.mayDismiss || top.options.mayDismiss()))
            closePopup(top.content, result);
        return;
    }
    if (m_pages.size() <= 1)
        return;
    PageEntry top = m_pages.back();
    m_pages.pop_back();
    if (m_pages.back().stale)
        rebuildPage(m_pages.back());
    showTop(false, Transition::None);
    removePage(top, result);
    notify();
}

bool Navigator::closeRoute(int routeInstance, const QVariant& result)
{
    const auto it = std::find_if(m_pages.begin(), m_pages.end(), [&](const PageEntry& e) { return e.id == routeInstance; });
    if (routeInstance == 0 || it == m_pages.end() || it == m_pages.begin())
        return false;
    const std::size_t index = std::size_t(it - m_pages.begin());
    const auto leaving = [this, index](int page) {
        for (std::size_t i = index; i < m_pages.size(); ++i)
            if (m_pages[i].id == page)
                return true;
        return false;
    };
    for (std::size_t i = m_popups.size(); i-- > 0;) {
        if (i < m_popups.size() && m_popups[i].options.goesWithPage && leaving(m_popups[i].page))
            closePopup(m_popups[i].content, {});
    }
    std::vector<PageEntry> gone(m_pages.begin() + std::ptrdiff_t(index), m_pages.end());
    m_pages.erase(m_pages.begin() + std::ptrdiff_t(index), m_pages.end());
    if (m_pages.back().stale && m_popups.empty())
        rebuildPage(m_pages.back());
    showTop(false, Transition::None);
    // A prompt that stays lies over the page now on top.
    for (PopupEntry& popup : m_popups) {
        popup.page = m_pages.back().id;
        if (popup.barrier)
            popup.barrier->raise();
    }
    for (std::size_t i = gone.size(); i-- > 0;)
        removePage(gone[i], i == 0 ? result : QVariant());
    notify();
    return true;
}

bool Navigator::backUntil(const QString& name)
{
    auto it = std::find_if(m_pages.begin(), m_pages.end(), [&](const PageEntry& e) { return e.name == name; });
    if (it == m_pages.end())
        return false;
    while (!m_popups.empty())
        closePopup(m_popups.back().content, {});
    bool changed = false;
    while (m_pages.back().name != name) {
        PageEntry top = m_pages.back();
        m_pages.pop_back();
        removePage(top, {});
        changed = true;
    }
    if (changed) {
        if (m_pages.back().stale)
            rebuildPage(m_pages.back());
        showTop(false, Transition::None);
        notify();
    }
    return true;
}

bool Navigator::escape()
{
    if (!m_popups.empty()) {
        const PopupEntry& top = m_popups.back();
        if (top.options.onEscape) {
            const std::function<void()> cancel = top.options.onEscape;  // it may close the popup
            cancel();
            return true;
        }
        if ((top.options.barrierDismissible || top.options.escapeClosesAsBack) && top.options.closesOnBack
            && (!top.options.mayDismiss || top.options.mayDismiss()))
            closePopup(top.content, {});
        return true;  // a popup that must be answered keeps the key from the page below
    }
    QWidget* page = currentPage();
    if (!page)
        return false;
    if (auto* action = dynamic_cast<BackAction*>(page))
        return action->runBack();
    for (QWidget* child : page->findChildren<QWidget*>()) {
        auto* action = dynamic_cast<BackAction*>(child);
        if (action && child->isVisibleTo(page))
            return action->runBack();
    }
    if (m_pages.size() <= 1)
        return false;
    back();
    return true;
}

void Navigator::removePage(PageEntry& entry, const QVariant& result)
{
    delete PageStandIn::of(entry.widget);
    if (entry.widget) {
        entry.widget->hide();
        entry.widget->deleteLater();
    }
    Registry::instance().releaseRoute(entry.id);
    entry.result.resolve(result.isNull() ? entry.leaveResult : result);
}

bool Navigator::setLeaveResult(int routeInstance, const QVariant& result)
{
    const auto it = std::find_if(m_pages.begin(), m_pages.end(), [&](const PageEntry& e) { return e.id == routeInstance; });
    if (routeInstance == 0 || it == m_pages.end())
        return false;
    it->leaveResult = result;
    return true;
}

void Navigator::showTop(bool animate, Transition transition)
{
    if (!m_host || m_pages.empty())
        return;
    QWidget* top = m_pages.back().widget;
    const QRect full = m_host->rect();
    for (std::size_t i = 0; i + 1 < m_pages.size(); ++i) {
        // A page now under another one is built when it is uncovered, not drawn in the meantime.
        delete PageStandIn::of(m_pages[i].widget);
        if (m_pages[i].widget && m_pages[i].widget != top)
            m_pages[i].widget->hide();
    }
    if (!top)
        return;
    top->setGeometry(full);
    top->show();
    top->raise();
    if (animate && transition == Transition::Default && m_host->isVisible() && full.width() > 0) {
        auto* anim = new QPropertyAnimation(top, "pos", top);
        anim->setDuration(250);
        anim->setStartValue(QPoint(full.width() / 3, 0));
        anim->setEndValue(QPoint(0, 0));
        anim->setEasingCurve(QEasingCurve::OutCubic);
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    }
    coverForReaders();
    // A page built anew (a resize across layouts, a language switch) takes the focus straight
    // to where the user was on the page it replaces, so nothing else is announced on the way.
    bool focusPlaced = false;
    if (std::shared_ptr<PageState> state = PendingPageState::take(top)) {
        focusPlaced = state->restoreTo(top, /*withFocus=*/m_popups.empty());  // a dialog over the page keeps the focus
        // In a layout of another shape the like of the focused control may be the page or a
        // container that names nothing: the keyboard then goes to the page's first control.
        if (focusPlaced)
            settleFocusOn(top);
        // Parts whose content is laid out a moment later (wrapped texts, late rows) get their
        // place again then.
        QTimer::singleShot(0, top, [this, state, focusPlaced, page = QPointer<QWidget>(top)] {
            if (!page)
                return;
            state->restoreScrollsTo(page);
            if (focusPlaced && page == currentPage() && m_popups.empty())
                settleFocusOn(page);
        });
    }
    if (m_popups.empty() && !focusPlaced) {
        // Back on a page: the control the user left it from; on a new page: the control it asked
        // to have the focus, else its first one.
        QWidget* preferred = m_pages.back().leftFrom;
        if (!preferred && top->focusWidget() != top)
            preferred = top->focusWidget();
        focusTopPage(preferred);
    }
    emit routeChanged(currentRoute());
}

Future<QVariant> Navigator::showPopup(QWidget* content, const PopupOptions& options)
{
    PopupEntry entry;
    entry.options = options;
    entry.content = content;
    entry.opener = focusedIn(m_host);
    entry.page = currentInstance();
    QPointer<QWidget> guard(content);
    auto* barrier = new PopupBarrier(m_host, options.barrierColor,
                                     [this, guard, dismissible = options.barrierDismissible, may = options.mayDismiss] {
        if (dismissible && guard && (!may || may()))
            closePopup(guard, {});
    });
    barrier->setObjectName(QStringLiteral("popupBarrier"));
    content->setParent(barrier);
    entry.barrier = barrier;
    Future<QVariant> f = entry.result.future();
    m_popups.push_back(entry);
    layoutChildren();
    barrier->show();
    barrier->raise();
    content->show();
    holdKeyboard(true);
    coverForReaders();
    QWidget* first = openingFocus(content);
    (first ? first : content)->setFocus(Qt::OtherFocusReason);
    notify();
    return f;
}

void Navigator::closePopup(QWidget* content, const QVariant& result)
{
    auto it = std::find_if(m_popups.begin(), m_popups.end(), [&](const PopupEntry& e) { return e.content == content; });
    if (it == m_popups.end())
        return;
    const bool wasTop = it + 1 == m_popups.end();
    PopupEntry entry = *it;
    m_popups.erase(it);
    if (m_popups.empty())
        holdKeyboard(false);
    // The page built for the current language and window under the popups takes over from the
    // one they were opened on, which goes once their answers have reached it.
    std::shared_ptr<PageState> leftOn;
    if (m_popups.empty() && !m_pages.empty()) {
        PageEntry& top = m_pages.back();
        if (QWidget* build = PageStandIn::take(top.widget)) {
            leftOn = std::make_shared<PageState>(PageState::of(top.widget));  // on the control the popup came from
            QPointer<QWidget> opened = top.widget;
            QTimer::singleShot(0, this, [opened] {
                if (opened)
                    opened->deleteLater();
            });
            top.widget = build;
            top.stale = false;
        }
    }
    coverForReaders();
    if (wasTop) {
        // The keyboard goes back to where the popup was opened from, before the popup hides:
        // hiding would pass it on as Tab does, and a field reached so would select its text.
        if (!m_popups.empty()) {
            QWidget* under = m_popups.back().content;
            QWidget* target = canRefocus(entry.opener, under) ? entry.opener.data() : openingFocus(under);
            if (target)
                target->setFocus(Qt::OtherFocusReason);
        } else if (leftOn) {
            // The like of that control on the page that took over.
            if (leftOn->restoreTo(currentPage()))
                settleFocusOn(currentPage());
            else
                focusTopPage(nullptr);
        } else {
            focusTopPage(entry.opener);
        }
    }
    if (entry.barrier) {
        entry.barrier->hide();
        entry.barrier->deleteLater();
    }
    entry.result.resolve(result);
    notify();
    // A page left as it was while a popup was over it is built for the current language and
    // layout once the last popup is gone, after the popup's own answer has reached it.
    if (m_popups.empty() && !m_pages.empty() && m_pages.back().stale)
        QTimer::singleShot(0, this, [this] { rebuildTopIfStale(); });
}

QString Navigator::currentRoute() const
{
    return m_pages.empty() ? QString() : m_pages.back().name;
}

QVariant Navigator::arguments() const
{
    return m_pages.empty() ? QVariant() : m_pages.back().arguments;
}

int Navigator::currentInstance() const
{
    return m_pages.empty() ? 0 : m_pages.back().id;
}

QStringList Navigator::stack() const
{
    QStringList names;
    for (const auto& p : m_pages)
        names << p.name;
    return names;
}

QWidget* Navigator::currentPage() const
{
    return m_pages.empty() ? nullptr : m_pages.back().widget.data();
}

void Navigator::rebuildAll()
{
    for (PageEntry& entry : m_pages)
        entry.stale = true;
    if (!rebuildTopIfStale()) {
        // Under a dialog or menu the page stays the one they were opened on, and a build for the
        // current language and window is drawn in its place: what is seen under the dimmed layer
        // is laid out for the window it is in.
        const RouteEntry* r = m_pages.empty() ? nullptr : route(m_pages.back().name);
        if (!m_popups.empty() && m_host && r && r->page && m_pages.back().widget) {
            PageEntry& top = m_pages.back();
            auto state = std::make_shared<PageState>(PageState::of(top.widget));
            Registry& registry = Registry::instance();
            const int previousOwner = registry.currentOwner();
            registry.setCurrentOwner(top.id);
            QWidget* build = r->page();
            registry.setCurrentOwner(previousOwner);
            ++m_rebuildCount;
            build->setParent(m_host);
            build->setObjectName(top.name);
            setCoveredForReaders(build, true);
            build->setGeometry(m_host->rect());
            delete PageStandIn::of(top.widget);  // built for a window or language already gone
            new PageStandIn(top.widget, build);
            build->show();
            top.widget->hide();
            state->restoreTo(build, /*withFocus=*/false);  // the popup keeps the keyboard
            QTimer::singleShot(0, build, [state, page = QPointer<QWidget>(build)] {
                if (page)
                    state->restoreScrollsTo(page);
            });
        }
        // The dialogs and menus open over the pages stay over them.
        for (PopupEntry& popup : m_popups) {
            if (popup.barrier)
                popup.barrier->raise();
        }
    }
}

void Navigator::rebuildPage(PageEntry& entry)
{
    entry.stale = false;
    delete PageStandIn::of(entry.widget);
    const RouteEntry* r = route(entry.name);
    if (!r || !r->page)
        return;
    Registry& registry = Registry::instance();
    const int previousOwner = registry.currentOwner();
    // A page rebuilt before it was shown again passes on the state it was given.
    std::shared_ptr<PageState> state = PendingPageState::take(entry.widget);
    if (!state)
        state = std::make_shared<PageState>(PageState::of(entry.widget));
    registry.setCurrentOwner(entry.id);
    QWidget* fresh = r->page();
    registry.setCurrentOwner(previousOwner);
    new PendingPageState(fresh, std::move(state));
    fresh->setParent(m_host);
    fresh->setObjectName(entry.name);
    if (entry.widget) {
        entry.widget->hide();
        entry.widget->deleteLater();
    }
    entry.widget = fresh;
    fresh->hide();
    ++m_rebuildCount;
}

bool Navigator::rebuildTopIfStale()
{
    if (m_pages.empty() || !m_popups.empty() || !m_pages.back().stale)
        return false;
    // A menu or drop-down list open over the page holds its rebuild like a popup does; the
    // page is built once the window has closed (its hide, or its deletion while it shows).
    if (QWidget* menu = menuWindowOver(m_host)) {
        if (awaitedMenuWindow != menu) {
            if (awaitedMenuWindow)
                awaitedMenuWindow->removeEventFilter(this);
            awaitedMenuWindow = menu;
            menu->installEventFilter(this);
            connect(menu, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, [this] { rebuildTopIfStale(); }); });
        }
        return false;
    }
    rebuildPage(m_pages.back());
    showTop(false, Transition::None);
    return true;
}

void Navigator::resetForTests()
{
    while (!m_popups.empty())
        closePopup(m_popups.back().content, {});
    auto old = std::move(m_pages);
    m_pages.clear();
    for (auto it = old.rbegin(); it != old.rend(); ++it)
        removePage(*it, {});
}

void Navigator::layoutChildren()
{
    if (!m_host)
        return;
    const QRect full = m_host->rect();
    for (auto& p : m_pages) {
        if (p.widget)
            p.widget->setGeometry(full);
        if (QWidget* build = PageStandIn::buildOf(p.widget))
            build->setGeometry(full);
    }
    for (auto& p : m_popups) {
        if (!p.barrier || !p.content)
            continue;
        p.barrier->setGeometry(full);
        // The popup's natural size within its own limits (a card of fixed width keeps that
        // width), then within the window; centred on the size it really gets.
        QSize size = p.content->sizeHint()
                         .expandedTo(p.content->minimumSizeHint())
                         .expandedTo(p.content->minimumSize())
                         .boundedTo(p.content->maximumSize())
                         .boundedTo(full.size());
        if (p.content->hasHeightForWidth())
            size.setHeight(std::min(full.height(), std::max(size.height(), p.content->heightForWidth(size.width()))));
        if (p.options.placement == PopupOptions::Placement::Leading) {
            size.setHeight(full.height());
            const bool rtl = m_host->layoutDirection() == Qt::RightToLeft;
            p.content->setGeometry(rtl ? full.width() - size.width() : 0, 0, size.width(), size.height());
        } else if (p.options.placement == PopupOptions::Placement::Bottom) {
            p.content->setGeometry(0, full.height() - size.height(), full.width(), size.height());
        } else {
            p.content->setGeometry(QRect(QPoint((full.width() - size.width()) / 2, (full.height() - size.height()) / 2), size));
        }
    }
}

bool Navigator::eventFilter(QObject* watched, QEvent* event)
{
    if (m_holdingKeyboard && trapEvent(watched, event))
        return true;
    if (watched == m_host && event->type() == QEvent::Resize)
        layoutChildren();
    // A host that lays its window out anew may hide it or take the keyboard from it meanwhile; a
    // page built then could not give the focus to a control.
    if (m_host && ((watched == m_host && event->type() == QEvent::Show)
                   || (watched == m_host->window() && event->type() == QEvent::WindowActivate)))
        settleParkedFocus();
    if (watched == awaitedMenuWindow && event->type() == QEvent::Hide) {
        watched->removeEventFilter(this);
        awaitedMenuWindow = nullptr;
        // Later, so the menu's choice reaches the page it was made on first.
        QTimer::singleShot(0, this, [this] { rebuildTopIfStale(); });
    }
    // Esc that no control inside took (it reached the host or its window unhandled).
    if (event->type() == QEvent::KeyPress && m_host && (watched == m_host || watched == m_host->window())) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            escape();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void Navigator::focusTopPage(QWidget* preferred)
{
    QWidget* page = currentPage();
    if (!page)
        return;
    if (canRefocus(preferred, page)) {
        preferred->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (QWidget* first = firstTabStop(page)) {
        first->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A page whose controls come a moment later (built from a first answer): keys still reach
    // the page for now, and its first control takes the focus once it is there.
    page->setFocus(Qt::OtherFocusReason);
    QTimer::singleShot(0, page, [this, guard = QPointer<QWidget>(page)] {
        if (!guard || guard != currentPage() || !m_popups.empty() || focusedIn(guard) != nullptr)
            return;
        if (QWidget* first = firstTabStop(guard))
            first->setFocus(Qt::OtherFocusReason);
    });
}

void Navigator::settleFocusOn(QWidget* page)
{
    QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : page->window()->focusWidget();
    if (focused && focused != page && page->isAncestorOf(focused) && takesTabFocus(focused, page))
        return;
    if (focused && focused != page && !page->isAncestorOf(focused))
        return;  // the keyboard is elsewhere (another window, the loading layer)
    if (QWidget* first = firstTabStop(page))
        first->setFocus(Qt::OtherFocusReason);
}

void Navigator::settleParkedFocus()
{
    QWidget* page = currentPage();
    if (!page || !m_popups.empty() || !page->isVisible())
        return;
    QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : page->window()->focusWidget();
    // Only focus left on the page's own widgets: a control the user is on stays, and focus
    // elsewhere (the loading layer, nothing yet) is not the page's to move.
    if (focused && (focused == page || page->isAncestorOf(focused)))
        settleFocusOn(page);
}

void Navigator::coverForReaders()
{
    // Pages under the top one are hidden anyway; marking them too keeps one that comes back on
    // top while a popup is still open covered.
    for (PageEntry& page : m_pages) {
        if (page.widget)
            setCoveredForReaders(page.widget, !m_popups.empty());
        if (QWidget* build = PageStandIn::buildOf(page.widget))
            setCoveredForReaders(build, !m_popups.empty());
    }
    for (std::size_t i = 0; i < m_popups.size(); ++i) {
        if (m_popups[i].barrier)
            setCoveredForReaders(m_popups[i].barrier, i + 1 < m_popups.size());
    }
}

void Navigator::holdKeyboard(bool hold)
{
    if (hold == m_holdingKeyboard)
        return;
    m_holdingKeyboard = hold;
    if (hold)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool Navigator::isUnderTopPopup(const QWidget* widget) const
{
    if (m_popups.empty() || !widget)
        return false;
    const QWidget* barrier = m_popups.back().barrier;
    return barrier && (widget == barrier || barrier->isAncestorOf(widget));
}

void Navigator::focusIntoTopPopup()
{
    QMetaObject::invokeMethod(this, [this] {
        if (m_popups.empty() || !m_popups.back().content)
            return;
        QWidget* content = m_popups.back().content;
        if (QWidget* focused = focusedIn(m_host); focused && isUnderTopPopup(focused))
            return;
        if (QWidget* focused = QApplication::focusWidget(); focused && !(m_host && m_host->isAncestorOf(focused)))
            return;  // the loading layer or another window has it
        QWidget* target = openingFocus(content);
        (target ? target : content)->setFocus(Qt::OtherFocusReason);
    }, Qt::QueuedConnection);
}

bool Navigator::trapEvent(QObject* watched, QEvent* event)
{
    if (m_popups.empty() || !m_host || !m_popups.back().content)
        return false;
    QWidget* content = m_popups.back().content;
    const QEvent::Type type = event->type();
    if (type == QEvent::Shortcut) {
        // A shortcut of a control under the popup.
        QWidget* owner = owningWidget(watched);
        return owner && owner != m_host && m_host->isAncestorOf(owner) && !isUnderTopPopup(owner);
    }
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const bool inHost = widget != m_host && m_host->isAncestorOf(widget);  // the host itself is no control
    const bool below = inHost && !isUnderTopPopup(widget);
    switch (type) {
    case QEvent::ShortcutOverride:
        if (!below)
            return false;
        event->accept();  // no shortcut fires; the key press that follows is dropped
        return true;
    case QEvent::KeyRelease:
        return below;
    case QEvent::FocusIn:
        if (below)
            focusIntoTopPopup();
        return false;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // The keys this filter takes never reach the focus mark's own watch.
        FocusRing::noteKeyPress(key);
        bool forward = true;
        if (below) {
            // Esc still answers the popup (closes it where it may be dismissed); any other key
            // is the popup's to have, so the keyboard goes back into it.
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier)
                escape();
            focusIntoTopPopup();
            return true;
        }
        if (isTabKey(key, &forward)) {
            // Tab from a control of the popup, or from nowhere (the page host or its window).
            if (inHost && widget != QApplication::focusWidget())
                return false;
            if (!inHost && widget != m_host && widget != m_host->window())
                return false;
            const QList<QWidget*> stops = tabStops(content);
            if (stops.isEmpty())
                return true;
            const int n = int(stops.size());
            const int i = int(stops.indexOf(QApplication::focusWidget()));
            const int next = forward ? (i < 0 ? 0 : (i + 1) % n) : (i < 0 ? n - 1 : (i - 1 + n) % n);
            stops[next]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            for (QWidget* p = stops[next]->parentWidget(); p && p != content->parentWidget(); p = p->parentWidget()) {
                if (auto* scroll = qobject_cast<QScrollArea*>(p)) {
                    scrollIntoView(scroll, stops[next]);
                    break;
                }
            }
            return true;
        }
        const LoadingOverlay* overlay = LoadingOverlay::instance();
        // Under the loading indicator nothing is pressed; a toast leaves Return as it is.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && widget == content
            && !(overlay && overlay->isShowingLoading())) {
            // Return that the focused control left unused: the focused button, else the default.
            QWidget* focused = QApplication::focusWidget();
            QAbstractButton* button = nullptr;
            if (content->isAncestorOf(focused) && (qobject_cast<QPushButton*>(focused) || qobject_cast<QToolButton*>(focused)))
                button = static_cast<QAbstractButton*>(focused);
            else
                button = qobject_cast<QAbstractButton*>(defaultButton(content));
            if (button && button->isEnabled()) {
                button->click();
                return true;
            }
        }
        return false;
    }
    default:
        return false;
    }
}

void Navigator::notify()
{
    if (m_routing)
        m_routing(currentRoute());
}

}  // namespace toolkit
