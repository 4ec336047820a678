#pragma once

#include <QFontMetrics>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

// One painted row of a sales breakdown: mark, name, optional quantity line, amount.
struct BreakdownLine {
    QString name;
    QString quantity;  // shown as "x " + quantity when not empty
    QString amount;
    QString spokenName {};  // the name uncut, when the shown one is cut; empty: the shown one
};

// The rows of a breakdown section or page, painted in one widget so that a thousand rows cost
// one widget. With an activation handler a click or Enter on a row calls it with the row's
// index; Up and Down move between rows, Home and End to the first and the last, Page Up and Page
// Down by what the page around shows; the row the keys reach is scrolled into sight, and the
// list's heading with it where there is room.
class BreakdownList : public QWidget {
    Q_OBJECT
public:
    explicit BreakdownList(QWidget* parent = nullptr);

    void setLines(std::vector<BreakdownLine> lines);
    const std::vector<BreakdownLine>& lines() const { return m_lines; }
    void setOnActivate(std::function<void(int)> onActivate);
    // The title over the rows, brought into sight with them when the list takes the keys.
    void setHeading(QWidget* heading) { m_heading = heading; }

    int rowHeight() const;
    // What a screen reader says for a row: its name, quantity and amount.
    QString accessibleRowName(int index) const;
    QRect rowRect(int index) const;
    QSize sizeHint() const override;
    // The width of the amount column for the rows' font: the widest amount fits.
    double amountColumnWidth(const QFontMetrics& fm) const;

    static inline const QColor markColor = QColor::fromRgba(0xFF9C27B0);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void takeKeysOnlyWithRows();
    void moveCursor(int row);
    // Rows a Page Up or Page Down moves: what the view around shows, less one to keep the place.
    int rowsPerPage() const;
    // What shows while the list has the keys, in a view `room` high: the whole list under its
    // heading where it fits, else the keys' row under the heading, else that row alone.
    QRect focusSight(int room) const;
    std::vector<BreakdownLine> m_lines;
    std::function<void(int)> m_onActivate;
    int m_cursor = 0;
    QPointer<QWidget> m_heading;
};
