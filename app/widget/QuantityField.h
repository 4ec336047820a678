#pragma once

#include "toolkit/TextField.h"

#include <memory>

class PrecisionLimitFormatter;

namespace toolkit {
class TextEditingController;
}

// The quantity field of the stock editors, bound to the line's text controller: digits and one
// point, at most 16 digits before it and 2 after it, no leading "00", no lone point; a whole
// number typed with leading zeros is normalised ("05" becomes "5") unless the field keeps them.
// Typed and pasted numbers are read by PrecisionLimitFormatter in the display language ("2,5" is
// 2.5 in German); a typed mark it does not take stays in the text, marked, and what it refuses
// leaves the text as it was, with the reason shown at the field.
// The 999999 cap belongs to the editor's controller, which keeps it on the line's text whether or
// not the field is shown.
class QuantityField : public toolkit::TextField {
    Q_OBJECT
public:
    static constexpr int lengthLimit = 18;

    enum class LeadingZeros { Normalise, Keep };

    QuantityField(toolkit::TextEditingController* controller, const QString& label, QWidget* parent = nullptr,
                  LeadingZeros zeros = LeadingZeros::Normalise);

    // At most `length` characters in all, point included. Unlike QLineEdit::setMaxLength, a
    // longer paste is refused whole instead of being cut to another number.
    void setMaxTextLength(int length);

private:
    std::shared_ptr<PrecisionLimitFormatter> m_number;
};
