#pragma once

#include <QString>

#include <memory>

class QLibrary;

namespace toolkit {

// A system library opened the first time a feature needs it rather than at start-up, so the
// first window maps only what it draws with (a library the program links is mapped, relocated
// and initialised before the first line of main). Callers keep one instance per library for the
// whole run (a function-local static: its first use is thread-safe) and read the functions they
// need into typed pointers; a library or function that is missing leaves them null, and the
// feature reports itself unavailable instead of the program failing to start.
class OnDemandLibrary {
public:
    // `name` without prefix and suffix ("crypto"), `version` the major version of the soname.
    OnDemandLibrary(const QString& name, int version);
    // A library of the program's own: `path` names its file without the suffix (".so", ".dll").
    explicit OnDemandLibrary(const QString& path);
    ~OnDemandLibrary();
    OnDemandLibrary(const OnDemandLibrary&) = delete;
    OnDemandLibrary& operator=(const OnDemandLibrary&) = delete;

    // Opens the library on the first call; false when it cannot be opened.
    bool load();

    // Sets `function` to the library's symbol `symbol` of that type (opening the library first);
    // false, and a null `function`, when either is missing.
    template <class F>
    bool resolve(F*& function, const char* symbol)
    {
        function = reinterpret_cast<F*>(address(symbol));
        return function != nullptr;
    }

private:
    void* address(const char* symbol);

    std::unique_ptr<QLibrary> m_library;
};

}  // namespace toolkit
