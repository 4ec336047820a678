#pragma once

#include <QCheckBox>

namespace toolkit {

// A tick box with its caption: Space, Return and Enter tick it as a click does, and keyboard
// focus shows as the ring of every other control (a style's own mark is a pale shade that does
// not stand out from the page, and it would show after a click too). The box and its caption are
// drawn in from the edge, in the ring's room, so the ring goes around them and crosses neither.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;  // the least size too

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};

}  // namespace toolkit
