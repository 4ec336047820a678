/*
 * Finds the first refused field under a page and, if there is one, reveals it and blocks the save.
 */
#include "utils/input/RefusedEntry.h"

#include "toolkit/TextField.h"
#include "toolkit/Translations.h"
#include "utils/feedback/WindowToast.h"

#include <QScrollArea>

namespace RefusedEntry {

bool holdsSave(QWidget* page)
{
    toolkit::TextField* field = toolkit::TextField::firstTypingRefusedIn(page);
    if (!field)
        return false;
    // Scroll areas can be nested, so the walk covers every ancestor, not just the nearest area.
    for (QWidget* w = field->parentWidget(); w; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(w))
            area->ensureWidgetVisible(field);
    }
    field->setFocus(Qt::OtherFocusReason);
    WindowToast::show(tr_(QStringLiteral("标红的输入框里的内容不是数字或已被截短，请先更正")));
    return true;
}

}  // namespace RefusedEntry
