/*
 * Looks at each mouse press in the application and, when one lands in the page, takes the focus
 * from a line edit unless the press hit a line edit.
 */
#include "widget/forms/AuthTextFieldFocus.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>

void AuthTextFieldFocus::install(QWidget* page)
{
    auto* watcher = new AuthTextFieldFocus(page);
    watcher->m_page = page;
    // Filters on the application, since a press goes to the child under the pointer, not to the
    // page.
    qApp->installEventFilter(watcher);
}

void AuthTextFieldFocus::unfocusOnTapOutside(QMouseEvent*, QWidget* target)
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !qobject_cast<QLineEdit*>(focused))
        return;
    if (target && (target == focused || qobject_cast<QLineEdit*>(target)))
        return;
    focused->clearFocus();
}

bool AuthTextFieldFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
        return false;
    auto* target = static_cast<QWidget*>(watched);
    if (m_page && (target == m_page || m_page->isAncestorOf(target)))
        unfocusOnTapOutside(static_cast<QMouseEvent*>(event), target);
    // The press is not consumed, so what lies under it still reacts.
    return false;
}
