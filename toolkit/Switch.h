#pragma once

#include <QAbstractButton>
#include <QColor>

namespace toolkit {

// An on/off switch: a rounded track with a round thumb, on at the trailing end (mirrored in
// right-to-left layouts). A click, Space, Return or Enter flips it and emits toggled(); its accessible name is
// the caption it switches, and it reports itself as a checkable button.
class Switch : public QAbstractButton {
    Q_OBJECT
public:
    explicit Switch(QWidget* parent = nullptr);
    Switch(const QString& accessibleName, QWidget* parent = nullptr);

    // Track colour when on (the brand blue by default).
    void setOnColor(const QColor& color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    QColor m_on;
};

}  // namespace toolkit
