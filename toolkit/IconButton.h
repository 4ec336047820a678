#pragma once

#include <QToolButton>

#include <functional>

namespace toolkit {

// A round, borderless button that shows one icon (title-bar actions, search, clear, retry).
// Its accessible name and tooltip are the name it is given; Space, Return and Enter press it.
class IconButton : public QToolButton {
    Q_OBJECT
public:
    IconButton(const QIcon& icon, const QString& accessibleName, QWidget* parent = nullptr);
    // Same, running `onClick` on every click.
    IconButton(const QIcon& icon, const QString& accessibleName, std::function<void()> onClick,
               QWidget* parent = nullptr);

    // Icon edge in pixels (24 by default); the button keeps a square of the icon plus 16.
    void setIconEdge(int edge);
    // An icon that points along the reading direction (an arrow to the next or previous thing):
    // drawn mirrored while the button is laid out right to left, following the direction it has
    // now, not the one it was made with.
    void setMirroredRightToLeft(bool mirrored);
    bool isMirroredRightToLeft() const { return m_mirroredRightToLeft; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_mirroredRightToLeft = false;
};

}  // namespace toolkit
