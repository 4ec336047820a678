#include "toolkit/FocusRingFrame.h"

#include "toolkit/FocusRing.h"

#include <QPainter>

namespace toolkit {

FocusRingFrame::FocusRingFrame(QWidget* parent) : QWidget(parent)
{
    // Clicks reach the row under the mark.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void FocusRingFrame::paintEvent(QPaintEvent*)
{
    // The focus came with a click, or the mouse is in use since: the list shows no mark.
    if (!FocusRing::keyboardInUse())
        return;
    QPainter p(this);
    FocusRing::paint(p, rect(), under);
}

}  // namespace toolkit
