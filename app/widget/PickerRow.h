#pragma once

#include <QAbstractButton>
#include <QFont>
#include <QList>

#include <memory>

class KeyGroupRows;

// One row of the shop and area pickers: a one-line name cut with an ellipsis and, on the chosen
// row, the check mark at the trailing end. The whole row is the tap target; Tab reaches it and
// Space or Return choose it. Its accessible name is the shown name; to a screen reader it is a
// radio button, checked on the marked row.
//
// Rows that are one choice (`groupForKeys`) are one stop for Tab, as a radio group is: Tab comes
// to the marked row (the first when none is marked) and the next Tab leaves the group; Up and
// Down, Home and End move the keys among the rows, Left and Right as Up and Down (mirrored in a
// right-to-left layout); Page Down and Page Up turn the list around them by a page and take the
// keys about a view further, to a row shown whole (at the end of the list to its last row, at the
// top to its first). Moving only moves the keys: choosing a row acts at once (it closes the
// picker), so only Space and Return choose.
class PickerRow : public QAbstractButton {
    Q_OBJECT
public:
    PickerRow(const QString& name, const QFont& font, const QColor& color, bool marked, int height, QWidget* parent = nullptr);
    bool isMarked() const { return m_marked; }
    // A second text at the trailing end (a country's calling code); it joins the accessible name.
    void setTrailingText(const QString& text);
    QString trailingText() const { return m_trailing; }
    // A thin line under the row.
    void setDivider(bool divider);
    // A chevron at the trailing end: the row opens a page of its own.
    void setChevron(bool chevron);
    QSize sizeHint() const override;

    // Makes `rows` one choice for the keys, as described above.
    static void groupForKeys(const QList<PickerRow*>& rows);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void describeToScreenReaders();
    // Turns the view around the group a page down (`direction` 1) or up (-1) and gives the row
    // the keys go to; null when this row is not among the group's.
    QAbstractButton* rowForPage(int direction) const;

    std::shared_ptr<KeyGroupRows> m_keys;
    QColor m_color;
    QString m_trailing;
    bool m_divider = false;
    bool m_chevron = false;
    bool m_marked;
    int m_height;
};
