/*
 * Walks Qt's circular focus chain once round from a root and keeps what takesTabFocus() accepts,
 * the check openingFocus() also puts its preferred candidates through.
 */
#include "toolkit/FocusChain.h"

#include <QPushButton>

namespace toolkit {

bool takesTabFocus(const QWidget* widget, const QWidget* root)
{
    if (!widget || !root || (widget != root && !root->isAncestorOf(widget)))
        return false;
    // The mask also accepts StrongFocus and WheelFocus, which contain the Tab bit. isVisibleTo()
    // disregards whether root itself is shown, so that is asked separately.
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget->focusProxy() && widget->isEnabled()
        && widget->isVisibleTo(root) && root->isVisible();
}

QList<QWidget*> tabStops(QWidget* root)
{
    QList<QWidget*> stops;
    if (!root)
        return stops;
    if (takesTabFocus(root, root))
        stops << root;
    // The chain runs through the whole window; the part's own widgets are those it holds.
    for (QWidget* w = root->nextInFocusChain(); w && w != root; w = w->nextInFocusChain()) {
        if (takesTabFocus(w, root) && !stops.contains(w))
            stops << w;
    }
    return stops;
}

QWidget* firstTabStop(QWidget* root)
{
    const QList<QWidget*> stops = tabStops(root);
    return stops.isEmpty() ? nullptr : stops.first();
}

QWidget* defaultButton(QWidget* root)
{
    if (!root)
        return nullptr;
    for (QPushButton* button : root->findChildren<QPushButton*>()) {
        // Can pass even while root is hidden, so openingFocus() tests the button again.
        if (button->isDefault() && button->isEnabled() && button->isVisibleTo(root))
            return button;
    }
    return nullptr;
}

QWidget* openingFocus(QWidget* root)
{
    if (QWidget* button = defaultButton(root); button && takesTabFocus(button, root))
        return button;
    // A root that is its own focus widget is skipped here, yet tabStops() lists it first if it
    // takes Tab.
    if (QWidget* asked = root ? root->focusWidget() : nullptr; asked && asked != root && takesTabFocus(asked, root))
        return asked;
    return firstTabStop(root);
}

}  // namespace toolkit
