#pragma once

#include <windows.h>

#include <string>

// The result of the instance check: a named mutex created owned. The entry closes the handle
// itself on its way out.
struct SingleInstanceGuard {
    SingleInstanceGuard();

    HANDLE mutex = nullptr;
    bool alreadyRunning = false;
};

// The full path of this executable with only A to Z lower-cased, or empty when it cannot be read
// or was cut.
std::wstring LowerCaseModulePath();
