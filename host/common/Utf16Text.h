#pragma once

#include <string>
#include <vector>

namespace Utf16Text {

// UTF-16 to UTF-8. No input, an empty input or an input with an unpaired surrogate gives the
// empty text.
std::string Utf16ToUtf8(const char16_t* text);
std::string Utf16ToUtf8(const std::u16string& text);

// The application's entry arguments: every argument after the program path, converted in order;
// one that cannot be converted becomes an empty text but keeps its place.
std::vector<std::string> argumentsAfterProgramPath(const std::vector<std::u16string>& splitCommandLine);

}  // namespace Utf16Text
