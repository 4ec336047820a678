/*
 * Picks the tip number by running the password tests in turn, the first failure deciding.
 */
#include "widget/forms/PasswordPolicyTipLogic.h"

#include "widget/forms/RegisterPasswordValidator.h"

int PasswordPolicyTipLogic::tipIndexFor(const QString& text)
{
    // Empty text would otherwise fail the length test and give 1.
    if (text.isEmpty())
        return 0;
    if (!RegisterPasswordValidator::lengthAllowed(text))
        return 1;
    if (RegisterPasswordValidator::containsDisallowedCharacter(text))
        return 2;
    return 0;
}
