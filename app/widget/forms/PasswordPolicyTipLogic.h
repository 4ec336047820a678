#pragma once

#include <QString>

// The hint under a new-password field: 0 none (empty or valid), 1 length, 2 a disallowed
// character. Checked in the same order as the password rule, so a short text with a blank gives 1.
class PasswordPolicyTipLogic {
public:
    static int tipIndexFor(const QString& text);
};
