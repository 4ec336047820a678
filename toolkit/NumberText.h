#pragma once

#include <QString>

namespace NumberText {

// Shortest text that reads back as the same double, always with a point for a real:
// 12.0 -> "12.0", 0.1 -> "0.1", 1e21 -> "1e+21".
QString shortest(double value);

// Rounds half away from zero to `decimals` places on the exact binary value of `value`
// (2.675 is stored as 2.67499… and gives "2.67"), never grouped.
QString fixed(double value, int decimals);

}  // namespace NumberText
