#pragma once

#include <QString>

#include <optional>

// The checks of the account forms. Each returns the message to show under the field, already
// translated in the language of the moment, or none.
class ZorvFieldValidators {
public:
    static std::optional<QString> validateRequired(const std::optional<QString>& text);
    static std::optional<QString> validateEmail(const std::optional<QString>& text);
    static std::optional<QString> validateTermsAccepted(std::optional<bool> accepted);

    // Whether the trimmed text is an e-mail address the service accepts.
    static bool isEmailAddress(const QString& trimmed);
};
