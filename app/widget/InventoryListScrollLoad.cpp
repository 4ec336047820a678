/*
 * Listens to a list's vertical scroll bar and calls back near its end; as the list's child it is
 * deleted with the list.
 */
#include "widget/InventoryListScrollLoad.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

InventoryListScrollLoad::InventoryListScrollLoad(QAbstractScrollArea* listView, std::function<void()> onLoadMore, int threshold)
    : QObject(listView), m_onLoadMore(std::move(onLoadMore)), m_threshold(threshold)
{
    QScrollBar* bar = listView->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        // With a maximum of 1000 and a threshold of 200, each change to a value of 800 or more
        // calls again.
        if (bar->maximum() > 0 && value >= bar->maximum() - m_threshold && m_onLoadMore)
            m_onLoadMore();
    });
}
