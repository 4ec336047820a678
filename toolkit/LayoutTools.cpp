/*
 * Takes items from the front until none is left, going into nested layouts, and frees each layout
 * item itself.
 */
#include "toolkit/LayoutTools.h"

#include <QLayout>
#include <QWidget>

namespace toolkit {

void clearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        } else if (QLayout* inner = item->layout()) {
            clearLayout(inner);
        }
        delete item;
    }
}

}  // namespace toolkit
