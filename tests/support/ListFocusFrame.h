#pragma once

// The keyboard's mark in a list: the frame the list lays over its current row.

#include "toolkit/ListContainer.h"
#include "toolkit/ListContainerMetrics.h"

#include <QWidget>

namespace testsupport {

// The frame `list` draws around the row the keys are on; null when it has none.
inline QWidget* focusFrameOf(const toolkit::ListContainer* list)
{
    QWidget* frame = nullptr;
    for (QWidget* w : list->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (dynamic_cast<toolkit::listcontainer::FocusFrame*>(w))
            frame = w;
    return frame;
}

}  // namespace testsupport
