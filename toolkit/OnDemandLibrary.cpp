#include "toolkit/OnDemandLibrary.h"

#include <QLibrary>

namespace toolkit {

// The library stays loaded for the rest of the run, up to the process's very end: functions read
// from it may be held anywhere, threads may still be inside it while the program's static objects
// go, and Qt would otherwise unload a library nobody holds at its own teardown.
OnDemandLibrary::OnDemandLibrary(const QString& name, int version) : m_library(std::make_unique<QLibrary>(name, version))
{
    m_library->setLoadHints(QLibrary::PreventUnloadHint);
}

OnDemandLibrary::OnDemandLibrary(const QString& path) : m_library(std::make_unique<QLibrary>(path))
{
    m_library->setLoadHints(QLibrary::PreventUnloadHint);
}

OnDemandLibrary::~OnDemandLibrary() = default;

bool OnDemandLibrary::load()
{
    return m_library->isLoaded() || m_library->load();
}

void* OnDemandLibrary::address(const char* symbol)
{
    if (!load())
        return nullptr;
    return reinterpret_cast<void*>(m_library->resolve(symbol));
}

}  // namespace toolkit
