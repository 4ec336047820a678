#pragma once

#include <QString>

#include <optional>

// The one rule every chosen password meets: 8 to 128 code points, each printable ASCII
// (U+0021 to U+007E, so no blank). A surrogate pair counts as one code point; an unpaired
// surrogate counts as one disallowed code point.
class RegisterPasswordValidator {
public:
    // The translated message of the first test that fails (empty, length, characters), else none.
    static std::optional<QString> validateForRegister(const QString& password);
    static bool containsDisallowedCharacter(const QString& text);

    static int codePointLength(const QString& text);
    static bool isAllowedCodePoint(char32_t codePoint) { return codePoint >= 0x21 && codePoint <= 0x7E; }
    static bool lengthAllowed(const QString& text);

    static constexpr int minLength = 8;
    static constexpr int maxLength = 128;
};

// Walks the UTF-16 units of a text as code points: fn(codePoint, firstUnit, unitCount) for each,
// stopping early when fn returns false.
template <class F>
void forEachCodePoint(const QString& text, F&& fn)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const char16_t u = text.at(i).unicode();
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n) {
            const char16_t l = text.at(i + 1).unicode();
            if (l >= 0xDC00 && l <= 0xDFFF) {
                const char32_t cp = ((char32_t(u) & 0x3FF) << 10) + 0x10000 + (char32_t(l) & 0x3FF);
                if (!fn(cp, i, 2))
                    return;
                i += 2;
                continue;
            }
        }
        if (!fn(char32_t(u), i, 1))
            return;
        i += 1;
    }
}
