#pragma once

#include "toolkit/TextField.h"

namespace toolkit {
class TextEditingController;
}

// The quantity field of the stock editors, bound to the line's text controller: digits and one
// point, at most 16 digits before it and 2 after it, no leading "00", no lone point; a whole
// number typed with leading zeros is normalised ("05" becomes "5") unless the field keeps them. The 999999 cap belongs to
// the editor's controller, which keeps it on the line's text whether or not the field is shown.
class QuantityField : public toolkit::TextField {
    Q_OBJECT
public:
    static constexpr int lengthLimit = 18;

    enum class LeadingZeros { Normalise, Keep };

    QuantityField(toolkit::TextEditingController* controller, const QString& label, QWidget* parent = nullptr,
                  LeadingZeros zeros = LeadingZeros::Normalise);
};
