/*
 * Names a mutex after the hash of the lower-cased executable path and learns from its creation
 * whether another instance holds the same name. The UTF-16 casts rely on wchar_t being 16 bits
 * wide on Windows.
 */
#include "SingleInstanceGuard.h"

#include "SingleInstanceName.h"

#include <string>
#include <vector>

std::wstring LowerCaseModulePath()
{
    std::vector<wchar_t> buffer(SingleInstanceName::kModulePathCapacity, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
    const std::u16string path(reinterpret_cast<const char16_t*>(buffer.data()), length);
    const std::u16string lowered = SingleInstanceName::lowerCaseModulePath(path);
    return std::wstring(reinterpret_cast<const wchar_t*>(lowered.data()), lowered.size());
}

SingleInstanceGuard::SingleInstanceGuard()
{
    const std::wstring path = LowerCaseModulePath();
    const std::u16string units(reinterpret_cast<const char16_t*>(path.data()), path.size());
    const std::string name = SingleInstanceName::mutexName(SingleInstanceName::fnv1a64(units));
    const std::wstring wideName(name.begin(), name.end());  // the name is plain ASCII
    // An existing mutex still yields a valid handle, so a second instance has one to close too.
    // Null means failure and must be checked before alreadyRunning, which is then false.
    // GetLastError has to follow directly, before another call can overwrite it.
    mutex = CreateMutexW(nullptr, TRUE, wideName.c_str());
    alreadyRunning = mutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS;
}
