#pragma once

#include "toolkit/Json.h"

#include <QByteArray>

#include <functional>
#include <string>
#include <vector>

// A list inside an answer taken out element by element while the answer is parsed: each element
// is built alone, handed to `row` and let go, so a list of 200,000 rows never stands as one tree
// of JSON values (several times the text's size) before it is turned into records. The answer
// keeps an empty list in its place.
struct JsonRowsAside {
    // The keys from the top of the answer down to the list ({"data", "list"}), each a member of a
    // map. A value there that is no list stays in the answer as it came.
    std::vector<std::string> path;
    // The list starts; again for a repeated key, whose list replaces the one before it.
    std::function<void()> begin;
    // One element of the list, in order, of whatever kind it came. Must not throw.
    std::function<void(Json&& element)> row;
};

namespace JsonUtil {

// As parse(bytes), with the list at `aside.path` handed out row by row instead of kept. A body
// that is not JSON gives a discarded value; rows handed out before the fault was found stay
// handed out.
Json parse(const QByteArray& bytes, const JsonRowsAside& aside);

}  // namespace JsonUtil
