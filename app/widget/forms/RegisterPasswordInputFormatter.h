#pragma once

#include "toolkit/TextInputFormatter.h"

// Input filter of the new-password fields: keeps only printable ASCII and at most 128 code
// points, and tells the user by a toast why something they typed or pasted did not arrive.
class RegisterPasswordInputFormatter : public toolkit::TextInputFormatter {
public:
    toolkit::TextEditingValue formatEditUpdate(const toolkit::TextEditingValue& oldValue,
                                               const toolkit::TextEditingValue& newValue) override;
};
