// Shared test helpers live in this folder; what they compile once is here.
#include "support/JsonCompare.h"

namespace QTest {
template <>
bool qCompare<nlohmann::ordered_json>(const nlohmann::ordered_json& t1, const nlohmann::ordered_json& t2,
                                      const char* actual, const char* expected, const char* file, int line)
{
    // A failure shows both documents as compact text (a broken UTF-8 sequence as U+FFFD).
    const auto text = [](const nlohmann::ordered_json& value) {
        return qstrdup(value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str());
    };
    return compare_helper(t1 == t2, "Compared values are not the same", [&t1, &text] { return text(t1); },
                          [&t2, &text] { return text(t2); }, actual, expected, file, line);
}
}  // namespace QTest
