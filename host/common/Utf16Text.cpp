/*
 * Converts UTF-16 to UTF-8 by joining surrogate pairs into code points and writing one to four
 * bytes for each. A broken pair discards the whole text, not just the bad unit.
 */
#include "Utf16Text.h"

namespace Utf16Text {

std::string Utf16ToUtf8(const std::u16string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            // The bounds test comes first, so a high surrogate at the very end is refused without
            // reading past it.
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                return {};
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            // Steps over the low half, which the next round would otherwise refuse as unpaired.
            ++i;
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return {};
        }
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            // For example, 0xE9 becomes C3 A9: the top bits 3 go into the lead byte, the low six
            // bits 0x29 into the second.
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

std::string Utf16ToUtf8(const char16_t* text)
{
    return text ? Utf16ToUtf8(std::u16string(text)) : std::string();
}

std::vector<std::string> argumentsAfterProgramPath(const std::vector<std::u16string>& splitCommandLine)
{
    std::vector<std::string> out;
    for (std::size_t i = 1; i < splitCommandLine.size(); ++i)
        out.push_back(Utf16ToUtf8(splitCommandLine[i]));
    return out;
}

}  // namespace Utf16Text
