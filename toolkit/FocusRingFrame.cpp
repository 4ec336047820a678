#include "toolkit/FocusRingFrame.h"

#include "toolkit/AccessibleItems.h"
#include "toolkit/FocusRing.h"

#include <QEvent>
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

namespace {

// Keeps a frame over the whole of its control, shown while the control has the focus.
class ControlRing : public QObject {
public:
    ControlRing(QWidget* control, FocusRingFrame* frame) : QObject(frame), m_control(control), m_frame(frame)
    {
        control->installEventFilter(this);
        follow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_control) {
            switch (event->type()) {
            case QEvent::FocusIn:
            case QEvent::FocusOut:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::ChildAdded:  // a child made later would lie over the ring
                follow();
                break;
            default:
                break;
            }
        }
        return false;
    }

private:
    void follow()
    {
        m_frame->setGeometry(m_control->rect());
        m_frame->under = FocusRing::backgroundOf(m_control);
        m_frame->setVisible(m_control->hasFocus());
        m_frame->raise();
        m_frame->update();
    }

    QWidget* m_control;
    FocusRingFrame* m_frame;
};

}  // namespace

void ringKeyboardFocus(QWidget* control)
{
    auto* frame = new FocusRingFrame(control);
    frame->setObjectName(QStringLiteral("keyboardRing"));
    setDecorative(frame);
    new ControlRing(control, frame);
}

}  // namespace toolkit
