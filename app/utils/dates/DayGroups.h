#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <vector>

// Rows of a list grouped by day, as the order lists show them: a header per day, the rows of the
// day under it, days in the order they first appeared, rows in arrival order.
//
// A day that comes again on a later page (or later in one page) joins its section wherever it is;
// a row whose key was already added is dropped (an empty key is never de-duplicated). The list
// view reads the flat form, one entry per header or row, and rebinds from `changedFrom()`: rows
// before it are as they were.
template <class Row>
class DayGroups {
public:
    struct Group {
        QString day;
        std::vector<Row> rows;
    };
    enum class Kind { Header = 0, Line = 1 };
    struct Entry {
        Kind kind;
        int group;
        int row;  // -1 for a header
    };

    void clear()
    {
        m_groups.clear();
        m_index.clear();
        m_keys.clear();
        m_flat.clear();
        m_changedFrom = 0;
    }

    // The position of `day`'s group, or -1 while it has none.
    int indexOf(const QString& day) const { return m_index.value(day, -1); }

    // Opens `day`'s group with its header and no rows, unless it has one already.
    void addHeader(const QString& day)
    {
        if (m_index.contains(day))
            return;
        const int g = int(m_groups.size());
        m_index.insert(day, g);
        m_groups.push_back({day, {}});
        m_flat.push_back({Kind::Header, g, -1});
    }

    // Adds a row under `day`; false when its key was seen before and it was dropped.
    bool add(const QString& day, Row row, const QString& key = QString())
    {
        if (!key.isEmpty()) {
            if (m_keys.contains(key))
                return false;
            m_keys.insert(key);
        }
        auto it = m_index.find(day);
        if (it == m_index.end()) {
            it = m_index.insert(day, int(m_groups.size()));
            m_groups.push_back({day, {}});
            m_flat.push_back({Kind::Header, *it, -1});
        }
        const int g = *it;
        Group& group = m_groups[g];
        group.rows.push_back(std::move(row));
        if (g == int(m_groups.size()) - 1) {
            m_flat.push_back({Kind::Line, g, int(group.rows.size()) - 1});
        } else {
            // An earlier day grew: the entries after it move down.
            const int at = flatEnd(g);
            m_flat.insert(m_flat.begin() + at, Entry {Kind::Line, g, int(group.rows.size()) - 1});
            m_changedFrom = std::min(m_changedFrom, at);
        }
        return true;
    }

    const std::vector<Group>& groups() const { return m_groups; }
    bool empty() const { return m_groups.empty(); }
    int size() const { return int(m_flat.size()); }
    const Entry& entry(int flatIndex) const { return m_flat[flatIndex]; }
    const Group& groupOf(int flatIndex) const { return m_groups[m_flat[flatIndex].group]; }
    const Row& rowAt(int flatIndex) const
    {
        const Entry& e = m_flat[flatIndex];
        return m_groups[e.group].rows[e.row];
    }

    // The first flat index that changed since the last call other than by appending at the end
    // (size() when only appended), and starts counting afresh.
    int takeChangedFrom()
    {
        const int from = std::min(m_changedFrom, size());
        m_changedFrom = 1 << 30;
        return from;
    }

private:
    // The flat index just after the last entry of group g.
    int flatEnd(int g) const
    {
        int i = 0;
        while (i < int(m_flat.size()) && m_flat[i].group <= g)
            ++i;
        return i;
    }

    std::vector<Group> m_groups;
    QHash<QString, int> m_index;
    QSet<QString> m_keys;
    std::vector<Entry> m_flat;
    int m_changedFrom = 0;
};
