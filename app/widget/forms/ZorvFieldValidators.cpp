/*
 * Judges form values, giving no text for an acceptable one and a translated message otherwise,
 * with the e-mail check building on the required check.
 */
#include "widget/forms/ZorvFieldValidators.h"

#include "toolkit/TextInputFormatter.h"
#include "toolkit/Translations.h"

std::optional<QString> ZorvFieldValidators::validateRequired(const std::optional<QString>& text)
{
    if (text && !text->trimmed().isEmpty())
        return std::nullopt;
    return tr_(QStringLiteral("此字段不能为空"));
}

bool ZorvFieldValidators::isEmailAddress(const QString& trimmed)
{
    // Written for the ECMAScript dialect; matched against the whole text, case-sensitively.
    static const QRegularExpression pattern = toolkit::ecmaRegex(QStringLiteral(
        R"(^(([^<>()[\]\\.,;:\s@"]+(\.[^<>()[\]\\.,;:\s@"]+)*)|(".+"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,}))$)"));
    return pattern.match(trimmed).hasMatch();
}

std::optional<QString> ZorvFieldValidators::validateEmail(const std::optional<QString>& text)
{
    // Blank input gets the required message, and past this point text surely holds a value to
    // dereference.
    if (auto required = validateRequired(text))
        return required;
    if (isEmailAddress(text->trimmed()))
        return std::nullopt;
    return tr_(QStringLiteral("邮箱格式错误"));
}

std::optional<QString> ZorvFieldValidators::validateTermsAccepted(std::optional<bool> accepted)
{
    // An unset choice counts as not accepted.
    if (accepted.value_or(false))
        return std::nullopt;
    return tr_(QStringLiteral("请勾选条款和隐私政策"));
}
