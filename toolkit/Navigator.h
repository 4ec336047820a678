#pragma once

#include "toolkit/Future.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace toolkit {

enum class Transition { Default, None };

// Redirect middleware: runs before a named route opens and may name another route instead.
class RouteMiddleware {
public:
    virtual ~RouteMiddleware() = default;
    // Lower runs first.
    virtual int priority() const { return 0; }
    virtual std::optional<QString> redirect(const QString& route) = 0;
};

struct RouteEntry {
    QString name;
    std::function<void()> binding;   // registers the screen's controllers
    std::function<QWidget*()> page;  // builds the view
    Transition transition = Transition::Default;
    std::vector<std::shared_ptr<RouteMiddleware>> middlewares;
};

struct PopupOptions {
    // A tap outside the popup or Esc closes it.
    bool barrierDismissible = true;
    // Asked before a tap outside or the back action closes the popup; none: always allowed.
    std::function<bool()> mayDismiss;
    // Navigator::back() closes it; false for a prompt that must be answered (a forced update).
    bool closesOnBack = true;
    // Esc closes it like back even where a tap outside does not (when `mayDismiss` allows).
    bool escapeClosesAsBack = false;
    // Esc runs this in place of closing: the popup's own Cancel, for a dialog that only its Cancel
    // button closes (Cancel may refuse, as the button does while the dialog is busy).
    std::function<void()> onEscape;
    QColor barrierColor = QColor(0, 0, 0, 138);
    // Where the popup widget sits: centred (dialogs), along the leading edge (side menu) or along
    // the bottom edge across the width (choice sheets).
    enum class Placement { Center, Leading, Bottom } placement = Placement::Center;
    // The popup acts on the page it was opened over and goes when a request closes that page
    // (`closeRoute`); false for a prompt of the whole application (an update), which stays.
    bool goesWithPage = true;
};

// The part of a page that owns its back control (a title bar's back arrow). Esc runs the same
// action; a page that has no back control answers false.
class BackAction {
public:
    virtual ~BackAction() = default;
    virtual bool runBack() = 0;
};

// Named-route navigation over a stack of page widgets inside one host widget. Dialogs and the
// side menu are popups laid over the top page; they are closed by back() before any page, and
// the current route is always the top page's name.
//
// The keyboard stays where the user is. An open popup holds it: Tab and Backtab cycle through
// its controls, its default button has the focus when it opens and Return presses it (or the
// focused button), and no key, shortcut or focus change reaches what lies under it; when it
// closes, the focus goes back to the control that opened it (the page's first control when that
// one is gone). A page that comes up has the focus on its first control, a page uncovered again
// on the control the user left it from.
//
// Every navigation passes a guard: a route's own middlewares, or for a name the table lacks
// the unknown-route guard. A name that is still unknown after the guards opens nothing.
// Esc reaching the host (no control took it) closes the top dismissible popup, else runs the
// current page's back action.
class Navigator : public QObject {
    Q_OBJECT
public:
    static Navigator& instance();

    void setHost(QWidget* host);
    QWidget* host() const { return m_host; }
    void setRoutes(std::vector<RouteEntry> routes);
    const RouteEntry* route(const QString& name) const;
    // The guard run for a route name that the table lacks; it should name a route that exists.
    void setUnknownRouteGuard(std::shared_ptr<RouteMiddleware> guard) { m_unknownGuard = std::move(guard); }
    // Called on every change, the first route included, with the current page route's name.
    void setRoutingCallback(std::function<void(const QString&)> callback) { m_routing = std::move(callback); }

    // Push: the future resolves with the value the route is closed with.
    Future<QVariant> toNamed(const QString& name, const QVariant& arguments = {});
    // Replace the current route; nothing happens when the target is already current.
    Future<QVariant> offNamed(const QString& name, const QVariant& arguments = {});
    // Remove every route and open this one.
    Future<QVariant> offAllNamed(const QString& name, const QVariant& arguments = {});
    // Close the top popup, else the top page (a one-page stack stays as it is).
    void back(const QVariant& result = {});
    // Closes the page of route instance `routeInstance` with `result`, whatever lies over it: the
    // popups opened on it and the pages opened from it go with it. What a request that belongs to
    // a page does when it ends, so that it never closes a dialog opened meanwhile in its place.
    // False, and nothing changes, when that page has left the stack already (or is the first).
    bool closeRoute(int routeInstance, const QVariant& result = {});
    // The result the page of route instance `routeInstance` closes with when it is closed without
    // one of its own (the back arrow, Esc, back()): what the screen that opened it must hear
    // however the user leaves. False, and nothing changes, when that page is not in the stack.
    bool setLeaveResult(int routeInstance, const QVariant& result);
    // Pops pages until the named one is on top (popups first). False when it is not in the stack.
    bool backUntil(const QString& name);
    // What Esc does: closes the top popup when it is dismissible, else runs the page's back
    // action (its BackAction, or back() for a page without one). True when the key was used.
    bool escape();

