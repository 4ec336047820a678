#include "toolkit/TextField.h"

#include <QScopedValueRollback>

namespace toolkit {

TextField::TextField(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &TextField::onEdited);
    // A change that is neither typing (handled above) nor the screen's code came from outside,
    // for example a screen reader's "set text": it gets the same filters as typing.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (signalsBlocked())
            return;
        if (m_codeDepth > 0 || m_editing || text == m_last.text) {
            remember();
            return;
        }
        onEdited(text);
    });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { remember(); });
    remember();
}

void TextField::setLabel(const QString& label)
{
    setAccessibleName(label);
    setPlaceholderText(label);
}

TextEditingValue TextField::value() const
{
    TextEditingValue v;
    v.text = text();
    if (hasSelectedText()) {
        v.selectionBase = selectionStart();
        v.selectionExtent = selectionEnd();
    } else {
        v.selectionBase = v.selectionExtent = cursorPosition();
    }
    return v;
}

void TextField::setTextFromCode(const QString& text)
{
    ++m_codeDepth;
    setText(text);
    --m_codeDepth;
    remember();
}

void TextField::remember()
{
    m_last = value();
}

void TextField::onEdited(const QString& text)
{
    if (m_editing)
        return;
    const QScopedValueRollback<bool> editing(m_editing, true);
    TextEditingValue next = value();
    next.text = text;
    const TextEditingValue result = applyFormatters(m_formatters, m_last, next);
    if (result.text != text || result.selectionExtent != next.selectionExtent) {
        const QSignalBlocker block(this);
        setText(result.text);
        if (result.selectionBase != result.selectionExtent)
            setSelection(result.selectionBase, result.selectionExtent - result.selectionBase);
        else
            setCursorPosition(result.selectionExtent);
    }
    const bool changedText = result.text != m_last.text;
    remember();
    if (changedText)
        emit changed(result.text);
}

}  // namespace toolkit
