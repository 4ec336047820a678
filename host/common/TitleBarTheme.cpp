/*
 * Maps two desktop settings to one answer, true for dark. Their numbers differ in sense: 0 is dark
 * in the first, while in the second 1 is dark, 2 is light and other values give none.
 */
#include "TitleBarTheme.h"

namespace TitleBarTheme {

std::optional<bool> fromAppsUseLightTheme(std::optional<std::uint32_t> value)
{
    if (!value)
        return std::nullopt;
    return *value == 0;
}

std::optional<bool> fromColorScheme(std::optional<std::uint32_t> scheme)
{
    if (!scheme || (*scheme != 1 && *scheme != 2))
        return std::nullopt;
    return *scheme == 1;
}

}  // namespace TitleBarTheme
