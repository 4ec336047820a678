#pragma once

#include <QObject>

#include <functional>

class QAbstractScrollArea;

// Asks for the next page whenever the wrapped list is scrolled to within `threshold` pixels of
// its end. A list that fits without scrolling never asks.
class InventoryListScrollLoad : public QObject {
    Q_OBJECT
public:
    InventoryListScrollLoad(QAbstractScrollArea* listView, std::function<void()> onLoadMore, int threshold = 200);

private:
    std::function<void()> m_onLoadMore;
    int m_threshold;
};
