#pragma once

#include <QStringList>

namespace TextConstants {

// The seven weekday names, Monday first, in the current display language.
QStringList weekDays();

}  // namespace TextConstants
