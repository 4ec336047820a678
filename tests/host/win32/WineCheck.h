#pragma once

#include <cstdio>

// The checks run under Wine print one line per check and exit with the number that failed.
inline int& wineCheckFailures()
{
    static int failures = 0;
    return failures;
}

inline void check(bool ok, const char* what)
{
    std::printf("%s %s\n", ok ? "PASS" : "FAIL", what);
    std::fflush(stdout);
    if (!ok)
        ++wineCheckFailures();
}

inline int checksDone()
{
    std::printf("%d failed\n", wineCheckFailures());
    return wineCheckFailures();
}
