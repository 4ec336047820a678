#pragma once

// QCOMPARE of two JSON values, compiled once (TestSupport.cpp): the generic comparison looks
// through every conversion a JSON value offers when it decides how to print one, which cost each
// test that compares documents most of a second to compile.

#include <QTest>
#include <nlohmann/json.hpp>

namespace QTest {
template <>
bool qCompare<nlohmann::ordered_json>(const nlohmann::ordered_json& t1, const nlohmann::ordered_json& t2,
                                      const char* actual, const char* expected, const char* file, int line);
}  // namespace QTest
