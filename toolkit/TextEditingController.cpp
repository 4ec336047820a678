#include "toolkit/TextEditingController.h"

#include "toolkit/TextField.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace toolkit {

TextEditingController::TextEditingController(const QString& text, QObject* parent) : QObject(parent)
{
    m_value.text = text;
    m_value.selectionBase = m_value.selectionExtent = int(text.size());
}

void TextEditingController::setText(const QString& text)
{
    if (text != m_value.text)
        m_typingRefusedReason.clear();
    TextEditingValue v;
    v.text = text;
    v.selectionBase = v.selectionExtent = int(text.size());
    setValue(v);
}

void TextEditingController::setValue(const TextEditingValue& value)
{
    if (value == m_value)
        return;
    m_value = value;
    emit changed();
}

namespace {

// A number as the screen's code holds it: with "." whatever mark the field shows.
TextEditingValue valueOf(const QLineEdit* field)
{
    TextEditingValue v;
    const auto* filtered = qobject_cast<const TextField*>(field);
    v.text = filtered ? filtered->storedText() : field->text();
    if (field->hasSelectedText()) {
        v.selectionBase = field->selectionStart();
        v.selectionExtent = field->selectionEnd();
    } else {
        v.selectionBase = v.selectionExtent = field->cursorPosition();
    }
    return v;
}

class FocusWatcher : public QObject {
public:
    FocusWatcher(QWidget* field, FocusNode* node) : QObject(field), m_node(node) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (m_node && event->type() == QEvent::FocusIn)
            m_node->setHasFocus(true);
        else if (m_node && event->type() == QEvent::FocusOut)
            m_node->setHasFocus(false);
        return false;
    }

private:
    QPointer<FocusNode> m_node;
};

}  // namespace

void bindTextField(QLineEdit* field, TextEditingController* controller)
{
    auto pushToField = [field, controller] {
        const TextEditingValue& v = controller->value();
        if (valueOf(field) == v)
            return;
        // The controller's text is the screen's own: set without the filters of user edits.
        if (auto* filtered = qobject_cast<TextField*>(field))
            filtered->setTextFromCode(v.text);
        else
            field->setText(v.text);
        if (v.selectionBase != v.selectionExtent)
            field->setSelection(v.selectionBase, v.selectionExtent - v.selectionBase);
        else
            field->setCursorPosition(v.selectionExtent);
    };
    pushToField();
    auto* filtered = qobject_cast<TextField*>(field);
    QObject::connect(controller, &TextEditingController::changed, field, pushToField);
    auto pullFromField = [field, controller] { controller->setValue(valueOf(field)); };
    QObject::connect(field, &QLineEdit::textChanged, controller, pullFromField);
    QObject::connect(field, &QLineEdit::cursorPositionChanged, controller, pullFromField);
    QObject::connect(field, &QLineEdit::selectionChanged, controller, pullFromField);
    QObject::connect(controller, &TextEditingController::focusRequested, field, [field] {
        if (field->isVisible() && field->isEnabled())
            field->setFocus(Qt::OtherFocusReason);
    });
    // A filtered field rewrites its text with its signals blocked and then reports the result.
    if (filtered) {
        QObject::connect(filtered, &TextField::changed, controller, pullFromField);
        QObject::connect(controller, &TextEditingController::noticeRequested, filtered, &TextField::setNotice);
        QObject::connect(controller, &TextEditingController::refusalRequested, filtered, &TextField::setRefusal);
        // A text that keeps a typed mark marks the field by itself, with the reason in the
        // language the field is built in; a refusal that left the text as it was is the
        // controller's to hand on.
        if (filtered->typingRefused())
            controller->setTypingRefused(filtered->typingRefusedReason());
        else if (controller->typingRefused())
            filtered->markTypingRefused(controller->typingRefusedReason());
        QObject::connect(filtered, &TextField::typingRefusedChanged, controller,
                         [controller](bool refused, const QString& reason) { controller->setTypingRefused(refused ? reason : QString()); });
    }
}

void FocusNode::setHasFocus(bool focus)
{
    if (focus == m_hasFocus)
        return;
    m_hasFocus = focus;
    emit focusChanged(focus);
}

void bindFocusNode(QWidget* field, FocusNode* node)
{
    field->installEventFilter(new FocusWatcher(field, node));
    QObject::connect(node, &FocusNode::focusRequested, field, [field] { field->setFocus(Qt::OtherFocusReason); });
    QObject::connect(node, &FocusNode::unfocusRequested, field, [field] { field->clearFocus(); });
    QObject::connect(field, &QObject::destroyed, node, [node] { node->setHasFocus(false); });
    if (field->hasFocus()) {
        node->setHasFocus(true);
    } else if (node->hasFocus()) {
        // A field bound while its node has the focus replaces a field of a page being rebuilt
        // (resize, language switch): it takes the focus once the new page is in place.
        QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
    }
}

}  // namespace toolkit
