/*
 * Tests passwords by walking their code points, with the full check built from the length and
 * character tests.
 */
#include "widget/forms/RegisterPasswordValidator.h"

#include "toolkit/Translations.h"

int RegisterPasswordValidator::codePointLength(const QString& text)
{
    int count = 0;
    forEachCodePoint(text, [&count](char32_t, qsizetype, int) {
        ++count;
        // Returning true keeps the walk going to the end, so the whole text is counted.
        return true;
    });
    return count;
}

bool RegisterPasswordValidator::lengthAllowed(const QString& text)
{
    const int length = codePointLength(text);
    return length >= minLength && length <= maxLength;
}

bool RegisterPasswordValidator::containsDisallowedCharacter(const QString& text)
{
    bool found = false;
    forEachCodePoint(text, [&found](char32_t cp, qsizetype, int) {
        // Overwrites the result each time, which is right only because the walk stops at the first
        // hit; a later allowed character would reset it.
        found = !isAllowedCodePoint(cp);
        return !found;
    });
    return found;
}

std::optional<QString> RegisterPasswordValidator::validateForRegister(const QString& password)
{
    if (password.isEmpty())
        return tr_(QStringLiteral("请输入密码"));
    if (!lengthAllowed(password))
        return tr_(QStringLiteral("密码长度为8-128位"));
    if (containsDisallowedCharacter(password))
        return tr_(QStringLiteral("密码须为可打印 ASCII（英文、数字、常见符号），不含空格与中文"));
    return std::nullopt;
}
