#pragma once

#include "toolkit/Json.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

// The texts of the service's result codes, translated into the language current when the map is
// built. Build one where a failure is shown, so that it follows the language of that moment.
class HttpsCodeMap {
public:
    HttpsCodeMap();

    // Result code → text, in the table's order. Keys are integers only.
    std::vector<std::pair<int, QString>> codeMap;

    bool contains(int code) const;
    std::optional<QString> text(int code) const;

    // What a failure shows for a service answer: the table's text when "code" is an integer the
    // table holds (a code sent as a text matches nothing), else the answer's own "msg".
    QString messageFor(const Json& answer) const;
};
