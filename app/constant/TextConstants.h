#pragma once

#include <QStringList>

namespace TextConstants {

// The seven weekday names, Monday first, translated once in the language of their first use.
const QStringList& weekDays();

}  // namespace TextConstants
