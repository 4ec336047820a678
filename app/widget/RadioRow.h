#pragma once

#include <QColor>
#include <QRadioButton>

// A radio choice whose whole row takes the click, not only its circle and text (the rows of the
// period dialog, the unit and representation choices of the goods editor). With an accent colour
// the chosen circle is drawn as a ring and dot of that colour, the others as a grey ring.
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

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QColor m_accent;
    QColor m_idle = QColor(0xFFB5B5B5);
};
