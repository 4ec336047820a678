#pragma once

#include "toolkit/Json.h"

#include <QVariant>

// A save whose answer was lost may have been stored, and one refused under its held key tells that
// an earlier send was: the list under the editor must show what the service holds once the user
// goes back to it. After such an answer the editor's route closes
// with `result`, the one a stored save closes it with, however the user leaves it (the back
// arrow, Esc, a later save), so the list that waits for that result reloads as after a success.
class ListReloadOnLeave {
public:
    // Does nothing for any other answer.
    static void afterAnswer(const Json& answer, int routeInstance, const QVariant& result);
};
