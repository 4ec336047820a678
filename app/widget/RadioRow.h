#pragma once

#include <QColor>
#include <QList>
#include <QRadioButton>

#include <memory>

class KeyGroupRows;
class QButtonGroup;
class QStyleOptionButton;

// A radio choice whose whole row takes the click, not only its circle and text (the rows of the
// period dialog, the unit and representation choices of the goods editor). With an accent colour
// the chosen circle is drawn as a ring and dot of that colour, the others as a grey ring.
// The circle and text keep `FocusRing::contentInset` in from every edge, room the row always
// has, so the focus ring goes around them and the row keeps its size when the focus comes.
class RadioRow : public QRadioButton {
    Q_OBJECT
public:
    explicit RadioRow(QWidget* parent = nullptr);
    explicit RadioRow(const QString& text, QWidget* parent = nullptr);

    // The row is the chosen one though a mark of the screen's own, not its circle, shows it.
    void setShownChosen(bool chosen);

    void setAccent(const QColor& color);
    // The ring of an unchosen row (light grey unless set).
    void setIdleColor(const QColor& color);

    // Where the circle is drawn (a mark laid over it goes there).
    QRect indicatorRect() const;
    QSize sizeHint() const override;

    // Tab reaches a group of choices at its ticked one (the others are reached by the arrows),
    // as once the keyboard has been in the group; a group with nothing ticked keeps every row.
    static void tabToTicked(QButtonGroup* group);

    // Makes `rows`, choices the screen keeps exclusive itself, one group for the keys as a radio
    // group is: one Tab stop, entered at the chosen row (the first when none is chosen); the
    // arrows, Home and End move the keys from row to row, going round at the ends, Left and Right
    // in the reading direction, and choose nothing (a choice may act at once or change what a save
    // sends); Space, Return and Enter choose the row the keys are on.
    static void groupForKeys(const QList<RadioRow*>& rows);

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The style's description of the row, laid out inside the room the focus ring leaves.
    QStyleOptionButton contentOption() const;

    bool isChosen() const;

    std::shared_ptr<KeyGroupRows> m_keys;
    QColor m_accent;
    QColor m_idle = QColor(0xFFB5B5B5);
};
