/*
 * Answers accessibility queries about a QLineEdit straight from the live widget, so there is no
 * copy to keep in step. The state and the general texts start from QAccessibleWidget's answers and
 * are adjusted; the text interface forwards selection, caret and hit testing to the field. Offsets
 * count in the displayed text, so a field that hides its content yields its mask characters or
 * nothing.
 */
#include "toolkit/ReadOnlyFieldNode.h"

#include <QFontMetrics>
#include <QLineEdit>

namespace toolkit {

ReadOnlyFieldNode::ReadOnlyFieldNode(QLineEdit* field) : QAccessibleWidget(field, QAccessible::EditableText) {}

QLineEdit* ReadOnlyFieldNode::field() const
{
    return static_cast<QLineEdit*>(widget());
}

void* ReadOnlyFieldNode::interface_cast(QAccessible::InterfaceType type)
{
    // The text interface is a second base class at its own address within the object, so the cast
    // must happen before the pointer becomes a void*.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State ReadOnlyFieldNode::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.editable = false;
    s.selectableText = true;
    // Every echo mode but Normal counts as a password, the same test by which text() withholds the
    // value.
    s.passwordEdit = field()->echoMode() != QLineEdit::Normal;
    return s;
}

QString ReadOnlyFieldNode::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return field()->echoMode() == QLineEdit::Normal ? field()->text() : QString();
    QString out = QAccessibleWidget::text(t);
    // The placeholder serves as the description only when the base class has none to give.
    if (out.isEmpty() && t == QAccessible::Description)
        out = field()->placeholderText();
    return out;
}

void ReadOnlyFieldNode::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !field()->hasSelectedText())
        return;
    *startOffset = field()->selectionStart();
    *endOffset = field()->selectionEnd();
}

int ReadOnlyFieldNode::selectionCount() const
{
    return field()->hasSelectedText() ? 1 : 0;
}

void ReadOnlyFieldNode::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void ReadOnlyFieldNode::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        field()->deselect();
}

void ReadOnlyFieldNode::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // The field wants a start and a length, not two offsets: 2 and 5 become start 2, length 3.
    if (selectionIndex == 0)
        field()->setSelection(startOffset, endOffset - startOffset);
}

int ReadOnlyFieldNode::cursorPosition() const
{
    return field()->cursorPosition();
}

void ReadOnlyFieldNode::setCursorPosition(int position)
{
    field()->setCursorPosition(position);
}

QString ReadOnlyFieldNode::text(int startOffset, int endOffset) const
{
    if (startOffset > endOffset)
        return QString();
    // The end offset is exclusive: 2 and 5 give the three characters 2, 3 and 4.
    return field()->displayText().mid(startOffset, endOffset - startOffset);
}

int ReadOnlyFieldNode::characterCount() const
{
    return int(field()->displayText().size());
}

// On the screen, where the character is drawn: found from the offsets the field's own point
// lookup gives, so scrolling and alignment count as they do for a click.
QRect ReadOnlyFieldNode::characterRect(int offset) const
{
    QLineEdit* f = field();
    const QString shown = f->displayText();
    if (offset < 0 || offset >= shown.size())
        return QRect();
    const QRect inside = f->contentsRect();
    int left = inside.left();
    // Tries one pixel after another from the left until the lookup reaches the offset. For a
    // character scrolled out beyond the right edge, the walk stops at the last pixel inside.
    while (left < inside.right() && f->cursorPositionAt(QPoint(left, inside.center().y())) < offset)
        ++left;
    const int width = QFontMetrics(f->font()).horizontalAdvance(shown.at(offset));
    return QRect(f->mapToGlobal(QPoint(left, inside.top())), QSize(width, inside.height()));
}

int ReadOnlyFieldNode::offsetAtPoint(const QPoint& point) const
{
    return field()->cursorPositionAt(field()->mapFromGlobal(point));
}

void ReadOnlyFieldNode::scrollToSubstring(int startIndex, int endIndex)
{
    // Moving the caret scrolls the field to it. The end goes first so that the start, set last, is
    // sure to be in view; the caret stays there.
    field()->setCursorPosition(endIndex);
    field()->setCursorPosition(startIndex);
}

QString ReadOnlyFieldNode::attributes(int offset, int* startOffset, int* endOffset) const
{
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

}  // namespace toolkit
