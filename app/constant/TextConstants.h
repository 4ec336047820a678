#pragma once

#include <QStringList>

namespace TextConstants {

// The seven weekday names, Monday first, translated once in the display language of their first
// use and kept so for the rest of the run: a later switch of language leaves them as they are.
const QStringList& weekDays();

// Forgets the names, so that the next use translates them again as a new run would (tests that
// start a screen in another language).
void forgetWeekDaysForTests();

}  // namespace TextConstants
