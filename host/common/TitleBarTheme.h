#pragma once

#include <cstdint>
#include <optional>

// Whether the title bar should be dark; none leaves the title bar as the system draws it.
namespace TitleBarTheme {

// From the per-user "AppsUseLightTheme" value: 0 means the dark app theme; an unreadable value
// changes nothing.
std::optional<bool> fromAppsUseLightTheme(std::optional<std::uint32_t> value);

// From the desktop's colour-scheme preference (1 prefers dark, 2 prefers light, 0 has none).
std::optional<bool> fromColorScheme(std::optional<std::uint32_t> scheme);

}  // namespace TitleBarTheme
