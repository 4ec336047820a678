#pragma once

#include <QAccessible>
#include <QRect>
#include <QString>

#include <algorithm>

namespace toolkit {

// The value of a control named by its caption (a drop-down's choice, a date button's day), offered
// as read-only text. Linux screen readers take a control's shown text from its text, not from the
// value Qt carries, so without this they heard "Country, combo box" and never the country.
class AccessibleValueText : public QAccessibleTextInterface {
public:
    virtual QString valueText() const = 0;

    QString text(int startOffset, int endOffset) const override
    {
        const QString all = valueText();
        const int start = std::clamp(startOffset, 0, int(all.size()));
        const int end = endOffset < 0 ? int(all.size()) : std::clamp(endOffset, start, int(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(valueText().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }
};

}  // namespace toolkit
