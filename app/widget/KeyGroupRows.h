#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QList>
#include <QPointer>

#include <functional>
#include <memory>
#include <utility>

// Rows that are one choice for the keys, as a radio group is: one Tab stop among them, which is
// the row the keys are on while they are in the group and, once they have left it, the chosen row
// (the first when none is chosen); Up and Down, Home and End move the keys among the rows, Left
// and Right as Up and Down in the reading direction (mirrored right to left). Moving never
// chooses: choosing is left to the row's own Space and Return.
//
// Each row holds the group (a shared pointer) and calls it from its own events: `enter` from
// focusInEvent, `leave` from focusOutEvent, `moveByKey` first in keyPressEvent, and `chosenChanged`
// when which row is chosen may have changed.
class KeyGroupRows {
public:
    // What an arrow does at the first or last row: stay there, or go round to the other end.
    enum class Ends { Stay, Wrap };

    KeyGroupRows(const QList<QAbstractButton*>& rows, std::function<bool(const QAbstractButton*)> chosen, Ends ends)
        : m_chosen(std::move(chosen)), m_ends(ends)
    {
        for (QAbstractButton* row : rows)
            m_rows << row;
    }

    // The rows that can take the keys, in order.
    QList<QAbstractButton*> reachableRows() const
    {
        QList<QAbstractButton*> out;
        for (const QPointer<QAbstractButton>& row : m_rows)
            if (row && row->isEnabled() && !row->isHidden())
                out << row.data();
        return out;
    }

    bool contains(const QWidget* widget) const
    {
        for (const QPointer<QAbstractButton>& row : m_rows)
            if (widget && row == widget)
                return true;
        return false;
    }

    // Where Tab enters the group: the chosen row, else the first.
    QAbstractButton* entryRow() const
    {
        const QList<QAbstractButton*> rows = reachableRows();
        for (QAbstractButton* row : rows)
            if (m_chosen(row))
                return row;
        return rows.value(0);
    }

    // Lets Tab stop on `stop` alone of the group; the others still take a click's focus.
    void makeTabStop(const QAbstractButton* stop) const
    {
        for (const QPointer<QAbstractButton>& row : m_rows)
            if (row)
                row->setFocusPolicy(row == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }

    // The row the keys are on is the group's one stop while they are there: Tab and Shift+Tab
    // then pass over the other rows and leave the group.
    void enter(const QAbstractButton* row) const { makeTabStop(row); }

    // Once the keys have left the group (not when the window merely lost the focus for a while),
    // Tab enters it again at the chosen row.
    void leave(const QFocusEvent* event) const
    {
        const bool windowAway = event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
        if (!windowAway && !contains(QApplication::focusWidget()))
            makeTabStop(entryRow());
    }

    // The chosen row changed while the keys were elsewhere: Tab comes to the new one.
    void chosenChanged() const
    {
        if (!contains(QApplication::focusWidget()))
            makeTabStop(entryRow());
    }

    // The row an arrow, Home or End leads to from `from`; null when the key moves nothing here.
    QAbstractButton* rowForKey(const QAbstractButton* from, const QKeyEvent* event) const
    {
        if (event->modifiers() & ~Qt::KeypadModifier)
            return nullptr;
        const QList<QAbstractButton*> rows = reachableRows();
        const int at = int(rows.indexOf(const_cast<QAbstractButton*>(from)));
        if (at < 0)
            return nullptr;
        const bool rtl = from->layoutDirection() == Qt::RightToLeft;
        const int n = int(rows.size());
        int to = at;
        switch (event->key()) {
        case Qt::Key_Up: to = at - 1; break;
        case Qt::Key_Down: to = at + 1; break;
        case Qt::Key_Left: to = rtl ? at + 1 : at - 1; break;
        case Qt::Key_Right: to = rtl ? at - 1 : at + 1; break;
        case Qt::Key_Home: return rows.first();
        case Qt::Key_End: return rows.last();
        default: return nullptr;
        }
        if (m_ends == Ends::Wrap)
            return rows.at((to + n) % n);
        return rows.at(qBound(0, to, n - 1));
    }

    // Moves the keys as `event` asks from `from`; false, leaving the event alone, when it is no
    // key that moves them.
    bool moveByKey(QAbstractButton* from, QKeyEvent* event) const
    {
        QAbstractButton* to = rowForKey(from, event);
        if (!to)
            return false;
        if (to != from)
            to->setFocus(Qt::OtherFocusReason);
        event->accept();
        return true;
    }

private:
    QList<QPointer<QAbstractButton>> m_rows;
    std::function<bool(const QAbstractButton*)> m_chosen;
    Ends m_ends;
};

// Makes `rows` (buttons of one class that keeps the group in `member`) one choice for the keys,
// Tab entering at the entry row.
template <typename Row>
void joinKeyGroup(const QList<Row*>& rows, std::shared_ptr<KeyGroupRows> Row::*member,
                  std::function<bool(const QAbstractButton*)> chosen, KeyGroupRows::Ends ends)
{
    QList<QAbstractButton*> buttons;
    for (Row* row : rows)
        buttons << row;
    auto group = std::make_shared<KeyGroupRows>(buttons, std::move(chosen), ends);
    for (Row* row : rows)
        row->*member = group;
    group->makeTabStop(group->entryRow());
}
