#pragma once

// Every test waits for a condition, never for time; Qt's shorthand waits give the condition 5 s.
// A wait ends as soon as its condition holds, so its limit only says how long a busy machine may
// take: on two cores shared with other jobs, loading a list page by page or a sign-in has taken
// longer than 5 s. The shorthand waits of every test allow 20 s; a test that needs a different
// limit names it with the _WITH_TIMEOUT form. Precompiled into every test, ahead of its own
// includes, so no test sees Qt's defaults.

#include <QtTest>

// The instrumented build (AddressSanitizer and UndefinedBehaviorSanitizer) runs every test a few
// times slower: its limit grows by the factor the tests' own time limits grow by there
// (tests/CMakeLists.txt).
#ifndef VELMORA_TEST_TIME_SCALE
#define VELMORA_TEST_TIME_SCALE 1
#endif

namespace testsupport {
inline constexpr int patientWaitMs = 20000 * VELMORA_TEST_TIME_SCALE;
// A limit a test names itself, grown as the shorthand waits' is: written for the plain build, it
// would otherwise be shorter than the shorthand's in the instrumented one.
inline constexpr int waitMs(int ms) { return ms * VELMORA_TEST_TIME_SCALE; }
}

#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, testsupport::patientWaitMs)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression) \
    QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, testsupport::patientWaitMs)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, testsupport::patientWaitMs)
#undef QTRY_COMPARE_EQ
#define QTRY_COMPARE_EQ(left, right) QTRY_COMPARE_EQ_WITH_TIMEOUT(left, right, testsupport::patientWaitMs)
#undef QTRY_COMPARE_NE
#define QTRY_COMPARE_NE(left, right) QTRY_COMPARE_NE_WITH_TIMEOUT(left, right, testsupport::patientWaitMs)
#undef QTRY_COMPARE_LT
#define QTRY_COMPARE_LT(left, right) QTRY_COMPARE_LT_WITH_TIMEOUT(left, right, testsupport::patientWaitMs)
#undef QTRY_COMPARE_LE
#define QTRY_COMPARE_LE(left, right) QTRY_COMPARE_LE_WITH_TIMEOUT(left, right, testsupport::patientWaitMs)
#undef QTRY_COMPARE_GT
#define QTRY_COMPARE_GT(left, right) QTRY_COMPARE_GT_WITH_TIMEOUT(left, right, testsupport::patientWaitMs)
#undef QTRY_COMPARE_GE
#define QTRY_COMPARE_GE(left, right) QTRY_COMPARE_GE_WITH_TIMEOUT(left, right, testsupport::patientWaitMs)