    Future<QVariant> showPopup(QWidget* content, const PopupOptions& options = {});
    void closePopup(QWidget* content, const QVariant& result = {});
    bool isPopupOpen() const { return !m_popups.empty(); }
    // Whether `content` is the popup on top, the one that holds the keyboard.
    bool isTopPopup(const QWidget* content) const { return content && !m_popups.empty() && m_popups.back().content == content; }

    QString currentRoute() const;
    QVariant arguments() const;
    int currentInstance() const;
    QStringList stack() const;
    QWidget* currentPage() const;

    // The pages must be built anew from their builders (a language switch, a resize across
    // layouts); controllers stay. Only the page on screen is built now; a page beneath is built
    // when it is uncovered. While a dialog or menu is open, the page under it stays alive, hidden,
    // until the last one closes (their choices call into that page), and its new build is drawn
    // in its place meanwhile, taking over when they have closed. A menu window of its own (a
    // `QMenu`, a drop-down's list) holds the build until it hides.
    void rebuildAll();
    // How many page builds the rebuilds have run (for tests and benchmarks).
    int rebuildCount() const { return m_rebuildCount; }
    void resetForTests();

signals:
    void routeChanged(const QString& current);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct PageEntry {
        int id = 0;
        QString name;
        QVariant arguments;
        QPointer<QWidget> widget;
        Promise<QVariant> result;
        // What the page closes with when it is closed without a result.
        QVariant leaveResult;
        // Built for a language or layout that is no longer current.
        bool stale = false;
        // The control that had the focus when a route was opened over the page.
        QPointer<QWidget> leftFrom;
    };
    struct PopupEntry {
        QPointer<QWidget> barrier;
        QPointer<QWidget> content;
        PopupOptions options;
        Promise<QVariant> result;
        // The control that had the focus when the popup opened; it gets it back.
        QPointer<QWidget> opener;
        int page = 0;  // the route instance on top when it opened
    };

    // What a new route does to the routes under it.
    enum class Replacing { Nothing, Top, All };
    // Opens `name` after the guards, replacing what `replacing` says.
    Future<QVariant> open(const QString& name, const QVariant& arguments, Replacing replacing);
    // The route to open after the guards, or an empty text when the name stays unknown.
    QString resolveRedirects(const QString& name) const;
    Future<QVariant> refuse(const QString& name) const;
    PageEntry createPage(const QString& name, const QVariant& arguments);
    void showTop(bool animate, Transition transition);
    void removePage(PageEntry& entry, const QVariant& result);
    void rebuildPage(PageEntry& entry);
    // Builds the top page anew when it is stale and no popup is over it; true when it did.
    bool rebuildTopIfStale();
    void layoutChildren();
    void notify();
    // The focus moves to the top page's control the user left it from, else its first control.
    void focusTopPage(QWidget* leftFrom);
    // After a rebuild: the keyboard on a control of `page` that Tab reaches, else its first one.
    void settleFocusOn(QWidget* page);
    // The window is back (shown again, or given the keyboard again): focus a page parked on itself
    // or on a container while it could not reach its controls goes to a control.
    void settleParkedFocus();
    // The keyboard trap of the open popups: the application's events pass here while one is open.
    void holdKeyboard(bool hold);
    bool trapEvent(QObject* watched, QEvent* event);
    bool isUnderTopPopup(const QWidget* widget) const;
    void focusIntoTopPopup();
    // What lies under the top popup (the page, the popups under it) is drawn, dimmed, but not
    // there for a screen reader: out of the tree and not showing until it is uncovered.
    void coverForReaders();

    QPointer<QWidget> m_host;
    std::vector<RouteEntry> m_routes;
    std::shared_ptr<RouteMiddleware> m_unknownGuard;
    std::vector<PageEntry> m_pages;
    std::vector<PopupEntry> m_popups;
    std::function<void(const QString&)> m_routing;
    int m_nextId = 1;
    int m_rebuildCount = 0;
    bool m_holdingKeyboard = false;
};

}  // namespace toolkit
