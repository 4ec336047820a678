/*
 * Converts text between UTF-8 and UTF-16 in two passes: the first call measures, the second fills
 * a string of exactly that size.
 */
#pragma once

#ifdef _WIN32
#include <windows.h>

#include <string>

// UTF-8 to UTF-16 and back for the Windows plug-ins; invalid input gives the empty text.
inline std::wstring utf8ToWide(const std::string& text)
{
    // The Windows call rejects a zero length, so empty text returns early.
    if (text.empty())
        return {};
    // The length is passed explicitly, so no terminator is counted: "é" is two bytes in and one
    // unit out. The flag makes malformed bytes fail with 0 instead of being replaced.
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), int(text.size()), nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring out(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), int(text.size()), out.data(), length);
    return out;
}

inline std::string wideToUtf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    // An unpaired surrogate fails here in the same way; "€" goes from one unit to three bytes.
    const int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), int(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    if (length <= 0)
        return {};
    std::string out(std::size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), int(text.size()), out.data(), length, nullptr, nullptr);
    return out;
}
#endif
