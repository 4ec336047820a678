#pragma once

// Test programs built in batches: several test sources compile as one unit into one program, which
// runs the test its first argument names (its source's file name, as CTest knows it). Each
// source's QTEST_MAIN registers its test class here instead of defining main(), so a test source
// is the same in a batch and alone.
//
//     tst_batch_3 tst_supplier_list -o -,txt     runs tests/.../tst_supplier_list.cpp's class

#include <QApplication>
#include <QTest>

namespace testsupport {

using TestMain = int (*)(int argc, char** argv);

// Records `main` under the base name of `sourceFile` (its __FILE__); returns true.
bool registerBatchTest(const char* sourceFile, TestMain main);

// Runs the registered test named by argv[1] with the remaining arguments; names them all and
// fails when the name is missing or unknown.
int runBatchTest(int argc, char** argv);

}  // namespace testsupport

#undef QTEST_MAIN
#undef QTEST_GUILESS_MAIN
#define VELMORA_BATCH_TEST(TestObject, AppClass)                                                     \
    static const bool velmoraRegistered##TestObject = testsupport::registerBatchTest(                \
        __FILE__, [](int argc, char** argv) -> int {                                                  \
            QTest::Internal::callInitMain<TestObject>();                                             \
            AppClass app(argc, argv);                                                                \
            app.setAttribute(Qt::AA_Use96Dpi, true);                                                 \
            TestObject tc;                                                                           \
            QTEST_SET_MAIN_SOURCE_PATH                                                               \
            return QTest::qExec(&tc, argc, argv);                                                    \
        });
#define QTEST_MAIN(TestObject) VELMORA_BATCH_TEST(TestObject, QApplication)
#define QTEST_GUILESS_MAIN(TestObject) VELMORA_BATCH_TEST(TestObject, QCoreApplication)
