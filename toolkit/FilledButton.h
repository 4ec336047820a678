#pragma once

#include <QColor>
#include <QPushButton>

class QPainter;

namespace toolkit {

// The main button of the screens: a rounded box filled with the brand blue and a white label.
// Disabled, it turns grey and takes no click. Tab reaches it; Space, Return and Enter press it.
// Its accessible name is its text. OutlinedButton and TextButton share its behaviour.
class FilledButton : public QPushButton {
    Q_OBJECT
public:
    explicit FilledButton(const QString& text = QString(), QWidget* parent = nullptr);

    // Sets the label and the accessible name together.
    void setText(const QString& text);

    // Fill of a filled button; border and label of an outlined or text button.
    void setColor(const QColor& color);
    QColor color() const { return m_color; }
    // Label colour (white on a filled button, the colour itself on the others).
    void setTextColor(const QColor& color);
    QColor textColor() const;
    // Corner radius in pixels (4 by default).
    void setRadius(qreal radius);
    qreal radius() const { return m_radius; }

    // A label too long for the button's width breaks into lines (between words, or inside a word
    // too long for a line) and the button grows in height, where it would otherwise end in "…".
    void setWrapsText(bool wraps);
    bool wrapsText() const { return m_wraps; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_wraps; }
    int heightForWidth(int width) const override;

protected:
    enum class Style { Filled, Outlined, Text };
    FilledButton(Style style, const QString& text, QWidget* parent);

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The keyboard's ring inside the box, a band of the box between it and the edge, its corners
    // following the box's own (a round-ended button keeps the whole ring on its fill), in the
    // colour that stands out from `under`: the fill, or the page inside a border.
    void paintRingInside(QPainter& painter, const QColor& under) const;

private:
    Style m_style;
    QColor m_color;
    QColor m_textColor;
    qreal m_radius = 4;
    bool m_wraps = false;
};

}  // namespace toolkit
