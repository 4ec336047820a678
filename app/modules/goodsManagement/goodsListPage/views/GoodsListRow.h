#pragma once

#include "model/goodsMModel/GoodsListItemModel.h"

#include <QWidget>

class NetworkImage;
class QLabel;

// One goods row: the colour square or the goods picture, the name with the stock line under it
// (not for goods with several SKUs), and at the end the price or the SKU icon with its count.
class GoodsListRow : public QWidget {
    Q_OBJECT
public:
    explicit GoodsListRow(QWidget* parent = nullptr);

    void bind(const GoodsListItemModel& item);

    // The texts a row shows for a goods item (tests and screen readers read them too).
    static QString stockLine(const GoodsListItemModel& item);
    static bool showsPrice(const GoodsListItemModel& item);
    static QColor colorOf(const GoodsListItemModel& item);
    // What a screen reader says for the row: everything it shows in words, in the order shown
    // (the name, the stock line, then the price or how many SKUs the badge counts).
    static QString spokenText(const GoodsListItemModel& item);

private:
    QWidget* m_swatch = nullptr;
    NetworkImage* m_picture = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_stock = nullptr;
    QLabel* m_price = nullptr;
    QWidget* m_skuIcon = nullptr;
    QLabel* m_badge = nullptr;
};
