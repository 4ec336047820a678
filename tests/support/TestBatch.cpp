/*
 * Keeps a table from test name to entry function, which the static initialisers of the test
 * sources fill and the program's first argument is looked up in.
 */
#include "support/TestBatch.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

namespace {

std::map<std::string, TestMain>& batchTests()
{
    // Built on first use, because registrations run during static initialisation, whose order
    // across source files is not fixed.
    static std::map<std::string, TestMain> tests;
    return tests;
}

}  // namespace

bool registerBatchTest(const char* sourceFile, TestMain main)
{
    std::string name(sourceFile);
    // "tests/a/tst_b.cpp" becomes "tst_b.cpp" here and "tst_b" below.
    if (const auto slash = name.find_last_of("/\\"); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (const auto dot = name.rfind('.'); dot != std::string::npos)
        name.erase(dot);
    batchTests()[name] = main;
    return true;
}

int runBatchTest(int argc, char** argv)
{
    const auto& tests = batchTests();
    const auto found = argc > 1 ? tests.find(argv[1]) : tests.end();
    if (found == tests.end()) {
        std::fprintf(stderr, "usage: %s <test> [QtTest options]; the tests of this program:\n", argv[0]);
        for (const auto& [name, main] : tests)
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    // The test sees its own name where the program's would be, and the options after it.
    std::vector<char*> arguments {argv[1]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    // An argument vector ends in a null pointer by convention; argc - 1 leaves it uncounted.
    arguments.push_back(nullptr);
    return found->second(argc - 1, arguments.data());
}

}  // namespace testsupport
