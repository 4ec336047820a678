#include "toolkit/TextField.h"

namespace toolkit {

TextField::TextField(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &TextField::onEdited);
    // Keep the last accepted value in step with changes made by code and caret moves.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!signalsBlocked())
            remember();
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

void TextField::remember()
{
    m_last = value();
}

void TextField::onEdited(const QString& text)
{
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
