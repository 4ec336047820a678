#pragma once

#include "toolkit/Label.h"

#include <QColor>
#include <QWidget>

// The rows of the day-grouped order lists: a day header, and an order row with its title and
// amount on the first line, an optional line under it (a prepare code) and a last, smaller line
// (a time), each in its own colour; an optional icon leads the row. Both end with a thin rule.
class OrderDayHeader : public toolkit::Label {
    Q_OBJECT
public:
    explicit OrderDayHeader(QWidget* parent = nullptr);
    void setDay(const QString& text);
};

class OrderListRow : public QWidget {
    Q_OBJECT
public:
    struct Fields {
        QString title;
        QColor titleColor = Qt::black;
        QString amount;
        QString middle;  // empty: no middle line
        QColor middleColor = QColor(0xFFFE5E5E);
        QString bottom;
        // The order's state, drawn after the last line's text and a blank; read as a part of its own.
        QString bottomState;
        QColor bottomColor = QColor(0xFF7A7A7A);
    };

    // `iconAsset` names a leading picture ("images/order.png"); empty: none.
    explicit OrderListRow(const QString& iconAsset = QString(), QWidget* parent = nullptr);
    void setFields(const Fields& fields);

    QString titleText() const { return m_full.title; }
    QString amountText() const;
    QString middleText() const;
    QString bottomText() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void elideTitle();

    QLabel* m_title = nullptr;
    QLabel* m_amount = nullptr;
    QLabel* m_middle = nullptr;
    QLabel* m_bottom = nullptr;
    Fields m_full;
};
