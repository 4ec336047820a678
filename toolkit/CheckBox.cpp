#include "toolkit/CheckBox.h"

#include "toolkit/FocusRing.h"
#include "toolkit/FocusTools.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace toolkit {

namespace {
constexpr int kRingRoom = FocusRing::contentInset;
}  // namespace

CheckBox::CheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    setAccessibleName(text);
    setContentsMargins(kRingRoom, kRingRoom, kRingRoom, kRingRoom);
    clickOnReturn(this);
}

QSize CheckBox::sizeHint() const
{
    return QCheckBox::sizeHint() + QSize(2 * kRingRoom, 2 * kRingRoom);
}

bool CheckBox::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);  // the ring's room around the box and caption takes a click too
}

void CheckBox::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = contentsRect();
    option.state &= ~QStyle::State_HasFocus;  // the ring below is the one mark of the focus
    p.drawControl(QStyle::CE_CheckBox, option);
    if (FocusRing::shows(this))
        FocusRing::paint(p, rect(), FocusRing::backgroundOf(this));
}

}  // namespace toolkit
