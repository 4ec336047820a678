#pragma once

#include <QAbstractButton>
#include <QFont>

// One row of the shop and area pickers: a one-line name cut with an ellipsis and, on the chosen
// row, the check mark at the trailing end. The whole row is the tap target; Tab reaches it and
// Space or Return choose it. Its accessible name is the shown name; to a screen reader it is a
// radio button, checked on the marked row.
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

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void describeToScreenReaders();

    QColor m_color;
    QString m_trailing;
    bool m_divider = false;
    bool m_chevron = false;
    bool m_marked;
    int m_height;
};
