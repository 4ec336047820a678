#pragma once

#include "toolkit/TextInputFormatter.h"

namespace toolkit {

// Keeps at most the first `maxLength` characters (UTF-16 units) of an edit; put it after the
// filters that drop characters, so that a pasted text keeps as many allowed ones as fit.
class LengthLimitingFormatter : public TextInputFormatter {
public:
    explicit LengthLimitingFormatter(int maxLength) : m_max(maxLength) {}
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue, const TextEditingValue& newValue) override
    {
        if (newValue.text.size() <= m_max)
            return newValue;
        TextEditingValue cut = newValue;
        cut.text = newValue.text.left(m_max);
        cut.selectionBase = qMin(cut.selectionBase, int(m_max));
        cut.selectionExtent = qMin(cut.selectionExtent, int(m_max));
        cut.composingStart = cut.composingEnd = -1;
        return cut;
    }

private:
    qsizetype m_max;
};

}  // namespace toolkit
