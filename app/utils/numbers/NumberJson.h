#pragma once

#include "toolkit/Json.h"

#include <QString>

#include <optional>

namespace NumberJson {

// A price or quantity text as the service takes it: digits alone give an integer ("12" -> 12),
// a text with a point a real ("12.50" -> 12.5), the empty text 0. ordered_json keeps the two
// kinds apart on the wire. Nothing when the text is no number, or its digits do not fit a
// 64-bit integer (the caller refuses to send it rather than sending a rounded value).
std::optional<Json> fromText(const QString& text);

// The same text as a value to compare with: the empty text and an unreadable one count as 0.
double valueOf(const QString& text);

}  // namespace NumberJson
