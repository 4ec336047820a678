#include "toolkit/MenuButton.h"

#include "toolkit/AccessibleItems.h"
#include "toolkit/FocusRing.h"
#include "toolkit/SlimScrollBarStyle.h"

#include <QAccessible>
#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QProxyStyle>
#include <QToolButton>

#include <algorithm>

namespace toolkit {

namespace {

const char* const kMenuWatchName = "toolkitMenuButtonWatch";

bool menuOpenUnder(const QWidget* button)
{
    const QList<QMenu*> menus = button->findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
    return std::any_of(menus.begin(), menus.end(), [](const QMenu* menu) { return menu->isVisible(); });
}

// Where `menu` lies under `button`: below it, its edge on the button's far edge in the reading
// direction.
QPoint placeUnder(const QToolButton* button, const QMenu* menu)
{
    const bool rtl = button->layoutDirection() == Qt::RightToLeft;
    const QPoint below = button->mapToGlobal(QPoint(rtl ? 0 : button->width(), button->height()));
    return rtl ? below : below - QPoint(menu->sizeHint().width(), 0);
}

// Follows the button's menus as they open and close, and tells screen readers where the keys
// are: on the menu's highlighted item while it is open, on the button again once it is closed.
// It lives with the button, as a menu may be gone (deleted on close) before the button has the
// keyboard back.
class MenuButtonWatch : public QObject {
public:
    explicit MenuButtonWatch(QToolButton* button) : QObject(button), m_button(button)
    {
        setObjectName(QLatin1String(kMenuWatchName));
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The button moves when any widget it lies in moves or changes size (the window resized):
        // the open menu moves with it rather than staying where the button was.
        if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && m_openMenu && m_openMenu->isVisible()
            && m_followed.contains(qobject_cast<QWidget*>(watched)))
            m_openMenu->move(placeUnder(m_button, m_openMenu) + m_menuOffset);
        if (watched == m_button) {
            // The closed menu gives the keyboard back to the button without moving it, so nothing
            // tells a reader where it is again: the button does, once it has the focus back.
            if (event->type() == QEvent::FocusIn && m_closed && !menuOpenUnder(m_button)) {
                m_closed = false;
                QAccessibleEvent focus(m_button, QAccessible::Focus);
                QAccessible::updateAccessibility(&focus);
            }
            return false;
        }
        auto* menu = qobject_cast<QMenu*>(watched);
        if (!menu)
            return false;
        if (event->type() == QEvent::Show) {
            m_openMenu = menu;
            // Where it opened, as the platform placed it (mirrored, kept on the screen).
            m_menuOffset = menu->pos() - placeUnder(m_button, menu);
            followButton(true);
            reportExpandedChanged(m_button);
            const int highlighted = int(menu->actions().indexOf(menu->activeAction()));
            if (highlighted >= 0) {
                // The menu takes the keys, as it does itself on the first arrow.
                menu->setFocus(Qt::PopupFocusReason);
                QAccessibleEvent focus(menu, QAccessible::Focus);
                focus.setChild(highlighted);
                QAccessible::updateAccessibility(&focus);
            }
        } else if (event->type() == QEvent::Hide) {
            followButton(false);
            m_openMenu = nullptr;
            m_closed = true;
            reportExpandedChanged(m_button);
        }
        return false;
    }

private:
    // Watches the widgets the button lies in, up to its window, while a menu is open.
    void followButton(bool follow)
    {
        for (const QPointer<QWidget>& w : std::as_const(m_followed)) {
            if (w && w != m_button)
                w->removeEventFilter(this);
        }
        m_followed.clear();
        if (!follow)
            return;
        for (QWidget* w = m_button; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            if (w != m_button)
                w->installEventFilter(this);
            m_followed.append(w);
        }
    }

    QToolButton* m_button;
    QPointer<QMenu> m_openMenu;
    QPoint m_menuOffset;
    QList<QPointer<QWidget>> m_followed;
    bool m_closed = false;  // a menu closed; the button has not had the focus back yet
};

// The menu's items read as painted items: the highlighted one is the focused node while the menu
// has the keys, and the menu around it is not (Qt's own node reports both once an arrow moved
// the highlight, for the menu takes the focus then).
void readItemsOf(QMenu* menu)
{
    AccessibleItems items;
    items.role = QAccessible::PopupMenu;
    items.itemRole = QAccessible::MenuItem;
    // One item an action, so Qt's own reports of the highlighted action name the right item.
    items.count = [menu] { return int(menu->actions().size()); };
    items.name = [menu](int i) { return QString(menu->actions().at(i)->text()).remove(QLatin1Char('&')); };
    items.rect = [menu](int i) { return menu->actionGeometry(menu->actions().at(i)); };
    // As a choice made by hand: the menu closes, then the action runs.
    items.press = [menu](int i) {
        QAction* action = menu->actions().at(i);
        menu->close();
        action->trigger();
    };
    items.current = [menu] { return int(menu->actions().indexOf(menu->activeAction())); };
    items.enabled = [menu](int i) {
        const QAction* action = menu->actions().at(i);
        return action->isVisible() && action->isEnabled() && !action->isSeparator();
    };
    setAccessibleItems(menu, std::move(items));
}

}  // namespace

void readAsMenuButton(QToolButton* button)
{
    if (button->findChild<QObject*>(QLatin1String(kMenuWatchName), Qt::FindDirectChildrenOnly))
        return;
    new MenuButtonWatch(button);
    AccessibleRole role;
    role.role = QAccessible::ButtonMenu;
    role.expanded = [button]() -> std::optional<bool> { return menuOpenUnder(button); };
    setAccessibleRole(button, std::move(role));
}

namespace {

// Menus that scroll when they are longer than the screen is high, where the base style would
// spread them over columns.
class MenuButtonScrollingStyle : public QProxyStyle {
public:
    // Its own base, owned by it, drawn as every other menu of the application.
    MenuButtonScrollingStyle() : QProxyStyle(new SlimScrollBarStyle) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const override
    {
        if (hint == SH_Menu_Scrollable)
            return true;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

void prepareMenuOf(QToolButton* button, QMenu* menu)
{
    readAsMenuButton(button);
    menu->installEventFilter(button->findChild<QObject*>(QLatin1String(kMenuWatchName), Qt::FindDirectChildrenOnly));
    menu->setAccessibleName(button->accessibleName());
    readItemsOf(menu);
    if (FocusRing::keyboardInUse()) {
        const QList<QAction*> actions = menu->actions();
        const auto first = std::find_if(actions.begin(), actions.end(),
                                        [](const QAction* a) { return a->isVisible() && a->isEnabled() && !a->isSeparator(); });
        if (first != actions.end())
            menu->setActiveAction(*first);
    }
}

}  // namespace

void popUpOver(QToolButton* button, QMenu* menu)
{
    static MenuButtonScrollingStyle* scrolling = new MenuButtonScrollingStyle;
    menu->setStyle(scrolling);
    prepareMenuOf(button, menu);
    const bool rtl = button->layoutDirection() == Qt::RightToLeft;
    const QPoint corner = button->mapToGlobal(QPoint(rtl ? button->width() : 0, 0));
    menu->popup(rtl ? corner - QPoint(menu->sizeHint().width(), 0) : corner);
}

void popUpUnder(QToolButton* button, QMenu* menu)
{
    prepareMenuOf(button, menu);
    menu->popup(placeUnder(button, menu));
}

}  // namespace toolkit
