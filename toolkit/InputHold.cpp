#include "toolkit/InputHold.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextEdit>
#include <QWidget>

#include <memory>

namespace {

// Marks a text field that holdInput made read-only, so releasing it leaves one read-only of its
// own as it was.
constexpr const char* kHeldReadOnly = "toolkitInputHeldReadOnly";

// Eats the taps and keys of a held control.
class InputHoldFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
        case QEvent::Drop:
            return true;
        case QEvent::Wheel:
            // A wheel over a box or a spinner changes its value; over anything else it scrolls.
            return qobject_cast<QComboBox*>(watched) || qobject_cast<QAbstractSpinBox*>(watched)
                || (qobject_cast<QAbstractSlider*>(watched) && !qobject_cast<QScrollBar*>(watched));
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            return key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Escape;
        }
        default:
            return false;
        }
    }
};

InputHoldFilter* filter()
{
    static QPointer<InputHoldFilter> one;
    if (!one)
        one = new InputHoldFilter(QCoreApplication::instance());
    return one;
}

bool setTextReadOnly(QWidget* w, bool readOnly)
{
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        line->setReadOnly(readOnly);
        return true;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        plain->setReadOnly(readOnly);
        return true;
    }
    if (auto* rich = qobject_cast<QTextEdit*>(w)) {
        rich->setReadOnly(readOnly);
        return true;
    }
    return false;
}

bool isTextReadOnly(QWidget* w)
{
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line->isReadOnly();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        return plain->isReadOnly();
    if (auto* rich = qobject_cast<QTextEdit*>(w))
        return rich->isReadOnly();
    return false;
}

bool isTextField(QWidget* w)
{
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w);
}

// Inside a text field (its viewport, its scroll bars): the field itself handles its input.
bool insideTextField(QWidget* w, QWidget* form)
{
    for (QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget()) {
        if (isTextField(p))
            return true;
    }
    return false;
}

}  // namespace

namespace toolkit {

void holdInput(QWidget* form, bool held)
{
    if (!form)
        return;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (isTextField(w)) {
            if (held && !isTextReadOnly(w)) {
                setTextReadOnly(w, true);
                w->setProperty(kHeldReadOnly, true);
            } else if (!held && w->property(kHeldReadOnly).toBool()) {
                setTextReadOnly(w, false);
                w->setProperty(kHeldReadOnly, QVariant());
            }
            continue;
        }
        if (insideTextField(w, form) || qobject_cast<QScrollBar*>(w))
            continue;
        w->removeEventFilter(filter());
        if (held)
            w->installEventFilter(filter());
    }
}

void holdInputWhile(QWidget* form, const RxBool& busy)
{
    auto wasHeld = std::make_shared<bool>(false);
    observe(form, {&busy}, [form, &busy, wasHeld] {
        // Only a change is applied, so a form never held is never walked.
        if (busy() == *wasHeld)
            return;
        *wasHeld = busy();
        holdInput(form, busy());
    });
}

}  // namespace toolkit
