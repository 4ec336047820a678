#pragma once

#include "toolkit/Json.h"

#include <QString>

// The failure text of the account screens: the result code's text (else the answer's "msg"), a
// blank, "Error code", a colon and the code as the answer gave it, with no blank after the colon.
QString accountFailureText(const Json& answer);
// Shows that text; an answer that may have gone through stays as long as its notice takes to read.
void toastAccountFailure(const Json& answer);
