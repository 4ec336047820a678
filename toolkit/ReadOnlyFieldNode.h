#pragma once

#include <QAccessibleWidget>

class QLineEdit;

namespace toolkit {

// What a screen reader gets for a read-only text field: a text to read, select and copy,
// reported read-only and not editable (Qt 6.4 reports its own line edit editable even when it is
// read-only, so a reader offers to type into a figure that takes no input).
class ReadOnlyFieldNode : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ReadOnlyFieldNode(QLineEdit* field);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QLineEdit* field() const;
};

}  // namespace toolkit
